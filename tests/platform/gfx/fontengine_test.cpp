/*
 * Checks the font engine that turns a TFontRequest into a cached TFontInstance, and what that
 * instance measures, decodes, renders and outlines. SetDeterministicFontMetrics is a global switch
 * between the faces found on the machine and a synthetic mode whose metrics follow the height
 * alone. The fixtures therefore set it in SetUp, and DeterministicFonts clears it in TearDown;
 * RealFonts skips when the needed families are missing. Render returns a TCoverageMask whose Left
 * and Top place it relative to the baseline origin, and Inked reduces one to the box of its
 * covered pixels.
 */
#include "platform/gfx/fontengine.h"

#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Only the face, height and escapement are set; the other fields keep their defaults until a test
// changes them.
TFontRequest Request(const std::string& Face, int Height, int Escapement = 0)
{
    TFontRequest R;
    R.FaceName = Face;
    R.Height = Height;
    R.Escapement = Escapement;
    return R;
}

// The rows and columns (relative to the baseline origin) that have any coverage.
TRect Inked(const TCoverageMask& Mask)
{
    // Starts inverted at plus and minus 2^20 so that any covered pixel narrows it. A mask with no
    // coverage returns this inverted box, which equals no real rectangle.
    TRect R{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (int Y = 0; Y < Mask.Height; ++Y)
        for (int X = 0; X < Mask.Width; ++X)
            if (Mask.At(X, Y) > 0) {
                R.Left = std::min(R.Left, Mask.Left + X);
                R.Top = std::min(R.Top, Mask.Top + Y);
                // Right and Bottom are one past the last covered column and row, so a run covering
                // columns 0 to 9 gives Left 0 and Right 10.
                R.Right = std::max(R.Right, Mask.Left + X + 1);
                R.Bottom = std::max(R.Bottom, Mask.Top + Y + 1);
            }
    return R;
}

class RealFonts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mode is global, so it is cleared here in case an earlier test left it set.
        SetDeterministicFontMetrics(false);
        if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
            GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    }
};

class DeterministicFonts : public ::testing::Test {
protected:
    // TearDown turns the mode off again, so later tests see real metrics.
    void SetUp() override { SetDeterministicFontMetrics(true); }
    void TearDown() override { SetDeterministicFontMetrics(false); }
};

TEST(FontFaces, WindowsFacesMapToMetricCompatibleStandIns)
{
    struct TCase {
        std::string Requested;
        std::string Family;
    };
    const std::vector<TCase> Cases = {
        {"Arial", "Liberation Sans"},
        {"helvetica", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"Tahoma", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Times", "Liberation Serif"},
        {"MS Serif", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        {"Fixedsys", "Liberation Mono"},
        {"Terminal", "Liberation Mono"},
        {"Symbol", "DejaVu Sans"},
        {"Wingdings", "DejaVu Sans"},
        {"Comic Sans MS", "DejaVu Sans"},
        {"", "DejaVu Sans"},
    };
    // Set explicitly because the instance checks below expect real faces.
    SetDeterministicFontMetrics(false);
    for (const TCase& C : Cases) {
        EXPECT_EQ(MapFaceName(C.Requested), C.Family) << C.Requested;
        // The name mapping is checked on every machine; only resolving the face through Get needs
        // the family to be installed.
        if (!FontFamilyInstalled(C.Family))
            continue; // nothing to resolve to on this machine
        std::shared_ptr<TFontInstance> Font = TFontInstance::Get(Request(C.Requested, -12));
        EXPECT_EQ(Font->FamilyName(), C.Family) << C.Requested;
        EXPECT_FALSE(Font->Deterministic());
    }
}

TEST_F(RealFonts, BoldAndItalicPickTheirOwnFaces)
{
    TFontRequest R = Request("Arial", -12);
    R.Weight = FW_BOLD;
    R.Italic = true;
    std::shared_ptr<TFontInstance> Font = TFontInstance::Get(R);
    // The request resolves to its own face file, whose path names both styles, and the metrics
    // report both styles.
    EXPECT_NE(Font->FilePath().find("BoldItalic"), std::string::npos) << Font->FilePath();
    EXPECT_EQ(Font->Metrics().tmWeight, FW_BOLD);
    EXPECT_EQ(Font->Metrics().tmItalic, 1);
    // Bold text is wider than regular text.
    EXPECT_GT(Font->TextWidth("Wide words"),
              TFontInstance::Get(Request("Arial", -12))->TextWidth("Wide words"));
}

TEST_F(RealFonts, CellHeightsSplitIntoAscentAndDescent)
{
    for (std::string Face : {"Arial", "Times New Roman", "Courier New", "Symbol"})
        for (int Height : {8, 13, 16, 21, 40}) {
            const TTextMetric& M = TFontInstance::Get(Request(Face, Height))->Metrics();
            SCOPED_TRACE(Face + " " + std::to_string(Height));
            // A positive height asks for the cell height: tmHeight equals it exactly, and ascent
            // plus descent make it up.
            EXPECT_EQ(M.tmHeight, Height);
            EXPECT_EQ(M.tmAscent + M.tmDescent, Height);
            EXPECT_GT(M.tmAscent, M.tmDescent);
            EXPECT_GE(M.tmInternalLeading, 0);
            EXPECT_GE(M.tmExternalLeading, 0);
        }
}

TEST_F(RealFonts, CharacterHeightsAddInternalLeading)
{
    for (std::string Face : {"Arial", "Times New Roman", "Courier New"})
        for (int Height : {-8, -11, -13, -16, -27}) {
            const TTextMetric& M = TFontInstance::Get(Request(Face, Height))->Metrics();
            SCOPED_TRACE(Face + " " + std::to_string(Height));
            // A negative height asks for the character height, and the cell adds the internal
            // leading to it: -13 gives a tmHeight of 13 + tmInternalLeading.
            EXPECT_EQ(M.tmHeight - M.tmInternalLeading, -Height);
            EXPECT_GT(M.tmInternalLeading, 0);
            EXPECT_EQ(M.tmAscent + M.tmDescent, M.tmHeight);
            EXPECT_GT(M.tmAveCharWidth, 0);
            EXPECT_GE(M.tmMaxCharWidth, M.tmAveCharWidth);
            EXPECT_TRUE(M.tmPitchAndFamily & TMPF_TRUETYPE);
        }
    // TMPF_FIXED_PITCH set means proportional.
    EXPECT_TRUE(TFontInstance::Get(Request("Arial", -12))->Metrics().tmPitchAndFamily &
                TMPF_FIXED_PITCH);
    EXPECT_FALSE(TFontInstance::Get(Request("Courier New", -12))->Metrics().tmPitchAndFamily &
                 TMPF_FIXED_PITCH);
    // Height 0 is a usable default.
    EXPECT_EQ(TFontInstance::Get(Request("Arial", 0))->Metrics().tmHeight, DefaultFontCellHeight);
}

TEST_F(RealFonts, WidthsAreSumsOfAdvances)
{
    std::shared_ptr<TFontInstance> Font = TFontInstance::Get(Request("Arial", -13));
    // 0xE9 is passed as a code point; it is the character that both the UTF-8 and the Windows-1252
    // texts below decode to.
    const int A = Font->CharAdvance('a'), E = Font->CharAdvance(0xE9), B = Font->CharAdvance('b');
    EXPECT_GT(A, 0);
    EXPECT_EQ(Font->TextExtent("ab").cx, A + B);
    EXPECT_EQ(Font->TextExtent("ab").cy, Font->Metrics().tmHeight);
    // A character extra of 3 is added after each of the two characters: A + B + 6.
    EXPECT_EQ(Font->TextExtent("ab", 3).cx, A + B + 6);
    EXPECT_EQ(Font->TextWidth("a\xC3\xA9"
                              "b"),
              A + E + B);
    EXPECT_EQ(Font->TextWidth("a\xE9"
                              "b"),
              A + E + B); // the same text in Windows-1252
    // There is one position per byte plus one for the end. Both bytes of the two-byte character
    // share its left edge A, and 'b' starts at A + E.
    EXPECT_EQ(Font->CaretPositions("a\xC3\xA9"
                                   "b"),
              (std::vector<int>{0, A, A, A + E, A + E + B}));
    EXPECT_EQ(Font->TextWidth("a\r\n"), A); // control characters take no room
    // Courier New is fixed-pitch.
    std::shared_ptr<TFontInstance> Mono = TFontInstance::Get(Request("Courier New", -13));
    // Narrow and wide letters take the same advance.
    EXPECT_EQ(Mono->TextWidth("iiii"), Mono->TextWidth("WWWW"));
}

TEST(FontDecoding, Utf8WhenValidElseWindows1252)
{
    struct TCase {
        std::string Bytes;
        std::u32string Codes;
        // The byte offset at which each decoded character starts.
        std::vector<size_t> Offsets;
    };
    const std::vector<TCase> Cases = {
        {"a\xC3\xA9 b", U"a\u00E9 b", {0, 1, 3, 4}},
        {"\xE2\x82\xAC", U"\u20AC", {0}},
        {"\xF0\x9F\x98\x80!", U"\U0001F600!", {0, 4}},
        {"caf\xE9", U"caf\u00E9", {0, 1, 2, 3}},
        {"\x80\x93q\x94", U"\u20AC\u201Cq\u201D", {0, 1, 2, 3}},
        {"\xC3\xA9\xE9", U"\u00C3\u00A9\u00E9", {0, 1, 2}}, // one bad byte: all Windows-1252
        {"\xED\xA0\x80", U"\u00ED\u00A0\u20AC", {0, 1, 2}}, // a surrogate is not UTF-8
        {"\xC0\xAF", U"\u00C0\u00AF", {0, 1}},              // neither is an overlong form
        {"", U"", {}},
    };
    // The instance is made in deterministic mode so this test runs without installed faces. No
    // fixture restores the mode here, so it is turned off by hand right after.
    SetDeterministicFontMetrics(true);
    std::shared_ptr<TFontInstance> Font = TFontInstance::Get(Request("Arial", 20));
    SetDeterministicFontMetrics(false);
    for (const TCase& C : Cases) {
        std::vector<size_t> Offsets;
        // Decode fills Offsets with one entry per character, and leaves it empty for empty input.
        EXPECT_EQ(Font->Decode(C.Bytes, &Offsets), C.Codes) << C.Bytes;
        EXPECT_EQ(Offsets, C.Offsets) << C.Bytes;
    }
}

TEST(FontDecoding, SymbolFacesMapTheirBytesToUnicode)
{
    struct TCase {
        std::string Face;
        unsigned char Byte;
        char32_t Code;
    };
    const std::vector<TCase> Cases = {
        {"Symbol", 183, 0x2022},    {"Symbol", 'a', 0x03B1},  {"Symbol", 'p', 0x03C0},
        {"Symbol", 'W', 0x03A9},    {"Symbol", 'S', 0x03A3},  {"Symbol", 0xB0, 0x00B0},
        {"Symbol", 0xA5, 0x221E},   {"Symbol", 0xAE, 0x2192}, {"Symbol", 0xD6, 0x221A},
        {"Symbol", '1', '1'},       {"Symbol", '-', 0x2212},  {"Wingdings", 0xFC, 0x2713},
        {"Wingdings", 'l', 0x25CF},
    };
    // SymbolCharToUnicode maps by face name and byte; some bytes, such as '1', map to themselves.
    for (const TCase& C : Cases)
        EXPECT_EQ(SymbolCharToUnicode(C.Face, C.Byte), C.Code) << C.Face << " " << int(C.Byte);

    SetDeterministicFontMetrics(true);
    std::shared_ptr<TFontInstance> Symbol = TFontInstance::Get(Request("Symbol", 20));
    SetDeterministicFontMetrics(false);
    EXPECT_EQ(Symbol->Decode("\xB7p"), U"\u2022\u03C0");
    EXPECT_EQ(Symbol->Metrics().tmCharSet, SYMBOL_CHARSET);
    // Only the symbol charset reads Wingdings bytes through its table.
    TFontRequest Wingdings = Request("Wingdings", 20);
    // Without SYMBOL_CHARSET the byte 0xFC is read as Windows-1252.
    EXPECT_EQ(TFontInstance::Get(Wingdings)->Decode("\xFC"), U"\u00FC");
    // Changing the charset makes a different request, so Get returns an instance that decodes
    // through the symbol table.
    Wingdings.CharSet = SYMBOL_CHARSET;
    EXPECT_EQ(TFontInstance::Get(Wingdings)->Decode("\xFC"), U"\u2713");
}

TEST_F(DeterministicFonts, MetricsAreASimpleFunctionOfTheHeight)
{
    struct TCase {
        int Height;
        int CellHeight;
        int Ascent;
        int Advance;
    };
    // Each row gives the requested height, the cell height, the ascent and the advance. The sign
    // of the height makes no difference, and 0 falls back to DefaultFontCellHeight.
    const std::vector<TCase> Cases = {
        {20, 20, 16, 10}, {-20, 20, 16, 10}, {13, 13, 11, 7}, {0, DefaultFontCellHeight, 13, 8}};
    for (const TCase& C : Cases) {
        std::shared_ptr<TFontInstance> Font = TFontInstance::Get(Request("Arial", C.Height));
        const TTextMetric& M = Font->Metrics();
        SCOPED_TRACE(C.Height);
        EXPECT_TRUE(Font->Deterministic());
        EXPECT_EQ(M.tmHeight, C.CellHeight);
        EXPECT_EQ(M.tmAscent, C.Ascent);
        EXPECT_EQ(M.tmDescent, C.CellHeight - C.Ascent);
        EXPECT_EQ(M.tmInternalLeading, 0);
        EXPECT_EQ(M.tmAveCharWidth, C.Advance);
        // Every character, the blank included, takes the same advance, so four characters measure
        // 4 × Advance whatever their shapes.
        EXPECT_EQ(Font->TextWidth("Wi l"), 4 * C.Advance);
    }
    // The mode is part of the cache key.
    std::shared_ptr<TFontInstance> Fixed = TFontInstance::Get(Request("Arial", 20));
    // Get caches instances: the same request in the same mode returns the same pointer.
    EXPECT_EQ(Fixed, TFontInstance::Get(Request("Arial", 20)));
    SetDeterministicFontMetrics(false);
    EXPECT_NE(Fixed, TFontInstance::Get(Request("Arial", 20)));
}

TEST_F(DeterministicFonts, EachVisibleCharacterCoversItsCell)
{
    TCoverageMask Mask = TFontInstance::Get(Request("Arial", 20))->Render("a b");
    // Top is -16, the ascent above the baseline; Height 20 is the cell; Width 30 is three advances
    // of 10.
    EXPECT_EQ(Mask.Left, 0);
    EXPECT_EQ(Mask.Top, -16);
    EXPECT_EQ(Mask.Width, 30);
    EXPECT_EQ(Mask.Height, 20);
    // The blank's cell, columns 10 to 19, is empty, and every other pixel is fully covered.
    for (int Y = 0; Y < Mask.Height; ++Y)
        for (int X = 0; X < Mask.Width; ++X)
            ASSERT_EQ(Mask.At(X, Y), (X >= 10 && X < 20) ? 0 : 255) << X << "," << Y;
    // Character extra spaces the boxes apart; explicit advances replace the font's.
    EXPECT_EQ(Inked(TFontInstance::Get(Request("Arial", 20))->Render("ab", 5)),
              Rect(0, -16, 25, 4));
    // 'a' stays at 0 and covers columns 0 to 9; 'b' is placed at 30 and covers 30 to 39. So column
    // 15 is empty and column 35 covered.
    std::vector<int> Advances{30, 10};
    Mask = TFontInstance::Get(Request("Arial", 20))->Render("ab", 0, &Advances);
    EXPECT_EQ(Mask.At(15, 0), 0);
    EXPECT_EQ(Mask.At(35, 0), 255);
}

TEST_F(DeterministicFonts, UnderlineAndStrikeOutRunTheLengthOfTheText)
{
    TFontRequest R = Request("Arial", 20);
    R.Underline = true;
    TCoverageMask Mask = TFontInstance::Get(R)->Render("a b");
    // The underline crosses the gap of the blank.
    EXPECT_EQ(Mask.At(15, 0 - Mask.Top), 0);
    EXPECT_EQ(Mask.At(15, 1 - Mask.Top), 255);
    R.Underline = false;
    R.StrikeOut = true;
    Mask = TFontInstance::Get(R)->Render("a b");
    // The strike-out crosses the blank five rows above the baseline; the row below the baseline
    // stays empty without underline.
    EXPECT_EQ(Mask.At(15, -5 - Mask.Top), 255);
    EXPECT_EQ(Mask.At(15, 1 - Mask.Top), 0);
}

TEST_F(DeterministicFonts, EscapementTurnsTextAboutTheOrigin)
{
    struct TCase {
        int Escapement;
        TRect Inked;
        TPoint BaselineFromTop;
    };
    // "ab" at cell height 20: 20 along the baseline, 16 above it and 4 below.
    const std::vector<TCase> Cases = {
        {0, Rect(0, -16, 20, 4), Point(0, 16)},
        {900, Rect(-16, -20, 4, 0), Point(16, 0)},   // going up, ascent to the left
        {1800, Rect(-20, -4, 0, 16), Point(0, -16)}, // upside down, going left
        {2700, Rect(-4, 0, 16, 20), Point(-16, 0)},  // going down
    };
    for (const TCase& C : Cases) {
        std::shared_ptr<TFontInstance> Font =
            TFontInstance::Get(Request("Arial", 20, C.Escapement));
        TCoverageMask Mask = Font->Render("ab");
        SCOPED_TRACE(C.Escapement);
        EXPECT_EQ(Inked(Mask), C.Inked);
        // A quarter turn only swaps the sides, so the mask keeps its 20 × 20 = 400 pixels.
        EXPECT_EQ(Mask.Width * Mask.Height, 400);
        // Where the baseline origin lies from the mask's top-left corner; this point turns with
        // the text.
        EXPECT_EQ(Font->BaselineFromTop(), C.BaselineFromTop);
    }
}

TEST_F(RealFonts, RotatedTextIsAnchoredAtTheOrigin)
{
    std::shared_ptr<TFontInstance> Flat = TFontInstance::Get(Request("Arial", -20));
    std::shared_ptr<TFontInstance> Up = TFontInstance::Get(Request("Arial", -20, 900));
    const int Width = Flat->TextWidth("Hello");
    const TTextMetric& M = Up->Metrics();

    TRect FlatInk = Inked(Flat->Render("Hello"));
    EXPECT_GE(FlatInk.Left, 0);
    // One pixel of slack is allowed past the sum of the advances.
    EXPECT_LE(FlatInk.Right, Width + 1);
    EXPECT_GE(FlatInk.Top, -M.tmAscent);
    EXPECT_LE(FlatInk.Bottom, M.tmDescent);

    // At 90 degrees the text rises from the origin, its ascent to the left of the baseline.
    TRect UpInk = Inked(Up->Render("Hello"));
    EXPECT_LE(UpInk.Bottom, 1);
    EXPECT_GE(UpInk.Top, -Width - 1);
    // Top must lie between -Width - 1 and -Width + 4, the turned counterpart of the flat text's
    // right edge.
    EXPECT_LE(UpInk.Top, -Width + 4);
    EXPECT_GE(UpInk.Left, -M.tmAscent - 1);
    EXPECT_LE(UpInk.Right, M.tmDescent + 1);
    // At 90 degrees the origin sits tmAscent columns in from the mask's left, on its top row.
    EXPECT_EQ(Up->BaselineFromTop(), Point(M.tmAscent, 0));
    EXPECT_EQ(Up->TextWidth("Hello"), Width); // advances do not change with the angle
}

TEST_F(RealFonts, OutlinesFollowTheGlyphs)
{
    std::shared_ptr<TFontInstance> Font = TFontInstance::Get(Request("Arial", -40));
    std::vector<TOutlinePolygon> O = Font->Outline("O");
    ASSERT_EQ(O.size(), 2u); // outer and inner contour
    for (const TOutlinePolygon& Polygon : O)
        for (const TPoint& P : Polygon) {
            EXPECT_GE(P.X, -1);
            EXPECT_LE(P.X, Font->CharAdvance('O') + 1);
            // Outline points use y growing downwards from the baseline, so the glyph lies between
            // -tmAscent and 1.
            EXPECT_LE(P.Y, 1);
            EXPECT_GE(P.Y, -Font->Metrics().tmAscent);
        }
    // A blank has no contours.
    EXPECT_TRUE(Font->Outline(" ").empty());
}

TEST_F(RealFonts, MeasuringFromSeveralThreadsAgrees)
{
    std::shared_ptr<TFontInstance> Font = TFontInstance::Get(Request("Times New Roman", -15));
    const std::string Text = "The quick brown fox \xE2\x80\x94 jumps";
    const int Expected = Font->TextWidth(Text);
    std::vector<int> Results(4, 0);
    std::vector<std::thread> Threads;
    for (int T = 0; T < 4; ++T)
        Threads.emplace_back([&, T] {
            for (int I = 0; I < 50; ++I) {
                TFontRequest R = Request("Times New Roman", -15 - (I % 5));
                Results[T] += TFontInstance::Get(R)->Render(Text).Width > 0 ? 0 : 1;
                Results[T] += Font->TextWidth(Text) == Expected ? 0 : 1;
            }
        });
    for (std::thread& T : Threads)
        T.join();
    // Every slot still 0 means every render had a width and every measurement matched.
    EXPECT_EQ(Results, std::vector<int>(4, 0));
}

} // namespace

// A text far longer than what shows is composed only where it shows: the mask of a line of
// megabytes asked for a window's width is that wide, and holds the same coverage there as the
// whole text's mask does (a 10 MB line once took gigabytes to draw).
TEST_F(RealFonts, RenderWithinAPartComposesOnlyThatPart)
{
    std::shared_ptr<TFontInstance> Font = TFontInstance::Get(Request("Arial", -13));
    const std::string Line = "The quick brown fox jumps over the lazy dog. ";
    // Part is in baseline coordinates: columns 40 up to 240, rows -20 up to 10.
    const TRect Part{40, -20, 240, 10};
    const TCoverageMask Whole = Font->Render(Line);
    const TCoverageMask Cut = Font->Render(Line, 0, nullptr, tcAuto, &Part);
    ASSERT_GT(Cut.Width, 0);
    EXPECT_GE(Cut.Left, Part.Left);
    EXPECT_LE(Cut.Left + Cut.Width, Part.Right);
    // Every pixel of the cut mask matches the whole mask at the same baseline position. The cut
    // may be narrower than Part, but never reaches outside it.
    for (int Y = Cut.Top; Y < Cut.Top + Cut.Height; ++Y)
        for (int X = Cut.Left; X < Cut.Left + Cut.Width; ++X)
            ASSERT_EQ(Cut.At(X - Cut.Left, Y - Cut.Top), Whole.At(X - Whole.Left, Y - Whole.Top))
                << X << "," << Y;
    std::string Huge;
    // Repeats the line to about two megabytes; the mask asked for within Part is still bounded by
    // Part's area, Width × Height.
    while (Huge.size() < (2u << 20))
        Huge += Line;
    const TCoverageMask Far = Font->Render(Huge, 0, nullptr, tcAuto, &Part);
    EXPECT_LE(static_cast<std::size_t>(Far.Width) * Far.Height,
              static_cast<std::size_t>(Part.Width()) * Part.Height());
}

// Plain upright text is placed straight from the text rather than laid out. Over random texts
// (ASCII, accents in UTF-8 and Windows-1252, other scripts, marks, controls, blanks), faces,
// sizes, styles, spacing, given steps and parts that show, the mask is the general way's; and
// where every character is the own face's, it holds at each pixel the largest coverage of the
// characters drawn alone at their pen positions (the oracle of composing overlapping glyphs).
TEST_F(RealFonts, PlainTextRendersAsTheGeneralLayoutDoes)
{
    std::mt19937 Random(102);
    // Joined at random, these pieces may form text that is not valid UTF-8, and then the whole
    // text is rendered as tcAnsi.
    const std::vector<std::string> Pieces = {"Re: ",
                                             "Invoice",
                                             " ",
                                             "12.5%",
                                             "W",
                                             "AV",
                                             "ff",
                                             "j",
                                             "Ty",
                                             "\t",
                                             "\xC3\xA9",
                                             "\xE9",
                                             "\xE2\x82\xAC",
                                             "\xD0\x9F\xD1\x80\xD0\xB8",
                                             "e\xCC\x81",
                                             "\xCE\xB1\xCE\xB2",
                                             "\xE4\xB8\xAD",
                                             "\xC2\xA0",
                                             "\x01"};
    const std::vector<std::string> Faces = {"Arial", "Times New Roman", "Courier New", "Verdana"};
    auto Same = [](const TCoverageMask& A, const TCoverageMask& B) {
        // Compares placement, size and every coverage byte.
        return A.Left == B.Left && A.Top == B.Top && A.Width == B.Width && A.Height == B.Height &&
               A.Alpha == B.Alpha;
    };
    int Checked = 0;
    for (int Case = 0; Case < 400; ++Case) {
        // Heights from -9 to -20.
        TFontRequest R =
            Request(Faces[Random() % Faces.size()], -9 - static_cast<int>(Random() % 12));
        R.Weight = Random() % 3 == 0 ? FW_BOLD : FW_NORMAL;
        R.Italic = Random() % 4 == 0;
        R.Underline = Random() % 8 == 0;
        const auto Font = TFontInstance::Get(R);
        std::string Text;
        for (int N = static_cast<int>(Random() % 7); N > 0; --N)
            Text += Pieces[Random() % Pieces.size()];
        const TTextCoding Coding = IsValidUtf8(Text) ? tcUtf8 : tcAnsi;
        // CharExtra runs from -1 to 2; the negative value pulls characters together.
        const int CharExtra = static_cast<int>(Random() % 4) - 1;
        // Up to 19 given steps of 0 to 15; there may be fewer steps than characters.
        std::vector<int> Steps(Random() % 20);
        for (int& S : Steps)
            S = static_cast<int>(Random() % 16);
        const std::vector<int>* Given = Random() % 3 == 0 ? &Steps : nullptr;
        // Left from -10 to 69, top from -19 to 0, right from 80 to 179, bottom from 0 to 9, so
        // Part may cut any side of the text.
        const TRect Part{static_cast<int>(Random() % 80) - 10, -static_cast<int>(Random() % 20),
                         80 + static_cast<int>(Random() % 100), static_cast<int>(Random() % 10)};
        const TRect* Within = Random() % 2 ? &Part : nullptr;
        SCOPED_TRACE(testing::Message() << "text \"" << Text << "\" face " << R.FaceName << " "
                                        << R.Height << (R.Italic ? " italic" : ""));
        const TCoverageMask Fast = Font->Render(Text, CharExtra, Given, Coding, Within);
        // The fast path must produce exactly the mask that RenderLaidOut builds.
        ASSERT_TRUE(Same(Fast, Font->RenderLaidOut(Text, CharExtra, Given, Coding, Within)));

        // Each character alone at its pen position, where the text is plain (drawn after the
        // walk, which holds the engine).
        struct TAlone {
            std::string Char;
            int Pen;
            TCoverageMask Mask;
        };
        std::vector<TAlone> Alone;
        int Pen = 0;
        // WalkPlain calls back with each character's byte offset and step. What it returns is
        // compared with the text's length below, to tell whether the walk covered the whole text.
        const std::size_t End =
            Font->WalkPlain(Text, 0, Coding, CharExtra, [&](std::size_t At, char32_t, int Step) {
                // Skips UTF-8 continuation bytes (10xxxxxx) so that a multibyte character is cut
                // out whole; in Windows-1252 every byte is one character.
                std::size_t Next = At + 1;
                while (Coding == tcUtf8 && Next < Text.size() &&
                       (static_cast<unsigned char>(Text[Next]) & 0xC0) == 0x80)
                    ++Next;
                Alone.push_back({Text.substr(At, Next - At), Pen, {}});
                const std::size_t Char = Alone.size() - 1;
                // A given step replaces the walk's step only for the first Given->size()
                // characters; the rest advance by the font's own step.
                Pen += Given && Char < Given->size() ? (*Given)[Char] : Step;
                return true;
            });
        for (TAlone& A : Alone)
            A.Mask = Font->Render(A.Char, 0, nullptr, Coding);
        // Cases the walk stopped early, or that are underlined, are checked only against the
        // laid-out mask above.
        if (End != Text.size() || R.Underline)
            continue;
        ++Checked;
        // A window from -10 to 399 across and -40 to 19 around the baseline; pixels outside the
        // fast mask count as 0.
        for (int Y = -40; Y < 20; ++Y)
            for (int X = -10; X < 400; ++X) {
                int Want = 0;
                // The oracle: the largest coverage that any lone character, shifted by its pen
                // position, has at this pixel.
                for (const TAlone& A : Alone) {
                    const int AX = X - A.Pen - A.Mask.Left, AY = Y - A.Mask.Top;
                    if (AX >= 0 && AY >= 0 && AX < A.Mask.Width && AY < A.Mask.Height)
                        Want = std::max<int>(Want, A.Mask.At(AX, AY));
                }
                // Pixels outside Part are expected to be empty.
                if (Within && !PtInRect(*Within, TPoint{X, Y}))
                    Want = 0;
                const int FX = X - Fast.Left, FY = Y - Fast.Top;
                const int Got =
                    FX >= 0 && FY >= 0 && FX < Fast.Width && FY < Fast.Height ? Fast.At(FX, FY) : 0;
                ASSERT_EQ(Got, Want) << "at " << X << "," << Y;
            }
    }
    // More than 100 of the 400 cases must reach the pixel comparison, so that comparison is not
    // mostly skipped.
    EXPECT_GT(Checked, 100);
}
