// dataaware/base/wwrecordfilter.h: the record callback the library's datasets share: the engine
// asks it per record, and it asks the dataset's OnFilter handler, showing the hourglass while
// records are being skipped and, when asked to, noticing an Escape key every hundredth record
// to switch the filter off.
#pragma once

#include "platform/db/cursorfilters.h"

class TDataSet;

// What the callback keeps per dataset.
struct TwwRecordFilterState {
    TFilterHandle Handle = 0;                       // the callback filter on the cursor
    const TCursorRecord* RecordUnderTest = nullptr; // while OnFilter runs
    bool InCallback = false;
    bool HourGlassShown = false;
    int RecordCounter = 0; // wraps to 0 at RecordCounterWrap
};

constexpr int RecordCounterWrap = 32000;
constexpr int EscapePollInterval = 100;

// What the callback asks of the dataset it filters.
class TwwRecordFilterHost {
public:
    virtual ~TwwRecordFilterHost() = default;
    virtual TDataSet& FilterDataSet() = 0;
    virtual TwwRecordFilterState& RecordFilterState() = 0;
    virtual bool HasOnFilter() const = 0;
    // Calls OnFilter with the dataset; Accept arrives true.
    virtual void DoOnFilter(bool& Accept) = 0;
    // The options of OnFilterOptions.
    virtual bool FilterEnabled() const = 0;  // ofoEnabled
    virtual bool ShowHourGlass() const = 0;  // ofoShowHourGlass
    virtual bool CancelOnEscape() const = 0; // ofoCancelOnEscape
    // Takes one pending key message; true when it was Escape, which has switched the filter off.
    virtual bool CheckEscape() = 0;
    virtual void DoOnFilterEscape() = 0;
};

// How a dataset's callback behaves: the full one, or the stored procedure's, which neither
// tests ofoEnabled nor shows the hourglass nor polls for Escape.
enum TwwRecordFilterKind { rfkFull, rfkPlain };

// Asks Host about Record: faKeep or faSkip.
int JudgeFilteredRecord(TwwRecordFilterHost& Host, const TCursorRecord& Record,
                        TwwRecordFilterKind Kind = rfkFull);

// The callback to install for Host (InstallRecordFilterCallback).
TRecordFilterCallback RecordFilterCallback(TwwRecordFilterHost& Host,
                                           TwwRecordFilterKind Kind = rfkFull);

// After the dataset's next-records and every data event: the arrow again when the callback
// showed the hourglass.
void RestoreFilterHourGlass(TwwRecordFilterHost& Host);
