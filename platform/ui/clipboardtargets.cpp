// platform/ui/clipboardtargets.cpp: the clipboard's formats as the desktop's targets and back.
#include "platform/ui/clipboardtargets.h"

#include "platform/gfx/bmpformat.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/pngformat.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/globalmemory.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/strings.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/shelldata.h"

#include <algorithm>
#include <cstring>

// Declared extern in the header so callers can recognise targets built from a registered format's
// name.
const char* const PrivateTargetPrefix = "application/x-tarnwick-";

namespace {

const char* const Utf8Target = "UTF8_STRING";
const char* const Latin1Target = "STRING";
// The order is the preference order: TargetsForFormat returns matches in this order when the other
// program's targets are known, so UTF8_STRING is asked for first.
const std::vector<std::string> TextTargets = {Utf8Target, "text/plain;charset=utf-8", Latin1Target,
                                              "TEXT", "text/plain"};
const char* const PngTarget = "image/png";
const char* const HtmlTarget = "text/html";
const char* const RtfTarget = "text/rtf";
const char* const UriListTarget = "text/uri-list";
const char* const SylkTarget = "application/x-sylk";
// A metafile: our own form between our processes, an enhanced metafile for other programs.
const char* const OwnMetafileTarget = "application/x-tarnwick-metafile";
// Only offered and rendered: FormatsOfTargets and TargetsForFormat map CF_ENHMETAFILE to the own
// target alone, so this target is never read back.
const char* const EmfTarget = "image/x-emf";
// Longer names of registered formats from other programs are not taken.
constexpr std::size_t MaxNameLength = 255;

// The number is looked up by name on each call rather than stored.
UINT HtmlFormat()
{
    return RegisterClipboardFormat("HTML Format");
}

UINT RtfFormat()
{
    return RegisterClipboardFormat("Rich Text Format");
}

// Each byte is taken as its own code point, so for example 0xE9 becomes the two bytes C3 A9.
std::string Latin1ToUtf8(const std::string& Text)
{
    std::string Result;
    for (unsigned char C : Text)
        AppendUtf8(Result, C);
    return Result;
}

// Characters outside Latin-1 become '?'; invalid bytes are taken as they are.
std::string Utf8ToLatin1(const std::string& Text)
{
    std::string Result;
    for (std::size_t I = 0; I < Text.size();) {
        char32_t C = 0;
        if (!DecodeUtf8At(Text, I, C)) {
            Result += Text[I++];
            continue;
        }
        // For example U+00E9 becomes the single byte 0xE9, while U+20AC becomes '?'.
        Result += C < 0x100 ? static_cast<char>(C) : '?';
    }
    return Result;
}

// Cuts at the first NUL; with none, find gives npos and the whole string is kept.
std::string UpToNul(const std::string& Bytes)
{
    return Bytes.substr(0, Bytes.find('\0'));
}

// Returns the first block of Format, pointing into Snapshot, so it stays valid only while Blocks
// is unchanged; null when Format is absent.
const std::string* BlockOf(const TClipboardSnapshot& Snapshot, UINT Format)
{
    for (const auto& Block : Snapshot.Blocks)
        if (Block.first == Format)
            return &Block.second;
    return nullptr;
}

bool SnapshotText(const TClipboardSnapshot& Snapshot, std::string& Text)
{
    // CF_TEXT wins over CF_UNICODETEXT when both are present.
    if (const std::string* Ansi = BlockOf(Snapshot, CF_TEXT)) {
        Text = UpToNul(*Ansi);
        return true;
    }
    if (const std::string* Wide = BlockOf(Snapshot, CF_UNICODETEXT)) {
        std::size_t End = 0;
        // Steps two bytes at a time to the first aligned 00 00 pair; for "41 00 42 00 00 00" End
        // stops at 4, two characters; without a pair it reaches the last whole unit and drops an
        // odd trailing byte.
        while (End + 1 < Wide->size() && ((*Wide)[End] != 0 || (*Wide)[End + 1] != 0))
            End += 2;
        Text = Utf16LeToUtf8(Wide->data(), End);
        return true;
    }
    return false;
}

bool IsTextTarget(const std::string& Target)
{
    return std::find(TextTargets.begin(), TextTargets.end(), Target) != TextTargets.end();
}

// Text from another program: UTF-8, except STRING (Latin-1) and text/html that starts with a
// UTF-16 byte-order mark, as some browsers send it.
std::string TextOfTarget(const std::string& Target, const std::string& Data)
{
    if (Target == Latin1Target)
        return Latin1ToUtf8(Data);
    // Every target other than STRING is checked for the FF FE mark, which is dropped before the
    // UTF-16LE conversion.
    if (Data.size() >= 2 && static_cast<unsigned char>(Data[0]) == 0xFF &&
        static_cast<unsigned char>(Data[1]) == 0xFE)
        return Utf16LeToUtf8(Data.data() + 2, Data.size() - 2);
    return Data;
}

HGLOBAL BlockOfBytes(const std::string& Bytes)
{
    // A zero-size block is still allocated for empty bytes, with the copy skipped; 0 on failure is
    // passed on by callers as no handle.
    const HGLOBAL Mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, Bytes.size());
    if (Mem == 0)
        return 0;
    if (!Bytes.empty()) {
        std::memcpy(GlobalLock(Mem), Bytes.data(), Bytes.size());
        GlobalUnlock(Mem);
    }
    return Mem;
}

std::string FormatName(UINT Format)
{
    // A 256-byte buffer holds a name of up to 255 characters; a zero or negative Length yields an
    // empty name.
    char Name[256] = {};
    const int Length = GetClipboardFormatName(Format, Name, sizeof Name);
    return std::string(Name, static_cast<std::size_t>(std::max(Length, 0)));
}

// A registered format that travels only between this program's processes.
bool IsPrivateFormat(UINT Format)
{
    // Registered formats are numbered from 0xC000; HTML and RTF have their own targets and are
    // excluded, and a format whose name comes back empty is not private.
    return Format >= 0xC000 && Format != HtmlFormat() && Format != RtfFormat() &&
           !FormatName(Format).empty();
}

bool StartsWith(const std::string& Text, const std::string& Prefix)
{
    // rfind from position 0 can only match at the start, so this tests the prefix without scanning
    // the rest.
    return Text.rfind(Prefix, 0) == 0;
}

} // namespace

void AddToSnapshot(TClipboardSnapshot& Snapshot, UINT Format, HANDLE Data, HANDLE Palette)
{
    // A bitmap is captured as pixels rather than as a byte block; a handle that IsBitmap rejects
    // adds nothing.
    if (Format == CF_BITMAP) {
        const auto Handle = reinterpret_cast<HBITMAP>(Data);
        if (!IsBitmap(Handle))
            return;
        auto Image = std::make_shared<TDibImage>(*Handle);
        const auto Colors = reinterpret_cast<HPALETTE>(Palette);
        if (Colors != nullptr && IsPalette(Colors) && Image->BitCount <= 8) {
            std::vector<TColor> Table = PaletteColors(Colors);
            // The palette is cut to 2 to the power BitCount entries, for example at most 16 for a
            // 4-bit bitmap; an empty table leaves the image's own colours.
            Table.resize(std::min(Table.size(), std::size_t(1) << Image->BitCount));
            if (!Table.empty())
                Image->Colors = std::move(Table);
        }
        Snapshot.Bitmap = std::move(Image);
        return;
    }
    // CF_PALETTE is used only through the bitmap's Palette argument, and CF_METAFILEPICT is not
    // carried.
    if (Format == CF_PALETTE || Format == CF_METAFILEPICT)
        return;
    // Any other format's handle is read as a global block; one that does not lock is left out of
    // the snapshot.
    const void* Bytes = GlobalLock(Data);
    if (Bytes == nullptr)
        return;
    Snapshot.Blocks.emplace_back(Format,
                                 std::string(static_cast<const char*>(Bytes), GlobalSize(Data)));
    GlobalUnlock(Data);
}

std::vector<std::string> SnapshotTargets(const TClipboardSnapshot& Snapshot)
{
    std::vector<std::string> Targets;
    auto Add = [&](const std::string& Target) {
        if (std::find(Targets.begin(), Targets.end(), Target) == Targets.end())
            Targets.push_back(Target);
    };
    // A bitmap handle offers image/png ahead of every block's targets.
    if (Snapshot.Bitmap)
        Add(PngTarget);
    for (const auto& Block : Snapshot.Blocks) {
        const UINT Format = Block.first;
        THtmlFormat Html;
        // Add drops repeats, so CF_TEXT and CF_UNICODETEXT together give the five text targets
        // once; an HTML block is offered only when ParseHtmlFormat accepts it, and a drop list
        // only when it names at least one file.
        if (Format == CF_TEXT || Format == CF_UNICODETEXT)
            for (const std::string& Target : TextTargets)
                Add(Target);
        else if (Format == CF_DIB)
            Add(PngTarget);
        else if (Format == CF_ENHMETAFILE) {
            Add(OwnMetafileTarget);
            Add(EmfTarget);
        } else if (Format == HtmlFormat() && ParseHtmlFormat(Block.second, Html))
            Add(HtmlTarget);
        else if (Format == RtfFormat())
            Add(RtfTarget);
        else if (Format == CF_SYLK)
            Add(SylkTarget);
        else if (Format == CF_HDROP &&
                 !ReadDropFiles(Block.second.data(), Block.second.size()).empty())
            Add(UriListTarget);
        else if (IsPrivateFormat(Format))
            Add(PrivateTargetPrefix + FormatName(Format));
    }
    return Targets;
}

bool RenderTarget(const TClipboardSnapshot& Snapshot, const std::string& Target, std::string& Data)
{
    // All five text names render the same text, converted to Latin-1 only for STRING.
    if (IsTextTarget(Target)) {
        std::string Text;
        if (!SnapshotText(Snapshot, Text))
            return false;
        Data = Target == Latin1Target ? Utf8ToLatin1(Text) : Text;
        return true;
    }
    if (Target == PngTarget) {
        // A picture that fails to decode or encode raises Exception, which is turned into false
        // here instead of reaching the requester.
        try {
            // The bitmap handle's pixels are preferred to a CF_DIB block.
            if (Snapshot.Bitmap) {
                Data = WritePng(*Snapshot.Bitmap);
                return true;
            }
            if (const std::string* Dib = BlockOf(Snapshot, CF_DIB)) {
                Data = WritePng(
                    ReadPackedDib(reinterpret_cast<const std::uint8_t*>(Dib->data()), Dib->size()));
                return true;
            }
        } catch (const Exception&) {
        }
        return false;
    }
    if (Target == OwnMetafileTarget || Target == EmfTarget) {
        const std::string* Block = BlockOf(Snapshot, CF_ENHMETAFILE);
        if (Block == nullptr)
            return false;
        if (Target == OwnMetafileTarget) {
            // The own target gets the block's bytes unchanged, which are the own form
            // SetClipboardMetafile put there.
            Data = *Block;
            return true;
        }
        try {
            TMetafile Metafile;
            TStringStream In(*Block);
            Metafile.LoadFromStream(&In);
            // For the EMF target the own form is loaded and saved again as an enhanced metafile; a
            // load or save error gives false.
            Metafile.SetEnhanced(true);
            TStringStream Out;
            Metafile.SaveToStream(&Out);
            Data = Out.DataString();
            return true;
        } catch (const Exception&) {
            return false;
        }
    }
    if (Target == HtmlTarget) {
        const std::string* Block = BlockOf(Snapshot, HtmlFormat());
        THtmlFormat Html;
        if (Block == nullptr || !ParseHtmlFormat(*Block, Html))
            return false;
        Data = Html.Html;
        return true;
    }
    if (Target == RtfTarget) {
        const std::string* Block = BlockOf(Snapshot, RtfFormat());
        if (Block == nullptr)
            return false;
        Data = UpToNul(*Block);
        return true;
    }
    if (Target == SylkTarget) {
        const std::string* Block = BlockOf(Snapshot, CF_SYLK);
        if (Block == nullptr)
            return false;
        Data = UpToNul(*Block);
        return true;
    }
    if (Target == UriListTarget) {
        const std::string* Block = BlockOf(Snapshot, CF_HDROP);
        if (Block == nullptr)
            return false;
        Data = BuildUriList(ReadDropFiles(Block->data(), Block->size()));
        // A drop list that yields no URIs gives empty data and false.
        return !Data.empty();
    }
    if (StartsWith(Target, PrivateTargetPrefix)) {
        // The name after the prefix matches a private block's registered name without regard to
        // case; the first such block in Blocks wins.
        const std::string Name = Target.substr(std::strlen(PrivateTargetPrefix));
        for (const auto& Block : Snapshot.Blocks)
            if (IsPrivateFormat(Block.first) && SameText(FormatName(Block.first), Name)) {
                Data = Block.second;
                return true;
            }
    }
    return false;
}

std::vector<UINT> FormatsOfTargets(const std::vector<std::string>& Targets)
{
    std::vector<UINT> Formats;
    auto Add = [&](UINT Format) {
        // A zero format is never added, and each format appears once, in the order of the first
        // target that names it.
        if (Format != 0 && std::find(Formats.begin(), Formats.end(), Format) == Formats.end())
            Formats.push_back(Format);
    };
    for (const std::string& Target : Targets) {
        if (IsTextTarget(Target)) {
            // A text target can be read as either text format, just as image/png can be read as
            // either bitmap format.
            Add(CF_TEXT);
            Add(CF_UNICODETEXT);
        } else if (Target == PngTarget) {
            Add(CF_BITMAP);
            Add(CF_DIB);
        } else if (Target == OwnMetafileTarget) {
            Add(CF_ENHMETAFILE);
        } else if (Target == HtmlTarget) {
            Add(HtmlFormat());
        } else if (Target == RtfTarget || Target == "application/rtf") {
            Add(RtfFormat());
        } else if (Target == UriListTarget) {
            Add(CF_HDROP);
        } else if (Target == SylkTarget) {
            Add(CF_SYLK);
        } else if (StartsWith(Target, PrivateTargetPrefix) &&
                   Target.size() > std::strlen(PrivateTargetPrefix) &&
                   Target.size() < std::strlen(PrivateTargetPrefix) + MaxNameLength) {
            // Only names of 1 to 254 characters are registered, since the size must stay below the
            // prefix length plus 255; the IsPrivateFormat test then rejects names that register as
            // the HTML or RTF format.
            const UINT Format =
                RegisterClipboardFormat(Target.substr(std::strlen(PrivateTargetPrefix)));
            if (IsPrivateFormat(Format))
                Add(Format);
        }
    }
    return Formats;
}

std::vector<std::string> TargetsForFormat(UINT Format, const std::vector<std::string>* Offered)
{
    std::vector<std::string> Wanted;
    // Without the other program's list, text is asked for only as UTF8_STRING, then STRING.
    if (Format == CF_TEXT || Format == CF_UNICODETEXT)
        Wanted =
            Offered != nullptr ? TextTargets : std::vector<std::string>{Utf8Target, Latin1Target};
    else if (Format == CF_BITMAP || Format == CF_DIB)
        Wanted = {PngTarget};
    else if (Format == CF_ENHMETAFILE)
        Wanted = {OwnMetafileTarget};
    else if (Format == HtmlFormat())
        Wanted = {HtmlTarget};
    else if (Format == RtfFormat())
        Wanted = {RtfTarget, "application/rtf"};
    else if (Format == CF_HDROP)
        Wanted = {UriListTarget};
    else if (Format == CF_SYLK)
        Wanted = {SylkTarget};
    else if (IsPrivateFormat(Format))
        Wanted = {PrivateTargetPrefix + FormatName(Format)};
    // A format with no target here gives an empty list.
    if (Offered == nullptr)
        return Wanted;
    // Registered names match whatever their case, as they do within a process.
    std::vector<std::string> Found;
    // Matches follow Wanted's order and keep the other program's spelling of each, at most one per
    // wanted target.
    for (const std::string& Target : Wanted)
        for (const std::string& Given : *Offered)
            if (Given == Target || (IsPrivateFormat(Format) && SameText(Given, Target))) {
                Found.push_back(Given);
                break;
            }
    return Found;
}

HANDLE ImportTarget(UINT Format, const std::string& Target, const std::string& Data,
                    std::string* Refusal)
{
    // The terminator matches the width: one NUL for CF_TEXT, two for UTF-16LE text.
    if (Format == CF_TEXT || Format == CF_UNICODETEXT) {
        const std::string Text = TextOfTarget(Target, Data);
        return BlockOfBytes(Format == CF_TEXT ? Text + '\0'
                                              : Utf8ToUtf16Le(Text) + std::string(2, '\0'));
    }
    if (Format == CF_BITMAP || Format == CF_DIB) {
        try {
            TDibImage Image =
                ReadPng(reinterpret_cast<const std::uint8_t*>(Data.data()), Data.size());
            if (Format == CF_DIB)
                return BlockOfBytes(WritePackedDib(Image));
            TBitmap Bitmap;
            Bitmap.SetImage(std::move(Image));
            return reinterpret_cast<HANDLE>(Bitmap.ReleaseHandle());
        } catch (const Exception& E) {
            // Not a picture we can read, or one too large to read whole.
            if (Refusal != nullptr)
                *Refusal = E.Message();
            return 0;
        }
    }
    if (Format == HtmlFormat())
        return BlockOfBytes(BuildHtmlFormat(TextOfTarget(Target, Data)) + '\0');
    if (Format == RtfFormat() || Format == CF_SYLK)
        return BlockOfBytes(UpToNul(Data) + '\0');
    if (Format == CF_HDROP) {
        const std::vector<std::string> Files = ParseUriList(Data);
        // A uri-list that yields no files gives no handle rather than an empty drop list.
        return Files.empty() ? 0 : BlockOfBytes(BuildDropFiles(Files));
    }
    if (Format == CF_ENHMETAFILE) {
        // Only a metafile our form reads goes onto the clipboard.
        try {
            TMetafile Metafile;
            TStringStream In(Data);
            Metafile.LoadFromStream(&In);
        } catch (const Exception&) {
            return 0;
        }
        // The parsed metafile is only a check; the original bytes go on unchanged.
        return BlockOfBytes(Data);
    }
    // A private format's bytes go on as they came; any other format gives 0.
    if (IsPrivateFormat(Format))
        return BlockOfBytes(Data);
    return 0;
}
