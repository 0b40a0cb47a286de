/*
 * Each focus change runs the base handler first, then repaints the linked label when one is set.
 */
#include "dataaware/dialogs/wwdbcheckbox.h"

#include "dataaware/dialogs/wwlabel.h"

void TwwDBCheckBox::DoEnter()
{
    TDBCheckBox::DoEnter();
    if (FLabel != nullptr)
        FLabel->Invalidate();
}

void TwwDBCheckBox::DoExit()
{
    TDBCheckBox::DoExit();
    if (FLabel != nullptr)
        FLabel->Invalidate();
}
