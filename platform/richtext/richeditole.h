// platform/richtext/richeditole.h: the object interfaces of a rich-edit window: the one the
// window gives (EM_GETOLEINTERFACE) and the callback its owner installs (EM_SETOLECALLBACK),
// which the window asks for storage, clipboard data, drop effects and the context menu.
#pragma once

#include "platform/richtext/richedit.h"
#include "platform/ui/ole.h"
#include "platform/ui/oleobject.h"

#include <cstdint>

// A menu is its item, as in the forms layer.
class TMenuItem;
using HMENU = TMenuItem*;

extern const IID IID_IRichEditOle;
extern const IID IID_IRichEditOleCallback;

// Objects of other programs embedded in the text; their storage comes with them.
class IStorage;
class IOleObject;
class IOleClientSite;
class IOleInPlaceFrame;
class IOleInPlaceUIWindow;
struct OLEINPLACEFRAMEINFO;

// Where an object stands in the text, and how it shows. The system's record is 56 bytes where
// pointers are 4; callers that give that size are taken as well as those giving sizeof.
struct REOBJECT {
    DWORD cbStruct = sizeof(REOBJECT);
    LONG cp = 0;
    CLSID clsid;
    IOleObject* poleobj = nullptr;
    IStorage* pstg = nullptr;
    IOleClientSite* polesite = nullptr;
    SIZEL sizel; // HIMETRIC
    DWORD dvaspect = DVASPECT_CONTENT;
    DWORD dwFlags = 0;
    DWORD dwUser = 0;
};
constexpr DWORD REOBJECT_SYSTEM_SIZE = 56;
inline bool ValidREOBJECTSize(DWORD Size)
{
    return Size == sizeof(REOBJECT) || Size == REOBJECT_SYSTEM_SIZE;
}
enum : LONG { REO_CP_SELECTION = -1 };
// GetObject's index: the object of the selection, or the one at the record's cp.
enum : LONG { REO_IOB_SELECTION = -1, REO_IOB_USE_CP = -2 };
// Which of the record's interfaces GetObject fills (each AddRef'd for the caller).
enum : DWORD {
    REO_GETOBJ_NO_INTERFACES = 0,
    REO_GETOBJ_POLEOBJ = 1,
    REO_GETOBJ_PSTG = 2,
    REO_GETOBJ_POLESITE = 4,
    REO_GETOBJ_ALL_INTERFACES = 7,
};
// The record's flags.
enum : DWORD {
    REO_NULL = 0,
    REO_READWRITEMASK = 0x0000003F,
    REO_DONTNEEDPALETTE = 0x00000020,
    REO_BLANK = 0x00000010,
    REO_DYNAMICSIZE = 0x00000008,
    REO_INVERTEDSELECT = 0x00000004,
    REO_BELOWBASELINE = 0x00000002,
    REO_RESIZABLE = 0x00000001,
    REO_LINK = 0x80000000,
    REO_STATIC = 0x40000000,
    REO_SELECTED = 0x08000000,
    REO_OPEN = 0x04000000,
    REO_INPLACEACTIVE = 0x02000000,
    REO_HILITED = 0x01000000,
    REO_LINKAVAILABLE = 0x00800000,
    REO_GETMETAFILE = 0x00400000,
};

class IRichEditOle : public IUnknown {
public:
    virtual HRESULT GetClientSite(IOleClientSite** Site) = 0;
    virtual LONG GetObjectCount() = 0;
    virtual LONG GetLinkCount() = 0;
    // E_INVALIDARG for an index past the objects.
    virtual HRESULT GetObject(LONG Index, REOBJECT* Object, DWORD Flags) = 0;
    virtual HRESULT InsertObject(REOBJECT* Object) = 0;
    virtual HRESULT SetHostNames(const char* App, const char* Document) = 0;
    // The aspect (DVASPECT_CONTENT or DVASPECT_ICON) an object shows; Index as GetObject's.
    virtual HRESULT SetDvaspect(LONG Index, DWORD Aspect) = 0;
    virtual HRESULT InPlaceDeactivate() = 0;
    virtual HRESULT GetClipboardData(CHARRANGE* Range, DWORD Reco, IDataObject** Data) = 0;
    virtual HRESULT ImportDataObject(IDataObject* Data, CLIPFORMAT Format, HANDLE Picture) = 0;
    static const IID& Id() { return IID_IRichEditOle; }
};

// What the window asks of its owner. E_NOTIMPL lets the window do its own default.
class IRichEditOleCallback : public IUnknown {
public:
    virtual HRESULT GetNewStorage(IStorage** Storage) = 0;
    virtual HRESULT GetInPlaceContext(IOleInPlaceFrame** Frame, IOleInPlaceUIWindow** Doc,
                                      OLEINPLACEFRAMEINFO* FrameInfo) = 0;
    virtual HRESULT ShowContainerUI(BOOL Show) = 0;
    virtual HRESULT QueryInsertObject(GUID* Clsid, IStorage* Storage, LONG Cp) = 0;
    virtual HRESULT DeleteObject(IOleObject* Object) = 0;
    virtual HRESULT QueryAcceptData(IDataObject* Data, CLIPFORMAT* Format, DWORD Reco, BOOL Really,
                                    HANDLE Picture) = 0;
    virtual HRESULT ContextSensitiveHelp(BOOL EnterMode) = 0;
    virtual HRESULT GetClipboardData(CHARRANGE* Range, DWORD Reco, IDataObject** Data) = 0;
    virtual HRESULT GetDragDropEffect(BOOL Drag, DWORD KeyState, DWORD* Effect) = 0;
    // A right-button release: the owner shows its own menu here; a menu handed back is not
    // shown, as menus belong to the layers above the window.
    virtual HRESULT GetContextMenu(WORD SelType, IOleObject* Object, CHARRANGE* Range,
                                   HMENU* Menu) = 0;
    static const IID& Id() { return IID_IRichEditOleCallback; }
};

// Reco values of GetClipboardData and QueryAcceptData.
enum : DWORD { RECO_PASTE = 0, RECO_DROP = 1, RECO_COPY = 2, RECO_CUT = 3, RECO_DRAG = 4 };
