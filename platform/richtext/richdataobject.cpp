// Data objects in and out of a rich-edit window.
#include "platform/richtext/richdataobject.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmpformat.h"
#include "platform/rtl/clipformats.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/shelldata.h"

#include <cstring>

UINT RichTextClipFormat()
{
    // RegisterClipboardFormat returns the same id for the same name on every call, so the id is
    // asked for each time rather than stored.
    return RegisterClipboardFormat("Rich Text Format");
}

HRESULT TRichDataObject::QueryGetData(const FORMATETC* Format)
{
    if (Format == nullptr)
        return E_INVALIDARG;
    // Only HGLOBAL media are offered, so a request for any other medium fails before the format is
    // looked at.
    if ((Format->tymed & TYMED_HGLOBAL) == 0)
        return DV_E_TYMED;
    return FData.count(Format->cfFormat) ? S_OK : DV_E_FORMATETC;
}

HRESULT TRichDataObject::GetData(const FORMATETC* Format, STGMEDIUM* Medium)
{
    if (Medium == nullptr)
        return E_INVALIDARG;
    const HRESULT Can = QueryGetData(Format);
    if (FAILED(Can))
        return Can;
    // QueryGetData succeeded, so the key exists and operator[] inserts nothing.
    const std::string& Bytes = FData[Format->cfFormat];
    // One extra byte is allocated, and GHND zero-fills the block, so the copy always ends in a
    // zero byte.
    const HGLOBAL Mem = GlobalAlloc(GHND, Bytes.size() + 1);
    if (Mem == 0)
        return E_OUTOFMEMORY;
    auto* Into = static_cast<char*>(GlobalLock(Mem));
    std::memcpy(Into, Bytes.data(), Bytes.size());
    GlobalUnlock(Mem);
    Medium->tymed = TYMED_HGLOBAL;
    Medium->hGlobal = Mem;
    // A null pUnkForRelease hands the block to the caller, who frees it with ReleaseStgMedium.
    Medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT TRichDataObject::GetCanonicalFormatEtc(const FORMATETC*, FORMATETC* Out)
{
    if (Out != nullptr)
        Out->ptd = nullptr;
    // Reports that the canonical format is the one given.
    return DATA_S_SAMEFORMATETC;
}

HRESULT TRichDataObject::EnumFormatEtc(DWORD Direction, IEnumFORMATETC** Enum)
{
    // Only reading is supported, so a request for the formats SetData takes is refused.
    if (Direction != DATADIR_GET)
        return E_NOTIMPL;
    std::vector<FORMATETC> Formats;
    for (const auto& [Format, Bytes] : FData) {
        FORMATETC F;
        F.cfFormat = Format;
        Formats.push_back(F);
    }
    // The formats are listed in ascending clipboard-format order, as std::map keeps them.
    return SHCreateStdEnumFmtEtc(static_cast<UINT>(Formats.size()), Formats.data(), Enum);
}

namespace {

bool Fetch(IDataObject* Data, CLIPFORMAT Format, std::string& Out)
{
    FORMATETC F;
    F.cfFormat = Format;
    // Asking first skips GetData for formats the source lacks.
    if (FAILED(Data->QueryGetData(&F)))
        return false;
    STGMEDIUM M;
    if (FAILED(Data->GetData(&F, &M)))
        return false;
    bool Got = false;
    // Only HGLOBAL media are read. Any other medium is released unread, and the format counts as
    // absent.
    if (M.tymed == TYMED_HGLOBAL && M.hGlobal != 0) {
        // GlobalSize can exceed the bytes the source wrote, so trailing bytes may come along;
        // UpToZero trims them for text formats.
        const std::size_t Size = GlobalSize(M.hGlobal);
        if (const auto* Bytes = static_cast<const char*>(GlobalLock(M.hGlobal))) {
            Out.assign(Bytes, Size);
            GlobalUnlock(M.hGlobal);
            Got = true;
        }
    }
    // GetData handed the medium over, so it is released whether or not its bytes were read.
    ReleaseStgMedium(&M);
    return Got;
}

// Text and rich text end at their first zero byte.
std::string UpToZero(std::string S)
{
    // For example, "abc" followed by two zero bytes becomes "abc", and a string with no zero stays
    // whole.
    const std::size_t Nul = S.find('\0');
    if (Nul != std::string::npos)
        S.resize(Nul);
    return S;
}

} // namespace

TRichIncoming ReadIncoming(IDataObject* Data, CLIPFORMAT Only)
{
    TRichIncoming In;
    if (Data == nullptr)
        return In;
    std::string Bytes;
    // Every format is fetched into the same buffer. Each successful branch copies or moves out of
    // Bytes before the next Fetch overwrites it.
    const auto Rtf = static_cast<CLIPFORMAT>(RichTextClipFormat());
    // A nonzero Only limits reading to that one format; 0 reads every format the window takes.
    if ((Only == 0 || Only == Rtf) && Fetch(Data, Rtf, Bytes)) {
        In.HasRtf = true;
        In.Rtf = UpToZero(std::move(Bytes));
    }
    if ((Only == 0 || Only == CF_HDROP) && Fetch(Data, CF_HDROP, Bytes))
        In.Files = ReadDropFiles(Bytes.data(), Bytes.size());
    if ((Only == 0 || Only == CF_DIB) && Fetch(Data, CF_DIB, Bytes))
        In.Dib = std::move(Bytes);
    if ((Only == 0 || Only == CF_ENHMETAFILE) && Fetch(Data, CF_ENHMETAFILE, Bytes))
        In.Metafile = std::move(Bytes);
    if ((Only == 0 || Only == CF_TEXT) && Fetch(Data, CF_TEXT, Bytes)) {
        In.HasText = true;
        In.Text = UpToZero(std::move(Bytes));
    }
    return In;
}

bool OffersIncoming(IDataObject* Data)
{
    if (Data == nullptr)
        return false;
    for (UINT Format : {RichTextClipFormat(), UINT(CF_HDROP), UINT(CF_DIB), UINT(CF_ENHMETAFILE),
                        UINT(CF_TEXT)}) {
        FORMATETC F;
        F.cfFormat = static_cast<CLIPFORMAT>(Format);
        if (SUCCEEDED(Data->QueryGetData(&F)))
            return true;
    }
    return false;
}

TRichDataObject* ClipboardDataObject()
{
    TRichDataObject* Data = TRichDataObject::Make();
    // If the clipboard cannot be opened, the object comes back empty rather than null.
    if (!OpenClipboard(0))
        return Data;
    // A bitmap handle comes as the packed DIB a drop brings.
    if (!IsClipboardFormatAvailable(CF_DIB) && IsClipboardFormatAvailable(CF_BITMAP))
        if (const auto Handle = reinterpret_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
            IsBitmap(Handle))
            Data->Add(CF_DIB, WritePackedDib(*Handle));
    // Each format's block is copied whole into the object. The handles stay with the clipboard,
    // which is closed below after every successful open.
    for (UINT Format : {RichTextClipFormat(), UINT(CF_TEXT), UINT(CF_HDROP), UINT(CF_DIB),
                        UINT(CF_ENHMETAFILE)}) {
        const auto Mem = static_cast<HGLOBAL>(GetClipboardData(Format));
        if (Mem == 0)
            continue;
        const std::size_t Size = GlobalSize(Mem);
        if (const auto* Bytes = static_cast<const char*>(GlobalLock(Mem))) {
            Data->Add(static_cast<CLIPFORMAT>(Format), std::string(Bytes, Size));
            GlobalUnlock(Mem);
        }
    }
    CloseClipboard();
    return Data;
}

bool ClipboardOffersIncoming(UINT Format)
{
    // CF_BITMAP counts here because ClipboardDataObject turns a bitmap into a packed DIB.
    for (UINT F : {RichTextClipFormat(), UINT(CF_TEXT), UINT(CF_HDROP), UINT(CF_DIB),
                   UINT(CF_BITMAP), UINT(CF_ENHMETAFILE)})
        if ((Format == 0 || Format == F) && IsClipboardFormatAvailable(F))
            return true;
    return false;
}
