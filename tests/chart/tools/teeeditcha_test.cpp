// The chart editor form on a chart with a bar, a line and a pie series: what it starts with,
// hidden pages and the chart-pages-only layout, the start page, the sub-pages built once, the
// series buttons against the series' style, the series editor opened by a double-click or by a
// function series added from the gallery, the other main pages, and a chart freed under it.
#include "tests/chart/tools/charteditformtest.h"

#include "chart/core/functiontypes.h"
#include "chart/tools/axispage.h"
#include "chart/tools/chartgrid.h"
#include "chart/tools/chartgridnavigator.h"
#include "chart/tools/chartpreviewform.h"
#include "chart/tools/editformmainpages.h"
#include "chart/tools/editformsubpages.h"
#include "chart/tools/generalpage.h"
#include "chart/tools/legendpage.h"
#include "chart/tools/pagingpage.h"
#include "chart/tools/panelpage.h"
#include "chart/tools/teeediseri.h"
#include "chart/tools/teeexportform.h"
#include "chart/tools/teefunceditor.h"
#include "chart/tools/teegally.h"
#include "chart/tools/teelisb.h"
#include "chart/tools/titlepage.h"
#include "chart/tools/toolspage.h"
#include "chart/tools/view3dpage.h"
#include "chart/tools/wallpage.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/speedbutton.h"
#include "platform/stdctrls/trackbar.h"
#include "platform/stdctrls/updown.h"
#include "platform/ui/helpservice.h"
#include "tests/chart/previewprint.h"
#include "tests/chart/tools/testcharttool.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace TeeEditChaTest {

// F is declared before E, so it is built first. F.Editor already exists when E is initialised from
// it.
class ChartEditForm : public ::testing::Test {
protected:
    TChartEditFixture F;
    TChartEditForm* E = F.Editor;
};

TEST_F(ChartEditForm, StartsOnTheSeriesListWithNothingChosen)
{
    // A bare form with no chart shows every default before anything is set.
    TChartEditForm Bare(&F.App);
    EXPECT_EQ(Bare.Caption(), "");
    EXPECT_EQ(Bare.StartPage, -1);
    EXPECT_EQ(Bare.SeriesButtons.Bits(), 127u);
    EXPECT_TRUE(Bare.HiddenPages.Empty());
    EXPECT_EQ(Bare.MainPage->ActivePage(), Bare.TabChart);
    EXPECT_EQ(Bare.SubPage->ActivePage(), Bare.TabSeriesList);
    // Without a chart, both page controls are disabled. The fixture's editor has a chart, so its
    // main page is enabled.
    EXPECT_FALSE(Bare.MainPage->Enabled()) << "no chart";
    EXPECT_FALSE(Bare.SubPage->Enabled());
    EXPECT_EQ(Bare.ClientWidth(), 414);
    EXPECT_EQ(Bare.ClientHeight(), 320);
    EXPECT_EQ(Bare.HelpContext(), 726);
    EXPECT_TRUE(Bare.BClose->Default());
    EXPECT_EQ(Bare.BClose->ModalResult(), mrCancel);
    EXPECT_TRUE(E->MainPage->Enabled());
    // The form is registered under its class name, so it can be created from the metaclass.
    // unique_ptr frees the instance.
    const TMetaClass* Registered = GetClass("TChartEditForm");
    ASSERT_NE(Registered, nullptr) << "created by name";
    std::unique_ptr<TComponent> ByName(Registered->Create(nullptr));
    EXPECT_NE(dynamic_cast<TChartEditForm*>(ByName.get()), nullptr);
}

TEST_F(ChartEditForm, ShowingNamesTheChartListsItsSeriesAndHidesToolsAndTheAddress)
{
    F.Show();
    EXPECT_EQ(E->Caption(), "Editing Chart1");
    // The chart's three series fill the list, and the first row is selected.
    ASSERT_EQ(E->LBSeries->Items()->Count(), 3);
    EXPECT_EQ(E->LBSeries->ItemIndex(), 0);
    EXPECT_FALSE(E->TabTools->TabVisible()) << "no tool type is registered";
    EXPECT_FALSE(E->LabelWWW->Visible());
    // The first row cannot move up, while it can move down and be deleted.
    EXPECT_FALSE(E->BMoveUP->Enabled()) << "the first row";
    EXPECT_TRUE(E->BMoveDown->Enabled());
    EXPECT_TRUE(E->BDeleteSeries->Enabled());
    EXPECT_FALSE(E->BMoveUP->Glyph()->Empty());

    // A caption set before showing is kept. The empty caption was the one replaced with "Editing "
    // and the chart name.
    TChartEditForm Named(&F.App);
    Named.SetCaption("Mine");
    Named.SetEditedChart(F.Chart);
    Named.Show();
    Pump();
    EXPECT_EQ(Named.Caption(), "Mine");
}

TEST_F(ChartEditForm, HiddenPagesHideTheirTabs)
{
    const struct {
        TChartEditorHiddenPage Bit;
        // A pointer to member lets one loop reach each tab sheet on whichever form is under test.
        TTabSheet* TChartEditForm::*Sheet;
    } Cases[] = {{cetSeriesList, &TChartEditForm::TabSeriesList},
                 {cetGeneral, &TChartEditForm::TabGeneral},
                 {cetAxis, &TChartEditForm::TabAxis},
                 {cetTitles, &TChartEditForm::TabTitle},
                 {cetLegend, &TChartEditForm::TabLegend},
                 {cetPanel, &TChartEditForm::TabPanel},
                 {cetPaging, &TChartEditForm::TabPaging},
                 {cetWalls, &TChartEditForm::TabWalls},
                 {cet3D, &TChartEditForm::Tab3D},
                 {cetData, &TChartEditForm::TabData},
                 {cetExport, &TChartEditForm::TabExport},
                 {cetPrint, &TChartEditForm::TabPrint}};
    // Each case builds a fresh form, so exactly one page bit is hidden at a time.
    for (const auto& C : Cases) {
        TChartEditForm Form(&F.App);
        Form.SetEditedChart(F.Chart);
        Form.HiddenPages = TChartEditorHiddenPages{C.Bit};
        Form.Show();
        Pump();
        // Only the tab whose bit was set is hidden. All the others stay visible.
        for (const auto& Other : Cases)
            EXPECT_EQ((Form.*Other.Sheet)->TabVisible(), Other.Bit != C.Bit)
                << C.Bit << " " << PageCaptionKey(Form.*Other.Sheet);
    }
}

TEST_F(ChartEditForm, ChartPagesOnlyShowsTheSubPagesDirectlyLowerAndNarrower)
{
    const int Width = E->Width();
    const int Height = E->Height();
    // In this layout the sub-page control is moved onto the form and the main tabs are hidden.
    E->HiddenPages = TChartEditorHiddenPages{cetChartPagesOnly};
    F.Show();
    EXPECT_EQ(E->SubPage->Parent(), E);
    EXPECT_FALSE(E->MainPage->Visible());
    EXPECT_TRUE(E->SubPage->Showing());
    // The form shrinks by 10 pixels in width and 26 in height to drop the main tabs' frame.
    EXPECT_EQ(E->Width(), Width - 10);
    EXPECT_EQ(E->Height(), Height - 26);
    // Hiding and showing again must not shrink it a second time.
    E->Hide();
    F.Show();
    EXPECT_EQ(E->Width(), Width - 10) << "only once";
    EXPECT_EQ(E->Height(), Height - 26);
}

// This reads the native window style rather than the Default property. It checks the button-type
// bits for a default push button, which is how the frame is actually drawn.
bool DrawnAsDefault(TButton* Button)
{
    return (GetWindowLong(Button->Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// The form opens on its pages, not on a button, so Close shows the default frame on every page
// (and Help does not), with the sub-pages on the main tabs or directly on the form.
TEST_F(ChartEditForm, CloseIsDrawnAsTheDefaultButtonOnEveryPage)
{
    for (const bool ChartPagesOnly : {false, true}) {
        // The fixture's form covers the normal layout. A fresh form covers the pages-only layout
        // and is deleted after its pass.
        TChartEditForm* Editor = ChartPagesOnly ? new TChartEditForm(&F.App) : E;
        Editor->SetEditedChart(F.Chart);
        if (ChartPagesOnly)
            Editor->HiddenPages = TChartEditorHiddenPages{cetChartPagesOnly};
        Editor->Show();
        Pump();
        for (int I = 0; I < Editor->SubPage->PageCount(); ++I) {
            TTabSheet* Page = Editor->SubPage->Pages(I);
            Editor->SubPage->SetActivePage(Page);
            // SubPageChange is called directly after SetActivePage so the page switch runs as it
            // would from a click.
            Editor->SubPageChange(Editor->SubPage);
            Pump();
            EXPECT_TRUE(DrawnAsDefault(Editor->BClose)) << Page->Caption() << ChartPagesOnly;
            EXPECT_FALSE(DrawnAsDefault(Editor->ButtonHelp)) << Page->Caption() << ChartPagesOnly;
        }
        if (ChartPagesOnly)
            delete Editor;
    }
    // The series editor tab is checked last, on the fixture's form.
    F.Main(E->TabSeries);
    EXPECT_TRUE(DrawnAsDefault(E->BClose)) << "the series editor";
    EXPECT_FALSE(DrawnAsDefault(E->ButtonHelp));
}

// Its pages keep their controls where they were put, so the form shrinks no smaller than its
// own size, or, with the sub-pages directly on it, than its own size less the main tabs.
TEST(ChartEditFormSize, ShrinksNoSmallerThanItsPagesNeed)
{
    for (const bool PagesOnly : {false, true}) {
        // A fresh fixture for each pass, because the pages-only layout shrinks the form on its
        // first show.
        TChartEditFixture Fresh;
        TChartEditForm* Editor = Fresh.Editor;
        if (PagesOnly)
            Editor->HiddenPages = TChartEditorHiddenPages{cetChartPagesOnly};
        Fresh.Show();
        const int Width = Editor->Width();
        const int Height = Editor->Height();
        // A request for 100 by 80 is refused: both sides keep the size the form had when shown.
        Editor->SetBounds(Editor->Left(), Editor->Top(), 100, 80);
        EXPECT_EQ(Editor->Width(), Width) << PagesOnly;
        EXPECT_EQ(Editor->Height(), Height) << PagesOnly;
        // Growing is not limited. The requested 40 and 30 extra pixels are applied in full.
        Editor->SetBounds(Editor->Left(), Editor->Top(), Width + 40, Height + 30);
        EXPECT_EQ(Editor->Width(), Width + 40) << "it grows";
        EXPECT_EQ(Editor->Height(), Height + 30);
    }
}

TEST_F(ChartEditForm, APageMovedOntoTheFormStillTakesTheMouse)
{
    E->HiddenPages = TChartEditorHiddenPages{cetChartPagesOnly};
    // Start page 5 opens the panel page, whose form is fetched below.
    E->StartPage = 5;
    F.Show();
    auto* Panel = dynamic_cast<TFormTeePanel*>(E->SubPageForm(5));
    ASSERT_NE(Panel, nullptr);
    // The file dialog is answered with Cancel, so Browse returns at once. The one recorded
    // OpenFile call proves the click reached the button.
    F.Dialogs.Answer(mrCancel);
    ClickCentre(Panel->BBrowseImage);
    ASSERT_EQ(F.Dialogs.Calls().size(), 1u) << "the click reached Browse";
    EXPECT_EQ(F.Dialogs.Calls()[0].Kind, TDialogKind::OpenFile);
}

// Every up-down inside Control with an associate: the associate is at least two digits and its
// borders wide, and the up-down sits at its right. Checked names go to Seen.
void ExpectNumericFieldsUsable(TWinControl* Control, std::set<std::string>& Seen)
{
    // The walk recurses through every windowed child, so up-downs nested in groups and pages are
    // found too.
    for (int I = 0; I < Control->ControlCount(); ++I) {
        auto* Child = dynamic_cast<TWinControl*>(Control->Controls(I));
        if (Child == nullptr)
            continue;
        // Only up-downs bound to an associate edit are checked. A free-standing up-down is passed
        // over, but its children are still walked.
        if (auto* Up = dynamic_cast<TUpDown*>(Child); Up != nullptr && Up->Associate() != nullptr) {
            TWinControl* Edit = Up->Associate();
            Seen.insert(Edit->Name());
            EXPECT_GE(Edit->Width(), 20) << Edit->Name();
            // The up-down must start exactly where its edit ends, with no gap and no overlap.
            EXPECT_EQ(Up->Left(), Edit->Left() + Edit->Width()) << Edit->Name();
        }
        ExpectNumericFieldsUsable(Child, Seen);
    }
}

// Pages embedded on their sheets make their windows again; the numeric fields keep their width.
TEST_F(ChartEditForm, EveryNumericFieldKeepsItsWidthOnEveryPage)
{
    F.Show();
    std::set<std::string> Seen;
    // Each chart sub-page is visited first, because pages are built and embedded when opened.
    for (int I = 0; I < E->SubPage->PageCount(); ++I) {
        F.Sub(E->SubPage->Pages(I));
        ExpectNumericFieldsUsable(E, Seen);
    }
    // Then each of the three series is opened by double-click, and every page of its series editor
    // is visited.
    for (int Row = 0; Row < 3; ++Row) {
        F.Main(E->TabChart);
        E->LBSeries->SetItemIndex(Row);
        E->LBSeriesDblClickSeries(E->LBSeries, Row);
        Pump();
        TFormTeeSeries* Editor = E->SeriesEditor();
        ASSERT_NE(Editor, nullptr);
        for (int I = 0; I < Editor->PageSeries->PageCount(); ++I) {
            Editor->PageSeries->SetActivePage(Editor->PageSeries->Pages(I));
            // The change handler runs only when one is assigned, since SetActivePage alone does
            // not switch the content here.
            if (Editor->PageSeries->OnChange)
                Editor->PageSeries->OnChange(Editor->PageSeries);
            Pump();
            ExpectNumericFieldsUsable(E, Seen);
        }
    }
    // At least 30 distinct fields must have been checked, so an empty walk cannot pass.
    EXPECT_GE(Seen.size(), 30u);
}

TEST_F(ChartEditForm, StartPageEightWithThreeDHiddenOpensWalls)
{
    // Start page 8 with 3D hidden opens Walls instead, and StartPage is rewritten to 7.
    E->StartPage = 8;
    E->HiddenPages = TChartEditorHiddenPages{cet3D};
    F.Show();
    EXPECT_EQ(E->SubPage->ActivePage(), E->TabWalls);
    EXPECT_EQ(E->StartPage, 7);
    auto* Walls = dynamic_cast<TFormTeeWall*>(E->SubPageForm(7));
    ASSERT_NE(Walls, nullptr) << "built when opened";
    EXPECT_EQ(Walls->Parent(), E->TabWalls);
    EXPECT_EQ(Walls->Align(), alClient);
}

TEST_F(ChartEditForm, WithEverySubPageHiddenNoPageOpens)
{
    // Every sub-page is hidden, so no page opens, StartPage resets to -1, and no page form from
    // index 1 to ChartSubPageCount - 1 is built.
    E->StartPage = 4;
    E->HiddenPages = TChartEditorHiddenPages::FromBits(0x1FF);
    F.Show();
    EXPECT_EQ(E->SubPage->ActivePage(), nullptr);
    EXPECT_EQ(E->StartPage, -1);
    for (int I = 1; I < ChartSubPageCount; ++I)
        EXPECT_EQ(E->SubPageForm(I), nullptr) << I;
}

TEST_F(ChartEditForm, EachSubPageIsBuiltOnceWithItsObject)
{
    // The editor is told to edit the foot and the bottom axis before showing, and the title page
    // must edit the foot rather than the chart title.
    F.Chart->Title()->Text()->SetText("Top");
    E->SetEditedTitle(F.Chart->Foot());
    E->SetEditedAxis(F.Chart->BottomAxis());
    F.Show();
    F.Sub(E->TabAxis);
    auto* Axis = dynamic_cast<TFormTeeAxis*>(E->SubPageForm(2));
    ASSERT_NE(Axis, nullptr);
    F.Sub(E->TabTitle);
    auto* Title = dynamic_cast<TFormTeeTitle*>(E->SubPageForm(3));
    ASSERT_NE(Title, nullptr);
    EXPECT_EQ(Title->Title(), F.Chart->Foot());
    F.Sub(E->TabLegend);
    EXPECT_NE(dynamic_cast<TFormTeeLegend*>(E->SubPageForm(4)), nullptr);
    F.Sub(E->TabPanel);
    EXPECT_NE(dynamic_cast<TFormTeePanel*>(E->SubPageForm(5)), nullptr);
    F.Sub(E->TabWalls);
    EXPECT_NE(dynamic_cast<TFormTeeWall*>(E->SubPageForm(7)), nullptr);
    F.Sub(E->TabGeneral);
    EXPECT_NE(dynamic_cast<TFormTeeGeneral*>(E->SubPageForm(1)), nullptr);
    F.Sub(E->TabPaging);
    EXPECT_NE(dynamic_cast<TFormTeePage*>(E->SubPageForm(6)), nullptr);
    F.Sub(E->Tab3D);
    EXPECT_NE(dynamic_cast<TFormTee3D*>(E->SubPageForm(8)), nullptr);
    // Revisiting the axis page returns the same form, and the sheet holds one control, so no
    // second copy was embedded.
    F.Sub(E->TabAxis);
    EXPECT_EQ(E->SubPageForm(2), Axis) << "kept";
    EXPECT_EQ(E->TabAxis->ControlCount(), 1);
}

TEST_F(ChartEditForm, OnAPieChartTheThreeDPageCannotTurnIt)
{
    F.Show();
    F.Sub(E->Tab3D);
    auto* Page = dynamic_cast<TFormTee3D*>(E->SubPageForm(8));
    ASSERT_NE(Page, nullptr);
    // The bar is the first active series, so rotation and the orthogonal box are allowed.
    EXPECT_TRUE(Page->AllowRotation) << "the first active series is a bar";
    EXPECT_TRUE(Page->CBOrthogonal->Enabled());

    // Whenever "3D" becomes active again it looks at the first active series anew.
    F.Sub(E->TabSeriesList);
    // Once the bar and the line are inactive, the pie is the first active series. Reopening "3D"
    // turns rotation off.
    F.Bar->SetActive(false);
    F.Line->SetActive(false);
    F.Sub(E->Tab3D);
    EXPECT_FALSE(Page->AllowRotation);
    EXPECT_FALSE(Page->CBOrthogonal->Enabled());
    EXPECT_FALSE(Page->SBRotation->Enabled());
    EXPECT_FALSE(ChartMayRotate(F.Chart));
    // With no series active, the chart may rotate again.
    F.Pie->SetActive(false);
    EXPECT_TRUE(ChartMayRotate(F.Chart)) << "no active series";
}

TEST_F(ChartEditForm, AToolToSelectOpensTheToolsPageOnIt)
{
    // Types is held for the whole test, which keeps a tool type registered as the Tools tab
    // expects.
    TestChartTools::TTestToolTypes Types;
    // Two tools are added to the chart, each given its parent chart and a free notice to it.
    auto* Tool = new TestChartTools::TTestChartTool(F.Host);
    Tool->SetName("ChartTool1");
    F.Chart->Tools()->Add(Tool);
    Tool->SetParentChart(F.Chart);
    Tool->FreeNotification(F.Chart);
    auto* Second = new TestChartTools::TPlainTestTool(F.Host);
    Second->SetName("ChartTool2");
    F.Chart->Tools()->Add(Second);
    Second->SetParentChart(F.Chart);
    Second->FreeNotification(F.Chart);
    // A tool handed in before showing opens the Tools page, is passed to that page, and is then
    // cleared from the form.
    E->SetSelectedTool(Second);
    F.Show();
    EXPECT_TRUE(E->TabTools->TabVisible()) << "a tool type is registered";
    EXPECT_EQ(E->MainPage->ActivePage(), E->TabTools);
    TFormTeeTools* Tools = E->MainPages()->Tools();
    ASSERT_NE(Tools, nullptr);
    EXPECT_EQ(Tools->Parent(), E->TabTools);
    EXPECT_EQ(Tools->Chart(), F.Chart);
    EXPECT_EQ(Tools->SelectedTool(), Second);
    EXPECT_EQ(E->SelectedTool(), nullptr) << "forgotten once selected";
}

TEST_F(ChartEditForm, SeriesButtonsFollowTheSelectedSeriesStyle)
{
    F.Show();
    const struct {
        TChartSeriesStyleItem Bit;
        bool Delete, Change, Clone;
    } Cases[] = {{tssIsTemplate, false, true, false}, {tssDenyChangeType, true, false, true},
                 {tssDenyDelete, false, true, true},  {tssDenyClone, true, true, false},
                 {tssIsPersistent, true, true, true}, {tssHideDataSource, true, true, true}};
    for (const auto& C : Cases) {
        F.Line->SetStyle(TChartSeriesStyle{C.Bit});
        // Row 1 is the line series, and the buttons are recomputed by hand after its style
        // changes.
        E->LBSeries->SetItemIndex(1);
        E->UpdateSeriesButtons();
        EXPECT_EQ(E->BDeleteSeries->Enabled(), C.Delete) << C.Bit;
        EXPECT_EQ(E->BChangeTypeSeries->Enabled(), C.Change) << C.Bit;
        EXPECT_EQ(E->BCloneSeries->Enabled(), C.Clone) << C.Bit;
        EXPECT_TRUE(E->BRenameSeries->Enabled() && E->BAddSeries->Enabled());
        EXPECT_TRUE(E->BMoveUP->Enabled() && E->BMoveDown->Enabled());
    }
    // An empty button set disables Add and Rename whatever the series style.
    E->SeriesButtons = TChartEditorSeriesButtons{};
    E->UpdateSeriesButtons();
    EXPECT_FALSE(E->BAddSeries->Enabled());
    EXPECT_FALSE(E->BRenameSeries->Enabled());
}

TEST_F(ChartEditForm, ADoubleClickedSeriesOpensInTheSeriesEditor)
{
    // ShowPersistent and the hidden marks page must be carried over to the series editor that
    // opens.
    E->ShowPersistent = true;
    E->HiddenPages = TChartEditorHiddenPages{cetSeriesMarks};
    F.Show();
    E->LBSeries->SetItemIndex(1);
    E->LBSeriesDblClickSeries(E->LBSeries, 1);
    Pump();
    EXPECT_EQ(E->MainPage->ActivePage(), E->TabSeries);
    TFormTeeSeries* Editor = E->SeriesEditor();
    ASSERT_NE(Editor, nullptr);
    EXPECT_EQ(Editor->Parent(), E->TabSeries);
    EXPECT_EQ(Editor->EditedSeries(), F.Line);
    EXPECT_TRUE(Editor->ShowPersistent);
    EXPECT_FALSE(Editor->ShowMarks);
    EXPECT_TRUE(Editor->ShowGeneral);
    // The editor's combo lists the same three rows and selects the double-clicked one.
    EXPECT_EQ(Editor->CBSeries->Items()->Count(), 3) << "the list's rows";
    EXPECT_EQ(Editor->CBSeries->ItemIndex(), 1);

    // Another row chosen in the list moves the editor's combo along.
    F.Main(E->TabChart);
    // Changing the row while on the chart tab runs the list handler, which moves the editor's
    // combo at once.
    E->LBSeries->SetItemIndex(2);
    E->LBSeriesOtherItemsChange(E->LBSeries);
    EXPECT_EQ(Editor->CBSeries->ItemIndex(), 2);
    // Back on the series tab the same editor is reused, now editing the pie.
    F.Main(E->TabSeries);
    EXPECT_EQ(E->SeriesEditor(), Editor) << "made once";
    EXPECT_EQ(Editor->EditedSeries(), F.Pie);
}

TEST_F(ChartEditForm, TheSeriesToOpenOpensAsTheFormShows)
{
    // The series to open is set before showing, so the form opens straight on the series editor
    // for it.
    E->SetOpenSeries(F.Pie);
    F.Show();
    EXPECT_EQ(E->MainPage->ActivePage(), E->TabSeries);
    ASSERT_NE(E->SeriesEditor(), nullptr);
    EXPECT_EQ(E->SeriesEditor()->EditedSeries(), F.Pie);
}

TEST_F(ChartEditForm, AFunctionSeriesAddedFromTheGalleryLandsOnDataSource)
{
    // RegisterCountFunction puts a function type in the gallery. It is unregistered once the
    // gallery has closed.
    RegisterCountFunction();
    F.Show();
    // The idle handler drives the modal gallery. Setting Done to false keeps idle events coming.
    F.App.OnIdle = [](TObject*, bool& Done) {
        Done = false;
        auto* Gallery = dynamic_cast<TTeeGallery*>(Screen->ActiveForm());
        if (Gallery == nullptr || !Gallery->Modal() || Gallery->ModalResult() != mrNone)
            return;
        // It switches to the gallery's second tab and accepts if a chart is selected there.
        // Otherwise it cancels, and the test then fails on the series count.
        Gallery->TabTypes->SetTabIndex(1);
        Gallery->TabTypesChange(Gallery->TabTypes);
        Gallery->SetModalResult(Gallery->ChartGalleryPanel1->SelectedChart() != nullptr ? mrOk
                                                                                        : mrCancel);
    };
    // Add opens the gallery modally. The idle handler closes it, and the handler is removed right
    // after.
    E->BAddSeriesClick(E->BAddSeries);
    Pump();
    F.App.OnIdle = nullptr;
    UnregisterCountFunction();
    ASSERT_EQ(F.Chart->SeriesCount(), 4);
    TChartSeries* Made = F.Chart->Series(3);
    // The fourth series carries a function type, which is why the editor lands on Data Source.
    ASSERT_NE(Made->FunctionType(), nullptr);
    EXPECT_EQ(E->MainPage->ActivePage(), E->TabSeries);
    ASSERT_NE(E->SeriesEditor(), nullptr);
    EXPECT_EQ(E->SeriesEditor()->EditedSeries(), Made);
    EXPECT_EQ(E->SeriesEditor()->PageSeries->ActivePage(), E->SeriesEditor()->TabDataSource);

    // A change not yet applied there holds the main page and the closing until answered.
    auto* Functions = dynamic_cast<TTeeFuncEditor*>(E->SeriesEditor()->Source()->SourceEditor());
    ASSERT_NE(Functions, nullptr);
    // Choosing "Copy" as source without applying leaves a pending change in the function editor.
    Functions->CBSources->SetItemIndex(Functions->CBSources->Items()->IndexOf("Copy"));
    Functions->CBSourcesChange(Functions->CBSources);
    // Cancel to the apply prompt keeps the series tab and makes CloseQuery refuse.
    F.Dialogs.Answer(mrCancel);
    F.Main(E->TabChart);
    EXPECT_EQ(E->MainPage->ActivePage(), E->TabSeries);
    F.Dialogs.Answer(mrCancel);
    EXPECT_FALSE(E->CloseQuery());
    // No discards the change, so the main page can switch and the form can close.
    F.Dialogs.Answer(mrNo);
    F.Main(E->TabChart);
    EXPECT_EQ(E->MainPage->ActivePage(), E->TabChart);
    EXPECT_TRUE(E->CloseQuery());
    EXPECT_EQ(F.Dialogs.Calls().back().Text, "Apply Changes ?");
}

TEST_F(ChartEditForm, APlainSeriesAddedStaysOnTheList)
{
    F.Show();
    F.App.OnIdle = [](TObject*, bool& Done) {
        Done = false;
        auto* Gallery = dynamic_cast<TTeeGallery*>(Screen->ActiveForm());
        // The gallery is accepted with whatever it selects, giving a series without a function.
        if (Gallery != nullptr && Gallery->Modal() && Gallery->ModalResult() == mrNone)
            Gallery->SetModalResult(mrOk);
    };
    E->BAddSeriesClick(E->BAddSeries);
    Pump();
    F.App.OnIdle = nullptr;
    ASSERT_EQ(F.Chart->SeriesCount(), 4);
    // A plain series leaves the form on the chart tab, with the new fourth row selected.
    EXPECT_EQ(E->MainPage->ActivePage(), E->TabChart);
    EXPECT_EQ(E->LBSeries->ItemIndex(), 3);
}

TEST_F(ChartEditForm, DeletingGivesTheSeriesEditorTheNewSelection)
{
    F.Show();
    // The editor is opened on the bar first, so deleting it must hand the editor another series.
    E->LBSeries->SetItemIndex(0);
    E->LBSeriesDblClickSeries(E->LBSeries, 0);
    ASSERT_EQ(E->SeriesEditor()->EditedSeries(), F.Bar);
    F.Main(E->TabChart);
    // Yes answers the delete prompt. Its text names the series being deleted.
    F.Dialogs.Answer(mrYes);
    E->BDeleteSeriesClick(E->BDeleteSeries);
    Pump();
    ASSERT_EQ(F.Chart->SeriesCount(), 2);
    EXPECT_EQ(E->SeriesEditor()->EditedSeries(), E->LBSeries->SelectedSeries());
    // The type pages of the deleted series are freed, and the editor holds no type forms for the
    // new selection.
    EXPECT_EQ(E->SeriesEditor()->EditorFormCount(), 0) << "the type pages freed";
    ASSERT_FALSE(F.Dialogs.Calls().empty());
    EXPECT_EQ(F.Dialogs.Calls().back().Text, "Delete Spam ?");
}

TEST_F(ChartEditForm, DataExportAndPrintAreBuiltOnceForTheChart)
{
    F.Show();
    // Data, Export and Print each build their page the first time their tab opens.
    F.Main(E->TabData);
    TChartGrid* Grid = E->MainPages()->Grid();
    ASSERT_NE(Grid, nullptr);
    EXPECT_EQ(Grid->Chart(), F.Chart);
    EXPECT_EQ(Grid->Parent(), E->TabData);
    EXPECT_EQ(E->MainPages()->Navigator()->Grid(), Grid);
    EXPECT_TRUE(Grid->Focused());
    F.Main(E->TabExport);
    TTeeExportForm* Export = E->MainPages()->Export();
    ASSERT_NE(Export, nullptr);
    EXPECT_EQ(Export->ExportPanel(), F.Chart);
    EXPECT_FALSE(Export->BClose->Visible());
    F.Main(E->TabPrint);
    TChartPreview* Preview = E->MainPages()->Preview();
    ASSERT_NE(Preview, nullptr);
    EXPECT_FALSE(Preview->GBMargins->Visible());
    EXPECT_FALSE(Preview->BClose->Visible());
    EXPECT_EQ(Preview->TeePreviewPanel1->Panel(), F.Chart);
    // Revisiting Data and Export returns the same objects, so nothing is rebuilt.
    F.Main(E->TabData);
    F.Main(E->TabExport);
    EXPECT_EQ(E->MainPages()->Grid(), Grid);
    EXPECT_EQ(E->MainPages()->Export(), Export);
}

// Every shown child of Parent lies inside its client area, recursively.
void ExpectShownChildrenInside(TWinControl* Parent)
{
    // Only visible children are checked, and only windowed ones are descended into.
    for (int I = 0; I < Parent->ControlCount(); ++I) {
        TControl* Child = Parent->Controls(I);
        if (!Child->Visible())
            continue;
        const TRect R = Child->BoundsRect();
        EXPECT_TRUE(R.Left >= 0 && R.Top >= 0 && R.Right <= Parent->ClientWidth() &&
                    R.Bottom <= Parent->ClientHeight())
            << Child->Name() << " (" << typeid(*Child).name() << ") in " << Parent->Name();
        if (auto* Win = dynamic_cast<TWinControl*>(Child))
            ExpectShownChildrenInside(Win);
    }
}

TEST_F(ChartEditForm, ExportAndPrintFillTheirPagesWithEverythingInReach)
{
    F.Show();
    F.Main(E->TabExport);
    TTeeExportForm* Export = E->MainPages()->Export();
    ASSERT_NE(Export, nullptr);
    // The export form fills its tab's client area exactly. Its width and height fields are at
    // least 30 pixels wide.
    EXPECT_EQ(Export->BoundsRect(), E->TabExport->ClientRect());
    ExpectShownChildrenInside(Export);
    EXPECT_TRUE(Export->EWidth->Width() >= 30 && Export->EHeight->Width() >= 30);

    F.Main(E->TabPrint);
    TChartPreview* Preview = E->MainPages()->Preview();
    ASSERT_NE(Preview, nullptr);
    EXPECT_EQ(Preview->BoundsRect(), E->TabPrint->ClientRect());
    ExpectShownChildrenInside(Preview);
    // The paper is drawn inside the preview control, which lies inside the page.
    const TRect Paper = Preview->TeePreviewPanel1->PaperRect();
    EXPECT_TRUE(Paper.Left >= 0 && Paper.Top >= 0 &&
                Paper.Right <= Preview->TeePreviewPanel1->Width() &&
                Paper.Bottom <= Preview->TeePreviewPanel1->Height());
    // The hidden margins leave no hole: the groups below them moved up.
    EXPECT_EQ(Preview->ShowMargins->Top(),
              Preview->Orientation->Top() + Preview->Orientation->Height() + 2);

    // Alone, the dialog keeps its own layout.
    TChartPreview Alone(&F.App);
    // The stand-alone dialog gets its chart through Tag, which holds the chart pointer cast to
    // TCustomTeePanel.
    Alone.SetTag(reinterpret_cast<std::intptr_t>(static_cast<TCustomTeePanel*>(F.Chart)));
    Alone.Show();
    Pump();
    ExpectShownChildrenInside(&Alone);
    // Alone, the dialog keeps its fixed layout: the detail group at 210, Close at 434 and a
    // printer list 200 wide.
    EXPECT_EQ(Alone.ChangeDetailGroup->Top(), 210);
    // The printer list starts clear of its label, and the buttons follow the list.
    EXPECT_EQ(Alone.CBPrinters->Left(), Alone.Label1->Left() + Alone.Label1->Width() + 4);
    EXPECT_EQ(Alone.BClose->Left(), 434);
    EXPECT_EQ(Alone.CBPrinters->Width(), 200);
}

TEST_F(ChartEditForm, ThePrintPagePrintsTheChartAsItShowsIt)
{
    // Comparing print and preview needs pdftoppm. Without it, the test is skipped.
    if (!std::filesystem::exists("/usr/bin/pdftoppm"))
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup --test)";
    F.Chart->Title()->Text()->SetText("Spam and ham");
    F.Show();
    F.Main(E->TabPrint);
    TChartPreview* Preview = E->MainPages()->Preview();
    ASSERT_NE(Preview, nullptr);
    const PreviewPrint::TPreviewShot Shot =
        PreviewPrint::ShootPreview(Preview->TeePreviewPanel1, F.Chart);
    // Left of the plot as the preview lays it out: the left axis' labels and ticks.
    const double SX = double(Shot.Picture.Width) / F.Chart->Width();
    const TRect Beside{0, 0, int(F.Chart->ChartRect().Left * SX), Shot.Picture.Height};
    TestSupport::TTempFolder Folder;
    const std::string FileName = Folder.Path() + "editor.pdf";
    // The first printer is chosen, and the print dialog is answered with a file name, so the page
    // is printed to that PDF.
    Printer()->SetPrinterIndex(0);
    F.Dialogs.Answer(mrOk, FileName);
    ClickCentre(Preview->BPrint);
    const PreviewPrint::TPrintedRectangle Printed = PreviewPrint::PrintedRectangle(
        FileName, F.Chart, TSize{Shot.Picture.Width, Shot.Picture.Height});
    PreviewPrint::ExpectPartsInPlace(Shot, Printed, "editor-print-page");
    // Its thin lines show as the paper shows them at a glance: the left axis' ticks beside the plot
    // in their own grey (averaged as printed they faded to near white).
    EXPECT_GE(
        PreviewPrint::PaperColourShown(
            Shot, Printed, PreviewPrint::PictureRgb(F.Chart->LeftAxis()->Ticks()->Color()), Beside),
        0.9);
}

TEST_F(ChartEditForm, AChartFreedUnderTheFormIsForgotten)
{
    F.Show();
    // The chart is deleted under the shown form. F.Chart is cleared so the fixture does not use it
    // afterwards.
    delete F.Chart;
    F.Chart = nullptr;
    Pump();
    // After pumping messages, the form has forgotten the chart, disabled its pages and emptied the
    // series list.
    EXPECT_EQ(E->EditedChart(), nullptr);
    EXPECT_FALSE(E->MainPage->Enabled());
    EXPECT_EQ(E->LBSeries->Items()->Count(), 0);
}

TEST_F(ChartEditForm, HelpAsksForTheFormsContext)
{
    // The recorder captures each help request, so the click must ask once for the form's context
    // 726.
    THelpRecorder Help;
    F.Show();
    ClickCentre(E->ButtonHelp);
    ASSERT_EQ(Help.Contexts().size(), 1u);
    EXPECT_EQ(Help.Contexts()[0], 726);
}

} // namespace TeeEditChaTest
