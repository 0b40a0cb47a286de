// platform/db/datasetstate.h: a dataset's state and the temporary states fields are read in
// (calculating fields, editing a key), with the value names of TDataSetState registered so that
// properties and tests read them by name.
#pragma once

#include "platform/db/dataset.h"

#include <string>

// Registers the enumeration "TDataSetState" once.
void RegisterDataSetStates();
std::string DataSetStateName(TDataSetState State);
// The states in which fields may be written.
bool IsWriteState(TDataSetState State);
// dsEdit and dsInsert: a record is being edited.
bool IsEditState(TDataSetState State);

class TDataSetStateKeeper {
public:
    TDataSetState State() const { return FState; }
    // True when the state changed.
    bool Set(TDataSetState Value);
    // Enters a temporary state; the state before it, for Restore.
    TDataSetState EnterTemp(TDataSetState Value);
    void Restore(TDataSetState Value) { FState = Value; }

private:
    TDataSetState FState = dsInactive;
};
