// The "3D" page: what "3 Dimensions" and "Orthogonal" enable, a chart that may not turn (a pie
// on the ordinary canvas), the bars writing their option with the value beside them, and
// loading that writes nothing.
#include "chart/core/view3doptions.h"
#include "chart/tools/view3dpage.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/trackbar.h"
#include "platform/stdctrls/updown.h"
#include "tests/chart/tools/editorpagehost.h"
#include "tests/chart/tools/pagetestinput.h"

#include <gtest/gtest.h>

namespace View3DPageTest {

using namespace PageTestInput;

class View3DPage : public ::testing::Test {
public:
    // Builds the page only when called, so each test sets the chart's options first and the page
    // reads them as it is built. AllowRotation is set before Embed so the first enabling of the
    // controls already sees it.
    void Open(bool AllowRotation = true)
    {
        Page = new TFormTee3D(&Host.Window, Host.Chart);
        Page->AllowRotation = AllowRotation;
        Host.Embed(Page);
    }
    // The chart's 3D options object: the page writes these, so the tests read them back here
    // rather than through the controls.
    TView3DOptions* Options() { return Host.Chart->View3DOptions(); }
    TEditorPageHost Host;
    TFormTee3D* Page = nullptr;
};

TEST_F(View3DPage, ShowsTheOptions)
{
    Host.Chart->SetChart3DPercent(25);
    Options()->SetZoom(120);
    Options()->SetRotation(300);
    Options()->SetHorizOffset(-250);
    Open();
    // The fixture's chart starts three-dimensional, which is why the box is checked without the
    // test setting it.
    EXPECT_TRUE(Page->CBView3d->Checked());
    EXPECT_EQ(Page->SE3d->Text(), "25");
    EXPECT_EQ(Page->SBZoom->Position(), 120);
    EXPECT_EQ(Page->LZoom->Caption(), "120%");
    EXPECT_EQ(Page->SBRotation->Position(), 300);
    EXPECT_EQ(Page->LRotation->Caption(), "300");
    EXPECT_EQ(Page->SBHOffset->Position(), -250);
    // Rotation and elevation bars start at 270, not 0, so a rotation of 300 lies inside the bar's
    // range and shows as given.
    EXPECT_EQ(Page->SBRotation->Min(), 270) << "the ordinary canvas turns only so far";
    EXPECT_EQ(Page->SBElevation->Min(), 270);
    EXPECT_TRUE(Page->CBOrthogonal->Enabled());
    // Rotation is enabled exactly when the view is not orthogonal, whatever the fixture's default
    // for Orthogonal is.
    EXPECT_EQ(Page->SBRotation->Enabled(), !Options()->Orthogonal());
}

TEST_F(View3DPage, AChartThatMayNotTurnDisablesOrthogonalAndRotation)
{
    // Orthogonal is switched off so that only AllowRotation can be what disables the rotation bar
    // here.
    Options()->SetOrthogonal(false);
    Open(false);
    EXPECT_FALSE(Page->CBOrthogonal->Enabled());
    EXPECT_FALSE(Page->SBRotation->Enabled());
    EXPECT_FALSE(Page->EOrthoAngle->Enabled());
    // Changing AllowRotation alone does nothing visible: UpdateRotationControls must run before
    // the controls follow it.
    Page->AllowRotation = true;
    Page->UpdateRotationControls();
    EXPECT_TRUE(Page->CBOrthogonal->Enabled());
    EXPECT_TRUE(Page->SBRotation->Enabled());
    EXPECT_TRUE(Page->SBElevation->Enabled());
}

TEST_F(View3DPage, ThreeDimensionsEnablesWhatDependsOnIt)
{
    Options()->SetOrthogonal(false);
    Open();
    const auto Expect = [&](bool On) {
        for (TControl* C : std::initializer_list<TControl*>{
                 Page->SE3d, Page->UD3D, Page->CBOrthogonal, Page->SBRotation, Page->SBElevation,
                 Page->SBPerspec, Page->SBHOffset, Page->SBVOffset, Page->SBZoom, Page->CBZoomText,
                 Page->EOrthoAngle, Page->UDOrthoAngle})
            EXPECT_EQ(C->Enabled(), On) << C->Name();
    };
    // The first click turns 3D off, since the chart starts in 3D, and every control in the list
    // must then go grey; the second click restores them all.
    Click(Page->CBView3d);
    EXPECT_FALSE(Host.Chart->View3D());
    Expect(false);
    Click(Page->CBView3d);
    EXPECT_TRUE(Host.Chart->View3D());
    Expect(true);
}

TEST_F(View3DPage, OrthogonalStopsTheTurnsAndFreesTheAngle)
{
    Options()->SetOrthogonal(false);
    Open();
    // Turning Orthogonal on greys the three bars that turn the view and enables the ortho angle
    // edit in their place; turning it off reverses both.
    Click(Page->CBOrthogonal);
    EXPECT_TRUE(Options()->Orthogonal());
    for (TControl* C :
         std::initializer_list<TControl*>{Page->SBRotation, Page->SBElevation, Page->SBPerspec})
        EXPECT_FALSE(C->Enabled()) << C->Name();
    EXPECT_TRUE(Page->EOrthoAngle->Enabled());
    // Typing into the edit writes the ortho angle at once, with no separate apply step.
    TypeInto(Page->EOrthoAngle, "30");
    EXPECT_EQ(Options()->OrthoAngle(), 30);
    Click(Page->CBOrthogonal);
    EXPECT_FALSE(Options()->Orthogonal());
    EXPECT_TRUE(Page->SBRotation->Enabled());
    EXPECT_FALSE(Page->EOrthoAngle->Enabled());
}

TEST_F(View3DPage, TheBarsWriteTheirOptionAndShowTheValue)
{
    Options()->SetZoom(100);
    Options()->SetOrthogonal(false);
    Options()->SetRotation(345);
    Open();
    // Each case gives a bar, the label beside it, one arrow key and the option getter it must
    // change. For example, zoom starts at 100 and a right arrow makes it 105 and the label "105%";
    // rotation 345 with a left arrow gives 344.
    const struct {
        TTrackBar* Bar;
        TLabel* Value;
        int Key;
        int (TView3DOptions::*Get)() const;
        int Expected;
        const char* Text;
    } Cases[] = {
        {Page->SBZoom, Page->LZoom, VK_RIGHT, &TView3DOptions::Zoom, 105, "105%"},
        {Page->SBRotation, Page->LRotation, VK_LEFT, &TView3DOptions::Rotation, 344, "344"},
        {Page->SBHOffset, Page->LHOffset, VK_RIGHT, &TView3DOptions::HorizOffset, 10, "10"}};
    for (const auto& Case : Cases) {
        // The bar needs keyboard focus before the injected key, and the message pumps let focus
        // and then the key arrive before the option is read.
        Case.Bar->SetFocus();
        Pump();
        InjectKeyPress(Case.Key);
        Pump();
        EXPECT_EQ((Options()->*Case.Get)(), Case.Expected) << Case.Bar->Name();
        EXPECT_EQ(Case.Value->Caption(), Case.Text) << Case.Bar->Name();
    }
    TypeInto(Page->SE3d, "40");
    EXPECT_EQ(Host.Chart->Chart3DPercent(), 40);
    Click(Page->CBZoomText);
    EXPECT_EQ(Options()->ZoomText(), Page->CBZoomText->Checked());
}

TEST_F(View3DPage, ShowingWritesNothing)
{
    // These values lie outside what the bars can show (offset 2000, rotation 10 below the bar's
    // 270 minimum). Opening the page must leave them as they are, even where a control has to
    // clamp what it shows.
    Options()->SetHorizOffset(2000); // beyond the bar's range
    Options()->SetRotation(10);
    Options()->SetOrthoAngle(120);
    Open();
    EXPECT_EQ(Options()->HorizOffset(), 2000);
    EXPECT_EQ(Options()->Rotation(), 10);
    EXPECT_EQ(Options()->OrthoAngle(), 120);
}

} // namespace View3DPageTest
