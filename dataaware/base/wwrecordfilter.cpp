/*
 * Decides for each record the cursor engine offers whether the dataset keeps it, by running the
 * host's OnFilter handler. The engine reaches JudgeFilteredRecord through the lambda that
 * RecordFilterCallback builds. Per-dataset state lives in the host's TwwRecordFilterState: a guard
 * marks the handler as running, a flag remembers the hourglass, and a counter paces Escape
 * polling. The callback itself never restores the cursor, so RestoreFilterHourGlass must run after
 * filtering to put the arrow back.
 */
#include "dataaware/base/wwrecordfilter.h"

#include "platform/db/dataset.h"
#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"

namespace {

void SetScreenCursor(TCursor Cursor)
{
    if (Screen != nullptr && Screen->Cursor() != Cursor)
        Screen->SetCursor(Cursor);
}

// Clears the in-callback flag and the record under test however OnFilter ends.
class TInCallback {
public:
    TInCallback(TwwRecordFilterState& State, const TCursorRecord& Record) : FState(State)
    {
        FState.InCallback = true;
        FState.RecordUnderTest = &Record;
    }
    ~TInCallback()
    {
        FState.InCallback = false;
        FState.RecordUnderTest = nullptr;
    }
    TInCallback(const TInCallback&) = delete;
    TInCallback& operator=(const TInCallback&) = delete;

private:
    TwwRecordFilterState& FState;
};

} // namespace

int JudgeFilteredRecord(TwwRecordFilterHost& Host, const TCursorRecord& Record,
                        TwwRecordFilterKind Kind)
{
    TwwRecordFilterState& State = Host.RecordFilterState();
    // Every record is kept while the dataset is being destroyed, when no handler is set, when
    // OnFilter re-enters through a cursor move, and, for the full kind, when ofoEnabled is off.
    if (Host.FilterDataSet().ComponentState().Contains(csDestroying) || !Host.HasOnFilter() ||
        State.InCallback || (Kind == rfkFull && !Host.FilterEnabled()))
        return faKeep;
    bool Accept = true;
    {
        TInCallback Guard(State, Record);
        Host.DoOnFilter(Accept);
    }
    if (Kind == rfkFull) {
        if (Host.ShowHourGlass() && !Accept && !State.HourGlassShown) {
            SetScreenCursor(crHourGlass);
            State.HourGlassShown = true;
        }
        if (Host.CancelOnEscape()) {
            // 32000 is a multiple of 100, so the wrap keeps the rhythm: after count 31900, the
            // 32000th record resets the count to 0, and 0 polls too.
            if (++State.RecordCounter >= RecordCounterWrap)
                State.RecordCounter = 0;
            if (State.RecordCounter % EscapePollInterval == 0 && Host.CheckEscape())
                Host.DoOnFilterEscape();
        }
    }
    return Accept ? faKeep : faSkip;
}

TRecordFilterCallback RecordFilterCallback(TwwRecordFilterHost& Host, TwwRecordFilterKind Kind)
{
    // Host is captured by reference, so it must outlive the installed callback.
    return [&Host, Kind](TFilterClientData, const TCursorRecord& Record, Int64) {
        return JudgeFilteredRecord(Host, Record, Kind);
    };
}

void RestoreFilterHourGlass(TwwRecordFilterHost& Host)
{
    TwwRecordFilterState& State = Host.RecordFilterState();
    if (Host.ShowHourGlass() && State.HourGlassShown) {
        SetScreenCursor(crArrow);
        State.HourGlassShown = false;
    }
}
