// The axis page on a chart with a bar, a line and a pie series: the axis list with custom axes,
// the automatic limits and their dialog, the refusals of the start and end positions and of a
// logarithmic scale, and the guard that keeps loading from writing.
#include "chart/tools/axispage.h"

#include "chart/core/axisscale.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartaxistitle.h"
#include "chart/tools/axisincrement.h"
#include "chart/tools/axismaxmin.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/updown.h"
#include "tests/chart/tools/editorpagehost.h"
#include "tests/chart/tools/pagetestinput.h"

#include <gtest/gtest.h>

namespace AxisPageTest {

using namespace PageTestInput;

class AxisPage : public ::testing::Test {
public:
    // Open passes Host.Window as the page's owner and embeds the page into the host, so each test
    // first prepares the chart and then opens the page on one axis.
    void Open(TChartAxis* Axis)
    {
        Page = new TFormTeeAxis(&Host.Window, Axis);
        Host.Embed(Page);
    }

    TEditorPageHost Host;
    TFormTeeAxis* Page = nullptr;
};

TEST_F(AxisPage, ListsTheStandardAxesThenTheCustomOnes)
{
    // With two custom axes the list has seven entries: the five standard axes, then "Custom N"
    // numbered from 0.
    Host.Chart->CustomAxes()->Add();
    Host.Chart->CustomAxes()->Add();
    Open(Host.Chart->LeftAxis());
    const char* Names[] = {"Left Axis",  "Right Axis", "Top Axis", "Bottom Axis",
                           "Depth Axis", "Custom 0",   "Custom 1"};
    ASSERT_EQ(Page->LBAxes->Items()->Count(), 7);
    for (int I = 0; I < 7; ++I)
        EXPECT_EQ(Page->LBAxes->Items()->Strings(I), Names[I]);
    EXPECT_EQ(Page->LBAxes->ItemIndex(), 0);
    // Delete is disabled while a standard axis is selected.
    EXPECT_FALSE(Page->BDelete->Enabled());

    Page->LBAxes->SetItemIndex(6);
    // After SetItemIndex the click handler is called by hand, so that the page loads the chosen
    // axis.
    Page->LBAxesClick(Page->LBAxes);
    EXPECT_EQ(Page->Axis(), Host.Chart->CustomAxes()->Items(1));
    EXPECT_TRUE(Page->BDelete->Enabled());
    EXPECT_TRUE(Page->CBOtherSide->Enabled());
    EXPECT_TRUE(Page->CBHorizAxis->Enabled());

    // Deleting the last custom axis selects the entry before it, index 5, which is the custom axis
    // that remains.
    Click(Page->BDelete);
    EXPECT_EQ(Host.Chart->CustomAxes()->Count(), 1);
    EXPECT_EQ(Page->LBAxes->Items()->Count(), 6);
    EXPECT_EQ(Page->LBAxes->ItemIndex(), 5);
    EXPECT_EQ(Page->Axis(), Host.Chart->CustomAxes()->Items(0));

    // Add appends a custom axis and selects its new entry at the end.
    Click(Page->BAdd);
    EXPECT_EQ(Host.Chart->CustomAxes()->Count(), 2);
    EXPECT_EQ(Page->LBAxes->Items()->Count(), 7);
    EXPECT_EQ(Page->LBAxes->ItemIndex(), 6);
}

TEST_F(AxisPage, UntickingAutomaticFreesBothLimits)
{
    Open(Host.Chart->LeftAxis());
    EXPECT_TRUE(Page->CBAutomatic->Checked());
    EXPECT_FALSE(Page->CBAutoMax->Enabled());
    EXPECT_FALSE(Page->BAxisMax->Enabled());
    // Turning Automatic off also clears the automatic maximum and minimum, which enables their
    // check boxes and Change buttons.
    Click(Page->CBAutomatic);
    TChartAxis* Axis = Host.Chart->LeftAxis();
    EXPECT_FALSE(Axis->Automatic());
    EXPECT_FALSE(Axis->AutomaticMaximum());
    EXPECT_FALSE(Axis->AutomaticMinimum());
    for (TControl* Control : std::initializer_list<TControl*>{Page->CBAutoMax, Page->CBAutoMin,
                                                              Page->BAxisMax, Page->BAxisMin})
        EXPECT_TRUE(Control->Enabled()) << Control->Name();
    EXPECT_FALSE(Page->CBAutoMax->Checked());
    EXPECT_FALSE(Page->CBAutoMin->Checked());
}

// "abc" then a number into the limit dialog, through the page's Change button.
TEST_F(AxisPage, TheLimitDialogTakesANumberAfterAbc)
{
    Open(Host.Chart->LeftAxis());
    Click(Page->CBAutomatic);
    // One mrOk is queued to answer the error message that "abc" brings up.
    Host.Dialogs.Answer(mrOk);
    std::string Caption;
    // TWhenModal runs the lambda when a TAxisMaxMin goes modal, and Seen counts how often that
    // happened.
    TWhenModal<TAxisMaxMin> Act(Host.App, [&](TAxisMaxMin& D) {
        Caption = D.Caption();
        TypeInto(D.EMaximum, "abc");
        InjectKeyPress(VK_RETURN);
        Pump();
        EXPECT_EQ(D.ModalResult(), mrNone);
        TypeInto(D.EMaximum, "42");
        InjectKeyPress(VK_RETURN);
        Pump();
    });
    // The component count taken before the click is compared afterwards, to show that the dialog
    // created on the page was freed.
    const int Before = Page->ComponentCount();
    Click(Page->BAxisMax);
    EXPECT_EQ(Act.Seen, 1);
    // The caption joins the limit's name with the axis name.
    EXPECT_EQ(Caption, "Maximum Left Axis");
    ASSERT_EQ(Host.Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Host.Dialogs.Calls()[0].Text,
              "Incorrect value. Reason: 'abc' is not a valid floating point value");
    EXPECT_DOUBLE_EQ(Host.Chart->LeftAxis()->Maximum(), 42);
    // The page's label shows the new maximum, and the automatic maximum stays unticked.
    EXPECT_EQ(Page->LAxisMax->Caption(), "42");
    EXPECT_FALSE(Page->CBAutoMax->Checked());
    EXPECT_EQ(Page->ComponentCount(), Before) << "the dialog is freed";
    EXPECT_EQ(Screen->ActiveForm(), &Host.Window);
}

TEST_F(AxisPage, TheIncrementDialogSetsIncrementAndExact)
{
    Open(Host.Chart->BottomAxis());
    TWhenModal<TAxisIncrement> Act(Host.App, [](TAxisIncrement& D) {
        EXPECT_EQ(D.Caption(), "Desired Bottom Axis Increment");
        D.ECustom->SetText("5");
        D.BitBtn1->Click();
    });
    Click(Page->BIncre);
    EXPECT_EQ(Act.Seen, 1);
    EXPECT_DOUBLE_EQ(Host.Chart->BottomAxis()->Increment(), 5);
    EXPECT_EQ(Page->LAxisIncre->Caption(), "5");
}

TEST_F(AxisPage, StartAndEndRefuseToCross)
{
    TChartAxis* Axis = Host.Chart->LeftAxis();
    // The end is set to 70 first, so that a start of 80 would cross it.
    Axis->SetEndPosition(70);
    Open(Axis);
    Page->PageAxis->SetActivePage(Page->TabPositions);
    Pump();
    const struct {
        TEdit* Edit;
        TUpDown* UpDown;
        const char* Typed;
        int Shown;
        double Start;
        double End;
    } Cases[] = {
        {Page->EStart, Page->UDStart, "80", 0, 0, 70},
        {Page->EStart, Page->UDStart, "20", 20, 20, 70},
        {Page->EEnd, Page->UDEnd, "10", 70, 20, 70},
        {Page->EEnd, Page->UDEnd, "90", 90, 20, 90},
    };
    // The cases run in order and each one builds on the one before. A start of 80 past the end of
    // 70 is refused, and the up-down falls back to 0. A start of 20 is taken. An end of 10 below
    // the start of 20 is refused and the field shows 70. An end of 90 is taken.
    for (const auto& Case : Cases) {
        Case.Edit->SetText(Case.Typed);
        EXPECT_EQ(Case.UpDown->Position(), Case.Shown) << Case.Typed;
        EXPECT_DOUBLE_EQ(Axis->StartPosition(), Case.Start) << Case.Typed;
        EXPECT_DOUBLE_EQ(Axis->EndPosition(), Case.End) << Case.Typed;
    }
}

// A logarithmic base typed beyond what the axis takes shows, once the field is left, the base
// the axis holds.
TEST_F(AxisPage, LeavingATypedLogBaseShowsWhatTheAxisHolds)
{
    // A positive value keeps the logarithmic scale allowed; a negative value is refused in the
    // next test.
    Host.Line->Add(5);
    Open(Host.Chart->LeftAxis());
    Click(Page->CBLogarithmic);
    ASSERT_TRUE(Page->ELogBase->Enabled());
    // Typing 1000 leaves the axis at 100, and the field is rewritten to 100 once focus moves to
    // the check box. The next pass types 16 over that, and 16 is held as typed.
    for (const auto& [Typed, Held] : {std::pair{"1000", 100}, std::pair{"16", 16}}) {
        TypeInto(Page->ELogBase, Typed);
        Page->CBLogarithmic->SetFocus();
        Pump();
        EXPECT_EQ(Host.Chart->LeftAxis()->LogarithmicBase(), Held) << Typed;
        EXPECT_EQ(Page->ELogBase->Text(), std::to_string(Held)) << Typed;
    }
}

TEST_F(AxisPage, ALogarithmicScaleOverNegativeValuesIsRefused)
{
    // A negative point in the line series is what makes the logarithmic scale refused.
    Host.Line->Add(-5);
    Open(Host.Chart->LeftAxis());
    EXPECT_FALSE(Page->ELogBase->Enabled());
    Host.Dialogs.Answer(mrOk);
    // The click brings up the message, and then both the axis and the check box fall back to
    // non-logarithmic.
    Click(Page->CBLogarithmic);
    ASSERT_EQ(Host.Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Host.Dialogs.Calls()[0].Text, "Logarithmic Axis Min and Max values should be >= 0");
    EXPECT_FALSE(Host.Chart->LeftAxis()->Logarithmic());
    EXPECT_FALSE(Page->CBLogarithmic->Checked());
    EXPECT_FALSE(Page->ELogBase->Enabled());
}

TEST_F(AxisPage, ControlsWriteTheirProperty)
{
    TChartAxis* Axis = Host.Chart->LeftAxis();
    Open(Axis);
    // The cases share one page and run in order. Tab changes make the controls on inner pages
    // reachable, and a failure prints the number of messages shown, so an unexpected error dialog
    // stands out.
    const struct {
        const char* Name;
        std::function<void()> Act;
        std::function<bool()> Done;
    } Cases[] = {
        {"inverted", [&] { Click(Page->CBInverted); }, [&] { return Axis->Inverted(); }},
        {"visible", [&] { Click(Page->CBVisible); }, [&] { return !Axis->Visible(); }},
        {"chart axes", [&] { Click(Page->CBShow); }, [&] { return !Host.Chart->AxisVisible(); }},
        {"title",
         [&] {
             Page->PageAxis->SetActivePage(Page->TabTitle);
             TypeInto(Page->ETitle, "Mails");
         },
         [&] { return Axis->Title()->Caption() == "Mails"; }},
        {"labels size",
         [&] {
             Page->PageAxis->SetActivePage(Page->TabLabels);
             TypeInto(Page->SELabelsSize, "30");
         },
         [&] { return Axis->LabelsSize() == 30; }},
        {"minor count",
         [&] {
             Page->PageAxis->SetActivePage(Page->TabMinor);
             TypeInto(Page->SEMinorCount, "5");
         },
         [&] { return Axis->MinorTickCount() == 5; }},
        {"label style", [&] { Page->RGLabelStyle->SetItemIndex(2); },
         [&] { return Axis->LabelStyle() == talValue; }},
        {"alignment",
         [&] {
             // CBLabelAlign sits on the format sub-page of the labels tab, so both pages are
             // activated first.
             Page->PageAxis->SetActivePage(Page->TabLabels);
             Page->PageLabels->SetActivePage(Page->TabLabelsFormat);
             Click(Page->CBLabelAlign);
         },
         [&] { return Axis->LabelsAlign() == alOpposite; }},
        {"format", [&] { TypeInto(Page->CBFormat, "0.0"); },
         [&] { return Axis->AxisValuesFormat() == "0.0"; }},
    };
    for (const auto& Case : Cases) {
        Case.Act();
        EXPECT_TRUE(Case.Done()) << Case.Name << " " << Host.Dialogs.Calls().size();
    }
}

TEST_F(AxisPage, LoadingWritesNothing)
{
    TChartAxis* Axis = Host.Chart->LeftAxis();
    Axis->SetLabelsSize(12);
    Axis->SetAxisValuesFormat("");
    Axis->SetMinorTickCount(1000); // the up-down's own limit
    Open(Axis);
    EXPECT_EQ(Page->UDLabelsSize->Position(), 12);
    // An empty format shows the default "#,##0.###" in the field, but loading must not write that
    // default into the axis.
    EXPECT_EQ(Page->CBFormat->Text(), "#,##0.###");
    EXPECT_EQ(Axis->AxisValuesFormat(), "") << "the format shown is not written";
    // Loading keeps the count of 1000 rather than clamping it through the up-down and writing the
    // clamped value back.
    EXPECT_EQ(Axis->MinorTickCount(), 1000);
    // Another axis chosen: its values load without writing into either axis.
    Host.Chart->BottomAxis()->SetLabelsSize(40);
    // Index 3 is the bottom axis in the list's fixed order.
    Page->LBAxes->SetItemIndex(3);
    Page->LBAxesClick(Page->LBAxes);
    EXPECT_EQ(Page->UDLabelsSize->Position(), 40);
    EXPECT_EQ(Axis->LabelsSize(), 12);
    EXPECT_EQ(Host.Chart->BottomAxis()->LabelsSize(), 40);
}

TEST_F(AxisPage, TheDepthAxisHasNoLogarithmAndNoPosition)
{
    Open(Host.Chart->DepthAxis());
    // The depth axis gets neither a logarithmic scale, nor any position setting, nor label
    // alignment, nor the other-side option.
    EXPECT_FALSE(Page->CBLogarithmic->Enabled());
    EXPECT_FALSE(Page->EPos->Enabled());
    EXPECT_FALSE(Page->EStart->Enabled());
    EXPECT_FALSE(Page->CBLabelAlign->Enabled());
    EXPECT_FALSE(Page->CBOtherSide->Enabled());
}

} // namespace AxisPageTest
