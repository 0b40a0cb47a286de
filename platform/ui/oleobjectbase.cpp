// platform/ui/oleobjectbase.cpp: the parts every object kind shares.
#include "platform/ui/oleobjectbase.h"

#include "platform/ui/oleobjectcontent.h"
#include "platform/ui/olepicturedraw.h"

#include <cstring>

namespace {

// Copies Bytes into a new moveable global block that the caller then owns; returns 0 when
// allocation fails, and for empty Bytes returns the block without locking or copying.
HGLOBAL IconBlockOf(const std::string& Bytes)
{
    const HGLOBAL Block = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    if (Block == 0)
        return 0;
    if (!Bytes.empty()) {
        void* Data = GlobalLock(Block);
        std::memcpy(Data, Bytes.data(), Bytes.size());
        GlobalUnlock(Block);
    }
    return Block;
}

// Matches only the icon aspect, with either CF_METAFILEPICT_OLE or 0 as the format, and a tymed
// whose TYMED_MFPICT bit is set; TYMED_HGLOBAL | TYMED_MFPICT therefore passes.
bool IsIconFormat(const FORMATETC* Format)
{
    return Format != nullptr && Format->dwAspect == DVASPECT_ICON &&
           (Format->cfFormat == CF_METAFILEPICT_OLE || Format->cfFormat == 0) &&
           (Format->tymed & TYMED_MFPICT) != 0;
}

} // namespace

TOleObjectBase::TOleObjectBase(TOleObjectContent Content) : FContent(std::move(Content)) {}

TOleObjectBase::~TOleObjectBase() = default;

HRESULT TOleObjectBase::SetClientSite(IOleClientSite* Site)
{
    // A null Site drops the site held so far.
    FSite = TComPtr<IOleClientSite>(Site);
    return S_OK;
}

// Hands out the held site with a reference added; with no site it returns S_OK and a null pointer.
HRESULT TOleObjectBase::GetClientSite(IOleClientSite** Site)
{
    if (Site == nullptr)
        return E_POINTER;
    *Site = FSite.Get();
    if (*Site != nullptr)
        (*Site)->AddRef();
    return S_OK;
}

HRESULT TOleObjectBase::SetHostNames(const char*, const char*)
{
    return S_OK;
}

// SaveOption is ignored; Shutdown runs first so the kind ends its verbs before the sinks hear
// OnClose.
HRESULT TOleObjectBase::Close(DWORD)
{
    Shutdown();
    TellClosed();
    return S_OK;
}

HRESULT TOleObjectBase::SetMoniker(DWORD, IMoniker*)
{
    return S_OK;
}

HRESULT TOleObjectBase::GetMoniker(DWORD, DWORD, IMoniker** Moniker)
{
    if (Moniker != nullptr)
        *Moniker = nullptr;
    return E_NOTIMPL;
}

HRESULT TOleObjectBase::InitFromData(IDataObject*, BOOL, DWORD)
{
    return E_NOTIMPL;
}

HRESULT TOleObjectBase::GetClipboardData(DWORD, IDataObject** Data)
{
    if (Data != nullptr)
        *Data = nullptr;
    return E_NOTIMPL;
}

// Traced cases: verb 7 with verbs {0, 1} runs verb 0 and returns OLEOBJ_S_INVALIDVERB;
// OLEIVERB_SHOW (-1) with the same verbs runs verb 0 and returns its result; verb 1 with no verbs
// returns OLEOBJ_E_NOVERBS, while OLEIVERB_OPEN (-2) with no verbs only shows the object and
// returns S_OK.
HRESULT TOleObjectBase::DoVerb(LONG Verb, MSG*, IOleClientSite* ActiveSite, LONG, HWND Parent,
                               const TRect*)
{
    // Showing or opening an object that has a primary verb runs it; verbs it lacks run the
    // primary one, as the caller is told.
    const auto Known = Verbs();
    // Hiding and discarding undo state do nothing but still succeed.
    if (Verb == OLEIVERB_HIDE || Verb == OLEIVERB_DISCARDUNDOSTATE)
        return S_OK;
    if (Verb == OLEIVERB_UIACTIVATE || Verb == OLEIVERB_INPLACEACTIVATE)
        return OLE_E_NOT_INPLACEACTIVE;
    // The site passed with the call wins over the one set by SetClientSite.
    IOleClientSite* Shown = ActiveSite != nullptr ? ActiveSite : FSite.Get();
    if (Known.empty()) {
        if (Shown != nullptr && Verb < 0)
            Shown->ShowObject();
        return Verb < 0 ? S_OK : OLEOBJ_E_NOVERBS;
    }
    // Negative system verbs count as found, but like unknown verbs they run the primary verb.
    bool Found = Verb < 0;
    for (const TOleVerb& One : Known)
        Found = Found || One.Verb == Verb;
    const HRESULT Result = RunVerb(Found && Verb >= 0 ? Verb : OLEIVERB_PRIMARY, Parent);
    // On a failed verb the object is not shown and the failure goes back as is.
    if (FAILED(Result))
        return Result;
    if (Shown != nullptr)
        Shown->ShowObject();
    return Found ? Result : OLEOBJ_S_INVALIDVERB;
}

// A kind that lists verbs must override this, or every DoVerb fails here.
HRESULT TOleObjectBase::RunVerb(LONG, HWND)
{
    return E_NOTIMPL;
}

// With no verbs the out pointer stays null and OLEOBJ_E_NOVERBS is returned.
HRESULT TOleObjectBase::EnumVerbs(IEnumOLEVERB** Enum)
{
    if (Enum == nullptr)
        return E_POINTER;
    *Enum = nullptr;
    auto Known = Verbs();
    if (Known.empty())
        return OLEOBJ_E_NOVERBS;
    return CreateVerbEnum(std::move(Known), Enum);
}

// Sinks hear of a view change only when the refresh succeeded.
HRESULT TOleObjectBase::Update()
{
    const HRESULT Result = RefreshFromSource();
    if (SUCCEEDED(Result))
        TellViewChanged();
    return Result;
}

HRESULT TOleObjectBase::IsUpToDate()
{
    return S_OK;
}

HRESULT TOleObjectBase::GetUserClassID(CLSID* Clsid)
{
    if (Clsid == nullptr)
        return E_POINTER;
    *Clsid = ClassId();
    return S_OK;
}

// The copy comes from CoTaskMemStrDup, so the caller frees it with CoTaskMemFree; a failed copy
// gives E_OUTOFMEMORY.
HRESULT TOleObjectBase::GetUserType(DWORD Form, char** Type)
{
    if (Type == nullptr)
        return E_POINTER;
    *Type = CoTaskMemStrDup(UserType(Form));
    return *Type != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Only the content aspect takes an extent, and zero is accepted: a stored {0, 500} makes GetExtent
// fall back to the natural size.
HRESULT TOleObjectBase::SetExtent(DWORD Aspect, SIZEL* Size)
{
    if (Size == nullptr)
        return E_INVALIDARG;
    if (Aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (Size->cx < 0 || Size->cy < 0)
        return E_INVALIDARG;
    FContent.Extent = *Size;
    FDirty = true;
    return S_OK;
}

HRESULT TOleObjectBase::GetExtent(DWORD Aspect, SIZEL* Size)
{
    if (Size == nullptr)
        return E_INVALIDARG;
    // The icon extent always comes from the icon picture's pixel size, converted to HIMETRIC,
    // never from a stored extent.
    if (Aspect == DVASPECT_ICON) {
        const TSize Pixels = IconSize();
        *Size = SIZEL{PixelsToHimetric(Pixels.cx), PixelsToHimetric(Pixels.cy)};
        return S_OK;
    }
    if (Aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (FContent.Extent.cx > 0 && FContent.Extent.cy > 0) {
        *Size = FContent.Extent;
        return S_OK;
    }
    const TSize Pixels = NaturalSize();
    *Size = SIZEL{PixelsToHimetric(Pixels.cx), PixelsToHimetric(Pixels.cy)};
    return S_OK;
}

// Advise and Cache draw connection numbers from the same counter, which starts at 1.
HRESULT TOleObjectBase::Advise(IAdviseSink* Sink, DWORD* Connection)
{
    if (Sink == nullptr || Connection == nullptr)
        return E_INVALIDARG;
    *Connection = FNextConnection++;
    FSinks[*Connection] = TComPtr<IAdviseSink>(Sink);
    return S_OK;
}

// Unknown or already removed connections give OLE_E_NOCONNECTION.
HRESULT TOleObjectBase::Unadvise(DWORD Connection)
{
    return FSinks.erase(Connection) != 0 ? S_OK : OLE_E_NOCONNECTION;
}

// Each entry carries only the sink and its connection; formatetc and advf stay at their defaults.
HRESULT TOleObjectBase::EnumAdvise(IEnumSTATDATA** Enum)
{
    std::vector<STATDATA> Items;
    for (const auto& [Connection, Sink] : FSinks) {
        STATDATA Item;
        Item.pAdvSink = Sink.Get();
        Item.dwConnection = Connection;
        Items.push_back(Item);
    }
    return CreateStatDataEnum(std::move(Items), Enum);
}

HRESULT TOleObjectBase::GetMiscStatus(DWORD, DWORD* Status)
{
    if (Status == nullptr)
        return E_POINTER;
    *Status = 0;
    return S_OK;
}

// Only the content and icon aspects are accepted. Any accepted entry is stored and its connection
// returned, even when the format is not kept. For example, the content aspect with
// CF_METAFILEPICT_OLE returns CACHE_S_FORMATETC_NOTSUPPORTED.
HRESULT TOleObjectBase::Cache(FORMATETC* Format, DWORD Advf, DWORD* Connection)
{
    if (Format == nullptr || Connection == nullptr)
        return E_INVALIDARG;
    *Connection = 0;
    if (Format->dwAspect != DVASPECT_CONTENT && Format->dwAspect != DVASPECT_ICON)
        return DV_E_DVASPECT;
    STATDATA Entry;
    Entry.formatetc = *Format;
    Entry.advf = Advf;
    Entry.dwConnection = FNextConnection++;
    FCache.push_back(Entry);
    *Connection = Entry.dwConnection;
    const bool Kept = Format->cfFormat == 0 || (Format->dwAspect == DVASPECT_ICON &&
                                                Format->cfFormat == CF_METAFILEPICT_OLE);
    return Kept ? S_OK : CACHE_S_FORMATETC_NOTSUPPORTED;
}

// Removing an icon-aspect entry drops the cached icon picture, so IconPicture falls back to the
// class icon.
HRESULT TOleObjectBase::Uncache(DWORD Connection)
{
    for (auto It = FCache.begin(); It != FCache.end(); ++It) {
        if (It->dwConnection != Connection)
            continue;
        if (It->formatetc.dwAspect == DVASPECT_ICON)
            FIcon.clear();
        // Returns right after erase because the iterator is no longer valid.
        FCache.erase(It);
        return S_OK;
    }
    return OLE_E_NOCONNECTION;
}

HRESULT TOleObjectBase::EnumCache(IEnumSTATDATA** Enum)
{
    return CreateStatDataEnum(FCache, Enum);
}

HRESULT TOleObjectBase::InitCache(IDataObject*)
{
    return E_NOTIMPL;
}

// Only an icon format with a medium of exactly TYMED_MFPICT is stored. On any error return the
// medium is not released, even when Release is set.
HRESULT TOleObjectBase::SetData(const FORMATETC* Format, STGMEDIUM* Medium, BOOL Release)
{
    if (Format == nullptr || Medium == nullptr)
        return E_INVALIDARG;
    if (!IsIconFormat(Format) || Medium->tymed != TYMED_MFPICT)
        return DV_E_FORMATETC;
    std::string Bytes = GlobalBytes(Medium->hGlobal);
    // An empty block is rejected so that an empty FIcon keeps meaning that no icon is cached.
    if (Bytes.empty())
        return E_INVALIDARG;
    FIcon = std::move(Bytes);
    FDirty = true;
    if (Release)
        ReleaseStgMedium(Medium);
    TellViewChanged();
    return S_OK;
}

// Aspects other than content and icon give DV_E_DVASPECT.
HRESULT TOleObjectBase::Draw(DWORD Aspect, HDC Dc, const TRect& Bounds)
{
    if (Dc == nullptr)
        return E_INVALIDARG;
    if (Aspect == DVASPECT_ICON) {
        DrawIcon(Dc, Bounds);
        return S_OK;
    }
    if (Aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    DrawContent(Dc, Bounds);
    return S_OK;
}

void TOleObjectBase::DrawContent(TCanvas* Canvas, const TRect& Bounds)
{
    DrawOlePicture(Canvas, Bounds, FContent.Picture, &FContentReader);
}

TSize TOleObjectBase::NaturalSize() const
{
    return OlePictureSize(FContent.Picture, &FContentReader);
}

// The icon bytes are always drawn as a metafile, through a reader kept apart from the content's.
void TOleObjectBase::DrawIcon(TCanvas* Canvas, const TRect& Bounds) const
{
    TOlePicture Icon;
    Icon.Kind = TOlePictureKind::Metafile;
    Icon.Bytes = IconPicture();
    DrawOlePicture(Canvas, Bounds, Icon, &FIconReader);
}

TSize TOleObjectBase::IconSize() const
{
    TOlePicture Icon;
    Icon.Kind = TOlePictureKind::Metafile;
    Icon.Bytes = IconPicture();
    return OlePictureSize(Icon, &FIconReader);
}

HRESULT TOleObjectBase::GetClassID(CLSID* Clsid)
{
    return GetUserClassID(Clsid);
}

HRESULT TOleObjectBase::IsDirty()
{
    return FDirty ? S_OK : S_FALSE;
}

// Marked dirty because nothing has been saved into the new storage yet.
HRESULT TOleObjectBase::InitNew(IStorage* Storage)
{
    if (Storage == nullptr)
        return E_INVALIDARG;
    FStorage = TComPtr<IStorage>(Storage);
    FDirty = true;
    return S_OK;
}

// The content stream is parsed into a temporary first, so a failed parse leaves the object
// unchanged; an empty Icon stream leaves the class icon in use.
HRESULT TOleObjectBase::Load(IStorage* Storage)
{
    if (Storage == nullptr)
        return E_INVALIDARG;
    TOleObjectContent Read;
    if (!LoadObjectContent(ReadStorageStream(Storage, ContentStreamName), Read))
        return STG_E_FILENOTSTORAGE;
    FContent = std::move(Read);
    FIcon = ReadStorageStream(Storage, "Icon");
    FStorage = TComPtr<IStorage>(Storage);
    FDirty = false;
    return S_OK;
}

// Stops at the first failed step. The icon stream is written only when an icon is cached. Dirty is
// cleared only for the object's own storage, and nothing is committed here.
HRESULT TOleObjectBase::Save(IStorage* Storage, BOOL SameAsLoad)
{
    if (Storage == nullptr)
        return E_INVALIDARG;
    HRESULT Result = WriteStorageStream(Storage, ContentStreamName, SaveObjectContent(FContent));
    if (SUCCEEDED(Result) && !FIcon.empty())
        Result = WriteStorageStream(Storage, "Icon", FIcon);
    if (SUCCEEDED(Result))
        Result = Storage->SetClass(ClassId());
    if (SUCCEEDED(Result) && SameAsLoad)
        FDirty = false;
    return Result;
}

HRESULT TOleObjectBase::SaveCompleted(IStorage* Storage)
{
    // A null Storage keeps the storage held so far.
    if (Storage != nullptr)
        FStorage = TComPtr<IStorage>(Storage);
    return S_OK;
}

HRESULT TOleObjectBase::HandsOffStorage()
{
    return S_OK;
}

// The medium is cleared first, so every failure leaves it empty; on success the caller owns the
// block.
HRESULT TOleObjectBase::GetData(const FORMATETC* Format, STGMEDIUM* Medium)
{
    if (Format == nullptr || Medium == nullptr)
        return E_INVALIDARG;
    *Medium = STGMEDIUM();
    const HRESULT Query = QueryGetData(Format);
    if (Query != S_OK)
        return Query;
    const HGLOBAL Block = IconBlockOf(IconPicture());
    if (Block == 0)
        return E_OUTOFMEMORY;
    Medium->tymed = TYMED_MFPICT;
    Medium->hGlobal = Block;
    return S_OK;
}

HRESULT TOleObjectBase::GetDataHere(const FORMATETC*, STGMEDIUM*)
{
    return E_NOTIMPL;
}

HRESULT TOleObjectBase::QueryGetData(const FORMATETC* Format)
{
    if (Format == nullptr)
        return E_INVALIDARG;
    return IsIconFormat(Format) ? S_OK : DV_E_FORMATETC;
}

// Copies the format with the target device dropped and always reports it as the same format.
HRESULT TOleObjectBase::GetCanonicalFormatEtc(const FORMATETC* FormatIn, FORMATETC* FormatOut)
{
    if (FormatIn == nullptr || FormatOut == nullptr)
        return E_INVALIDARG;
    *FormatOut = *FormatIn;
    FormatOut->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

// Only the icon format is listed, and only for getting data; other directions give E_NOTIMPL.
HRESULT TOleObjectBase::EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum)
{
    if (Enum == nullptr)
        return E_POINTER;
    *Enum = nullptr;
    if (Direction != DATADIR_GET)
        return E_NOTIMPL;
    FORMATETC Icon;
    Icon.cfFormat = CF_METAFILEPICT_OLE;
    Icon.dwAspect = DVASPECT_ICON;
    Icon.tymed = TYMED_MFPICT;
    return SHCreateStdEnumFmtEtc(1, &Icon, Enum);
}

// Data advice is not kept; sinks learn of changes only through Advise.
HRESULT TOleObjectBase::DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TOleObjectBase::DUnadvise(DWORD)
{
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TOleObjectBase::EnumDAdvise(IEnumSTATDATA** Enum)
{
    if (Enum != nullptr)
        *Enum = nullptr;
    return OLE_E_ADVISENOTSUPPORTED;
}

HRESULT TOleObjectBase::GetContent(TOleObjectContent* Content)
{
    if (Content == nullptr)
        return E_POINTER;
    *Content = FContent;
    return S_OK;
}

// Runs in order: content stored, written to the held storage and committed only if that save
// succeeds, site asked to save, then sinks told of the view change and the save. With no storage,
// writing is skipped but the rest still runs.
void TOleObjectBase::ContentSaved(TOleObjectContent Content)
{
    FContent = std::move(Content);
    FDirty = true;
    if (FStorage && SUCCEEDED(Save(FStorage.Get(), 1)))
        FStorage->Commit(0);
    // The site and the sinks may let the object go: keep it until they are done.
    TComPtr<IOleObject> Self(static_cast<IOleObject*>(this));
    if (FSite)
        FSite->SaveObject();
    TellViewChanged();
    TellSaved();
}

// No save and no notice: callers such as Update tell the sinks themselves.
void TOleObjectBase::SetContent(TOleObjectContent Content)
{
    FContent = std::move(Content);
    FDirty = true;
}

// Always reports the content aspect with index -1.
void TOleObjectBase::TellViewChanged()
{
    // A copy: a sink may unadvise while it is told.
    auto Sinks = FSinks;
    for (auto& Entry : Sinks)
        Entry.second->OnViewChange(DVASPECT_CONTENT, -1);
}

void TOleObjectBase::TellSaved()
{
    auto Sinks = FSinks;
    for (auto& Entry : Sinks)
        Entry.second->OnSave();
}

void TOleObjectBase::TellClosed()
{
    auto Sinks = FSinks;
    for (auto& Entry : Sinks)
        Entry.second->OnClose();
}

// A cached icon wins; otherwise the class icon is built once and reused until LabelChanged clears
// it. An empty build result is tried again on each call.
std::string TOleObjectBase::IconPicture() const
{
    if (!FIcon.empty())
        return FIcon;
    if (FMadeIcon.empty())
        FMadeIcon = MakeOleIconPicture(ClassId(), IconLabel());
    return FMadeIcon;
}
