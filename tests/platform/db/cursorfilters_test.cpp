/*
 * Tests the engine cursor's record filters over a numbers table of 120 rows. In that table Id is
 * the row id and the bookmark, Val is Id % 10 with an index of its own, and Name is "n" followed
 * by the Id. Each test opens a TEngineCursor, adds filters as SQL conditions or as callbacks (with
 * client data, a priority and an abort flag), activates them, and checks through CheckShows that
 * the walks, count, record numbers and bookmarks agree with the expected Ids. Further tests cover
 * callback order, re-entrant reads, exceptions and aborts from callbacks, FindFirst, engine step
 * costs, and how JoinConditionParams renumbers a condition's parameters.
 */
#include "platform/db/cursorfilters.h"

#include "platform/db/dberrors.h"
#include "platform/db/enginecursor.h"
#include "tests/platform/db/dbtesttables.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

// Ids run 1..RowCount, so Val takes each value 0..9 twelve times; counts such as RowCount / 10
// below rest on this.
constexpr int RowCount = 120;

// Wraps an integer as a raw parameter value, used for condition parameters and for
// JoinConditionParams.
TRawValue Int(Int64 Value)
{
    return TRawValue{TRawValue::rkInteger, Value, 0, {}};
}

// Numbers: Id 1..120 (the row id), Val = Id % 10, Name "n<Id>"; an index on Val.
TTableDesc NumbersTable()
{
    TTableDesc Table;
    Table.Name = "numbers";
    Table.Fields = {{"Id", {ftInteger, 0, 0}, true},
                    {"Val", {ftInteger, 0, 0}, false},
                    {"Name", {ftString, 20, 0}, false}};
    // The primary index on Id makes the row id the default order, which is why tests without an
    // index expect Ids ascending; ByVal orders by Val, and a later test relies on row id order
    // within each Val.
    Table.Indexes = {DBTest::IndexOf("", {DBTest::Key("Id")}, TIndexOptions{ixPrimary, ixUnique}),
                     DBTest::IndexOf("ByVal", {DBTest::Key("Val")})};
    return Table;
}

// The first field is Id, and Id equals the row id, so this value is also the record's bookmark.
int IdOf(const TCursorRecord& Record)
{
    return Record.Values[0].AsInteger();
}

class CursorFilters : public TempFolderTest {
protected:
    // Fills the table for each test inside one transaction; Reset lets the one prepared insert be
    // bound again for every row.
    CursorFilters()
    {
        File.Open(Folder + "numbers.sqlite");
        File.CreateTable(NumbersTable());
        TDBStatement Insert(File, "INSERT INTO numbers (Id, Val, Name) VALUES (?, ?, ?)");
        File.StartTransaction();
        for (int Id = 1; Id <= RowCount; ++Id) {
            Insert.Reset();
            Insert.BindInt64(1, Id);
            Insert.BindInt64(2, Id % 10);
            Insert.BindText(3, "n" + std::to_string(Id));
            Insert.Execute();
        }
        File.Commit();
    }

    // Everything the cursor shows agrees with Expected (Ids in the cursor's order): both walks,
    // the count, every record number, and which bookmarks are valid and where they lead.
    static void CheckShows(TEngineCursor& Cursor, const std::vector<int>& Expected)
    {
        std::vector<int> Forward, Numbers;
        // Record numbers are taken during the forward walk, so they must come out 1, 2, 3 ... in
        // shown order; a gap or repeat would mean RecNo counts hidden records.
        for (bool More = Cursor.First(); More; More = Cursor.Next()) {
            Forward.push_back(IdOf(*Cursor.Current()));
            Numbers.push_back(static_cast<int>(Cursor.RecNo()));
        }
        EXPECT_EQ(Forward, Expected);
        std::vector<int> Backward;
        // Walking back from Last and inserting at the front rebuilds forward order, so a filter
        // that only held in one direction fails this second comparison.
        for (bool More = Cursor.Last(); More; More = Cursor.Prior())
            Backward.insert(Backward.begin(), IdOf(*Cursor.Current()));
        EXPECT_EQ(Backward, Expected);
        EXPECT_EQ(Cursor.RecordCount(), static_cast<Int64>(Expected.size()));
        for (std::size_t I = 0; I < Numbers.size(); ++I)
            EXPECT_EQ(Numbers[I], static_cast<int>(I + 1));
        // Every Id of the table is tried as a bookmark, not only the shown ones. A hidden record
        // must report an invalid bookmark and a failed jump, while for a shown one RecNo after the
        // jump must be its 1-based place in Expected.
        for (int Id = 1; Id <= RowCount; ++Id) {
            auto Found = std::find(Expected.begin(), Expected.end(), Id);
            bool Shown = Found != Expected.end();
            EXPECT_EQ(Cursor.BookmarkValid(Id), Shown) << Id;
            EXPECT_EQ(Cursor.GotoBookmark(Id), Shown) << Id;
            if (Shown) {
                EXPECT_EQ(Cursor.RecNo(), Found - Expected.begin() + 1) << Id;
            }
        }
    }

    // Lists in ascending order the Ids from 1 to RowCount that Keep accepts, which is the expected
    // order when no index is chosen.
    static std::vector<int> IdsWhere(const std::function<bool(int)>& Keep)
    {
        std::vector<int> Ids;
        for (int Id = 1; Id <= RowCount; ++Id)
            if (Keep(Id))
                Ids.push_back(Id);
        return Ids;
    }

    TDBFile File;
};

TEST_F(CursorFilters, ConditionsAndCallbacksShowTheSameRecordsEverywhere)
{
    // Makes a callback that keeps Ids divisible by Divisor; it also checks that RowId equals the
    // record's Id, since Id is the row id.
    auto Callback = [](int Divisor) {
        return [Divisor](TFilterClientData, const TCursorRecord& Record, Int64 RowId) {
            EXPECT_EQ(RowId, IdOf(Record));
            return IdOf(Record) % Divisor == 0 ? faKeep : faSkip;
        };
    };
    struct TCase {
        const char* Name;
        std::optional<TCursorCondition> Condition;
        TRecordFilterCallback Callback;
        std::function<bool(int)> Keep;
    };
    // In "numbered params" ?2 takes the second value and ?1 the first, so the condition reads Id >
    // 20 AND Id < 50. In "quoted mark" the '?' inside quotes is text, so the only parameter is the
    // bare mark's. Callback(1000) keeps nothing because no Id up to 120 is a multiple of 1000.
    const std::vector<TCase> Cases = {
        {"condition",
         TCursorCondition{"Val = ?", {Int(3)}},
         {},
         [](int Id) { return Id % 10 == 3; }},
        {"numbered params",
         TCursorCondition{"Id > ?2 AND Id < ?1", {Int(50), Int(20)}},
         {},
         [](int Id) { return Id > 20 && Id < 50; }},
        {"quoted mark",
         TCursorCondition{"Name <> '?' AND Id % 7 = ?", {Int(0)}},
         {},
         [](int Id) { return Id % 7 == 0; }},
        {"callback", std::nullopt, Callback(3), [](int Id) { return Id % 3 == 0; }},
        {"none shown", std::nullopt, Callback(1000), [](int) { return false; }},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TEngineCursor Cursor(File, "numbers", 4);
        // After the cursor come client data, priority, the abort flag, an optional condition and a
        // callback; each case supplies exactly one of the last two. A zero handle would mean the
        // add failed.
        TFilterHandle Handle = Cursor.AddFilter(0, 1, false, Case.Condition, Case.Callback);
        ASSERT_NE(Handle, 0u);
        CheckShows(Cursor, IdsWhere([](int) { return true; })); // inactive: no effect
        ASSERT_TRUE(Cursor.ActivateFilter(Handle));
        CheckShows(Cursor, IdsWhere(Case.Keep));
    }
}

TEST_F(CursorFilters, SeveralFiltersUnderARangeInIndexOrder)
{
    TEngineCursor Cursor(File, "numbers", 3);
    Cursor.SetIndexName("ByVal");
    // On ByVal the range keeps Val 2 to 6; both filters then narrow it further, so a record must
    // pass the range and every active filter.
    Cursor.SetRange({Variant(2)}, {Variant(6)});
    TFilterHandle Even = Cursor.AddFilter(0, 1, false, TCursorCondition{"Id % 2 = 0", {}}, {});
    // Client data 7 and priority 2: the callback checks that the data given here reaches it
    // unchanged.
    TFilterHandle Small = Cursor.AddFilter(
        7, 2, false, std::nullopt, [](TFilterClientData Data, const TCursorRecord& Record, Int64) {
            EXPECT_EQ(Data, 7u);
            return IdOf(Record) < 60 ? faKeep : faSkip;
        });
    Cursor.ActivateFilter(Even);
    Cursor.ActivateFilter(Small);
    // The index's order: by Val, then by row id.
    std::vector<int> Expected;
    // Val in the outer loop and Id in the inner one builds the ByVal order. With Even and Small
    // applied, that gives 2, 12, 22, 32, 42, 52 for Val 2, then 4 ... 54, then 6 ... 56; odd Vals
    // contribute nothing.
    for (int Val = 2; Val <= 6; ++Val)
        for (int Id = 1; Id <= RowCount; ++Id)
            if (Id % 10 == Val && Id % 2 == 0 && Id < 60)
                Expected.push_back(Id);
    CheckShows(Cursor, Expected);
    // Deactivating only Small leaves Even and the range in force, so even Ids of 60 and above with
    // Val 2, 4 or 6 come back.
    ASSERT_TRUE(Cursor.DeactivateFilter(Small));
    Expected.clear();
    for (int Val = 2; Val <= 6; ++Val)
        for (int Id = 1; Id <= RowCount; ++Id)
            if (Id % 10 == Val && Id % 2 == 0)
                Expected.push_back(Id);
    CheckShows(Cursor, Expected);
}

TEST_F(CursorFilters, CallbacksRunInPriorityOrderAndStopAtTheFirstSkip)
{
    TEngineCursor Cursor(File, "numbers", 4);
    std::vector<std::string> Calls;
    // Each recorder logs its name only for Id 1, so Calls shows the order in which filters ran on
    // the first record; it returns a fixed keep or skip.
    auto Recorder = [&Calls](std::string Name, bool Keep) {
        return [&Calls, Name, Keep](TFilterClientData, const TCursorRecord& Record, Int64) {
            if (IdOf(Record) == 1)
                Calls.push_back(Name);
            return Keep ? faKeep : faSkip;
        };
    };
    // Filters are added with priorities 3, 1, 2 in that order. Expecting "first, second, third"
    // shows that priority, lowest first, decides the order rather than the order of adding.
    Cursor.ActivateFilter(Cursor.AddFilter(0, 3, false, std::nullopt, Recorder("third", true)));
    Cursor.ActivateFilter(Cursor.AddFilter(0, 1, false, std::nullopt, Recorder("first", true)));
    Cursor.ActivateFilter(Cursor.AddFilter(0, 2, false, std::nullopt, Recorder("second", true)));
    // Activation may already run the callbacks, so the log is cleared before the read under test.
    Calls.clear();
    Cursor.First();
    EXPECT_EQ(Calls, (std::vector<std::string>{"first", "second", "third"}));

    // Priority 0 puts the skipper ahead of the others; it skips every record, so First finds none.
    // The log shows that no later filter was asked once it had skipped.
    TFilterHandle Skipper = Cursor.AddFilter(0, 0, false, std::nullopt, Recorder("skip", false));
    Cursor.ActivateFilter(Skipper);
    Calls.clear();
    EXPECT_FALSE(Cursor.First());
    EXPECT_EQ(Calls, (std::vector<std::string>{"skip"}));
}

TEST_F(CursorFilters, ACallbackMayReadTheSameCursor)
{
    TEngineCursor Cursor(File, "numbers", 4);
    bool Inside = false;
    int Nested = 0;
    Cursor.ActivateFilter(
        Cursor.AddFilter(0, 1, false, std::nullopt,
                         [&](TFilterClientData, const TCursorRecord& Record, Int64 RowId) {
                             // Reads made inside the callback run the filters again; this guard
                             // stops that from recursing and makes the nested reads keep every
                             // record.
                             if (Inside)
                                 return faKeep; // a nested read sees every record
                             Inside = true;
                             // Reads of the same cursor in the middle of its own read.
                             EXPECT_TRUE(Cursor.BookmarkValid(RowId));
                             Cursor.PeekNext();
                             ++Nested;
                             Inside = false;
                             return IdOf(Record) % 4 == 0 ? faKeep : faSkip;
                         }));
    // The outer reads still show only multiples of 4, and Nested proves the callback really
    // re-entered the cursor.
    CheckShows(Cursor, IdsWhere([](int Id) { return Id % 4 == 0; }));
    EXPECT_GT(Nested, 0);
}

TEST_F(CursorFilters, AnExceptionFromACallbackEndsTheReadAndLeavesTheCursor)
{
    TEngineCursor Cursor(File, "numbers", 4);
    // No Id is 0, so the callback keeps every record until FailAt is set.
    int FailAt = 0;
    Cursor.ActivateFilter(Cursor.AddFilter(
        0, 1, false, std::nullopt, [&](TFilterClientData, const TCursorRecord& R, Int64) {
            if (IdOf(R) == FailAt)
                throw std::runtime_error("no " + std::to_string(FailAt));
            return faKeep;
        }));
    ASSERT_TRUE(Cursor.First());
    for (int I = 0; I < 3; ++I)
        Cursor.Next(); // the last of the first window: 4
    ASSERT_EQ(IdOf(*Cursor.Current()), 4);
    FailAt = 6;
    // Moving from 4 reads the next window, which meets Id 6 and throws even though the move
    // targets 5; the cursor must stay on 4 with its record number.
    EXPECT_THROW(Cursor.Next(), std::runtime_error);
    EXPECT_EQ(IdOf(*Cursor.Current()), 4);
    EXPECT_EQ(Cursor.RecNo(), 4);
    // A count runs the callback over every record, so it also meets Id 6 and throws.
    EXPECT_THROW(Cursor.RecordCount(), std::runtime_error);
    FailAt = 0;
    // With the failure cleared the same Next succeeds, showing the failed read left nothing
    // half-done; the count then covers all 120 rows.
    ASSERT_TRUE(Cursor.Next());
    EXPECT_EQ(IdOf(*Cursor.Current()), 5);
    EXPECT_EQ(Cursor.RecordCount(), RowCount);
}

TEST_F(CursorFilters, DroppingAnActiveFilterShowsEverythingAgain)
{
    TEngineCursor Cursor(File, "numbers", 4);
    // Val = 1 matches Ids 1, 11, ..., 111, twelve rows, which is RowCount / 10.
    TFilterHandle Condition = Cursor.AddFilter(0, 1, false, TCursorCondition{"Val = 1", {}}, {});
    Cursor.ActivateFilter(Condition);
    EXPECT_EQ(Cursor.RecordCount(), RowCount / 10);
    ASSERT_TRUE(Cursor.DropFilter(Condition));
    // Once dropped, the handle is dead: a second drop and an activation both fail.
    EXPECT_FALSE(Cursor.DropFilter(Condition));
    EXPECT_FALSE(Cursor.ActivateFilter(Condition));
    CheckShows(Cursor, IdsWhere([](int) { return true; }));

    // A callback that drops itself while the cursor reads: the read goes on without it.
    TFilterHandle Self = 0;
    int Calls = 0;
    Self = Cursor.AddFilter(0, 1, false, std::nullopt,
                            [&](TFilterClientData, const TCursorRecord&, Int64) {
                                ++Calls;
                                // Activation itself runs this callback. At its second call it
                                // drops its own filter, so no third call follows and the filter
                                // list ends empty; all rows show again even though it skipped
                                // every record it saw.
                                if (Calls == 2) {
                                    EXPECT_TRUE(Cursor.DropFilter(Self));
                                }
                                return faSkip;
                            });
    Cursor.ActivateFilter(Self);
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(Cursor.Filters().Count(), 0u);
    CheckShows(Cursor, IdsWhere([](int) { return true; }));
}

TEST_F(CursorFilters, OnlyAFilterThatCanAbortEndsARead)
{
    auto AbortAt = [](int Id) {
        return [Id](TFilterClientData, const TCursorRecord& Record, Int64) {
            return IdOf(Record) == Id ? faAbort : faKeep;
        };
    };
    TEngineCursor Cursor(File, "numbers", 4);
    // The abort flag is true, so faAbort at Id 3 ends the whole read and the walk shows only 1 and
    // 2.
    TFilterHandle Abort = Cursor.AddFilter(0, 1, true, std::nullopt, AbortAt(3));
    Cursor.ActivateFilter(Abort);
    std::vector<int> Seen;
    for (bool More = Cursor.First(); More; More = Cursor.Next())
        Seen.push_back(IdOf(*Cursor.Current()));
    EXPECT_EQ(Seen, (std::vector<int>{1, 2}));
    Cursor.DropFilter(Abort);
    // The same callback without the abort flag: its faAbort hides only Id 3 and the read goes on.
    Cursor.ActivateFilter(Cursor.AddFilter(0, 1, false, std::nullopt, AbortAt(3)));
    CheckShows(Cursor, IdsWhere([](int Id) { return Id != 3; }));
}

TEST_F(CursorFilters, FindFirstSeeksInTheCurrentOrderUnderRangeAndFilters)
{
    TEngineCursor Cursor(File, "numbers", 4);
    Cursor.SetIndexName("ByVal");
    // On ByVal the range keeps Val 3 to 8, and the filter then keeps Ids above 30.
    Cursor.SetRange({Variant(3)}, {Variant(8)});
    Cursor.ActivateFilter(Cursor.AddFilter(0, 1, false, TCursorCondition{"Id > 30", {}}, {}));
    // Ids ending in 5 or 7, above 30: by Val first (5 before 7), then by Id.
    TCursorCondition FiveOrSeven{"Val IN (?, ?)", {Int(7), Int(5)}};
    std::vector<int> Found;
    // Without the second argument FindFirst searches from the start in the cursor's order; with
    // true it goes on after the current record. The loop therefore collects each match once and
    // ends when none is left. The values are given as 7, 5, yet the results follow the index, Val
    // 5 first.
    ASSERT_TRUE(Cursor.FindFirst(FiveOrSeven));
    Found.push_back(IdOf(*Cursor.Current()));
    while (Cursor.FindFirst(FiveOrSeven, true))
        Found.push_back(IdOf(*Cursor.Current()));
    std::vector<int> Expected;
    for (int Val : {5, 7})
        for (int Id = 31; Id <= RowCount; ++Id)
            if (Id % 10 == Val)
                Expected.push_back(Id);
    EXPECT_EQ(Found, Expected);
    EXPECT_EQ(IdOf(*Cursor.Current()), Expected.back()); // not found: stays put
    EXPECT_EQ(Cursor.RecNo(), Cursor.RecordCount() - 9); // the nine 8s come after it

    // Outside the range (Val 9) and under the filter (Id 19): not found, staying put.
    EXPECT_FALSE(Cursor.FindFirst(TCursorCondition{"Val = 9", {}}));
    // Id 13 has Val 3, inside the range, but fails the filter Id > 30, so it is not found either.
    EXPECT_FALSE(Cursor.FindFirst(TCursorCondition{"Id = 13", {}}));
    EXPECT_EQ(IdOf(*Cursor.Current()), Expected.back());

    // A test of its own beside the condition.
    ASSERT_TRUE(Cursor.FindFirst(TCursorCondition{"Val = 4", {}}, false,
                                 [](const TCursorRecord& R) { return IdOf(R) > 80; }));
    // Val 4 under the filter gives 34, 44, ..., 114 in order; the extra test Id > 80 makes 84 the
    // first match.
    EXPECT_EQ(IdOf(*Cursor.Current()), 84);
}

TEST_F(CursorFilters, UnderAConditionMovesSeekAndOnlyCountsReadTheTable)
{
    // Twenty thousand rows more: a move or a jump that scanned would take tens of thousands of
    // steps; a count reads each row once.
    {
        // The added rows keep the Val pattern, so conditions on Val still match every tenth row.
        TDBStatement Insert(File, "INSERT INTO numbers (Id, Val, Name) VALUES (?, ?, 'x')");
        File.StartTransaction();
        for (int Id = RowCount + 1; Id <= 20000; ++Id) {
            Insert.Reset();
            Insert.BindInt64(1, Id);
            Insert.BindInt64(2, Id % 10);
            Insert.Execute();
        }
        File.Commit();
    }
    TEngineCursor Cursor(File, "numbers", 16);
    Cursor.ActivateFilter(Cursor.AddFilter(0, 1, false, TCursorCondition{"Id % 3 = 0", {}}, {}));
    // Measures an action by the file's step counter before and after it.
    auto Steps = [&](const std::function<void()>& Action) {
        std::uint64_t Before = File.StepsTaken();
        Action();
        return File.StepsTaken() - Before;
    };
    // Among Ids up to 20000 the last multiple of 3 is 19998. Reaching it in under 1000 steps shows
    // Last seeks rather than walking the 6666 kept rows.
    EXPECT_LT(Steps([&] { EXPECT_TRUE(Cursor.Last()); }), 1000u);
    EXPECT_EQ(Cursor.Current()->RowId, 19998);
    // 9999 is a multiple of 3 and so kept; 10000 is not, so its bookmark fails.
    EXPECT_LT(Steps([&] { EXPECT_TRUE(Cursor.GotoBookmark(9999)); }), 1000u);
    EXPECT_FALSE(Cursor.GotoBookmark(10000));
    // The RecNo of 9999 is 9999 / 3 = 3333, and the count is 20000 / 3 rounded down, 6666. The
    // bound of 20 steps per row allows reading the table but not rereading it for each record.
    EXPECT_LT(Steps([&] { EXPECT_EQ(Cursor.RecNo(), 3333); }), 20u * 20000u);
    EXPECT_LT(Steps([&] { EXPECT_EQ(Cursor.RecordCount(), 6666); }), 20u * 20000u);
    // From 9999 the next Id with Val 7 that is also a multiple of 3 is 10017; 10007 fails the
    // filter.
    EXPECT_LT(Steps([&] {
                  EXPECT_TRUE(Cursor.FindFirst(TCursorCondition{"Val = 7", {}}, true));
              }),
              1000u);
    EXPECT_EQ(Cursor.Current()->RowId, 10017);

    // Under a callback the count walks once and is kept until the filters change.
    TFilterHandle Callback = Cursor.AddFilter(0, 1, false, std::nullopt,
                                              [](TFilterClientData, const TCursorRecord& R, Int64) {
                                                  return R.RowId % 2 == 0 ? faKeep : faSkip;
                                              });
    // Requiring both Id % 3 and an even row id keeps the multiples of 6, 20000 / 6 = 3333. The
    // second count takes zero steps because the first count is kept, and deactivating changes the
    // filters, bringing back 6666.
    Cursor.ActivateFilter(Callback);
    EXPECT_EQ(Cursor.RecordCount(), 3333);
    EXPECT_EQ(Steps([&] { EXPECT_EQ(Cursor.RecordCount(), 3333); }), 0u);
    Cursor.DeactivateFilter(Callback);
    EXPECT_EQ(Cursor.RecordCount(), 6666);
}

// JoinConditionParams appends the condition's values to Params, which already holds two, and
// rewrites each mark as ?3, ?4 and so on. Every mark gets a slot of its own, so a repeated ?2 is
// copied twice, as the second case's taken values 2, 1, 2 show.
TEST(CursorConditionParams, AreRenumberedAfterTheStatementsOwn)
{
    struct TCase {
        const char* Where;
        int Given;
        const char* Joined;
        std::vector<Int64> Taken;
    };
    // In the last case the bare mark after ?2 takes number 3, matching SQLite's rule that a bare ?
    // is one past the largest number seen so far. Marks inside '...', "..." and [...] are text and
    // stay unchanged, including in 'it''s ?', where the doubled quote does not end the literal.
    const std::vector<TCase> Cases = {
        {"a = ? AND b = ?", 2, "a = ?3 AND b = ?4", {1, 2}},
        {"a = ?2 OR b = ?1 OR c = ?2", 2, "a = ?3 OR b = ?4 OR c = ?5", {2, 1, 2}},
        {"a = '?' AND \"b?\" = ? AND [c?] = ?", 2, "a = '?' AND \"b?\" = ?3 AND [c?] = ?4", {1, 2}},
        {"a = 'it''s ?' AND b = ?", 1, "a = 'it''s ?' AND b = ?3", {1}},
        {"a = ?2 OR b = ? OR c = ?1", 3, "a = ?3 OR b = ?4 OR c = ?5", {2, 3, 1}},
    };
    for (const TCase& Case : Cases) {
        TCursorCondition Condition{Case.Where, {}};
        for (int I = 1; I <= Case.Given; ++I)
            Condition.Params.push_back(Int(I));
        std::vector<TRawValue> Params{Int(-1), Int(-2)};
        EXPECT_EQ(JoinConditionParams(Condition, Params), Case.Joined) << Case.Where;
        ASSERT_EQ(Params.size(), 2 + Case.Taken.size()) << Case.Where;
        for (std::size_t I = 0; I < Case.Taken.size(); ++I)
            EXPECT_EQ(Params[2 + I].Integer, Case.Taken[I]) << Case.Where;
    }
    // Three errors each raise EDBEngineError: a number beyond the values given, a number too long
    // to hold, and more bare marks than values.
    std::vector<TRawValue> Params;
    EXPECT_THROW(JoinConditionParams(TCursorCondition{"a = ?2", {Int(1)}}, Params), EDBEngineError);
    EXPECT_THROW(
        JoinConditionParams(TCursorCondition{"a = ?99999999999999999999", {Int(1)}}, Params),
        EDBEngineError);
    EXPECT_THROW(JoinConditionParams(TCursorCondition{"a = ? OR b = ?", {Int(1)}}, Params),
                 EDBEngineError);
}

} // namespace
