// dataaware/dialogs/wwdbmemo.h: the record view's two memos: TwwDBMemo on the class library's
// memo, and TwwDBEditMemo on the library's edit (used when an edit frame is in effect). F2 in
// either opens the memo editor over the field.
#pragma once

#include "dataaware/edit/wwdbedit.h"
#include "platform/dbctrls/dbmemo.h"

class TwwDBMemo : public TDBMemo {
public:
    explicit TwwDBMemo(TComponent* AOwner) : TDBMemo(AOwner) {}

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
};

class TwwDBEditMemo : public TwwDBCustomEdit {
public:
    // Not sized to its font, taking Enter, wrapping, and not selecting all on entry.
    explicit TwwDBEditMemo(TComponent* AOwner);

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
};
