/*
 * Decides when a search box searches: IsSearchKey says which key codes count as search input, and
 * SearchInterval picks the wait from a set delay or from the kind of dataset.
 */
#include "dataaware/dialogs/wwsearchdelay.h"

#include "dataaware/base/wwcommon_classes.h"
#include "platform/db/database.h"
#include "platform/db/dbdataset.h"

bool IsSearchKey(Word Key)
{
    // Codes 112 to 145 fall in neither range, so they are not search keys.
    return Key == 8 || Key == 32 || Key == 46 || (Key >= 48 && Key <= 111) || Key > 145;
}

Cardinal SearchInterval(int SearchDelay, TDataSet* DataSet, Cardinal Current)
{
    if (SearchDelay != 0)
        return static_cast<Cardinal>(SearchDelay);
    if (DataSet == nullptr || wwcommon::InheritsFromClassName(DataSet, "TClientDataSet") ||
        !DataSet->Active())
        return Current;
    auto* Engine = dynamic_cast<TDBDataSet*>(DataSet);
    // A dataset with no database counts as not SQL-based, so it still gets half the automatic
    // wait.
    if (Engine == nullptr || (Engine->Database() != nullptr && Engine->Database()->IsSQLBased()))
        return Current;
    return AutomaticSearchDelay / 2;
}
