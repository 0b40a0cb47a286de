// platform/gfx/fontengine.h: fonts for drawing text: a logical font request resolved to a face
// file, its metrics, advances and glyph coverage; a deterministic metrics mode for tests.
#pragma once

#include "platform/gfx/textlayout.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/stringlist.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

constexpr int ANSI_CHARSET = 0;
constexpr int DEFAULT_CHARSET = 1;
constexpr int SYMBOL_CHARSET = 2;
constexpr int OEM_CHARSET = 255;

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;

// The low bits of a pitch-and-family byte, and the families above them.
constexpr int DEFAULT_PITCH = 0;
constexpr int FIXED_PITCH = 1;
constexpr int VARIABLE_PITCH = 2;
constexpr int FF_DONTCARE = 0x00;
constexpr int FF_ROMAN = 0x10;
constexpr int FF_SWISS = 0x20;
constexpr int FF_MODERN = 0x30;
constexpr int FF_SCRIPT = 0x40;
constexpr int FF_DECORATIVE = 0x50;

// The low bits of tmPitchAndFamily. TMPF_FIXED_PITCH set means the font is NOT fixed-pitch.
constexpr int TMPF_FIXED_PITCH = 0x01;
constexpr int TMPF_VECTOR = 0x02;
constexpr int TMPF_TRUETYPE = 0x04;
constexpr int TMPF_DEVICE = 0x08;

// The cell height a request with Height 0 gets.
constexpr int DefaultFontCellHeight = 16;

// A logical font, as a LOGFONT holds it.
struct TFontRequest {
    std::string FaceName;   // a Windows face name or a fontconfig family; empty = the default
    int Height = 0;         // < 0: character height, > 0: cell height, 0: the default size
    int Weight = FW_NORMAL; // 100..900; FW_BOLD and above is bold
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int CharSet = DEFAULT_CHARSET;
    int PitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    int Escapement = 0;  // tenths of a degree, counter-clockwise; the glyphs turn with it
    int Orientation = 0; // kept for the record; glyphs follow Escapement
    friend bool operator==(const TFontRequest&, const TFontRequest&) = default;
};

struct TTextMetric {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    int tmOverhang = 0;
    int tmDigitizedAspectX = 96;
    int tmDigitizedAspectY = 96;
    unsigned char tmFirstChar = 0x20;
    unsigned char tmLastChar = 0xFF;
    unsigned char tmDefaultChar = 0x1F;
    unsigned char tmBreakChar = 0x20;
    unsigned char tmItalic = 0;
    unsigned char tmUnderlined = 0;
    unsigned char tmStruckOut = 0;
    unsigned char tmPitchAndFamily = 0;
    unsigned char tmCharSet = 0;
};

// 8-bit coverage (0 = none, 255 = full) of a drawn text, in the text colour. Left/Top place the
// mask's top-left pixel relative to the baseline origin of the text; rows run downwards.
struct TCoverageMask {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Alpha; // Width * Height, row by row
    // Colour glyphs (emoji) over the same pixels: premultiplied 0xAARRGGBB, Width * Height,
    // laid over the background as they are; empty when the text has none.
    std::vector<uint32_t> Colour;
    uint8_t At(int X, int Y) const { return Alpha[static_cast<size_t>(Y) * Width + X]; }
};

// A closed polygon of an outlined text, relative to the baseline origin (y grows downwards).
using TOutlinePolygon = std::vector<TPoint>;

// Deterministic metrics: every character advances round(cell height / 2), ascent is
// ceil(cell height * 0.8), the rest is descent, no kerning, no leading, and each visible
// character covers its whole cell. No face is asked, so no character falls back or is
// shaped: each is one cell, right-to-left runs still put in reading order. Fonts requested
// while it is on use it; the font cache is keyed by the mode, so switching is safe at any
// time (tests switch it in SetUp).
void SetDeterministicFontMetrics(bool Value);
bool DeterministicFontMetrics();

// The family a Windows face name stands for ("Arial" -> "Liberation Sans"); any other name
// maps to "DejaVu Sans".
std::string MapFaceName(const std::string& FaceName);
// Whether fontconfig knows a face of this family (tests skip when fonts are missing).
bool FontFamilyInstalled(const std::string& Family);
// Every family name fontconfig has a face for (each of a face's names), in byte order, each once.
std::vector<std::string> InstalledFontFamilies();
// The same families as the sorted list Screen->Fonts and Printer()->Fonts show.
std::unique_ptr<TStringList> InstalledFontList();

// A font family of the screen, its pitch: FIXED_PITCH or VARIABLE_PITCH (the low bits of a
// logical font's pitch-and-family, where FIXED_PITCH set means fixed), and its character set:
// SYMBOL_CHARSET for a family whose faces have no Latin capital A (their glyphs are symbols at
// private code points), else ANSI_CHARSET.
struct TFontFamilyPitch {
    std::string Name;
    int Pitch = VARIABLE_PITCH;
    int Charset = ANSI_CHARSET;
    friend bool operator==(const TFontFamilyPitch&, const TFontFamilyPitch&) = default;
};
// The families of InstalledFontFamilies, in the same order, each with its pitch: fixed when
// every face of the family is monospaced or a character-cell font by fontconfig's spacing.
// Under deterministic metrics every face is fixed.
std::vector<TFontFamilyPitch> ScreenFontFamilies();
// The character set of the first screen family named FaceName (without regard to case), or of
// the family the face name stands for (MapFaceName); Fallback when there is none.
int CharsetForFace(const std::string& FaceName, int Fallback);

// The code point a byte of a symbol-charset font stands for ("Symbol": 183 -> U+2022).
char32_t SymbolCharToUnicode(const std::string& FaceName, unsigned char Octet);

struct TFontFace;    // the FreeType face behind an instance
class TFontFallback; // the faces it falls back on
struct TGlyphLayout; // a text as the glyphs that draw it

// The text of a line around a piece of it that is measured and drawn apart from the rest (in
// another format or colour), in the piece's coding (under tcAuto, read as its own bytes read).
// Its letters are shaped with these neighbours, so that they take the joining forms the whole
// line gives them; the context itself draws nothing, and the piece's reading order stays its
// own.
struct TTextContext {
    std::string Before;
    std::string After;
    // The line's paragraph reads right to left (a right-to-left control's text); else the
    // paragraph is left to right whatever letter it starts with.
    bool RightToLeft = false;
    bool Empty() const { return Before.empty() && After.empty(); }
};
// How many characters beyond each end of a piece shaping looks at: HarfBuzz keeps no more of
// a buffer's context.
constexpr std::size_t TextContextLength = 5;
// The context of Line's bytes [From, To) (UTF-8 or one byte a character): the characters next
// to each end that shaping looks at, which is all a longer context would give.
TTextContext TextContextOf(const std::string& Line, std::size_t From, std::size_t To);
// Whether a piece of UTF-8 text may look at its context: only characters from U+0300 on (marks,
// joining scripts, joiners) are shaped with their neighbours; below, each draws alone.
bool TextMayJoin(const std::string& Text);

// Where a caret stands before a character as the text is drawn.
struct TCaretStop {
    int X = 0;
    bool RightToLeft = false; // the character reads right to left
    // Its resolved bidirectional level: a number among right-to-left letters of a
    // left-to-right line reads left to right at level 2, not at the line's own level 0.
    std::uint8_t Level = 0;
};

// A character where a text is drawn: the characters left to right as they are drawn.
struct TCharPlace {
    std::size_t Char = 0; // as Decode counts them
    int X = 0;            // its left edge
    int Step = 0;         // its width
    bool RightToLeft = false;
    std::uint8_t Level = 0; // its resolved bidirectional level
};

// A glyph a text is drawn with, for checking which face and glyph stand for its characters.
struct TTextGlyph {
    std::string File; // the face's file ("" under deterministic metrics)
    int FaceIndex = 0;
    std::string Family;
    unsigned Glyph = 0;   // 0: the face's missing-glyph box (deterministic: the character)
    int X = 0;            // from the origin along the base line, left to right as drawn
    int Y = 0;            // downwards
    int Advance = 0;      // the pen step after it
    std::size_t Char = 0; // the characters [Char, CharEnd) it stands for, as Decode counts them
    std::size_t CharEnd = 0;
};

// A resolved font. Instances are shared and immutable after creation; every FreeType call is
// made under one lock, so painter threads may use them. A character the face lacks is drawn
// and measured with the first face fontconfig lists for the font that has it; scripts that
// need it are shaped, and right-to-left text is drawn in its reading order while positions
// (carets, Advances) stay per character in stored order.
class TLinePlacesCache;
struct TLinePlaces;

class TFontInstance : public TTextMeasure {
public:
    // The cached instance for Request (in the current metrics mode).
    static std::shared_ptr<TFontInstance> Get(const TFontRequest& Request);
    ~TFontInstance() override;
    TFontInstance(const TFontInstance&) = delete;
    TFontInstance& operator=(const TFontInstance&) = delete;

    const TFontRequest& Request() const { return FRequest; }
    const TTextMetric& Metrics() const { return FMetrics; }
    bool Deterministic() const { return Face == nullptr; }
    const std::string& FamilyName() const { return FFamilyName; } // "" when deterministic
    const std::string& FilePath() const { return FFilePath; }

    // The code points the bytes stand for (UTF-8 when valid, else Windows-1252; a symbol
    // charset through its table), with the byte offset of each when Offsets is given.
    std::u32string Decode(const std::string& Text, std::vector<size_t>* Offsets = nullptr,
                          TTextCoding Coding = tcAuto) const;
    int CharAdvance(char32_t Code) const;
    // How far above and below the base line the faces that draw Text reach: the font's own
    // cell, grown by each fallback face a character of Text is drawn with (a Myanmar face
    // reaches far above a Latin one at the same em). A line of Text is this tall.
    struct TDrawnCell {
        int Ascent = 0;
        int Descent = 0;
    };
    TDrawnCell DrawnCell(const std::string& Text, TTextCoding Coding = tcAuto) const;
    // Width (sum of advances, CharExtra after each character; no kerning, as the classic
    // TextOut) and cell height.
    TSize TextExtent(const std::string& Text, int CharExtra = 0, TTextCoding Coding = tcAuto) const;
    // The same, measured no further than needed to tell that the width exceeds Limit: then
    // any width above Limit.
    int TextWidthUpTo(const std::string& Text, int Limit, int CharExtra = 0,
                      TTextCoding Coding = tcAuto) const;
    // Walks Text from byte From while its characters are drawn plain: each one glyph of the
    // font's own face, left to right, looking at no neighbour, so that its pen step (its
    // advance and CharExtra) is known without laying out the rest of the line. Visit is told
    // each character's byte offset, code and step and answers whether to go on. Returns where
    // the walk ended: Text.size(), the character Visit stopped at, or the first one not drawn
    // plain. Coding tcAuto reads Text as its whole reads.
    std::size_t
    WalkPlain(const std::string& Text, std::size_t From, TTextCoding Coding, int CharExtra,
              const std::function<bool(std::size_t At, char32_t Code, int Step)>& Visit) const;
    // Text.size() + 1 x positions: entry I is where the character holding byte I starts
    // (the last is the total width), for carets and fitting; with Context, as a piece of a
    // longer line.
    std::vector<int> CaretPositions(const std::string& Text, int CharExtra = 0,
                                    TTextCoding Coding = tcAuto,
                                    const TTextContext* Context = nullptr) const;
    // Each character's pen step (one per character, as Decode counts them): the differences
    // of CaretPositions at the characters' starts, worked out without them.
    std::vector<int> CharSteps(const std::string& Text, int CharExtra = 0,
                               TTextCoding Coding = tcAuto,
                               const TTextContext* Context = nullptr) const;
    // Text.size() + 1 caret stops where the text is drawn, in reading order: entry I, for the
    // character holding byte I, is its leading edge (its left side left to right, its right
    // side right to left) with its direction; the last is the last character's trailing edge.
    std::vector<TCaretStop> DrawnCaretStops(const std::string& Text, int CharExtra = 0,
                                            TTextCoding Coding = tcAuto,
                                            const TTextContext* Context = nullptr) const;
    // The same with each character taking the step Steps gives it (one per character, as
    // Decode counts them), as a text drawn at given advances.
    std::vector<TCaretStop> DrawnCaretStops(const std::string& Text, const std::vector<int>& Steps,
                                            TTextCoding Coding = tcAuto,
                                            const TTextContext* Context = nullptr) const;
    // Where the characters of a line of Text lie when it is drawn whole, upright from its
    // origin and without a context. The places of the long lines last asked (as long as
    // TLinePlacesCache keeps) are kept, so that a long line of shaped text measured or drawn
    // again is not laid out again; KeptLinePlaces gives them only when they are kept.
    std::shared_ptr<const TLinePlaces> LinePlaces(const std::string& Text, int CharExtra,
                                                  TTextCoding Coding) const;
    std::shared_ptr<const TLinePlaces> KeptLinePlaces(const std::string& Text, int CharExtra,
                                                      TTextCoding Coding) const;
    // The characters left to right as they are drawn when each takes its step of Steps (one
    // per character).
    std::vector<TCharPlace> DrawnChars(const std::u32string& Codes, const std::vector<int>& Steps,
                                       const TTextContext* Context = nullptr) const;

    // The coverage of Text drawn with its baseline origin at (0, 0), turned by the escapement,
    // with underline and strike-out lines. Advances, when given, hold one pen step per
    // character (as Decode counts them) in place of the font's. Within, when given, is the part
    // (in the same coordinates) that will show: the mask covers no more than it. With Context,
    // Text is drawn as a piece of a longer line.
    TCoverageMask Render(const std::string& Text, int CharExtra = 0,
                         const std::vector<int>* Advances = nullptr, TTextCoding Coding = tcAuto,
                         const TRect* Within = nullptr,
                         const TTextContext* Context = nullptr) const;
    // Render by the general way, laying the text out whatever it holds: Render takes it for
    // all but plain upright text, and gives what it gives for every text.
    TCoverageMask RenderLaidOut(const std::string& Text, int CharExtra = 0,
                                const std::vector<int>* Advances = nullptr,
                                TTextCoding Coding = tcAuto, const TRect* Within = nullptr,
                                const TTextContext* Context = nullptr) const;
    // The glyph outlines as flattened polygons, same placement as Render (no lines).
    std::vector<TOutlinePolygon> Outline(const std::string& Text, int CharExtra = 0,
                                         TTextCoding Coding = tcAuto) const;
    // The glyphs Render draws Text with, left to right (control characters draw none).
    std::vector<TTextGlyph> TextGlyphs(const std::string& Text, TTextCoding Coding = tcAuto,
                                       const TTextContext* Context = nullptr) const;

    // Where the baseline origin lies relative to the top-left reference point of the text
    // cell (TextOut's point), turned by the escapement.
    TPoint BaselineFromTop() const { return Turn(0, FMetrics.tmAscent); }
    // An offset along the text (X forwards, Y downwards) turned by the escapement.
    TPoint Turn(int DX, int DY) const;

    // TTextMeasure
    int LineHeight() const override { return FMetrics.tmHeight; }
    int ExternalLeading() const override { return FMetrics.tmExternalLeading; }
    int AveCharWidth() const override { return FMetrics.tmAveCharWidth; }
    int TextWidth(const std::string& Text) const override { return TextExtent(Text).cx; }
    int CodedTextWidth(const std::string& Text, TTextCoding Coding) const override
    {
        return TextExtent(Text, 0, Coding).cx;
    }

private:
    explicit TFontInstance(const TFontRequest& Request);
    void Resolve();
    void ComputeDeterministicMetrics();
    void ComputeFaceMetrics();
    // Whether the characters draw one glyph each from the own face, left to right: then
    // no fallback, shaping or reordering is looked at.
    bool PlainLocked(const std::u32string& Codes) const;
    // A character's own advance when it is drawn plain; -1 when it is not.
    int PlainAdvanceLocked(char32_t Code) const;
    // WalkPlain under the engine's lock, Visit any callable.
    template <class FVisit>
    std::size_t WalkPlainLocked(const std::string& Text, std::size_t From, TTextCoding Coding,
                                int CharExtra, FVisit&& Visit) const;
    // WalkPlain from the start with Visit called directly (measuring short texts is frequent).
    template <class FVisit>
    std::size_t WalkPlainDirect(const std::string& Text, TTextCoding Coding, int CharExtra,
                                FVisit&& Visit) const;
    // Each character's pen step: Advances when given, else its own advance plus CharExtra.
    std::vector<int> StepsLocked(const std::u32string& Codes, int CharExtra,
                                 const std::vector<int>* Advances,
                                 const TTextContext* Context = nullptr,
                                 TTextCoding Coding = tcAuto) const;
    // Codes laid out, with Context (null or empty: none, decoded as Coding says) as a piece
    // of a longer line.
    TGlyphLayout LayoutLocked(const std::u32string& Codes, const TTextContext* Context = nullptr,
                              TTextCoding Coding = tcAuto) const;
    // The caret stops of Text whose characters Codes (at Offsets) take Steps.
    std::vector<TCaretStop> StopsOf(const std::string& Text, const std::u32string& Codes,
                                    const std::vector<size_t>& Offsets,
                                    const std::vector<int>& Steps,
                                    const TTextContext* Context) const;
    // Text decoded into Codes (with each one's byte offset) and each character's pen step.
    std::vector<int> TextSteps(const std::string& Text, int CharExtra, TTextCoding Coding,
                               std::u32string& Codes, std::vector<size_t>& Offsets,
                               const TTextContext* Context = nullptr) const;
    TFontFace* FaceOf(int Slot) const;
    std::unique_lock<std::mutex> LockIfFace() const;
    int AdvanceLocked(char32_t Code) const;

    TFontRequest FRequest;
    TTextMetric FMetrics;
    std::string FFamilyName;
    std::string FFilePath;
    std::unique_ptr<TFontFace> Face;
    std::unique_ptr<TFontFallback> Fallback; // with a face only
    bool SymbolTable = false;
    int CellHeight = 0;
    double EmPixels = 0;
    double Angle = 0;                       // radians
    mutable std::vector<int> AsciiAdvances; // cache for codes below 256, -1 = not yet
    // The advances of codes below 0x300 drawn plain: -1 not yet known, -2 not in the face.
    mutable std::vector<int> PlainAdvances;
    mutable std::vector<unsigned> PlainGlyphs; // their glyphs, once the advance is known
    // Glyph outlines as loaded, hinted and transformed, before placing: loading and hinting
    // is most of the cost of drawing text. Kept by face slot and glyph in a map that only
    // fontengine.cpp sees, so that units drawing text do not parse <map>.
    struct TGlyphShape;
    struct TGlyphCache;
    const std::unique_ptr<TGlyphCache> Glyphs;
    const std::unique_ptr<TLinePlacesCache> Lines; // the places of long lines
    // The outline of a glyph of the face in Slot, loaded (and turned) on first use.
    const TGlyphShape& ShapeLocked(int Slot, unsigned Glyph) const;
    // The own face's glyph outline of a character drawn plain (its advance known already);
    // found straight by code below U+0300, through the glyph cache above.
    const TGlyphShape& PlainShapeLocked(char32_t Code) const;
    mutable std::vector<const TGlyphShape*> PlainShapes; // by code, once looked up
    // Render of upright text without lines whose characters are all drawn plain, straight
    // from the text; false (Mask untouched) for any other.
    bool RenderPlain(const std::string& Text, int CharExtra, const std::vector<int>* Advances,
                     TTextCoding Coding, const TRect* Within, const TTextContext* Context,
                     TCoverageMask& Mask) const;
};
