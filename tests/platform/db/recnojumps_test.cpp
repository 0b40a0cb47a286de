// Jumps to a record number and the numbers of records, against SQLite's own OFFSET and count on
// a second connection: in every order, under ranges and filter conditions, through the cursor's
// own writes and others', and at a cost that grows with the logarithm of the table's size.
#include "platform/db/enginecursor.h"

#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "tests/platform/db/dbtesttables.h"
#include "tests/support/growth.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

const char* const JumpNames[] = {"ann", "Bob", "carl", "Dora", "eve", "BOB", "Ann", "zed"};
const char* const JumpCities[] = {"Oslo", "Bergen", "Alta", "Tromso", "Bodo"};

// People numbered from 1 to Count, a name missing now and then, names repeated in both cases.
void FillPeople(TDBFile& File, int Count, unsigned Seed)
{
    File.CreateTable(DBTest::PeopleTable());
    std::mt19937 Random(Seed);
    TDBStatement Insert(File, "INSERT INTO people (Id, Name, City) VALUES (?, ?, ?)");
    File.StartTransaction();
    for (int Id = 1; Id <= Count; ++Id) {
        Insert.Reset();
        Insert.BindInt64(1, Id);
        if (Random() % 13 == 0)
            Insert.Bind(2, Null(), ftString);
        else
            Insert.BindText(2, JumpNames[Random() % std::size(JumpNames)]);
        Insert.BindText(3, JumpCities[Random() % std::size(JumpCities)]);
        Insert.Execute();
    }
    File.Commit();
}

// An order of the cursor with the same order and rows in SQL, for the second connection.
struct TOrderCase {
    const char* Index;
    const char* OrderBy;
    std::vector<Variant> Low, High; // a range, when given
    const char* RangeWhere;
    const char* Filter; // a filter condition, when given
};

const std::vector<TOrderCase>& OrderCases()
{
    static const std::vector<TOrderCase> Cases = {
        {"", "Id, rowid", {}, {}, nullptr, nullptr},
        {"", "Id, rowid", {Variant(2000)}, {Variant(10000)}, "Id BETWEEN 2000 AND 10000", nullptr},
        {"ByName", "Name COLLATE NOCASE, rowid", {}, {}, nullptr, "Id % 3 <> 0"},
        {"ByName",
         "Name COLLATE NOCASE, rowid",
         {Variant("b")},
         {Variant("dz")},
         "Name >= 'b' COLLATE NOCASE AND Name <= 'dz' COLLATE NOCASE",
         nullptr},
        {"ByCityName", "City, Name, rowid", {}, {}, nullptr, nullptr},
        {"ByCityName",
         "City, Name, rowid",
         {Variant("Bergen")},
         {Variant("Oslo")},
         "City >= 'Bergen' AND City <= 'Oslo'",
         "City <> 'Bodo' OR Id < 100"},
        {"ByIdDown", "Id DESC, rowid", {}, {}, nullptr, "Name IS NOT NULL"},
    };
    return Cases;
}

class RecNoJumps : public TempFolderTest {
protected:
    RecNoJumps()
    {
        File.Open(Folder + "people.sqlite");
        FillPeople(File, RowCount, 11);
        Other.Open(Folder + "people.sqlite");
    }

    // The cursor in the case's order, range and filter.
    void Apply(TEngineCursor& Cursor, const TOrderCase& Case)
    {
        Cursor.SetIndexName(Case.Index);
        if (Filter)
            Cursor.DropFilter(*Filter);
        Filter.reset();
        if (Case.Filter != nullptr) {
            Filter = Cursor.AddFilter(0, 1, false, TCursorCondition{Case.Filter, {}}, {});
            Cursor.ActivateFilter(*Filter);
        }
        if (!Case.Low.empty())
            Cursor.SetRange(Case.Low, Case.High);
    }

    static std::string Where(const TOrderCase& Case)
    {
        std::string Result;
        for (const char* Part : {Case.RangeWhere, Case.Filter})
            if (Part != nullptr)
                Result += std::string(Result.empty() ? " WHERE " : " AND ") + "(" + Part + ")";
        return Result;
    }

    // What the second connection says: the row id at a number (0 past the end) and the count.
    Int64 OracleRowId(const TOrderCase& Case, Int64 RecNo)
    {
        TDBStatement Read(Other, "SELECT rowid FROM people" + Where(Case) + " ORDER BY " +
                                     Case.OrderBy + " LIMIT 1 OFFSET ?1");
        Read.BindInt64(1, RecNo - 1);
        return Read.Step() ? Read.ColumnInt64(0) : 0;
    }
    Int64 OracleCount(const TOrderCase& Case)
    {
        TDBStatement Read(Other, "SELECT count(*) FROM people" + Where(Case));
        Read.Step();
        return Read.ColumnInt64(0);
    }

    // Jumps to numbers all over the order (and past its end) and back to records by bookmark,
    // each checked against the second connection.
    void CheckJumps(TEngineCursor& Cursor, const TOrderCase& Case, std::mt19937& Random, int Jumps)
    {
        const Int64 Count = OracleCount(Case);
        ASSERT_GT(Count, 0);
        EXPECT_EQ(Cursor.RecordCount(), Count);
        for (int J = 0; J < Jumps; ++J) {
            const Int64 RecNo = J == 0 ? Count : 1 + static_cast<Int64>(Random() % (Count + 5));
            ASSERT_TRUE(Cursor.GotoRecNo(RecNo));
            const Int64 Expected = std::min(RecNo, Count);
            EXPECT_EQ(Cursor.Current()->RowId, OracleRowId(Case, Expected)) << RecNo;
            EXPECT_EQ(Cursor.RecNo(), Expected) << RecNo;
        }
        for (int J = 0; J < Jumps / 2; ++J) {
            const Int64 RecNo = 1 + static_cast<Int64>(Random() % Count);
            ASSERT_TRUE(Cursor.GotoBookmark(OracleRowId(Case, RecNo)));
            EXPECT_EQ(Cursor.RecNo(), RecNo);
        }
    }

    static constexpr int RowCount = 12000;
    TDBFile File;
    TDBFile Other;
    std::optional<TFilterHandle> Filter;
};

} // namespace

TEST_F(RecNoJumps, EveryOrderRangeAndFilterAgreesWithSQLitesOffset)
{
    TEngineCursor Cursor(File, "people", 8);
    std::mt19937 Random(5);
    for (const TOrderCase& Case : OrderCases()) {
        SCOPED_TRACE(std::string("index '") + Case.Index + "'" + Where(Case));
        Apply(Cursor, Case);
        CheckJumps(Cursor, Case, Random, 60);
    }
}

// A jump (to a number, or by bookmark to a record outside the window) holds the record it lands
// on alone: the records around it are read by the walk that needs them, in the direction it
// goes, so that a grid's resync reads each side once and a look at the record reads no window.
TEST_F(RecNoJumps, AJumpReadsTheRecordAloneAndAWalkFromItReadsOnEitherWay)
{
    TEngineCursor Cursor(File, "people", 8);
    for (const TOrderCase& Case : OrderCases()) {
        SCOPED_TRACE(std::string("index '") + Case.Index + "'" + Where(Case));
        Apply(Cursor, Case);
        const Int64 Count = OracleCount(Case);
        Int64 At = 1;
        for (int J = 0; J < 16; ++J) {
            // Half the order away, or at either end.
            Int64 RecNo = (At - 1 + Count / 2) % Count + 1;
            if (J % 8 == 3)
                RecNo = 1;
            else if (J % 8 == 7)
                RecNo = Count;
            const bool ByBookmark = J % 2 == 1;
            const std::uint64_t Before = File.StepsTaken();
            ASSERT_TRUE(ByBookmark ? Cursor.GotoBookmark(OracleRowId(Case, RecNo))
                                   : Cursor.GotoRecNo(RecNo));
            const std::uint64_t Jump = File.StepsTaken() - Before;
            EXPECT_EQ(Cursor.BufferedCount(), 1u) << RecNo;
            EXPECT_EQ(Cursor.RecNo(), RecNo);
            const bool Forward = (J / 2) % 2 == 0;
            At = RecNo;
            for (int S = 0; S < 20; ++S) {
                const std::uint64_t Step = File.StepsTaken();
                const bool Moved = Forward ? Cursor.Next() : Cursor.Prior();
                const Int64 Want = Forward ? At + 1 : At - 1;
                if (Want < 1 || Want > Count) {
                    EXPECT_FALSE(Moved) << RecNo;
                    break;
                }
                ASSERT_TRUE(Moved) << RecNo;
                // The first move reads a window; the bookmark's jump read one record.
                if (S == 0 && ByBookmark) {
                    EXPECT_LT(Jump, File.StepsTaken() - Step) << RecNo;
                }
                At = Want;
                EXPECT_EQ(Cursor.Current()->RowId, OracleRowId(Case, At)) << RecNo << " " << S;
            }
            EXPECT_EQ(Cursor.RecNo(), At) << RecNo;
        }
    }
}

// A table without an index another program made walks in row id order, its gaps left by
// deleted rows and all.
TEST_F(RecNoJumps, ATableWithoutAnIndexJumpsInRowIdOrder)
{
    File.Execute("CREATE TABLE plain (a, b)");
    File.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                 "INSERT INTO plain SELECT i % 7, i FROM n");
    File.Execute("DELETE FROM plain WHERE b % 5 = 0");
    TEngineCursor Cursor(File, "plain", 8);
    std::mt19937 Random(3);
    for (int J = 0; J < 100; ++J) {
        const Int64 RecNo = 1 + static_cast<Int64>(Random() % 4000);
        ASSERT_TRUE(Cursor.GotoRecNo(RecNo));
        TDBStatement Read(Other, "SELECT rowid FROM plain ORDER BY rowid LIMIT 1 OFFSET ?1");
        Read.BindInt64(1, RecNo - 1);
        ASSERT_TRUE(Read.Step());
        EXPECT_EQ(Cursor.Current()->RowId, Read.ColumnInt64(0)) << RecNo;
        EXPECT_EQ(Cursor.RecNo(), RecNo);
    }
    ASSERT_TRUE(Cursor.GotoRecNo(4001));
    EXPECT_EQ(Cursor.Current()->RowId, 4999) << "beyond the count: the last";
}

TEST_F(RecNoJumps, TheCursorsOwnWritesKeepTheNumbersAndOthersAreSeen)
{
    TEngineCursor Cursor(File, "people", 8);
    std::mt19937 Random(9);
    int NextId = RowCount + 1;
    for (const TOrderCase& Case : OrderCases()) {
        SCOPED_TRACE(std::string("index '") + Case.Index + "'" + Where(Case));
        Apply(Cursor, Case);
        // The first jump, to the last record, reads the sample: every record once.
        std::uint64_t Read = File.StepsTaken();
        ASSERT_TRUE(Cursor.GotoRecNo(OracleCount(Case)));
        Read = File.StepsTaken() - Read;
        CheckJumps(Cursor, Case, Random, 4);
        // Inserts, key changes and deletes through the cursor: each, with a jump after it,
        // costs less than half of reading every record again (which a filter condition's
        // left-out records between two points make dearer).
        for (int W = 0; W < 40; ++W) {
            const std::uint64_t Before = File.StepsTaken();
            const int What = static_cast<int>(Random() % 3);
            const Variant Name = JumpNames[Random() % std::size(JumpNames)];
            const Variant City = JumpCities[Random() % std::size(JumpCities)];
            if (What == 0) {
                Cursor.Insert({Variant(NextId++), Name, City});
            } else {
                const Int64 Count = OracleCount(Case);
                ASSERT_TRUE(Cursor.GotoRecNo(1 + static_cast<Int64>(Random() % Count)));
                const Int64 RowId = Cursor.Current()->RowId;
                if (What == 1)
                    Cursor.Update(RowId, {Cursor.Current()->Values[0], Name, City});
                else
                    Cursor.Delete(RowId);
            }
            const Int64 Count = OracleCount(Case);
            const Int64 RecNo = 1 + static_cast<Int64>(Random() % Count);
            ASSERT_TRUE(Cursor.GotoRecNo(RecNo));
            EXPECT_LT(File.StepsTaken() - Before, Read / 2) << "write " << W;
            EXPECT_EQ(Cursor.Current()->RowId, OracleRowId(Case, RecNo)) << "write " << W;
            EXPECT_EQ(Cursor.RecNo(), RecNo);
            EXPECT_EQ(Cursor.RecordCount(), Count);
        }
        CheckJumps(Cursor, Case, Random, 20);
        // Another connection's commit, and a rollback of this one's transaction.
        Other.Execute("DELETE FROM people WHERE Id IN (SELECT Id FROM people ORDER BY Id LIMIT "
                      "10 OFFSET 300)");
        CheckJumps(Cursor, Case, Random, 10);
        File.StartTransaction();
        Cursor.Insert({Variant(NextId++), Variant("amy"), Variant("Alta")});
        Cursor.GotoRecNo(2);
        File.Rollback();
        CheckJumps(Cursor, Case, Random, 10);
    }
}

// The first jump in a fresh cursor, and the first after another connection's commit, costs what
// stepping to its number costs, not what stepping through the whole order does: the sample is
// read only as far as the jump goes. A jump to the last record is the measure.
TEST_F(RecNoJumps, AFirstJumpCostsInProportionToItsNumber)
{
    for (const TOrderCase& Case : OrderCases()) {
        SCOPED_TRACE(std::string("index '") + Case.Index + "'" + Where(Case));
        const Int64 Count = OracleCount(Case);
        std::uint64_t Whole = 0;
        for (const Int64 RecNo : {Count, Count / 20, Count / 3, Count - 300}) {
            const Int64 RowId = OracleRowId(Case, RecNo);
            TEngineCursor Cursor(File, "people", 8);
            Apply(Cursor, Case);
            for (int Round = 0; Round < 2; ++Round) {
                if (Round == 1) // another connection's commit makes the sample stale
                    Other.Execute("UPDATE people SET City = City WHERE Id = 1");
                const std::uint64_t Before = File.StepsTaken();
                ASSERT_TRUE(Cursor.GotoRecNo(RecNo));
                const std::uint64_t Steps = File.StepsTaken() - Before;
                if (RecNo == Count && Round == 0)
                    Whole = Steps;
                EXPECT_EQ(Cursor.Current()->RowId, RowId) << RecNo;
                EXPECT_LT(Steps, Whole * 5 / 4 * static_cast<std::uint64_t>(RecNo) /
                                         static_cast<std::uint64_t>(Count) +
                                     2000)
                    << RecNo << " of " << Count << ", round " << Round << ": " << Steps
                    << " steps, " << Whole << " to the last";
                EXPECT_EQ(Cursor.RecNo(), RecNo);
            }
            // A later jump there is a seek and a short step.
            ASSERT_TRUE(Cursor.GotoRecNo(1));
            const std::uint64_t Before = File.StepsTaken();
            ASSERT_TRUE(Cursor.GotoRecNo(RecNo));
            EXPECT_LT(File.StepsTaken() - Before, Whole / 20 + 2000) << RecNo;
            EXPECT_EQ(Cursor.Current()->RowId, RowId) << RecNo;
            // The last record's number, past where the jumps went (beyond the first 256
            // records, where a jump reads a sample): the sample is read on to the end once,
            // and the number asked again is a seek and a short step.
            for (int Round = 0; RecNo > 256 && Round < 2; ++Round) {
                ASSERT_TRUE(Cursor.GotoRecNo(1));
                ASSERT_TRUE(Cursor.Last());
                const std::uint64_t AtEnd = File.StepsTaken();
                EXPECT_EQ(Cursor.RecNo(), Count);
                if (Round == 1) {
                    EXPECT_LT(File.StepsTaken() - AtEnd, Whole / 10 + 2000) << RecNo;
                }
            }
        }
    }
}

// The count of every record (no range, no filter) is SQLite's count of the table, which it
// answers without stepping through the rows; with a filter it is the same as the second
// connection's.
TEST_F(RecNoJumps, TheCountOfEveryRecordDoesNotStepThroughThem)
{
    for (const TOrderCase& Case : OrderCases()) {
        SCOPED_TRACE(std::string("index '") + Case.Index + "'" + Where(Case));
        TEngineCursor Cursor(File, "people", 8);
        Apply(Cursor, Case);
        const std::uint64_t Before = File.StepsTaken();
        EXPECT_EQ(Cursor.RecordCount(), OracleCount(Case));
        if (Case.Low.empty() && Case.Filter == nullptr) {
            EXPECT_LT(File.StepsTaken() - Before, 100u);
        }
    }
}

// A write through the cursor that moves no record (a field outside the order and the filter)
// leaves the current record's number known, so that a record posted half way down a long table
// is not counted to again; one that moves the record, or takes it out of the order, has the
// numbers counted again. Each number is checked against the second connection.
TEST_F(RecNoJumps, AWriteThatMovesNoRecordCountsNothingAgain)
{
    TEngineCursor Cursor(File, "people", 8);
    std::mt19937 Random(21);
    for (const TOrderCase& Case : OrderCases()) {
        SCOPED_TRACE(std::string("index '") + Case.Index + "'" + Where(Case));
        Apply(Cursor, Case);
        // A walk from the first record: its numbers known without a count or a sample.
        ASSERT_TRUE(Cursor.First());
        for (Int64 N = 1, Half = OracleCount(Case) / 2; N < Half; ++N)
            ASSERT_TRUE(Cursor.Next());
        for (int W = 0; W < 12; ++W) {
            for (int Step = static_cast<int>(Random() % 4); Step > 0; --Step)
                Cursor.Next();
            const TCursorRecord Here = *Cursor.Current();
            const Int64 RecNo = Cursor.RecNo();
            const std::uint64_t Before = File.StepsTaken();
            const int What = W % 3;
            std::vector<Variant> Values = Here.Values;
            if (What == 0)
                Values[3] = Variant(EncodeDate(1990, 1, 1) + W);
            else if (What == 1)
                Values[1] = Variant(JumpNames[Random() % std::size(JumpNames)]);
            else
                Values[2] = Variant(JumpCities[Random() % std::size(JumpCities)]);
            Cursor.Update(Here.RowId, Values);
            const Int64 After = Cursor.RecNo();
            const std::uint64_t Steps = File.StepsTaken() - Before;
            if (What == 0) {
                EXPECT_EQ(After, RecNo) << "write " << W;
                EXPECT_LT(Steps, 400u) << "write " << W;
            }
            EXPECT_EQ(Cursor.Current()->RowId, OracleRowId(Case, After)) << "write " << W;
        }
        EXPECT_EQ(Cursor.RecordCount(), OracleCount(Case));
    }
}

// A jump costs the same few seeks and steps in a table sixteen times as long.
TEST_F(RecNoJumps, AJumpCostsTimeLogarithmicInTheTablesSize)
{
    struct TSized {
        TDBFile File;
        std::unique_ptr<TEngineCursor> Cursor;
        std::vector<Int64> Places;
    };
    const auto Make = [this](TSized& Sized, int Count, const char* Name) {
        Sized.File.Open(Folder + Name);
        FillPeople(Sized.File, Count, 3);
        Sized.Cursor = std::make_unique<TEngineCursor>(Sized.File, "people", 16);
        Sized.Cursor->SetIndexName("ByName");
        std::mt19937 Random(17);
        for (int J = 0; J < 300; ++J)
            Sized.Places.push_back(1 + static_cast<Int64>(Random() % Count));
    };
    constexpr int Small = 10000;
    TSized N, N4, N16;
    Make(N, Small, "n.sqlite");
    Make(N4, 4 * Small, "n4.sqlite");
    Make(N16, 16 * Small, "n16.sqlite");
    const auto Jumps = [](TSized& Sized) {
        for (Int64 RecNo : Sized.Places)
            ASSERT_TRUE(Sized.Cursor->GotoRecNo(RecNo));
    };
    // The first jumps read each table's sample, once, as a count reads it.
    const auto Steps = [&Jumps](TSized& Sized) {
        Jumps(Sized);
        const std::uint64_t Before = Sized.File.StepsTaken();
        Jumps(Sized);
        return Sized.File.StepsTaken() - Before;
    };
    const std::uint64_t StepsN = Steps(N), StepsN4 = Steps(N4), StepsN16 = Steps(N16);
    EXPECT_LT(StepsN16, StepsN + StepsN / 2) << StepsN << " steps, " << StepsN4 << ", " << StepsN16;
    EXPECT_LT(StepsN4, StepsN + StepsN / 2) << StepsN << " steps, " << StepsN4;
    EXPECT_TRUE(TestSupport::GrowsLessThan(
        2.5, [&] { Jumps(N); }, [&] { Jumps(N4); }));
    EXPECT_TRUE(TestSupport::GrowsLessThan(
        4, [&] { Jumps(N); }, [&] { Jumps(N16); }));
}
