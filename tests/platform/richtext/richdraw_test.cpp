// Drawing laid-out rich text with the real faces: every glyph lands where the hit tests place
// its character, at the screen's and a printer's resolution; and the look of each format, of a
// selection and of links against golden sheets under tests/fixtures/richtext/
// (TARNWICK_UPDATE_GOLDEN=1 rewrites them).
#include "platform/richtext/richeditor.h"
#include "platform/richtext/richlayout.h"

#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/strings.h"
#include "tests/platform/richtext/richtexttest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace RichTest;

namespace {

class RichDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Either family is enough; when both are missing, every test in this fixture is skipped
        // rather than failed, because the glyph and golden checks depend on real faces.
        SetDeterministicFontMetrics(false); // the real faces, as a person sees them
        if (!FontFamilyInstalled("Liberation Sans") && !FontFamilyInstalled("DejaVu Sans"))
            GTEST_SKIP() << "no fonts";
    }
};

// A document with every character format, several faces and sizes, tabs and a line break.
TRichDocument MixedDocument()
{
    TRichDocument D;
    TRichCharFormat F = Plain();
    D.SetDefaultFormat(F);
    D.Append("Plain ", F);
    D.Append("bold ", With(F, reBold));
    D.Append("italic ", With(F, reItalic));
    D.Append("under", With(F, reUnderline | reBold));
    TRichCharFormat Big = Plain(360);
    Big.FaceName = "Times New Roman";
    D.Append(" Big serif caf\xC3\xA9", Big);
    TRichCharFormat Mono = Plain(200);
    Mono.FaceName = "Courier New";
    // The tab and the line break stay in the mono run; the glyph test leaves both out of its count
    // of visible characters.
    D.Append("\tmono\xE2\x82\xAC\vnext", Mono);
    TRichParaFormat P;
    P.Alignment = raJustify;
    D.EndParagraph(P);
    // This paragraph is long enough to wrap at the three-inch width the glyph test sets, so its
    // lines other than the last show the widened blanks.
    D.Append("Justified text that runs over more than one line to show the spaces widen.", F);
    P.Alignment = raCenter;
    D.EndParagraph(P);
    D.Append("centred www.example.org", F);
    return D;
}

} // namespace

TEST_F(RichDrawTest, GlyphsLandWhereTheHitTestsPlaceThem)
{
    const TRichDocument D = MixedDocument();
    const std::string Text = D.Text();
    // 96 stands for the screen and 300 for a printer. The width of Dpi * 3 pixels is three inches
    // at either resolution.
    for (const int Dpi : {96, 300}) {
        // The recording device keeps each call rather than painting, so the TextOut calls can be
        // read back with their origins, texts and advances.
        TRecordingDevice Device(2000, 2000, Dpi);
        TCanvas Canvas(&Device);
        TRichLayout L(D);
        L.SetCanvas(&Canvas);
        L.SetWidth(Dpi * 3);
        // A non-zero origin shows up any mix-up between drawing and layout coordinates. The hit
        // tests work in layout coordinates, so the origin is subtracted before CharAtPoint and
        // added back before PosFromChar is compared.
        const TPoint Origin{7, 5};
        L.Draw(&Canvas, Origin, TRect{0, 0, 2000, 2000}, TRichPaintOptions{});
        int Glyphs = 0;
        for (const auto& Call : Device.Calls()) {
            if (Call.Name != "TextOut")
                continue;
            const TDeviceText& T = Call.DeviceText;
            std::size_t At = 0;
            int X = T.Origin.X;
            // X starts at the call's origin and moves on by one advance per glyph, so on each pass
            // it is the left edge of the glyph being checked.
            for (const int Step : T.Advances) {
                // T.Origin.Y is the baseline (see the line check below), and one pixel above it
                // still falls inside the line, whereas the baseline itself could touch the next
                // line.
                const int Pos = L.CharAtPoint(TPoint{X - Origin.X, T.Origin.Y - Origin.Y - 1});
                ASSERT_GE(Pos, 0) << Dpi << " " << T.Text;
                EXPECT_EQ(L.PosFromChar(Pos).X + Origin.X, X) << Dpi << " " << T.Text;
                // The same character as the text drawn.
                std::size_t End = At + 1;
                // End moves past UTF-8 continuation bytes (10xxxxxx), so At..End spans exactly one
                // whole character of the drawn text. That character is then compared with the
                // document text at the hit position Pos.
                while (End < T.Text.size() &&
                       (static_cast<unsigned char>(T.Text[End]) & 0xC0) == 0x80)
                    ++End;
                EXPECT_EQ(Text.substr(static_cast<std::size_t>(Pos), End - At),
                          T.Text.substr(At, End - At))
                    << Dpi;
                // The drawn baseline must equal the line's top plus that line's baseline offset,
                // shifted by the drawing origin.
                const int Line = L.LineFromChar(Pos);
                EXPECT_EQ(L.LineTop(Line) + L.Line(Line).Baseline + Origin.Y, T.Origin.Y);
                X += Step;
                At = End;
                ++Glyphs;
            }
        }
        // Every character but tabs, breaks and the blanks where lines wrap was drawn once.
        int Visible = 0;
        // Only lead bytes are counted, so each character counts once whatever its byte length.
        // Paragraph ends (\r) are left out along with tabs and line breaks.
        for (std::size_t I = 0; I < Text.size(); ++I)
            if ((static_cast<unsigned char>(Text[I]) & 0xC0) != 0x80 && Text[I] != '\t' &&
                Text[I] != '\v' && Text[I] != '\r')
                ++Visible;
        for (int I = 0; I < L.LineCount(); ++I) {
            const std::string Line = D.Text(L.LineStart(I), L.LineStart(I) + L.Line(I).Length);
            // Counting back from the end of each line that does not end its paragraph, each
            // trailing blank is taken off the total until a non-blank is reached.
            for (std::size_t K = Line.size();
                 !L.Line(I).LastInParagraph && K > 0 && Line[K - 1] == ' '; --K)
                --Visible;
        }
        // Every glyph has already been matched to a character, so a different total shows
        // characters left undrawn or drawn more than once.
        EXPECT_EQ(Glyphs, Visible) << Dpi;
    }
}

namespace {

// One cell of a sheet: a document laid out and drawn on white.
void AddCell(TGoldenSheet& Sheet, const TRichDocument& D, int Width, int Height,
             const TRichPaintOptions& Options = {})
{
    // The canvas is the size of the cell. The layout is 8 pixels narrower and is drawn at (4, 4),
    // which leaves a 4-pixel margin on each side: a 360-wide cell lays out at 352.
    TTestCanvas C(Width, Height);
    TRichLayout L(D);
    L.SetCanvas(&C.Canvas);
    L.SetWidth(Width - 8);
    L.Draw(&C.Canvas, TPoint{4, 4}, TRect{0, 0, Width, Height}, Options);
    // The whole device surface becomes one cell of the sheet, in the Down direction the sheet was
    // made with.
    Sheet.AddCell(C.Device, TRect{0, 0, Width, Height});
}

TRichDocument OneParagraph(const std::string& Text, const TRichParaFormat& P,
                           const TRichCharFormat& F = Plain(200))
{
    // Without a character format, the one paragraph is set in Plain(200), the size every paragraph
    // cell uses.
    return Doc({Text}, F, P);
}

} // namespace

TEST_F(RichDrawTest, CharacterFormatsLookRight)
{
    TGoldenSheet Sheet(TGoldenSheet::Down);
    TRichDocument D;
    const TRichCharFormat F = Plain(200);
    D.SetDefaultFormat(F);
    D.Append("Plain ", F);
    D.Append("Bold ", With(F, reBold));
    D.Append("Italic ", With(F, reItalic));
    D.Append("Underline ", With(F, reUnderline));
    D.Append("Strike", With(F, reStrikeOut));
    D.EndParagraph({});
    TRichCharFormat Red = F;
    // Clearing AutoColor is what makes Color count; Dump likewise writes c= only when AutoColor is
    // off, and the background works the same way.
    Red.AutoColor = false;
    Red.Color = clRed;
    D.Append("Red ", Red);
    TRichCharFormat Back = F;
    Back.AutoBackColor = false;
    Back.BackColor = clYellow;
    D.Append("on yellow", Back);
    D.Append(" ", F);
    TRichCharFormat Small = Plain(160);
    D.Append("small ", Small);
    TRichCharFormat Large = Plain(400);
    D.Append("Large", Large);
    D.EndParagraph({});
    // Each face's name is written in that face, so a wrong face shows in the sheet beside its own
    // name.
    for (const char* Face : {"Times New Roman", "Courier New", "Arial"}) {
        TRichCharFormat Faced = F;
        Faced.FaceName = Face;
        D.Append(std::string(Face) + " ", Faced);
    }
    D.EndParagraph({});
    TRichCharFormat Symbol = F;
    Symbol.FaceName = "Symbol";
    // Only the one run is in the Symbol face with the symbol charset; the rest of the line stays
    // in the plain format.
    Symbol.Charset = SYMBOL_CHARSET;
    D.Append("UTF-8: na\xC3\xAFve \xE2\x82\xAC \xCE\xB1\xCE\xB2\xCE\xB3 ", F);
    D.Append("\xE2\x80\xA2", Symbol);
    AddCell(Sheet, D, 360, 130);
    Sheet.ExpectMatches("richtext/formats-character.png");
}

TEST_F(RichDrawTest, ParagraphFormatsLookRight)
{
    TGoldenSheet Sheet(TGoldenSheet::Down);
    const std::string Text = "The quick brown fox jumps over the lazy dog and runs far away.";
    // The same sentence in four cells of 240 by 46, one per alignment, lets the sheet show the
    // same words placed four ways.
    for (const TRichAlignment A : {raLeft, raCenter, raRight, raJustify}) {
        TRichParaFormat P;
        P.Alignment = A;
        AddCell(Sheet, OneParagraph(Text, P), 240, 46);
    }
    TRichParaFormat Indents;
    Indents.StartIndent = 720;
    // A negative Offset together with a right indent, on a text that wraps, shows the first line
    // and the rest placed differently.
    Indents.Offset = -360;
    Indents.RightIndent = 360;
    AddCell(Sheet, OneParagraph(Text, Indents), 240, 62);
    TRichParaFormat Bullet;
    Bullet.Bullet = true;
    Bullet.StartIndent = 180;
    Bullet.Offset = 360;
    AddCell(Sheet,
            Doc({"First point", "Second point that wraps onto a second line"}, Plain(200), Bullet),
            240, 62);
    TRichParaFormat Tabs;
    // Two tab stops line three rows up in columns, including a row whose first cell is wider than
    // the others.
    Tabs.Tabs = {1080, 2160};
    AddCell(Sheet, Doc({"Name\tSize\tDate", "a\t1\t2", "longer\t22\t33"}, Plain(200), Tabs), 240,
            62);
    // All three rules get the same LineSpacing and SpaceAfter, and the first paragraph wraps, so
    // the cells differ only in how lines are spaced.
    for (const TRichLineSpacingRule Rule : {rlsOneAndHalf, rlsDouble, rlsExactly}) {
        TRichParaFormat P;
        P.LineSpacingRule = Rule;
        P.LineSpacing = 200;
        P.SpaceAfter = 120;
        AddCell(Sheet, Doc({"Line one of a paragraph that wraps", "Another"}, Plain(200), P), 240,
                90);
    }
    Sheet.ExpectMatches("richtext/formats-paragraph.png");
}

TEST_F(RichDrawTest, SelectionAndLinksLookRight)
{
    TGoldenSheet Sheet(TGoldenSheet::Down);
    TRichEditor Editor;
    Editor.SetDefaultFormat(Plain(200));
    Editor.SetAutoURLDetect(true);
    // Auto-detection runs on SetText, so the three addresses come out as links without any typing.
    Editor.SetText("Mail mailto:a@example.org or see\rhttps://example.org/path?x=1 today,\r"
                   "www.example.org.");
    TRichPaintOptions None;
    AddCell(Sheet, Editor.Document(), 300, 70, None);
    TRichPaintOptions Selected;
    // The first paragraph is 32 positions long, so 5..40 starts at the first link and crosses the
    // paragraph end into the second paragraph.
    Selected.SelStart = 5;
    Selected.SelEnd = 40;
    AddCell(Sheet, Editor.Document(), 300, 70, Selected);
    Selected.SelStart = 0;
    // The third cell selects the whole text, over all three paragraphs and links.
    Selected.SelEnd = Editor.TextLength();
    AddCell(Sheet, Editor.Document(), 300, 70, Selected);
    Sheet.ExpectMatches("richtext/selection-links.png");
}
