// platform/ui/clipboardpicture.cpp: pictures onto and off the clipboard.
#include "platform/ui/clipboardpicture.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/metafile.h"
#include "platform/rtl/stream.h"

#include <cstring>

namespace {

// Keeps a clipboard open for a scope (TClipboard's opening nests).
class TClipboardOpen {
public:
    // Opening in the constructor and closing in the destructor keeps Open and Close paired even
    // when a load or save between them throws.
    explicit TClipboardOpen(TClipboard& Clipboard) : FClipboard(Clipboard) { FClipboard.Open(); }
    ~TClipboardOpen() { FClipboard.Close(); }
    TClipboardOpen(const TClipboardOpen&) = delete;
    TClipboardOpen& operator=(const TClipboardOpen&) = delete;

private:
    // Held by reference, so the guard must not outlive the clipboard it closes.
    TClipboard& FClipboard;
};

// A metafile travels in our own form, which LoadFromStream reads back.
void SetClipboardMetafile(TMetafile& Metafile)
{
    // An empty metafile puts nothing on the clipboard, which then keeps whatever it already held.
    if (Metafile.Empty())
        return;
    TMemoryStream Stream;
    Metafile.SaveOwnForm(&Stream);
    const auto Size = static_cast<std::size_t>(Stream.Size());
    // The block is sized to the whole stream, and LoadClipboardMetafile copies GlobalSize bytes of
    // it back into a stream before parsing.
    const HGLOBAL Data = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Size);
    if (Data == 0)
        throw EOutOfMemory("Out of memory");
    std::memcpy(GlobalLock(Data), Stream.Memory(), Size);
    GlobalUnlock(Data);
    // On success the clipboard owns the block; when SetClipboardData refuses it, the block is
    // still ours and is freed here.
    if (SetClipboardData(CF_ENHMETAFILE, Data) == 0)
        GlobalFree(Data);
}

// Copies the locked block into a memory stream and unlocks it before parsing, so an exception from
// LoadFromStream cannot leave the block locked.
void LoadClipboardMetafile(TMetafile& Metafile, HANDLE Data)
{
    const void* Bytes = GlobalLock(Data);
    if (Bytes == nullptr)
        throw EInvalidGraphic("The clipboard holds no picture of this format");
    TMemoryStream Stream;
    Stream.Write(Bytes, static_cast<std::int64_t>(GlobalSize(Data)));
    GlobalUnlock(Data);
    // Write leaves the position at the end, so the stream is rewound for LoadFromStream to read
    // from the first byte.
    Stream.Seek(0, soBeginning);
    Metafile.LoadFromStream(&Stream);
}

// The clipboard's CF_PALETTE handle, or null when none is set, handed to every load that does not
// go through the metafile path.
HPALETTE ClipboardPalette()
{
    return reinterpret_cast<HPALETTE>(GetClipboardData(CF_PALETTE));
}

} // namespace

void SetClipboardGraphic(TGraphic& Graphic)
{
    // A metafile skips SaveToClipboardFormat and goes on as CF_ENHMETAFILE in its own stream form.
    if (auto* Metafile = dynamic_cast<TMetafile*>(&Graphic)) {
        SetClipboardMetafile(*Metafile);
        return;
    }
    UINT Format = 0;
    HANDLE Data = 0;
    HPALETTE Palette = nullptr;
    // SaveToClipboardFormat fills in all three out-values; a zero Format or Data puts no picture
    // data on the clipboard.
    Graphic.SaveToClipboardFormat(Format, Data, Palette);
    // Only a memory format can refuse its data (a block that is not one): it stays ours.
    if (Format != 0 && Data != 0 && SetClipboardData(Format, Data) == 0) {
        // Zeroing Data records that no picture went on, which the palette test below reads.
        GlobalFree(Data);
        Data = 0;
    }
    // The palette goes on only beside data the clipboard accepted; otherwise, or when the
    // clipboard refuses it, nothing else holds it and it is deleted here.
    if (Palette != nullptr &&
        (Data == 0 || SetClipboardData(CF_PALETTE, reinterpret_cast<HANDLE>(Palette)) == 0))
        DeleteObject(Palette);
}

void GetClipboardGraphic(TGraphic& Graphic, UINT Format)
{
    const HANDLE Data = GetClipboardData(Format);
    if (Data == 0) {
        // ClipboardRefusal's reason for Format is used when it is not empty, else the generic
        // message.
        const std::string Refusal = ClipboardRefusal(Format);
        throw EInvalidGraphic(Refusal.empty() ? "The clipboard holds no picture of this format"
                                              : Refusal);
    }
    // Only a TMetafile asked for CF_ENHMETAFILE takes the own-form path; a metafile asked for any
    // other format goes through LoadFromClipboardFormat.
    if (auto* Metafile = dynamic_cast<TMetafile*>(&Graphic); Metafile && Format == CF_ENHMETAFILE) {
        LoadClipboardMetafile(*Metafile, Data);
        return;
    }
    Graphic.LoadFromClipboardFormat(Format, Data, ClipboardPalette());
}

void GetClipboardPicture(TPicture& Picture)
{
    // Formats are walked in the clipboard's order and the first readable one wins; CF_ENHMETAFILE
    // is tested before SupportsClipboardFormat, so it is read in the own form.
    for (UINT Format = EnumClipboardFormats(0); Format != 0;
         Format = EnumClipboardFormats(Format)) {
        if (Format == CF_ENHMETAFILE) {
            TMetafile Metafile;
            LoadClipboardMetafile(Metafile, GetClipboardData(Format));
            Picture.SetGraphic(&Metafile);
            return;
        }
        if (TPicture::SupportsClipboardFormat(Format)) {
            Picture.LoadFromClipboardFormat(Format, GetClipboardData(Format), ClipboardPalette());
            return;
        }
    }
    throw EInvalidGraphic("Unsupported clipboard format");
}

void ReleaseClipboardGraphic(UINT Format, HANDLE Data)
{
    // Only bitmaps and palettes are released with DeleteObject; memory-block formats are left to
    // the caller.
    if (Format == CF_BITMAP)
        DeleteObject(reinterpret_cast<HBITMAP>(Data));
    else if (Format == CF_PALETTE)
        DeleteObject(reinterpret_cast<HPALETTE>(Data));
}

void TClipboard::Assign(const TPersistent* Source)
{
    // A TPicture is reduced to its graphic; a source that is neither a picture nor a graphic falls
    // to the base Assign.
    const TGraphic* Graphic = dynamic_cast<const TGraphic*>(Source);
    if (const auto* Picture = dynamic_cast<const TPicture*>(Source))
        Graphic = Picture->Graphic();
    if (Graphic == nullptr) {
        if (dynamic_cast<const TPicture*>(Source) != nullptr) {
            Clear(); // an empty picture empties the clipboard
            return;
        }
        TPersistent::Assign(Source);
        return;
    }
    // The guard opens the clipboard before Adding and SetClipboardGraphic and closes it when
    // Assign returns or throws.
    TClipboardOpen Open(*this);
    Adding();
    // Saving hands out new handles and does not change the picture.
    SetClipboardGraphic(const_cast<TGraphic&>(*Graphic));
}

void TClipboard::AssignTo(TPersistent* Dest) const
{
    // Reading opens and closes the clipboard, which only counts the nesting.
    TClipboard& Self = const_cast<TClipboard&>(*this);
    // Each branch opens the clipboard only around its own read; an unsupported destination reaches
    // the base AssignTo without opening it.
    if (auto* Picture = dynamic_cast<TPicture*>(Dest)) {
        TClipboardOpen Open(Self);
        GetClipboardPicture(*Picture);
    } else if (auto* Metafile = dynamic_cast<TMetafile*>(Dest)) {
        TClipboardOpen Open(Self);
        GetClipboardGraphic(*Metafile, CF_ENHMETAFILE);
    } else if (auto* Bitmap = dynamic_cast<TBitmap*>(Dest)) {
        TClipboardOpen Open(Self);
        // A bitmap prefers CF_BITMAP and falls back to CF_DIB; when neither is present,
        // GetClipboardGraphic throws EInvalidGraphic for CF_DIB.
        GetClipboardGraphic(*Bitmap, IsClipboardFormatAvailable(CF_BITMAP) ? CF_BITMAP : CF_DIB);
    } else {
        TPersistent::AssignTo(Dest);
    }
}
