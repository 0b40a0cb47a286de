// platform/gfx/pngformat.cpp: PNG through libpng; its errors come back as EInvalidGraphic.
#include "platform/gfx/pngformat.h"

#include "platform/gfx/bmpformat.h"
#include "platform/gfx/imageshrink.h"
#include "platform/rtl/classregistry.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <utility>

// A picture copies a graphic by creating one of the same class from its metaclass: the factory
// is set up here, when the class is linked, not only once some code names the class.
[[maybe_unused]] static const TMetaClass* const TPngImageClass = TMetaClass::Of<TPngImage>();

namespace {

struct TReadSource {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Position;
};

struct TErrorState {
    char Message[200] = {};
};

void OnError(png_structp Png, png_const_charp Message)
{
    auto* State = static_cast<TErrorState*>(png_get_error_ptr(Png));
    std::snprintf(State->Message, sizeof(State->Message), "%s", Message ? Message : "error");
    png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadData(png_structp Png, png_bytep Out, png_size_t Count)
{
    auto* Source = static_cast<TReadSource*>(png_get_io_ptr(Png));
    if (Count > Source->Size - Source->Position)
        png_error(Png, "the data is truncated");
    std::memcpy(Out, Source->Data + Source->Position, Count);
    Source->Position += Count;
}

void WriteData(png_structp Png, png_bytep In, png_size_t Count)
{
    static_cast<std::string*>(png_get_io_ptr(Png))
        ->append(reinterpret_cast<const char*>(In), Count);
}

void FlushData(png_structp) {}

// The header's size, depth, colour type and interlace method.
struct THeader {
    png_uint_32 W = 0, H = 0;
    int Depth = 0, Type = 0, Interlace = 0;
};

// Reads up to the pixels; a libpng error jumps to the caller's frame.
THeader ReadHeader(png_structp Png, png_infop Info, TReadSource& Source)
{
    png_set_read_fn(Png, &Source, ReadData);
    png_set_user_limits(Png, MaxDibSide, MaxDibSide);
    png_read_info(Png, Info);
    THeader Header;
    png_get_IHDR(Png, Info, &Header.W, &Header.H, &Header.Depth, &Header.Type, &Header.Interlace,
                 nullptr, nullptr);
    if (std::uint64_t(Header.W) * Header.H > std::uint64_t(MaxDibPixels))
        png_error(Png, "the image is too large");
    return Header;
}

// Rows of 8-bit blue, green, red, and alpha when the image has any.
void ExpandToBgr(png_structp Png, int Type, bool Alpha)
{
    png_set_expand(Png);
    png_set_strip_16(Png);
    if (Type == PNG_COLOR_TYPE_GRAY || Type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(Png);
    png_set_bgr(Png);
    if (Alpha)
        png_set_add_alpha(Png, 0xFF, PNG_FILLER_AFTER);
}

// Box-filters rows of 4-byte pixels (B, G, R, A) into an image of fewer rows and columns: each
// pixel of the image is the mean of the source pixels it covers. Only one row of sums is held.
class TShrinker {
public:
    TShrinker(TDibImage& Out, int SourceWidth, int SourceHeight)
        : FOut(Out), FSourceHeight(SourceHeight), FColumn(static_cast<std::size_t>(SourceWidth)),
          FSums(static_cast<std::size_t>(Out.Width) * 4),
          FCounts(static_cast<std::size_t>(Out.Width))
    {
        for (int X = 0; X < SourceWidth; ++X)
            FColumn[static_cast<std::size_t>(X)] =
                static_cast<int>(std::int64_t(X) * Out.Width / SourceWidth);
    }

    void AddRow(int Y, const std::uint8_t* Row)
    {
        for (std::size_t X = 0; X < FColumn.size(); ++X) {
            const std::size_t To = static_cast<std::size_t>(FColumn[X]);
            for (std::size_t C = 0; C < 4; ++C)
                FSums[To * 4 + C] += Row[X * 4 + C];
            ++FCounts[To];
        }
        const int OutY = static_cast<int>(std::int64_t(Y) * FOut.Height / FSourceHeight);
        const bool LastOfBand =
            Y + 1 == FSourceHeight ||
            static_cast<int>(std::int64_t(Y + 1) * FOut.Height / FSourceHeight) != OutY;
        if (LastOfBand)
            Flush(OutY);
    }

private:
    void Flush(int OutY)
    {
        const std::size_t Bytes = static_cast<std::size_t>(FOut.BitCount / 8);
        std::uint8_t* Out = FOut.Row(OutY);
        for (std::size_t X = 0; X < FCounts.size(); ++X) {
            const std::uint64_t Count = std::max<std::uint64_t>(FCounts[X], 1);
            for (std::size_t C = 0; C < Bytes; ++C)
                Out[X * Bytes + C] =
                    static_cast<std::uint8_t>((FSums[X * 4 + C] + Count / 2) / Count);
        }
        std::fill(FSums.begin(), FSums.end(), 0);
        std::fill(FCounts.begin(), FCounts.end(), 0);
    }

    TDibImage& FOut;
    int FSourceHeight;
    std::vector<int> FColumn; // the image column of each source column
    std::vector<std::uint64_t> FSums;
    std::vector<std::uint64_t> FCounts;
};

// Everything the setjmp frame touches lives outside it, so a long jump leaks nothing and
// clobbers nothing.
struct TReadJob {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    TDibImage Image;
    std::vector<TColor> Colors;
    std::vector<std::uint8_t> Buffer;
    std::vector<png_bytep> Rows;
    std::optional<TShrinker> RowShrinker;
    std::optional<TPassShrinker<std::uint32_t>> PassShrinker32;
    std::optional<TPassShrinker<std::uint64_t>> PassShrinker64;
    ~TReadJob() { png_destroy_read_struct(&Png, &Info, nullptr); }
};

// A row of 2-bit indexes made 4-bit in place, from the right: each byte written is at or after
// the byte its two pixels came from, and no later (leftward) pixel needs it.
void WidenTwoBitRow(std::uint8_t* Row, int Width)
{
    const auto Index = [Row, Width](int X) {
        return X < Width ? (Row[X / 4] >> (6 - 2 * (X % 4))) & 3 : 0;
    };
    for (int B = (Width + 1) / 2 - 1; B >= 0; --B)
        Row[B] = static_cast<std::uint8_t>(Index(2 * B) << 4 | Index(2 * B + 1));
}

// Reads straight into the image's rows, so the picture is held once.
bool RunRead(TReadJob& Job, TReadSource& Source)
{
    png_structp Png = Job.Png;
    png_infop Info = Job.Info;
    if (setjmp(png_jmpbuf(Png)))
        return false;
    const auto [W, H, Depth, Type, Interlace] = ReadHeader(Png, Info, Source);
    const bool Trns = png_get_valid(Png, Info, PNG_INFO_tRNS) != 0;
    const bool Alpha = (Type & PNG_COLOR_MASK_ALPHA) || Trns;
    int OutBits;
    std::vector<TColor>& Colors = Job.Colors;
    if (!Alpha && (Type == PNG_COLOR_TYPE_PALETTE || (Type == PNG_COLOR_TYPE_GRAY && Depth <= 8))) {
        // Indexed, packed as the image packs them (leftmost pixel in the high bits); 2 bits
        // are widened to 4 afterwards.
        OutBits = Depth == 1 ? 1 : Depth <= 4 ? 4 : 8;
        if (Type == PNG_COLOR_TYPE_PALETTE) {
            png_colorp Palette = nullptr;
            int Count = 0;
            png_get_PLTE(Png, Info, &Palette, &Count);
            for (int I = 0; I < Count && I < (1 << OutBits); ++I)
                Colors.push_back(RGB(Palette[I].red, Palette[I].green, Palette[I].blue));
        } else {
            const int Levels = 1 << Depth;
            for (int I = 0; I < Levels; ++I) {
                const int V = I * 255 / (Levels - 1);
                Colors.push_back(RGB(V, V, V));
            }
        }
    } else {
        ExpandToBgr(Png, Type, Alpha);
        OutBits = Alpha ? 32 : 24;
    }
    png_set_interlace_handling(Png);
    png_read_update_info(Png, Info);
    TDibImage& I = Job.Image;
    I.Allocate(static_cast<int>(W), static_cast<int>(H), OutBits);
    I.Colors = std::move(Colors);
    if (png_get_rowbytes(Png, Info) > static_cast<std::size_t>(I.Stride()))
        png_error(Png, "unexpected row size");
    Job.Rows.resize(H);
    for (png_uint_32 Y = 0; Y < H; ++Y)
        Job.Rows[Y] = I.Row(static_cast<int>(Y));
    png_read_image(Png, Job.Rows.data());
    png_read_end(Png, nullptr);
    if (OutBits == 4 && Depth == 2)
        for (png_uint_32 Y = 0; Y < H; ++Y)
            WidenTwoBitRow(Job.Rows[Y], static_cast<int>(W));
    return true;
}

// The passes of an interlaced image read one row at a time into a shrinker kept in Slot.
template <class TSum>
void ShrinkPasses(png_structp Png, TReadJob& Job, std::optional<TPassShrinker<TSum>>& Slot,
                  png_uint_32 W, png_uint_32 H)
{
    TPassShrinker<TSum>& Shrinker =
        Slot.emplace(Job.Image, static_cast<int>(W), static_cast<int>(H));
    for (int Pass = 0; Pass < 7; ++Pass) {
        const png_uint_32 Columns = PNG_PASS_COLS(W, Pass), Rows = PNG_PASS_ROWS(H, Pass);
        if (Columns == 0 || Rows == 0)
            continue; // libpng skips an empty pass
        for (png_uint_32 Row = 0; Row < Rows; ++Row) {
            png_read_row(Png, Job.Buffer.data(), nullptr);
            Shrinker.AddPixels(static_cast<int>(PNG_ROW_FROM_PASS_ROW(Row, Pass)),
                               static_cast<int>(PNG_PASS_START_COL(Pass)),
                               static_cast<int>(PNG_PASS_COL_OFFSET(Pass)),
                               static_cast<int>(Columns), Job.Buffer.data());
        }
    }
    Shrinker.Finish();
}

// Reads into Job.Image at no more than MaxWidth x MaxHeight: row by row (pass by pass for an
// interlaced image), so the whole image is never held. Returns false after a libpng error;
// sets Whole when the image fits and ReadPng must read it as it is.
bool RunReadShrunk(TReadJob& Job, TReadSource& Source, int MaxWidth, int MaxHeight, bool& Whole)
{
    png_structp Png = Job.Png;
    png_infop Info = Job.Info;
    if (setjmp(png_jmpbuf(Png)))
        return false;
    const THeader Header = ReadHeader(Png, Info, Source);
    const png_uint_32 W = Header.W, H = Header.H;
    const int Type = Header.Type;
    const int OutWidth = static_cast<int>(std::min<png_uint_32>(W, png_uint_32(MaxWidth)));
    const int OutHeight = static_cast<int>(std::min<png_uint_32>(H, png_uint_32(MaxHeight)));
    if (png_uint_32(OutWidth) == W && png_uint_32(OutHeight) == H) {
        Whole = true;
        return true;
    }
    const bool Alpha = (Type & PNG_COLOR_MASK_ALPHA) || png_get_valid(Png, Info, PNG_INFO_tRNS);
    ExpandToBgr(Png, Type, Alpha);
    if (!Alpha)
        png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
    // Without libpng's interlace handling, an interlaced image's rows come pass by pass, each
    // holding only its pass's pixels.
    png_read_update_info(Png, Info);
    const std::size_t RowBytes = png_get_rowbytes(Png, Info);
    Job.Image.Allocate(OutWidth, OutHeight, Alpha ? 32 : 24);
    if (Header.Interlace != PNG_INTERLACE_NONE) {
        Job.Buffer.assign(RowBytes, 0);
        if (ShrinkSumsFit32(W, H, Job.Image))
            ShrinkPasses(Png, Job, Job.PassShrinker32, W, H);
        else
            ShrinkPasses(Png, Job, Job.PassShrinker64, W, H);
    } else {
        TShrinker& Shrinker =
            Job.RowShrinker.emplace(Job.Image, static_cast<int>(W), static_cast<int>(H));
        Job.Buffer.assign(RowBytes, 0);
        for (png_uint_32 Y = 0; Y < H; ++Y) {
            png_read_row(Png, Job.Buffer.data(), nullptr);
            Shrinker.AddRow(static_cast<int>(Y), Job.Buffer.data());
        }
    }
    png_read_end(Png, nullptr);
    return true;
}

struct TWriteJob {
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    std::vector<std::uint8_t> Buffer;
    std::vector<png_bytep> Rows;
    std::vector<png_color> Palette;
    ~TWriteJob() { png_destroy_write_struct(&Png, &Info); }
};

bool RunWrite(TWriteJob& Job, const TDibImage& Image, std::string& Out)
{
    png_structp Png = Job.Png;
    png_infop Info = Job.Info;
    if (setjmp(png_jmpbuf(Png)))
        return false;
    png_set_write_fn(Png, &Out, WriteData, FlushData);
    const auto W = static_cast<png_uint_32>(Image.Width),
               H = static_cast<png_uint_32>(Image.Height);
    const bool Indexed = Image.BitCount <= 8;
    bool WithAlpha = false;
    if (Image.BitCount == 32)
        for (std::size_t I = 3; I < Image.Bits.size() && !WithAlpha; I += 4)
            WithAlpha = Image.Bits[I] != 0;
    std::size_t RowBytes;
    if (Indexed) {
        png_set_IHDR(Png, Info, W, H, Image.BitCount, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        for (TColor C : Image.Colors)
            Job.Palette.push_back(png_color{static_cast<png_byte>(GetRValue(C)),
                                            static_cast<png_byte>(GetGValue(C)),
                                            static_cast<png_byte>(GetBValue(C))});
        if (Job.Palette.empty())
            Job.Palette.push_back(png_color{0, 0, 0});
        png_set_PLTE(Png, Info, Job.Palette.data(), static_cast<int>(Job.Palette.size()));
        RowBytes = (std::size_t(W) * Image.BitCount + 7) / 8;
    } else {
        png_set_IHDR(Png, Info, W, H, 8, WithAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        RowBytes = std::size_t(W) * (WithAlpha ? 4 : 3);
    }
    Job.Buffer.assign(RowBytes * H, 0);
    Job.Rows.resize(H);
    for (png_uint_32 Y = 0; Y < H; ++Y) {
        std::uint8_t* Row = Job.Buffer.data() + RowBytes * Y;
        Job.Rows[Y] = Row;
        const std::uint8_t* In = Image.Row(static_cast<int>(Y));
        if (Indexed) {
            std::memcpy(Row, In, RowBytes); // same bit order: leftmost pixel in the high bits
            // Indexes beyond a short table would make libpng fail: they become 0.
            if (Image.Colors.size() < (std::size_t(1) << Image.BitCount))
                for (png_uint_32 X = 0; X < W; ++X)
                    if (Image.Raw(static_cast<int>(X), static_cast<int>(Y)) >= Job.Palette.size()) {
                        const int Shift =
                            8 - Image.BitCount - static_cast<int>(X * Image.BitCount % 8);
                        const std::size_t At = X * Image.BitCount / 8;
                        Row[At] = static_cast<std::uint8_t>(
                            Row[At] & ~(((1u << Image.BitCount) - 1) << Shift));
                    }
            continue;
        }
        if (Image.BitCount == 24 || Image.BitCount == 32) {
            // Blue, green, red (and alpha) in each pixel's bytes.
            const int Step = Image.BitCount / 8;
            const int PixelBytes = WithAlpha ? 4 : 3;
            for (png_uint_32 X = 0; X < W; ++X, In += Step, Row += PixelBytes) {
                Row[0] = In[2];
                Row[1] = In[1];
                Row[2] = In[0];
                if (WithAlpha)
                    Row[3] = In[3];
            }
            continue;
        }
        for (png_uint_32 X = 0; X < W; ++X) {
            const TColor C = Image.Pixel(static_cast<int>(X), static_cast<int>(Y));
            std::uint8_t* P = Row + X * (WithAlpha ? 4 : 3);
            P[0] = static_cast<std::uint8_t>(GetRValue(C));
            P[1] = static_cast<std::uint8_t>(GetGValue(C));
            P[2] = static_cast<std::uint8_t>(GetBValue(C));
            if (WithAlpha)
                P[3] = In[X * 4 + 3];
        }
    }
    // A chart or a window is mostly flat colour: the row above predicts nearly all of it, and
    // a light deflate keeps the file near the size of the slowest settings in a fraction of
    // their time. (Indexed rows stay unfiltered, as libpng has them.)
    if (!Indexed)
        png_set_filter(Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(Png, 3);
    png_write_info(Png, Info);
    png_write_image(Png, Job.Rows.data());
    png_write_end(Png, Info);
    return true;
}

// libpng sets aside (and clears) as much memory as a chunk declares before it reads the chunk,
// so a few bytes declaring a huge chunk would cost gigabytes. Such a file fails anyway once libpng
// reaches the end of the data: every chunk up to IEND must lie within it.
bool ChunksFit(const std::uint8_t* Data, std::size_t Size)
{
    std::size_t At = 8;
    while (Size - At >= 8) {
        const std::uint32_t Length =
            std::uint32_t(Data[At]) << 24 | Data[At + 1] << 16 | Data[At + 2] << 8 | Data[At + 3];
        if (Length > Size - At - 8 || Size - At - 8 - Length < 4)
            return false;
        if (std::memcmp(Data + At + 4, "IEND", 4) == 0)
            break;
        At += 12 + std::size_t(Length);
    }
    return true;
}

// Checks the bytes, sets up libpng and runs a read; EInvalidGraphic on any error.
template <class TRun>
TDibImage ReadWith(const std::uint8_t* Data, std::size_t Size, const TRun& Run)
{
    if (!IsPng(Data, Size))
        throw EInvalidGraphic("PNG image is not valid: no PNG signature");
    if (!ChunksFit(Data, Size))
        throw EInvalidGraphic("PNG image is not valid: the data is truncated");
    TErrorState Errors;
    TReadJob Job;
    Job.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &Errors, OnError, OnWarning);
    if (!Job.Png)
        throw EInvalidGraphic("PNG image is not valid: out of memory");
    Job.Info = png_create_info_struct(Job.Png);
    if (!Job.Info)
        throw EInvalidGraphic("PNG image is not valid: out of memory");
    TReadSource Source{Data, Size, 0};
    if (!Run(Job, Source))
        throw EInvalidGraphic(std::string("PNG image is not valid: ") + Errors.Message);
    return std::move(Job.Image);
}

} // namespace

bool IsPng(const std::uint8_t* Data, std::size_t Size)
{
    return Size >= 8 && png_sig_cmp(Data, 0, 8) == 0;
}

TDibImage ReadPng(const std::uint8_t* Data, std::size_t Size)
{
    const TSize Pixels = ReadPngSize(Data, Size);
    if (std::int64_t(Pixels.cx) * Pixels.cy > MaxPngPixels)
        throw EInvalidGraphic("PNG image is too large to read whole: " + std::to_string(Pixels.cx) +
                              " x " + std::to_string(Pixels.cy) + " pixels, at most " +
                              std::to_string(MaxPngPixels));
    return ReadWith(Data, Size, RunRead);
}

TSize ReadPngSize(const std::uint8_t* Data, std::size_t Size)
{
    if (!IsPng(Data, Size))
        throw EInvalidGraphic("PNG image is not valid: no PNG signature");
    // The header is the first chunk: length, "IHDR", width and height, big-endian.
    const auto At = [Data](std::size_t I) {
        return std::uint32_t(Data[I]) << 24 | Data[I + 1] << 16 | Data[I + 2] << 8 | Data[I + 3];
    };
    if (Size < 24 || std::memcmp(Data + 12, "IHDR", 4) != 0)
        throw EInvalidGraphic("PNG image is not valid: no header");
    const std::uint32_t W = At(16), H = At(20);
    if (W == 0 || H == 0 || W > std::uint32_t(MaxDibSide) || H > std::uint32_t(MaxDibSide))
        throw EInvalidGraphic("PNG image is not valid: bad size");
    return TSize{static_cast<int>(W), static_cast<int>(H)};
}

TDibImage ReadPngShrunk(const std::uint8_t* Data, std::size_t Size, int MaxWidth, int MaxHeight)
{
    bool Whole = false;
    TDibImage Image = ReadWith(Data, Size, [&](TReadJob& Job, TReadSource& Source) {
        return RunReadShrunk(Job, Source, std::max(MaxWidth, 1), std::max(MaxHeight, 1), Whole);
    });
    return Whole ? ReadPng(Data, Size) : Image;
}

std::string WritePng(const TDibImage& Image)
{
    if (Image.Width <= 0 || Image.Height <= 0)
        throw EInvalidGraphic("Cannot write an empty image");
    TErrorState Errors;
    TWriteJob Job;
    Job.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Errors, OnError, OnWarning);
    if (!Job.Png)
        throw EInvalidGraphic("Cannot write PNG: out of memory");
    Job.Info = png_create_info_struct(Job.Png);
    if (!Job.Info)
        throw EInvalidGraphic("Cannot write PNG: out of memory");
    std::string Out;
    if (!RunWrite(Job, Image, Out))
        throw EInvalidGraphic(std::string("Cannot write PNG: ") + Errors.Message);
    return Out;
}

void TPngImage::SaveToStream(TStream* Stream)
{
    const TDibImage* I = Image();
    if (!I || Empty())
        return;
    const std::string Bytes = WritePng(*I);
    Stream->WriteBuffer(Bytes.data(), static_cast<std::int64_t>(Bytes.size()));
}
