/*
 * Answers the rich edit window's OLE questions for one control. New objects get storage on memory.
 * Drop effects follow the Ctrl and Shift keys. Insertions, deletions and incoming data are
 * accepted. In-place frames, container UI, help and custom clipboard data are declined, and no
 * context menu is supplied from here.
 */
#include "dataaware/base/wwrichole.h"

#include "platform/ui/messages.h"
#include "platform/ui/olestorage.h"

HRESULT TRichEditOleCallback::GetNewStorage(IStorage** Storage)
{
    if (Storage == nullptr)
        return E_OUTOFMEMORY;
    *Storage = nullptr;
    // A compound file on memory that goes with its last reference.
    TComPtr<ILockBytes> Bytes;
    // The lock bytes free their memory on release; the storage keeps its own reference, so Bytes
    // going out of scope does not end it.
    if (FAILED(CreateILockBytesOnHGlobal(0, 1, Bytes.Put())) ||
        FAILED(StgCreateDocfileOnILockBytes(
            Bytes.Get(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, Storage))) {
        *Storage = nullptr;
        // Any failure along the way is reported as E_OUTOFMEMORY with a null storage.
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT TRichEditOleCallback::GetInPlaceContext(IOleInPlaceFrame** Frame, IOleInPlaceUIWindow** Doc,
                                                OLEINPLACEFRAMEINFO*)
{
    if (Frame != nullptr)
        *Frame = nullptr;
    if (Doc != nullptr)
        *Doc = nullptr;
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::ShowContainerUI(BOOL)
{
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::QueryInsertObject(GUID*, IStorage*, LONG)
{
    return S_OK;
}

HRESULT TRichEditOleCallback::DeleteObject(IOleObject*)
{
    return S_OK;
}

HRESULT TRichEditOleCallback::QueryAcceptData(IDataObject*, CLIPFORMAT*, DWORD, BOOL, HANDLE)
{
    return S_OK;
}

HRESULT TRichEditOleCallback::ContextSensitiveHelp(BOOL)
{
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::GetClipboardData(CHARRANGE*, DWORD, IDataObject** Data)
{
    if (Data != nullptr)
        *Data = nullptr;
    return E_NOTIMPL;
}

HRESULT TRichEditOleCallback::GetDragDropEffect(BOOL Drag, DWORD KeyState, DWORD* Effect)
{
    // When Drag is set, or there is no effect to fill, the effect is left as given.
    if (Drag || Effect == nullptr)
        return S_OK;
    DWORD Wanted = DROPEFFECT_MOVE;
    if ((KeyState & MK_CONTROL) != 0)
        Wanted = (KeyState & MK_SHIFT) != 0 ? DWORD(DROPEFFECT_LINK) : DWORD(DROPEFFECT_COPY);
    // When the source does not offer the wanted effect, its own choice stays; for example, Ctrl
    // over a source that only allows moves still moves.
    if ((*Effect & Wanted) != 0)
        *Effect = Wanted;
    return S_OK;
}

HRESULT TRichEditOleCallback::GetContextMenu(WORD, IOleObject*, CHARRANGE*, HMENU* Menu)
{
    if (Menu != nullptr)
        *Menu = 0;
    // A null menu with S_OK leaves the context menu to the control.
    return S_OK;
}
