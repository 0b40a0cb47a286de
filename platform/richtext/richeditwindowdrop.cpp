// Drops on the window, from the program's own drags and from other programs (XDND): rich text,
// text and files (each file becomes an object), at the place under the pointer. The owner's
// callback is asked whether it takes the data (QueryAcceptData) and what the drop does
// (GetDragDropEffect).
#include "platform/richtext/richdataobject.h"
#include "platform/richtext/richeditwindowimpl.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace richedit {

class TDropTarget final : public TInterfacedObject<IDropTarget> {
public:
    explicit TDropTarget(TRichEditWindow* AWindow) : Window(AWindow) {}
    TRichEditWindow* Window;

    HRESULT DragEnter(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect) override
    {
        return Window ? Window->DragEnter(Data, KeyState, Point, Effect) : None(Effect);
    }
    HRESULT DragOver(DWORD KeyState, TPoint Point, DWORD* Effect) override
    {
        return Window ? Window->DragOver(KeyState, Point, Effect) : None(Effect);
    }
    HRESULT DragLeave() override { return Window ? Window->DragLeave() : S_OK; }
    HRESULT Drop(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect) override
    {
        return Window ? Window->DropData(Data, KeyState, Point, Effect) : None(Effect);
    }

private:
    static HRESULT None(DWORD* Effect)
    {
        if (Effect != nullptr)
            *Effect = DROPEFFECT_NONE;
        return S_OK;
    }
};

void TRichEditWindow::RegisterDrop()
{
    if (Drop != nullptr)
        return;
    Drop = new TDropTarget(this);
    Drop->AddRef();
    RegisterDragDrop(Wnd, Drop);
}

void TRichEditWindow::RevokeDrop()
{
    if (Drop == nullptr)
        return;
    RevokeDragDrop(Wnd);
    Drop->Window = nullptr;
    Drop->Release();
    Drop = nullptr;
}

// Without a callback: a copy with Ctrl, else a move, as the source allows (a copy when it
// allows no move). The callback's answer is narrowed to what the source allows.
DWORD TRichEditWindow::DropEffect(DWORD KeyState, DWORD Allowed)
{
    if (!DropAccepted || Editor.ReadOnly())
        return DROPEFFECT_NONE;
    DWORD Effect = Allowed;
    if (Callback != nullptr) {
        if (FAILED(Callback->GetDragDropEffect(0, KeyState, &Effect)))
            return DROPEFFECT_NONE;
        Effect &= Allowed;
    } else {
        const DWORD Wanted = (KeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        Effect = (Allowed & Wanted) ? Wanted : (Allowed & DROPEFFECT_COPY);
    }
    // One effect: the strongest wish left.
    for (DWORD One : {DROPEFFECT_LINK, DROPEFFECT_COPY, DROPEFFECT_MOVE})
        if (Effect == One)
            return One;
    if (Effect & DROPEFFECT_MOVE)
        return DROPEFFECT_MOVE;
    if (Effect & DROPEFFECT_COPY)
        return DROPEFFECT_COPY;
    return Effect & DROPEFFECT_LINK;
}

HRESULT TRichEditWindow::DragEnter(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect)
{
    if (Effect == nullptr)
        return E_INVALIDARG;
    DropAccepted = OffersIncoming(Data);
    if (DropAccepted && Callback != nullptr) {
        CLIPFORMAT Format = 0;
        DropAccepted = SUCCEEDED(Callback->QueryAcceptData(Data, &Format, RECO_DROP, 0, 0));
    }
    return DragOver(KeyState, Point, Effect);
}

HRESULT TRichEditWindow::DragOver(DWORD KeyState, TPoint Point, DWORD* Effect)
{
    if (Effect == nullptr)
        return E_INVALIDARG;
    DropKeys = KeyState;
    *Effect = DropEffect(KeyState, *Effect);
    if (*Effect != DROPEFFECT_NONE) {
        // The caret shows where the drop goes.
        ScreenToClient(Wnd, Point);
        const int Pos = Layout().CharFromPos(ToLayout(Point));
        Editor.SetSel(Pos, Pos);
    }
    return S_OK;
}

HRESULT TRichEditWindow::DragLeave()
{
    DropAccepted = false;
    return S_OK;
}

HRESULT TRichEditWindow::DropData(IDataObject* Data, DWORD KeyState, TPoint Point, DWORD* Effect)
{
    if (Effect == nullptr)
        return E_INVALIDARG;
    if (!DropAccepted) // a drop without an enter still asks
        DragEnter(Data, KeyState, Point, Effect);
    else
        DragOver(KeyState, Point, Effect);
    const DWORD Done = *Effect;
    DropAccepted = false;
    if (Done == DROPEFFECT_NONE)
        return S_OK;
    CLIPFORMAT Format = 0;
    if (Callback != nullptr && FAILED(Callback->QueryAcceptData(Data, &Format, RECO_DROP, 1, 0))) {
        *Effect = DROPEFFECT_NONE;
        return S_OK;
    }
    ScreenToClient(Wnd, Point);
    const int Pos = Layout().CharFromPos(ToLayout(Point));
    Editor.SetSel(Pos, Pos);
    if (!Import(Data, Format, RECO_DROP))
        *Effect = DROPEFFECT_NONE;
    if (GetFocus() != Wnd)
        SetFocus(Wnd);
    ScrollCaretIntoView();
    return S_OK;
}

} // namespace richedit
