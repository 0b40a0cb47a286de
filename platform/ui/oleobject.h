// platform/ui/oleobject.h: the interfaces of objects that live in a document (a rich edit's text):
// the object itself (IOleObject) with its verbs, the site the container gives it
// (IOleClientSite), the sinks it tells of changes and saves (IAdviseSink), its cache of
// presentations (IOleCache), the link of a linked object (IOleLink) with the moniker naming the
// source, its drawing (IViewObject) and its saving into a storage (IPersistStorage). Strings are
// UTF-8; those handed out are allocated with CoTaskMemAlloc and freed by the caller with
// CoTaskMemFree.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/ui/ole.h"
#include "platform/ui/olestorage.h"

#include <cstddef>
#include <cstdint>
#include <string>

class TCanvas;
using HDC = TCanvas*;
using LONG = std::int32_t;

extern const IID IID_IAdviseSink;
extern const IID IID_IEnumSTATDATA;
extern const IID IID_IOleClientSite;
extern const IID IID_IOleContainer;
extern const IID IID_IOleObject;
extern const IID IID_IEnumOLEVERB;
extern const IID IID_IOleCache;
extern const IID IID_IOleLink;
extern const IID IID_IMoniker;
extern const IID IID_IEnumMoniker;
extern const IID IID_IViewObject;
extern const IID IID_IPersistStorage;

// The task allocator: strings and blocks handed across interfaces.
void* CoTaskMemAlloc(std::size_t Bytes);
void CoTaskMemFree(void* Block);
// A copy of Text (NUL-terminated) from CoTaskMemAlloc; null when out of memory.
char* CoTaskMemStrDup(const std::string& Text);

constexpr HRESULT OLE_E_NOCONNECTION = HResult(0x80040004);
constexpr HRESULT OLE_E_NOTRUNNING = HResult(0x80040005);
constexpr HRESULT OLE_E_NOCACHE = HResult(0x80040006);
constexpr HRESULT OLE_E_BLANK = HResult(0x80040007);
constexpr HRESULT OLE_E_NOT_INPLACEACTIVE = HResult(0x80040010);
constexpr HRESULT OLEOBJ_E_NOVERBS = HResult(0x80040180);
constexpr HRESULT OLEOBJ_S_INVALIDVERB = HResult(0x00040181);
constexpr HRESULT OLEOBJ_S_CANNOT_DOVERB_NOW = HResult(0x00040182);
constexpr HRESULT OLE_E_CANT_BINDTOSOURCE = HResult(0x8004000A);
constexpr HRESULT MK_E_NOOBJECT = HResult(0x800401E5);
constexpr HRESULT CACHE_S_FORMATETC_NOTSUPPORTED = HResult(0x00040170);
constexpr HRESULT CACHE_E_NOCACHE_UPDATED = HResult(0x80040170);

// Clipboard format of a metafile picture: here the block holds our own metafile bytes (as
// CF_ENHMETAFILE does on the clipboard).
enum : CLIPFORMAT { CF_METAFILEPICT_OLE = 3 };

// Advise flags of caches and data advice.
enum : DWORD {
    ADVF_NODATA = 1,
    ADVF_PRIMEFIRST = 2,
    ADVF_ONLYONCE = 4,
    ADVF_DATAONSTOP = 64,
    ADVFCACHE_NOHANDLER = 8,
    ADVFCACHE_FORCEBUILTIN = 16,
    ADVFCACHE_ONSAVE = 32,
};

class IMoniker;
class IEnumMoniker;

// Told of an object's changes. The object holds a reference to each sink until Unadvise.
class IAdviseSink : public IUnknown {
public:
    virtual void OnDataChange(FORMATETC* Format, STGMEDIUM* Medium) = 0;
    virtual void OnViewChange(DWORD Aspect, LONG Index) = 0;
    virtual void OnRename(IMoniker* Moniker) = 0; // the object's new name
    virtual void OnSave() = 0;
    virtual void OnClose() = 0;
    static const IID& Id() { return IID_IAdviseSink; }
};

// One connection of a cache or of advice.
struct STATDATA {
    FORMATETC formatetc;
    DWORD advf = 0;
    IAdviseSink* pAdvSink = nullptr; // AddRef'd by the enumerator's Next; the caller releases
    DWORD dwConnection = 0;
};

class IEnumSTATDATA : public IUnknown {
public:
    virtual HRESULT Next(ULONG Count, STATDATA* Items, ULONG* Fetched) = 0;
    virtual HRESULT Skip(ULONG Count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumSTATDATA** Enum) = 0;
    static const IID& Id() { return IID_IEnumSTATDATA; }
};

// The document holding objects.
class IOleContainer : public IUnknown {
public:
    virtual HRESULT LockContainer(BOOL Lock) = 0;
    static const IID& Id() { return IID_IOleContainer; }
};

enum : DWORD { OLEGETMONIKER_ONLYIFTHERE = 1, OLEGETMONIKER_FORCEASSIGN = 2 };
enum : DWORD { OLEWHICHMK_CONTAINER = 1, OLEWHICHMK_OBJREL = 2, OLEWHICHMK_OBJFULL = 3 };

// What an object asks of its container.
class IOleClientSite : public IUnknown {
public:
    // Asks the container to save the object into the object's storage.
    virtual HRESULT SaveObject() = 0;
    virtual HRESULT GetMoniker(DWORD Assign, DWORD WhichMoniker, IMoniker** Moniker) = 0;
    virtual HRESULT GetContainer(IOleContainer** Container) = 0;
    // The object wants to be seen (scrolled into view).
    virtual HRESULT ShowObject() = 0;
    // The object's own window (here: the desktop program's) opened or closed.
    virtual HRESULT OnShowWindow(BOOL Show) = 0;
    virtual HRESULT RequestNewObjectLayout() = 0;
    static const IID& Id() { return IID_IOleClientSite; }
};

// A verb of an object: its number, name ("&Open") and menu flags.
struct OLEVERB {
    LONG lVerb = 0;
    char* lpszVerbName = nullptr; // CoTaskMemAlloc'd by the enumerator; the caller frees it
    DWORD fuFlags = 0;            // MF_ menu flags
    DWORD grfAttribs = 0;
};
enum : DWORD { OLEVERBATTRIB_NEVERDIRTIES = 1, OLEVERBATTRIB_ONCONTAINERMENU = 2 };

// Verb numbers: 0 is the primary verb; the negative ones are the system's.
enum : LONG {
    OLEIVERB_PRIMARY = 0,
    OLEIVERB_SHOW = -1,
    OLEIVERB_OPEN = -2,
    OLEIVERB_HIDE = -3,
    OLEIVERB_UIACTIVATE = -4,
    OLEIVERB_INPLACEACTIVATE = -5,
    OLEIVERB_DISCARDUNDOSTATE = -6,
};

class IEnumOLEVERB : public IUnknown {
public:
    virtual HRESULT Next(ULONG Count, OLEVERB* Verbs, ULONG* Fetched) = 0;
    virtual HRESULT Skip(ULONG Count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumOLEVERB** Enum) = 0;
    static const IID& Id() { return IID_IEnumOLEVERB; }
};

// Forms of GetUserType.
enum : DWORD { USERCLASSTYPE_FULL = 1, USERCLASSTYPE_SHORT = 2, USERCLASSTYPE_APPNAME = 3 };
// Close options.
enum : DWORD { OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2 };

// Extents are in HIMETRIC (hundredths of a millimetre).
struct SIZEL {
    LONG cx = 0;
    LONG cy = 0;
};

// Misc status bits.
enum : DWORD { OLEMISC_RECOMPOSEONRESIZE = 1, OLEMISC_ONLYICONIC = 2, OLEMISC_STATIC = 0x80 };

class IOleObject : public IUnknown {
public:
    virtual HRESULT SetClientSite(IOleClientSite* Site) = 0;
    virtual HRESULT GetClientSite(IOleClientSite** Site) = 0;
    virtual HRESULT SetHostNames(const char* ContainerApp, const char* ContainerObject) = 0;
    // Ends what a verb started (the private copy of an opened file object goes).
    virtual HRESULT Close(DWORD SaveOption) = 0;
    virtual HRESULT SetMoniker(DWORD WhichMoniker, IMoniker* Moniker) = 0;
    virtual HRESULT GetMoniker(DWORD Assign, DWORD WhichMoniker, IMoniker** Moniker) = 0;
    virtual HRESULT InitFromData(IDataObject* Data, BOOL Creation, DWORD Reserved) = 0;
    virtual HRESULT GetClipboardData(DWORD Reserved, IDataObject** Data) = 0;
    // Performs Verb; Parent and PosRect are the container's window and the object's place.
    // OLEOBJ_S_INVALIDVERB for a verb it lacks (the primary verb runs instead).
    virtual HRESULT DoVerb(LONG Verb, MSG* Msg, IOleClientSite* ActiveSite, LONG Index, HWND Parent,
                           const TRect* PosRect) = 0;
    virtual HRESULT EnumVerbs(IEnumOLEVERB** Enum) = 0;
    // Brings the object up to date with its source (a linked file read again).
    virtual HRESULT Update() = 0;
    virtual HRESULT IsUpToDate() = 0;
    virtual HRESULT GetUserClassID(CLSID* Clsid) = 0;
    virtual HRESULT GetUserType(DWORD Form, char** UserType) = 0;
    virtual HRESULT SetExtent(DWORD Aspect, SIZEL* Size) = 0;
    virtual HRESULT GetExtent(DWORD Aspect, SIZEL* Size) = 0;
    virtual HRESULT Advise(IAdviseSink* Sink, DWORD* Connection) = 0;
    virtual HRESULT Unadvise(DWORD Connection) = 0;
    virtual HRESULT EnumAdvise(IEnumSTATDATA** Enum) = 0;
    virtual HRESULT GetMiscStatus(DWORD Aspect, DWORD* Status) = 0;
    static const IID& Id() { return IID_IOleObject; }
};

// Presentations an object keeps per aspect (the icon it shows, its content picture).
class IOleCache : public IUnknown {
public:
    // CACHE_S_FORMATETC_NOTSUPPORTED when it keeps the aspect but not that format.
    virtual HRESULT Cache(FORMATETC* Format, DWORD Advf, DWORD* Connection) = 0;
    virtual HRESULT Uncache(DWORD Connection) = 0;
    virtual HRESULT EnumCache(IEnumSTATDATA** Enum) = 0;
    virtual HRESULT InitCache(IDataObject* Data) = 0;
    // Stores Medium's data for Format; Release: the cache takes the medium and frees it.
    virtual HRESULT SetData(const FORMATETC* Format, STGMEDIUM* Medium, BOOL Release) = 0;
    static const IID& Id() { return IID_IOleCache; }
};

// Kinds of moniker (IsSystemMoniker).
enum : DWORD { MKSYS_NONE = 0, MKSYS_GENERICCOMPOSITE = 1, MKSYS_FILEMONIKER = 2 };

// A name of a source: here a file, or a composite whose first element is one.
class IMoniker : public IUnknown {
public:
    virtual HRESULT GetDisplayName(char** Name) = 0;
    virtual HRESULT IsSystemMoniker(DWORD* Kind) = 0;
    // The elements of a composite, first to last (Forward) or back; a plain moniker gives S_OK
    // and a null enumerator.
    virtual HRESULT Enum(BOOL Forward, IEnumMoniker** Enum) = 0;
    static const IID& Id() { return IID_IMoniker; }
};

class IEnumMoniker : public IUnknown {
public:
    virtual HRESULT Next(ULONG Count, IMoniker** Items, ULONG* Fetched) = 0;
    virtual HRESULT Reset() = 0;
    static const IID& Id() { return IID_IEnumMoniker; }
};

HRESULT CreateFileMoniker(const char* Path, IMoniker** Moniker);
HRESULT CreateGenericComposite(IMoniker* First, IMoniker* Rest, IMoniker** Composite);

// When a link is brought up to date.
enum : DWORD { OLEUPDATE_ALWAYS = 1, OLEUPDATE_ONCALL = 3 };

// The link of a linked object to its source.
class IOleLink : public IUnknown {
public:
    virtual HRESULT SetUpdateOptions(DWORD Options) = 0;
    virtual HRESULT GetUpdateOptions(DWORD* Options) = 0;
    virtual HRESULT SetSourceMoniker(IMoniker* Moniker, const CLSID& Clsid) = 0;
    virtual HRESULT GetSourceMoniker(IMoniker** Moniker) = 0;
    // E_INVALIDARG for an empty name; MK_E_NOOBJECT when no file has that name.
    virtual HRESULT SetSourceDisplayName(const char* Name) = 0;
    virtual HRESULT GetSourceDisplayName(char** Name) = 0;
    virtual HRESULT BindToSource(DWORD Flags, void* BindCtx) = 0;
    virtual HRESULT BindIfRunning() = 0;
    virtual HRESULT GetBoundSource(IUnknown** Source) = 0;
    virtual HRESULT UnbindSource() = 0;
    virtual HRESULT Update(void* BindCtx) = 0;
    static const IID& Id() { return IID_IOleLink; }
};

// Drawing of an object in an aspect into Bounds.
class IViewObject : public IUnknown {
public:
    virtual HRESULT Draw(DWORD Aspect, HDC Dc, const TRect& Bounds) = 0;
    static const IID& Id() { return IID_IViewObject; }
};

// Saving into and loading from a storage.
class IPersistStorage : public IUnknown {
public:
    virtual HRESULT GetClassID(CLSID* Clsid) = 0;
    virtual HRESULT IsDirty() = 0; // S_OK when changed since the last save
    virtual HRESULT InitNew(IStorage* Storage) = 0;
    virtual HRESULT Load(IStorage* Storage) = 0;
    // SameAsLoad: Storage is the one the object keeps.
    virtual HRESULT Save(IStorage* Storage, BOOL SameAsLoad) = 0;
    virtual HRESULT SaveCompleted(IStorage* Storage) = 0;
    virtual HRESULT HandsOffStorage() = 0;
    static const IID& Id() { return IID_IPersistStorage; }
};

// Saves Object into Storage (IPersistStorage::Save) and commits it.
HRESULT OleSave(IPersistStorage* Object, IStorage* Storage, BOOL SameAsLoad);
// The object a storage holds (its class's kind; objects of other programs keep their bytes),
// with Site as its client site.
HRESULT OleLoad(IStorage* Storage, const IID& Iid, IOleClientSite* Site, void** Object);

// Icon picture of a class with Label below it (our own metafile bytes in a global block, as
// CF_METAFILEPICT_OLE holds); with UseTypeAsLabel and no Label the class's user type is the label.
// 0 when out of memory. The caller frees it with GlobalFree.
HGLOBAL OleGetIconOfClass(const CLSID& Clsid, const char* Label, BOOL UseTypeAsLabel);
