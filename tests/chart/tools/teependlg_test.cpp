// The pen dialog on the real form, driven by keys and the mouse: what it shows for a chart pen
// and a plain one, "Small Dots" switching the width off and on, Cancel (button or Escape)
// putting style, width, colour and visibility back and repainting, OK and the system menu
// keeping the changes, and the pen button.
#include "chart/core/chartpen.h"
#include "chart/core/teebutton.h"
#include "chart/tools/penstyleitem.h"
#include "chart/tools/teebuttonpen.h"
#include "chart/tools/teependlg.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/updown.h"
#include "platform/ui/paint.h"
#include "tests/chart/tools/editordialogtest.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

namespace TeePenDlgTest {

using namespace EditorDialogTest;

// A snapshot of the five pen properties the dialog edits, taken by StateOf and compared field by
// field by ExpectState.
struct TPenState {
    TPenStyle Style;
    int Width;
    TColor Color;
    bool Visible;
    bool SmallDots;
};

TPenState StateOf(const TChartPen& Pen)
{
    return {Pen.Style(), Pen.Width(), Pen.Color(), Pen.Visible(), Pen.SmallDots()};
}

void ExpectState(const TChartPen& Pen, const TPenState& State)
{
    EXPECT_EQ(Pen.Style(), State.Style);
    EXPECT_EQ(Pen.Width(), State.Width);
    EXPECT_EQ(Pen.Color(), State.Color);
    EXPECT_EQ(Pen.Visible(), State.Visible);
    EXPECT_EQ(Pen.SmallDots(), State.SmallDots);
}

// A chart pen whose change notifications are counted, as its chart repaints on each.
class PenDialog : public testing::Test {
protected:
    TTestApplication App;
    // Deterministic fonts keep text widths repeatable, which the layout check in ShowsAChartPen
    // relies on.
    TDeterministicFonts Fonts;
    // Scripted dialogs answer the colour dialog that the colour button opens. Each Answer queues
    // one reply.
    TScriptedDialogs Dialogs;
    int Changes = 0;
    // Changes is declared before Pen, so it is initialised before the pen's callback can run. The
    // callback counts every change notification the pen sends.
    TChartPen Pen{[this](TObject*) { ++Changes; }};

    void SetUp() override
    {
        // Dash, width 2 and blue are the values ShowsAChartPen expects the controls to show.
        Pen.SetStyle(psDash);
        Pen.SetWidth(2);
        Pen.SetColor(clBlue);
    }

    // The dialog on Pen with Act played once it is up; the modal result.
    TModalResult Run(TPen* Edited, const std::function<void(TPenDialog&)>& Act)
    {
        // The dialog has no owner and lives on the stack. TWhenUp plays Act once the dialog is up
        // inside ShowModal, and Acted confirms that it ran.
        TPenDialog Dialog(nullptr);
        Dialog.ThePen = Edited;
        TWhenUp<TPenDialog> When(App, Act);
        const TModalResult Result = Dialog.ShowModal();
        EXPECT_TRUE(When.Acted());
        return Result;
    }
};

TEST_F(PenDialog, ShowsAChartPen)
{
    Run(&Pen, [](TPenDialog& D) {
        EXPECT_EQ(D.Caption(), "Border Editor");
        // As laid out, unless its style list needed more room for "Dash Dot Dot" in this font:
        // then wider by as much as the list.
        EXPECT_EQ(D.ClientWidth() - (D.CBStyle->Width() - 113), 247);
        EXPECT_EQ(D.ClientHeight(), 104);
        EXPECT_TRUE(D.CBVisible->Visible());
        EXPECT_TRUE(D.CBVisible->Checked());
        // A chart pen lists six styles; the sixth, Small Dots, is absent for a plain TPen, which
        // lists five.
        ASSERT_EQ(D.CBStyle->Items()->Count(), 6);
        EXPECT_EQ(D.CBStyle->Items()->Strings(5), "Small Dots");
        // ItemIndex equals the style's enum value.
        EXPECT_EQ(D.CBStyle->ItemIndex(), int(psDash));
        EXPECT_EQ(D.UDWidth->Position(), 2);
        EXPECT_EQ(D.SEWidth->Text(), "2");
        EXPECT_TRUE(D.CBStyle->Enabled()) << "the style list stays enabled at any width";
        EXPECT_TRUE(D.SEWidth->Enabled());
        EXPECT_EQ(D.BColor->Instance(), D.ThePen);
        EXPECT_EQ(D.BColor->SymbolColor(), clBlue);
        PressKey(VK_RETURN);
    });
}

TEST_F(PenDialog, APlainPenHasNoVisibleBoxNorSmallDots)
{
    TPen Plain;
    Plain.SetStyle(psDot);
    Plain.SetWidth(3);
    Run(&Plain, [](TPenDialog& D) {
        EXPECT_FALSE(D.CBVisible->Visible());
        EXPECT_EQ(D.CBStyle->Items()->Count(), 5);
        EXPECT_EQ(D.CBStyle->ItemIndex(), int(psDot));
        EXPECT_EQ(D.UDWidth->Position(), 3);
        // The last style by the keyboard.
        D.CBStyle->SetFocus();
        PressKey(VK_DOWN);
        PressKey(VK_DOWN);
        PressKey(VK_DOWN);
        // Three Downs from psDot reach psDashDotDot. The style is applied to ThePen at once, and
        // Escape then restores psDot.
        EXPECT_EQ(D.CBStyle->ItemIndex(), int(psDashDotDot));
        EXPECT_EQ(D.ThePen->Style(), psDashDotDot);
        PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Plain.Style(), psDot);
    EXPECT_EQ(Plain.Width(), 3);
}

TEST_F(PenDialog, SmallDotsTurnsTheWidthOffAndAnotherStyleOn)
{
    Run(&Pen, [this](TPenDialog& D) {
        D.CBStyle->SetFocus();
        // End picks Small Dots at index 5, which sets SmallDots and disables both width controls.
        // Home picks Solid and clears SmallDots.
        PressKey(VK_END);
        EXPECT_EQ(D.CBStyle->ItemIndex(), 5);
        EXPECT_TRUE(Pen.SmallDots());
        EXPECT_FALSE(D.SEWidth->Enabled());
        EXPECT_FALSE(D.UDWidth->Enabled());
        PressKey(VK_HOME);
        EXPECT_EQ(Pen.Style(), psSolid);
        EXPECT_FALSE(Pen.SmallDots());
        EXPECT_TRUE(D.SEWidth->Enabled());
        EXPECT_TRUE(D.UDWidth->Enabled());
        PressKey(VK_RETURN);
    });
}

TEST_F(PenDialog, APenWithSmallDotsOpensOnThem)
{
    Pen.SetSmallDots(true);
    Run(&Pen, [](TPenDialog& D) {
        EXPECT_EQ(D.CBStyle->ItemIndex(), 5);
        EXPECT_EQ(D.CBStyle->Text(), "Small Dots");
        EXPECT_FALSE(D.SEWidth->Enabled());
        EXPECT_FALSE(D.UDWidth->Enabled());
    });
}

// Style, width, colour and visibility changed through the controls; then each way of closing.
TEST_F(PenDialog, CancelRestoresTheOthersKeep)
{
    // Before is taken after SetUp, so it is dash, 2, blue and visible. Each case first resets the
    // pen to it.
    const TPenState Before = StateOf(Pen);
    const TPenState Edited{psDot, 5, clRed, false, false};
    const struct {
        const char* Way;
        std::function<void(TPenDialog&)> Close;
        TModalResult Result;
        bool Restored;
    } Cases[] = {
        {"Cancel clicked", [](TPenDialog& D) { ClickCentre(D.BCancel); }, mrCancel, true},
        {"Escape", [](TPenDialog&) { PressKey(VK_ESCAPE); }, mrCancel, true},
        {"OK clicked", [](TPenDialog& D) { ClickCentre(D.BOk); }, mrOk, false},
        // The system menu's Close keeps what was changed.
        {"system menu",
         [](TPenDialog& D) {
             SendMessage(D.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
             Pump();
         },
         mrCancel, false},
    };
    for (const auto& Case : Cases) {
        Pen.SetStyle(Before.Style);
        Pen.SetWidth(Before.Width);
        Pen.SetColor(Before.Color);
        Pen.SetVisible(Before.Visible);
        // One red reply is queued per case and taken by the colour button's click. PendingAnswers
        // being 0 at the end shows every case used its reply.
        Dialogs.Answer(PickedColor(clRed));
        int ChangesBeforeClose = 0;
        const TModalResult Result = Run(&Pen, [&](TPenDialog& D) {
            D.CBStyle->SetFocus();
            PressKey(VK_DOWN); // Dash to Dot
            TypeInto(D.SEWidth, "5");
            ClickCentre(D.BColor);
            ClickCentre(D.CBVisible);
            ExpectState(Pen, Edited);
            ChangesBeforeClose = Changes;
            Case.Close(D);
        });
        EXPECT_EQ(Result, Case.Result) << Case.Way;
        ExpectState(Pen, Case.Restored ? Before : Edited);
        if (Case.Restored) {
            // Restoring the pen must send notifications after the close, so the chart repaints
            // with the old pen.
            EXPECT_GT(Changes, ChangesBeforeClose) << Case.Way << ": the chart repaints";
        }
    }
    EXPECT_EQ(Dialogs.PendingAnswers(), 0u);
}

TEST_F(PenDialog, WidthStaysWithinItsUpDown)
{
    const struct {
        const char* Typed;
        int Width;
    } Cases[] = {{"7", 7}, {"100", 100}, {"250", 100}, {"0", 1}};
    for (const auto& Case : Cases)
        Run(&Pen, [&](TPenDialog& D) {
            TypeInto(D.SEWidth, Case.Typed);
            EXPECT_EQ(Pen.Width(), Case.Width) << Case.Typed;
            PressKey(VK_RETURN);
        });
}

TEST_F(PenDialog, ShowPenDialogFreesTheDialog)
{
    TForm Owner(nullptr);
    bool Seen = false;
    {
        TWhenUp<TPenDialog> When(App, [&](TPenDialog& D) {
            Seen = true;
            EXPECT_EQ(D.Owner(), &Owner);
            EXPECT_EQ(D.ThePen, &Pen);
            PressKey(VK_RETURN);
        });
        // The TWhenUp scope ends before the checks, so its check that Act ran happens inside the
        // block.
        ShowPenDialog(&Owner, &Pen);
    }
    EXPECT_TRUE(Seen);
    // The owner holds no components afterwards, so the dialog was freed and not left on the owner.
    EXPECT_EQ(Owner.ComponentCount(), 0);
}

TEST_F(PenDialog, ThePenButtonEditsItsPen)
{
    TForm* Form = ShownForm(&App);
    auto* Button = Place<TButtonPen>(Form, 10, 10, 75, 25);
    int Clicks = 0;
    Button->OnClick = [&](TObject*) { ++Clicks; };
    // Unlinked: only the button's own handler.
    ClickCentre(Button);
    EXPECT_EQ(Clicks, 1);

    Button->LinkPen(&Pen);
    EXPECT_EQ(Button->Pen(), &Pen);
    int ClicksWhileUp = -1;
    {
        TWhenUp<TPenDialog> When(App, [&](TPenDialog& D) {
            ClicksWhileUp = Clicks;
            EXPECT_EQ(D.ThePen, &Pen);
            TypeInto(D.SEWidth, "4");
            PressKey(VK_RETURN);
        });
        ClickCentre(Button);
    }
    // Clicks is still 1 while the dialog is up, so the dialog runs first and OnClick follows.
    EXPECT_EQ(ClicksWhileUp, 1) << "the dialog comes before OnClick";
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(Pen.Width(), 4);
}

TEST_F(PenDialog, ThePenButtonShowsItsPenBesideTheCaption)
{
    TForm* Form = ShownForm(&App);
    auto* Button = Place<TButtonPen>(Form, 10, 10, 90, 25);
    Pen.SetStyle(psSolid);
    Pen.SetWidth(1);
    Button->LinkPen(&Pen);
    Button->Repaint();
    Pump();
    const TRect Area = WindowAreaInBackBuffer(Button->Handle());
    const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
    const int Y = Area.Top + Button->Height() / 2;
    // On the middle row, pixels 17, 12 and 7 from the right edge are the pen's blue, so the line
    // sample is drawn toward the button's right side.
    for (const int X : {Button->Width() - 17, Button->Width() - 12, Button->Width() - 7})
        EXPECT_EQ(Raster.Pixel(Area.Left + X, Y), clBlue) << "x " << X;
}

// Disabled, the button draws no line sample, so its caption centres on the whole button: it
// looks as a button that has no pen at all.
TEST_F(PenDialog, ADisabledPenButtonCentresItsCaptionOnTheWholeButton)
{
    TForm* Form = ShownForm(&App);
    auto* WithPen = Place<TButtonPen>(Form, 10, 10, 80, 25);
    auto* WithoutPen = Place<TButtonPen>(Form, 10, 50, 80, 25);
    WithPen->LinkPen(&Pen);
    for (TButtonPen* Button : {WithPen, WithoutPen}) {
        Button->SetCaption("Border...");
        Button->SetEnabled(false);
        Button->Repaint();
    }
    Pump();
    const TRasterDevice& Raster = WindowBackBuffer(Form->Handle())->Raster();
    const TRect A = WindowAreaInBackBuffer(WithPen->Handle());
    const TRect B = WindowAreaInBackBuffer(WithoutPen->Handle());
    int Differ = 0;
    // Both buttons are 80 by 25, so their areas are compared pixel for pixel. Any difference would
    // be a sample or a shifted caption.
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            Differ += Raster.Pixel(A.Left + X, A.Top + Y) != Raster.Pixel(B.Left + X, B.Top + Y);
    EXPECT_EQ(Differ, 0);
}

} // namespace TeePenDlgTest

namespace PenStyleItemTest {

TEST(PenStyleItem, ASampleInTheBackgroundsColourStillShows)
{
    const struct {
        TColor Pen;
        TColor Background;
        TColor Drawn;
    } Cases[] = {
        {clBlue, clWindow, clBlue},          {clWhite, clWhite, clBlack},
        {clWindow, clWhite, clBlack},        {clNavy, clNavy, clBlack},
        {clBlack, clBlack, clWhite},         {clWhite, clHighlight, clWhite},
        {clHighlight, clHighlight, clBlack},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(PenSampleColor(Case.Pen, Case.Background), Case.Drawn)
            << std::hex << Case.Pen << " on " << Case.Background;
}

} // namespace PenStyleItemTest
