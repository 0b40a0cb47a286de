/*
 * Tests TEngineCursor, a cursor over a SQLite table that walks one index order while holding only
 * a window of rows, and offers record numbers, bookmarks by row id, ranges, key seeks, filters and
 * writes. The fixture creates the people table from DBTest::PeopleTable and inserts the sixty rows
 * of People() in one transaction. Expected builds the order a test should see by sorting those
 * same rows in C++ with a comparer that mirrors the index, breaking ties by Id. WalkForward and
 * WalkBackward read a whole order through the cursor while checking the window bound and the
 * record numbers, so most tests compare a walk against Expected. Some tests open a second
 * connection on the file, either to change rows behind the cursor or to ask SQLite directly which
 * row a lookup should find.
 */
#include "platform/db/enginecursor.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/strings.h"
#include "tests/platform/db/dbtesttables.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

// One row as the tests model it: an empty Name stands for a NULL column, and Born is never filled.
struct TPerson {
    int Id;
    std::optional<std::string> Name;
    std::string City;
};

// Repeats that differ only in case ("Bob"/"BOB", "ann"/"Ann") make the folded and the byte-wise
// orders differ.
const char* const PersonNames[] = {"ann", "Bob", "carl", "Dora", "eve", "BOB", "Ann"};
const char* const PersonCities[] = {"Oslo", "Bergen", "Oslo", "Tromso", "Alta"};

// Sixty people, a few without a name, names repeated in both cases.
std::vector<TPerson> People()
{
    std::vector<TPerson> Result;
    // For example, Id 12 gets PersonNames[12 % 7] = "BOB" and PersonCities[12 % 5] = "Oslo".
    for (int Id = 1; Id <= 60; ++Id) {
        TPerson P{Id, std::nullopt, PersonCities[Id % 5]};
        // Ids 17, 34 and 51 are the multiples of 17 and keep a NULL name.
        if (Id % 17 != 0)
            P.Name = PersonNames[Id % 7];
        Result.push_back(P);
    }
    return Result;
}

// SQLite's order: NULL first, then by bytes, or by bytes with ASCII letters folded.
int CompareNames(const std::optional<std::string>& A, const std::optional<std::string>& B,
                 bool NoCase)
{
    // A NULL comes before any string, and two NULLs tie: with only A null the result is 0 - 1 =
    // -1.
    if (!A || !B)
        return (A ? 1 : 0) - (B ? 1 : 0);
    return NoCase ? CompareText(*A, *B) : CompareStr(*A, *B);
}

class EngineCursor : public TempFolderTest {
protected:
    EngineCursor()
    {
        // A fixture object is made for each test, so every test starts from the same sixty rows.
        File.Open(Folder + "people.sqlite");
        File.CreateTable(DBTest::PeopleTable());
        // One prepared statement serves all sixty rows: Reset readies it for the next bindings,
        // and the transaction makes the inserts a single commit.
        TDBStatement Insert(File, "INSERT INTO people (Id, Name, City) VALUES (?, ?, ?)");
        File.StartTransaction();
        for (const TPerson& P : People()) {
            Insert.Reset();
            Insert.BindInt64(1, P.Id);
            // A missing name is bound as NULL typed ftString, so the column holds a real NULL
            // rather than text.
            Insert.Bind(2, P.Name ? Variant(*P.Name) : Null(), ftString);
            Insert.BindText(3, P.City);
            Insert.Execute();
        }
        File.Commit();
    }

    // The Ids in the people's order under Less (the row id, which is the Id, breaks ties).
    static std::vector<int> Expected(const std::function<int(const TPerson&, const TPerson&)>& Cmp,
                                     const std::function<bool(const TPerson&)>& Keep = {})
    {
        std::vector<TPerson> List;
        for (const TPerson& P : People())
            if (!Keep || Keep(P))
                List.push_back(P);
        // On a tie Cmp gives 0 and Id decides. For example, under ByName "Ann" (Id 6) and "ann"
        // (Id 7) tie without case, so Id 6 comes first, as the cursor's row id order puts it.
        std::sort(List.begin(), List.end(), [&](const TPerson& A, const TPerson& B) {
            int Order = Cmp(A, B);
            return Order != 0 ? Order < 0 : A.Id < B.Id;
        });
        std::vector<int> Ids;
        for (const TPerson& P : List)
            Ids.push_back(P.Id);
        return Ids;
    }

    // Every Id from First to the end, checking that the cursor never holds more than a window.
    static std::vector<int> WalkForward(TEngineCursor& Cursor)
    {
        std::vector<int> Ids;
        // First and Next return false once there is no record, which ends the loop; RecNo must
        // equal the number of rows walked so far, counted from 1.
        for (bool More = Cursor.First(); More; More = Cursor.Next()) {
            // BufferedCount must stay within WindowSize at every step, so the cursor is shown not
            // to cache the whole order.
            EXPECT_LE(Cursor.BufferedCount(), Cursor.WindowSize());
            // Values[0] is the Id column, the table's first field.
            Ids.push_back(Cursor.Current()->Values[0].AsInteger());
            EXPECT_EQ(Cursor.RecNo(), static_cast<Int64>(Ids.size()));
        }
        return Ids;
    }

    static std::vector<int> WalkBackward(TEngineCursor& Cursor)
    {
        std::vector<int> Ids;
        // The count is taken once before the walk. RecNo then counts down from it: with 60 rows
        // the last is 60, and two steps back it is 58.
        const Int64 Count = Cursor.RecordCount();
        for (bool More = Cursor.Last(); More; More = Cursor.Prior()) {
            EXPECT_EQ(Cursor.RecNo(), Count - static_cast<Int64>(Ids.size()));
            Ids.push_back(Cursor.Current()->Values[0].AsInteger());
        }
        // Reversed so the result reads in forward order and compares directly with Expected.
        std::reverse(Ids.begin(), Ids.end());
        return Ids;
    }

    static int CurrentId(const TEngineCursor& Cursor)
    {
        // -1 stands for no current record; no row has that Id.
        return Cursor.Current() ? Cursor.Current()->Values[0].AsInteger() : -1;
    }

    // Opened by the constructor and shared by the cursor and by any statement a test makes on it.
    TDBFile File;
};

} // namespace

TEST_F(EngineCursor, WalksEachIndexOrderAcrossWindowsBothWays)
{
    struct Case {
        std::string Index;
        std::function<int(const TPerson&, const TPerson&)> Cmp;
    };
    // Each comparer mirrors its index in PeopleTable: ByName folds case, ByCityName compares both
    // terms by bytes, and ByIdDown reverses Id.
    const std::vector<Case> Cases = {
        {"", [](const TPerson& A, const TPerson& B) { return A.Id - B.Id; }},
        {"ByName",
         [](const TPerson& A, const TPerson& B) { return CompareNames(A.Name, B.Name, true); }},
        {"ByCityName",
         [](const TPerson& A, const TPerson& B) {
             int City = CompareStr(A.City, B.City);
             return City != 0 ? City : CompareNames(A.Name, B.Name, false);
         }},
        {"ByIdDown", [](const TPerson& A, const TPerson& B) { return B.Id - A.Id; }},
    };
    // A window of 7 rows against 60 means each walk crosses several window reads in each
    // direction.
    TEngineCursor Cursor(File, "people", 7);
    for (const Case& C : Cases) {
        SCOPED_TRACE("index '" + C.Index + "'");
        // The same cursor is reused for every case; changing the index starts the next walk on the
        // new order.
        Cursor.SetIndexName(C.Index);
        const std::vector<int> Order = Expected(C.Cmp);
        EXPECT_EQ(WalkForward(Cursor), Order);
        EXPECT_EQ(WalkBackward(Cursor), Order);
        EXPECT_EQ(Cursor.RecordCount(), 60);
    }
    // SetIndexFieldNames picks the index whose leading field matches the given name, here without
    // regard to case, so "city" finds ByCityName. Born leads no index, so asking for it throws.
    Cursor.SetIndexFieldNames("city");
    EXPECT_EQ(Cursor.Index()->Name, "ByCityName");
    EXPECT_THROW(Cursor.SetIndexName("Nothing"), EDatabaseError);
    EXPECT_THROW(Cursor.SetIndexFieldNames("Born"), EDatabaseError);
}

TEST_F(EngineCursor, RangesLimitTheWalkAndTheCount)
{
    struct Case {
        std::string Index;
        std::vector<Variant> Low, High;
        bool LowExclusive, HighExclusive;
        std::function<int(const TPerson&, const TPerson&)> Cmp;
        std::function<bool(const TPerson&)> Keep;
    };
    auto ByCityName = [](const TPerson& A, const TPerson& B) {
        int City = CompareStr(A.City, B.City);
        return City != 0 ? City : CompareNames(A.Name, B.Name, false);
    };
    auto ByName = [](const TPerson& A, const TPerson& B) {
        return CompareNames(A.Name, B.Name, true);
    };
    // Bounds are key prefixes. A one-term bound on ByCityName covers every name in its city, and
    // an exclusive bound drops only the rows equal to it on the bound's own terms.
    const std::vector<Case> Cases = {
        {"ByCityName",
         {"Oslo"},
         {"Oslo"},
         false,
         false,
         ByCityName,
         [](const TPerson& P) { return P.City == "Oslo"; }},
        {"ByCityName",
         {"Oslo", "Bob"},
         {"Oslo", "carl"},
         false,
         false,
         ByCityName,
         [](const TPerson& P) {
             // std::string compares by bytes, as this index compares names: "BOB" falls below
             // "Bob" because 'O' sorts before 'o', so it is left out.
             return P.City == "Oslo" && P.Name && *P.Name >= "Bob" && *P.Name <= "carl";
         }},
        {"ByIdDown",
         {40},
         {30},
         false,
         false,
         [](const TPerson& A, const TPerson& B) { return B.Id - A.Id; },
         [](const TPerson& P) { return P.Id <= 40 && P.Id >= 30; }},
        {"ByIdDown",
         {40},
         {30},
         true,
         true,
         [](const TPerson& A, const TPerson& B) { return B.Id - A.Id; },
         [](const TPerson& P) { return P.Id < 40 && P.Id > 30; }},
        // Each bound leaves its own key out on its own.
        {"ByIdDown",
         {40},
         {30},
         true,
         false,
         [](const TPerson& A, const TPerson& B) { return B.Id - A.Id; },
         [](const TPerson& P) { return P.Id < 40 && P.Id >= 30; }},
        {"ByCityName",
         {"Bergen"},
         {"Oslo", "Bob"},
         false,
         true,
         ByCityName,
         [](const TPerson& P) {
             // A NULL name sorts first, so Id 17 (Oslo, no name) is inside. Id 7 (Oslo, "ann") is
             // outside, since a lowercase 'a' sorts after 'B' by bytes.
             return (P.City == "Bergen") ||
                    (P.City == "Oslo" && (!P.Name || CompareStr(*P.Name, "Bob") < 0));
         }},
        {"ByName",
         {"b"},
         {"CARL"},
         false,
         false,
         ByName,
         [](const TPerson& P) {
             // ByName folds case, so "b" to "CARL" takes every Bob, BOB and carl but no row with a
             // NULL name.
             return P.Name && CompareText(*P.Name, "b") >= 0 && CompareText(*P.Name, "carl") <= 0;
         }},
        {"",
         {55},
         {},
         false,
         false,
         [](const TPerson& A, const TPerson& B) { return A.Id - B.Id; },
         [](const TPerson& P) { return P.Id >= 55; }},
    };
    // A window of 4 makes even the short ranges span several window reads.
    TEngineCursor Cursor(File, "people", 4);
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const Case& C = Cases[I];
        SCOPED_TRACE("case " + std::to_string(I));
        Cursor.SetIndexName(C.Index);
        Cursor.SetRange(C.Low, C.High, C.LowExclusive, C.HighExclusive);
        const std::vector<int> Order = Expected(C.Cmp, C.Keep);
        // Keeps any case from having an empty range, in which the walks would agree trivially.
        ASSERT_FALSE(Order.empty());
        EXPECT_EQ(WalkForward(Cursor), Order);
        EXPECT_EQ(WalkBackward(Cursor), Order);
        EXPECT_EQ(Cursor.RecordCount(), static_cast<Int64>(Order.size()));
        // Outside the range nothing is found, even by bookmark.
        Cursor.First();
        EXPECT_EQ(Cursor.RecNo(), 1);
        // Only the first Id outside the range is tried; jumping to it by bookmark must fail.
        for (int Id = 1; Id <= 60; ++Id)
            if (std::find(Order.begin(), Order.end(), Id) == Order.end()) {
                EXPECT_FALSE(Cursor.GotoBookmark(Id)) << Id;
                break;
            }
        // Cancelling the range restores the full count of 60 before the next case sets its own
        // range.
        Cursor.CancelRange();
        EXPECT_EQ(Cursor.RecordCount(), 60);
    }
}

TEST_F(EngineCursor, GoesToARecordNumberDirectly)
{
    struct TCase {
        const char* Index;
        std::vector<Variant> Low, High;
    };
    // NULL names come first by name (their own segment); a range by city and name.
    const std::vector<TCase> Cases = {
        {"", {}, {}},
        {"ByName", {}, {}},
        {"ByIdDown", {}, {}},
        {"ByCityName", {Variant("Bergen")}, {Variant("Oslo")}},
    };
    TEngineCursor Cursor(File, "people", 4);
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Index);
        Cursor.SetIndexName(C.Index);
        if (!C.Low.empty())
            Cursor.SetRange(C.Low, C.High);
        // The walk gives the expected order, so this test only checks that direct jumps agree with
        // walking.
        const std::vector<int> Order = WalkForward(Cursor);
        ASSERT_GT(Order.size(), 4u);
        // Counting N down jumps backward across windows rather than stepping. N is unsigned, and
        // the loop ends when it reaches 0 instead of wrapping.
        for (std::size_t N = Order.size(); N >= 1; --N) {
            ASSERT_TRUE(Cursor.GotoRecNo(static_cast<Int64>(N)));
            EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), Order[N - 1]) << N;
            EXPECT_EQ(Cursor.RecNo(), static_cast<Int64>(N));
        }
        // Back to a numbered record by its bookmark from afar.
        ASSERT_TRUE(Cursor.GotoRecNo(3));
        // Bookmarks are row ids, which here equal the Ids.
        const Int64 Third = Cursor.Bookmark();
        Cursor.Last();
        ASSERT_TRUE(Cursor.GotoBookmark(Third));
        EXPECT_EQ(Cursor.RecNo(), 3);
        // A number past the end lands on the last record and still returns true; zero is refused.
        ASSERT_TRUE(Cursor.GotoRecNo(1000));
        EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), Order.back()) << "beyond: the last";
        EXPECT_FALSE(Cursor.GotoRecNo(0));
        Cursor.CancelRange();
    }
}

TEST_F(EngineCursor, AKeptCountFollowsWritesOfEveryConnection)
{
    // The cursor is built without a third argument here, unlike in the other tests.
    TEngineCursor Cursor(File, "people");
    EXPECT_EQ(Cursor.RecordCount(), 60);
    ASSERT_TRUE(Cursor.Last());
    // After RecordCount has been counted once, Last takes the final window's numbers from that
    // kept count.
    EXPECT_EQ(Cursor.RecNo(), 60) << "the last window numbered from the kept count";
    {
        TDBFile Other;
        Other.Open(Folder + "people.sqlite");
        // The second connection commits on its own and closes at the end of the block; the cursor
        // must notice the change instead of trusting its kept count.
        Other.Execute("INSERT INTO people (Id, Name, City) VALUES (100, 'zed', 'Alta')");
    }
    ASSERT_TRUE(Cursor.Last());
    EXPECT_EQ(Cursor.RecNo(), 61) << "a count gone stale is not used";
    EXPECT_EQ(Cursor.RecordCount(), 61) << "another connection's commit";
    // A write through the cursor's own connection, or through the cursor itself, must also update
    // the count.
    File.Execute("DELETE FROM people WHERE Id = 1");
    EXPECT_EQ(Cursor.RecordCount(), 60) << "this connection's write";
    Cursor.Insert({Variant(101), Variant("amy"), Variant("Oslo")});
    EXPECT_EQ(Cursor.RecordCount(), 61);
}

TEST_F(EngineCursor, SeeksByKeyExactlyAndToTheNearest)
{
    TEngineCursor Cursor(File, "people", 5);
    Cursor.SetIndexName("ByName");
    const std::vector<int> Order = Expected(
        [](const TPerson& A, const TPerson& B) { return CompareNames(A.Name, B.Name, true); });
    // Scans the expected ByName order for the first Id whose name is at or after Name without
    // case, skipping NULL names; -1 if there is none.
    auto FirstNamed = [&](const std::string& Name) {
        for (int Id : Order)
            if (People()[static_cast<std::size_t>(Id - 1)].Name &&
                CompareText(*People()[static_cast<std::size_t>(Id - 1)].Name, Name) >= 0)
                return Id;
        return -1;
    };

    // Ids 1, 5 and 8 all spell bob in one case or another, so a folded seek finds the first of
    // them.
    EXPECT_TRUE(Cursor.FindKey({"BOB"})); // without case
    EXPECT_EQ(CurrentId(Cursor), FirstNamed("bob"));
    // Since several rows match without case, the next record is still a bob.
    Cursor.Next();
    EXPECT_TRUE(CompareText(Cursor.Current()->Values[1].AsString(), "bob") == 0);

    int Before = CurrentId(Cursor);
    // A failed FindKey leaves the cursor on the record it was on.
    EXPECT_FALSE(Cursor.FindKey({"Bobby"}));
    EXPECT_EQ(CurrentId(Cursor), Before); // stays put

    // FindNearest lands on the first key at or after "c", which is the first carl.
    Cursor.FindNearest({"c"});
    EXPECT_EQ(CurrentId(Cursor), FirstNamed("c"));
    // A key past every name lands on the last record rather than on none.
    Cursor.FindNearest({"zzz"});
    EXPECT_EQ(CurrentId(Cursor), Order.back());

    Cursor.SetIndexName("ByCityName");
    EXPECT_TRUE(Cursor.FindKey({"Tromso", "Dora"}));
    EXPECT_EQ(Cursor.Current()->Values[2].AsString(), "Tromso");
    EXPECT_EQ(Cursor.Current()->Values[1].AsString(), "Dora");
    // ByCityName compares names by bytes, so "dora" does not match "Dora".
    EXPECT_FALSE(Cursor.FindKey({"Tromso", "dora"})); // this index minds the case
    // A key shorter than the index matches on its leading term alone.
    EXPECT_TRUE(Cursor.FindKey({"Alta"}));
    EXPECT_EQ(Cursor.Current()->Values[2].AsString(), "Alta");

    Cursor.SetIndexName("ByIdDown");
    // In descending Id order, Ids 60 down to 31 are the 30 records before 30, so its record number
    // is 31.
    Cursor.FindNearest({30});
    EXPECT_EQ(CurrentId(Cursor), 30);
    EXPECT_EQ(Cursor.RecNo(), 31); // 60 down to 30
}

// A lookup's statements are made once and reused: they follow the order, the range, the
// filters and the key's shape as these change. Random changes and lookups on one cursor, each
// lookup against the first matching row SQLite selects on a second connection.
TEST_F(EngineCursor, LookupsFollowTheOrderRangeAndFiltersAsTheyChange)
{
    struct TOrder {
        const char* Index;
        const char* OrderBy;
        std::vector<Variant> Low, High;
        const char* RangeWhere;
    };
    // Each order pairs an index with the SQL ORDER BY and range condition that give the same rows,
    // so the second connection can work out the expected first match; rowid breaks ties as the
    // cursor does.
    const TOrder Orders[] = {
        {"", "Id", {Variant(10)}, {Variant(40)}, "Id BETWEEN 10 AND 40"},
        {"ByName",
         "Name COLLATE NOCASE, rowid",
         {Variant("b")},
         {Variant("dz")},
         "Name >= 'b' COLLATE NOCASE AND Name <= 'dz' COLLATE NOCASE"},
        {"ByCityName",
         "City, Name, rowid",
         {Variant("Bergen")},
         {Variant("Oslo")},
         "City >= 'Bergen' AND City <= 'Oslo'"},
    };
    TDBFile Other;
    Other.Open(Folder + "people.sqlite");
    TEngineCursor Cursor(File, "people", 5);
    // A fixed seed makes the 400 steps the same on every run.
    std::mt19937 Random(41);
    std::size_t At = 0;
    bool Ranged = false;
    std::optional<TFilterHandle> Filter;
    for (int Step = 0; Step < 400; ++Step) {
        const TOrder& Order = Orders[At];
        // Draws 0 to 2 change the cursor's state and skip the lookup; the other five of every
        // eight draws do a lookup.
        switch (Random() % 8) {
        case 0:
            At = Random() % std::size(Orders);
            // Changing the index drops the range, so Ranged is reset to match.
            Cursor.SetIndexName(Orders[At].Index);
            Ranged = false;
            continue;
        case 1:
            // Toggles the range: cancels the active one, or sets the current order's bounds.
            if (Ranged)
                Cursor.CancelRange();
            else
                Cursor.SetRange(Order.Low, Order.High);
            Ranged = !Ranged;
            continue;
        case 2:
            if (Filter) {
                Cursor.DropFilter(*Filter);
                Filter.reset();
            } else {
                // The filter's SQL condition keeps rows whose Id is not a multiple of 3, and the
                // oracle's WHERE below adds the same condition.
                Filter = Cursor.AddFilter(0, 1, false, TCursorCondition{"Id % 3 <> 0", {}}, {});
                Cursor.ActivateFilter(*Filter);
            }
            continue;
        default:
            break;
        }
        // A key of the order's shape: one term or two, a name missing now and then.
        std::vector<Variant> Key;
        std::string Where;
        // About one name in six is NULL, which the oracle matches with IS NULL.
        const Variant Name = Random() % 6 == 0 ? Null() : Variant(PersonNames[Random() % 7]);
        const Variant City = Variant(PersonCities[Random() % 5]);
        if (At == 0) {
            // Ids run from 0 to 64, and 0 and 61 to 64 have no row, so some lookups must fail.
            Key = {Variant(static_cast<int>(Random() % 65))};
            Where = "Id = " + Key[0].AsString();
        } else if (At == 1) {
            Key = {Name};
            Where =
                Name.IsNull() ? "Name IS NULL" : "Name = '" + Name.AsString() + "' COLLATE NOCASE";
        } else {
            Key = {City};
            Where = "City = '" + City.AsString() + "'";
            // Keys on ByCityName are sometimes one term and sometimes two, so both key shapes run
            // against the reused statements.
            if (Random() % 2 == 0) {
                Key.push_back(Name);
                Where +=
                    Name.IsNull() ? " AND Name IS NULL" : " AND Name = '" + Name.AsString() + "'";
            }
        }
        if (Ranged)
            Where += std::string(" AND ") + Order.RangeWhere;
        if (Filter)
            Where += " AND Id % 3 <> 0";
        // SQLite's first row with the same order, range and filter is the record FindKey should
        // land on; Want is -1 when no row matches.
        TDBStatement Oracle(Other, "SELECT Id FROM people WHERE " + Where + " ORDER BY " +
                                       Order.OrderBy + " LIMIT 1");
        const int Want = Oracle.Step() ? static_cast<int>(Oracle.ColumnInt64(0)) : -1;
        SCOPED_TRACE(Where);
        // ASSERT stops at the first step that goes wrong, rather than carrying a wrong position
        // into the later steps.
        ASSERT_EQ(Cursor.FindKey(Key), Want >= 0) << "step " << Step;
        if (Want >= 0) {
            EXPECT_EQ(CurrentId(Cursor), Want) << "step " << Step;
        }
    }
}

TEST_F(EngineCursor, AFoundKeyWalksOnBothWaysWithItsRecordNumber)
{
    // Keys with and without NULLs in the first term, found at the start, middle and end.
    struct TCase {
        const char* Index;
        Variant Key;
    };
    const std::vector<TCase> Cases = {
        {"ByName", Null()}, {"ByName", "carl"}, {"ByName", "EVE"}, {"", 1}, {"", 31}, {"", 60},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Index) + " " +
                     (Case.Key.IsNull() ? "NULL" : Case.Key.AsString()));
        // A fresh cursor for each case, so no position from an earlier case carries over.
        TEngineCursor Cursor(File, "people", 4);
        Cursor.SetIndexName(Case.Index);
        std::vector<int> Order;
        for (bool More = Cursor.First(); More; More = Cursor.Next())
            Order.push_back(CurrentId(Cursor));
        // The NULL key must be found too, among the nameless rows at the front of ByName.
        ASSERT_TRUE(Cursor.FindKey({Case.Key}));
        const auto At = std::find(Order.begin(), Order.end(), CurrentId(Cursor));
        ASSERT_NE(At, Order.end());
        const std::size_t Pos = static_cast<std::size_t>(At - Order.begin());
        // The record number of a found key must be its place in the full walk, counted from 1.
        EXPECT_EQ(Cursor.RecNo(), static_cast<Int64>(Pos + 1));
        std::vector<int> Back;
        // Prior from the found record must reach every record before it; Back is built front first
        // so it reads in order.
        while (Cursor.Prior())
            Back.insert(Back.begin(), CurrentId(Cursor));
        EXPECT_EQ(Back, std::vector<int>(Order.begin(), At));
        // The backward walk moved the cursor, so the key is sought again before walking on.
        ASSERT_TRUE(Cursor.FindKey({Case.Key}));
        std::vector<int> On;
        while (Cursor.Next())
            On.push_back(CurrentId(Cursor));
        EXPECT_EQ(On, std::vector<int>(At + 1, Order.end()));
    }
}

TEST_F(EngineCursor, ABookmarkOfTheCurrentRecordReadsItAgain)
{
    // What another connection does to record 9 (an "eve" in Bergen) before the jump to it.
    struct TCase {
        const char* Change;
        bool Found;
        const char* Name;
        const char* City;
    };
    const std::vector<TCase> Cases = {
        {"UPDATE people SET City = 'Alta' WHERE Id = 9", true, "eve", "Alta"},
        {"UPDATE people SET Name = 'aaa' WHERE Id = 9", true, "aaa", "Bergen"},
        {"DELETE FROM people WHERE Id = 9", false, "eve", "Bergen"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Change);
        // Record 9 is reset to eve in Bergen at the start of each case, because the earlier cases
        // changed or deleted it.
        File.Execute("DELETE FROM people WHERE Id = 9");
        File.Execute("INSERT INTO people (Id, Name, City) VALUES (9, 'eve', 'Bergen')");
        TEngineCursor Cursor(File, "people", 4);
        Cursor.SetIndexName("ByName");
        // The first jump loads the row through this cursor before the second connection changes
        // it.
        ASSERT_TRUE(Cursor.GotoBookmark(9));
        TDBFile Other;
        Other.Open(File.FileName());
        Other.Execute(Case.Change);
        // A second jump reads the row again: after an update it shows the new values, and after a
        // delete it returns false but keeps showing the old record 9.
        EXPECT_EQ(Cursor.GotoBookmark(9), Case.Found);
        EXPECT_EQ(CurrentId(Cursor), 9);
        EXPECT_EQ(Cursor.Current()->Values[1].AsString(), Case.Name);
        EXPECT_EQ(Cursor.Current()->Values[2].AsString(), Case.City);
        // Where it stands in the order follows its key.
        Int64 Before = 0;
        // Counts the records before 9 by walking back; after reopening the order, Order[Before]
        // must be 9. For example, "aaa" lands right after the three nameless rows.
        for (bool More = Cursor.Prior(); More; More = Cursor.Prior())
            ++Before;
        // Setting the same index again makes the next walk read the order afresh.
        Cursor.SetIndexName("ByName");
        std::vector<int> Order;
        for (bool More = Cursor.First(); More; More = Cursor.Next())
            Order.push_back(CurrentId(Cursor));
        if (Case.Found) {
            EXPECT_EQ(Order[static_cast<std::size_t>(Before)], 9);
        }
    }
}

TEST_F(EngineCursor, BookmarksSurviveARereadAndCompareInTheCurrentOrder)
{
    TEngineCursor Cursor(File, "people", 4);
    Cursor.SetIndexName("ByName");
    Cursor.First();
    // Ten steps on from the first record reach record 11.
    for (int I = 0; I < 10; ++I)
        Cursor.Next();
    const Int64 Mark = Cursor.Bookmark();
    const Int64 Position = Cursor.RecNo();
    EXPECT_EQ(Position, 11);

    // Another record changes meanwhile; the window is read again around the bookmark.
    File.Execute("UPDATE people SET Name = 'aaron' WHERE Id = 59");
    Cursor.Refresh();
    EXPECT_EQ(Cursor.Bookmark(), Mark);
    EXPECT_EQ(Cursor.RecNo(), Position + 1);

    Cursor.First();
    const Int64 First = Cursor.Bookmark();
    // Id 17 is the lowest nameless Id, so it heads the ByName order.
    EXPECT_EQ(First, 17); // the nameless come first
    // CompareBookmarks orders by the current index, not by row id. Under ByName 17 comes first;
    // under ByIdDown the larger row id comes first.
    EXPECT_EQ(Cursor.CompareBookmarks(First, Mark), -1);
    EXPECT_EQ(Cursor.CompareBookmarks(Mark, First), 1);
    EXPECT_EQ(Cursor.CompareBookmarks(Mark, Mark), 0);
    Cursor.SetIndexName("ByIdDown");
    EXPECT_EQ(Cursor.CompareBookmarks(First, Mark), First > Mark ? -1 : 1);

    ASSERT_TRUE(Cursor.GotoBookmark(Mark));
    EXPECT_EQ(Cursor.Bookmark(), Mark);
    EXPECT_TRUE(Cursor.BookmarkValid(Mark));
    // No row has id 999.
    EXPECT_FALSE(Cursor.BookmarkValid(999));
}

TEST_F(EngineCursor, WritesMoveToTheRecordAndDeletingMovesToTheNext)
{
    TEngineCursor Cursor(File, "people", 4);
    Cursor.SetIndexName("ByIdDown");
    // Insert returns the new row's bookmark. The values follow the field order Id, Name, City,
    // Born, and 100 is the highest Id, so in descending order it becomes record 1.
    Int64 Row = Cursor.Insert({100, "Zed", "Oslo", Null()});
    EXPECT_EQ(CurrentId(Cursor), 100);
    EXPECT_EQ(Cursor.RecNo(), 1);
    EXPECT_EQ(Cursor.RecordCount(), 61);

    Cursor.Update(Row, {100, "Zoe", "Alta", Null()});
    EXPECT_EQ(Cursor.Current()->Values[1].AsString(), "Zoe");

    // A second row with Id 100 breaks the primary key, and the engine error carries
    // DBIERR_KEYVIOL.
    try {
        Cursor.Insert({100, "Twin", "Oslo", Null()});
        FAIL() << "inserted";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_KEYVIOL);
    }

    Cursor.FindNearest({30});
    // Deleting moves to the next record in the current order: in descending Ids, 29 follows 30.
    Cursor.Delete(Cursor.Bookmark());
    EXPECT_EQ(CurrentId(Cursor), 29);
    EXPECT_FALSE(Cursor.GotoBookmark(30));
    // Id 1 is last in descending order, so with no next record the cursor falls back to the new
    // last record, Id 2.
    Cursor.FindNearest({1});
    Cursor.Delete(Cursor.Bookmark());
    EXPECT_EQ(CurrentId(Cursor), 2); // the last one left
    // 61 after the insert, less the two deletes.
    EXPECT_EQ(Cursor.RecordCount(), 59);
}

TEST_F(EngineCursor, AnAutoIncrementFieldTakesTheNextNumber)
{
    TTableDesc Table;
    Table.Name = "counted";
    // An ftAutoInc primary key with a memo column beside it.
    Table.Fields = {{"No", {ftAutoInc, 0, 0}, true}, {"Text", {ftMemo, 0, 0}, false}};
    Table.Indexes = {DBTest::IndexOf("", {DBTest::Key("No")}, TIndexOptions{ixPrimary, ixUnique})};
    File.CreateTable(Table);
    TEngineCursor Cursor(File, "counted");
    // On an empty table First fails, there is no current record, and the record number is 0.
    EXPECT_FALSE(Cursor.First());
    EXPECT_EQ(Cursor.Current(), nullptr);
    EXPECT_EQ(Cursor.RecNo(), 0);
    // A NULL key lets the engine number the row, so the second insert gets 2, read back as an
    // integer Variant.
    Cursor.Insert({Null(), "one"});
    Cursor.Insert({Null(), "two"});
    EXPECT_EQ(Cursor.Current()->Values[0].AsInteger(), 2);
    EXPECT_EQ(VarType(Cursor.Current()->Values[0]), varInteger);
}

TEST_F(EngineCursor, AnExpressionIndexOrdersSeeksAndRanges)
{
    // An index made in raw SQL with the "people." prefix; the table description lists it as
    // ByLowerCity, with its expression and the descending flag.
    File.Execute("CREATE INDEX \"people.ByLowerCity\" ON people (lower(City) DESC)");
    TEngineCursor Cursor(File, "people", 6);
    const TIndexDesc* Index = Cursor.Table().FindIndex("ByLowerCity");
    ASSERT_NE(Index, nullptr);
    EXPECT_TRUE(Index->Options.Contains(ixExpression));
    EXPECT_TRUE(Index->Options.Contains(ixDescending));
    EXPECT_EQ(Index->Expression, "lower(City)");

    Cursor.SetIndexName("ByLowerCity");
    // B is compared before A to mirror the index's DESC.
    auto Down = [](const TPerson& A, const TPerson& B) {
        return CompareStr(LowerCase(B.City), LowerCase(A.City));
    };
    EXPECT_EQ(WalkForward(Cursor), Expected(Down));
    EXPECT_EQ(WalkBackward(Cursor), Expected(Down));

    // Seeks match on the expression's value. Id 2 is the lowest Id in Oslo, so row id order puts
    // it first among the Oslo rows.
    EXPECT_TRUE(Cursor.FindKey({"oslo"}));
    EXPECT_EQ(CurrentId(Cursor), 2);
    // In descending order the low bound "oslo" comes before the high bound "bergen"; Tromso sorts
    // before it and Alta after, so both fall outside.
    Cursor.SetRange({"oslo"}, {"bergen"});
    EXPECT_EQ(WalkForward(Cursor), Expected(Down, [](const TPerson& P) {
                  return P.City == "Oslo" || P.City == "Bergen";
              }));
}

TEST_F(EngineCursor, ATableWithoutRowIdsIsRefusedNamingIt)
{
    File.Execute("CREATE TABLE keyed (K VARCHAR(5) PRIMARY KEY, V INTEGER) WITHOUT ROWID");
    try {
        // The constructor itself throws, because bookmarks are row ids.
        TEngineCursor Cursor(File, "keyed");
        FAIL() << "opened";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_NOTSUPPORTED);
        EXPECT_EQ(E.Message(), "Table keyed has no row ids, which the engine's bookmarks need");
    }
}

TEST_F(EngineCursor, AReadCostsTheSameDeepInTheTableAsNearItsStart)
{
    // Adds 5000 rows, Ids 1000 to 5999, whose names are spread by a product taken modulo 5000; a
    // third of them are in Oslo and the rest in Alta.
    File.StartTransaction();
    TDBStatement Insert(File, "INSERT INTO people (Id, Name, City) VALUES (?, ?, ?)");
    for (int Id = 1000; Id < 6000; ++Id) {
        Insert.Reset();
        Insert.BindInt64(1, Id);
        Insert.BindText(2, "n" + std::to_string(Id * 7919 % 5000));
        Insert.BindText(3, Id % 3 == 0 ? "Oslo" : "Alta");
        Insert.Execute();
    }
    File.Commit();
    // A window of 8; the lambda below walks against that size.
    TEngineCursor Cursor(File, "people", 8);
    // The composite index holds thousands of rows under each city: a read deep inside one city
    // seeks on both terms.
    const struct {
        const char* Index;
        std::vector<Variant> Near, Deep;
    } Cases[] = {
        {"", {1010}, {5900}},
        {"ByName", {"n1"}, {"n4"}},
        {"ByIdDown", {5990}, {1010}},
        {"ByCityName", {"Alta", "n1"}, {"Alta", "n4"}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(std::string("index '") + Case.Index + "'");
        Cursor.SetIndexName(Case.Index);
        // The steps of reading the window after (and before) the one a seek landed in, near
        // the start and deep in the table.
        auto StepsOfNextWindows = [&](const std::vector<Variant>& Key) {
            Cursor.FindNearest(Key);
            for (int I = 0; I < 7; ++I)
                Cursor.Next();
            // StepsTaken counts the work done on the file's statements; the difference is the cost
            // of those window reads.
            std::uint64_t Before = File.StepsTaken();
            EXPECT_TRUE(Cursor.Next());
            for (int I = 0; I < 8; ++I)
                Cursor.Prior();
            EXPECT_TRUE(Cursor.Prior());
            return File.StepsTaken() - Before;
        };
        // Five thousand rows: a window read that scanned a part of them would take thousands.
        std::uint64_t Near = StepsOfNextWindows(Case.Near);
        std::uint64_t Deep = StepsOfNextWindows(Case.Deep);
        // The record number is counted once; walking on carries it from window to window.
        const Int64 Position = Cursor.RecNo();
        for (int I = 0; I < 20; ++I)
            Cursor.Next();
        std::uint64_t Before = File.StepsTaken();
        EXPECT_EQ(Cursor.RecNo(), Position + 20);
        EXPECT_EQ(File.StepsTaken(), Before);
        // Near must stay under 1500 steps, and deep under twice near plus 400, so depth in the
        // table costs at most a constant factor.
        EXPECT_LT(Near, 1500u);
        EXPECT_LT(Deep, 2 * Near + 400) << Near << " steps near the start, " << Deep << " deep";
    }
    // A range inside one city starts, ends and counts with seeks too: the steps follow the
    // rows in the range, not the rows before it or after it in the city.
    Cursor.SetIndexName("ByCityName");
    for (const char* From : {"n1", "n4"}) {
        SCOPED_TRACE(From);
        std::uint64_t Before = File.StepsTaken();
        // "n1" to "n11" by bytes covers "n1", every name starting "n10", and "n11" itself, all
        // within Alta.
        Cursor.SetRange({"Alta", From}, {"Alta", std::string(From) + "1"});
        EXPECT_TRUE(Cursor.Last());
        EXPECT_LT(File.StepsTaken() - Before, 1500u);
        Before = File.StepsTaken();
        const Int64 Count = Cursor.RecordCount();
        EXPECT_EQ(Count, static_cast<Int64>(WalkForward(Cursor).size()));
        EXPECT_GT(Count, 50);
        // Counting and walking the range may cost at most 80 steps per row in it, whatever comes
        // before or after the range in the city.
        EXPECT_LT(File.StepsTaken() - Before, 80u * static_cast<std::uint64_t>(Count));
    }
}

TEST_F(EngineCursor, RandomRangesAndSeeksOnAMixedIndexAgreeWithASortOfTheRows)
{
    // City descending, then the name without case (NULL first): a key of two terms in
    // opposite directions, one of them folded.
    File.Execute("CREATE INDEX \"people.Mixed\" ON people (City DESC, Name COLLATE NOCASE)");
    // A window of 3, the smallest here, so the walks read many windows.
    TEngineCursor Cursor(File, "people", 3);
    Cursor.SetIndexName("Mixed");
    struct TKey {
        std::string City;
        std::optional<std::string> Name; // unused when Terms is 1
        int Terms;
    };
    // Where a person stands against a key on the key's terms: -1, 0 or 1 in the index order.
    auto Against = [](const TPerson& P, const TKey& K) {
        int City = CompareStr(K.City, P.City);
        if (City != 0 || K.Terms == 1)
            return City < 0 ? -1 : (City > 0 ? 1 : 0);
        int Name = CompareNames(P.Name, K.Name, true);
        return Name < 0 ? -1 : (Name > 0 ? 1 : 0);
    };
    // Treats B as a full two-term key, which gives A's place against B in the index order.
    auto Order = [&](const TPerson& A, const TPerson& B) {
        return Against(A, TKey{B.City, B.Name, 2});
    };
    auto ValuesOf = [](const TKey& K) {
        std::vector<Variant> Values{Variant(K.City)};
        if (K.Terms == 2)
            Values.push_back(K.Name ? Variant(*K.Name) : Null());
        return Values;
    };
    // Narvik and the names "b" and "zed" match no row, so bounds and seeks also fall between rows;
    // the other names match people without case.
    const char* const Cities[] = {"Alta", "Bergen", "Oslo", "Tromso", "Narvik"};
    const char* const Names[] = {"ann", "BOB", "Carl", "dora", "Eve", "b", "zed"};
    const std::vector<TPerson> All = People(); // by Id from 1
    std::mt19937 Random(4711);
    auto Pick = [&Random](int Count) {
        return static_cast<int>(Random() % static_cast<unsigned>(Count));
    };
    auto RandomKey = [&] {
        // Terms is 1 or 2. About one key in six has no name, which a two-term key passes as a NULL
        // second term.
        TKey K{Cities[Pick(5)], std::nullopt, 1 + Pick(2)};
        if (Pick(6) != 0)
            K.Name = Names[Pick(7)];
        return K;
    };
    for (int Round = 0; Round < 120; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        // Each bound is left out a quarter of the time and is exclusive half the time.
        const bool HasLow = Pick(4) != 0, HasHigh = Pick(4) != 0;
        const bool LowExclusive = Pick(2) == 0, HighExclusive = Pick(2) == 0;
        const TKey Low = RandomKey(), High = RandomKey();
        Cursor.SetRange(HasLow ? ValuesOf(Low) : std::vector<Variant>{},
                        HasHigh ? ValuesOf(High) : std::vector<Variant>{}, LowExclusive,
                        HighExclusive);
        // A row stays if it is on or inside both bounds as Against sees them; an exclusive bound
        // also drops the rows equal to it.
        const std::vector<int> Expect = Expected(Order, [&](const TPerson& P) {
            if (HasLow) {
                int A = Against(P, Low);
                if (A < 0 || (A == 0 && LowExclusive))
                    return false;
            }
            if (HasHigh) {
                int A = Against(P, High);
                if (A > 0 || (A == 0 && HighExclusive))
                    return false;
            }
            return true;
        });
        EXPECT_EQ(WalkForward(Cursor), Expect);
        EXPECT_EQ(WalkBackward(Cursor), Expect);
        EXPECT_EQ(Cursor.RecordCount(), static_cast<Int64>(Expect.size()));
        // The nearest record to a key: the first in the range at or after it, else the last.
        const TKey Near = RandomKey();
        Cursor.FindNearest(ValuesOf(Near));
        int Found = -1;
        for (int Id : Expect) {
            const TPerson& P = All[static_cast<std::size_t>(Id - 1)];
            if (Against(P, Near) >= 0) {
                Found = Id;
                break;
            }
        }
        // When nothing in the range is at or after the key, the last record of the range is the
        // nearest; with an empty range Found stays -1, meaning no current record.
        if (Found < 0 && !Expect.empty())
            Found = Expect.back();
        EXPECT_EQ(CurrentId(Cursor), Found);
        if (Found > 0) {
            auto At = std::find(Expect.begin(), Expect.end(), Found);
            // The record number must be the found row's place within the range, counted from 1.
            EXPECT_EQ(Cursor.RecNo(), At - Expect.begin() + 1);
        }
        // Cancelled so the range does not outlast its round.
        Cursor.CancelRange();
    }
}
