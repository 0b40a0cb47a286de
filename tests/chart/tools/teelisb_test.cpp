// The chart list box on a shown form with a chart, driven by injected mouse and keys: the rows
// and the other-items list, the check box, deleting, renaming, the colour swatch, dragging a row,
// retyping through the gallery, the keys, the chart's events, and pictures of rows with and
// without each section.
#include "chart/tools/teelisb.h"

#include "tests/platform/stdctrls/stdctrlstest.h"

#include "chart/core/barseries.h"
#include "chart/core/lineseries.h"
#include "chart/core/pieseries.h"
#include "chart/tools/teegally.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/rtl/clock.h"
#include "platform/ui/dialogservice.h"
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace TeeLisBTest {

// The chart occupies x 300 to 520 and the list x 0 to 290, so both are visible. The three series
// have the form as owner, and deleting the form in TearDown frees the chart, the list and the
// series. The other-items list is attached before the chart, so the first fill also fills it, and
// the two counters record the list's events from then on.
class TRowsFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SavedSeed = RandSeed;
        // A fixed seed keeps the sample values, and so the pictures, the same in every run.
        RandSeed = 4711;
        InitTeeGalleryPanel();
        Form = ShownForm(&App, 520, 360);
        Chart = new TChart(Form);
        Chart->SetParent(Form);
        Chart->SetBounds(300, 0, 220, 200);
        Line = Add<TLineSeries>("LineOne");
        Bar = Add<TBarSeries>("BarTwo");
        Pie = Add<TPieSeries>("PieThree");
        List = new TChartListBox(Form);
        List->SetParent(Form);
        List->SetBounds(0, 0, 290, 200);
        List->SetOtherItems(&Other);
        List->OnRefresh = [this](TObject*) { ++Refreshes; };
        List->OnOtherItemsChange = [this](TObject*) { ++OtherChanges; };
        List->SetChart(Chart);
        Pump();
    }
    void TearDown() override
    {
        delete Form;
        RandSeed = SavedSeed;
    }

    // The series has the form as owner and the chart as parent, with four sample values.
    template <class T>
    T* Add(const std::string& Name)
    {
        auto* S = new T(Form);
        S->SetName(Name);
        S->SetParentChart(Chart);
        S->FillSampleValues(4);
        return S;
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> R;
        for (int I = 0; I < List->Items()->Count(); ++I)
            R.push_back(List->Items()->Strings(I));
        return R;
    }
    std::vector<TChartSeries*> ChartOrder() const
    {
        std::vector<TChartSeries*> R;
        for (int I = 0; I < Chart->SeriesCount(); ++I)
            R.push_back(Chart->Series(I));
        return R;
    }
    // A point of row Row in section Section.
    TPoint At(int Row, TListBoxSection Section) const
    {
        // Five pixels into the section and 12 pixels below the row top, roughly the middle of a
        // 24-pixel row.
        const TRect R = List->ItemRect(Row);
        return Point(List->Sections().Left(Section) + 5, R.Top + 12);
    }
    // Down and up handled one after the other, as a user's are: a press on a title starts a
    // pending drag that takes the capture, and the release must find it.
    void Click(int Row, TListBoxSection Section)
    {
        const TPoint P = At(Row, Section);
        MouseButtonAt(List, P.X, P.Y, true);
        MouseButtonAt(List, P.X, P.Y, false);
    }
    void DoubleClick(int Row, TListBoxSection Section)
    {
        Click(Row, Section);
        Click(Row, Section);
    }
    // Every row is deselected first. The item index becomes the first row listed, so Rows must not
    // be empty.
    void SelectOnly(std::initializer_list<int> Rows)
    {
        for (int I = 0; I < List->Items()->Count(); ++I)
            List->SetSelected(I, false);
        for (int R : Rows)
            List->SetSelected(R, true);
        List->SetItemIndex(*Rows.begin());
    }

    std::uint32_t SavedSeed = 0;
    TDeterministicFonts Fonts;
    TTestApplication App;
    TForm* Form = nullptr;
    TChart* Chart = nullptr;
    TChartSeries* Line = nullptr;
    TChartSeries* Bar = nullptr;
    TChartSeries* Pie = nullptr;
    TChartListBox* List = nullptr;
    TStringList Other;
    int Refreshes = 0;
    int OtherChanges = 0;
};

using ChartListBox = TRowsFixture;

TEST_F(ChartListBox, ListsTheSeriesAndKeepsTheOtherItemsEqual)
{
    EXPECT_EQ(Rows(), (std::vector<std::string>{"LineOne", "BarTwo", "PieThree"}));
    EXPECT_EQ(List->Series(1), Bar);
    // Indexes outside 0 to Count-1 give null rather than failing.
    EXPECT_EQ(List->Series(3), nullptr);
    EXPECT_EQ(List->Series(-1), nullptr);
    EXPECT_EQ(Other.Count(), 3);
    EXPECT_EQ(Other.Strings(2), "PieThree");
    EXPECT_TRUE(List->Selected(0));
    EXPECT_EQ(List->SelectedSeries(), Line);
    EXPECT_GE(Refreshes, 1);
    EXPECT_GE(OtherChanges, 1);
    EXPECT_TRUE(List->MultiSelect());
    EXPECT_EQ(List->ItemHeight(), 24);
    EXPECT_EQ(List->Style(), lbOwnerDrawFixed);
}

TEST_F(ChartListBox, TheCheckBoxSwitchesTheSeriesWithoutChangingTheSelection)
{
    // A click on the check box toggles the series' Active flag and leaves the selection on row 0.
    Click(1, lsCheck);
    EXPECT_FALSE(Bar->Active()) << "hidden in the chart";
    EXPECT_TRUE(List->Selected(0));
    EXPECT_FALSE(List->Selected(1));
    Click(1, lsCheck);
    EXPECT_TRUE(Bar->Active());
    // With the check box hidden, a click at the start of the row reaches the title and toggles
    // nothing.
    List->SetShowActiveCheck(false);
    Click(1, lsTitle);
    EXPECT_TRUE(Bar->Active());
}

TEST_F(ChartListBox, DeletingSeveralSelectedAsksOnceForTheSelectedSeries)
{
    TScriptedDialogs Script;
    SelectOnly({0, 1, 2});
    Script.Answer(mrYes);
    List->DeleteSeries();
    ASSERT_EQ(Script.Calls().size(), 1u);
    // With several rows selected there is one question with a generic text, and Yes removes them
    // from the chart, the list and the other items.
    EXPECT_EQ(Script.Calls()[0].Text, "Delete (Selected Series) ?");
    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_EQ(List->Items()->Count(), 0);
    EXPECT_EQ(Other.Count(), 0);
}

TEST_F(ChartListBox, DeletingOneAsksByNameAndNoKeepsIt)
{
    TScriptedDialogs Script;
    SelectOnly({1});
    Script.Answer(mrNo);
    List->DeleteSeries();
    ASSERT_EQ(Script.Calls().size(), 1u);
    // With one row selected the question names the series. No leaves all three series in place.
    EXPECT_EQ(Script.Calls()[0].Text, "Delete BarTwo ?");
    EXPECT_EQ(Chart->SeriesCount(), 3);

    Script.Answer(mrYes);
    List->DeleteSeries();
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{Line, Pie}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"LineOne", "PieThree"}));
    // After a delete, row 0 is selected again when rows remain.
    EXPECT_TRUE(List->Selected(0)) << "row 0 selected when rows remain";

    // With AskDelete off no dialog opens, so the call count stays at 2.
    List->SetAskDelete(false);
    SelectOnly({1});
    List->DeleteSeries();
    EXPECT_EQ(Script.Calls().size(), 2u) << "not asked";
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{Line}));
}

TEST_F(ChartListBox, RenamingToTheComponentNameClearsTheTitle)
{
    TScriptedDialogs Script;
    SelectOnly({1});
    Script.Answer(mrOk, "Sales");
    List->RenameSeries();
    ASSERT_EQ(Script.Calls().size(), 1u);
    EXPECT_EQ(Script.Calls()[0].Caption, "Change Series Title");
    EXPECT_EQ(Script.Calls()[0].Text, "New Series Title:");
    // The dialog is prefilled with the component name, because the series has no title yet.
    EXPECT_EQ(Script.Calls()[0].Value, "BarTwo");
    EXPECT_EQ(Bar->Title(), "Sales");
    EXPECT_EQ(Rows()[1], "Sales");
    EXPECT_TRUE(List->Selected(1));

    // An empty answer with OK, or any answer with Cancel, leaves the title as it was.
    Script.Answer(mrOk, "");
    List->RenameSeries();
    EXPECT_EQ(Bar->Title(), "Sales") << "an empty text changes nothing";
    Script.Answer(mrCancel, "Other");
    List->RenameSeries();
    EXPECT_EQ(Bar->Title(), "Sales");

    // Entering the component name clears the title, and the row then falls back to showing the
    // name.
    Script.Answer(mrOk, "BarTwo");
    List->RenameSeries();
    EXPECT_EQ(Bar->Title(), "");
    EXPECT_EQ(Rows()[1], "BarTwo") << "the row shows the component name";
}

TEST_F(ChartListBox, DoubleClickingTheSwatchRecoloursASeriesButNotAPie)
{
    TScriptedDialogs Script;
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    Answer.Color = RGB(10, 20, 30);
    Answer.CustomColors.assign(16, clWhite);
    Script.Answer(Answer);
    Line->SetColorEachPoint(true);
    // A double click on the swatch opens the colour dialog. OK sets the series colour and turns
    // off per-point colouring.
    DoubleClick(0, lsColor);
    ASSERT_EQ(Script.Calls().size(), 1u);
    EXPECT_EQ(Script.Calls()[0].Kind, TDialogKind::Color);
    EXPECT_EQ(Line->SeriesColor(), RGB(10, 20, 30));
    EXPECT_FALSE(Line->ColorEachPoint());

    // The pie row has no swatch, so no dialog opens and the count stays at 1.
    DoubleClick(2, lsColor);
    EXPECT_EQ(Script.Calls().size(), 1u) << "a pie has no swatch";

    int Titles = -1;
    List->OnDblClickSeries = [&](TChartListBox*, int Index) { Titles = Index; };
    // A double click on the title raises OnDblClickSeries with the row index instead.
    DoubleClick(2, lsTitle);
    EXPECT_EQ(Titles, 2);
}

TEST_F(ChartListBox, DraggingRowThreeOntoRowOneSwapsTheSeries)
{
    const TPoint From = At(2, lsTitle);
    const TPoint To = At(0, lsTitle);
    MouseButtonAt(List, From.X, From.Y, true);
    EXPECT_TRUE(List->Selected(2)) << "the press selects the row it drags";
    // A 10-pixel move with the button down starts the drag. The release over row 0 swaps rows 2
    // and 0, leaving the bar in the middle.
    MouseMoveAt(List, From.X, From.Y - 10);
    MouseMoveAt(List, To.X, To.Y);
    MouseButtonAt(List, To.X, To.Y, false);
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{Pie, Bar, Line}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"PieThree", "BarTwo", "LineOne"}));
    EXPECT_EQ(Other.Strings(0), "PieThree");
    EXPECT_TRUE(List->Selected(0));
    // After the drop the dropped row is selected and the list has the focus.
    EXPECT_EQ(Form->ActiveControl(), List);
}

TEST_F(ChartListBox, TheHandPointsAtTheIconAndTheSwatchWhileTheyAct)
{
    // Moves the mouse over a section and returns the cursor the list set there.
    const auto Over = [this](int Row, TListBoxSection Section) {
        const TPoint P = At(Row, Section);
        MouseMoveAt(List, P.X, P.Y);
        return GetCursor();
    };
    EXPECT_EQ(Over(1, lsIcon), crHandPoint);
    EXPECT_EQ(Over(1, lsColor), crHandPoint);
    EXPECT_NE(Over(1, lsTitle), crHandPoint);
    EXPECT_NE(Over(1, lsCheck), crHandPoint);
    // The icon shows the hand only while type changes are allowed, and the swatch only while
    // colour changes are allowed.
    List->SetEnableChangeType(false);
    EXPECT_NE(Over(1, lsIcon), crHandPoint);
    EXPECT_EQ(Over(1, lsColor), crHandPoint);
    List->SetEnableChangeColor(false);
    EXPECT_NE(Over(1, lsColor), crHandPoint);
}

TEST_F(ChartListBox, MovingStopsAtTheEnds)
{
    // Trace: the first row cannot move up. Down swaps the first two series. The last row cannot
    // move down. Up swaps it with the one above, and the selection follows the moved series.
    SelectOnly({0});
    List->MoveUp();
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{Line, Bar, Pie}));
    List->MoveDown();
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{Bar, Line, Pie}));
    SelectOnly({2});
    List->MoveDown();
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{Bar, Line, Pie}));
    List->MoveUp();
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{Bar, Pie, Line}));
    EXPECT_EQ(List->SelectedSeries(), Pie);
}

TEST_F(ChartListBox, MovingSwapsTheListedSeriesPastAnInternalOne)
{
    auto* Internal = Add<TLineSeries>("Internal");
    // The internal series is not listed, so after the swap the rows map to chart indexes 1 to 3.
    Internal->SetInternalSeries(true);
    Chart->SwapSeries(0, 3); // Internal, Bar, Pie, Line
    ASSERT_EQ(Rows(), (std::vector<std::string>{"BarTwo", "PieThree", "LineOne"}));
    SelectOnly({0});
    // Row 0 moving down swaps chart series 1 and 2, and the internal series stays at index 0.
    List->MoveDown();
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{Internal, Pie, Bar, Line}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"PieThree", "BarTwo", "LineOne"}));
}

TEST_F(ChartListBox, RetypingTwoCancelledForTheFirstSwitchesTheSecondToItsClass)
{
    SelectOnly({0, 1});
    // Every gallery that opens is cancelled. The expectations show that the second selected series
    // then takes the first's class and keeps its name, row and selection.
    App.OnIdle = [](TObject*, bool& Done) {
        Done = false;
        auto* Gallery = dynamic_cast<TTeeGallery*>(Screen->ActiveForm());
        if (Gallery != nullptr && Gallery->Modal() && Gallery->ModalResult() == mrNone)
            Gallery->SetModalResult(mrCancel);
    };
    List->ChangeTypeSeries();
    App.OnIdle = nullptr;
    ASSERT_EQ(Chart->SeriesCount(), 3);
    EXPECT_EQ(Chart->Series(0), Line);
    EXPECT_EQ(Chart->Series(1)->ClassName(), "TLineSeries") << "the second took the first's class";
    EXPECT_EQ(Chart->Series(1)->Name(), "BarTwo");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"LineOne", "BarTwo", "PieThree"}));
    EXPECT_EQ(List->Series(1), Chart->Series(1));
    EXPECT_TRUE(List->Selected(0));
    EXPECT_TRUE(List->Selected(1));
}

TEST_F(ChartListBox, InsertAddsThroughTheGalleryWithTheSelectedTypeHighlighted)
{
    SelectOnly({1});
    List->SetFocus();
    int Seen = -1;
    // Records which sample the gallery starts with, then confirms with OK.
    App.OnIdle = [&](TObject*, bool& Done) {
        Done = false;
        auto* Gallery = dynamic_cast<TTeeGallery*>(Screen->ActiveForm());
        if (Gallery == nullptr || !Gallery->Modal() || Gallery->ModalResult() != mrNone)
            return;
        TChartGalleryPanel* P = Gallery->ChartGalleryPanel1;
        Seen = P->Charts().IndexOf(P->SelectedChart());
        Gallery->SetModalResult(mrOk);
    };
    const int Before = Refreshes;
    // With the bar row selected, Insert opens the gallery with the bar sample selected. OK appends
    // a bar, selects only the new row and refreshes the list.
    InjectKeyPress(VK_INSERT);
    Pump();
    App.OnIdle = nullptr;
    EXPECT_EQ(Seen, 1) << "the bar sample";
    ASSERT_EQ(Chart->SeriesCount(), 4);
    EXPECT_EQ(Chart->Series(3)->ClassName(), "TBarSeries");
    EXPECT_EQ(Chart->Series(3)->Owner(), Form) << "owned by the chart's owner";
    EXPECT_TRUE(List->Selected(3));
    EXPECT_FALSE(List->Selected(1));
    EXPECT_GT(Refreshes, Before);

    // With adding turned off, Insert opens no gallery and the count stays at 4.
    List->SetAllowAddSeries(false);
    Seen = -1;
    InjectKeyPress(VK_INSERT);
    Pump();
    EXPECT_EQ(Chart->SeriesCount(), 4);
}

TEST_F(ChartListBox, DeleteKeyDeletesWhenAllowed)
{
    TScriptedDialogs Script;
    SelectOnly({2});
    List->SetFocus();
    // With deleting turned off, the Delete key does nothing and no question is asked.
    List->SetAllowDeleteSeries(false);
    InjectKeyPress(VK_DELETE);
    Pump();
    EXPECT_EQ(Chart->SeriesCount(), 3);
    List->SetAllowDeleteSeries(true);
    Script.Answer(mrYes);
    InjectKeyPress(VK_DELETE);
    Pump();
    EXPECT_EQ(ChartOrder(), (std::vector<TChartSeries*>{Line, Bar}));
}

TEST_F(ChartListBox, FollowsTheChartsSeriesEvents)
{
    SelectOnly({1});
    // The list follows the chart's notifications: a new series is appended without moving the
    // selection, and a title change shows at once.
    auto* Added = Add<TLineSeries>("Added");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"LineOne", "BarTwo", "PieThree", "Added"}));
    EXPECT_EQ(List->SelectedSeries(), Bar) << "kept";
    Added->SetTitle("Renamed");
    EXPECT_EQ(Rows()[3], "Renamed");
    // Deleting a series removes its row and its entry in the other items.
    delete Pie;
    EXPECT_EQ(Rows(), (std::vector<std::string>{"LineOne", "BarTwo", "Renamed"}));
    EXPECT_EQ(Other.Count(), 3);
    EXPECT_EQ(Other.Strings(1), "BarTwo");
    Chart->SwapSeries(0, 2);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Renamed", "BarTwo", "LineOne"}));
    // Destroying the chart clears the list's chart pointer, its rows and the other items.
    // TearDown's delete of the form then no longer reaches it.
    delete Chart;
    EXPECT_EQ(List->Chart(), nullptr);
    EXPECT_EQ(List->Items()->Count(), 0);
    EXPECT_EQ(Other.Count(), 0);
}

TEST_F(ChartListBox, CloneAddsACopyAfterTheSeries)
{
    SelectOnly({1});
    // The clone goes in right after the cloned series, and the rows stay in the chart's order.
    List->CloneSeries();
    ASSERT_EQ(Chart->SeriesCount(), 4);
    for (int I = 0; I < 4; ++I)
        EXPECT_EQ(List->Series(I), Chart->Series(I)) << I;
}

TEST_F(ChartListBox, PicturesOfRowsWithAndWithoutEachSection)
{
    // The inactive, selected bar row shows an unticked check box and the selection colour in every
    // picture.
    Bar->SetActive(false);
    SelectOnly({1});
    struct Case {
        const char* File;
        TListBoxSection Hidden;
    };
    // Each case hides one section, and lsNone hides none.
    const std::vector<Case> Cases = {
        {"listbox_rows.png", lsNone},          {"listbox_rows_noicon.png", lsIcon},
        {"listbox_rows_nocheck.png", lsCheck}, {"listbox_rows_nocolor.png", lsColor},
        {"listbox_rows_notitle.png", lsTitle},
    };
    for (const Case& C : Cases) {
        List->SetShowSeriesIcon(C.Hidden != lsIcon);
        List->SetShowActiveCheck(C.Hidden != lsCheck);
        List->SetShowSeriesColor(C.Hidden != lsColor);
        List->SetShowSeriesTitle(C.Hidden != lsTitle);
        Pump();
        // Three 24-pixel rows plus 4 pixels, which covers the three rows and the list's edge.
        TRasterDevice Picture(List->Width(), 3 * 24 + 4);
        CopyWindowPicture(List->Handle(), Picture, 0, 0);
        ExpectMatchesGoldenPng(Picture, std::string("charttools/") + C.File);
    }
}

} // namespace TeeLisBTest
