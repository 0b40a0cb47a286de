/*
 * Runs the lookup form for a search. With no ShadowSearchTable the form runs on SearchTable
 * itself. With a shadow, ExecuteOnShadow first checks that the two datasets are distinct objects
 * on one physical table and that both are open. It then brings the shadow to the search table's
 * record, runs the form on the shadow, and after OK moves the search table to the record the
 * shadow ends on. Each failed check shows a warning and returns false without opening the form.
 */
#include "dataaware/dialogs/wwsearchdialog.h"

#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwtable.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "platform/ui/dialogservice.h"

namespace {

void Warn(const char* Text)
{
    MessageDlg(Text, mtWarning, {mbOK}, 0);
}

// A library table on an SQL database that follows the other table by ranges.
bool SyncsByRange(TDataSet* DataSet)
{
    // Only a TwwTable with SyncSQLByRange set whose database is SQL-based qualifies; any other
    // dataset answers false.
    auto* Table = dynamic_cast<TwwTable*>(DataSet);
    return Table != nullptr && Table->SyncSQLByRange() && Table->Database() != nullptr &&
           Table->Database()->IsSQLBased();
}

bool SamePhysicalTable(TDataSet* A, TDataSet* B)
{
    // Names are compared without regard to case, so "Orders" and "ORDERS" on the same database
    // count as one physical table.
    return SameText(wwcommon::ReadDatabaseNameProperty(A), wwcommon::ReadDatabaseNameProperty(B)) &&
           SameText(wwcommon::ReadTableNameProperty(A), wwcommon::ReadTableNameProperty(B));
}

} // namespace

TwwSearchDialog::TwwSearchDialog(TComponent* AOwner) : TwwCustomLookupDialog(AOwner, "Search") {}

void TwwSearchDialog::MoveTo(TDataSet* MoveDataSet, TDataSet* BaseDataSet)
{
    // GotoCurrent is used only when both datasets are TTable; any other pair goes through
    // DoSyncDataSets.
    auto* MoveTable = dynamic_cast<TTable*>(MoveDataSet);
    auto* BaseTable = dynamic_cast<TTable*>(BaseDataSet);
    if (MoveTable != nullptr && BaseTable != nullptr)
        MoveTable->GotoCurrent(BaseTable);
    else
        DoSyncDataSets(MoveDataSet, BaseDataSet);
}

bool TwwSearchDialog::Execute()
{
    TDataSet* Shadow = FShadowSearchTable;
    TDataSet* Search = FSearchTable;
    if (Shadow == nullptr) {
        if (Search == nullptr) {
            Warn("You must define a searchTable.");
            return false;
        }
        return RunForm(Search);
    }
    return ExecuteOnShadow(Shadow, Search);
}

bool TwwSearchDialog::ExecuteOnShadow(TDataSet* Shadow, TDataSet* Search)
{
    // Execute calls this only with a non-null Shadow, so equality here means one object was given
    // for both properties.
    if (Search == Shadow) {
        Warn("Your SearchTable and ShadowSearchTable must reference two distinct TDataSet "
             "objects, but each must reference the same physical table.");
        return false;
    }
    // A null Search is allowed: the form then runs on the shadow alone, and nothing is moved back
    // afterwards.
    if (Search != nullptr && !SamePhysicalTable(Shadow, Search)) {
        Warn("Your SearchTable and ShadowSearchTable must reference two distinct TDataSet "
             "objects, and each must reference the same physical table.");
        return false;
    }
    // The connection check applies only to TTable shadows; other datasets go straight to the
    // Active check.
    if (auto* Table = dynamic_cast<TTable*>(Shadow))
        if (Table->Database() == nullptr || !Table->Database()->Connected()) {
            Warn("Unable to open search or lookup table.");
            return false;
        }
    if (!Shadow->Active() || (Search != nullptr && !Search->Active())) {
        Warn("Search Table is not active.");
        return false;
    }

    if (Search != nullptr) {
        try {
            // The shadow's range is set from the search table, or lifted when it narrows searches,
            // before MoveTo, so the move happens within the rows the shadow will show.
            if (SyncsByRange(Shadow) && dynamic_cast<TwwTable*>(Search) != nullptr)
                ApplyRangeFromDataSet(static_cast<TTable*>(Shadow), Search);
            else if (auto* Narrow = dynamic_cast<TwwTable*>(Shadow);
                     Narrow && Narrow->NarrowSearch())
                Narrow->CancelRange();
            // If the range or the move throws, the exception is swallowed and the form still
            // opens.
            MoveTo(Shadow, Search);
        } catch (const Exception&) {
            // The shadow then starts where it stood.
        }
    }

    const bool Result = RunForm(Shadow);
    if (Result && Search != nullptr) {
        // Only after OK: a search table that syncs by range takes its range from the shadow before
        // it is moved.
        if (SyncsByRange(Search) && dynamic_cast<TwwTable*>(Shadow) != nullptr)
            ApplyRangeFromDataSet(static_cast<TTable*>(Search), Shadow);
        // Bof and Eof both true means the shadow has no record, so the search table stays where it
        // was.
        if (!(Shadow->Bof() && Shadow->Eof()))
            MoveTo(Search, Shadow);
    }
    return Result;
}
