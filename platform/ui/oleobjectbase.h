// platform/ui/oleobjectbase.h: what every object kind here shares: the client site, the advise
// sinks told of changes and saves, the cache of the icon picture, the extent, drawing in the
// content or icon aspect, saving into and loading from a storage, and the icon as data. A kind
// adds its verbs, its type names, its content drawing and its update.
#pragma once

#include "platform/ui/oleenums.h"
#include "platform/ui/oleobjects.h"
#include "platform/ui/olepicturedraw.h"

#include <map>
#include <string>
#include <vector>

class TOleObjectBase : public TInterfacedObject<IOleObject, IOleCache, IViewObject, IPersistStorage,
                                                IDataObject, IOleObjectContent> {
public:
    // IOleObject
    HRESULT SetClientSite(IOleClientSite* Site) override;
    HRESULT GetClientSite(IOleClientSite** Site) override;
    HRESULT SetHostNames(const char* ContainerApp, const char* ContainerObject) override;
    HRESULT Close(DWORD SaveOption) override;
    HRESULT SetMoniker(DWORD WhichMoniker, IMoniker* Moniker) override;
    HRESULT GetMoniker(DWORD Assign, DWORD WhichMoniker, IMoniker** Moniker) override;
    HRESULT InitFromData(IDataObject* Data, BOOL Creation, DWORD Reserved) override;
    HRESULT GetClipboardData(DWORD Reserved, IDataObject** Data) override;
    HRESULT DoVerb(LONG Verb, MSG* Msg, IOleClientSite* ActiveSite, LONG Index, HWND Parent,
                   const TRect* PosRect) override;
    HRESULT EnumVerbs(IEnumOLEVERB** Enum) override;
    HRESULT Update() override;
    HRESULT IsUpToDate() override;
    HRESULT GetUserClassID(CLSID* Clsid) override;
    HRESULT GetUserType(DWORD Form, char** UserType) override;
    HRESULT SetExtent(DWORD Aspect, SIZEL* Size) override;
    HRESULT GetExtent(DWORD Aspect, SIZEL* Size) override;
    HRESULT Advise(IAdviseSink* Sink, DWORD* Connection) override;
    HRESULT Unadvise(DWORD Connection) override;
    HRESULT EnumAdvise(IEnumSTATDATA** Enum) override;
    HRESULT GetMiscStatus(DWORD Aspect, DWORD* Status) override;

    // IOleCache: the icon aspect keeps a picture (CF_METAFILEPICT_OLE); the content aspect is
    // always the object's own.
    HRESULT Cache(FORMATETC* Format, DWORD Advf, DWORD* Connection) override;
    HRESULT Uncache(DWORD Connection) override;
    HRESULT EnumCache(IEnumSTATDATA** Enum) override;
    HRESULT InitCache(IDataObject* Data) override;
    HRESULT SetData(const FORMATETC* Format, STGMEDIUM* Medium, BOOL Release) override;

    // IViewObject
    HRESULT Draw(DWORD Aspect, HDC Dc, const TRect& Bounds) override;

    // IPersistStorage: the content in the stream "Contents", the class set on the storage.
    HRESULT GetClassID(CLSID* Clsid) override;
    HRESULT IsDirty() override;
    HRESULT InitNew(IStorage* Storage) override;
    HRESULT Load(IStorage* Storage) override;
    HRESULT Save(IStorage* Storage, BOOL SameAsLoad) override;
    HRESULT SaveCompleted(IStorage* Storage) override;
    HRESULT HandsOffStorage() override;

    // IDataObject: the icon picture for DVASPECT_ICON as CF_METAFILEPICT_OLE in TYMED_MFPICT.
    HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override;
    HRESULT GetDataHere(const FORMATETC* Format, STGMEDIUM* Medium) override;
    HRESULT QueryGetData(const FORMATETC* Format) override;
    HRESULT GetCanonicalFormatEtc(const FORMATETC* FormatIn, FORMATETC* FormatOut) override;
    HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) override;
    HRESULT DAdvise(const FORMATETC* Format, DWORD Advf, IAdviseSink* Sink,
                    DWORD* Connection) override;
    HRESULT DUnadvise(DWORD Connection) override;
    HRESULT EnumDAdvise(IEnumSTATDATA** Enum) override;

    // IOleObjectContent
    HRESULT GetContent(TOleObjectContent* Content) override;

protected:
    explicit TOleObjectBase(TOleObjectContent Content);
    ~TOleObjectBase() override;

    // What the kind adds.
    virtual std::vector<TOleVerb> Verbs() const { return {}; }
    // Runs one of Verbs() (or OLEIVERB_SHOW, OLEIVERB_OPEN); E_NOTIMPL for kinds without verbs.
    virtual HRESULT RunVerb(LONG Verb, HWND Parent);
    virtual std::string UserType(DWORD Form) const = 0;
    virtual CLSID ClassId() const = 0;
    virtual void DrawContent(TCanvas* Canvas, const TRect& Bounds);
    // Screen pixels of the content drawn at its own size.
    virtual TSize NaturalSize() const;
    virtual HRESULT RefreshFromSource() { return S_OK; }
    // The object ends what its verbs started.
    virtual void Shutdown() {}

    const TOleObjectContent& Content() const { return FContent; }
    // Takes new content (the bytes a program saved): into the own storage, then the site asked
    // to save and the sinks told of the change and of the save.
    void ContentSaved(TOleObjectContent Content);
    // Takes new content that is no save (a link's new source).
    void SetContent(TOleObjectContent Content);
    IOleClientSite* Site() const { return FSite.Get(); }
    void TellViewChanged();
    void TellClosed();
    // The icon picture: the one cached, else the class's icon over IconLabel().
    std::string IconPicture() const;
    virtual std::string IconLabel() const { return UserType(USERCLASSTYPE_SHORT); }
    // Drawing and size of the icon picture.
    void DrawIcon(TCanvas* Canvas, const TRect& Bounds) const;
    TSize IconSize() const;
    // The label changed: the icon made from the class is made again.
    void LabelChanged() { FMadeIcon.clear(); }

private:
    void TellSaved();

    TOleObjectContent FContent;
    TComPtr<IOleClientSite> FSite;
    TComPtr<IStorage> FStorage;
    std::map<DWORD, TComPtr<IAdviseSink>> FSinks;
    std::vector<STATDATA> FCache;
    DWORD FNextConnection = 1;
    std::string FIcon; // the icon picture set in the cache; kept with the object
    mutable std::string FMadeIcon;
    // The pictures as last read, for drawing again.
    mutable TOlePictureReader FContentReader;
    mutable TOlePictureReader FIconReader;
    bool FDirty = false;
};
