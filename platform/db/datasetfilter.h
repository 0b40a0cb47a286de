// platform/db/datasetfilter.h: a dataset's filters, the part behind TDataSet's Filter, Filtered,
// FilterOptions and OnFilterRecord. The settings are kept here; an engine dataset has them
// installed on its cursor, the text as a condition that joins the cursor's WHERE (so SQLite
// skips the records) and OnFilterRecord as a record callback the cursor asks per record.
// Installing compiles first, so a text that does not read (or names a field the table lacks)
// raises with the cursor's filters left as they were.
#pragma once

#include "platform/db/cursorfilters.h"
#include "platform/db/filterexpr.h"

#include <functional>
#include <string>

class TDataSet;
class TEngineCursor;
struct TTableDesc;

using TFilterRecordEvent = std::function<void(TDataSet* DataSet, bool& Accept)>;

struct TFilterSettings {
    std::string Text;
    bool Filtered = false;
    TFilterOptions Options;
    TFilterRecordEvent OnFilterRecord;
};

class TDataSetFilter {
public:
    const TFilterSettings& Settings() const { return FSettings; }
    void Assign(TFilterSettings Settings) { FSettings = std::move(Settings); }

    // The condition a Filter text stands for on Table; an empty text none (an empty Where).
    // Raises EDatabaseError for a text that does not read, naming the place.
    static TCursorCondition Condition(const std::string& Text, const TTableDesc& Table,
                                      TFilterOptions Options);

    // Replaces the filters installed on Cursor by those Next asks for (none unless Filtered):
    // the text's condition and, with OnFilterRecord, Callback. Raises before changing anything
    // when the text does not compile.
    void Install(TEngineCursor& Cursor, const TFilterSettings& Next,
                 const TRecordFilterCallback& Callback);
    // The cursor went (closed): its filters went with it.
    void CursorGone() { FCondition = FCallback = 0; }

    // What each installed filter's priority is: the text first, as the cheaper one.
    static constexpr int TextPriority = 1;
    static constexpr int RecordPriority = 2;

private:
    TFilterSettings FSettings;
    TFilterHandle FCondition = 0;
    TFilterHandle FCallback = 0;
};
