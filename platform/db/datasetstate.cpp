// platform/db/datasetstate.cpp: the dataset states and their names.
#include "platform/db/datasetstate.h"

#include "platform/rtl/properties.h"

// Names the dataset states for the property system, sorts them into write and edit states, and
// holds a dataset's state with a way to enter a temporary one and return to the one before.
// RegisterDataSetStates registers the names once, and DataSetStateName calls it before each
// lookup, so a name is found even when nothing registered them earlier.
void RegisterDataSetStates()
{
    // The lambda runs only on the first call, because it initializes a function-local static.
    static const bool Done = [] {
        RegisterEnumeration<TDataSetState>(
            {"dsInactive", "dsBrowse", "dsEdit", "dsInsert", "dsSetKey", "dsCalcFields", "dsFilter",
             "dsNewValue", "dsOldValue", "dsCurValue", "dsBlockRead", "dsInternalCalc"});
        return true;
    }();
    (void)Done;
}

std::string DataSetStateName(TDataSetState State)
{
    RegisterDataSetStates();
    return GetEnumName("TDataSetState", State);
}

bool IsWriteState(TDataSetState State)
{
    switch (State) {
    case dsEdit:
    case dsInsert:
    case dsSetKey:
    case dsCalcFields:
    case dsFilter:
    case dsNewValue:
    case dsInternalCalc:
        return true;
    default:
        return false;
    }
}

bool IsEditState(TDataSetState State)
{
    return State == dsEdit || State == dsInsert;
}

bool TDataSetStateKeeper::Set(TDataSetState Value)
{
    if (FState == Value)
        return false;
    FState = Value;
    return true;
}

TDataSetState TDataSetStateKeeper::EnterTemp(TDataSetState Value)
{
    TDataSetState Old = FState;
    FState = Value;
    return Old;
}
