// The font page on a host form, driven by keys and the mouse: what it shows of a chart font,
// the font dialog, the colour swatch, the outline button, spacing and shadow typed in, and
// embedding it in a page.
#include "chart/core/teebutton.h"
#include "chart/core/teefont.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teeedifont.h"
#include "chart/tools/teependlg.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/shape.h"
#include "platform/stdctrls/updown.h"
#include "tests/chart/tools/editordialogtest.h"

#include <gtest/gtest.h>

namespace TeeEdiFontTest {

using namespace EditorDialogTest;

// The font starts navy with spacing 2 and a 3/-4 gray shadow. SetUp embeds the editor in a tab
// sheet of a shown host form, binds the font and pumps messages.
class FontEditor : public testing::Test {
protected:
    TTestApplication App;
    TDeterministicFonts Fonts;
    TScriptedDialogs Dialogs;
    int Changes = 0;
    TTeeFont Font{[this](TObject*) { ++Changes; }};
    TForm* Host = nullptr;
    TTabSheet* Sheet = nullptr;
    TTeeFontEditor* Editor = nullptr;

    void SetUp() override
    {
        Font.SetColor(clNavy);
        Font.SetInterCharSize(2);
        Font.Shadow()->SetHorizSize(3);
        Font.Shadow()->SetVertSize(-4);
        Font.Shadow()->SetColor(clGray);
        Host = ShownForm(&App, 320, 240);
        auto* Pages = Place<TPageControl>(Host, 0, 0, 300, 220);
        Sheet = new TTabSheet(Host);
        Sheet->SetPageControl(Pages);
        Sheet->SetCaption("Text");
        Editor = EmbedFontEditor(Sheet);
        Editor->BindFont(&Font);
        Pump();
        // Zeroed after the first pump, so later counts start from the font as shown.
        Changes = 0;
    }
};

// The embedded editor is owned by the host and parented by the sheet, with no border. It shows
// navy, 2, 3 and -4, holds the font's own outline pen and is bound to the shadow.
TEST_F(FontEditor, EmbedsInThePageAndShowsTheFont)
{
    EXPECT_EQ(Editor->Owner(), Host) << "owned by the page's owner";
    EXPECT_EQ(Editor->Parent(), Sheet);
    EXPECT_EQ(Editor->BorderStyle(), bsNone);
    EXPECT_TRUE(Editor->Showing());
    EXPECT_EQ(Editor->Caption(), "TeeFont Editor");
    EXPECT_EQ(Editor->SHText->Brush()->Color(), clNavy);
    EXPECT_EQ(Editor->UDInter->Position(), 2);
    EXPECT_EQ(Editor->UDFontShadowHoriz->Position(), 3);
    EXPECT_EQ(Editor->UDFontShadowVert->Position(), -4);
    EXPECT_EQ(Editor->BOutline->Pen(), Font.OutLine());
    EXPECT_EQ(Editor->BFontShadowColor->Instance(), Font.Shadow());
    EXPECT_EQ(Editor->BFontShadowColor->SymbolColor(), clGray);
    EXPECT_EQ(Changes, 0) << "showing the values writes none";
}

// Values within ±100 are written as typed. 150 is stored as 100 and -300 as -100 in the spacing
// edit and in both shadow edits.
TEST_F(FontEditor, TypedSizesWriteWithinTheirRange)
{
    const struct {
        const char* Typed;
        int Value;
    } Cases[] = {{"5", 5}, {"-7", -7}, {"150", 100}, {"-300", -100}};
    for (const auto& Case : Cases) {
        TypeInto(Editor->Edit2, Case.Typed);
        EXPECT_EQ(Font.InterCharSize(), Case.Value) << Case.Typed;
        TypeInto(Editor->Edit3, Case.Typed);
        EXPECT_EQ(Font.Shadow()->HorizSize(), Case.Value) << Case.Typed;
        TypeInto(Editor->Edit4, Case.Typed);
        EXPECT_EQ(Font.Shadow()->VertSize(), Case.Value) << Case.Typed;
    }
}

// A click on the swatch opens a colour dialog that starts at navy, and the picked maroon is
// written to the font and the swatch. A cancelled dialog leaves maroon in place.
TEST_F(FontEditor, TheSwatchPicksTheColour)
{
    Dialogs.Answer(PickedColor(clMaroon));
    ClickCentre(Editor->SHText);
    EXPECT_EQ(Font.Color(), clMaroon);
    EXPECT_EQ(Editor->SHText->Brush()->Color(), clMaroon);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Color, clNavy) << "the dialog starts at the font's colour";
    // Cancelled: the colour it started at.
    Dialogs.Answer(mrCancel);
    ClickCentre(Editor->SHText);
    EXPECT_EQ(Font.Color(), clMaroon);
}

// The font dialog starts at navy. OK copies the name, size, style and colour, while spacing 2 and
// shadow size 3 are kept. Cancel changes nothing.
TEST_F(FontEditor, TheFontDialogKeepsSpacingOutlineAndShadow)
{
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    Answer.Font.Name = "Courier New";
    Answer.Font.Size = 14;
    Answer.Font.Style = TFontStyles{fsBold};
    Answer.Font.Color = clRed;
    Dialogs.Answer(Answer);
    ClickCentre(Editor->Button3);
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Font.Color, clNavy);
    EXPECT_EQ(Font.Name(), "Courier New");
    EXPECT_EQ(Font.Size(), 14);
    EXPECT_EQ(Font.Style(), TFontStyles{fsBold});
    EXPECT_EQ(Font.Color(), clRed);
    EXPECT_EQ(Font.InterCharSize(), 2);
    EXPECT_EQ(Font.Shadow()->HorizSize(), 3);

    Dialogs.Answer(mrCancel);
    ClickCentre(Editor->Button3);
    EXPECT_EQ(Font.Name(), "Courier New");
}

TEST_F(FontEditor, TheOutlineButtonOpensThePenDialog)
{
    ASSERT_FALSE(Font.OutLine()->Visible());
    {
        TWhenUp<TPenDialog> When(App, [](TPenDialog& D) {
            EXPECT_TRUE(D.CBVisible->Visible()) << "the outline is a chart pen";
            ClickCentre(D.CBVisible);
            ClickCentre(D.BOk);
        });
        ClickCentre(Editor->BOutline);
        EXPECT_TRUE(When.Acted());
    }
    EXPECT_TRUE(Font.OutLine()->Visible()) << "the hidden outline was switched on";
}

} // namespace TeeEdiFontTest
