/*
 * Forwards each active change of the data link to the owning filter dialog, when there is one.
 */
#include "dataaware/dialogs/wwfilterdatalink.h"

#include "dataaware/dialogs/wwfilterdialog.h"

void TwwFilterDataLink::ActiveChanged()
{
    if (FDialog != nullptr)
        FDialog->DataLinkActiveChanged();
}
