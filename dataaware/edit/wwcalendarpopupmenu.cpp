/*
 * Marks the menu as showing exactly while Popup runs, exceptions included.
 */
#include "dataaware/edit/wwcalendarpopupmenu.h"

void TCalendarPopupMenu::Popup(int X, int Y)
{
    FPoppedUp = true;
    try {
        TPopupMenu::Popup(X, Y);
    } catch (...) {
        FPoppedUp = false;
        throw;
    }
    FPoppedUp = false;
}
