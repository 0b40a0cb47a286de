// dataaware/edit/wwcalendarpopupmenu.h: TCalendarPopupMenu, a calendar's title menu (months
// or years) that tells whether it is showing: the menu is modal, and the click that closes it
// reaches the calendar while it still is.
#pragma once

#include "platform/forms/menus.h"

class TCalendarPopupMenu : public TPopupMenu {
public:
    explicit TCalendarPopupMenu(TComponent* AOwner) : TPopupMenu(AOwner) {}

    bool PoppedUp() const { return FPoppedUp; }
    void Popup(int X, int Y) override;

private:
    bool FPoppedUp = false;
};
