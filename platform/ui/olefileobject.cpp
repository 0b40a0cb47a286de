// platform/ui/olefileobject.cpp: files held in a document, opened by the desktop's programs.
#include "platform/ui/olefileobject.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/pngformat.h"
#include "platform/ui/olepicturedraw.h"

#include <sys/stat.h>

#include <fstream>

namespace {

// Only a regular file counts: a missing path, a failed stat or a directory gives false.
bool IsSourceFile(const std::string& Path)
{
    struct stat Info {};
    return ::stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

// Returns the text after the last '/', or the whole path when there is none. For example,
// "/home/a/report.odt" gives "report.odt", and a path ending in '/' gives "".
std::string SourceBaseName(const std::string& Path)
{
    const auto Slash = Path.find_last_of('/');
    return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

} // namespace

TOleFileObject::TOleFileObject(TOleObjectContent Content) : TOleObjectBase(std::move(Content)) {}

TOleFileObject::~TOleFileObject()
{
    // Going: nobody is told any more, the copy and its folder just go.
    FCopy.reset();
    // The copy is reset before the folder its file may sit in.
    FFolder.reset();
}

HRESULT TOleFileObject::QueryInterface(const IID& Iid, void** Object)
{
    // IOleLink is offered only while the content is a linked file. Every other id, and a null
    // Object, goes to the base.
    if (Object != nullptr && Iid == IID_IOleLink && Linked()) {
        *Object = static_cast<IOleLink*>(this);
        AddRef();
        return S_OK;
    }
    return TOleObjectBase::QueryInterface(Iid, Object);
}

HRESULT TOleFileObject::GetContent(TOleObjectContent* Out)
{
    const HRESULT Result = TOleObjectBase::GetContent(Out);
    // A failed read, or content that already has a picture, is passed on untouched. Only a result
    // without a picture gets the drawn icon.
    if (FAILED(Result) || Out->Picture.Kind != TOlePictureKind::None)
        return Result;
    // The icon drawn once onto white pixels, as a picture any reader shows.
    const TOlePicture Icon = MetafilePicture(IconPicture());
    TBitmap Bitmap;
    Bitmap.SetSize(Icon.Width, Icon.Height);
    DrawOlePicture(Bitmap.Canvas(), TRect{0, 0, Icon.Width, Icon.Height}, Icon);
    // If the bitmap has no image, the content goes out without a picture but still with S_OK.
    if (const TDibImage* Image = Bitmap.Image()) {
        Out->Picture.Kind = TOlePictureKind::Png;
        Out->Picture.Bytes = WritePng(*Image);
        Out->Picture.Width = Icon.Width;
        Out->Picture.Height = Icon.Height;
    }
    return S_OK;
}

std::vector<TOleVerb> TOleFileObject::Verbs() const
{
    // This is the single verb, and RunVerb ignores which verb it is asked for.
    return {TOleVerb{OLEIVERB_PRIMARY, "Open", 0, OLEVERBATTRIB_ONCONTAINERMENU}};
}

HRESULT TOleFileObject::RunVerb(LONG, HWND)
{
    // The copy is set up once and reused, so later calls only open it again.
    if (!FCopy) {
        std::string Path = Content().SourcePath;
        if (!Linked()) {
            auto Folder = std::make_unique<TOlePrivateFolder>();
            // An empty folder path means the folder could not be made, and nothing is written
            // then.
            if (Folder->Path().empty())
                return E_FAIL;
            Path = Folder->Path() + "/" + SafeCopyName(Content().FileName);
            std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
            Out.write(Content().Data.data(), static_cast<std::streamsize>(Content().Data.size()));
            if (!Out.flush())
                return E_FAIL;
            // FFolder takes the folder only after the bytes are flushed. A failed write therefore
            // lets the folder go with Folder when this returns.
            FFolder = std::move(Folder);
        } else if (!IsSourceFile(Path)) {
            return OLE_E_CANT_BINDTOSOURCE;
        }
        // The copy reports each save through Saved. The lambda holds this, so the destructor
        // resets FCopy before anything else.
        FCopy = std::make_unique<TOleOpenCopy>(Path,
                                               [this](const std::string& Bytes) { Saved(Bytes); });
    }
    if (!FCopy->Open())
        return E_FAIL;
    // The site hears that the window is shown after every successful open, a repeat one included.
    if (Site() != nullptr)
        Site()->OnShowWindow(1);
    return S_OK;
}

// An embedded object takes the saved bytes as its data. A linked one passes its content on as is,
// since the file itself is the source.
void TOleFileObject::Saved(const std::string& Bytes)
{
    TOleObjectContent Next = Content();
    if (!Linked())
        Next.Data = Bytes;
    ContentSaved(std::move(Next));
}

std::string TOleFileObject::OpenedPath() const
{
    return FCopy ? FCopy->Path() : std::string();
}

void TOleFileObject::Shutdown()
{
    // This is noted before the reset, so the site is told the window hid only if something had
    // been opened.
    const bool WasOpen = FCopy != nullptr;
    // Takes a save made since the last look before the copy goes.
    if (FCopy)
        FCopy->Check();
    FCopy.reset();
    FFolder.reset();
    if (WasOpen && Site() != nullptr)
        Site()->OnShowWindow(0);
}

std::string TOleFileObject::UserType(DWORD Form) const
{
    // Every form except USERCLASSTYPE_APPNAME gives "File".
    return Form == USERCLASSTYPE_APPNAME ? "Tarnwick" : "File";
}

void TOleFileObject::DrawContent(TCanvas* Canvas, const TRect& Bounds)
{
    DrawIcon(Canvas, Bounds);
}

TSize TOleFileObject::NaturalSize() const
{
    return IconSize();
}

HRESULT TOleFileObject::RefreshFromSource()
{
    // Embedded data needs no source, so it always refreshes. A linked one succeeds only while its
    // path is a regular file.
    if (!Linked())
        return S_OK;
    return IsSourceFile(Content().SourcePath) ? S_OK : OLE_E_CANT_BINDTOSOURCE;
}

HRESULT TOleFileObject::SetUpdateOptions(DWORD Options)
{
    // Only the two update options are accepted, and anything else leaves FUpdateOptions as it was.
    if (Options != OLEUPDATE_ALWAYS && Options != OLEUPDATE_ONCALL)
        return E_INVALIDARG;
    FUpdateOptions = Options;
    return S_OK;
}

HRESULT TOleFileObject::GetUpdateOptions(DWORD* Options)
{
    if (Options == nullptr)
        return E_POINTER;
    *Options = FUpdateOptions;
    return S_OK;
}

// The moniker's display name is used as the path, and the CLSID is ignored. Name is freed even
// when GetDisplayName fails, since CoTaskMemFree accepts null.
HRESULT TOleFileObject::SetSourceMoniker(IMoniker* Moniker, const CLSID&)
{
    if (Moniker == nullptr)
        return E_INVALIDARG;
    char* Name = nullptr;
    HRESULT Result = Moniker->GetDisplayName(&Name);
    if (SUCCEEDED(Result))
        Result = SetSourceDisplayName(Name);
    CoTaskMemFree(Name);
    return Result;
}

HRESULT TOleFileObject::GetSourceMoniker(IMoniker** Moniker)
{
    if (Moniker == nullptr)
        return E_POINTER;
    return CreateFileMoniker(Content().SourcePath.c_str(), Moniker);
}

HRESULT TOleFileObject::SetSourceDisplayName(const char* Name)
{
    if (Name == nullptr || *Name == '\0')
        return E_INVALIDARG;
    // The new source must be an existing regular file; otherwise the content stays as it was.
    if (!IsSourceFile(Name))
        return MK_E_NOOBJECT;
    // A new source: what was opened from the old one is let go.
    FCopy.reset();
    TOleObjectContent Next = Content();
    Next.SourcePath = Name;
    Next.FileName = SourceBaseName(Name);
    // The old picture is cleared so that GetContent draws a fresh icon with the new name.
    Next.Picture = TOlePicture();
    SetContent(std::move(Next));
    LabelChanged();
    TellViewChanged();
    return S_OK;
}

HRESULT TOleFileObject::GetSourceDisplayName(char** Name)
{
    if (Name == nullptr)
        return E_POINTER;
    *Name = CoTaskMemStrDup(Content().SourcePath);
    return *Name != nullptr ? S_OK : E_OUTOFMEMORY;
}

// Binding only checks that the source file exists and holds nothing. So UnbindSource has nothing
// to undo and GetBoundSource nothing to give.
HRESULT TOleFileObject::BindToSource(DWORD, void*)
{
    return IsSourceFile(Content().SourcePath) ? S_OK : MK_E_NOOBJECT;
}

HRESULT TOleFileObject::BindIfRunning()
{
    return BindToSource(0, nullptr);
}

HRESULT TOleFileObject::GetBoundSource(IUnknown** Source)
{
    if (Source != nullptr)
        *Source = nullptr;
    return E_NOTIMPL;
}

HRESULT TOleFileObject::UnbindSource()
{
    return S_OK;
}

// The bind context is ignored, and the base's Update does the work.
HRESULT TOleFileObject::Update(void*)
{
    return TOleObjectBase::Update();
}
