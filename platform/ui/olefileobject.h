// platform/ui/olefileobject.h: a file held in a document, embedded (its bytes kept) or linked
// (its path kept, the file being the source), drawn as the file icon over the file's name. Verb 0
// "Open" hands the file to the desktop's program: an embedded file as a copy in a private folder
// of the object's; when the program saves, the object takes the new bytes (a linked one reads
// its source again) and its sinks are told. A linked object also answers IOleLink.
#pragma once

#include "platform/ui/oleobjectbase.h"
#include "platform/ui/oleopencopy.h"

#include <memory>

class TOleFileObject : public TOleObjectBase, public IOleLink {
public:
    explicit TOleFileObject(TOleObjectContent Content);
    ~TOleFileObject() override;

    HRESULT QueryInterface(const IID& Iid, void** Object) override;
    ULONG AddRef() override { return TOleObjectBase::AddRef(); }
    ULONG Release() override { return TOleObjectBase::Release(); }

    // The content with the icon and name as a PNG picture (a document shows it as the result).
    HRESULT GetContent(TOleObjectContent* Content) override;

    // IOleLink, for a linked file only.
    HRESULT SetUpdateOptions(DWORD Options) override;
    HRESULT GetUpdateOptions(DWORD* Options) override;
    HRESULT SetSourceMoniker(IMoniker* Moniker, const CLSID& Clsid) override;
    HRESULT GetSourceMoniker(IMoniker** Moniker) override;
    HRESULT SetSourceDisplayName(const char* Name) override;
    HRESULT GetSourceDisplayName(char** Name) override;
    HRESULT BindToSource(DWORD Flags, void* BindCtx) override;
    HRESULT BindIfRunning() override;
    HRESULT GetBoundSource(IUnknown** Source) override;
    HRESULT UnbindSource() override;
    HRESULT Update(void* BindCtx) override;
    using TOleObjectBase::Update;

    // The file the desktop's program was given; "" before the first open.
    std::string OpenedPath() const;

protected:
    std::vector<TOleVerb> Verbs() const override;
    HRESULT RunVerb(LONG Verb, HWND Parent) override;
    std::string UserType(DWORD Form) const override;
    CLSID ClassId() const override { return CLSID_TarnwickFile; }
    void DrawContent(TCanvas* Canvas, const TRect& Bounds) override;
    TSize NaturalSize() const override;
    HRESULT RefreshFromSource() override;
    void Shutdown() override;
    std::string IconLabel() const override { return Content().FileName; }

private:
    bool Linked() const { return Content().Kind == TOleObjectKind::LinkedFile; }
    void Saved(const std::string& Bytes);

    std::unique_ptr<TOlePrivateFolder> FFolder;
    std::unique_ptr<TOleOpenCopy> FCopy;
    DWORD FUpdateOptions = OLEUPDATE_ALWAYS;
};
