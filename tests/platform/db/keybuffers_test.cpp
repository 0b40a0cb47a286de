/*
 * Tests the key buffers and key layouts that drive searches and ranges on an engine cursor over
 * the stock table. The fixture opens the file, builds the stock table, opens a cursor on it and
 * sizes the buffers to the table's field count. Each test selects an index, which rebuilds the
 * layout, then edits a buffer slot (lookup, range start or range end) and posts it. It then hands
 * the cursor, file, buffers and layout to GotoKeyOn, GotoNearestOn, ApplyRangeOn or CancelRangeOn.
 * Results are checked as lists of row ids taken from the first column.
 */
#include "platform/db/keybuffers.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/strings.h"
#include "tests/platform/db/stocktable.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

using TKeyValues = std::vector<std::pair<std::string, Variant>>;

class KeyBuffers : public TempFolderTest {
protected:
    KeyBuffers()
    {
        File.Open(Folder + "stock.sqlite");
        DBTest::MakeStockTable(File);
        Cursor = std::make_unique<TEngineCursor>(File, "stock", 3);
        // One buffer value per table field, so SetValue takes a field position, such as 1 for
        // Name.
        Buffers.Reset(Cursor->Table().Fields.size());
    }

    void UseIndex(const std::string& Name)
    {
        Cursor->SetIndexName(Name);
        // The layout is built from the cursor's current index, which is why it is rebuilt on every
        // index switch.
        Layout = TKeyLayout(Cursor->Table(), Cursor->Index());
    }

    // Edits a buffer as SetKey/SetRangeStart... (Clear) or EditKey/EditRangeStart... do, and
    // posts it.
    void EditBuffer(TKeyIndex Index, bool Clear, const TKeyValues& Values, int FieldCount = 0,
                    bool Exclusive = false)
    {
        Buffers.Edit(Index, Clear);
        for (const auto& [Name, Value] : Values)
            Buffers.SetValue(Cursor->Table().FieldIndex(Name), Value);
        // A FieldCount of 0 leaves the buffer's own count, which covers every key field. A smaller
        // count searches on leading fields only, e.g. 1 for City alone on ByCityName.
        if (FieldCount != 0)
            Buffers.Current().FieldCount = FieldCount;
        // Exclusive is written on every call, so an exclusive bound from an earlier edit does not
        // carry into this one.
        Buffers.Current().Exclusive = Exclusive;
        // Posting with true keeps the edit; posting with false, as the later tests show, throws it
        // away.
        Buffers.Post(true);
    }

    int CurrentId() const
    {
        // 0 stands for "no current row" in the expected ids below.
        return Cursor->Current() ? Cursor->Current()->Values[0].AsInteger() : 0;
    }

    std::vector<int> Ids()
    {
        std::vector<int> Result;
        // Walks from First to the end, so it moves the cursor and sees only rows inside any
        // applied range.
        for (bool More = Cursor->First(); More; More = Cursor->Next())
            Result.push_back(CurrentId());
        return Result;
    }

    TDBFile File;
    std::unique_ptr<TEngineCursor> Cursor;
    TKeyBuffers Buffers;
    TKeyLayout Layout;
};

struct TSearchCase {
    const char* Index;
    TKeyValues Key;
    int FieldCount; // 0: every key field
    bool Nearest;
    int Expected; // the Id found; 0 when GotoKey finds nothing (and stays put)
};

} // namespace

TEST_F(KeyBuffers, KeySearchesOnEachKindOfIndex)
{
    // Key fields a case leaves out stay null after the clearing edit. That is why City 'Oslo' with
    // a count of 0 (every key field) finds nothing, while a count of 1 finds id 6.
    const TSearchCase Cases[] = {
        // Without case: "APPLE" finds the first apple in the index's order (row ids break ties).
        {"ByName", {{"Name", "APPLE"}}, 0, false, 1},
        {"ByName", {{"Name", "BANANA"}}, 0, false, 2},
        {"ByName", {{"Name", "c"}}, 0, true, 3},
        {"ByName", {{"Name", "zzz"}}, 0, true, 7},
        {"ByName", {{"Name", "kiwi"}}, 0, false, 0},
        // With case: upper-case letters sort first.
        {"ByNameCase", {{"Name", "APPLE"}}, 0, false, 4},
        {"ByNameCase", {{"Name", "Apple"}}, 0, false, 0},
        {"ByNameCase", {{"Name", "B"}}, 0, true, 2},
        {"ByNameCase", {{"Name", "a"}}, 0, true, 1},
        // Descending: nearest is the first at or below the key.
        {"ByQtyDown", {{"Qty", 5}}, 0, false, 1},
        {"ByQtyDown", {{"Qty", 6}}, 0, true, 1},
        {"ByQtyDown", {{"Qty", 4}}, 0, true, 9},
        {"ByQtyDown", {{"Qty", 0}}, 0, true, 5},
        // Composite: both terms, the first only, and nearest within and past a group.
        {"ByCityName", {{"City", "Oslo"}, {"Name", "banana"}}, 0, false, 8},
        {"ByCityName", {{"City", "Oslo"}}, 1, false, 6},
        {"ByCityName", {{"City", "Oslo"}}, 0, false, 0},
        {"ByCityName", {{"City", "Bergen"}, {"Name", "c"}}, 0, true, 5},
        {"ByCityName", {{"City", "Bergen"}, {"Name", "zz"}}, 0, true, 6},
        {"ByCityName", {{"City", "Bergen"}}, 1, true, 9},
        // Expression: the key record's name goes through the expression.
        {"ByUpper", {{"Name", "apple"}}, 0, false, 1},
        {"ByUpper", {{"Name", "Banana"}}, 0, false, 2},
        {"ByUpper", {{"Name", "c"}}, 0, true, 3},
        {"ByUpper", {{"Name", "kiwi"}}, 0, false, 0},
        // The primary index.
        {"", {{"Id", 7}}, 0, false, 7},
    };
    for (const TSearchCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Index) + " " + Case.Key.front().second.AsString() +
                     (Case.Nearest ? " nearest" : ""));
        UseIndex(Case.Index);
        // Starting on the last row makes a failed exact search visible: GotoKeyOn returns false
        // and the cursor keeps the row it had (Before).
        Cursor->Last();
        int Before = CurrentId();
        // Lookups edit with Clear set, as SetKey does, so no value from the previous case leaks
        // into this one.
        EditBuffer(kiLookup, true, Case.Key, Case.FieldCount);
        if (Case.Nearest) {
            GotoNearestOn(*Cursor, File, Buffers, Layout);
            EXPECT_EQ(CurrentId(), Case.Expected);
        } else {
            EXPECT_EQ(GotoKeyOn(*Cursor, File, Buffers, Layout), Case.Expected != 0);
            EXPECT_EQ(CurrentId(), Case.Expected != 0 ? Case.Expected : Before);
        }
    }
}

namespace {

struct TRangeCase {
    const char* Index;
    TKeyValues Start; // none: no start bound
    int StartCount;
    bool StartExclusive;
    TKeyValues End;
    int EndCount;
    bool EndExclusive;
    std::vector<int> Expected;
};

} // namespace

TEST_F(KeyBuffers, RangesOnEachKindOfIndex)
{
    // Bounds are inclusive unless marked exclusive. On the case-insensitive ByName, 'apple' to
    // 'BANANA' gives 1, 4, 2, 8. Excluding the start drops both apples, and excluding the end as
    // well leaves nothing.
    const TRangeCase Cases[] = {
        {"ByName", {{"Name", "b"}}, 0, false, {{"Name", "d"}}, 0, false, {2, 8, 3}},
        {"ByName", {{"Name", "apple"}}, 0, false, {{"Name", "BANANA"}}, 0, false, {1, 4, 2, 8}},
        {"ByName", {{"Name", "apple"}}, 0, true, {{"Name", "BANANA"}}, 0, false, {2, 8}},
        {"ByName", {{"Name", "apple"}}, 0, true, {{"Name", "BANANA"}}, 0, true, {}},
        {"ByNameCase", {{"Name", "a"}}, 0, false, {}, 0, false, {1, 8, 3, 5, 7}},
        {"ByNameCase", {}, 0, false, {{"Name", "Elder"}}, 0, true, {9, 4, 2}},
        {"ByQtyDown", {{"Qty", 8}}, 0, false, {{"Qty", 3}}, 0, false, {3, 6, 1, 4, 9, 2, 8}},
        {"ByQtyDown", {{"Qty", 5}}, 0, true, {{"Qty", 3}}, 0, false, {9, 2, 8}},
        {"ByQtyDown", {}, 0, false, {{"Qty", 5}}, 0, false, {3, 6, 1, 4}},
        {"ByCityName", {{"City", "Oslo"}}, 1, false, {{"City", "Oslo"}}, 1, false, {6, 1, 8, 3}},
        {"ByCityName",
         {{"City", "Bergen"}, {"Name", "c"}},
         0,
         false,
         {{"City", "Oslo"}, {"Name", "b"}},
         0,
         false,
         {5, 6, 1}},
        {"ByCityName", {{"City", "Alta"}}, 1, true, {{"City", "Bergen"}}, 1, false, {9, 2, 5}},
        {"ByUpper", {{"Name", "b"}}, 0, false, {{"Name", "d"}}, 0, false, {2, 8, 3}},
        {"ByUpper", {{"Name", "Date"}}, 0, false, {}, 0, false, {5, 6, 7}},
    };
    for (const TRangeCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Index) + " " +
                     (Case.Start.empty() ? "-" : Case.Start.front().second.AsString()) + ".." +
                     (Case.End.empty() ? "-" : Case.End.front().second.AsString()));
        UseIndex(Case.Index);
        // Each case starts from freshly reset, empty range buffers, so a bound the case omits is
        // open-ended rather than the previous case's bound.
        Buffers.Reset(Cursor->Table().Fields.size());
        Buffers.InitBuffer(kiRangeStart);
        Buffers.InitBuffer(kiRangeEnd);
        if (!Case.Start.empty())
            EditBuffer(kiRangeStart, true, Case.Start, Case.StartCount, Case.StartExclusive);
        if (!Case.End.empty())
            EditBuffer(kiRangeEnd, true, Case.End, Case.EndCount, Case.EndExclusive);
        // ApplyRangeOn returns true here because the buffers changed since the last apply.
        EXPECT_TRUE(ApplyRangeOn(*Cursor, File, Buffers, Layout));
        EXPECT_EQ(Ids(), Case.Expected);
        // RecordCount counts only the rows inside the applied range.
        EXPECT_EQ(Cursor->RecordCount(), static_cast<Int64>(Case.Expected.size()));
        EXPECT_TRUE(CancelRangeOn(*Cursor, Buffers));
        // Cancelling brings back every stock row.
        EXPECT_EQ(Ids().size(), DBTest::StockRows().size());
    }
}

TEST_F(KeyBuffers, PendingKeyEditsCountOnlyOncePostedAndCancelledOnesAreUndone)
{
    UseIndex("ByName");
    EditBuffer(kiLookup, true, {{"Name", "cherry"}});
    ASSERT_TRUE(GotoKeyOn(*Cursor, File, Buffers, Layout));
    EXPECT_EQ(CurrentId(), 3);

    // EditKey keeps the key; a cancelled edit puts it back as it was.
    Buffers.Edit(kiLookup, false);
    EXPECT_EQ(Buffers.Value(1).AsString(), "cherry");
    Buffers.SetValue(1, "date");
    // Post(false) cancels and puts 'cherry' back, so a search from the first row still lands on id
    // 3.
    Buffers.Post(false);
    Cursor->First();
    ASSERT_TRUE(GotoKeyOn(*Cursor, File, Buffers, Layout));
    EXPECT_EQ(CurrentId(), 3);

    // SetKey clears it; the posted edit is what the next search uses.
    Buffers.Edit(kiLookup, true);
    EXPECT_TRUE(Buffers.Value(1).IsNull());
    // A clearing edit starts unmodified; Modified turns on only with a SetValue.
    EXPECT_FALSE(Buffers.Current().Modified);
    Buffers.SetValue(1, "DATE");
    EXPECT_TRUE(Buffers.Current().Modified);
    Buffers.Post(true);
    // ByName ignores case, so 'DATE' finds id 5.
    ASSERT_TRUE(GotoKeyOn(*Cursor, File, Buffers, Layout));
    EXPECT_EQ(CurrentId(), 5);
    EXPECT_FALSE(Buffers.Editing());
    // After Post the buffer is no longer in an edit, and SetValue outside an edit throws.
    EXPECT_THROW(Buffers.SetValue(1, "x"), EDatabaseError);
}

TEST_F(KeyBuffers, PendingRangeEditsWaitForApplyRangeAndCancelRangeKeepsThem)
{
    UseIndex("ByName");
    EditBuffer(kiRangeStart, true, {{"Name", "b"}});
    EditBuffer(kiRangeEnd, true, {{"Name", "d"}});
    // RangeChanged tracks posted edits to either bound that are not yet applied; applying with
    // nothing new returns false.
    EXPECT_TRUE(Buffers.RangeChanged());
    ASSERT_TRUE(ApplyRangeOn(*Cursor, File, Buffers, Layout));
    EXPECT_EQ(Ids(), (std::vector<int>{2, 8, 3}));
    EXPECT_FALSE(Buffers.RangeChanged());
    EXPECT_FALSE(ApplyRangeOn(*Cursor, File, Buffers, Layout));

    // EditRangeEnd: the end moves once applied, the start stays.
    EditBuffer(kiRangeEnd, false, {{"Name", "e"}});
    EXPECT_TRUE(Buffers.RangeChanged());
    // A posted but unapplied edit leaves the cursor alone: the rows stay 2, 8, 3 until
    // ApplyRangeOn.
    EXPECT_EQ(Ids(), (std::vector<int>{2, 8, 3}));
    ASSERT_TRUE(ApplyRangeOn(*Cursor, File, Buffers, Layout));
    EXPECT_EQ(Ids(), (std::vector<int>{2, 8, 3, 5}));

    // A cancelled edit of the start changes nothing.
    Buffers.Edit(kiRangeStart, false);
    Buffers.SetValue(1, "a");
    Buffers.Post(false);
    EXPECT_FALSE(Buffers.RangeChanged());

    // CancelRange keeps the record and the buffers set up, so ApplyRange brings it back.
    Cursor->First();
    Cursor->Next();
    EXPECT_TRUE(CancelRangeOn(*Cursor, Buffers));
    // The cursor was on id 8, the second row of the range; CancelRange keeps that row current
    // while the count grows back to 9.
    EXPECT_EQ(CurrentId(), 8);
    EXPECT_EQ(Cursor->RecordCount(), 9);
    // With no range in force, a second cancel returns false.
    EXPECT_FALSE(CancelRangeOn(*Cursor, Buffers));
    ASSERT_TRUE(ApplyRangeOn(*Cursor, File, Buffers, Layout));
    EXPECT_EQ(Ids(), (std::vector<int>{2, 8, 3, 5}));

    // Both buffers cleared: applying drops the cursor's range.
    Buffers.InitBuffer(kiRangeStart);
    Buffers.InitBuffer(kiRangeEnd);
    ASSERT_TRUE(ApplyRangeOn(*Cursor, File, Buffers, Layout));
    // Both HasRange and RangeInUse drop, and the count returns to the whole table.
    EXPECT_FALSE(Cursor->HasRange());
    EXPECT_FALSE(Buffers.RangeInUse());
    EXPECT_EQ(Cursor->RecordCount(), 9);
}

TEST_F(KeyBuffers, KeyLayoutsNameTheKeyFields)
{
    struct {
        const char* Index;
        std::vector<int> FieldNos;
        bool Expression;
    } const Cases[] = {
        {"", {0}, false},          {"ByName", {1}, false},
        {"ByQtyDown", {3}, false}, {"ByCityName", {2, 1}, false},
        {"ByUpper", {1}, true},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Index);
        UseIndex(Case.Index);
        // FieldNos are table field positions in key order. ByCityName lists City (2) before Name
        // (1), and the expression index reports Name, the field its expression reads.
        EXPECT_EQ(Layout.FieldNos(), Case.FieldNos);
        EXPECT_EQ(Layout.IsExpression(), Case.Expression);
        EXPECT_TRUE(Layout.IsKeyField(Case.FieldNos.front()));
    }
    EXPECT_FALSE(TKeyLayout().HasKey());
    // A default layout has no key, and asking it for a key throws.
    EXPECT_THROW(TKeyLayout().KeyOf(Buffers.Buffer(kiLookup), File), EDatabaseError);
    UseIndex("ByName");
    // Two values for ByName's single key field throw.
    EXPECT_THROW(Buffers.SetKeyFields(kiLookup, Layout, {"a", "b"}), EDatabaseError);
}
