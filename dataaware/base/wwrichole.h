// dataaware/base/wwrichole.h: TRichEditOleCallback, what a library rich edit answers its window's
// object questions with: one per control, made with it and held for its life.
#pragma once

#include "platform/richtext/richeditole.h"

class TwwCustomRichEdit;

class TRichEditOleCallback : public TInterfacedObject<IRichEditOleCallback> {
public:
    explicit TRichEditOleCallback(TwwCustomRichEdit* Owner) : FOwner(Owner) {}

    // A new storage in memory for an object; E_OUTOFMEMORY and nil when none can be made.
    HRESULT GetNewStorage(IStorage** Storage) override;
    HRESULT GetInPlaceContext(IOleInPlaceFrame** Frame, IOleInPlaceUIWindow** Doc,
                              OLEINPLACEFRAMEINFO* FrameInfo) override;
    HRESULT ShowContainerUI(BOOL Show) override;
    HRESULT QueryInsertObject(GUID* Clsid, IStorage* Storage, LONG Cp) override;
    HRESULT DeleteObject(IOleObject* Object) override;
    HRESULT QueryAcceptData(IDataObject* Data, CLIPFORMAT* Format, DWORD Reco, BOOL Really,
                            HANDLE Picture) override;
    HRESULT ContextSensitiveHelp(BOOL EnterMode) override;
    HRESULT GetClipboardData(CHARRANGE* Range, DWORD Reco, IDataObject** Data) override;
    // A drop links with Ctrl and Shift, copies with Ctrl, else moves, when the source allows it.
    HRESULT GetDragDropEffect(BOOL Drag, DWORD KeyState, DWORD* Effect) override;
    HRESULT GetContextMenu(WORD SelType, IOleObject* Object, CHARRANGE* Range,
                           HMENU* Menu) override;

    TwwCustomRichEdit* Owner() const { return FOwner; }

private:
    TwwCustomRichEdit* FOwner;
};
