/*
 * Both memos run the base KeyDown first; on F2 they open the memo popup over their data link, and
 * when that call returns true, Key is zeroed so the keystroke goes no further.
 */
#include "dataaware/dialogs/wwdbmemo.h"

#include "dataaware/dialogs/wwmemodialogpopup.h"
#include "platform/ui/input.h"

void TwwDBMemo::KeyDown(Word& Key, TShiftState Shift)
{
    TDBMemo::KeyDown(Key, Shift);
    if (Key == VK_F2 && ExecuteMemoPopup(this, DataLink()))
        Key = 0;
}

TwwDBEditMemo::TwwDBEditMemo(TComponent* AOwner) : TwwDBCustomEdit(AOwner)
{
    SetAutoSize(false);
    SetWantReturns(true);
    SetWordWrap(true);
    SetAutoSelect(false);
}

void TwwDBEditMemo::KeyDown(Word& Key, TShiftState Shift)
{
    TwwDBCustomEdit::KeyDown(Key, Shift);
    if (Key == VK_F2 && ExecuteMemoPopup(this, DataLink()))
        Key = 0;
}
