// The lookup list over a table of people, owned by a stand-in for its combo: options and the
// grid options they give, the last column's width, value and display fields, SetValue with and
// without a search, the highlighted row (under a title row too), refused data sources and a
// missing lookup field, a record chosen, the popup's window styles, its keys and its mouse.
#include "dataaware/grid/wwdblookuplist.h"

#include "platform/db/dataset.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The combo as the list sees it: searches by Locate and counts what it is asked.
class TFakeCombo : public TwwLookupListHost {
public:
    // Every host query returns a fixed answer, so the list always sees a visible, editable,
    // case-insensitive combo with sequential search and no custom search running. Only Text, Found
    // and the counters vary.
    TDataSource* HostDataSource() override { return Source; }
    TField* HostBoundField() override { return Bound; }
    bool HostLinkEditing() override { return false; }
    bool HostReadOnly() override { return false; }
    bool HostLinkedLookup() override { return false; }
    bool HostVisible() override { return true; }
    bool HostSequentialSearch() override { return true; }
    bool HostCaseSensitive() override { return false; }
    bool HostCustomSearchRunning() override { return false; }
    bool HostDroppingDown() override { return false; }
    std::string HostText() override { return Text; }
    // Only the found flag is kept; the text argument is ignored.
    void HostSearchDone(bool AFound, const std::string&) override { Found = AFound; }
    void HostSetModified(bool) override {}
    // Both search hooks bump Searches before calling Locate on Lookup. The count lets a test show
    // that SetValue did not search.
    bool FindLookupValue(const std::string& Value, const std::string& FieldName, bool) override
    {
        ++Searches;
        return Lookup->Locate(FieldName, Variant(Value), {});
    }
    bool LocateLookupValue(const std::string& Value, const std::string& FieldName, bool, bool,
                           bool) override
    {
        ++Searches;
        // Only the part before the first ';' is used, so "Id;Qty" locates by Id. With no ';', find
        // returns npos and substr keeps the whole name.
        return Lookup->Locate(FieldName.substr(0, FieldName.find(';')), Variant(Value), {});
    }
    void SetLookupOrder(bool) override {}
    void DataChange() override { ++DataChanges; }
    void CloseUp(bool) override { ++CloseUps; }
    void EditDataSet() override {}

    // Lookup must be set before any search hook runs; MakeList and MakePopup both point it at
    // Table.
    TDataSet* Lookup = nullptr;
    TDataSource* Source = nullptr;
    TField* Bound = nullptr;
    std::string Text;
    bool Found = false;
    int Searches = 0, DataChanges = 0, CloseUps = 0;
};

class LookupListTest : public GridTest {
protected:
    // The list is owned by the form and given a 300x200 size before its table and field are set.
    // PumpEdits lets the resulting messages run before the test reads anything.
    TwwDBLookupList* MakeList(const std::string& LookupField)
    {
        Combo.Lookup = Table;
        auto* List = new TwwDBLookupList(Form, &Combo);
        List->SetParent(Form);
        List->SetBounds(0, 0, 300, 200);
        List->SetLookupTable(Table);
        List->SetLookupField(LookupField);
        PumpEdits();
        return List;
    }
    // A shown popup over the people, the values by Id, the names shown; on the desktop at the
    // form's place.
    TwwPopupGrid* MakePopup()
    {
        Combo.Lookup = Table;
        auto* Popup = new TwwPopupGrid(Form, &Combo);
        Popup->SetParent(Form);
        Popup->SetLookupTable(Table);
        Popup->SetLookupField("Id");
        Popup->Selected()->Add("Name\t20\tWho");
        // Selected and UseTFields are set before HandleNeeded, so the window is built with the
        // Name column already in place.
        Popup->SetUseTFields(false);
        Popup->HandleNeeded();
        const TPoint At = Form->ClientToScreen(TPoint{10, 10});
        Popup->SetBounds(At.X, At.Y, 200, 120);
        Popup->SetVisible(true);
        PumpEdits();
        return Popup;
    }
    // KeyDown is called directly instead of sending a message, then the queue is pumped so record
    // moves and reports settle.
    static void Key(TwwPopupGrid* Popup, Word Code)
    {
        Popup->KeyDown(Code, TShiftState{});
        PumpEdits();
    }
    // A single fake combo serves the list or popup made in each test.
    TFakeCombo Combo;
};

TEST_F(LookupListTest, OptionsGiveTheGridOptions)
{
    struct Case {
        TwwDBLookupListOptions Options;
        TwwDBGridOptions Grid;
    } Cases[] = {
        {{}, {dgRowSelect, dgRowLinesDisableFixed}},
        {{loTitles, loRowLines}, {dgTitles, dgRowLines, dgRowSelect, dgRowLinesDisableFixed}},
        {{loColLines, loSearchOnBackspace}, {dgColLines, dgRowSelect, dgRowLinesDisableFixed}},
    };
    // In every case the result keeps dgRowSelect and dgRowLinesDisableFixed. loTitles, loRowLines
    // and loColLines each add their grid counterpart, while loSearchOnBackspace adds nothing.
    for (const Case& C : Cases)
        EXPECT_EQ(LookupListGridOptions(C.Options), C.Grid);
    TwwDBLookupList* List = MakeList("Name");
    // TitleRows follows loTitles: it is 0 without it and 1 once it is set.
    EXPECT_EQ(List->TitleRows(), 0);
    List->SetListOptions({loTitles, loRowLines});
    EXPECT_EQ(List->TitleRows(), 1);
    EXPECT_TRUE(List->Options().Contains(dgTitles));
}

TEST_F(LookupListTest, TheLastColumnTakesWhatTheOthersLeave)
{
    struct Case {
        std::vector<int> Widths;
        int Client;
        bool Lines;
        int Expected;
    } Cases[] = {
        {{40, 30}, 200, false, 160}, {{40, 30}, 200, true, 159},  {{50}, 200, false, 200},
        {{190, 30}, 200, false, -1}, {{180, 30}, 200, false, 20}, {{186, 5}, 200, false, -1},
    };
    // The last column gets the client width minus the other columns: 200 - 40 = 160, or 159 with
    // lines. A single column takes all 200. A total over the client (190 + 30) gives -1, while 180
    // leaves 20. The last case shows a small remainder (200 - 186 = 14) also gives -1.
    for (const Case& C : Cases)
        EXPECT_EQ(LookupListLastColumnWidth(C.Widths, C.Client, C.Lines), C.Expected)
            << C.Widths[0] << " in " << C.Client;
}

TEST_F(LookupListTest, ValueAndDisplayFields)
{
    // "Id;Qty" gives two value fields in that order.
    TwwDBLookupList* List = MakeList("Id;Qty");
    EXPECT_EQ(List->ValueFieldCount(), 2);
    EXPECT_EQ(List->ValueField(0)->FieldName(), "Id");
    EXPECT_EQ(List->DisplayField()->FieldName(), "Id") << "without Selected: the value field";
    TStringList Lines;
    Lines.Add("Name\t20\tWho");
    List->SetSelected(&Lines);
    // The display field only changes to Name after UpdateLookupFields; setting Selected alone does
    // not change it.
    List->UpdateLookupFields(false);
    EXPECT_EQ(List->DisplayField()->FieldName(), "Name");

    // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the exception
    // type. The message quotes the whole lookup string, not just the missing field.
    EXPECT_THROW(
        {
            try {
                List->SetLookupField("Nope;Id");
            } catch (const EInvalidOperation& E) {
                EXPECT_STREQ(E.what(), "Field 'Nope;Id' not found");
                throw;
            }
        },
        EInvalidOperation);
}

TEST_F(LookupListTest, SetValueSearchesOnlyForAnotherDisplayField)
{
    TwwDBLookupList* List = MakeList("Name");
    // Searches is reset because building the list may already have searched.
    Combo.Searches = 0;
    // Name is both the value and the display field here, so the value is copied to DisplayValue
    // without a Locate, and "ABC" need not exist.
    List->SetValue("ABC");
    EXPECT_EQ(List->DisplayValue(), "ABC");
    EXPECT_EQ(Combo.Searches, 0) << "value field and display field are one";

    List->SetLookupField("Id");
    TStringList Lines;
    Lines.Add("Name\t20\tWho");
    List->SetSelected(&Lines);
    List->UpdateLookupFields(false);
    // With Id as the value and Name as the display, SetValue locates Id 7 and shows "Person 7". Id
    // 999 is not found, so Found turns false and DisplayValue becomes empty.
    List->SetValue("7");
    EXPECT_TRUE(List->Found());
    EXPECT_EQ(List->DisplayValue(), "Person 7");
    List->SetValue("999");
    EXPECT_FALSE(List->Found());
    EXPECT_EQ(List->DisplayValue(), "");
}

TEST_F(LookupListTest, ARowIsHighlightedOnlyWhenEveryValueMatches)
{
    TwwDBLookupList* List = MakeList("Id;Qty");
    Table->First();
    PumpEdits();
    List->SetValue("3");
    // Person 3 has Qty 3: its row matches V1 but not a V2 of "4".
    const int Row3 = 2;
    EXPECT_FALSE(List->IsHighlightedCell(0, Row3, {}, ""));
    Table->Locate("Id", Variant(3), {});
    // RecordChosen takes both values from the current record, so V1 and V2 both become "3" and row
    // 2 then matches every value.
    List->RecordChosen();
    EXPECT_EQ(List->Value(), "3");
    EXPECT_EQ(List->Value2(), "3");
    Table->First();
    PumpEdits();
    EXPECT_TRUE(List->IsHighlightedCell(0, Row3, {}, ""));
    EXPECT_EQ(List->SelectedRow(), Row3);
}

// With titles the highlighted record sits one grid row below its data row.
TEST_F(LookupListTest, UnderATitleRowTheHighlightIsOneRowLower)
{
    TwwDBLookupList* List = MakeList("Id");
    List->SetListOptions({loTitles, loRowLines});
    Table->First();
    PumpEdits();
    List->SetValue("3");
    Table->First();
    PumpEdits();
    // SelectedRow still counts data rows, while IsHighlightedCell uses grid rows, which the title
    // row shifts down by one.
    const int DataRow = 2;
    EXPECT_FALSE(List->IsHighlightedCell(0, DataRow, {}, ""));
    EXPECT_TRUE(List->IsHighlightedCell(0, DataRow + 1, {}, ""));
    EXPECT_EQ(List->SelectedRow(), DataRow);
}

// The last column takes the client width the others leave; the selected row follows a scroll
// and is lost when it leaves the rows shown.
TEST_F(LookupListTest, TheLastColumnFillsTheListAndTheSelectionFollowsScrolls)
{
    TwwPopupGrid* Popup = MakePopup();
    Popup->Selected()->Insert(0, "Id\t4\tId");
    // LayoutChanged makes the inserted Id entry take effect as a second column.
    Popup->LayoutChanged();
    PumpEdits();
    ASSERT_EQ(Popup->ColCount(), 2);
    EXPECT_EQ(Popup->ColWidths(0) + Popup->ColWidths(1), Popup->ClientWidth());
    Popup->SetSelectedRow(2);
    // The selected row moves against the scroll amount: from 2, +1 gives 1, then -3 gives 4. Then
    // +5 would give -1, outside the rows shown, so the selection is lost.
    Popup->Scroll(1);
    EXPECT_EQ(Popup->SelectedRow(), 1);
    Popup->Scroll(-3);
    EXPECT_EQ(Popup->SelectedRow(), 4);
    Popup->Scroll(5);
    EXPECT_EQ(Popup->SelectedRow(), -1);
}

// The first arrow on a list without a current value takes the first record (the key itself
// refused); the next ones move and take their records; each record taken is reported.
TEST_F(LookupListTest, ArrowsChooseRecords)
{
    TwwPopupGrid* Popup = MakePopup();
    std::vector<std::string> Chosen;
    Popup->OnClick = [&](TObject*) { Chosen.push_back(Popup->Value()); };
    // The table is moved off the first record, so the first arrow choosing "1" shows it goes to
    // the first record, not next to the table's current one.
    Table->MoveBy(5);
    PumpEdits();
    struct Step {
        Word Key;
        const char* Value;
    };
    for (const Step& S :
         {Step{VK_DOWN, "1"}, Step{VK_DOWN, "2"}, Step{VK_DOWN, "3"}, Step{VK_UP, "2"}}) {
        SCOPED_TRACE(S.Value);
        Key(Popup, S.Key);
        EXPECT_EQ(Popup->Value(), S.Value);
        EXPECT_EQ(Popup->DisplayValue(), std::string("Person ") + S.Value);
        EXPECT_EQ(Chosen.back(), S.Value);
    }
    const std::size_t Reports = Chosen.size();
    Key(Popup, VK_INSERT);
    // Insert produces no report and leaves the table on Id 2, where the last up arrow put it.
    EXPECT_EQ(Chosen.size(), Reports) << "Insert is refused";
    EXPECT_EQ(Table->FieldByName("Id")->AsInteger(), 2);
}

// A click on a row takes its record and closes the combo's list; the form stays active.
TEST_F(LookupListTest, AClickOnARowChoosesItAndClosesUp)
{
    TwwPopupGrid* Popup = MakePopup();
    auto* Other = Make<TEdit>(10, 200, 100, 21);
    Focus(Other);
    int Clicks = 0;
    Popup->OnClick = [&](TObject*) { ++Clicks; };
    // Y is the middle of the fourth row, assuming equal row heights. With no title row that row
    // holds Id 4.
    const int Y = Popup->RowHeights(0) * 3 + Popup->RowHeights(0) / 2;
    // The press and the release are injected separately into the popup's own window, both at the
    // same point.
    InjectMouseButton(Popup->Handle(), 0, true, 30, Y);
    InjectMouseButton(Popup->Handle(), 0, false, 30, Y);
    PumpEdits();
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(Popup->Value(), "4");
    EXPECT_EQ(Popup->DisplayValue(), "Person 4");
    EXPECT_EQ(Combo.CloseUps, 1);
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
    EXPECT_TRUE(Other->Focused());
}

TEST_F(LookupListTest, TheLookupTableCannotFeedTheListsOwnSource)
{
    TwwDBLookupList* List = MakeList("Name");
    // Both Source, which is also over Table, and the list's own LookupSource are refused.
    EXPECT_THROW(List->SetListDataSource(Source), EInvalidOperation);
    EXPECT_THROW(List->SetListDataSource(List->LookupSource()), EInvalidOperation);
}

TEST_F(LookupListTest, ARecordChosenIsTakenAndReported)
{
    TwwDBLookupList* List = MakeList("Id");
    TStringList Lines;
    Lines.Add("Name\t20\tWho");
    List->SetSelected(&Lines);
    List->UpdateLookupFields(false);
    int Clicks = 0;
    List->OnClick = [&](TObject*) { ++Clicks; };
    // The table is moved to Id 12 before RecordChosen, so the list takes that record and reports
    // it once through OnClick.
    Table->Locate("Id", Variant(12), {});
    List->RecordChosen();
    EXPECT_EQ(Clicks, 1);
    EXPECT_EQ(List->Value(), "12");
    EXPECT_EQ(List->DisplayValue(), "Person 12");
}

TEST_F(LookupListTest, ThePopupIsAToolWindowThatLeavesTheFocus)
{
    Combo.Lookup = Table;
    auto* Popup = new TwwPopupGrid(Form, &Combo);
    Popup->SetParent(Form);
    Popup->SetLookupTable(Table);
    Popup->SetLookupField("Name");
    Popup->HandleNeeded();
    PumpEdits();
    EXPECT_FALSE(Popup->TabStop());
    EXPECT_FALSE(Popup->TakesFocus());
    // EnsureFocus returns true at once even though the popup neither tabs to nor takes focus.
    EXPECT_TRUE(Popup->EnsureFocus()) << "succeeds at once";
    EXPECT_NE(GetWindowLong(Popup->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_NE(GetWindowLong(Popup->Handle(), GWL_STYLE) & WS_BORDER, 0);
    // Building the popup calls the host's DataChange at least once.
    EXPECT_GE(Combo.DataChanges, 1);
    // Combo.Source is null, so HostDataSource returns null and CanEdit is true.
    EXPECT_TRUE(Popup->CanEdit()) << "a combo without a data source";
}

} // namespace
