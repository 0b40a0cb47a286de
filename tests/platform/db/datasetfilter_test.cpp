// Filter, Filtered, FilterOptions, OnFilterRecord and Locate on a table of 40 people (Id,
// Name "P<id>", City by Id % 3: 0 Oslo, 1 Bergen, 2 Alta; Born null but for a few).
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/strings.h"
#include "tests/platform/db/datasettesting.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Filters : public DBTest::DataSetTest {
protected:
    // Born is set only where Id is a multiple of 5, to day Id % 9 + 1 of May 1990. Id 5 gets day
    // 6, Id 10 day 2, Id 25 day 8 and Id 35 day 9, which the date filter cases rely on. Ids 7 and
    // 8 get a prefixed name and Id 9 a non-ASCII name for the case-folding cases. The cities table
    // serves as a master source.
    Filters()
    {
        TDBFile File;
        File.Open(Folder + "people.sqlite");
        File.Execute("UPDATE people SET Born = '1990-05-0' || (Id % 9 + 1) WHERE Id % 5 = 0");
        File.Execute("UPDATE people SET Name = 'Ærlig ' || Name WHERE Id IN (7, 8)");
        File.Execute("UPDATE people SET Name = 'ſıp9' WHERE Id = 9");
        File.Execute("CREATE TABLE cities (Name VARCHAR(20) PRIMARY KEY)");
        File.Execute("INSERT INTO cities VALUES ('Alta'), ('Bergen'), ('Oslo')");
    }

    // Ids from the first shown record to the end.
    std::vector<int> Forward()
    {
        Table->First();
        return Walk(true);
    }
    // Ids from the last shown record to the start, reversed so the result compares directly with
    // Forward.
    std::vector<int> Backward()
    {
        Table->Last();
        std::vector<int> Ids = Walk(false);
        return {Ids.rbegin(), Ids.rend()};
    }
    // Ids 1 to 40 that the predicate keeps. Lambdas without captures convert to the plain function
    // pointer taken here.
    static std::vector<int> IdsWhere(bool (*Keep)(int))
    {
        std::vector<int> Ids;
        for (int I = 1; I <= 40; ++I)
            if (Keep(I))
                Ids.push_back(I);
        return Ids;
    }
};

// Ids 1 to 40, for cases that must keep every record.
std::vector<int> AllIds()
{
    std::vector<int> Ids;
    for (int I = 1; I <= 40; ++I)
        Ids.push_back(I);
    return Ids;
}

} // namespace

TEST_F(Filters, FilterTextsSelectTheirRecordsBothWays)
{
    const struct {
        const char* Text;
        TFilterOptions Options;
        std::vector<int> Ids;
    } Cases[] = {
        {"City = 'Oslo'", {}, IdsWhere([](int I) { return I % 3 == 0; })},
        {"City = 'oslo'", {}, {}},
        {"City = 'oslo'", {foCaseInsensitive}, IdsWhere([](int I) { return I % 3 == 0; })},
        {"[Name] = 'P1*'", {}, {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {"Name = 'P1*'", {foNoPartialCompare}, {}},
        {"Name = 'ærlig*'", {foCaseInsensitive}, {7, 8}},
        {"Id > 33 and not (City = 'Alta')", {}, {34, 36, 37, 39, 40}},
        {"Born IS NULL and Id < 7", {}, {1, 2, 3, 4, 6}},
        {"Born = '1990/05/06'", {}, {5}},
        {"Born >= '1990/05/08' or Born < '1990/05/03'", {}, {10, 25, 35}},
        {"Upper(City) = 'BERGEN' and Id <= 10", {}, {1, 4, 7, 10}},
        {"\"City\" like 'B%' and Id < 8 or Id = 40", {}, {1, 4, 7, 40}},
        {"", {}, AllIds()},
    };
    // Each case is checked in both directions, and the filtered count must equal the ids kept,
    // which returns to 40 once the filter is off.
    Table->Open();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        Table->SetFilterOptions(Case.Options);
        Table->SetFilter(Case.Text);
        Table->SetFiltered(true);
        EXPECT_EQ(Forward(), Case.Ids);
        EXPECT_EQ(Backward(), Case.Ids);
        EXPECT_EQ(Table->RecordCount(), static_cast<int>(Case.Ids.size()));
        Table->SetFiltered(false);
        EXPECT_EQ(Table->RecordCount(), 40);
    }
}

TEST_F(Filters, ATextThatDoesNotReadRaisesAndLeavesTheFilterAsItWas)
{
    const struct {
        const char* Text;
        const char* Names; // what the message names
    } Cases[] = {
        {"City = ", "position 8"}, {"City = 'Oslo", "position 8"},
        {"(Id > 3", "position 8"}, {"Id > 3 and", "position 11"},
        {"Nope = 1", "'Nope'"},    {"City = 'Oslo' Id", "position 15"},
    };
    Table->SetFilter("City = 'Bergen' and Id < 10");
    Table->SetFiltered(true);
    Table->Open();
    Table->Next();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Text);
        try {
            Table->SetFilter(Case.Text);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& E) {
            EXPECT_NE(std::string(E.Message()).find(Case.Names), std::string::npos) << E.Message();
        }
        // A text that fails to read leaves the old filter and the current record unchanged. Id 4
        // is the second Bergen record below 10.
        EXPECT_EQ(Table->Filter(), "City = 'Bergen' and Id < 10");
        EXPECT_EQ(Id(), 4); // not moved
        EXPECT_EQ(Forward(), (std::vector<int>{1, 4, 7}));
        // Moving away and back leaves Id 4 current again for the next case.
        Table->Next();
        Table->Prior();
    }
    // A closed dataset keeps the text; opening reads it, and fails without opening.
    Table->Close();
    // A closed dataset stores the text without reading it. Open reads it, raises and stays
    // inactive.
    Table->SetFilter("City = ");
    EXPECT_THROW(Table->Open(), EDatabaseError);
    EXPECT_FALSE(Table->Active());
    Table->SetFilter("City = 'Alta' and Id < 6");
    Table->Open();
    EXPECT_EQ(Forward(), (std::vector<int>{2, 5}));
}

TEST_F(Filters, FilteredTogglesTheTextAndTheEventAndEachChangeGoesToTheFirstRecord)
{
    std::vector<std::string> Seen;
    Table->SetFilter("Id <= 12");
    Table->Open();
    // Setting filter text while Filtered is off changes nothing.
    EXPECT_EQ(Table->RecordCount(), 40); // not filtered yet
    Table->SetOnFilterRecord([&](TDataSet* DataSet, bool& Accept) {
        EXPECT_EQ(DataSet->State(), dsFilter);
        Seen.push_back(DataSet->FieldByName("Name")->AsString());
        Accept = DataSet->FieldByName("Id")->AsInteger() % 2 == 0;
    });
    // Setting the event does not call it.
    EXPECT_TRUE(Seen.empty());
    Table->Last();
    // Turning filtering on from the last record goes to the first record shown. With both the text
    // and the event set, a record must pass both, so only the even Ids up to 12 remain.
    Table->SetFiltered(true);
    EXPECT_EQ(Id(), 2); // the first shown
    EXPECT_FALSE(Seen.empty());
    EXPECT_EQ(Forward(), (std::vector<int>{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(Backward(), (std::vector<int>{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(Table->RecordCount(), 6);
    EXPECT_EQ(Table->State(), dsBrowse);

    // The event alone, the text alone, neither.
    Table->SetFilter("");
    // With the text empty only the event applies, keeping the 20 even Ids.
    EXPECT_EQ(Table->RecordCount(), 20);
    Table->SetFilter("Id > 36");
    Table->SetOnFilterRecord(nullptr);
    EXPECT_EQ(Forward(), (std::vector<int>{37, 38, 39, 40}));
    DBTest::TRecordingLink Link;
    Link.SetDataSource(Source);
    Table->Last();
    Link.Heard.clear();
    Table->SetFiltered(false);
    // Turning filtering off also goes to the first record, and the link hears a change.
    EXPECT_EQ(Id(), 1);
    EXPECT_NE(std::find(Link.Heard.begin(), Link.Heard.end(), "changed"), Link.Heard.end());
    EXPECT_EQ(Table->RecordCount(), 40);
    Link.SetDataSource(nullptr);
}

TEST_F(Filters, AnExceptionFromTheEventReachesTheCallerAndTheDatasetStays)
{
    Table->Open();
    Table->MoveBy(3);
    Table->SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
        if (DataSet->FieldByName("Id")->AsInteger() == 2)
            throw std::runtime_error("record 2");
        Accept = true;
    });
    // The event's exception reaches the caller of SetFiltered, and the dataset stays in browse,
    // not in the filter state.
    EXPECT_THROW(Table->SetFiltered(true), std::runtime_error);
    EXPECT_EQ(Table->State(), dsBrowse);
    Table->SetOnFilterRecord([](TDataSet* DataSet, bool& Accept) {
        Accept = DataSet->FieldByName("Id")->AsInteger() < 20;
    });
    Table->SetFiltered(true);
    // Ids 1 to 19 pass the replacement event.
    EXPECT_EQ(Table->RecordCount(), 19);
    EXPECT_EQ(Table->State(), dsBrowse);
}

TEST_F(Filters, ABookmarkOfARecordTheFilterLeavesOutIsNotGoneTo)
{
    Table->Open();
    Table->MoveBy(2); // Id 3, Oslo
    TBookmark Oslo = Table->GetBookmark();
    Table->Next(); // Id 4, Bergen
    TBookmark Bergen = Table->GetBookmark();
    Table->SetFilter("City = 'Bergen'");
    Table->SetFiltered(true);
    // Turning the filter on went to Id 1, the first Bergen record, and two moves reach Id 7.
    Table->MoveBy(2); // Id 7
    EXPECT_FALSE(Table->BookmarkValid(Oslo));
    EXPECT_TRUE(Table->BookmarkValid(Bergen));
    // A bookmark of a record the filter hides is not valid, and going to it raises without moving.
    EXPECT_THROW(Table->GotoBookmark(Oslo), EDatabaseError);
    EXPECT_EQ(Id(), 7);
    Table->GotoBookmark(Bergen);
    EXPECT_EQ(Id(), 4);
    Table->SetFiltered(false);
    // With the filter off the same bookmark works again.
    Table->GotoBookmark(Oslo);
    EXPECT_EQ(Id(), 3);
    Table->FreeBookmark(Oslo);
    Table->FreeBookmark(Bergen);
}

TEST_F(Filters, LocateFindsTheFirstMatchInTheCurrentOrderAndMovesOnlyThen)
{
    const Variant None = Variant::Null();
    const struct {
        const char* Index; // IndexFieldNames
        const char* Filter;
        const char* Fields;
        Variant Values;
        TLocateOptions Options;
        // Each case reopens the table from the last record, so a failed Locate shows up as the
        // current Id left unchanged.
        int Found; // 0: none, the dataset stays
    } Cases[] = {
        {"", "", "Name", "P17", {}, 17},
        {"", "", "Name", "p17", {}, 0},
        {"", "", "Name", "p17", {loCaseInsensitive}, 17},
        {"", "", "Name", "P3", {loPartialKey}, 3},
        {"Name", "", "Name", "P3", {loPartialKey}, 3},
        {"", "", "Name", "P3*", {}, 0},
        {"", "", "Name", "ærlig", {loCaseInsensitive, loPartialKey}, 7},
        {"", "", "Name", "SIP", {loCaseInsensitive, loPartialKey}, 9},
        {"", "", "Name", "sIp9", {loCaseInsensitive}, 9},
        {"", "", "Name", "sip", {loCaseInsensitive}, 0},
        {"", "", "Name", "p?", {loCaseInsensitive, loPartialKey}, 0},
        {"", "", "Name", "[p]1", {loCaseInsensitive, loPartialKey}, 0},
        {"", "", "City;Id", VarArrayOf({"Alta", 29}), {}, 29},
        {"", "", "City;Id", VarArrayOf({"Alta", 30}), {}, 0},
        {"City;Name", "", "City", "Bergen", {}, 1},
        {"City;Name", "Id > 20", "City", "Bergen", {}, 22},
        {"", "", "Born", None, {}, 1},
        {"", "Id > 3", "Born", None, {}, 4},
        {"", "", "Born", Variant::FromDateTime(EncodeDate(1990, 5, 7)), {}, 15},
        {"", "City = 'Oslo'", "Id", 20, {}, 0},
        {"", "", "Id", "21", {}, 21},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Fields) + " " + Case.Filter + " by " + Case.Index);
        Table->Close();
        Table->SetIndexFieldNames(Case.Index);
        Table->SetFilter(Case.Filter);
        Table->SetFiltered(Case.Filter[0] != '\0');
        Table->Open();
        Table->Last();
        const int Before = Id();
        EXPECT_EQ(Table->Locate(Case.Fields, Case.Values, Case.Options), Case.Found != 0);
        EXPECT_EQ(Id(), Case.Found != 0 ? Case.Found : Before);
    }
    EXPECT_THROW(Table->Locate("Nope", 1, {}), EDatabaseError);
    // Two field names with one value raises, as does an unknown field.
    EXPECT_THROW(Table->Locate("City;Id", "Alta", {}), EDatabaseError);
}

TEST_F(Filters, LocateStaysUnderARangeAndAMaster)
{
    Table->SetIndexFieldNames("City;Name");
    Table->Open();
    Table->SetRange({"Bergen", "P2"}, {"Bergen", "P4"}); // P22, P25, P28, P31, P34, P37, P4
    // Locate searches only inside the range. The first name there starting with P3 is P31, and no
    // name starts with P1.
    EXPECT_TRUE(Table->Locate("Name", "P3", {loPartialKey}));
    EXPECT_EQ(Id(), 31);
    EXPECT_FALSE(Table->Locate("Name", "P1", {loPartialKey}));
    EXPECT_EQ(Id(), 31);
    Table->CancelRange();
    Table->Close();

    TTable Cities(&Owner);
    Cities.SetDatabaseName(Folder + "people.sqlite");
    Cities.SetTableName("cities");
    TDataSource CitySource(&Owner);
    CitySource.SetDataSet(&Cities);
    // The detail table follows the current city through its first index field, City.
    Table->SetMasterSource(&CitySource);
    Table->SetMasterFields("Name");
    Cities.Open();
    Table->Open();
    Cities.Next(); // Bergen
    // With Bergen current only Bergen people are visible, so Id 3, in Oslo, is not found.
    EXPECT_FALSE(Table->Locate("Id", 3, {}));
    EXPECT_TRUE(Table->Locate("Name", "p2", {loPartialKey, loCaseInsensitive}));
    EXPECT_EQ(Id(), 22);
    Table->Close();
    Cities.Close();
}

TEST_F(Filters, LookupReadsTheFirstMatchUnderTheFiltersWithoutMoving)
{
    Table->SetIndexFieldNames("City;Name");
    Table->Open();
    const struct {
        const char* Filter;
        const char* Keys;
        Variant Values;
        const char* Results;
        Variant Want; // Null for none
    } Cases[] = {
        {"", "City", "Bergen", "Id", 1},
        {"Id > 20", "City", "Bergen", "Name", "P22"},
        {"Id > 20", "City;Name", VarArrayOf({"Alta", "P23"}), "Id", 23},
        {"Id > 20", "City;Name", VarArrayOf({"Alta", "P2"}), "Id", Variant::Null()},
        {"", "Born", Variant::Null(), "Id", 11}, // P11 leads Alta
        {"", "Name", "p22", "Id", Variant::Null()},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Keys) + " filtered " + Case.Filter);
        Table->SetFilter(Case.Filter);
        Table->SetFiltered(Case.Filter[0] != '\0');
        // Starting from the second shown record lets the check after Lookup see whether the cursor
        // was put back.
        Table->First();
        Table->MoveBy(1);
        const int Here = Id();
        const Variant Got = Table->Lookup(Case.Keys, Case.Values, Case.Results);
        EXPECT_TRUE(Got == Case.Want) << (VarIsNull(Got) ? std::string("Null") : Got.AsString());
        EXPECT_EQ(Id(), Here);
        Table->Next();
        // Next gives record number 3, which shows Lookup left the cursor at the second record.
        EXPECT_EQ(Table->RecNo(), 3); // the cursor is back where the dataset reads
    }
    // Several result fields come back as an array in the order the names are listed.
    const Variant Both = Table->Lookup("Id", 22, "Name;City");
    EXPECT_EQ(Both[0].AsString(), "P22");
    EXPECT_EQ(Both[1].AsString(), "Bergen");
}

TEST_F(Filters, TheFilterPropertiesStreamAndAFilteredTableOpensFiltered)
{
    Table->SetFilter("City = 'alta' and [Name] = 'p1*'");
    Table->SetFilterOptions({foCaseInsensitive});
    Table->SetFiltered(true);
    // The filter text, options and Filtered flag must survive writing and reading the component.
    EXPECT_TRUE(TestSupport::StreamRoundTrip(Table));
    TStringStream Stream;
    Stream.WriteComponent(Table);
    TTable Read(nullptr);
    TStringStream In(Stream.DataString());
    In.ReadComponent(&Read);
    EXPECT_EQ(Read.Filter(), Table->Filter());
    EXPECT_TRUE(Read.Filtered());
    EXPECT_EQ(Read.FilterOptions(), TFilterOptions{foCaseInsensitive});
    Read.Open();
    EXPECT_EQ(Read.RecordCount(), 3); // P11, P14 and P17
    Read.Close();
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TTable>()));
}

TEST(LocateFolds, EveryCharacterTheAnsiFoldTakesToAnASCIILetterIsListed)
{
    // Every code point above ASCII is tried, skipping the surrogates, which cannot be encoded in
    // UTF-8. Any whose upper case is a single ASCII letter must be in that letter's fold list,
    // which keeps the case-insensitive matching in line with AnsiUpperCase.
    for (char32_t Code = 0x80; Code <= 0x10FFFF; ++Code) {
        if (Code >= 0xD800 && Code <= 0xDFFF)
            continue;
        std::string Text;
        AppendUtf8(Text, Code);
        const std::string Upper = AnsiUpperCase(Text);
        if (Upper.size() == 1 && Upper[0] >= 'A' && Upper[0] <= 'Z') {
            EXPECT_NE(AnsiLetterFoldsOf(Upper[0]).find(Text), std::string::npos)
                << "U+" << std::hex << static_cast<unsigned>(Code);
        }
    }
}
