// The "General" page on a chart: margins that would meet are refused, the zoom controls follow
// "Allow", the scroll button follows the panning mode, and loading writes nothing.
#include "chart/core/teezoom.h"
#include "chart/tools/generalpage.h"
#include "chart/tools/teebuttonpen.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/updown.h"
#include "tests/chart/tools/editorpagehost.h"
#include "tests/chart/tools/pagetestinput.h"

#include <gtest/gtest.h>

namespace GeneralPageTest {

using namespace PageTestInput;

class GeneralPage : public ::testing::Test {
public:
    // The page is created only in Open, so a test can set the chart up first and see what the page
    // loads from it.
    void Open()
    {
        Page = new TFormTeeGeneral(&Host.Window, Host.Chart);
        Host.Embed(Page);
    }
    TTeeZoom* Zoom() { return Host.Chart->Zoom(); }
    TEditorPageHost Host;
    TFormTeeGeneral* Page = nullptr;
};

TEST_F(GeneralPage, ShowsTheChartsSettingsOnZoom)
{
    Host.Chart->SetMarginLeft(10);
    Host.Chart->SetMarginBottom(20);
    Host.Chart->SetClipPoints(false);
    Zoom()->SetDirection(tzdVertical);
    Host.Chart->SetScrollMouseButton(mbMiddle);
    Open();
    // The page opens on its first tab, "Zoom".
    EXPECT_EQ(Page->PageControl1->ActivePage(), Page->TabSheet1);
    EXPECT_EQ(Page->PageControl1->ActivePage()->Caption(), "Zoom");
    EXPECT_EQ(Page->UDLeftMa->Position(), 10);
    EXPECT_EQ(Page->SEBotMa->Text(), "20");
    // The top margin is never set, so it is compared with whatever the chart holds.
    EXPECT_EQ(Page->UDTopMa->Position(), Host.Chart->MarginTop());
    EXPECT_FALSE(Page->CBClipPoints->Checked());
    EXPECT_EQ(Page->CBDir->Text(), "Vertical");
    EXPECT_EQ(Page->CBZoomMouse->Text(), "Left");
    EXPECT_EQ(Page->CBScrollMouse->Text(), "Middle");
    // Panning is never set here, so this expects the chart's own panning to be pmBoth.
    EXPECT_EQ(Page->RGPanning->ItemIndex(), int(pmBoth));
    // The pen button edits the zoom's own pen object.
    EXPECT_EQ(Page->BZoomPen->Pen(), Zoom()->Pen());
}

// Two opposite margins must leave room for the chart: a value that makes them reach 100 % puts
// the field back and keeps the margin.
TEST_F(GeneralPage, AMarginMeetingItsOppositeIsRefused)
{
    // Member pointers choose the edit, the up-down, the margin getter and the opposite's setter,
    // so one loop covers all four margins.
    struct TCase {
        TEdit* TFormTeeGeneral::*Edit;
        TUpDown* TFormTeeGeneral::*UpDown;
        int (TCustomTeePanel::*Margin)() const;
        void (TCustomTeePanel::*SetOpposite)(int);
        int Opposite;
        const char* Typed;
        int Expected;
    };
    // Left 60 with right 40 reaches 100 and is refused, keeping 3. Left 59 makes 99 and is taken.
    // Right 1 against left 99 is refused, keeping 3. Top 50 against bottom 50 is refused, keeping
    // 4. Bottom 49 against top 50 is taken.
    const TCase Cases[] = {
        {&TFormTeeGeneral::SELeftMa, &TFormTeeGeneral::UDLeftMa, &TCustomTeePanel::MarginLeft,
         &TCustomTeePanel::SetMarginRight, 40, "60", 3},
        {&TFormTeeGeneral::SELeftMa, &TFormTeeGeneral::UDLeftMa, &TCustomTeePanel::MarginLeft,
         &TCustomTeePanel::SetMarginRight, 40, "59", 59},
        {&TFormTeeGeneral::SERightMa, &TFormTeeGeneral::UDRightMa, &TCustomTeePanel::MarginRight,
         &TCustomTeePanel::SetMarginLeft, 99, "1", 3},
        {&TFormTeeGeneral::SETopMa, &TFormTeeGeneral::UDTopMa, &TCustomTeePanel::MarginTop,
         &TCustomTeePanel::SetMarginBottom, 50, "50", 4},
        {&TFormTeeGeneral::SEBotMa, &TFormTeeGeneral::UDBotMa, &TCustomTeePanel::MarginBottom,
         &TCustomTeePanel::SetMarginTop, 50, "49", 49},
    };
    Open();
    for (const TCase& Case : Cases) {
        // All four margins are reset each time so that a value taken in an earlier case cannot
        // change this case's sum. FormShow then reloads the controls from the chart before typing.
        Host.Chart->SetMarginLeft(3);
        Host.Chart->SetMarginRight(3);
        Host.Chart->SetMarginTop(4);
        Host.Chart->SetMarginBottom(4);
        (Host.Chart->*Case.SetOpposite)(Case.Opposite);
        Page->FormShow(Page);
        (Page->*Case.Edit)->SetText(Case.Typed);
        Pump();
        EXPECT_EQ((Host.Chart->*Case.Margin)(), Case.Expected) << Case.Typed;
        // The up-down must show the refused value put back, not the typed one.
        EXPECT_EQ((Page->*Case.UpDown)->Position(), Case.Expected) << Case.Typed;
    }
}

// A typed margin the chart refuses or clamps does not stay shown as if taken: leaving the field
// shows what the chart holds (typed key by key, "150" leaves the 15 it took on the way).
TEST_F(GeneralPage, LeavingATypedMarginShowsWhatTheChartHolds)
{
    const struct {
        const char* Typed;
        int Opposite;
        int Held;
    } Cases[] = {{"-5", 3, 0}, {"150", 3, 15}, {"70", 40, 7}, {"12", 3, 12}};
    Open();
    for (const auto& Case : Cases) {
        Host.Chart->SetMarginLeft(3);
        Host.Chart->SetMarginRight(Case.Opposite);
        Page->FormShow(Page);
        TypeInto(Page->SELeftMa, Case.Typed);
        // Moving focus to another field is what makes the left field show the value the chart
        // holds.
        Page->SETopMa->SetFocus();
        Pump();
        EXPECT_EQ(Host.Chart->MarginLeft(), Case.Held) << Case.Typed;
        EXPECT_EQ(Page->SELeftMa->Text(), std::to_string(Case.Held)) << Case.Typed;
    }
}

TEST_F(GeneralPage, TheUpDownStepsByFiveAndStopsShortOfTheOpposite)
{
    Host.Chart->SetMarginLeft(55);
    Host.Chart->SetMarginRight(40);
    Open();
    // X is the middle of the up-down. Top is 4 pixels inside its upper arrow, and Bottom is 4
    // pixels above its lower edge.
    const int X = Page->UDLeftMa->Width() / 2;
    const int Top = 4;
    InjectMouseButton(Page->UDLeftMa->Handle(), 0, true, X, Top);
    InjectMouseButton(Page->UDLeftMa->Handle(), 0, false, X, Top);
    Pump();
    // One step up from 55 is 60, and 60 + 40 = 100 is refused. The chart, the up-down and the edit
    // all stay at 55.
    EXPECT_EQ(Host.Chart->MarginLeft(), 55) << "60 and 40 leave no room";
    EXPECT_EQ(Page->UDLeftMa->Position(), 55);
    EXPECT_EQ(Page->SELeftMa->Text(), "55");
    const int Bottom = Page->UDLeftMa->Height() - 4;
    InjectMouseButton(Page->UDLeftMa->Handle(), 0, true, X, Bottom);
    InjectMouseButton(Page->UDLeftMa->Handle(), 0, false, X, Bottom);
    Pump();
    // One step down gives 50, which fits and is taken.
    EXPECT_EQ(Host.Chart->MarginLeft(), 50);
}

TEST_F(GeneralPage, TheZoomControlsFollowAllow)
{
    Open();
    // Checks the nine zoom controls that follow CBAllowZoom's state.
    const auto Expect = [&](bool Enabled) {
        for (TControl* C : std::initializer_list<TControl*>{
                 Page->CBAnimatedZoom, Page->UDAniZoomSteps, Page->SEAniZoomSteps, Page->EMinPix,
                 Page->UDMinPix, Page->BZoomPen, Page->BZoomColor, Page->CBDir, Page->CBZoomMouse})
            EXPECT_EQ(C->Enabled(), Enabled) << C->Name();
    };
    Expect(true);
    Click(Page->CBAllowZoom);
    EXPECT_FALSE(Zoom()->Allow());
    Expect(false);
    Click(Page->CBAllowZoom);
    EXPECT_TRUE(Zoom()->Allow());
    Expect(true);

    Zoom()->SetAllow(false);
    // Setting Allow on the zoom directly reaches the page only once FormShow reloads it.
    Page->FormShow(Page);
    Expect(false);
}

TEST_F(GeneralPage, ZoomFieldsAndListsWriteTheZoom)
{
    Open();
    Click(Page->CBAnimatedZoom);
    EXPECT_TRUE(Zoom()->Animated());
    TypeInto(Page->SEAniZoomSteps, "20");
    EXPECT_EQ(Zoom()->AnimatedSteps(), 20);
    TypeInto(Page->EMinPix, "30");
    EXPECT_EQ(Zoom()->MinimumPixels(), 30);
    Page->CBDir->SetFocus();
    // Item 0 is chosen first, so Down lands on item 1, which gives tzdVertical.
    Page->CBDir->SetItemIndex(0);
    InjectKeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(Zoom()->Direction(), tzdVertical);
    Page->CBZoomMouse->SetFocus();
    // The zoom button list starts at Left, and Down moves it to Right.
    InjectKeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(Zoom()->MouseButton(), mbRight);
    Click(Page->CBClipPoints);
    EXPECT_FALSE(Host.Chart->ClipPoints());
}

TEST_F(GeneralPage, TheScrollButtonFollowsThePanningMode)
{
    Host.Chart->SetAllowPanning(pmNone);
    Open();
    EXPECT_FALSE(Page->CBScrollMouse->Enabled());
    const struct {
        int Item;
        TPanningMode Mode;
    } Cases[] = {{2, pmVertical}, {0, pmNone}, {1, pmHorizontal}, {3, pmBoth}};
    for (const auto& Case : Cases) {
        Page->RGPanning->SetItemIndex(Case.Item);
        Pump();
        EXPECT_EQ(Host.Chart->AllowPanning(), Case.Mode);
        EXPECT_EQ(Page->CBScrollMouse->Enabled(), Case.Mode != pmNone);
    }
    // TabSheet2 is made active before the scroll list is focused. Down from item 0 then gives
    // mbRight.
    Page->PageControl1->SetActivePage(Page->TabSheet2);
    Pump();
    Page->CBScrollMouse->SetFocus();
    Page->CBScrollMouse->SetItemIndex(0);
    InjectKeyPress(VK_DOWN);
    Pump();
    EXPECT_EQ(Host.Chart->ScrollMouseButton(), mbRight);
}

TEST_F(GeneralPage, ShowingWritesNothing)
{
    // These values are ones the controls cannot hold, or would refuse: 500 steps, −3 pixels, and
    // margins of 70 + 40 = 110. Opening the page must leave all of them as they were.
    Zoom()->SetAnimatedSteps(500); // beyond the up-down's range
    Zoom()->SetMinimumPixels(-3);
    Host.Chart->SetMarginTop(70);
    Host.Chart->SetMarginBottom(40); // together beyond what the page would take
    Open();
    EXPECT_EQ(Zoom()->AnimatedSteps(), 500);
    EXPECT_EQ(Zoom()->MinimumPixels(), -3);
    EXPECT_EQ(Host.Chart->MarginTop(), 70);
    EXPECT_EQ(Host.Chart->MarginBottom(), 40);
}

} // namespace GeneralPageTest
