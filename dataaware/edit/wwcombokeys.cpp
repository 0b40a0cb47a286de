/*
 * Maps a key to a drop-down action before the edit sees it.
 */
#include "dataaware/edit/wwcombokeys.h"

#include "platform/ui/input.h"

TwwComboKeyAction ComboKeyAction(unsigned Key, bool Alt, bool DroppedDown)
{
    // F4 with Alt held gives None; Alt is needed for Up and Down.
    if (Key == VK_F4 && !Alt)
        return TwwComboKeyAction::Toggle;
    if ((Key == VK_UP || Key == VK_DOWN) && Alt)
        return TwwComboKeyAction::Toggle;
    if (DroppedDown && !Alt && Key == VK_RETURN)
        return TwwComboKeyAction::CloseAccept;
    if (DroppedDown && !Alt && Key == VK_ESCAPE)
        return TwwComboKeyAction::CloseCancel;
    return TwwComboKeyAction::None;
}
