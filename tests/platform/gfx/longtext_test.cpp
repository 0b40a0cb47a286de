// Long lines of text: what a window shows of a line of megabytes is what the whole line draws
// there, laid out no further than it shows; a line longer than any screen shows is laid out as
// its head and "...". Drawing and measuring cost time in proportion to the text and memory in
// proportion to what shows. Lines of shaped text (Cyrillic, Greek, Chinese, Hebrew, Arabic,
// marks, digits and brackets among Latin) too: a cell shows what the whole line laid out shows
// there, and costs what shows, in every script as in Latin.
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/lineplaces.h"
#include "platform/gfx/longline.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/support/growth.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

class LongLines : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetDeterministicFontMetrics(false);
        if (!FontFamilyInstalled("Liberation Sans") || !FontFamilyInstalled("DejaVu Sans"))
            GTEST_SKIP() << "the Liberation and DejaVu fonts are not installed";
    }
};

void UseFont(TCanvas& C, int Escapement = 0)
{
    C.Font()->SetName("Arial");
    C.Font()->SetHeight(-12);
    C.Font()->SetEscapement(Escapement);
    C.Font()->SetOrientation(Escapement);
    C.Brush()->SetStyle(bsClear);
}

// Sentences of Latin text, or of Latin text with words of other scripts among them (laid out
// by shaping, in their reading order), repeated to Bytes bytes.
std::string LongText(std::size_t Bytes, bool Mixed)
{
    const std::string Plain = "The quick brown fox jumps over the lazy dog, 0123456789. ";
    const std::string Other = "Grüße \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xE4\xBD\xA0\xE5\xA5\xBD "
                              "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 ";
    std::string Text;
    Text.reserve(Bytes + Plain.size() + Other.size());
    while (Text.size() < Bytes)
        Text += Mixed && Text.size() % 3 == 0 ? Plain + Other : Plain;
    Text.resize(Bytes);
    while ((static_cast<unsigned char>(Text.back()) & 0xC0) == 0x80 ||
           static_cast<unsigned char>(Text.back()) >= 0xC0)
        Text.pop_back();
    return Text;
}

// One way a single line is drawn, on a canvas of the window's size: each draws the line with
// its start or its end at the given place.
struct TLineCall {
    const char* Name;
    int Escapement;
    std::function<void(TCanvas&, const std::string&, TPoint)> Draw;
};

const std::vector<TLineCall>& LineCalls()
{
    static const std::vector<TLineCall> Calls = {
        {"TextOut", 0, [](TCanvas& C, const std::string& T, TPoint P) { C.TextOut(P.X, P.Y, T); }},
        {"TextOut right-aligned", 0,
         [](TCanvas& C, const std::string& T, TPoint P) {
             C.SetTextAlign(TA_RIGHT);
             C.TextOut(P.X, P.Y, T);
             C.SetTextAlign(TA_LEFT);
         }},
        {"TextRect", 0,
         [](TCanvas& C, const std::string& T, TPoint P) {
             C.TextRect(TRect{0, 0, 300, 40}, P.X, P.Y, T);
         }},
        {"TextOut at 90 degrees", 900,
         [](TCanvas& C, const std::string& T, TPoint P) { C.TextOut(P.X, P.Y, T); }},
        {"TextOut at 30 degrees", 300,
         [](TCanvas& C, const std::string& T, TPoint P) { C.TextOut(P.X, P.Y, T); }},
        {"DrawText single line", 0,
         [](TCanvas& C, const std::string& T, TPoint P) {
             TRect R{P.X, P.Y, P.X + (1 << 24), P.Y + 20};
             C.DrawText(T, R, DT_SINGLELINE | DT_NOPREFIX);
         }},
    };
    return Calls;
}

// The pixels of Window's rectangle of a raster.
std::vector<TColor> PixelsOf(const TRasterDevice& Raster, const TRect& Window)
{
    std::vector<TColor> Pixels;
    for (int Y = Window.Top; Y < Window.Bottom; ++Y)
        for (int X = Window.Left; X < Window.Right; ++X)
            Pixels.push_back(Raster.Pixel(X, Y));
    return Pixels;
}

} // namespace

// A window onto a long line shows what the whole line draws there: drawn on a surface wide
// enough for all of it, and on one only as large as the window, whose drawing lays the line out
// no further than the window. Lines of Latin text and of several scripts, from their start,
// middle and end, upright and turned.
TEST_F(LongLines, AWindowShowsWhatTheWholeLineDrawsThere)
{
    for (const bool Mixed : {false, true})
        for (const TLineCall& Call : LineCalls()) {
            SCOPED_TRACE(std::string(Call.Name) + (Mixed ? ", several scripts" : ", Latin"));
            const std::string Text = LongText(Call.Escapement == 300 ? 700 : 3000, Mixed);
            // The whole line's surface, and where the line starts on it.
            TRasterDevice Probe(1, 1);
            TCanvas Measure(&Probe);
            UseFont(Measure, Call.Escapement);
            const int Length = Measure.TextWidth(Text) + 40;
            const int Across = Call.Escapement == 0     ? Length
                               : Call.Escapement == 900 ? 60
                                                        : Length * 87 / 100 + 60;
            const int Down = Call.Escapement == 0     ? 60
                             : Call.Escapement == 900 ? Length
                                                      : Length / 2 + 60;
            const bool Right = std::string(Call.Name).find("right") != std::string::npos;
            const TPoint Start = Call.Escapement == 0     ? TPoint{Right ? Length - 20 : 20, 20}
                                 : Call.Escapement == 900 ? TPoint{20, Length - 20}
                                                          : TPoint{30, Down - 30};
            TRasterDevice Whole(Across, Down);
            TCanvas WholeCanvas(&Whole);
            UseFont(WholeCanvas, Call.Escapement);
            Call.Draw(WholeCanvas, Text, Start);
            // Windows of 300 x 40 (40 x 300 turned) at the start, in the middle and at the end.
            const TSize Size = Call.Escapement == 900 ? TSize{40, 300} : TSize{300, 40};
            for (const double Along : {0.0, 0.5, 0.9}) {
                TRect Window;
                if (Call.Escapement == 0)
                    Window = TRect{static_cast<int>(Along * (Across - Size.cx)), 10, 0, 0};
                else if (Call.Escapement == 900)
                    Window = TRect{10, static_cast<int>((1 - Along) * (Down - Size.cy)), 0, 0};
                else
                    Window =
                        TRect{static_cast<int>(Along * (Across - Size.cx - 60)) + 20,
                              static_cast<int>((1 - Along) * (Down - Size.cy - 60)) + 20, 0, 0};
                Window.Right = Window.Left + Size.cx;
                Window.Bottom = Window.Top + Size.cy;
                if (std::string(Call.Name) == "TextRect")
                    continue; // its rectangle is fixed: the start only, below
                TRasterDevice Part(Size.cx, Size.cy);
                TCanvas PartCanvas(&Part);
                UseFont(PartCanvas, Call.Escapement);
                Call.Draw(PartCanvas, Text, TPoint{Start.X - Window.Left, Start.Y - Window.Top});
                EXPECT_EQ(PixelsOf(Part, TRect{0, 0, Size.cx, Size.cy}), PixelsOf(Whole, Window))
                    << "window at " << Window.Left << "," << Window.Top;
            }
            if (std::string(Call.Name) == "TextRect") {
                TRasterDevice Part(320, 60);
                TCanvas PartCanvas(&Part);
                UseFont(PartCanvas);
                Call.Draw(PartCanvas, Text, Start);
                EXPECT_EQ(PixelsOf(Part, TRect{0, 0, 320, 60}),
                          PixelsOf(Whole, TRect{0, 0, 320, 60}));
            }
        }
}

// A line of more characters than any screen shows a line of is laid out as its first
// MaxLaidOutChars characters and "...": drawn right-aligned, its end shows the ellipsis as the
// cut line drawn alone does, and it measures as the cut line.
TEST_F(LongLines, ALineLongerThanAnyScreenShowsIsCutWithAnEllipsis)
{
    for (const bool Mixed : {false, true}) {
        SCOPED_TRACE(Mixed ? "several scripts" : "Latin");
        const std::string Text = LongText(3 * MaxLaidOutChars, Mixed);
        std::string Cut;
        TTextCoding Coding = tcAuto;
        ASSERT_TRUE(CutLongLine(Text, Coding, Cut));
        EXPECT_EQ(Cut.substr(Cut.size() - 3), "...");
        EXPECT_EQ(Coding, tcUtf8);
        const auto Draw = [](const std::string& Line) {
            TRasterDevice Raster(300, 40);
            TCanvas C(&Raster);
            UseFont(C);
            C.SetTextAlign(TA_RIGHT);
            C.TextOut(290, 10, Line);
            TRect R{0, 0, 290, 40};
            C.DrawText(Line, R, DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT | DT_BOTTOM);
            return PixelsOf(Raster, TRect{0, 0, 300, 40});
        };
        EXPECT_EQ(Draw(Text), Draw(Cut));
        TRasterDevice Probe(1, 1);
        TCanvas C(&Probe);
        UseFont(C);
        EXPECT_EQ(C.TextWidth(Text), C.TextWidth(Cut));
    }
    std::string Short(MaxLaidOutChars, 'x'), Ignored;
    TTextCoding Coding = tcAuto;
    EXPECT_FALSE(CutLongLine(Short, Coding, Ignored));
    EXPECT_FALSE(CutLongLine(std::string(MaxLaidOutChars * 2, '\x80').substr(0, MaxLaidOutChars),
                             Coding, Ignored));
}

// Drawing a line of 4 times the bytes costs about 4 times as much, not more (most of it reading
// the text to find where to cut it), and no more memory: what is laid out is what shows. Every way
// of drawing one line, upright and turned, and measuring it.
TEST_F(LongLines, DrawingAndMeasuringCostTimeOfTheTextAndMemoryOfWhatShows)
{
    std::vector<TLineCall> Calls = LineCalls();
    Calls.push_back(
        {"DrawText with an ellipsis", 0, [](TCanvas& C, const std::string& T, TPoint P) {
             TRect R{P.X, P.Y, P.X + 280, P.Y + 20};
             C.DrawText(T, R, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
         }});
    Calls.push_back({"DrawText centred", 0, [](TCanvas& C, const std::string& T, TPoint P) {
                         TRect R{P.X, P.Y, P.X + 280, P.Y + 20};
                         C.DrawText(T, R, DT_SINGLELINE | DT_NOPREFIX | DT_CENTER);
                     }});
    Calls.push_back({"DrawText wrapped", 0, [](TCanvas& C, const std::string& T, TPoint P) {
                         TRect R{P.X, P.Y, P.X + 280, P.Y + 40};
                         C.DrawText(T, R, DT_WORDBREAK | DT_NOPREFIX);
                     }});
    Calls.push_back({"TextWidth", 0, [](TCanvas& C, const std::string& T, TPoint) {
                         EXPECT_GT(C.TextWidth(T), 0);
                     }});
    for (const bool Mixed : {false, true}) {
        const std::string Small = LongText(256 * 1024, Mixed), Middle = LongText(1 << 20, Mixed),
                          Large = LongText(4 << 20, Mixed);
        for (const TLineCall& Call : Calls) {
            SCOPED_TRACE(std::string(Call.Name) + (Mixed ? ", several scripts" : ", Latin"));
            const auto Draw = [&Call](const std::string& Text) {
                return [&Call, &Text] {
                    TRasterDevice Raster(300, 40);
                    TCanvas C(&Raster);
                    UseFont(C, Call.Escapement);
                    Call.Draw(C, Text, TPoint{10, Call.Escapement == 0 ? 10 : 30});
                };
            };
            EXPECT_TRUE(TestSupport::GrowsLessThan(4.5, Draw(Small), Draw(Middle)));
            EXPECT_TRUE(TestSupport::GrowsLessThan(4.5, Draw(Middle), Draw(Large)));
            EXPECT_LT(TestSupport::PeakBytesOf(Draw(Large)), std::size_t(24) << 20);
        }
    }
}

// A glyph of a huge font drawn as a box (the metrics the fuzz and golden builds use) was
// rasterised whole before the clip cut it: 8,000-pixel letters on a small surface took a
// tenth of a second each under the sanitizers. Only the part that may show is rasterised, so
// the cost stays that of the surface whatever the font's size, level or turned, and the part
// that shows is whole to the surface's edges.
TEST(HugeGlyphs, CostWhatShowsOfThem)
{
    SetDeterministicFontMetrics(true);
    for (const int Escapement : {0, 300}) {
        SCOPED_TRACE(Escapement);
        const auto Draw = [Escapement](int Height) {
            return [Escapement, Height] {
                TRasterDevice Raster(100, 60, clWhite);
                TCanvas C(&Raster);
                C.Font()->SetHeight(-Height);
                C.Font()->SetEscapement(Escapement);
                C.Font()->SetOrientation(Escapement);
                C.Font()->SetColor(clBlack);
                C.Brush()->SetStyle(bsClear);
                C.TextOut(10, 10, "WW");
                if (Escapement != 0)
                    return;
                for (int Y = 0; Y < 60; ++Y)
                    for (int X = 0; X < 100; ++X)
                        ASSERT_EQ(Raster.ScanLine(Y)[X], X >= 10 && Y >= 10 ? 0u : 0xFFFFFFu)
                            << X << "," << Y;
            };
        };
        EXPECT_TRUE(TestSupport::GrowsLessThan(2.0, Draw(2000), Draw(8000)));
    }
    SetDeterministicFontMetrics(false);
}

namespace {

// Words of each script, one script's words a kind.
const std::vector<std::vector<std::string>>& Words()
{
    static const std::vector<std::vector<std::string>> Kinds = {
        {"The", "quick", "brown", "fox", "jumps"},
        {"Привет", "мир", "съешь", "ещё", "этих"},
        {"Γειά", "σου", "κόσμε"},
        {"你好世界", "中文", "汉字很多"},
        {"שלום", "עולם", "אבגד", "ספר"},
        {"مرحبا", "بالعالم", "كتاب", "العربية"},
        {"12", "3.5", "2024", "٣٤", "+7", "10%"},
        {"(", ")", "[x]", "«", "»", ",", ".", "!", "-", "\"", "...", "(שלום)", "[мир]"},
        {"e\u0301", "ש\u05B8", "a\u0308b", "\u200D", "👍🏽"},
    };
    return Kinds;
}

// A line of Bytes bytes or more: words, mostly of Main's kind, some of the others.
std::string MixedLine(std::mt19937& Random, std::size_t Bytes, std::size_t Main, int OtherPercent)
{
    const auto& Kinds = Words();
    std::uniform_int_distribution<int> Percent(0, 99);
    std::string Line;
    while (Line.size() < Bytes) {
        const std::size_t Kind = Percent(Random) < OtherPercent ? Random() % Kinds.size() : Main;
        const auto& List = Kinds[Kind];
        Line += List[Random() % List.size()];
        if (Kind != 3 || Percent(Random) < 30)
            Line += ' ';
    }
    return Line;
}

// A cell as a grid draws it, and the same line laid out whole (a reading context, even an
// empty one, lays a line out whole) and clipped to the cell.
std::vector<TColor> Cell(const std::string& Text, bool Whole, int Left)
{
    TRasterDevice Raster(260, 40);
    TCanvas C(&Raster);
    UseFont(C);
    const TRect R{10, 5, 250, 35};
    const TTextContext Nothing;
    C.ExtTextOut(Left, 8, ETO_CLIPPED, &R, Text, nullptr, Whole ? &Nothing : nullptr);
    return PixelsOf(Raster, TRect{0, 0, 260, 40});
}

} // namespace

namespace {

// The ways DrawText lays out a text without an ellipsis: one line at the left, centred or at the
// right, and wrapped at words, an edit control's way too.
struct TBoxFormat {
    const char* Name;
    unsigned Format;
};
const std::vector<TBoxFormat>& BoxFormats()
{
    static const std::vector<TBoxFormat> Formats = {
        {"one line", DT_SINGLELINE | DT_NOPREFIX},
        {"one line centred", DT_SINGLELINE | DT_NOPREFIX | DT_CENTER | DT_VCENTER},
        {"one line at the right", DT_SINGLELINE | DT_NOPREFIX | DT_RIGHT | DT_BOTTOM},
        {"wrapped", DT_WORDBREAK | DT_NOPREFIX},
        {"wrapped centred", DT_WORDBREAK | DT_NOPREFIX | DT_CENTER},
        {"wrapped at the right", DT_WORDBREAK | DT_NOPREFIX | DT_RIGHT | DT_EDITCONTROL},
    };
    return Formats;
}

// Widths of whole lines, each laid out afresh (a reading context, even an empty one, lays a line
// out whole and keeps nothing).
class TWholeMeasure : public TTextMeasure {
public:
    explicit TWholeMeasure(const TFontInstance& AFont) : Font(AFont) {}
    int LineHeight() const override { return Font.LineHeight(); }
    int ExternalLeading() const override { return Font.ExternalLeading(); }
    int AveCharWidth() const override { return Font.AveCharWidth(); }
    int TextWidth(const std::string& Text) const override { return CodedTextWidth(Text, tcAuto); }
    int CodedTextWidth(const std::string& Text, TTextCoding Coding) const override
    {
        const TTextContext Nothing;
        int Width = 0;
        for (const int Step : Font.CharSteps(Text, 0, Coding, &Nothing))
            Width += Step;
        return Width;
    }

private:
    const TFontInstance& Font;
};

// A text drawn by DrawText in a box of a few lines, or laid out whole as DrawText's layout does
// and each of its pieces drawn whole at its place (a reading context, even an empty one, lays a
// line out whole; steps given, a line is not cut either) and clipped to the box.
std::vector<TColor> Box(const std::string& Text, unsigned Format, bool Whole, TRect R)
{
    TRasterDevice Raster(260, 60);
    TCanvas C(&Raster);
    UseFont(C);
    if (!Whole) {
        C.DrawText(Text, R, Format);
        return PixelsOf(Raster, TRect{0, 0, 260, 60});
    }
    TFontRequest Request;
    Request.FaceName = "Arial";
    Request.Height = -12;
    const auto Font = TFontInstance::Get(Request);
    const TWholeMeasure Measure(*Font);
    const TDrawTextLayout Layout = LayoutDrawText(Measure, Text, R, Format);
    const TTextContext Nothing;
    for (const TDrawTextLine& Line : Layout.Lines)
        for (const TTextRun& Run : Line.Runs) {
            if (Line.Y >= R.Bottom)
                break; // clipped away
            std::vector<std::size_t> Offsets;
            Font->Decode(Run.Text, &Offsets, Layout.Coding);
            const std::vector<int> Steps = Font->CharSteps(Run.Text, 0, Layout.Coding, &Nothing);
            std::vector<int> Dx(Run.Text.size(), 0);
            for (std::size_t I = 0; I < Offsets.size(); ++I)
                Dx[Offsets[I]] = Steps[I];
            C.ExtTextOut(Run.X, Line.Y, ETO_CLIPPED, &R, Run.Text, Dx.data(), &Nothing);
        }
    return PixelsOf(Raster, TRect{0, 0, 260, 60});
}

} // namespace

// Lines of every kind of word, of one script mostly or of many, from a few hundred bytes to
// past what is laid out of any line: the cell shows what the whole line shows there, drawn
// from the cell's edge and from before it (the longest lines, whose whole layout takes long,
// from its edge only, of one script or many).
TEST_F(LongLines, ACellShowsWhatTheWholeLineShows)
{
    std::mt19937 Random(20261216);
    int Lines = 0;
    for (const std::size_t Bytes : {300, 1500, 6000, 30000, 200000})
        for (std::size_t Main = 0; Main < Words().size(); ++Main)
            for (const int Other : {0, 10, 50}) {
                const bool Longest = Bytes == 200000;
                if (Longest && Other == 10)
                    continue;
                const std::string Text = MixedLine(Random, Bytes, Main, Other);
                for (const int Left : {12, -300}) {
                    if (Longest && Left != 12)
                        continue;
                    SCOPED_TRACE(std::to_string(Bytes) + " bytes, kind " + std::to_string(Main) +
                                 ", " + std::to_string(Other) + "% others, from " +
                                 std::to_string(Left) + ": " + Text.substr(0, 120));
                    EXPECT_EQ(Cell(Text, false, Left), Cell(Text, true, Left));
                    ++Lines;
                }
            }
    EXPECT_EQ(Lines, 4 * 9 * 3 * 2 + 9 * 2);
}

// A cell of 1 MB of text costs about what one of a kilobyte does as much more as in Latin, and
// one of 16 MB about what one of 1 MB does: what is laid out is what shows, in every script.
// The reading of the whole text (linear, and slower for characters of several bytes than for
// ASCII) is most of what 16 MB cost: it may grow up to half of 16 times.
// Outside the sanitizers (which weigh the reading of the text far above its layout), a cell of
// 1 MB of any script costs a small multiple of one of Latin. A grid's cell, a list's, which
// ends a line that does not fit with an ellipsis, and boxes of every alignment: a line centred
// or at the right is placed by its width, which is laid out whole only the first time.
TEST_F(LongLines, ACellCostsWhatShowsInEveryScript)
{
    struct TCellCall {
        const char* Name;
        unsigned Format; // DrawText's, or none for a grid's TextRect
    };
    std::vector<TCellCall> Calls = {
        {"a grid's cell", 0},
        {"a list's cell", DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS},
    };
    for (const TBoxFormat& Format : BoxFormats())
        Calls.push_back({Format.Name, Format.Format});
    for (const TCellCall& Call : Calls) {
        SCOPED_TRACE(Call.Name);
        const auto Draw = [&Call](const std::string& Text) {
            return [&Text, &Call] {
                TRasterDevice Raster(300, 40);
                TCanvas C(&Raster);
                UseFont(C);
                TRect R{0, 0, 280, 30};
                if (Call.Format != 0)
                    C.DrawText(Text, R, Call.Format);
                else
                    C.TextRect(R, 2, 2, Text);
            };
        };
        const auto Line = [](std::size_t Kind, std::size_t Bytes) {
            std::mt19937 Random(7);
            return MixedLine(Random, Bytes, Kind, 0);
        };
        const std::string LatinSmall = Line(0, 1024), LatinMiddle = Line(0, 1 << 20),
                          LatinLarge = Line(0, 16 << 20);
        for (const std::size_t Kind : {1, 3, 4, 5}) {
            SCOPED_TRACE(Words()[Kind].front());
            const std::string Small = Line(Kind, 1024), Middle = Line(Kind, 1 << 20),
                              Large = Line(Kind, 16 << 20);
            EXPECT_TRUE(TestSupport::GrowsAsReference(Draw(Small), Draw(Middle), Draw(LatinSmall),
                                                      Draw(LatinMiddle), 2.0, 4.0));
            EXPECT_TRUE(TestSupport::GrowsAsReference(Draw(Middle), Draw(Large), Draw(LatinMiddle),
                                                      Draw(LatinLarge), 2.0, 8.0));
            if (!TestSupport::SanitizedBuild) {
                EXPECT_LT(TestSupport::GrowthRatio(Draw(LatinMiddle), Draw(Middle)), 30.0);
            }
        }
    }
}

// The same kinds of lines drawn by DrawText in every alignment, on one line and wrapped, in a box
// that starts on the surface and one that starts before it: what shows is what the whole layout of
// the text shows there.
TEST_F(LongLines, ABoxShowsWhatTheWholeLayoutShows)
{
    std::mt19937 Random(20261217);
    int Texts = 0;
    std::size_t Serial = 0;
    for (const std::size_t Bytes : {300, 1500, 6000, 30000, 200000})
        for (std::size_t Main = 0; Main < Words().size(); ++Main)
            for (const int Other : {0, 10, 50}) {
                const bool Longest = Bytes == 200000;
                if (Longest && Other != 0)
                    continue;
                const std::string Text = MixedLine(Random, Bytes, Main, Other);
                // Each text in two of the formats, the next text in the next two.
                const std::size_t First = 2 * (Serial++ % 3);
                for (std::size_t F = First; F < First + 2; ++F)
                    for (const int Left : {10, -300}) {
                        const TBoxFormat& Format = BoxFormats()[F];
                        if (Longest && Left != 10)
                            continue;
                        SCOPED_TRACE(std::string(Format.Name) + ", " + std::to_string(Bytes) +
                                     " bytes, kind " + std::to_string(Main) + ", " +
                                     std::to_string(Other) + "% others, from " +
                                     std::to_string(Left) + ": " + Text.substr(0, 120));
                        const TRect R{Left, 5, 250, 50};
                        EXPECT_EQ(Box(Text, Format.Format, false, R),
                                  Box(Text, Format.Format, true, R));
                        ++Texts;
                    }
            }
    EXPECT_EQ(Texts, 2 * (4 * 9 * 3 * 2 + 9));
}

// A line drawn by DrawText at the left, centred or at the right, in a box placed so that what
// shows lies anywhere along the line, from a few characters in to its end: what shows is what the
// whole layout of the line shows there. Lines of every kind of word, of one script mostly or of
// many, drawn twice, as a cell is painted again.
TEST_F(LongLines, ALineShowsWhatItsWholeLayoutShowsAnywhereAlongIt)
{
    std::mt19937 Random(20261218);
    std::uniform_real_distribution<double> Along(0.0, 1.0);
    TFontRequest Request;
    Request.FaceName = "Arial";
    Request.Height = -12;
    const auto Font = TFontInstance::Get(Request);
    int Boxes = 0;
    for (const std::size_t Bytes : {1500, 20000})
        for (std::size_t Main = 0; Main < Words().size(); ++Main)
            for (const int Other : {0, 10, 50}) {
                const std::string Text = MixedLine(Random, Bytes, Main, Other);
                const int Width = TWholeMeasure(*Font).TextWidth(Text);
                for (const unsigned Align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
                    // The box puts the point At along the line at the surface's left edge.
                    const int At = static_cast<int>(Along(Random) * Width);
                    TRect R{-At, 5, 250, 50};
                    if (Align == DT_CENTER)
                        R.Right = Width - 2 * At - R.Left;
                    else if (Align == DT_RIGHT)
                        R = TRect{-(1 << 24), 5, Width - At, 50};
                    const unsigned Format = DT_SINGLELINE | DT_NOPREFIX | Align;
                    SCOPED_TRACE(std::to_string(Bytes) + " bytes, kind " + std::to_string(Main) +
                                 ", " + std::to_string(Other) + "% others, aligned " +
                                 std::to_string(Align) + ", from " + std::to_string(At) + " of " +
                                 std::to_string(Width) + ": " + Text.substr(0, 120));
                    const std::vector<TColor> Whole = Box(Text, Format, true, R);
                    EXPECT_EQ(Box(Text, Format, false, R), Whole);
                    EXPECT_EQ(Box(Text, Format, false, R), Whole);
                    ++Boxes;
                }
            }
    EXPECT_EQ(Boxes, 2 * 9 * 3 * 3);
}

// Lines where European digits follow Arabic-Indic ones with no letter read right to left before
// them (read left to right, they end what reads right to left) or follow Hebrew or Arabic words
// (read right to left with them), and lines of such words with tabs and line ends among them
// (each of which stands at the line's level and splits what reads right to left): drawn from
// their start, from a few hundred pixels in and far in, in every alignment, they show what the
// whole line shows there.
TEST_F(LongLines, NumbersAndSeparatorsAmongWordsReadRightToLeftShowWhereTheWholeLineHasThem)
{
    const std::vector<std::string> Pieces = {
        "12 3.5 2024 ٣٤ +7 10% אבג ", "٣٤ 5 שלום 6 ", "7 ٣٤ 8 مرحبا 9 ", "x ٣٤ 5 (שלום) 6 ",
        "٣٤ ٥ +7 \"a\" 8 ",           "אבג ٣٤ 12 ",   "שלום עולם\tספר ", "مرحبا - \r كتاب 5 ",
    };
    int Boxes = 0;
    for (const std::string& Piece : Pieces) {
        std::string Text;
        while (Text.size() < 3000)
            Text += Piece;
        TFontRequest Request;
        Request.FaceName = "Arial";
        Request.Height = -12;
        const int Width = TWholeMeasure(*TFontInstance::Get(Request)).TextWidth(Text);
        for (const unsigned Align : {DT_LEFT, DT_CENTER, DT_RIGHT})
            for (const int At : {0, 150, 700, 2000, Width / 2, Width - 100}) {
                TRect R{-At, 5, 250, 50};
                if (Align == DT_CENTER)
                    R.Right = Width - At;
                else if (Align == DT_RIGHT)
                    R = TRect{-(1 << 24), 5, Width - At, 50};
                const unsigned Format = DT_SINGLELINE | DT_NOPREFIX | Align;
                SCOPED_TRACE(Piece + ", aligned " + std::to_string(Align) + ", from " +
                             std::to_string(At) + " of " + std::to_string(Width));
                EXPECT_EQ(Box(Text, Format, false, R), Box(Text, Format, true, R));
                ++Boxes;
            }
    }
    EXPECT_EQ(Boxes, 8 * 3 * 6);
}

// The places kept of a long line are those of its layout: each character's step as the line's
// steps are given and its left edge as its drawn characters are placed, laid out afresh. Lines of
// every kind of word, with and without inter-character spacing; the lines last asked are kept,
// up to a bound, and the oldest given up.
TEST_F(LongLines, ALinesPlacesAreThoseOfItsLayoutAndOnlyTheLastAreKept)
{
    std::mt19937 Random(20261219);
    TFontRequest Request;
    Request.FaceName = "Arial";
    Request.Height = -12;
    const auto Font = TFontInstance::Get(Request);
    const TTextContext Nothing;
    for (std::size_t Main = 0; Main < Words().size(); ++Main)
        for (const int Extra : {0, 3}) {
            const std::string Text = MixedLine(Random, 3000, Main, 30);
            SCOPED_TRACE("kind " + std::to_string(Main) + ", extra " + std::to_string(Extra) +
                         ": " + Text.substr(0, 120));
            const auto Places = Font->LinePlaces(Text, Extra, tcAuto);
            ASSERT_EQ(Font->KeptLinePlaces(Text, Extra, tcUtf8), Places);
            EXPECT_EQ(Font->KeptLinePlaces(Text, Extra + 1, tcUtf8), nullptr);
            const std::u32string Codes = Font->Decode(Text, nullptr, tcUtf8);
            const std::vector<int> Steps = Font->CharSteps(Text, Extra, tcUtf8, &Nothing);
            EXPECT_EQ(Places->Steps, Steps);
            std::vector<long long> Left(Codes.size(), -1);
            for (const TCharPlace& P : Font->DrawnChars(Codes, Steps, &Nothing))
                Left[P.Char] = P.X;
            EXPECT_EQ(LeftEdges(*Places), Left);
            long long Width = 0;
            for (const int Step : Steps)
                Width += Step;
            EXPECT_EQ(Places->Width, Width);
            EXPECT_EQ(Font->TextExtent(Text, Extra).cx, Width);
        }
    // Many lines asked one after another: the first are given up, the last kept.
    std::vector<std::string> Lines;
    for (int I = 0; I < 200; ++I)
        Lines.push_back(std::to_string(I) + " " + MixedLine(Random, 2000, 4, 0));
    for (const std::string& Line : Lines)
        Font->LinePlaces(Line, 0, tcUtf8);
    EXPECT_EQ(Font->KeptLinePlaces(Lines.front(), 0, tcUtf8), nullptr);
    EXPECT_NE(Font->KeptLinePlaces(Lines.back(), 0, tcUtf8), nullptr);
    // A short line is laid out afresh each time.
    const std::string Short = MixedLine(Random, 300, 4, 0);
    EXPECT_NE(Font->LinePlaces(Short, 0, tcUtf8), Font->LinePlaces(Short, 0, tcUtf8));
}

// The height of a wrapped text is that of all of it: measuring it costs time in proportion to
// the text, in every script, up to what is laid out of any line.
TEST_F(LongLines, AWrappedTextMeasuresInTimeOfItsLength)
{
    const auto Measure = [](const std::string& Text) {
        return [&Text] {
            TRasterDevice Raster(300, 40);
            TCanvas C(&Raster);
            UseFont(C);
            TRect R{0, 0, 280, 30};
            EXPECT_GT(C.DrawText(Text, R, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT), 30);
        };
    };
    for (const std::size_t Kind : {0, 1, 3, 4, 5}) {
        SCOPED_TRACE(Words()[Kind].front());
        std::mt19937 Random(7);
        const std::string Small = MixedLine(Random, 16 << 10, Kind, 0),
                          Large = MixedLine(Random, 64 << 10, Kind, 0);
        EXPECT_TRUE(TestSupport::GrowsLessThan(4 * 1.5, Measure(Small), Measure(Large)));
    }
}
