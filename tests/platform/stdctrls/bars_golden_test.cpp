// The look of the status bar, progress bar, scroll bar and scroll box in their states, drawn
// headless and compared exactly with tests/fixtures/stdctrls/ (a sheet per control, a cell per
// state, left to right); TARNWICK_UPDATE_GOLDEN=1 writes them anew.
#include "tests/platform/stdctrls/controlsheet.h"
#include "tests/platform/stdctrls/stdctrlstest.h"
#include "tests/support/golden.h"

#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/progressbar.h"
#include "platform/stdctrls/scrollbar.h"
#include "platform/stdctrls/scrollbox.h"
#include "platform/stdctrls/statusbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Cells one under another (the bars are wide) or side by side, each a control with a margin of
// its form around it (none for a bar aligned to the form's edge).
class TBarSheet : public TControlSheet {
public:
    // TControlSheet receives 460 and 200 along with the layout choice and the margin; a margin of
    // 0 suits bars aligned to the form's edge.
    TBarSheet(TApplication* App, bool Across, int Margin = 3)
        : TControlSheet(App, 460, 200, Across, Margin)
    {
    }
};

// Each status bar case starts from two panels: one 300 wide holding a long text, and one 80 wide
// reading "3 new".
TStatusBar* PanelsBar(TForm* Form)
{
    auto* Bar = new TStatusBar(Form);
    Bar->SetParent(Form);
    TStatusPanel* First = Bar->Panels()->Add();
    First->SetWidth(300);
    First->SetText("Right click for more options, double click to mark");
    Bar->Panels()->Add()->SetWidth(80);
    Bar->Panels()->Items(1)->SetText("3 new");
    return Bar;
}

} // namespace

TEST(BarsLook, StatusBars)
{
    // Only the tests whose cells draw text create TDeterministicFonts; the progress and scroll bar
    // tests draw none.
    TDeterministicFonts Fonts;
    TTestApplication App;
    // Cells are stacked one under another with no margin, so each bar spans its cell.
    TBarSheet Sheet(&App, false, 0);
    Sheet.Add([](TForm* Form) { return PanelsBar(Form); });
    Sheet.Add([](TForm* Form) {
        TStatusBar* Bar = PanelsBar(Form);
        Bar->Panels()->Items(1)->SetBevel(pbRaised);
        Bar->Panels()->Items(1)->SetAlignment(taRightJustify);
        TStatusPanel* Drawn = Bar->Panels()->Add();
        Drawn->SetStyle(psOwnerDraw);
        // The third panel is owner-drawn: the handler fills its rectangle in green, inset by 2
        // pixels on each side.
        Bar->OnDrawPanel = [](TStatusBar* Sender, TStatusPanel*, const TRect& Rect) {
            Sender->Canvas()->Brush()->SetColor(clGreen);
            TRect R = Rect;
            InflateRect(R, -2, -2);
            Sender->Canvas()->FillRect(R);
        };
        return Bar;
    });
    Sheet.Add([](TForm* Form) {
        TStatusBar* Bar = PanelsBar(Form);
        Bar->Panels()->Items(0)->SetBevel(pbNone);
        Bar->Panels()->Items(1)->SetAlignment(taCenter);
        // This cell also hides the size grip, alongside the unbevelled first panel and the centred
        // second one.
        Bar->SetSizeGrip(false);
        return Bar;
    });
    Sheet.Add([](TForm* Form) {
        TStatusBar* Bar = PanelsBar(Form);
        Bar->SetSimpleText("Checking mail");
        // In simple mode the bar shows SimpleText in place of its panels.
        Bar->SetSimplePanel(true);
        return Bar;
    });
    Sheet.ExpectMatches("statusbar.png");
}

TEST(BarsLook, ProgressBars)
{
    TTestApplication App;
    TBarSheet Sheet(&App, false);
    struct TCase {
        int Min, Max, Position;
        bool Smooth;
    };
    // The cases cover empty, partial, smooth partial and full bars, plus a zero range (Min = Max =
    // 0) in both the blocky and the smooth style.
    const std::vector<TCase> Cases = {
        {0, 100, 0, false},   {0, 100, 40, false}, {0, 100, 40, true},
        {0, 100, 100, false}, {0, 0, 0, false},    {0, 0, 0, true},
    };
    for (const TCase& Case : Cases)
        Sheet.Add([&](TForm* Form) {
            auto* Bar = Place<TProgressBar>(Form, 10, 10, 150, 16);
            Bar->SetSmooth(Case.Smooth);
            Bar->SetMin(Case.Min);
            Bar->SetMax(Case.Max);
            Bar->SetPosition(Case.Position);
            return Bar;
        });
    Sheet.ExpectMatches("progressbar.png");
    // Vertical bars get their own sheet, laid side by side, and their own fixture.
    TBarSheet Upright(&App, true);
    for (int Position : {0, 60})
        Upright.Add([&](TForm* Form) {
            auto* Bar = Place<TProgressBar>(Form, 10, 10, 150, 16);
            Bar->SetOrientation(TProgressBarOrientation::pbVertical);
            Bar->SetPosition(Position);
            return Bar;
        });
    Upright.ExpectMatches("progressbar_vertical.png");
}

TEST(BarsLook, ScrollBars)
{
    TTestApplication App;
    TBarSheet Sheet(&App, true);
    Sheet.Add([](TForm* Form) {
        auto* Bar = Place<TScrollBar>(Form, 10, 10, 150, 16);
        Bar->SetPosition(30);
        return Bar;
    });
    Sheet.Add([](TForm* Form) {
        auto* Bar = Place<TScrollBar>(Form, 10, 10, 150, 16);
        // A page of 40 with the position at 61 shows a larger thumb away from either end.
        Bar->SetPageSize(40);
        Bar->SetPosition(61);
        return Bar;
    });
    Sheet.Add([](TForm* Form) {
        auto* Bar = Place<TScrollBar>(Form, 10, 10, 150, 16);
        Bar->SetKind(sbVertical);
        Bar->SetPosition(50);
        return Bar;
    });
    Sheet.Add([](TForm* Form) {
        auto* Bar = Place<TScrollBar>(Form, 10, 10, 150, 16);
        // A disabled bar at its default position.
        Bar->SetEnabled(false);
        return Bar;
    });
    Sheet.ExpectMatches("scrollbar.png");
}

TEST(BarsLook, ScrollBoxes)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    TBarSheet Sheet(&App, true);
    for (int Scrolled : {0, 60})
        Sheet.Add([&](TForm* Form) {
            auto* Box = Place<TScrollBox>(Form, 10, 10, 160, 100);
            // Four buttons step 60 right and 30 down, so the last one spans (190, 100) to (265,
            // 125), beyond the 160 x 100 box, which can therefore scroll both ways; each cell
            // scrolls both bars by 0 or 60.
            for (int I = 0; I < 4; ++I) {
                auto* Button = Place<TButton>(Box, 10 + I * 60, 10 + I * 30, 75, 25);
                Button->SetCaption("B" + std::to_string(I + 1));
            }
            Box->VertScrollBar()->SetPosition(Scrolled);
            Box->HorzScrollBar()->SetPosition(Scrolled);
            return Box;
        });
    Sheet.Add([](TForm* Form) {
        auto* Box = Place<TScrollBox>(Form, 10, 10, 160, 100);
        // A single button well inside the box, so there is nothing to scroll.
        Place<TButton>(Box, 10, 10, 75, 25)->SetCaption("Fits");
        return Box;
    });
    Sheet.ExpectMatches("scrollbox.png");
}
