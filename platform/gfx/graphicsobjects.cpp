/*
 * Implements the pen, brush and font: each setter stores a value through Store and calls Changed
 * only when the field really differed, and Changed forwards to OnChange so an owner hears of each
 * real change. Assign copies every field of a source of the same class directly and notifies once.
 * ExtCreatePen builds a complete pen on a temporary and assigns it in one step. HatchPattern turns
 * the hatch styles into 8x8 bit masks. PublishGraphicsObjects registers enumerations, charset
 * identifiers and streamed properties once, on the first construction of any of the three classes.
 */
#include "platform/gfx/graphicsobjects.h"

#include "platform/gfx/bitmap.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdlib>

void TGraphicsObject::Changed()
{
    // With no handler attached the change is simply dropped; nothing is queued for later.
    if (OnChange)
        OnChange(this);
}

namespace {

// Indexed by TPenMode, so the entries follow the enum's declaration order from pmBlack to
// pmNotXor; both conversions below rely on that alignment.
constexpr int Rop2OfMode[] = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                              R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                              R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                              R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};

// Stores Value and notifies when it differs.
template <class T>
bool Store(T& Field, const T& Value)
{
    // Only returns whether the field changed and leaves the notification to the caller, which lets
    // TBrush::SetColor fold a second change into the same single event.
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}

} // namespace

int PenModeToRop2(TPenMode Mode)
{
    // Mode must be one of the sixteen declared values, because it indexes the table directly.
    return Rop2OfMode[Mode];
}

TPenMode Rop2ToPenMode(int Rop2)
{
    // Linear search over the sixteen modes: R2_XORPEN (7) is found at index 14 and gives pmXor. A
    // code that matches no entry falls back to pmCopy, the default mode.
    for (int Mode = pmBlack; Mode <= pmNotXor; ++Mode)
        if (Rop2OfMode[Mode] == Rop2)
            return static_cast<TPenMode>(Mode);
    return pmCopy;
}

TPen::TPen()
{
    // Registers the published properties when the first TPen is built; later calls return at once.
    PublishGraphicsObjects();
}

void TPen::Assign(const TPersistent* Source)
{
    // Copies the fields directly rather than through the setters, so the whole copy raises exactly
    // one Changed, even when nothing differed.
    if (auto* Pen = dynamic_cast<const TPen*>(Source)) {
        FColor = Pen->FColor;
        FWidth = Pen->FWidth;
        FStyle = Pen->FStyle;
        FMode = Pen->FMode;
        FAlternate = Pen->FAlternate;
        FGeometric = Pen->FGeometric;
        FEndCap = Pen->FEndCap;
        Changed();
        return;
    }
    // Any other kind of source goes to the base class Assign.
    TGraphicsObject::Assign(Source);
}

void TPen::SetColor(TColor Value)
{
    if (Store(FColor, Value))
        Changed();
}

void TPen::SetWidth(int Value)
{
    // A negative width is ignored without notice; 0 is accepted.
    if (Value >= 0 && Store(FWidth, Value))
        Changed();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (Store(FStyle, Value))
        Changed();
}

void TPen::SetMode(TPenMode Value)
{
    if (Store(FMode, Value))
        Changed();
}

void TPen::SetAlternate(bool Value)
{
    if (Store(FAlternate, Value))
        Changed();
}

void TPen::SetGeometric(bool Value)
{
    if (Store(FGeometric, Value))
        Changed();
}

void TPen::SetEndCap(TPenEndCap Value)
{
    if (Store(FEndCap, Value))
        Changed();
}

bool ExtCreatePen(TPen* Pen, std::uint32_t PenStyle, int Width, TColor Color)
{
    // Splits PenStyle into its style, end-cap and type fields; the join bits are not examined.
    const std::uint32_t Style = PenStyle & PS_STYLE_MASK;
    const std::uint32_t Cap = PenStyle & PS_ENDCAP_MASK;
    const bool Geometric = (PenStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    // Rejects a null pen, a style above PS_ALTERNATE, an alternate geometric pen, an end cap other
    // than the three known ones, and a type field that is neither cosmetic (0) nor PS_GEOMETRIC.
    if (!Pen || Style > PS_ALTERNATE || (Style == PS_ALTERNATE && Geometric) ||
        (Cap != PS_ENDCAP_ROUND && Cap != PS_ENDCAP_SQUARE && Cap != PS_ENDCAP_FLAT) ||
        ((PenStyle & PS_TYPE_MASK) != PS_COSMETIC && !Geometric))
        return false;
    // One notification for the whole change.
    TPen Made;
    // Made starts from the defaults and has no OnChange handler, so its setters notify nobody; the
    // target pen's mode is carried over.
    Made.SetMode(Pen->Mode());
    Made.SetColor(Color);
    // Cosmetic pens are forced to width 1; geometric ones get at least 1, so Width 0 or -3 becomes
    // 1 and Width 5 stays 5.
    Made.SetWidth(Geometric ? std::max(Width, 1) : 1);
    // PS_SOLID..PS_INSIDEFRAME (0..6) line up with psSolid..psInsideFrame, so PS_NULL (5) becomes
    // psClear; PS_ALTERNATE and PS_USERSTYLE fall back to solid.
    Made.SetStyle(Style == PS_ALTERNATE || Style == PS_USERSTYLE ? psSolid
                                                                 : static_cast<TPenStyle>(Style));
    Made.SetAlternate(Style == PS_ALTERNATE);
    Made.SetGeometric(Geometric);
    Made.SetEndCap(Cap == PS_ENDCAP_SQUARE ? pecSquare
                   : Cap == PS_ENDCAP_FLAT ? pecFlat
                                           : pecRound);
    // Assign copies every field at once and raises the single Changed on Pen.
    Pen->Assign(&Made);
    return true;
}

TBrush::TBrush()
{
    // The same one-time registration as in TPen's constructor.
    PublishGraphicsObjects();
}

void TBrush::Assign(const TPersistent* Source)
{
    // Copying the shared pointer and the unowned bitmap pointer leaves both brushes sharing one
    // pattern object and referring to the same bitmap.
    if (auto* Brush = dynamic_cast<const TBrush*>(Source)) {
        FColor = Brush->FColor;
        FStyle = Brush->FStyle;
        FPattern = Brush->FPattern;
        FBitmap = Brush->FBitmap;
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor Value)
{
    // For example, a clear brush given its current colour still changes: the style switch alone
    // sets Differs, and one Changed is raised.
    bool Differs = Store(FColor, Value);
    // A colour asks for a colour fill: a clear brush becomes solid, as the units expect.
    if (FStyle == bsClear) {
        FStyle = bsSolid;
        Differs = true;
    }
    if (Differs)
        Changed();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (Store(FStyle, Value))
        Changed();
}

void TBrush::SetPattern(std::shared_ptr<const TBrushPattern> Value)
{
    // Also runs when the pattern is unchanged but a bitmap is set, so passing the bitmap's own
    // pattern back still drops FBitmap.
    if (FPattern != Value || FBitmap) {
        FPattern = std::move(Value);
        FBitmap = nullptr;
        Changed();
    }
}

void TBrush::SetBitmap(TBitmap* Value)
{
    // As the default brush with a bitmap: white and solid, so that a canvas draws the 1 bits of
    // a monochrome bitmap in white until told another background colour.
    FColor = clWhite;
    FStyle = bsSolid;
    // A null or empty bitmap leaves no pattern, yet the brush still records Value and becomes
    // white and solid.
    FPattern = Value && !Value->Empty() ? CreatePatternBrush(Value->Handle()) : nullptr;
    FBitmap = Value;
    // Notifies on every call, even for the same bitmap, since colour and style are reset each
    // time.
    Changed();
}

std::array<std::uint8_t, 8> HatchPattern(TBrushStyle Style)
{
    // Starts all clear, which is the result for bsSolid, bsClear and any style not listed in the
    // switch.
    std::array<std::uint8_t, 8> Rows{};
    for (int Y = 0; Y < 8; ++Y)
        for (int X = 0; X < 8; ++X) {
            // For each of the 64 pixels, works out which line it lies on: row 0, column 0, the
            // main diagonal or the anti-diagonal.
            const bool Horizontal = Y == 0;
            const bool Vertical = X == 0;
            const bool Forward = X == Y;      // "\" from top-left to bottom-right
            const bool Backward = X + Y == 7; // "/"
            bool On = false;
            switch (Style) {
            case bsHorizontal:
                On = Horizontal;
                break;
            case bsVertical:
                On = Vertical;
                break;
            case bsFDiagonal:
                On = Forward;
                break;
            case bsBDiagonal:
                On = Backward;
                break;
            case bsCross:
                On = Horizontal || Vertical;
                break;
            case bsDiagCross:
                On = Forward || Backward;
                break;
            default:
                break;
            }
            // Bit 7 holds X = 0. For example, bsCross gives row 0 = 0xFF and rows 1..7 = 0x80, and
            // bsBDiagonal gives row 0 = 0x01 and row 7 = 0x80.
            if (On)
                Rows[static_cast<std::size_t>(Y)] |= static_cast<std::uint8_t>(0x80 >> X);
        }
    return Rows;
}

TFont::TFont()
{
    PublishGraphicsObjects();
}

void TFont::Assign(const TPersistent* Source)
{
    if (auto* Font = dynamic_cast<const TFont*>(Source)) {
        FName = Font->FName;
        // The copy keeps the size in points: at another resolution it gets another height.
        FHeight = Font->FHeight;
        // Example: a source with height -12 at 96 pixels per inch has Size 9; copied into a font
        // at 144 it gets height -MulDiv(9, 144, 72) = -18.
        if (Font->FPixelsPerInch != FPixelsPerInch)
            FHeight = -MulDiv(Font->Size(), FPixelsPerInch, 72);
        FStyle = Font->FStyle;
        FColor = Font->FColor;
        FCharset = Font->FCharset;
        FPitch = Font->FPitch;
        FEscapement = Font->FEscapement;
        FOrientation = Font->FOrientation;
        // Notifies once, even when every field already matched.
        Changed();
        return;
    }
    TGraphicsObject::Assign(Source);
}

void TFont::SetName(const std::string& Value)
{
    // An empty name is ignored and the current face name stays in place.
    if (!Value.empty() && Store(FName, Value))
        Changed();
}

void TFont::SetHeight(int Value)
{
    if (Store(FHeight, Value))
        Changed();
}

int TFont::Size() const
{
    // Negated so that the usual negative height gives positive points: height -12 at 96 gives 9. A
    // positive (cell) height yields a negative size.
    return -MulDiv(FHeight, 72, FPixelsPerInch);
}

void TFont::SetSize(int Value)
{
    // Goes through SetHeight, so a resulting height equal to the current one raises no event; Size
    // 9 at 96 stores -12.
    SetHeight(-MulDiv(Value, FPixelsPerInch, 72));
}

void TFont::SetPixelsPerInch(int Value)
{
    // Non-positive values are ignored, which also keeps Size from dividing by zero.
    if (Value <= 0 || Value == FPixelsPerInch)
        return;
    // Size must be read before FPixelsPerInch changes, because it depends on the old resolution;
    // the height is then rebuilt from those points.
    const int Points = Size();
    FPixelsPerInch = Value;
    FHeight = -MulDiv(Points, Value, 72);
    Changed();
}

void TFont::SetStyle(TFontStyles Value)
{
    if (Store(FStyle, Value))
        Changed();
}

void TFont::SetColor(TColor Value)
{
    if (Store(FColor, Value))
        Changed();
}

void TFont::SetCharset(TFontCharset Value)
{
    if (Store(FCharset, Value))
        Changed();
}

void TFont::SetPitch(TFontPitch Value)
{
    if (Store(FPitch, Value))
        Changed();
}

void TFont::SetEscapement(int Value)
{
    if (Store(FEscapement, Value))
        Changed();
}

void TFont::SetOrientation(int Value)
{
    if (Store(FOrientation, Value))
        Changed();
}

namespace {

// Pairs a charset value with the identifier the property stream writes for it.
struct TCharsetName {
    int Value;
    const char* Name;
};

// Both conversions below search the table front to back, so the first entry with a given value or
// name wins.
constexpr TCharsetName CharsetNames[] = {{ANSI_CHARSET, "ANSI_CHARSET"},
                                         {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
                                         {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
                                         {77, "MAC_CHARSET"},
                                         {128, "SHIFTJIS_CHARSET"},
                                         {129, "HANGEUL_CHARSET"},
                                         {130, "JOHAB_CHARSET"},
                                         {134, "GB2312_CHARSET"},
                                         {136, "CHINESEBIG5_CHARSET"},
                                         {161, "GREEK_CHARSET"},
                                         {162, "TURKISH_CHARSET"},
                                         {163, "VIETNAMESE_CHARSET"},
                                         {177, "HEBREW_CHARSET"},
                                         {178, "ARABIC_CHARSET"},
                                         {186, "BALTIC_CHARSET"},
                                         {204, "RUSSIAN_CHARSET"},
                                         {222, "THAI_CHARSET"},
                                         {238, "EASTEUROPE_CHARSET"},
                                         {OEM_CHARSET, "OEM_CHARSET"}};

} // namespace

bool CharsetToIdent(int Charset, std::string& Ident)
{
    // For a value not in the table, returns false and leaves Ident untouched.
    for (const TCharsetName& Entry : CharsetNames)
        if (Entry.Value == Charset) {
            Ident = Entry.Name;
            return true;
        }
    return false;
}

bool IdentToCharset(const std::string& Ident, int& Charset)
{
    // Names are matched with SameText; an unknown identifier returns false and leaves Charset as
    // it was.
    for (const TCharsetName& Entry : CharsetNames)
        if (SameText(Ident, Entry.Name)) {
            Charset = Entry.Value;
            return true;
        }
    return false;
}

void PublishGraphicsObjects()
{
    // Defaults as the stored forms of the class library declare them: a font always writes its
    // height (the size follows from it), and its pitch only when not the default.
    static const bool Done = [] {
        // The lambda runs in the initialiser of a function-local static, which C++ runs once even
        // when the first calls are concurrent; later calls only reach the unused Done.
        RegisterColorIdents();
        RegisterIntegerConsts("TFontCharset", IdentToCharset, CharsetToIdent);
        // Each name list follows its enum's declaration order.
        RegisterEnumeration<TPenStyle>({"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot",
                                        "psClear", "psInsideFrame"});
        RegisterEnumeration<TPenMode>({"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy",
                                       "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
                                       "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge",
                                       "pmMask", "pmNotMask", "pmXor", "pmNotXor"});
        RegisterEnumeration<TBrushStyle>({"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                          "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"});
        RegisterEnumeration<TFontStyle>({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"});
        RegisterEnumeration<TFontPitch>({"fpDefault", "fpVariable", "fpFixed"});
        // The pen and brush defaults match the member initialisers: black, pmCopy, psSolid and
        // width 1 for the pen; white and bsSolid for the brush.
        TPublished<TPen>()
            .Property("Color", &TPen::Color, &TPen::SetColor, "TColor")
            .Default(clBlack)
            .Property("Mode", &TPen::Mode, &TPen::SetMode)
            .Default(pmCopy)
            .Property("Style", &TPen::Style, &TPen::SetStyle)
            .Default(psSolid)
            .Property("Width", &TPen::Width, &TPen::SetWidth)
            .Default(1);
        TPublished<TBrush>()
            .Property("Color", &TBrush::Color, &TBrush::SetColor, "TColor")
            .Default(clWhite)
            .Property("Style", &TBrush::Style, &TBrush::SetStyle)
            .Default(bsSolid);
        // Charset is tagged TFontCharset, linking it to the identifier conversions registered
        // above, and Color is tagged with the colour identifiers; only Pitch declares a default.
        TPublished<TFont>()
            .Property("Charset", &TFont::Charset, &TFont::SetCharset, "TFontCharset")
            .Property("Color", &TFont::Color, &TFont::SetColor, "TColor")
            .Property("Height", &TFont::Height, &TFont::SetHeight)
            .Property("Name", &TFont::Name, &TFont::SetName, "TFontName")
            .Property("Pitch", &TFont::Pitch, &TFont::SetPitch)
            .Default(fpDefault)
            .Property("Size", &TFont::Size, &TFont::SetSize)
            .Stored(false)
            .Property("Style", &TFont::Style, &TFont::SetStyle, "TFontStyles");
        return true;
    }();
    (void)Done;
}
