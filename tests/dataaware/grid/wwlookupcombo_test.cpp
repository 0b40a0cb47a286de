// The lookup combo over 10,000 cities: the search delay on virtual time, completion as the user
// types over each search strategy, Backspace on an open list, search values cut to a field's
// size, texts a field cannot hold, free text, Escape, the key fields written back in
// linked-lookup mode, the data source that would feed the lookup table refused, the keys, wheel
// and clicks of an open list, and its place on the screen.
#include "dataaware/grid/wwlookupcombo.h"

#include "dataaware/grid/wwdbgrid.h"
#include "dataaware/grid/wwexportoptions.h"
#include "dataaware/grid/wwlookupcombobutton.h"
#include "dataaware/grid/wwlookupdropdown.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "tests/dataaware/grid/lookuptest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using LookupCombo = LookupComboTest;

TEST_F(LookupCombo, ANewComboHasItsDefaults)
{
    auto* Combo = MakeCombo(nullptr, "");
    EXPECT_EQ(Combo->Height(), 25);
    EXPECT_EQ(Combo->Style(), csDropDown);
    EXPECT_EQ(Combo->ButtonStyle(), cbsDownArrow);
    EXPECT_EQ(Combo->DropDownCount(), 8);
    EXPECT_EQ(Combo->SearchDelay(), 0);
    EXPECT_EQ(Combo->SearchTimer()->Interval(), 200u);
    EXPECT_FALSE(Combo->SearchTimer()->Enabled());
    EXPECT_TRUE(Combo->SeqSearchOptions().Contains(ssoEnabled));
    EXPECT_TRUE(Combo->OrderByDisplay());
    EXPECT_TRUE(Combo->UseTFields());
    EXPECT_EQ(Combo->DropDownGridOptions()->TitleLines(), 1);
    EXPECT_FALSE(Combo->ListVisible());
    EXPECT_NE(dynamic_cast<TwwLookupComboButton*>(Combo->Button()), nullptr);
}

// The list shows DropDownCount rows, fewer for a table with fewer records unless its height
// is fixed; a combo 20 pixels wide or less shows none.
TEST_F(LookupCombo, TheListsHeightFollowsTheRecords)
{
    auto* Query = new TQuery(Form);
    Query->SetDatabaseName(DBName());
    Query->SQL()->Add("SELECT * FROM cities WHERE Id <= 3");
    Query->Open();
    struct Case {
        TwwDBLookupListOptions Options;
        int Rows;
    };
    for (const Case& C : {Case{{}, 3}, Case{{loFixedDropDownHeight}, 8}}) {
        auto* Combo = MakeCombo(Query, "Name");
        Combo->SetListOptions(C.Options);
        Focus(Combo);
        Combo->DropDown();
        PumpEdits();
        ASSERT_TRUE(Combo->ListVisible());
        TwwPopupGrid* List = Combo->List();
        EXPECT_EQ(List->Height(), C.Rows * List->DefaultRowHeight() + 2);
        Combo->CloseUp(false);
        delete Combo;
    }
    auto* Narrow = MakeCombo(Query, "Name");
    Narrow->SetWidth(20);
    Focus(Narrow);
    Narrow->DropDown();
    EXPECT_FALSE(Narrow->ListVisible());
}

// A list cut to fewer records than its rows has no vertical bar; it has a horizontal one only
// when it is narrower than its columns but the last, and is then that bar higher.
TEST_F(LookupCombo, AListOfFewRecordsScrollsSidewaysOnlyWhenTooNarrow)
{
    auto* Query = new TQuery(Form);
    Query->SetDatabaseName(DBName());
    Query->SQL()->Add("SELECT * FROM cities WHERE Id <= 3");
    Query->Open();
    struct Case {
        int NameChars;
        TScrollStyle Bars;
    };
    for (const Case& C : {Case{10, ssNone}, Case{400, ssHorizontal}}) {
        SCOPED_TRACE(C.NameChars);
        auto* Combo = MakeCombo(Query, "Name");
        Combo->SetUseTFields(false);
        Combo->Selected()->Add("Name\t" + std::to_string(C.NameChars) + "\tName");
        Combo->Selected()->Add("Code\t4\tCode");
        Focus(Combo);
        Combo->DropDown();
        PumpEdits();
        ASSERT_TRUE(Combo->ListVisible());
        TwwPopupGrid* List = Combo->List();
        EXPECT_EQ(List->ScrollBars(), C.Bars);
        EXPECT_EQ(GetWindowLong(List->Handle(), GWL_STYLE) & WS_VSCROLL, 0) << "every row shows";
        const int Bar = C.Bars == ssHorizontal ? GetSystemMetrics(SM_CYHSCROLL) + 3 : 0;
        EXPECT_EQ(List->Height(), 3 * List->DefaultRowHeight() + 2 + Bar);
        Combo->CloseUp(false);
        delete Combo;
    }
}

// The list's window made again for its scroll bars leaves the typed text, its completion and
// the selection of the untyped rest as they were.
TEST_F(LookupCombo, TheTypedTextStaysWhileTheListIsCutToItsRecords)
{
    auto* Query = new TQuery(Form);
    Query->SetDatabaseName(DBName());
    Query->SQL()->Add("SELECT * FROM cities WHERE Id <= 5");
    Query->Open();
    auto* Combo = MakeCombo(Query, "Name");
    Combo->SetShowMatchText(true);
    Combo->SetAutoDropDown(true);
    Focus(Combo);
    TypeText("b");
    ASSERT_TRUE(Combo->ListVisible());
    EXPECT_EQ(Combo->List()->ScrollBars(), ssNone);
    EXPECT_EQ(Combo->Text(), "Bern");
    EXPECT_EQ(Combo->SelStart(), 1);
    EXPECT_EQ(Combo->SelLength(), 3);
    Combo->CloseUp(false);
}

// Opened by F4, the list selects the whole text, except that a completion's selection of the
// untyped rest stays.
TEST_F(LookupCombo, OpeningSelectsTheTextButKeepsACompletion)
{
    TQuery* Query = CityQuery();
    auto* Combo = MakeCombo(Query, "Name");
    Combo->SetShowMatchText(true);
    Focus(Combo);
    TypeText("be");
    ASSERT_EQ(Combo->Text(), "Bern");
    PressKey(VK_F4);
    ASSERT_TRUE(Combo->ListVisible());
    EXPECT_EQ(Combo->SelStart(), 2);
    EXPECT_EQ(Combo->SelLength(), 2);
    Combo->CloseUp(false);
    Combo->SetSelStart(1);
    Combo->SetSelLength(0);
    PressKey(VK_F4);
    ASSERT_TRUE(Combo->ListVisible());
    EXPECT_EQ(Combo->SelStart(), 0);
    EXPECT_EQ(Combo->SelLength(), 4) << "a caret alone: the whole text";
    Combo->CloseUp(false);
}

// The search runs SearchDelay (or 200) ms after the last key, once for quick typing.
TEST_F(LookupCombo, TheOpenListSearchesAfterTheDelayOnVirtualTime)
{
    struct Case {
        int SearchDelay;
        int Waited;
    };
    for (const Case& C : {Case{0, 200}, Case{500, 500}}) {
        SCOPED_TRACE(C.SearchDelay);
        TQuery* Query = CityQuery();
        auto* Combo = MakeCombo(Query, "Name");
        Combo->SetSearchDelay(C.SearchDelay);
        Focus(Combo);
        Combo->DropDown();
        PumpEdits();
        ASSERT_TRUE(Combo->ListVisible());
        TypeText("Berl");
        Spend(C.Waited - 10);
        EXPECT_NE(NameAt(Query), "Berlin") << "not yet";
        Spend(10);
        EXPECT_EQ(NameAt(Query), "Berlin");
        EXPECT_EQ(Combo->DisplayValue(), "Berlin");
        Combo->CloseUp(false);
        delete Combo;
    }
}

// Typing completes the text with the first match of each strategy, the untyped rest selected.
TEST_F(LookupCombo, TypeAheadCompletesWithTheUntypedRestSelected)
{
    enum Kind { PlainQuery, IndexedTable, CustomHandler };
    struct Case {
        Kind Strategy;
        const char* Typed;
        const char* Shown;
    };
    const std::vector<Case> Cases = {
        {PlainQuery, "ab", "Abel"}, // the table's order
        {PlainQuery, "abb", "Abbot"},
        {IndexedTable, "ab", "Abbot"}, // the name index's order
        {IndexedTable, "bergen", "Bergen"},
        {CustomHandler, "ab", "Abbot"}, // whatever the handler finds
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Typed);
        TDataSet* Table = nullptr;
        if (C.Strategy == PlainQuery)
            Table = CityQuery();
        else
            Table = CityTable();
        auto* Combo = MakeCombo(Table, "Name");
        Combo->SetShowMatchText(true);
        std::vector<std::string> Asked;
        if (C.Strategy == CustomHandler)
            // A handler of its own: Abbot for any beginning of its name.
            Combo->OnPerformCustomSearch = [&Asked](TObject*, TDataSet* Lookup, const std::string&,
                                                    const std::string& Value, bool, bool& Found) {
                Asked.push_back(Value);
                Found = AnsiUpperCase(std::string("Abbot")).rfind(AnsiUpperCase(Value), 0) == 0;
                if (Found)
                    Lookup->Locate("Name", Variant(std::string("Abbot")), {});
            };
        Focus(Combo);
        TypeText(C.Typed);
        const std::string Typed = C.Typed;
        EXPECT_EQ(Combo->Text(), C.Shown);
        EXPECT_EQ(Combo->SelStart(), static_cast<int>(Typed.size()));
        EXPECT_EQ(Combo->SelLength(), static_cast<int>(std::string(C.Shown).size() - Typed.size()));
        EXPECT_TRUE(Combo->Found());
        if (C.Strategy == CustomHandler) {
            EXPECT_FALSE(Asked.empty());
        }
        delete Combo;
    }
}

// Backspace on an open list marks the last search so that the search it starts does not
// complete the text again.
TEST_F(LookupCombo, BackspaceOnAnOpenListDoesNotCompleteAgain)
{
    TQuery* Query = CityQuery();
    auto* Combo = MakeCombo(Query, "Name");
    Combo->SetShowMatchText(true);
    Combo->SetListOptions(TwwDBLookupListOptions{loSearchOnBackspace});
    Focus(Combo);
    Combo->DropDown();
    PumpEdits();
    TypeText("berg");
    Spend(200);
    EXPECT_EQ(Combo->Text(), "Bergen");
    EXPECT_EQ(Combo->SelText(), "en");
    PressKey(VK_BACK);
    EXPECT_EQ(Combo->Text(), "Berg");
    PressKey(VK_BACK);
    EXPECT_EQ(Combo->Text(), "Ber");
    Spend(200);
    EXPECT_EQ(Combo->Text(), "Ber") << "searched, not completed";
    EXPECT_EQ(NameAt(Query), "Bern");
    Combo->CloseUp(false);
}

// A string field holds no more than its size in bytes: the value searched is cut, and never
// inside a character.
TEST_F(LookupCombo, SearchValuesAreCutToTheFieldsSizeOnWholeCharacters)
{
    struct Case {
        const char* Value;
        const char* Searched;
    };
    const std::vector<Case> Cases = {{"ABCDEF", "ABCD"}, {"ABX", "ABX"},   {"Zürich", "Zür"},
                                     {"Züü", "Zü"},      {"Ab日本", "Ab"}, {"Zü", "Zü"}};
    TwwTable* Table = CityTable();
    auto* Combo = MakeCombo(Table, "Code");
    std::string Asked;
    Combo->OnPerformCustomSearch = [&Asked](TObject*, TDataSet*, const std::string&,
                                            const std::string& Value, bool, bool& Found) {
        Asked = Value;
        Found = false;
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Value);
        Asked.clear();
        Combo->SetText(C.Value);
        Combo->LocateLookupValue(C.Value, "Code", false, false, false);
        EXPECT_EQ(Asked, C.Searched);
    }
    // Without a handler the cut value finds the city.
    Combo->OnPerformCustomSearch = nullptr;
    TQuery* Query = CityQuery();
    auto* Plain = MakeCombo(Query, "Code");
    Plain->SetText("Züü");
    EXPECT_TRUE(Plain->LocateLookupValue("Züü", "Code", true, true, false));
    EXPECT_EQ(NameAt(Query), "Zürich");
}

TEST(LookupSearchCut, Utf8CutsBackToTheCharactersStart)
{
    EXPECT_EQ(CutUtf8ToBytes("abcdef", 4), "abcd");
    EXPECT_EQ(CutUtf8ToBytes("ab", 4), "ab");
    EXPECT_EQ(CutUtf8ToBytes("Zürich", 2), "Z");
    EXPECT_EQ(CutUtf8ToBytes("Zürich", 3), "Zü");
    EXPECT_EQ(CutUtf8ToBytes("日本語", 4), "日");
    EXPECT_EQ(CutUtf8ToBytes("日本語", 6), "日本");
    EXPECT_EQ(CutUtf8ToBytes("😀x", 3), "");
}

// A text that no value of the field can be is not searched: nothing is found, nothing moves.
TEST_F(LookupCombo, ANonNumericTextOnAnIntegerFieldFindsNothing)
{
    TQuery* Query = CityQuery();
    auto* Combo = MakeCombo(Query, "Name");
    Query->Locate("Name", Variant(std::string("Oslo")), {});
    for (const char* Text : {"abc", "12x", ""}) {
        SCOPED_TRACE(Text);
        EXPECT_FALSE(Combo->LocateLookupValue(Text, "Pop", false, false, false));
        EXPECT_EQ(NameAt(Query), "Oslo");
    }
    EXPECT_TRUE(Combo->LocateLookupValue("400", "Pop", false, false, false));
    EXPECT_EQ(NameAt(Query), "Berlin");
    int Calls = 0;
    Combo->OnPerformCustomSearch = [&Calls](TObject*, TDataSet*, const std::string&,
                                            const std::string&, bool, bool&) { ++Calls; };
    EXPECT_FALSE(Combo->LocateLookupValue("abc", "Pop", false, false, false));
    EXPECT_EQ(Calls, 0) << "the handler is not asked either";
    // The key search of an indexed table likewise.
    auto* Indexed = MakeCombo(CityTable(), "Id");
    Indexed->Selected()->Add("Name\t30\tName");
    EXPECT_NO_THROW(Indexed->SetLookupValue("abc"));
    EXPECT_EQ(Indexed->Text(), "");
    Indexed->SetLookupValue("3");
    EXPECT_EQ(Indexed->Text(), "Bern");
}

// With the value field as display field a text no record holds is written when the list
// closes with acceptance.
TEST_F(LookupCombo, FreeTextIsWrittenWithDropDownStyle)
{
    TTable* Bound = Addresses();
    auto* Combo = CityNameCombo();
    EXPECT_EQ(Combo->Text(), "Bern");
    Focus(Combo);
    Combo->DropDown();
    PumpEdits();
    Combo->SelectAll();
    TypeText("Atlantis");
    PressKey(VK_RETURN);
    EXPECT_FALSE(Combo->ListVisible());
    EXPECT_EQ(Bound->FieldByName("CityName")->AsString(), "Atlantis");
    Bound->Post();
    EXPECT_EQ(StoredText("SELECT CityName FROM addresses WHERE Id = 1"), "Atlantis");
}

// A text cut to nothing clears the field, as an emptied edit does: null, not an empty string.
TEST_F(LookupCombo, AnEmptiedTextClearsTheField)
{
    TTable* Bound = Addresses();
    auto* Combo = CityNameCombo();
    Focus(Combo);
    Combo->SelectAll();
    PressKey(VK_DELETE);
    Make<TEdit>(10, 200, 100, 21)->SetFocus();
    PumpEdits();
    Bound->Post();
    EXPECT_EQ(StoredText("SELECT quote(CityName) FROM addresses WHERE Id = 1"), "NULL");
}

// Escape restores the text and value of entry; the bound field keeps its value.
TEST_F(LookupCombo, EscapeRestoresTheValuesOfEntry)
{
    for (bool Open : {true, false}) {
        SCOPED_TRACE(Open);
        TTable* Bound = Addresses();
        TwwTable* Table = CityTable();
        auto* Combo = MakeCombo(Table, "Id");
        Combo->Selected()->Add("Name\t30\tName");
        Combo->SetDataSource(Source);
        Combo->SetDataField("CityId");
        ASSERT_EQ(Combo->Text(), "Bern");
        EXPECT_EQ(Combo->LookupValue(), "3");
        Focus(Combo);
        if (Open) {
            PressKey(VK_F4);
            ASSERT_TRUE(Combo->ListVisible());
        }
        Combo->SelectAll();
        TypeText("Berl");
        Spend(200);
        PressKey(VK_ESCAPE);
        EXPECT_FALSE(Combo->ListVisible());
        EXPECT_EQ(Combo->Text(), "Bern");
        EXPECT_EQ(Combo->LookupValue(), "3");
        EXPECT_EQ(Bound->FieldByName("CityId")->AsInteger(), 3);
        delete Combo;
        Source->SetDataSet(nullptr);
    }
}

// Choosing a city writes the found city's keys into the bound record.
TEST_F(LookupCombo, APickedRecordIsWrittenIntoTheBoundField)
{
    TTable* Bound = Addresses();
    TwwTable* Table = CityTable();
    auto* Combo = MakeCombo(Table, "Id");
    Combo->Selected()->Add("Name\t30\tName");
    Combo->SetDataSource(Source);
    Combo->SetDataField("CityId");
    Focus(Combo);
    PressKey(VK_F4);
    Combo->SelectAll();
    TypeText("Berg");
    PressKey(VK_RETURN);
    EXPECT_FALSE(Combo->ListVisible());
    EXPECT_EQ(Combo->Text(), "Bergen");
    EXPECT_EQ(Bound->FieldByName("CityId")->AsInteger(), 5);
}

// A grid column whose cells a lookup combo edits shows, and exports, each row's own display text,
// not the current record's in every row.
TEST_F(LookupCombo, EachRowOfALookupColumnShowsItsOwnDisplayText)
{
    TTable* Bound = Addresses();
    TwwTable* Names = CityTable();
    auto* Combo = MakeCombo(Names, "Id");
    Combo->SetName("CityCombo");
    Combo->Selected()->Add("Name\t30\tName");
    Combo->SetDataSource(Source);
    Combo->SetDataField("CityId");
    auto* Grid = new TwwDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 60, 300, 120);
    Grid->SetUseTFields(false);
    TStringList Columns;
    Columns.Add("Id\t4\tNo.");
    Columns.Add("CityId\t12\tCity");
    Grid->SetSelected(&Columns);
    Grid->Editing()->ControlType()->Add("CityId;LookupCombo;CityCombo");
    Grid->SetDataSource(Source);
    PumpEdits();
    Bound->First();
    PumpEdits();
    std::string Display;
    ASSERT_TRUE(Combo->MapDisplayValue("7", Display));
    EXPECT_EQ(Display, "Oslo") << "another row's value, the current record on Bern";
    ASSERT_TRUE(Combo->MapDisplayValue("99999", Display));
    EXPECT_EQ(Display, "99999") << "a value no record holds shows as it is stored";
    EXPECT_EQ(Combo->Text(), "Bern");
    EXPECT_EQ(Names->FieldByName("Name")->AsString(), "Bern") << "the lookup table stays";

    Grid->ExportOptions()->SetFileName(Temp.Path() + "out.txt");
    Grid->ExportOptions()->Save();
    const std::string Exported = TestSupport::ReadAll(Temp.Path() + "out.txt");
    EXPECT_NE(Exported.find("\"1\",\"Bern\""), std::string::npos) << Exported;
    EXPECT_NE(Exported.find("\"2\",\"Oslo\""), std::string::npos) << Exported;
}

// Addresses with persistent fields and the lookup field City (country and code looked up in
// the cities), bound to Source.
TTable* AddressesWithCityLookup(TComponent* Owner, const std::string& DB, TDataSource* Source)
{
    auto* Shown = new TTable(Owner);
    Shown->SetDatabaseName(DB);
    Shown->SetTableName("cities.db");
    Shown->Open();
    auto* Bound = new TTable(Owner);
    Bound->SetDatabaseName(DB);
    Bound->SetTableName("addresses.db");
    const std::vector<std::pair<std::string, int>> Columns = {
        {"Id", 0}, {"CityId", 0}, {"CityName", 30}, {"Country", 2}, {"CityCode", 4}};
    for (const auto& [Name, Size] : Columns) {
        TField* F = Size == 0 ? static_cast<TField*>(new TIntegerField(Owner))
                              : static_cast<TField*>(new TStringField(Owner));
        if (Size > 0)
            F->SetSize(Size);
        F->SetFieldName(Name);
        F->SetDataSet(Bound);
    }
    auto* City = new TStringField(Owner);
    City->SetFieldName("City");
    City->SetSize(30);
    City->SetLookup(true);
    City->SetKeyFields("Country;CityCode");
    City->SetLookupDataSet(Shown);
    City->SetLookupKeyFields("Country;Code");
    City->SetLookupResultField("Name");
    City->SetDataSet(Bound);
    Source->SetDataSet(Bound);
    Bound->Open();
    return Bound;
}

// A lookup field's keys take the chosen city's country and code; the field itself is not
// written. A detail lookup table (the cities of the address's country) writes the last key only.
TEST_F(LookupCombo, LinkedLookupModeWritesTheKeyFields)
{
    struct Case {
        bool Detail;
        const char* Typed;
        const char* Country;
        const char* Code;
        const char* Shown;
    };
    for (const Case& C :
         {Case{false, "Berli", "DE", "BER", "Berlin"}, Case{true, "Zü", "CH", "Zür", "Zürich"}}) {
        SCOPED_TRACE(C.Typed);
        TTable* Bound = AddressesWithCityLookup(Form, DBName(), Source);
        TwwTable* Table = nullptr;
        if (C.Detail) {
            Table = new TwwTable(Form);
            Table->SetDatabaseName(DBName());
            Table->SetTableName("cities.db");
            Table->SetIndexName("ByCountryCode");
            Table->SetMasterSource(Source);
            Table->SetMasterFields("Country");
            Table->Open();
        } else {
            Table = CityTable();
        }
        auto* Combo = MakeCombo(Table, "");
        Combo->Selected()->Add("Name\t30\tName");
        Combo->SetDataSource(Source);
        Combo->SetDataField("City");
        EXPECT_EQ(Combo->LookupField(), "Country;Code") << "from the lookup field's keys";
        EXPECT_TRUE(Combo->IsLinkedLookup());
        EXPECT_EQ(Combo->Text(), "Bern");
        Focus(Combo);
        PressKey(VK_F4);
        Combo->SelectAll();
        TypeText(C.Typed);
        PressKey(VK_RETURN);
        EXPECT_FALSE(Combo->ListVisible());
        EXPECT_EQ(Bound->FieldByName("Country")->AsString(), C.Country);
        EXPECT_EQ(Bound->FieldByName("CityCode")->AsString(), C.Code);
        EXPECT_EQ(Bound->FieldByName("CityId")->AsInteger(), 3) << "other fields untouched";
        EXPECT_EQ(Combo->Text(), C.Shown);
        Bound->Cancel();
        delete Combo;
        Source->SetDataSet(nullptr);
    }
}

TEST_F(LookupCombo, TheDataSourceOfTheLookupTableIsRefused)
{
    TTable* Bound = Addresses();
    TwwTable* Table = CityTable();
    auto* CitySource = new TDataSource(Form);
    CitySource->SetDataSet(Table);
    auto* Combo = MakeCombo(Table, "Id");
    Combo->SetDataSource(Source);
    try {
        Combo->SetDataSource(CitySource);
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& E) {
        EXPECT_STREQ(E.what(), "Unable to use duplicate DataSource and LookupSource");
    }
    EXPECT_EQ(Combo->DataSource(), Source) << "the old source kept";
    EXPECT_THROW(Combo->SetLookupTable(Bound), EInvalidOperation);
    EXPECT_EQ(Combo->LookupTable(), Table);
}

TEST_F(LookupCombo, AMissingLookupFieldIsNamed)
{
    TwwTable* Table = CityTable();
    auto* Combo = MakeCombo(Table, "Name");
    try {
        Combo->SetLookupField("Nowhere;Name");
        ADD_FAILURE() << "no exception";
    } catch (const EInvalidOperation& E) {
        EXPECT_STREQ(E.what(), "Field 'Nowhere;Name' not found");
    }
}

// F4 and Alt+Down open; Alt+F4 does not; a click elsewhere closes through the shared hook.
TEST_F(LookupCombo, KeysOpenTheListAndAClickElsewhereClosesIt)
{
    TQuery* Query = CityQuery();
    auto* Combo = MakeCombo(Query, "Name");
    auto* Other = Make<TEdit>(10, 200, 100, 21);
    Focus(Combo);
    PressKey(VK_F4);
    EXPECT_TRUE(Combo->ListVisible());
    EXPECT_TRUE(LookupComboMouseHookInstalled());
    PressKey(VK_F4);
    EXPECT_TRUE(Combo->ListVisible()) << "F4 on an open list moves in it";
    Combo->CloseUp(false);
    EXPECT_FALSE(LookupComboMouseHookInstalled());
    PressKey(VK_DOWN, {VK_MENU});
    EXPECT_TRUE(Combo->ListVisible());
    // A press on the form outside the list and the combo, the focus staying.
    InjectMouseButton(Form->Handle(), 0, true, 350, 250);
    InjectMouseButton(Form->Handle(), 0, false, 350, 250);
    PumpEdits();
    EXPECT_TRUE(Combo->Focused());
    EXPECT_FALSE(Combo->ListVisible());
    EXPECT_FALSE(LookupComboMouseHookInstalled());
    (void)Other;
}

// A list-only combo ignores Backspace and Delete while closed unless the clear key is allowed;
// then the whole text selected and deleted clears the value.
TEST_F(LookupCombo, TheClearKeyOfAListOnlyCombo)
{
    TwwTable* Table = CityTable();
    auto* Combo = MakeCombo(Table, "Id");
    Combo->Selected()->Add("Name\t30\tName");
    Combo->SetStyle(csDropDownList);
    Combo->SetLookupValue("3");
    ASSERT_EQ(Combo->Text(), "Bern");
    Focus(Combo);
    for (int Key : {VK_BACK, VK_DELETE}) {
        Combo->SelectAll();
        PressKey(Key);
        EXPECT_EQ(Combo->Text(), "Bern");
        EXPECT_EQ(Combo->LookupValue(), "3");
    }
    Combo->SetAllowClearKey(true);
    Combo->SelectAll();
    PressKey(VK_DELETE);
    EXPECT_EQ(Combo->Text(), "");
    EXPECT_EQ(Combo->LookupValue(), "");
}

// With AutoDropDown a typed letter searches and drops the list down.
TEST_F(LookupCombo, AutoDropDownOpensTheListOnTyping)
{
    TQuery* Query = CityQuery();
    auto* Combo = MakeCombo(Query, "Name");
    Combo->SetAutoDropDown(true);
    Focus(Combo);
    TypeText("os");
    EXPECT_TRUE(Combo->ListVisible());
    EXPECT_EQ(Combo->Text(), "os");
    EXPECT_EQ(NameAt(Query), "Oslo");
    PressKey(VK_RETURN);
    EXPECT_FALSE(Combo->ListVisible());
    EXPECT_EQ(Combo->Text(), "Oslo");
}

// Up and Down (and the wheel) move in an open list and take its record into the edit; without
// Alt they do not open a closed one.
TEST_F(LookupCombo, ArrowsAndTheWheelMoveInAnOpenList)
{
    TQuery* Query = CityQuery();
    auto* Combo = MakeCombo(Query, "Name");
    Combo->SetText("Bern");
    Focus(Combo);
    PressKey(VK_DOWN);
    EXPECT_FALSE(Combo->ListVisible());
    PressKey(VK_F4);
    ASSERT_TRUE(Combo->ListVisible());
    EXPECT_EQ(NameAt(Query), "Bern");
    struct Step {
        int Key;
        const char* Shown;
    };
    for (const Step& S :
         {Step{VK_DOWN, "Berlin"}, Step{VK_DOWN, "Bergen"}, Step{VK_UP, "Berlin"}}) {
        PressKey(S.Key);
        EXPECT_EQ(Combo->Text(), S.Shown);
        EXPECT_EQ(NameAt(Query), S.Shown);
        EXPECT_TRUE(Combo->ListVisible());
    }
    InjectMouseWheel(Combo->Handle(), -120, 20, 10);
    PumpEdits();
    EXPECT_EQ(Combo->Text(), "Bergen");
    PressKey(VK_RETURN);
    EXPECT_FALSE(Combo->ListVisible());
    EXPECT_EQ(Combo->Text(), "Bergen");
}

// The list opens on the desktop under the combo, its left edge at the combo's client origin
// and its top one pixel over the combo's bottom, at least as wide as the combo less 4.
TEST_F(LookupCombo, TheListOpensUnderTheCombo)
{
    auto* Combo = MakeCombo(CityQuery(), "Name");
    Focus(Combo);
    PressKey(VK_F4);
    ASSERT_TRUE(Combo->ListVisible());
    TRect R;
    GetWindowRect(Combo->List()->Handle(), R);
    const TPoint Origin = Combo->ClientToScreen(TPoint{0, 0});
    EXPECT_EQ(R.Left, Origin.X);
    EXPECT_EQ(R.Top, Origin.Y + Combo->Height() - 1);
    EXPECT_GE(R.Width(), Combo->Width() - 4);
    EXPECT_EQ(GetParent(Combo->List()->Handle()), HWND(0)) << "on the desktop";
    EXPECT_TRUE(Combo->Focused()) << "the focus stays in the edit";
}

// A click on the button opens the list and the next closes it; a click on one of its rows
// takes that city, writes it and closes the list.
TEST_F(LookupCombo, TheButtonTogglesAndAClickedRowIsTaken)
{
    TTable* Bound = Addresses();
    TwwTable* Table = CityTable();
    auto* Combo = MakeCombo(Table, "Id");
    Combo->Selected()->Add("Name\t30\tName");
    Combo->SetDataSource(Source);
    Combo->SetDataField("CityId");
    Focus(Combo);
    TWinControl* Holder = Combo->ButtonContainer();
    const TPoint Button{Holder->Width() / 2, Holder->Height() / 2};
    for (bool Open : {true, false}) {
        InjectMouseButton(Holder->Handle(), 0, true, Button.X, Button.Y);
        InjectMouseButton(Holder->Handle(), 0, false, Button.X, Button.Y);
        PumpEdits();
        EXPECT_EQ(Combo->ListVisible(), Open);
    }
    EXPECT_EQ(Combo->Text(), "Bern");
    PressKey(VK_F4);
    ASSERT_TRUE(Combo->ListVisible());
    TwwPopupGrid* List = Combo->List();
    const int Y = List->DefaultRowHeight() * 2 + List->DefaultRowHeight() / 2;
    InjectMouseButton(List->Handle(), 0, true, 20, Y);
    InjectMouseButton(List->Handle(), 0, false, 20, Y);
    PumpEdits();
    EXPECT_FALSE(Combo->ListVisible());
    const std::string Taken = NameAt(Table);
    EXPECT_NE(Taken, "Bern");
    EXPECT_EQ(Combo->Text(), Taken);
    EXPECT_EQ(Bound->FieldByName("CityId")->AsInteger(), Table->FieldByName("Id")->AsInteger());
    EXPECT_TRUE(Combo->Focused());
}

// A list-only combo takes no typing: a click anywhere on its edit toggles the list.
TEST_F(LookupCombo, AListOnlyComboTogglesOnAClick)
{
    TQuery* Query = CityQuery();
    auto* Combo = MakeCombo(Query, "Name");
    Combo->SetStyle(csDropDownList);
    Focus(Combo);
    for (bool Open : {true, false}) {
        InjectMouseButton(Combo->Handle(), 0, true, 20, 10);
        InjectMouseButton(Combo->Handle(), 0, false, 20, 10);
        PumpEdits();
        EXPECT_EQ(Combo->ListVisible(), Open);
    }
}

TEST_F(LookupCombo, DropDownWithoutALookupTableWarns)
{
    auto* Combo = MakeCombo(nullptr, "");
    TScriptedDialogs Dialogs;
    Dialogs.Answer(mrOk);
    Combo->DropDown();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Text, "No lookup table specified!");
    EXPECT_FALSE(Combo->ListVisible());
}

} // namespace
