// platform/ui/oleuiinfo.h: what the object-properties and link dialogs ask of the container about
// one object (IOleUIObjInfo) and about its links (IOleUILinkInfo). Strings handed out are UTF-8
// from CoTaskMemAlloc; the dialog frees them.
#pragma once

#include "platform/ui/oleobject.h"

#include <cstdint>

using WORD = std::uint16_t;

extern const IID IID_IOleUIObjInfo;
extern const IID IID_IOleUILinkInfo;

// Results of the dialogs.
enum : UINT { OLEUI_FALSE = 0, OLEUI_OK = 1, OLEUI_CANCEL = 2 };

class IOleUIObjInfo : public IUnknown {
public:
    // Size: bytes of the object, 0xFFFFFFFF when not known.
    virtual HRESULT GetObjectInfo(DWORD Object, DWORD* Size, char** Label, char** Type,
                                  char** ShortType, char** Location) = 0;
    virtual HRESULT GetConvertInfo(DWORD Object, CLSID* Clsid, WORD* Format, CLSID* ConvertDefault,
                                   CLSID** ExcludeList, UINT* ExcludeCount) = 0;
    virtual HRESULT ConvertObject(DWORD Object, const CLSID& NewClsid) = 0;
    // Icon: a block as OleGetIconOfClass gives (the caller frees it).
    virtual HRESULT GetViewInfo(DWORD Object, HGLOBAL* Icon, DWORD* Aspect, int* CurrentScale) = 0;
    virtual HRESULT SetViewInfo(DWORD Object, HGLOBAL Icon, DWORD Aspect, int CurrentScale,
                                BOOL RelativeToOrig) = 0;
    static const IID& Id() { return IID_IOleUIObjInfo; }
};

class IOleUILinkInfo : public IUnknown {
public:
    // The link after Link (0: the first); 0 when there is none.
    virtual DWORD GetNextLink(DWORD Link) = 0;
    virtual HRESULT SetLinkUpdateOptions(DWORD Link, DWORD UpdateOpt) = 0;
    virtual HRESULT GetLinkUpdateOptions(DWORD Link, DWORD* UpdateOpt) = 0;
    virtual HRESULT SetLinkSource(DWORD Link, const char* DisplayName, ULONG LenFileName,
                                  ULONG* Eaten, BOOL ValidateSource) = 0;
    virtual HRESULT GetLinkSource(DWORD Link, char** DisplayName, ULONG* LenFileName,
                                  char** FullLinkType, char** ShortLinkType, BOOL* SourceAvailable,
                                  BOOL* IsSelected) = 0;
    virtual HRESULT OpenLinkSource(DWORD Link) = 0;
    virtual HRESULT UpdateLink(DWORD Link, BOOL ErrorMessage, BOOL ErrorAction) = 0;
    virtual HRESULT CancelLink(DWORD Link) = 0;
    virtual HRESULT GetLastUpdate(DWORD Link, std::int64_t* LastUpdate) = 0;
    static const IID& Id() { return IID_IOleUILinkInfo; }
};
