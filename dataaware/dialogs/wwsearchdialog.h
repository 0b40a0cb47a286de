// dataaware/dialogs/wwsearchdialog.h: TwwSearchDialog, the lookup form over a SearchTable, or
// over a second dataset on the same physical table (ShadowSearchTable) put on the search
// table's record first, the search table then moved to the record chosen.
#pragma once

#include "dataaware/dialogs/wwlookupdialog.h"

class TwwSearchDialog : public TwwCustomLookupDialog {
public:
    explicit TwwSearchDialog(TComponent* AOwner);

    TDataSet* SearchTable() const { return FSearchTable; }
    void SetSearchTable(TDataSet* Value) { FSearchTable = Value; }
    TDataSet* ShadowSearchTable() const { return FShadowSearchTable; }
    void SetShadowSearchTable(TDataSet* Value) { FShadowSearchTable = Value; }

    // Warns and answers false when the tables do not fit; true when the form closed with OK.
    bool Execute() override;
    TDataSet* GetPrimaryDataSet() override { return FSearchTable; }

private:
    bool ExecuteOnShadow(TDataSet* Shadow, TDataSet* Search);
    // Moves one dataset to the other's record: a table's own operation between tables.
    void MoveTo(TDataSet* MoveDataSet, TDataSet* BaseDataSet);

    TComponentRef<TDataSet> FSearchTable{this};
    TComponentRef<TDataSet> FShadowSearchTable{this};
};
