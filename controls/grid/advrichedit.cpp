// The grid's rich edit: its owner must be a grid; the size it asks for is kept (the hidden one)
// or grows the edited row (the editor); Up and Down and the loss of focus go back to the grid.
#include "controls/grid/advrichedit.h"

#include "controls/grid/advgrid.h"
#include "controls/grid/advgridrichcell.h"
#include "controls/grid/advgridsettings.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"

namespace {

TComponent* GridOwner(TComponent* AOwner)
{
    if (dynamic_cast<TAdvStringGrid*>(AOwner) == nullptr)
        throw EInvalidCast("Invalid class typecast");
    return AOwner;
}

} // namespace

const TMessageMap& TAdvRichEdit::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TAdvRichEdit::WMKillFocus>(WM_KILLFOCUS),
    });
    static constexpr TMessageMap Map{Handlers, &TRichEdit::ClassMessageMap};
    return Map;
}

TAdvRichEdit::TAdvRichEdit(TComponent* AOwner)
    : TRichEdit(GridOwner(AOwner)), FGrid(static_cast<TAdvStringGrid*>(AOwner))
{
}

void TAdvRichEdit::RequestSize(const TRect& Rect)
{
    TRichEdit::RequestSize(Rect);
    TGridRichCells* Cells = FGrid->RichCells();
    if (Cells == nullptr)
        return;
    if (this == Cells->Renderer()) {
        FReqWidth = Rect.Width();
        FReqHeight = Rect.Height();
        return;
    }
    if (this != Cells->Editor() || FLocked || !FGrid->SizeWhileTyping()->Height || !Visible())
        return;
    // The text's height below the formatting rectangle's top, and its inset below.
    const int Wanted = Rect.Bottom + 2;
    const int Row = FGrid->Row();
    if (Wanted <= FGrid->RowHeights(Row) || Top() + Wanted > FGrid->ClientHeight())
        return;
    FReqWidth = Rect.Width();
    FReqHeight = Wanted;
    SetHeight(Wanted);
    FGrid->SetRowHeights(Row, Wanted);
}

void TAdvRichEdit::KeyDown(Word& Key, TShiftState Shift)
{
    if ((Key == VK_UP || Key == VK_DOWN) && !FGrid->WordWrap() && !FGrid->Multilinecells() &&
        FGrid->RichCells() != nullptr && this == FGrid->RichCells()->Editor()) {
        const Word K = Key;
        Key = 0;
        FGrid->LeaveEditor(K, Shift);
        return;
    }
    TRichEdit::KeyDown(Key, Shift);
}

void TAdvRichEdit::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
    if (ComponentState().Contains(csDestroying) || FGrid->ComponentState().Contains(csDestroying))
        return;
    const auto To = static_cast<HWND>(Message.WParam);
    if (FGrid->HandleAllocated() && To == FGrid->Handle())
        FGrid->HideEditorControl();
}
