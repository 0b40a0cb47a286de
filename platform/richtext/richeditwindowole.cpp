// The window's objects: its object interface (EM_GETOLEINTERFACE), the client site and advise
// sink it gives its objects, the callback asked for storage, insertion, deletion and data, and
// the objects opened by a double click.
#include "platform/richtext/richdataobject.h"
#include "platform/richtext/richeditwindowimpl.h"
#include "platform/richtext/richoleobjects.h"
#include "platform/richtext/rtfreader.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

// Interface ids of our own numbering.
const IID IID_IRichEditOle{0x00020D00, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IRichEditOleCallback{0x00020D03, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace richedit {

// The window's object interface; the window's requests once it is gone fail.
class TOle final : public TInterfacedObject<IRichEditOle> {
public:
    // Window is cleared by DetachOle when the window goes; from then on the counts read 0 and
    // every other forwarded request gives E_UNEXPECTED.
    explicit TOle(TRichEditWindow* AWindow) : Window(AWindow) {}
    TRichEditWindow* Window;

    HRESULT GetClientSite(IOleClientSite** Site) override
    {
        // The out pointer is cleared first, so a caller sees null after any failure.
        if (Site != nullptr)
            *Site = nullptr;
        return Window ? Window->GetClientSite(Site) : E_UNEXPECTED;
    }
    LONG GetObjectCount() override { return Window ? Window->ObjectCount(false) : 0; }
    LONG GetLinkCount() override { return Window ? Window->ObjectCount(true) : 0; }
    HRESULT GetObject(LONG Index, REOBJECT* Object, DWORD Flags) override
    {
        return Window ? Window->GetObject(Index, Object, Flags) : E_UNEXPECTED;
    }
    HRESULT InsertObject(REOBJECT* Object) override
    {
        return Window ? Window->InsertObject(Object) : E_UNEXPECTED;
    }
    // Host names are accepted and ignored.
    HRESULT SetHostNames(const char*, const char*) override { return S_OK; }
    HRESULT SetDvaspect(LONG Index, DWORD Aspect) override
    {
        return Window ? Window->SetDvaspect(Index, Aspect) : E_UNEXPECTED;
    }
    // No object is ever active in place here.
    HRESULT InPlaceDeactivate() override { return S_OK; }
    HRESULT GetClipboardData(CHARRANGE*, DWORD, IDataObject** Data) override
    {
        if (Data != nullptr)
            *Data = nullptr;
        return E_NOTIMPL;
    }
    HRESULT ImportDataObject(IDataObject* Data, CLIPFORMAT Format, HANDLE) override
    {
        return Window ? Window->ImportDataObject(Data, Format) : E_UNEXPECTED;
    }
};

// What the objects ask of their container, and the sink that hears of their saves.
class TSite final : public TInterfacedObject<IOleClientSite, IAdviseSink> {
public:
    // One object serves as both the client site and the advise sink; its Window is cleared by
    // DetachOle, after which every notice does nothing.
    explicit TSite(TRichEditWindow* AWindow) : Window(AWindow) {}
    TRichEditWindow* Window;

    HRESULT SaveObject() override { return S_OK; }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker** Moniker) override
    {
        if (Moniker != nullptr)
            *Moniker = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetContainer(IOleContainer** Container) override
    {
        if (Container != nullptr)
            *Container = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT OnShowWindow(BOOL) override { return S_OK; }
    // A layout request, like a data change, a view change or a save, leads to ObjectChanged;
    // renames and closes change nothing that is shown.
    HRESULT RequestNewObjectLayout() override
    {
        Changed();
        return S_OK;
    }

    void OnDataChange(FORMATETC*, STGMEDIUM*) override { Changed(); }
    void OnViewChange(DWORD, LONG) override { Changed(); }
    void OnRename(IMoniker*) override {}
    void OnSave() override { Changed(); }
    void OnClose() override {}

private:
    void Changed()
    {
        if (Window)
            Window->ObjectChanged();
    }
};

namespace {

// The range is half-open: position 3 is inside a selection of 3 to 4 but not of 2 to 3.
bool InRange(int Pos, int Start, int End)
{
    return Pos >= Start && Pos < End;
}

} // namespace

// Both are made on first need, and the window owns one reference on each until DetachOle.
void TRichEditWindow::CreateOle()
{
    if (Ole == nullptr) {
        Ole = new TOle(this);
        Ole->AddRef();
    }
    if (Site == nullptr) {
        Site = new TSite(this);
        Site->AddRef();
    }
}

void TRichEditWindow::DetachOle()
{
    // The drop target goes first, and the engine's deletion hook is cleared, so no deletion during
    // teardown reaches the callback.
    RevokeDrop();
    Editor.OnDeleteObject = nullptr;
    if (Ole != nullptr) {
        // Window is cleared before the release, so references still held by others reach no window
        // that is gone.
        Ole->Window = nullptr;
        Ole->Release();
        Ole = nullptr;
    }
    if (Site != nullptr) {
        Site->Window = nullptr;
        Site->Release();
        Site = nullptr;
    }
}

LRESULT TRichEditWindow::EMGetOleInterface(LPARAM Result)
{
    auto** Out = reinterpret_cast<IRichEditOle**>(Result);
    if (Out == nullptr)
        return 0;
    CreateOle();
    // The extra reference belongs to the caller, who must release it.
    Ole->AddRef();
    *Out = Ole;
    return 1;
}

HRESULT TRichEditWindow::GetClientSite(IOleClientSite** Out)
{
    if (Out == nullptr)
        return E_INVALIDARG;
    // As with the object interface, the caller receives a reference of its own.
    CreateOle();
    *Out = Site;
    Site->AddRef();
    return S_OK;
}

LONG TRichEditWindow::ObjectCount(bool LinksOnly) const
{
    LONG N = 0;
    // Objects are counted in document order; with LinksOnly only linked objects count.
    for (const auto& [Pos, Object] : Document().Objects())
        if (!LinksOnly || Object->Kind == rokLinked)
            ++N;
    return N;
}

int TRichEditWindow::ObjectPos(LONG Index, LONG Cp) const
{
    // For REO_IOB_SELECTION the first object inside the selection is taken, and -1 means none.
    if (Index == REO_IOB_SELECTION) {
        const auto In = Document().Objects(Editor.SelStart(), Editor.SelEnd());
        return In.empty() ? -1 : In.front().first;
    }
    // For REO_IOB_USE_CP, Cp must be exactly an object's position, otherwise -1.
    if (Index == REO_IOB_USE_CP)
        return Document().ObjectAt(Cp) != nullptr ? Cp : -1;
    // Otherwise Index counts objects in document order: with three objects, Index 2 gives the
    // third's position and Index 3 gives -1.
    const auto All = Document().Objects();
    if (Index < 0 || Index >= static_cast<LONG>(All.size()))
        return -1;
    return All[static_cast<std::size_t>(Index)].first;
}

IOleObject* TRichEditWindow::Bind(TRichObject& Object)
{
    // An object that already has a live object reuses it; storage is taken only for a new one.
    if (IOleObject* Live = LiveObject(Object))
        return Live;
    CreateOle();
    // Every object gets storage of its own from the owner, as a new one does.
    TComPtr<IStorage> Storage;
    if (Callback != nullptr) {
        // A failing callback or a null storage leaves the object without a live object; without a
        // callback an in-memory storage is used.
        if (FAILED(Callback->GetNewStorage(Storage.Put())) || !Storage)
            return nullptr;
    } else if (FAILED(CreateMemoryStorage(Storage.Put()))) {
        return nullptr;
    }
    IOleObject* Live = BindRichObject(Object, Site, Storage.Get());
    if (Live != nullptr) {
        DWORD Connection = 0;
        // The site's advise lets the object's saves and view changes reach ObjectChanged.
        Live->Advise(Site, &Connection);
    }
    return Live;
}

HRESULT TRichEditWindow::GetObject(LONG Index, REOBJECT* Out, DWORD Flags)
{
    // cbStruct is checked before any other field is read.
    if (Out == nullptr || !ValidREOBJECTSize(Out->cbStruct))
        return E_INVALIDARG;
    const int Pos = ObjectPos(Index, Out->cp);
    if (Pos < 0)
        return E_INVALIDARG;
    const std::shared_ptr<TRichObject> Object = Document().SharedObjectAt(Pos);
    // Binding here lets poleobj be returned; if it fails, poleobj stays null while the other
    // fields are still filled.
    IOleObject* Live = Bind(*Object);
    Out->cp = Pos;
    Out->clsid = Object->Site.Clsid;
    const TSize Size = Object->Size();
    // Sizes are kept in twips, and REOBJECT carries HIMETRIC.
    Out->sizel = SIZEL{TwipsToHimetric(Size.cx), TwipsToHimetric(Size.cy)};
    Out->dvaspect = Object->Site.Aspect;
    // The flags join the stored read-write bits, the link bits for a linked object and
    // REO_SELECTED when the position lies in the selection.
    Out->dwFlags =
        (Object->Site.Flags & REO_READWRITEMASK) |
        (Object->Kind == rokLinked ? DWORD(REO_LINK | REO_LINKAVAILABLE) : DWORD(0)) |
        (InRange(Pos, Editor.SelStart(), Editor.SelEnd()) ? DWORD(REO_SELECTED) : DWORD(0));
    Out->dwUser = Object->Site.User;
    // Pointers not asked for stay null; each one returned carries a reference the caller must
    // release.
    Out->poleobj = nullptr;
    Out->pstg = nullptr;
    Out->polesite = nullptr;
    if ((Flags & REO_GETOBJ_POLEOBJ) != 0 && Live != nullptr) {
        Out->poleobj = Live;
        Live->AddRef();
    }
    if ((Flags & REO_GETOBJ_PSTG) != 0 && Object->Site.Storage) {
        Out->pstg = static_cast<IStorage*>(Object->Site.Storage.Get());
        Out->pstg->AddRef();
    }
    if ((Flags & REO_GETOBJ_POLESITE) != 0) {
        // The object's own client site is given when it has one, otherwise the window's site.
        Out->polesite = Object->Site.ClientSite
                            ? static_cast<IOleClientSite*>(Object->Site.ClientSite.Get())
                            : Site;
        Out->polesite->AddRef();
    }
    return S_OK;
}

bool TRichEditWindow::InsertNew(std::shared_ptr<TRichObject> Object)
{
    if (Callback != nullptr) {
        CLSID Clsid = Object->Site.Clsid;
        auto* Storage = static_cast<IStorage*>(Object->Site.Storage.Get());
        // Any answer but S_OK, including S_FALSE, refuses the insertion.
        if (Callback->QueryInsertObject(&Clsid, Storage, REO_CP_SELECTION) != S_OK)
            return false;
    }
    return Editor.InsertObject(std::move(Object));
}

HRESULT TRichEditWindow::InsertObject(REOBJECT* In)
{
    if (In == nullptr || !ValidREOBJECTSize(In->cbStruct) || In->poleobj == nullptr)
        return E_INVALIDARG;
    CreateOle();
    // The object's record is made from the live object; the fields given below override what it
    // took.
    std::shared_ptr<TRichObject> Object = RichObjectFor(In->poleobj);
    if (In->pstg != nullptr)
        Object->Site.Storage = TComPtr<IUnknown>(In->pstg);
    if (In->polesite != nullptr)
        Object->Site.ClientSite = TComPtr<IUnknown>(In->polesite);
    // A CLSID_NULL in the request keeps the class the record already took.
    if (!(In->clsid == CLSID_NULL))
        Object->Site.Clsid = In->clsid;
    Object->Site.Aspect = In->dvaspect;
    Object->Site.Flags = In->dwFlags & REO_READWRITEMASK;
    Object->Site.User = In->dwUser;
    // A size is taken only when both sides are positive; otherwise the object keeps its own.
    if (In->sizel.cx > 0 && In->sizel.cy > 0)
        Object->SetSize(TSize{HimetricToTwips(In->sizel.cx), HimetricToTwips(In->sizel.cy)});
    // For the icon aspect the icon's extent is asked of the object, and kept only when its width
    // is positive.
    if (In->dvaspect == DVASPECT_ICON) {
        SIZEL Icon;
        if (SUCCEEDED(In->poleobj->GetExtent(DVASPECT_ICON, &Icon)) && Icon.cx > 0)
            Object->IconSize = TSize{HimetricToTwips(Icon.cx), HimetricToTwips(Icon.cy)};
    }
    // With a cp other than REO_CP_SELECTION the selection first collapses there, so cp 5 inserts
    // at 5.
    if (In->cp != REO_CP_SELECTION)
        Editor.SetSel(In->cp, In->cp);
    if (!InsertNew(Object))
        return E_FAIL;
    DWORD Connection = 0;
    // The advise comes only after a successful insertion, so a refused object is never watched.
    In->poleobj->Advise(Site, &Connection);
    return S_OK;
}

HRESULT TRichEditWindow::SetDvaspect(LONG Index, DWORD Aspect)
{
    if (Aspect != DVASPECT_CONTENT && Aspect != DVASPECT_ICON)
        return E_INVALIDARG;
    const int Pos = ObjectPos(Index, Index);
    if (Pos < 0)
        return E_INVALIDARG;
    TRichObject& Object = *Document().ObjectAt(Pos);
    Object.Site.Aspect = Aspect;
    // The icon size is asked for once, the first time the icon aspect is chosen; binding may
    // create the live object.
    if (Aspect == DVASPECT_ICON && Object.IconSize.cx == 0) {
        SIZEL Icon;
        if (IOleObject* Live = Bind(Object);
            Live != nullptr && SUCCEEDED(Live->GetExtent(DVASPECT_ICON, &Icon)) && Icon.cx > 0)
            Object.IconSize = TSize{HimetricToTwips(Icon.cx), HimetricToTwips(Icon.cy)};
    }
    ObjectChanged();
    return S_OK;
}

void TRichEditWindow::ObjectChanged()
{
    // The notice does not say which object changed, so every bound object's record is refreshed
    // from its live object.
    for (const auto& [Pos, Object] : Document().Objects())
        if (LiveObject(*Object) != nullptr)
            RefreshRichObject(*Object);
    Modified = true;
    // Object sizes may have changed, so the layout is rebuilt and the page layout dropped.
    Layout().Invalidate();
    PageLayout.reset();
    UpdateScrollBars();
    Invalidate();
}

void TRichEditWindow::ObjectDeleted(TRichObject& Object)
{
    // Only objects that have a live object are reported, so an object never bound never reaches
    // the callback.
    if (Callback == nullptr)
        return;
    if (IOleObject* Live = LiveObject(Object))
        Callback->DeleteObject(Live);
}

void TRichEditWindow::SyncObjects()
{
    // This is the same refresh as in ObjectChanged, but without marking the text modified or
    // redrawing.
    for (const auto& [Pos, Object] : Document().Objects())
        if (LiveObject(*Object) != nullptr)
            RefreshRichObject(*Object);
}

IOleObject* TRichEditWindow::SelectedLiveObject()
{
    TRichObject* Object = Editor.SelectedObject();
    return Object != nullptr ? Bind(*Object) : nullptr;
}

void TRichEditWindow::OpenObjectAtCaret()
{
    // Bind may create the live object here, with storage from the callback.
    IOleObject* Live = SelectedLiveObject();
    if (Live == nullptr)
        return;
    TRect Client;
    GetClientRect(Wnd, Client);
    // The object gets the primary verb with the window's client rectangle; its requests come back
    // through the site.
    Live->DoVerb(OLEIVERB_PRIMARY, nullptr, Site, 0, Wnd, &Client);
}

bool TRichEditWindow::Import(IDataObject* Data, CLIPFORMAT Only, DWORD Reco)
{
    // A drop is let through, since DropEffect already gives no effect in a read-only window.
    if (Editor.ReadOnly() && Reco != RECO_DROP)
        return false;
    // The forms are tried as rich text, files, a picture, then text; the first that succeeds ends
    // the import.
    const TRichIncoming In = ReadIncoming(Data, Only);
    if (In.HasRtf) {
        TRichDocument Content;
        // The rich text starts from the selection's character format, so runs without their own
        // format match the text around them.
        TRichCharFormat Format;
        Editor.SelCharFormat(Format);
        Content.SetDefaultFormat(Format);
        // Rich text that fails to read falls through to the other forms.
        if (ReadRtf(In.Rtf, Content) == rrOk)
            return Editor.ReplaceSelWith(Content, ukPaste);
    }
    if (!In.Files.empty()) {
        // Each file becomes an object holding its bytes.
        bool Any = false;
        for (const std::string& Path : In.Files) {
            CreateOle();
            TComPtr<IStorage> Storage;
            if (Callback != nullptr) {
                // A storage failure stops the loop at once, and the result tells whether any
                // earlier file went in; a file that gives no object is skipped.
                if (FAILED(Callback->GetNewStorage(Storage.Put())) || !Storage)
                    return Any;
            } else if (FAILED(CreateMemoryStorage(Storage.Put()))) {
                return Any;
            }
            TComPtr<IOleObject> Live;
            if (FAILED(OleCreateFromFile(Path, Site, Storage.Get(), Live.Put())) || !Live)
                continue;
            std::shared_ptr<TRichObject> Object = RichObjectFor(Live.Get());
            Object->Site.Storage = TComPtr<IUnknown>(Storage.Get());
            Object->Site.ClientSite = TComPtr<IUnknown>(static_cast<IOleClientSite*>(Site));
            // A refusal by the callback stops the remaining files too.
            if (!InsertNew(Object))
                return Any;
            DWORD Connection = 0;
            Live->Advise(Site, &Connection);
            Any = true;
        }
        if (Any)
            return true;
    }
    if (!In.Dib.empty() || !In.Metafile.empty()) {
        // A picture becomes a picture object.
        TOlePicture Picture;
        // When both are present, the DIB is taken rather than the metafile.
        Picture.Kind = In.Dib.empty() ? TOlePictureKind::Metafile : TOlePictureKind::Dib;
        Picture.Bytes = In.Dib.empty() ? In.Metafile : In.Dib;
        if (InsertPictureObject(Picture))
            return true;
    }
    // Plain text comes last and replaces the selection as a paste, for undo.
    if (In.HasText)
        return Editor.Replace(Editor.SelStart(), Editor.SelEnd(), In.Text, ukPaste);
    // Nothing usable in the data gives false.
    return false;
}

bool TRichEditWindow::InsertPictureObject(const TOlePicture& Picture)
{
    CreateOle();
    TComPtr<IStorage> Storage;
    if (Callback != nullptr) {
        if (FAILED(Callback->GetNewStorage(Storage.Put())) || !Storage)
            return false;
    } else if (FAILED(CreateMemoryStorage(Storage.Put()))) {
        return false;
    }
    TComPtr<IOleObject> Live;
    if (FAILED(OleCreatePicture(Picture, Site, Storage.Get(), Live.Put())) || !Live)
        return false;
    std::shared_ptr<TRichObject> Object = RichObjectFor(Live.Get());
    Object->Site.Storage = TComPtr<IUnknown>(Storage.Get());
    Object->Site.ClientSite = TComPtr<IUnknown>(static_cast<IOleClientSite*>(Site));
    if (!InsertNew(Object))
        return false;
    DWORD Connection = 0;
    Live->Advise(Site, &Connection);
    return true;
}

HRESULT TRichEditWindow::ImportDataObject(IDataObject* Data, CLIPFORMAT Format)
{
    if (Data == nullptr)
        return E_INVALIDARG;
    if (Callback != nullptr) {
        CLIPFORMAT Asked = Format;
        // The callback may refuse the data or change the format asked for; the format it leaves is
        // the one read.
        if (FAILED(Callback->QueryAcceptData(Data, &Asked, RECO_PASTE, 1, 0)))
            return E_FAIL;
        Format = Asked;
    }
    return Import(Data, Format, RECO_PASTE) ? S_OK : E_FAIL;
}

} // namespace richedit
