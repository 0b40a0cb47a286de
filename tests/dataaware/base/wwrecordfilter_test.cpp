// The record callback the library's datasets share, against a dataset stand-in whose handler,
// options and key queue the tests set.
#include "dataaware/base/wwrecordfilter.h"

#include "platform/db/cursorhandle.h"
#include "platform/db/table.h"
#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

namespace {

// Stands in for a dataset host over a plain TTable. It counts handler calls, escape polls and
// escape events, and takes its handler, options and pending keys from the test.
class TRecordFilterTestHost : public TwwRecordFilterHost {
public:
    TDataSet& FilterDataSet() override { return DataSet; }
    TwwRecordFilterState& RecordFilterState() override { return State; }
    bool HasOnFilter() const override { return static_cast<bool>(OnFilter); }
    // Accept must arrive true and InCallback must already be set, so JudgeFilteredRecord has to
    // prepare both before calling the handler.
    void DoOnFilter(bool& Accept) override
    {
        ++Calls;
        EXPECT_TRUE(Accept);
        EXPECT_TRUE(State.InCallback);
        OnFilter(Accept);
    }
    bool FilterEnabled() const override { return Enabled; }
    bool ShowHourGlass() const override { return HourGlass; }
    bool CancelOnEscape() const override { return Escape; }
    // Each poll consumes one queued key; an empty queue means no key. An Escape key also disables
    // the filter, as the table's own check does.
    bool CheckEscape() override
    {
        ++Polls;
        if (Keys.empty())
            return false;
        const bool IsEscape = Keys.front();
        Keys.pop_front();
        if (IsEscape)
            Enabled = false;
        return IsEscape;
    }
    void DoOnFilterEscape() override { ++Escapes; }

    TTable DataSet{nullptr};
    TwwRecordFilterState State;
    std::function<void(bool&)> OnFilter;
    bool Enabled = true;
    bool HourGlass = true;
    bool Escape = false;
    std::deque<bool> Keys; // pending key-downs: true for Escape
    int Calls = 0;
    int Polls = 0;
    int Escapes = 0;
};

// Creates a Screen only when none exists; the destructor clears the global pointer only when this
// fixture made it.
class RecordFilter : public ::testing::Test {
protected:
    RecordFilter()
    {
        if (Screen == nullptr) {
            FScreen = std::make_unique<TScreen>(nullptr);
            Screen = FScreen.get();
        }
        Screen->SetCursor(crDefault);
    }
    ~RecordFilter() override
    {
        if (FScreen)
            Screen = nullptr;
    }

    int Judge(TwwRecordFilterKind Kind = rfkFull)
    {
        return JudgeFilteredRecord(Host, Record, Kind);
    }

    TRecordFilterTestHost Host;
    TCursorRecord Record;

private:
    std::unique_ptr<TScreen> FScreen;
};

TEST_F(RecordFilter, OnFilterDecidesWithTheRecordUnderTest)
{
    Record.Values = {Variant(4)};
    // During the callback, State exposes the record being judged: 4 is even and is kept, 5 is
    // skipped. Afterwards the pointer and InCallback are cleared.
    Host.OnFilter = [this](bool& Accept) {
        ASSERT_EQ(Host.State.RecordUnderTest, &Record);
        Accept = Host.State.RecordUnderTest->Values[0].AsInteger() % 2 == 0;
    };
    EXPECT_EQ(Judge(), faKeep);
    Record.Values = {Variant(5)};
    EXPECT_EQ(Judge(), faSkip);
    EXPECT_FALSE(Host.State.InCallback);
    EXPECT_EQ(Host.State.RecordUnderTest, nullptr);
    // Through the callback the engine is given.
    TRecordFilterCallback Callback = RecordFilterCallback(Host);
    // Through the engine-facing callback, the same record holding 5 gives the same answer.
    EXPECT_EQ(Callback(0, Record, 5), faSkip);
}

TEST_F(RecordFilter, RecordsAreKeptWithoutAskingWhenTheFilterIsOff)
{
    Host.OnFilter = [](bool& Accept) { Accept = false; };
    // Each row sets one condition, and the loop resets the handler, InCallback and Enabled
    // afterwards. The plain kind still asks when not enabled, so its rejecting handler gives
    // faSkip. Destroying is not undone, so that row comes last.
    const struct {
        const char* Why;
        std::function<void()> Set;
        TwwRecordFilterKind Kind;
        int Answer;
    } Cases[] = {
        {"asked", [] {}, rfkFull, faSkip},
        {"no handler", [this] { Host.OnFilter = nullptr; }, rfkFull, faKeep},
        {"inside its own callback", [this] { Host.State.InCallback = true; }, rfkFull, faKeep},
        {"not enabled", [this] { Host.Enabled = false; }, rfkFull, faKeep},
        {"stored procedure, not enabled", [this] { Host.Enabled = false; }, rfkPlain, faSkip},
        {"being destroyed", [this] { Host.DataSet.Destroying(); }, rfkFull, faKeep},
    };
    for (const auto& C : Cases) {
        C.Set();
        EXPECT_EQ(Judge(C.Kind), C.Answer) << C.Why;
        Host.OnFilter = [](bool& Accept) { Accept = false; };
        Host.State.InCallback = false;
        Host.Enabled = true;
    }
}

// The callback state is restored even when the handler throws.
TEST_F(RecordFilter, AnExceptionFromOnFilterLeavesTheCallbackState)
{
    Host.OnFilter = [](bool&) { throw std::runtime_error("handler"); };
    EXPECT_THROW(Judge(), std::runtime_error);
    EXPECT_FALSE(Host.State.InCallback);
    EXPECT_EQ(Host.State.RecordUnderTest, nullptr);
}

// Only the first rejected record sets the hourglass, as HourGlassShown records. Later rejections
// leave a cursor set by others alone, and RestoreFilterHourGlass switches to the arrow only while
// that flag is set.
TEST_F(RecordFilter, ARejectedRecordShowsTheHourGlassOnceAndTheNextFetchRestoresIt)
{
    bool Keep = true;
    Host.OnFilter = [&Keep](bool& Accept) { Accept = Keep; };
    Judge();
    EXPECT_EQ(Screen->Cursor(), crDefault);
    Keep = false;
    Judge();
    EXPECT_EQ(Screen->Cursor(), crHourGlass);
    EXPECT_TRUE(Host.State.HourGlassShown);
    Screen->SetCursor(crIBeam); // someone else's since
    Judge();
    EXPECT_EQ(Screen->Cursor(), crIBeam);
    RestoreFilterHourGlass(Host);
    EXPECT_EQ(Screen->Cursor(), crArrow);
    EXPECT_FALSE(Host.State.HourGlassShown);
    // Nothing to restore: the cursor stays.
    Screen->SetCursor(crIBeam);
    RestoreFilterHourGlass(Host);
    EXPECT_EQ(Screen->Cursor(), crIBeam);
    // Without the option, no hourglass; the stored procedure's callback never shows it.
    Host.HourGlass = false;
    Judge();
    EXPECT_EQ(Screen->Cursor(), crIBeam);
    Host.HourGlass = true;
    Judge(rfkPlain);
    EXPECT_EQ(Screen->Cursor(), crIBeam);
    EXPECT_FALSE(Host.State.HourGlassShown);
}

// Polling happens each time the count of judged records reaches a multiple of 100. The 100th
// record takes the non-Escape key, and the 200th takes Escape and raises one escape event. The
// record that sees Escape is still judged and skipped.
TEST_F(RecordFilter, EscapeIsNoticedAtEveryHundredthRecord)
{
    Host.Escape = true;
    Host.OnFilter = [](bool& Accept) { Accept = false; };
    Host.Keys = {false, true};
    for (int I = 1; I < 100; ++I)
        Judge();
    EXPECT_EQ(Host.Polls, 0);
    Judge();
    EXPECT_EQ(Host.Polls, 1); // another key, taken
    EXPECT_EQ(Host.Escapes, 0);
    for (int I = 0; I < 100; ++I)
        EXPECT_EQ(Judge(), faSkip);
    EXPECT_EQ(Host.Polls, 2);
    EXPECT_EQ(Host.Escapes, 1);
    EXPECT_FALSE(Host.Enabled);
    // Every record is kept until the filter is on again, without asking.
    const int Calls = Host.Calls;
    EXPECT_EQ(Judge(), faKeep);
    EXPECT_EQ(Host.Calls, Calls);
    // Not polled without the option, nor by the stored procedure's callback.
    Host.Enabled = true;
    Host.Escape = false;
    for (int I = 0; I < 300; ++I)
        Judge();
    Host.Escape = true;
    for (int I = 0; I < 300; ++I)
        Judge(rfkPlain);
    EXPECT_EQ(Host.Polls, 2);
}

// Starting at two below the wrap value, one judgment reaches wrap minus one without polling. The
// next wraps the counter to 0, which counts as a multiple of 100 and polls.
TEST_F(RecordFilter, TheRecordCounterWrapsAtThirtyTwoThousand)
{
    Host.Escape = true;
    Host.OnFilter = [](bool&) {};
    Host.State.RecordCounter = RecordCounterWrap - 2;
    Judge();
    EXPECT_EQ(Host.State.RecordCounter, RecordCounterWrap - 1);
    EXPECT_EQ(Host.Polls, 0);
    Judge();
    EXPECT_EQ(Host.State.RecordCounter, 0);
    EXPECT_EQ(Host.Polls, 1);
}

TEST_F(RecordFilter, ANestedFetchFromOnFilterKeepsEveryRecord)
{
    int Inner = -1;
    // The inner call sees InCallback set, so it keeps the record without calling the handler
    // again, and Calls stays at 1.
    Host.OnFilter = [this, &Inner](bool& Accept) {
        Inner = JudgeFilteredRecord(Host, Record, rfkFull);
        Accept = false;
    };
    EXPECT_EQ(Judge(), faSkip);
    EXPECT_EQ(Inner, faKeep);
    EXPECT_EQ(Host.Calls, 1);
}

} // namespace
