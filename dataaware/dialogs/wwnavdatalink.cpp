/*
 * Forwards each of the three dataset notifications unchanged to the same-named method of its
 * navigator.
 */
#include "dataaware/dialogs/wwnavdatalink.h"

#include "dataaware/dialogs/wwdbnavigator.h"

void TwwNavDataLink::DataSetChanged()
{
    FNavigator->DataSetChanged();
}

void TwwNavDataLink::EditingChanged()
{
    FNavigator->EditingChanged();
}

void TwwNavDataLink::ActiveChanged()
{
    FNavigator->ActiveChanged();
}
