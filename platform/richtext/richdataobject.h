// platform/richtext/richdataobject.h: the data a rich-edit window takes in (a paste, a drop) on
// the object layer's data object: what another data object offers as rich text, text and files,
// read in one place; and a data object of bytes per format for the window's own paste.
#pragma once

#include "platform/ui/ole.h"

#include <map>
#include <string>
#include <vector>

// "Rich Text Format".
UINT RichTextClipFormat();

// A data object offering a copy of bytes per format (HGLOBAL).
class TRichDataObject final : public TInterfacedObject<IDataObject> {
public:
    static TRichDataObject* Make() { return new TRichDataObject; }
    void Add(CLIPFORMAT Format, std::string Bytes) { FData[Format] = std::move(Bytes); }

    HRESULT GetData(const FORMATETC* Format, STGMEDIUM* Medium) override;
    HRESULT GetDataHere(const FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(const FORMATETC* Format) override;
    HRESULT GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* Out) override;
    HRESULT SetData(const FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum) override;
    HRESULT DAdvise(const FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    TRichDataObject() = default;
    std::map<CLIPFORMAT, std::string> FData;
};

// A new data object (no reference taken yet) with the clipboard's rich text, text, files and
// picture (a bitmap handle given as a packed DIB).
TRichDataObject* ClipboardDataObject();

// What a data object holds for the window, best first: rich text, files, a picture (a packed
// DIB, or our metafile bytes as CF_ENHMETAFILE holds them), text.
struct TRichIncoming {
    bool HasRtf = false;
    std::string Rtf;
    std::vector<std::string> Files;
    std::string Dib;
    std::string Metafile;
    bool HasText = false;
    std::string Text;
    bool Empty() const
    {
        return !HasRtf && Files.empty() && Dib.empty() && Metafile.empty() && !HasText;
    }
};
// Reads the formats of Data; Only, when not 0, the one format to take.
TRichIncoming ReadIncoming(IDataObject* Data, CLIPFORMAT Only = 0);
// Whether Data offers something the window takes.
bool OffersIncoming(IDataObject* Data);
// Whether the clipboard holds something the window takes: Format 0 any of them.
bool ClipboardOffersIncoming(UINT Format);
