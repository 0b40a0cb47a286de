// platform/ui/oleobjects.cpp: objects made from pictures, files, documents and storages.
#include "platform/ui/oleobjects.h"

#include "platform/ui/olefileobject.h"
#include "platform/ui/oleobjectcontent.h"
#include "platform/ui/olepicturedraw.h"
#include "platform/ui/olepictureobject.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Picks the class for the content's kind; null only for a Kind outside the enumeration, which each
// caller turns into an error.
TOleObjectBase* MakeObjectOfKind(const TOleObjectContent& Content)
{
    switch (Content.Kind) {
    case TOleObjectKind::Picture:
        return new TOlePictureObject(Content);
    case TOleObjectKind::EmbeddedFile:
    case TOleObjectKind::LinkedFile:
        return new TOleFileObject(Content);
    case TOleObjectKind::Foreign:
        return new TOleForeignObject(Content);
    }
    return nullptr;
}

// Hands the object out with Site as its client site; a new one is saved into Storage first.
HRESULT HandOutObject(TOleObjectBase* Made, IOleClientSite* Site, IStorage* Storage, bool New,
                      const IID& Iid, void** Object)
{
    // Keep holds the new object through the steps below, so an early failing return does not leave
    // it behind; the caller's own reference comes from QueryInterface.
    TComPtr<IOleObject> Keep(static_cast<IOleObject*>(Made));
    // Only a new object given a storage is written: InitNew, then OleSave, which also commits. A
    // loaded object already matches its storage, so OleLoad passes New as false.
    if (Storage != nullptr && New) {
        HRESULT Result = Made->InitNew(Storage);
        if (SUCCEEDED(Result))
            Result = OleSave(Made, Storage, 1);
        if (FAILED(Result))
            return Result;
    }
    Made->SetClientSite(Site);
    return Made->QueryInterface(Iid, Object);
}

// Only a regular file counts: a folder, a missing path or a failing stat all give false.
bool IsFileToHold(const std::string& Path)
{
    struct stat Info {};
    return ::stat(Path.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

// A linked file keeps only its path; an embedded file copies all its bytes into Data. Both take
// the name without folder as FileName.
HRESULT FileObjectContent(const std::string& Path, TOleObjectKind Kind, TOleObjectContent& Content)
{
    if (Path.empty() || !IsFileToHold(Path))
        return STG_E_FILENOTFOUND;
    std::error_code Error;
    const auto Absolute = std::filesystem::absolute(Path, Error);
    Content.Kind = Kind;
    Content.ClassName = FileClassName;
    Content.FileName = std::filesystem::path(Path).filename().string();
    if (Kind == TOleObjectKind::LinkedFile) {
        // When the absolute path cannot be worked out, the path as given is kept; otherwise it is
        // normalised, so "docs/../a.txt" under /srv becomes /srv/a.txt.
        Content.SourcePath = Error ? Path : Absolute.lexically_normal().string();
        return S_OK;
    }
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        return STG_E_ACCESSDENIED;
    Content.Data.assign(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
    return S_OK;
}

} // namespace

HRESULT OleCreatePicture(const TOlePicture& Picture, IOleClientSite* Site, IStorage* Storage,
                         IOleObject** Object)
{
    // Object is cleared before any other check, so each failing return below leaves the caller
    // holding null.
    if (Object == nullptr)
        return E_POINTER;
    *Object = nullptr;
    TOleObjectContent Content;
    Content.Kind = TOleObjectKind::Picture;
    Content.ClassName = PictureClassName;
    Content.Picture = Picture;
    return OleCreateFromContent(Content, Site, Storage, Object);
}

HRESULT OleCreateFromFile(const std::string& Path, IOleClientSite* Site, IStorage* Storage,
                          IOleObject** Object)
{
    if (Object == nullptr)
        return E_POINTER;
    *Object = nullptr;
    TOleObjectContent Content;
    const HRESULT Result = FileObjectContent(Path, TOleObjectKind::EmbeddedFile, Content);
    return FAILED(Result) ? Result : OleCreateFromContent(Content, Site, Storage, Object);
}

HRESULT OleCreateLinkToFile(const std::string& Path, IOleClientSite* Site, IStorage* Storage,
                            IOleObject** Object)
{
    if (Object == nullptr)
        return E_POINTER;
    *Object = nullptr;
    TOleObjectContent Content;
    const HRESULT Result = FileObjectContent(Path, TOleObjectKind::LinkedFile, Content);
    return FAILED(Result) ? Result : OleCreateFromContent(Content, Site, Storage, Object);
}

HRESULT OleCreateFromContent(const TOleObjectContent& Content, IOleClientSite* Site,
                             IStorage* Storage, IOleObject** Object)
{
    if (Object == nullptr)
        return E_POINTER;
    *Object = nullptr;
    // Works on a copy, so the caller's content stays unchanged while picture size and class name
    // are put right.
    TOleObjectContent Fixed = Content;
    if (Fixed.Kind == TOleObjectKind::Picture) {
        const bool Known = Fixed.Picture.Kind == TOlePictureKind::Png ||
                           Fixed.Picture.Kind == TOlePictureKind::Dib ||
                           Fixed.Picture.Kind == TOlePictureKind::Metafile;
        // None is refused; Other keeps its bytes and the width and height it came with, since it
        // is never decoded.
        if (Fixed.Picture.Kind == TOlePictureKind::None)
            return E_INVALIDARG;
        if (Known) {
            // Known kinds must read; their size is the picture's own.
            TOlePictureReader Reader;
            TSize Size;
            if (!Reader.Size(Fixed.Picture, Size))
                return E_INVALIDARG;
            // For PNG, DIB and metafiles the decoded size replaces any width and height that came
            // in.
            Fixed.Picture.Width = Size.cx;
            Fixed.Picture.Height = Size.cy;
        }
        if (Fixed.ClassName.empty())
            Fixed.ClassName = PictureClassName;
    }
    // File objects always take the file class name, whatever Content held; foreign objects keep
    // theirs.
    if (Fixed.Kind == TOleObjectKind::EmbeddedFile || Fixed.Kind == TOleObjectKind::LinkedFile)
        Fixed.ClassName = FileClassName;
    TOleObjectBase* Made = MakeObjectOfKind(Fixed);
    if (Made == nullptr)
        return E_INVALIDARG;
    // New is true: a created object is saved into Storage at once when a storage is given.
    return HandOutObject(Made, Site, Storage, true, IID_IOleObject,
                         reinterpret_cast<void**>(Object));
}

// Content comes through IOleObjectContent, which only objects made here answer; for any other
// object the failing QueryInterface result is returned.
HRESULT OleGetContent(IUnknown* Object, TOleObjectContent* Content)
{
    if (Object == nullptr || Content == nullptr)
        return E_POINTER;
    TComPtr<IOleObjectContent> Ours;
    const HRESULT Result =
        Object->QueryInterface(IID_IOleObjectContent, reinterpret_cast<void**>(Ours.Put()));
    return FAILED(Result) ? Result : Ours->GetContent(Content);
}

// Commit runs only after a successful Save, and the first failure of the two is what returns.
HRESULT OleSave(IPersistStorage* Object, IStorage* Storage, BOOL SameAsLoad)
{
    if (Object == nullptr || Storage == nullptr)
        return E_INVALIDARG;
    HRESULT Result = Object->Save(Storage, SameAsLoad);
    if (SUCCEEDED(Result))
        Result = Storage->Commit(0);
    return Result;
}

// The "Contents" stream is read first only to choose the class from its kind; the made object then
// loads the storage itself. Unreadable content and a kind with no class both give
// STG_E_FILENOTSTORAGE.
HRESULT OleLoad(IStorage* Storage, const IID& Iid, IOleClientSite* Site, void** Object)
{
    if (Object == nullptr)
        return E_POINTER;
    *Object = nullptr;
    if (Storage == nullptr)
        return E_INVALIDARG;
    TOleObjectContent Content;
    if (!LoadObjectContent(ReadStorageStream(Storage, ContentStreamName), Content))
        return STG_E_FILENOTSTORAGE;
    TOleObjectBase* Made = MakeObjectOfKind(Content);
    if (Made == nullptr)
        return STG_E_FILENOTSTORAGE;
    TComPtr<IOleObject> Keep(static_cast<IOleObject*>(Made));
    const HRESULT Result = Made->Load(Storage);
    if (FAILED(Result))
        return Result;
    return HandOutObject(Made, Site, Storage, false, Iid, Object);
}

// An explicit Label wins; otherwise UseTypeAsLabel names the class ("File", "Picture", else
// "Object"), and without either the icon has no text. The bytes go into a movable global block
// that the caller owns.
HGLOBAL OleGetIconOfClass(const CLSID& Clsid, const char* Label, BOOL UseTypeAsLabel)
{
    std::string Text;
    if (Label != nullptr)
        Text = Label;
    else if (UseTypeAsLabel)
        Text = Clsid == CLSID_TarnwickFile      ? "File"
               : Clsid == CLSID_TarnwickPicture ? "Picture"
                                                : "Object";
    const std::string Bytes = MakeOleIconPicture(Clsid, Text);
    const HGLOBAL Block = GlobalAlloc(GMEM_MOVEABLE, Bytes.size());
    if (Block == 0)
        return 0;
    std::memcpy(GlobalLock(Block), Bytes.data(), Bytes.size());
    GlobalUnlock(Block);
    return Block;
}
