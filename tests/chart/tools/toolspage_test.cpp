// The "Tools" page and the tools gallery, with tool classes of the tests' own: the list and the
// selected tool's editor, adding through the gallery, deleting (the first or second of several
// selects the last), switching on and off and reordering.
#include "chart/tools/toolsgallery.h"
#include "chart/tools/toolspage.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/speedbutton.h"
#include "tests/chart/tools/editorpagehost.h"
#include "tests/chart/tools/pagetestinput.h"
#include "tests/chart/tools/testcharttool.h"

#include <gtest/gtest.h>

#include <vector>

namespace ToolsPageTest {

using namespace PageTestInput;
using namespace TestChartTools;

// A click on a control without a window of its own: through its parent's, at its place.
void ClickGraphic(TControl* Control)
{
    // Left and Top are relative to the parent, so this is the control's centre in the parent's
    // client coordinates.
    const int X = Control->Left() + Control->Width() / 2;
    const int Y = Control->Top() + Control->Height() / 2;
    // A press and a release at the same point, then Pump so the click is handled before returning.
    InjectMouseButton(Control->Parent()->Handle(), 0, true, X, Y);
    InjectMouseButton(Control->Parent()->Handle(), 0, false, X, Y);
    Pump();
}

class ToolsPage : public ::testing::Test {
public:
    template <class T>
    T* AddTool(const char* Name, TComponent* Owner = nullptr)
    {
        // Owned by the host window unless an owner is given; some tests pass the chart so the tool
        // is owned by it.
        auto* Tool = new T(Owner ? Owner : &Host.Window);
        Tool->SetName(Name);
        // The tool is listed in the chart's tools and given the chart as parent; the free
        // notification lets the chart learn when the tool is deleted elsewhere
        // (AToolFreedElsewhereLeavesTheChart).
        Host.Chart->Tools()->Add(Tool);
        Tool->SetParentChart(Host.Chart);
        Tool->FreeNotification(Host.Chart);
        return Tool;
    }
    void Open()
    {
        // A new page is made on each call; the deleting test frees it at the end of each pass.
        Page = new TFormTeeTools(&Host.Window);
        EmbedEditorForm(Page, Host.Holder, Host.Chart);
        Pump();
    }
    std::vector<TTeeCustomTool*> ChartTools()
    {
        std::vector<TTeeCustomTool*> Result;
        for (int i = 0; i < Host.Chart->Tools()->Count(); ++i)
            Result.push_back(Host.Chart->Tools()->Tool(i));
        return Result;
    }
    // Declared first, so the test tool classes are registered before the host and the page exist
    // and unregistered only after both are gone.
    TTestToolTypes Types;
    TEditorPageHost Host;
    TFormTeeTools* Page = nullptr;
};

TEST_F(ToolsPage, WithoutToolsNothingCanBeDoneButAdd)
{
    Open();
    EXPECT_EQ(Page->Chart(), Host.Chart);
    EXPECT_EQ(Page->LBTools->Items()->Count(), 0);
    EXPECT_FALSE(Page->CBActive->Enabled());
    EXPECT_FALSE(Page->BDelete->Enabled());
    EXPECT_FALSE(Page->BMoveUp->Enabled());
    EXPECT_FALSE(Page->BMoveDown->Enabled());
    EXPECT_TRUE(Page->BAdd->Enabled());
    // With no tool there is no editor, and PBottom stays hidden.
    EXPECT_FALSE(Page->PBottom->Visible());
    EXPECT_EQ(Page->ToolEditor(), nullptr);
}

TEST_F(ToolsPage, TheFirstToolIsSelectedWithItsEditor)
{
    // First is switched off before opening, so the unchecked Active box shows that the page read
    // the tool instead of writing it.
    auto* First = AddTool<TTestChartTool>("First");
    auto* Plain = AddTool<TPlainTestTool>("Plain");
    First->SetActive(false);
    Open();
    ASSERT_EQ(Page->LBTools->Items()->Count(), 2);
    // Each row is the tool's Description, in chart order.
    EXPECT_EQ(Page->LBTools->Items()->Strings(0), "Test Tool");
    EXPECT_EQ(Page->LBTools->Items()->Strings(1), "Another Tool");
    EXPECT_EQ(Page->SelectedTool(), First);
    EXPECT_FALSE(Page->CBActive->Checked());
    EXPECT_FALSE(First->Active()) << "showing wrote nothing";
    ASSERT_NE(Page->ToolEditor(), nullptr);
    EXPECT_EQ(Page->ToolEditor()->ClassName(), "TTestToolEditor");
    // The form named by the tool's GetEditorClassName is placed in Panel1 and tagged with its
    // tool.
    EXPECT_EQ(Page->ToolEditor()->Parent(), Page->Panel1);
    EXPECT_EQ(EmbeddedTag(Page->ToolEditor()), First);
    // The first of two tools can only move down.
    EXPECT_FALSE(Page->BMoveUp->Enabled());
    EXPECT_TRUE(Page->BMoveDown->Enabled());

    // Counted before switching: the page's component count drops by one when the first tool's
    // editor is freed and none replaces it.
    const int Before = Page->ComponentCount();
    ASSERT_TRUE(Page->SelectTool(Plain));
    EXPECT_EQ(Page->ToolEditor(), nullptr) << "a tool without an editor class shows none";
    EXPECT_EQ(Page->ComponentCount(), Before - 1) << "the previous editor is freed";
    // Plain was never switched off, so the box is checked; as the last of two tools it can only
    // move up.
    EXPECT_TRUE(Page->CBActive->Checked());
    EXPECT_TRUE(Page->BMoveUp->Enabled());
    EXPECT_FALSE(Page->BMoveDown->Enabled());
}

TEST_F(ToolsPage, ActiveSwitchesTheSelectedTool)
{
    auto* Tool = AddTool<TTestChartTool>("One");
    Open();
    // Unchecking switches the tool off; a repaint then sends it no drawing events, so Before stays
    // 0.
    Click(Page->CBActive);
    EXPECT_FALSE(Tool->Active());
    Host.Chart->Repaint();
    EXPECT_EQ(Tool->Before, 0) << "an inactive tool hears nothing";
    Click(Page->CBActive);
    EXPECT_TRUE(Tool->Active());
}

// Deleting selects the item before the deleted one, except that deleting the first or the
// second selects the last.
TEST_F(ToolsPage, DeletingSelectsTheItemBeforeOrTheLast)
{
    // With tools A, B and C, deleting A or B selects C, the last one, and deleting C selects B,
    // the one before it.
    const struct {
        int Deleted;
        int Selected; // index among the tools as they were
    } Cases[] = {{0, 2}, {1, 2}, {2, 1}};
    for (const auto& Case : Cases) {
        // Each pass starts from three fresh tools and a fresh page.
        Host.Chart->Tools()->Clear();
        TTeeCustomTool* Tools[] = {AddTool<TTestChartTool>("A"), AddTool<TTestChartTool>("B"),
                                   AddTool<TTestChartTool>("C")};
        Open();
        Page->SelectTool(Tools[Case.Deleted]);
        // The confirmation is answered Yes before the click asks for it.
        Host.Dialogs.Answer(mrYes);
        Click(Page->BDelete);
        ASSERT_EQ(Host.Chart->Tools()->Count(), 2) << Case.Deleted;
        EXPECT_EQ(Host.Chart->Tools()->IndexOf(Tools[Case.Deleted]), -1);
        EXPECT_EQ(Page->LBTools->Items()->Count(), 2);
        EXPECT_EQ(Page->SelectedTool(), Tools[Case.Selected]) << Case.Deleted;
        EXPECT_TRUE(Page->BDelete->Enabled());
        ASSERT_NE(Page->ToolEditor(), nullptr);
        EXPECT_EQ(EmbeddedTag(Page->ToolEditor()), Tools[Case.Selected]);
        // The page is freed before the next pass opens another.
        delete Page;
    }
    // One confirmation per pass, worded from the tool's Description.
    ASSERT_EQ(Host.Dialogs.Calls().size(), 3u);
    EXPECT_EQ(Host.Dialogs.Calls()[0].Text, "Delete Test Tool ?");
}

TEST_F(ToolsPage, NoKeepsTheToolAndTheLastGoneLeavesNothingSelected)
{
    auto* Tool = AddTool<TPlainTestTool>("Only");
    Open();
    // No leaves the tool in place; the Yes that follows removes the only tool, leaving no row
    // selected and the controls for a single tool disabled.
    Host.Dialogs.Answer(mrNo);
    Click(Page->BDelete);
    EXPECT_EQ(ChartTools(), std::vector<TTeeCustomTool*>{Tool});
    Host.Dialogs.Answer(mrYes);
    Click(Page->BDelete);
    EXPECT_EQ(Host.Chart->Tools()->Count(), 0);
    EXPECT_EQ(Page->LBTools->ItemIndex(), -1);
    EXPECT_FALSE(Page->BDelete->Enabled());
    EXPECT_FALSE(Page->CBActive->Enabled());
    Host.Chart->Repaint();
}

TEST_F(ToolsPage, MovingExchangesListChartAndComponentOrder)
{
    TTeeCustomTool* A = AddTool<TTestChartTool>("A");
    TTeeCustomTool* B = AddTool<TPlainTestTool>("B");
    TTeeCustomTool* C = AddTool<TTestChartTool>("C");
    Open();
    Page->SelectTool(B);
    // The component indexes are taken before the move, to show that A and B exchange them along
    // with their chart and list order.
    const int IndexA = A->ComponentIndex();
    const int IndexB = B->ComponentIndex();
    // B moves up from second place: the order becomes B, A, C, B stays selected and, now first,
    // can only move down.
    ClickGraphic(Page->BMoveUp);
    EXPECT_EQ(ChartTools(), (std::vector<TTeeCustomTool*>{B, A, C}));
    EXPECT_EQ(Page->LBTools->Items()->Objects(0), B);
    EXPECT_EQ(Page->SelectedTool(), B);
    EXPECT_EQ(B->ComponentIndex(), IndexA);
    EXPECT_EQ(A->ComponentIndex(), IndexB);
    EXPECT_FALSE(Page->BMoveUp->Enabled());
    EXPECT_TRUE(Page->BMoveDown->Enabled());
    // Two moves down take B from first to last, giving A, C, B.
    ClickGraphic(Page->BMoveDown);
    ClickGraphic(Page->BMoveDown);
    EXPECT_EQ(ChartTools(), (std::vector<TTeeCustomTool*>{A, C, B}));
    EXPECT_EQ(Page->SelectedTool(), B);
    EXPECT_FALSE(Page->BMoveDown->Enabled());
}

TEST_F(ToolsPage, AddingTakesTheGalleryChoice)
{
    Open();
    std::vector<std::string> Offered;
    std::string Caption;
    // The lambda acts on the gallery while it runs modally; Seen counts how often that happened.
    TWhenModal<TTeeToolsGallery> Act(Host.App, [&](TTeeToolsGallery& G) {
        Caption = G.Caption();
        for (int i = 0; i < G.LBTool->Items()->Count(); ++i)
            Offered.push_back(G.LBTool->Items()->Strings(i));
        G.LBTool->SetItemIndex(1);
        Click(G.BOk);
    });
    Click(Page->BAdd);
    EXPECT_EQ(Act.Seen, 1);
    EXPECT_EQ(Caption, "Chart Tools Gallery");
    // The gallery lists the registered tool descriptions sorted, so index 1 picked above is "Test
    // Tool".
    EXPECT_EQ(Offered, (std::vector<std::string>{"Another Tool", "Test Tool"})) << "sorted";
    ASSERT_EQ(Host.Chart->Tools()->Count(), 1);
    auto* Tool = dynamic_cast<TTestChartTool*>(Host.Chart->Tools()->Tool(0));
    ASSERT_NE(Tool, nullptr);
    // The new tool takes the chart's owner, the host window, and the generated name ChartTool1.
    EXPECT_EQ(Tool->Owner(), &Host.Window) << "the chart's owner";
    EXPECT_EQ(Tool->ParentChart(), Host.Chart);
    EXPECT_EQ(Tool->Name(), "ChartTool1");
    EXPECT_EQ(Page->SelectedTool(), Tool);
    EXPECT_NE(Page->ToolEditor(), nullptr);
    Host.Chart->Repaint();
    // Added active and hooked to the chart, the tool receives drawing events when the chart
    // repaints.
    EXPECT_GT(Tool->Before, 0);
}

TEST_F(ToolsPage, ANewToolJoinsTheChartWhenAnotherIsOwnedByIt)
{
    // An existing tool owned by the chart makes the next added tool owned by the chart as well.
    AddTool<TPlainTestTool>("Mine", Host.Chart);
    Open();
    TWhenModal<TTeeToolsGallery> Act(Host.App, [](TTeeToolsGallery& G) {
        G.LBTool->SetItemIndex(0);
        // Setting the modal result directly closes the gallery as OK without a click.
        G.SetModalResult(mrOk);
    });
    Click(Page->BAdd);
    ASSERT_EQ(Host.Chart->Tools()->Count(), 2);
    TTeeCustomTool* Added = Host.Chart->Tools()->Tool(1);
    EXPECT_EQ(Added->Owner(), Host.Chart);
    EXPECT_EQ(Added->ClassName(), "TPlainTestTool");
    // The added tool, second in the chart, is the selected row.
    EXPECT_EQ(Page->LBTools->ItemIndex(), 1);
}

TEST_F(ToolsPage, CancelInTheGalleryAddsNothing)
{
    Open();
    TWhenModal<TTeeToolsGallery> Act(Host.App, [](TTeeToolsGallery& G) {
        G.LBTool->SetItemIndex(0);
        // Cancel closes the gallery without adding anything, even with an item picked.
        Click(G.BCan);
    });
    Click(Page->BAdd);
    EXPECT_EQ(Act.Seen, 1);
    EXPECT_EQ(Host.Chart->Tools()->Count(), 0);
}

TEST_F(ToolsPage, AToolFreedElsewhereLeavesTheChart)
{
    TTeeCustomTool* Tool = AddTool<TTestChartTool>("Gone");
    // Deleting the tool directly, not through the page, still takes it out of the chart's list.
    delete Tool;
    EXPECT_EQ(Host.Chart->Tools()->Count(), 0);
}

TEST_F(ToolsPage, AFreedChartTakesItsRowsAlong)
{
    AddTool<TTestChartTool>("One", Host.Chart);
    Open();
    ASSERT_NE(Page->ToolEditor(), nullptr);
    // The chart is freed while the page shows its tool, and the pointer is cleared so the host
    // does not use it again; the page then holds no chart, no rows and no editor.
    delete Host.Chart;
    Host.Chart = nullptr;
    Page->LBTools->Repaint();
    Pump();
    EXPECT_EQ(Page->Chart(), nullptr);
    EXPECT_EQ(Page->LBTools->Items()->Count(), 0);
    EXPECT_EQ(Page->ToolEditor(), nullptr);
    EXPECT_FALSE(Page->BDelete->Enabled());
    // Add is clicked with no chart at all; the test only needs the click to pass without an
    // exception.
    Click(Page->BAdd);
}

TEST(ToolsGallery, NoRegisteredTypeOffersNothing)
{
    TTestApplication App;
    TTeeToolsGallery Gallery(nullptr);
    // FormShow is called directly while no tool types are registered, since this test creates no
    // TTestToolTypes.
    Gallery.FormShow(&Gallery);
    EXPECT_EQ(Gallery.LBTool->Items()->Count(), 0);
    EXPECT_EQ(Gallery.SelectedTool(), nullptr);
    EXPECT_EQ(Gallery.ClientWidth(), 256);
    EXPECT_EQ(Gallery.ClientHeight(), 265);
}

TEST(ToolsGallery, ADoubleClickChoosesTheItem)
{
    TTestApplication App;
    TTestToolTypes Types;
    TTeeToolsGallery Gallery(nullptr);
    Gallery.Show();
    Pump();
    ASSERT_EQ(Gallery.LBTool->Items()->Count(), 2);
    // Two press and release pairs at one point of item 1 make a double click, which chooses that
    // item and closes the gallery with mrOk.
    const TRect R = Gallery.LBTool->ItemRect(1);
    for (int i = 0; i < 2; ++i) {
        InjectMouseButton(Gallery.LBTool->Handle(), 0, true, R.Left + 20, R.Top + 5);
        InjectMouseButton(Gallery.LBTool->Handle(), 0, false, R.Left + 20, R.Top + 5);
    }
    Pump();
    // Item 1 of the sorted list is the test tool's class.
    EXPECT_EQ(Gallery.SelectedTool(), TMetaClass::Of<TTestChartTool>());
    EXPECT_EQ(Gallery.ModalResult(), mrOk);
    // The description is read from the class alone, with no tool or chart.
    EXPECT_EQ(ToolClassDescription(TMetaClass::Of<TPlainTestTool>()), "Another Tool");
}

} // namespace ToolsPageTest
