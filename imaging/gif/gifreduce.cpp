// imaging/gif/gifreduce.cpp: palettes, colour lookups, dither engines, the octree quantiser and
// ReduceColorDepth.
#include "imaging/gif/gifreduce.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

int Clamp255(int V)
{
    // Clamps a channel to 0..255.
    return V < 0 ? 0 : (V > 255 ? 255 : V);
}

HPALETTE PaletteOf(const std::vector<PALETTEENTRY>& Entries)
{
    LOGPALETTE Pal;
    Pal.palVersion = 0x300;
    // At most 256 entries are copied; any extra entries are dropped.
    Pal.palNumEntries = static_cast<std::uint16_t>(std::min<std::size_t>(Entries.size(), 256));
    for (std::size_t I = 0; I < Pal.palNumEntries; ++I)
        Pal.palPalEntry[I] = Entries[I];
    return CreatePalette(&Pal);
}

} // namespace

// Readers and writers

TDIBReader::TDIBReader(TBitmap* ABitmap, TPixelFormat AFormat) : TDIB(ABitmap, AFormat)
{
    const TDibImage* Image = ABitmap->Image();
    // The bitmap's own image is read in place when its bit depth already matches and it is not
    // device-dependent. Otherwise a private copy, owned by the reader, is converted so the source
    // bitmap is left unchanged.
    if (Image && Image->BitCount == BitCountOf(AFormat) && ABitmap->PixelFormat() != pfDevice) {
        FImage = const_cast<TDibImage*>(Image);
        return;
    }
    FCopy = std::make_unique<TBitmap>();
    FCopy->Assign(ABitmap);
    FCopy->SetPixelFormat(AFormat);
    FImage = const_cast<TDibImage*>(FCopy->Image());
}

std::uint8_t* TDIBReader::RowAddress(int Row)
{
    // Rows are checked against the image height, and a reader with no image throws for every row.
    if (!FImage || Row < 0 || Row >= FImage->Height)
        throw EInvalidGraphicOperation("Scan line index out of range");
    return FImage->Row(Row);
}

const std::vector<TColor>& TDIBReader::Colors() const
{
    // The static empty list keeps the returned reference valid when there is no image.
    static const std::vector<TColor> None;
    return FImage ? FImage->Colors : None;
}

TDIBWriter::TDIBWriter(TBitmap* ABitmap, HPALETTE APalette, int AHeight, int AWidth,
                       TPixelFormat AFormat)
    : TDIB(ABitmap, AFormat)
{
    // Only 8-bit and 24-bit output is supported, and a zero dimension is rejected; a negative
    // height is taken as its absolute value.
    if (AFormat != pf8bit && AFormat != pf24bit)
        throw GIFException("Unsupported PixelFormat");
    if (AWidth == 0 || AHeight == 0)
        throw GIFException("Invalid image dimensions");
    FImage.Allocate(AWidth, std::abs(AHeight), AFormat == pf8bit ? 8 : 24);
    // 8-bit images get a 256-entry colour table filled from the palette, with any slots beyond the
    // palette left at 0.
    if (AFormat == pf8bit) {
        FImage.Colors.assign(256, 0);
        const std::vector<TColor> Colors = PaletteColors(APalette);
        std::copy_n(Colors.begin(), std::min<std::size_t>(Colors.size(), 256),
                    FImage.Colors.begin());
    }
}

TDIBWriter::~TDIBWriter()
{
    // Pixels reach the bitmap only when the writer is destroyed, which is why ReduceColorDepth
    // keeps the writer in its own scope.
    if (FBitmap)
        FBitmap->SetImage(std::move(FImage));
}

std::uint8_t* TDIBWriter::RowAddress(int Row)
{
    // A writer with no allocated pixels throws before the row check.
    if (FImage.Bits.empty())
        throw GIFException("Image has no DIB");
    if (Row < 0 || Row >= FImage.Height)
        throw EInvalidGraphicOperation("Scan line index out of range");
    return FImage.Row(Row);
}

// Palettes

HPALETTE CreateCubePalette()
{
    // Six levels per channel in steps of 51 give 216 entries at index R*36 + G*6 + B, the same
    // order TNetscapeColorLookup returns.
    std::vector<PALETTEENTRY> Entries;
    for (int R = 0; R < 6; ++R)
        for (int G = 0; G < 6; ++G)
            for (int B = 0; B < 6; ++B)
                Entries.push_back(PALETTEENTRY{static_cast<std::uint8_t>(R * 51),
                                               static_cast<std::uint8_t>(G * 51),
                                               static_cast<std::uint8_t>(B * 51), 0});
    return PaletteOf(Entries);
}

HPALETTE CreateGrayPalette(int Count)
{
    std::vector<PALETTEENTRY> Entries;
    for (int I = 0; I < Count; ++I) {
        const auto V = static_cast<std::uint8_t>(Count > 1 ? I * 255 / (Count - 1) : 0);
        Entries.push_back(PALETTEENTRY{V, V, V, PC_NOCOLLAPSE});
    }
    return PaletteOf(Entries);
}

namespace {

HPALETTE CreateGray4Palette()
{
    std::vector<PALETTEENTRY> Entries;
    // Four fixed grey levels.
    for (const int V : {0, 128, 192, 255})
        Entries.push_back(PALETTEENTRY{static_cast<std::uint8_t>(V), static_cast<std::uint8_t>(V),
                                       static_cast<std::uint8_t>(V), PC_NOCOLLAPSE});
    return PaletteOf(Entries);
}

} // namespace

// Lookups

TFastColorLookup::TFastColorLookup(HPALETTE Palette) : TColorLookup(0)
{
    // The palette is read into at most 256 entries.
    FEntries.resize(256);
    FColors = static_cast<int>(GetPaletteEntries(Palette, 0, 256, FEntries.data()));
    FEntries.resize(static_cast<std::size_t>(FColors));
    // The inverse table has one cell per 5-bit colour (each channel divided by 8), indexed
    // blue*1024 + green*32 + red. When several entries land in one cell, the first one wins.
    FInverse.assign(32768, -1);
    for (int I = 0; I < FColors; ++I) {
        const PALETTEENTRY& E = FEntries[static_cast<std::size_t>(I)];
        const int Cell = (E.peBlue / 8) * 1024 + (E.peGreen / 8) * 32 + (E.peRed / 8);
        if (FInverse[static_cast<std::size_t>(Cell)] < 0)
            FInverse[static_cast<std::size_t>(Cell)] = static_cast<std::int16_t>(I);
    }
}

int TFastColorLookup::MapColor(int Red, int Green, int Blue, int& OutRed, int& OutGreen,
                               int& OutBlue)
{
    // Example: red 200, green 100, blue 40 fall in cell 5*1024 + 12*32 + 25 = 5529.
    const auto Cell = static_cast<std::size_t>((Blue / 8) * 1024 + (Green / 8) * 32 + Red / 8);
    int Index = FInverse[Cell];
    // An empty cell is filled on first use with the entry of least summed channel difference, then
    // cached. Every later colour in that cell gets the same index, even if another entry is closer
    // to it. The start value 0x30000 exceeds the largest distance, 765.
    if (Index < 0) {
        int Best = 0x30000;
        Index = 0;
        for (int I = 0; I < FColors; ++I) {
            const PALETTEENTRY& E = FEntries[static_cast<std::size_t>(I)];
            const int D =
                std::abs(E.peRed - Red) + std::abs(E.peGreen - Green) + std::abs(E.peBlue - Blue);
            if (D < Best) {
                Best = D;
                Index = I;
            }
        }
        FInverse[Cell] = static_cast<std::int16_t>(Index);
    }
    // An empty palette maps every colour to black at index 0.
    if (FColors == 0) {
        OutRed = OutGreen = OutBlue = 0;
        return 0;
    }
    const PALETTEENTRY& E = FEntries[static_cast<std::size_t>(Index)];
    OutRed = E.peRed;
    OutGreen = E.peGreen;
    OutBlue = E.peBlue;
    return Index;
}

int TNetscapeColorLookup::MapColor(int Red, int Green, int Blue, int& OutRed, int& OutGreen,
                                   int& OutBlue)
{
    // Each channel becomes one of six levels; a level steps up at 48, 99, 150, 201 and 252.
    // Example: 100 gives (103) / 51 = 2, output 102.
    const int R = (Red + 3) / 51, G = (Green + 3) / 51, B = (Blue + 3) / 51;
    OutRed = R * 51;
    OutGreen = G * 51;
    OutBlue = B * 51;
    return R * 36 + G * 6 + B;
}

int TGrayScaleLookup::MapColor(int Red, int Green, int Blue, int& OutRed, int& OutGreen,
                               int& OutBlue)
{
    const int Gray = (Blue * 29 + Green * 150 + Red * 77) >> 8;
    OutRed = OutGreen = OutBlue = Gray;
    return Gray;
}

int TMonochromeLookup::MapColor(int Red, int Green, int Blue, int& OutRed, int& OutGreen,
                                int& OutBlue)
{
    // 0x7F00 is 127 * 256, so a weighted gray above 127 maps to white at index 1 and the rest to
    // black at index 0, matching CreateGrayPalette(2).
    if (Blue * 29 + Green * 150 + Red * 77 > 0x7F00) {
        OutRed = OutGreen = OutBlue = 255;
        return 1;
    }
    OutRed = OutGreen = OutBlue = 0;
    return 0;
}

// Dither engines

TDitherEngine::TDitherEngine(int AWidth, TColorLookup* ALookup) : FLookup(ALookup), FWidth(AWidth)
{
}

int TDitherEngine::DitherPixel(int Red, int Green, int Blue, int& OutRed, int& OutGreen,
                               int& OutBlue)
{
    // The plain engine only maps to the closest colour and steps one column in the current
    // direction.
    FColumn += FDirection;
    return FLookup->MapColor(Red, Green, Blue, OutRed, OutGreen, OutBlue);
}

void TDitherEngine::NextRow()
{
    // Rows alternate direction: after a flip the column starts at the far end. ReduceColorDepth
    // ends a row once the column leaves 0..width-1.
    FDirection = -FDirection;
    FColumn = FDirection > 0 ? 0 : FWidth - 1;
}

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int AWidth, TColorLookup* ALookup)
    : TDitherEngine(AWidth, ALookup)
{
    // Error rows are kept per channel, two cells wider than the image, so a write one column
    // beyond either edge still has a cell; error values are stored times 16.
    for (auto& E : FErrors)
        E.assign(static_cast<std::size_t>(AWidth) + 2, 0);
}

// The error row is shifted on every pixel, whether or not the pixel has an error, so that no
// error is applied twice.
int TFloydSteinbergDitherer::DitherPixel(int Red, int Green, int Blue, int& OutRed, int& OutGreen,
                                         int& OutBlue)
{
    const int In[3] = {Red, Green, Blue};
    int V[3];
    // Offset by one for the left padding cell.
    const std::size_t P = static_cast<std::size_t>(FColumn + 1);
    for (int C = 0; C < 3; ++C) {
        // The stored error for this cell from the row above is added to the 7/16 share carried
        // from the previous pixel, then divided by 16 with rounding and clamped.
        V[C] = Clamp255(In[C] + (FErrors[C][P] + FCarried[C] + 8) / 16);
        FCarried[C] = V[C];
    }
    int Out[3];
    const int Index = FLookup->MapColor(V[0], V[1], V[2], Out[0], Out[1], Out[2]);
    for (int C = 0; C < 3; ++C) {
        const int E = V[C] - Out[C];
        // The cell below-left receives its share now; this cell is read by the next row.
        FErrors[C][static_cast<std::size_t>(FColumn + 1 - FDirection)] = FBelowPrev[C] + 3 * E;
        FBelowPrev[C] = FBelow[C] + 5 * E;
        FBelow[C] = E;
        FCarried[C] = 7 * E;
    }
    OutRed = Out[0];
    OutGreen = Out[1];
    OutBlue = Out[2];
    FColumn += FDirection;
    return Index;
}

void TFloydSteinbergDitherer::NextRow()
{
    for (int C = 0; C < 3; ++C) {
        // After a row, the last column's pending below-share is flushed into its cell, and every
        // carry is cleared so nothing leaks into the next row.
        FErrors[C][static_cast<std::size_t>(FColumn + 1 - FDirection)] = FBelowPrev[C];
        FCarried[C] = FBelow[C] = FBelowPrev[C] = 0;
    }
    TDitherEngine::NextRow();
}

TKernelDitherer::TKernelDitherer(int AWidth, TColorLookup* ALookup, int ARows, int AMargin,
                                 int ADivisor, std::vector<TWeight> AWeights)
    : TDitherEngine(AWidth, ALookup), FMargin(AMargin), FDivisor(ADivisor),
      FWeights(std::move(AWeights))
{
    // Each channel keeps ARows error rows padded by AMargin on both sides; row 0 is the current
    // one.
    for (auto& Rows : FBuffers)
        Rows.assign(static_cast<std::size_t>(ARows),
                    std::vector<int>(static_cast<std::size_t>(AWidth + 2 * AMargin), 0));
}

int TKernelDitherer::DitherPixel(int Red, int Green, int Blue, int& OutRed, int& OutGreen,
                                 int& OutBlue)
{
    const int In[3] = {Red, Green, Blue};
    const std::size_t Cell = static_cast<std::size_t>(FColumn + FMargin);
    int V[3];
    for (int C = 0; C < 3; ++C)
        V[C] = Clamp255(In[C] + (FBuffers[C][0][Cell] + FDivisor / 2) / FDivisor);
    int Out[3];
    const int Index = FLookup->MapColor(V[0], V[1], V[2], Out[0], Out[1], Out[2]);
    for (int C = 0; C < 3; ++C) {
        const int E = V[C] - Out[C];
        // A zero error adds nothing, so its spread is skipped.
        if (E == 0)
            continue;
        for (const TWeight& W : FWeights) {
            // Each weight is {row ahead, column offset, weight}; the offset is mirrored on
            // right-to-left rows. Targets outside the padded row are dropped.
            const int X = FColumn + FMargin + W.Offset * FDirection;
            if (X >= 0 && X < FWidth + 2 * FMargin)
                FBuffers[C][static_cast<std::size_t>(W.Row)][static_cast<std::size_t>(X)] +=
                    E * W.Weight;
        }
    }
    OutRed = Out[0];
    OutGreen = Out[1];
    OutBlue = Out[2];
    FColumn += FDirection;
    return Index;
}

void TKernelDitherer::NextRow()
{
    for (auto& Rows : FBuffers) {
        // The finished current row is zeroed and rotated to the back to serve as the farthest row
        // ahead, while row 1 becomes current.
        std::fill(Rows[0].begin(), Rows[0].end(), 0);
        std::rotate(Rows.begin(), Rows.begin() + 1, Rows.end());
    }
    TDitherEngine::NextRow();
}

// The weights sum to the divisor 42, so the whole error is spread over the next cells.
TStuckiDitherer::TStuckiDitherer(int AWidth, TColorLookup* ALookup)
    : T5by3Ditherer(AWidth, ALookup, 3, 2, 42,
                    {{0, 1, 8},
                     {0, 2, 4},
                     {1, -2, 2},
                     {1, -1, 4},
                     {1, 0, 8},
                     {1, 1, 4},
                     {1, 2, 2},
                     {2, -2, 1},
                     {2, -1, 2},
                     {2, 0, 4},
                     {2, 1, 2},
                     {2, 2, 1}})
{
}

// The weights sum to the divisor 32.
TSierraDitherer::TSierraDitherer(int AWidth, TColorLookup* ALookup)
    : T5by3Ditherer(AWidth, ALookup, 3, 2, 32,
                    {{0, 1, 5},
                     {0, 2, 3},
                     {1, -2, 2},
                     {1, -1, 4},
                     {1, 0, 5},
                     {1, 1, 4},
                     {1, 2, 2},
                     {2, -1, 2},
                     {2, 0, 3},
                     {2, 1, 2}})
{
}

// The weights sum to the divisor 48.
TJaJuNiDitherer::TJaJuNiDitherer(int AWidth, TColorLookup* ALookup)
    : T5by3Ditherer(AWidth, ALookup, 3, 2, 48,
                    {{0, 1, 7},
                     {0, 2, 5},
                     {1, -2, 3},
                     {1, -1, 5},
                     {1, 0, 7},
                     {1, 1, 5},
                     {1, 2, 3},
                     {2, -2, 1},
                     {2, -1, 3},
                     {2, 0, 5},
                     {2, 1, 3},
                     {2, 2, 1}})
{
}

// Four rows with a margin of 3; the weights sum to the divisor 200.
TSteveArcheDitherer::TSteveArcheDitherer(int AWidth, TColorLookup* ALookup)
    : TKernelDitherer(AWidth, ALookup, 4, 3, 200,
                      {{0, 2, 32},
                       {1, -3, 12},
                       {1, -1, 26},
                       {1, 1, 30},
                       {1, 3, 16},
                       {2, -2, 12},
                       {2, 0, 26},
                       {2, 2, 12},
                       {3, -3, 5},
                       {3, -1, 12},
                       {3, 1, 12},
                       {3, 3, 5}})
{
}

// Two rows; the weights sum to the divisor 32.
TBurkesDitherer::TBurkesDitherer(int AWidth, TColorLookup* ALookup)
    : TKernelDitherer(
          AWidth, ALookup, 2, 2, 32,
          {{0, 1, 8}, {0, 2, 4}, {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4}, {1, 2, 2}})
{
}

std::unique_ptr<TDitherEngine> CreateDitherEngine(TGIFDitherMethod Method, int Width,
                                                  TColorLookup* Lookup)
{
    switch (Method) {
    case dtNearest:
        return std::make_unique<TDitherEngine>(Width, Lookup);
    case dtFloydSteinberg:
        return std::make_unique<TFloydSteinbergDitherer>(Width, Lookup);
    case dtStucki:
        return std::make_unique<TStuckiDitherer>(Width, Lookup);
    case dtSierra:
        return std::make_unique<TSierraDitherer>(Width, Lookup);
    case dtJarvisJudiceNinke:
        return std::make_unique<TJaJuNiDitherer>(Width, Lookup);
    case dtStevensonArce:
        return std::make_unique<TSteveArcheDitherer>(Width, Lookup);
    case dtBurkes:
        return std::make_unique<TBurkesDitherer>(Width, Lookup);
    }
    // A method outside the listed cases yields no engine.
    return nullptr;
}

// Octree

TColorQuantizer::TColorQuantizer(int AMaxColors, int AColorBits)
    : FMaxColors(AMaxColors), FColorBits(std::clamp(AColorBits, 1, 8))
{
}

// Destroying the root unique_ptr frees the tree.
TColorQuantizer::~TColorQuantizer() = default;

TOctreeNode* TColorQuantizer::NewNode(int Level)
{
    auto* Node = new TOctreeNode;
    // Depth equals the clamped colour bits. Nodes at that depth are counted leaves; every
    // shallower node is pushed onto its level's reducible list, newest first, linked through Next.
    if (Level == FColorBits) {
        Node->Leaf = true;
        ++FLeafCount;
    } else {
        Node->Next = FReducible[Level];
        FReducible[Level] = Node;
    }
    return Node;
}

void TColorQuantizer::AddColor(int Red, int Green, int Blue)
{
    if (!FTree)
        FTree.reset(NewNode(0));
    TOctreeNode* Node = FTree.get();
    int Level = 0;
    // Each level picks a child from one bit of red, green and blue, most significant first.
    // Example: 200, 100, 40 at level 0 take child 4*1 + 2*0 + 0 = 4. The walk stops early at a
    // node that ReduceTree already turned into a leaf.
    while (!Node->Leaf) {
        const int Shift = 7 - Level;
        const int Child =
            4 * ((Red >> Shift) & 1) + 2 * ((Green >> Shift) & 1) + ((Blue >> Shift) & 1);
        if (!Node->Children[Child])
            Node->Children[Child].reset(NewNode(Level + 1));
        Node = Node->Children[Child].get();
        ++Level;
    }
    ++Node->PixelCount;
    Node->RedSum += static_cast<std::uint32_t>(Red);
    Node->GreenSum += static_cast<std::uint32_t>(Green);
    Node->BlueSum += static_cast<std::uint32_t>(Blue);
}

void TColorQuantizer::ReduceTree()
{
    // The deepest level that still has a reducible node is chosen, so the finest colour splits
    // merge first. If only level 0 is left and it has no node, nothing is merged.
    int Level = FColorBits - 1;
    while (Level > 0 && !FReducible[Level])
        --Level;
    TOctreeNode* Node = FReducible[Level];
    if (!Node)
        return;
    FReducible[Level] = Node->Next;
    int Children = 0;
    for (auto& Child : Node->Children)
        if (Child) {
            Node->RedSum += Child->RedSum;
            Node->GreenSum += Child->GreenSum;
            Node->BlueSum += Child->BlueSum;
            Node->PixelCount += Child->PixelCount;
            Child.reset();
            ++Children;
        }
    Node->Leaf = true;
    // Merging n children into one leaf lowers the leaf count by n - 1.
    FLeafCount -= Children - 1;
}

void TColorQuantizer::ProcessImage(TDIBReader& Reader)
{
    for (int Y = 0; Y < Reader.Height(); ++Y) {
        const std::uint8_t* Row = Reader.RowAddress(Y);
        for (int X = 0; X < Reader.Width(); ++X) {
            // Rows of 24-bit pixels hold blue, green, red in that order. The tree is reduced after
            // every pixel, so the leaf count stays at or below the limit between pixels.
            AddColor(Row[3 * X + 2], Row[3 * X + 1], Row[3 * X]);
            while (FLeafCount > FMaxColors)
                ReduceTree();
        }
    }
}

std::vector<TColor> TColorQuantizer::Colors() const
{
    std::vector<TColor> Result;
    std::vector<const TOctreeNode*> Stack;
    if (FTree)
        Stack.push_back(FTree.get());
    while (!Stack.empty()) {
        const TOctreeNode* Node = Stack.back();
        Stack.pop_back();
        // Each leaf's colour is its pixel average, with red in the low byte. Traversal is
        // depth-first in child order 0..7, because children are pushed in reverse.
        if (Node->Leaf) {
            if (Node->PixelCount == 0)
                Result.push_back(0);
            else
                Result.push_back(static_cast<TColor>((Node->RedSum / Node->PixelCount) |
                                                     ((Node->GreenSum / Node->PixelCount) << 8) |
                                                     ((Node->BlueSum / Node->PixelCount) << 16)));
            continue;
        }
        for (int I = 7; I >= 0; --I)
            if (Node->Children[I])
                Stack.push_back(Node->Children[I].get());
    }
    return Result;
}

HPALETTE OctreePalette(TDIBReader& Reader, int Colors, int ColorBits, bool WithSystemColors)
{
    // With system colours, 236 quantised colours fill slots 10 to 245 and Colors is ignored. The
    // first ten system colours take slots 0 to 9 and the next ten take 246 to 255.
    const int Wanted = WithSystemColors ? 236 : Colors;
    TColorQuantizer Quantizer(Wanted, ColorBits);
    Quantizer.ProcessImage(Reader);
    const std::vector<TColor> Leaves = Quantizer.Colors();
    // Slots with no leaf stay value-initialised at zero.
    std::vector<PALETTEENTRY> Entries(static_cast<std::size_t>(WithSystemColors ? 256 : Colors));
    auto Put = [&](std::size_t I, TColor C) {
        Entries[I] = PALETTEENTRY{static_cast<std::uint8_t>(C), static_cast<std::uint8_t>(C >> 8),
                                  static_cast<std::uint8_t>(C >> 16), 0};
    };
    std::size_t First = 0;
    if (WithSystemColors) {
        const std::vector<TColor>& System = SystemPaletteColors();
        for (std::size_t I = 0; I < 10 && I < System.size(); ++I)
            Put(I, System[I]);
        for (std::size_t I = 0; I < 10 && 10 + I < System.size(); ++I)
            Put(246 + I, System[10 + I]);
        First = 10;
    }
    for (std::size_t I = 0; I < Leaves.size() && I < static_cast<std::size_t>(Wanted); ++I)
        Put(First + I, Leaves[I]);
    return PaletteOf(Entries);
}

std::unique_ptr<TBitmap> ReduceColorDepth(TBitmap* Bitmap, TGIFReductionMethod Method,
                                          TGIFDitherMethod Dither, HPALETTE CustomPalette,
                                          int QuantizeBits)
{
    auto Result = std::make_unique<TBitmap>();
    // No reduction returns a 24-bit copy.
    if (Method == rdNone) {
        Result->Assign(Bitmap);
        Result->SetPixelFormat(pf24bit);
        return Result;
    }
    TDIBReader Reader(Bitmap, pf24bit);
    // A method past rdCustomPalette returns an empty bitmap.
    if (Method > rdCustomPalette)
        return Result;
    QuantizeBits = std::clamp(QuantizeBits, 1, 8);
    HPALETTE Palette = nullptr;
    std::unique_ptr<TColorLookup> Lookup;
    switch (Method) {
    case rdSystem20:
        Palette = PaletteFromColors(SystemPaletteColors());
        break;
    case rdHalftone:
        Palette = CreateHalftonePalette(nullptr);
        break;
    case rdSystemGray4:
        Palette = CreateGray4Palette();
        break;
    case rdBlackWhite:
        Palette = CreateGrayPalette(2);
        Lookup = std::make_unique<TMonochromeLookup>();
        break;
    case rdGray256:
        Palette = CreateGrayPalette(256);
        Lookup = std::make_unique<TGrayScaleLookup>();
        break;
    case rdCube216:
        Palette = CreateCubePalette();
        Lookup = std::make_unique<TNetscapeColorLookup>();
        break;
    case rdOctree:
        // Example: QuantizeBits 5 asks for a 32-colour octree palette.
        Palette = OctreePalette(Reader, 1 << QuantizeBits, 8, false);
        break;
    case rdOctreeSystem:
        Palette = OctreePalette(Reader, 256, 8, true);
        break;
    case rdCustomPalette:
        Palette = CopyPalette(CustomPalette);
        break;
    default:
        break;
    }
    struct TPaletteGuard {
        HPALETTE P;
        ~TPaletteGuard()
        {
            if (P)
                DeleteObject(P);
        }
    } Guard{Palette};
    // Palettes without a dedicated lookup use the cached nearest-colour lookup.
    if (!Lookup)
        Lookup = std::make_unique<TFastColorLookup>(Palette);
    // An empty palette or an unknown dither method returns an empty bitmap.
    if (Lookup->Colors() == 0 || Dither > dtBurkes)
        return Result;
    const int W = Reader.Width(), H = Reader.Height();
    std::unique_ptr<TDitherEngine> Engine = CreateDitherEngine(Dither, W, Lookup.get());
    {
        // The inner scope destroys the writer, which hands its pixels to Result, before Result is
        // returned.
        TDIBWriter Writer(Result.get(), Palette, H, W, pf8bit);
        for (int Y = 0; Y < H; ++Y) {
            const std::uint8_t* Src = Reader.RowAddress(Y);
            std::uint8_t* Dst = Writer.RowAddress(Y);
            // Each row runs until the engine's column leaves the image, in whichever direction the
            // engine is currently moving. Each pixel's returned palette index is stored as the
            // 8-bit output.
            while (Engine->Column() >= 0 && Engine->Column() < W) {
                const int X = Engine->Column();
                int R, G, B;
                Dst[X] = static_cast<std::uint8_t>(
                    Engine->DitherPixel(Src[3 * X + 2], Src[3 * X + 1], Src[3 * X], R, G, B));
            }
            Engine->NextRow();
        }
    }
    return Result;
}
