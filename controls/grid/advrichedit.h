// controls/grid/advrichedit.h: TAdvRichEdit, the rich edit a string grid owns twice: hidden, to
// convert, draw and measure its rich-text cells, and laid over a cell as its rich-text editor.
#pragma once

#include "platform/stdctrls/customrichedit.h"

class TAdvStringGrid;

class TAdvRichEdit : public TRichEdit {
public:
    // Only a grid may own one: any other owner is EInvalidCast.
    explicit TAdvRichEdit(TComponent* AOwner);

    TAdvStringGrid* Grid() const { return FGrid; }
    // The size the control last asked for.
    int ReqWidth() const { return FReqWidth; }
    int ReqHeight() const { return FReqHeight; }
    // While locked (being filled) the editor's size requests do not grow the row.
    void Lock() { FLocked = true; }
    void Unlock() { FLocked = false; }
    bool Locked() const { return FLocked; }

protected:
    void RequestSize(const TRect& Rect) override;
    // Up and Down leave for the grid unless its cells hold several lines.
    void KeyDown(Word& Key, TShiftState Shift) override;
    void WMKillFocus(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TAdvStringGrid* FGrid;
    int FReqWidth = 0;
    int FReqHeight = 0;
    bool FLocked = false;
};
