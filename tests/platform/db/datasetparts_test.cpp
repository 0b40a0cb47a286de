/*
 * Tests three dataset parts apart from any table. TBufferWindow moves buffers, drops them from the
 * front and resizes, and its record indexes follow. TBookmarkKeeper hands out and frees bookmarks
 * and orders them by a caller's comparison, with nil first. TLinkFanOut holds back events while
 * disabled and sends a summary when it is enabled again.
 */
#include "platform/db/bookmarks.h"
#include "platform/db/bufferwindow.h"
#include "platform/db/linkfanout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The window's buffers by a mark in their bookmark, in their order.
std::string Marks(const TBufferWindow& Window)
{
    std::string Result;
    // Runs to BufferCount inclusive, so it shows one more buffer than BufferCount: a count of 4
    // gives five marks.
    for (int I = 0; I <= Window.BufferCount(); ++I)
        Result += Window.Buffer(I).Bookmark.empty() ? "." : Window.Buffer(I).Bookmark;
    return Result;
}

} // namespace

TEST(BufferWindow, MovesBuffersAndDropsFromTheFront)
{
    TBufferWindow Window;
    EXPECT_EQ(Window.BufferCount(), 0);
    Window.SetBufferCount(4);
    for (int I = 0; I <= 4; ++I)
        Window.Buffer(I).Bookmark = std::string(1, static_cast<char>('a' + I));
    EXPECT_EQ(Marks(Window), "abcde");
    struct TCase {
        int From, To;
        const char* After;
    };
    // Each move takes the buffer at From out and puts it back at To, and the others close up. For
    // example, from "abecd", moving 1 to 3 lifts "b" to leave "aecd" and inserts it before "d",
    // giving "aecbd".
    const TCase Cases[] = {{4, 0, "eabcd"}, {0, 4, "abcde"}, {4, 2, "abecd"}, {1, 3, "aecbd"}};
    for (const TCase& Case : Cases) {
        Window.MoveBuffer(Case.From, Case.To);
        EXPECT_EQ(Marks(Window), Case.After) << Case.From << " to " << Case.To;
    }
    Window.Activate();
    EXPECT_EQ(Window.RecordCount(), 1);
    EXPECT_EQ(Window.CurrentRecord(), 0);
    Window.SetRecordCount(4);
    Window.SetActiveRecord(3);
    Window.SetCurrentRecord(3);
    // Dropping two records shifts every index down by two: four records with active and current at
    // 3 become two records with both at 1.
    Window.DropFront(2);
    EXPECT_EQ(Window.RecordCount(), 2);
    EXPECT_EQ(Window.ActiveRecord(), 1);
    EXPECT_EQ(Window.CurrentRecord(), 1);
    EXPECT_EQ(&Window.Spare(), &Window.Buffer(2));
    // Shrinking to one buffer also brings the record count and the active record down to fit.
    Window.SetBufferCount(1);
    EXPECT_EQ(Window.RecordCount(), 1);
    EXPECT_EQ(Window.ActiveRecord(), 0);
    // With one buffer, index 5 is out of range.
    EXPECT_THROW(Window.Buffer(5), EListError);
    Window.Clear();
    EXPECT_EQ(Window.CurrentRecord(), -1);
}

TEST(Bookmarks, AreHandedOutFreedAndComparedWithNilFirst)
{
    TBookmarkKeeper Keeper;
    EXPECT_EQ(Keeper.Make(""), nullptr);
    TBookmark A = Keeper.Make("a");
    TBookmark B = Keeper.Make("b");
    // Equal strings still give separate bookmarks, each counted as outstanding.
    TBookmark B2 = Keeper.Make("b");
    EXPECT_EQ(Keeper.Outstanding(), 3);
    // The dataset's order here is the reverse of the bytes.
    auto Reverse = [](const TBookmarkStr& X, const TBookmarkStr& Y) { return Y.compare(X) * 7; };
    struct TCase {
        TBookmark Left, Right;
        int Result;
    };
    // Compare reduces the comparison to -1, 0 or 1. Reverse gives seven times Y.compare(X), so A
    // ("a") against B ("b") gives 1, and nil sorts before any bookmark.
    const TCase Cases[] = {{A, B, 1},        {B, A, -1},      {B, B2, 0},           {A, A, 0},
                           {nullptr, A, -1}, {A, nullptr, 1}, {nullptr, nullptr, 0}};
    for (const TCase& Case : Cases)
        EXPECT_EQ(TBookmarkKeeper::Compare(Case.Left, Case.Right, Reverse), Case.Result);
    Keeper.Free(A);
    Keeper.Free(B);
    Keeper.Free(B2);
    Keeper.Free(nullptr);
    EXPECT_EQ(Keeper.Outstanding(), 0);
}

TEST(LinkFanOut, SendsOneEventWhenControlsAreEnabledAgain)
{
    struct TCase {
        TDataSetState Before, After;
        std::vector<TDataEvent> Sent; // events while disabled
        std::vector<TDataEvent> Expected;
    };
    // The summaries are these. A scroll with the state unchanged becomes one data set change. A
    // state change alone becomes an update of state, then a data set change. A layout change, or
    // an update of state to or from inactive, stays just that event.
    const TCase Cases[] = {
        {dsBrowse, dsBrowse, {deDataSetScroll}, {deDataSetChange}},
        {dsBrowse, dsEdit, {}, {deUpdateState, deDataSetChange}},
        {dsBrowse, dsBrowse, {deLayoutChange}, {deLayoutChange}},
        {dsBrowse, dsInactive, {deUpdateState}, {deUpdateState}},
        {dsInactive, dsBrowse, {deUpdateState}, {deUpdateState}},
    };
    for (const TCase& Case : Cases) {
        TLinkFanOut FanOut;
        FanOut.Disable(Case.Before);
        FanOut.Disable(Case.Before);
        for (TDataEvent Event : Case.Sent)
            FanOut.Send(Event, 0, Case.After);
        // The fan-out was disabled twice, so the first Enable returns nothing and leaves it
        // disabled.
        EXPECT_TRUE(FanOut.Enable(Case.After).empty());
        EXPECT_TRUE(FanOut.Disabled());
        EXPECT_EQ(FanOut.Enable(Case.After), Case.Expected);
        EXPECT_FALSE(FanOut.Disabled());
        EXPECT_TRUE(FanOut.Enable(Case.After).empty());
    }
    TLinkFanOut Empty;
    EXPECT_EQ(Empty.MaxBufferCount(), 1);
}
