// platform/db/datasetfilter.cpp: a dataset's filter settings compiled and installed on its
// engine cursor.
#include "platform/db/datasetfilter.h"

#include "platform/db/enginecursor.h"
#include "platform/db/filtersql.h"
#include "platform/db/filtertext.h"
#include "platform/rtl/strings.h"

// Compiles in two steps: parses the text into a tree against Table's columns, then turns the tree
// into a WHERE fragment with bound parameters; either step can raise before any cursor is touched.
TCursorCondition TDataSetFilter::Condition(const std::string& Text, const TTableDesc& Table,
                                           TFilterOptions Options)
{
    // A blank or whitespace-only text gives a default condition, whose empty Where Install reads
    // as no text filter.
    if (Trim(Text).empty())
        return {};
    TFilterExpr Tree = ParseFilterText(Text, Table, Options);
    TSQLCondition SQL = FilterToSQL(*Tree, Table, Options);
    return TCursorCondition{std::move(SQL.Where), std::move(SQL.Params)};
}

void TDataSetFilter::Install(TEngineCursor& Cursor, const TFilterSettings& Next,
                             const TRecordFilterCallback& Callback)
{
    TCursorCondition Made;
    if (Next.Filtered)
        Made = Condition(Next.Text, Cursor.Table(), Next.Options);
    // Filtered with a blank text adds no condition, but OnFilterRecord still gets its callback.
    const bool WantCondition = !Made.Where.empty();
    const bool WantCallback = Next.Filtered && Next.OnFilterRecord != nullptr;
    // The new ones first, inactive, so that nothing is left half done when adding fails.
    TFilterHandle NewCondition = 0, NewCallback = 0;
    if (WantCondition)
        NewCondition = Cursor.AddFilter(0, TextPriority, false, std::move(Made), nullptr);
    if (WantCallback) {
        try {
            NewCallback = Cursor.AddFilter(0, RecordPriority, false, std::nullopt, Callback);
        } catch (...) {
            if (NewCondition != 0)
                Cursor.DropFilter(NewCondition);
            throw;
        }
    }
    // The old filters are dropped only after both new ones were added, so a failure leaves the old
    // set installed.
    if (FCondition != 0)
        Cursor.DropFilter(FCondition);
    if (FCallback != 0)
        Cursor.DropFilter(FCallback);
    FCondition = NewCondition;
    FCallback = NewCallback;
    // Activation comes last, once the new handles are stored.
    if (FCondition != 0)
        Cursor.ActivateFilter(FCondition);
    if (FCallback != 0)
        Cursor.ActivateFilter(FCallback);
}
