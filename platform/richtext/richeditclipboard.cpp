// The editor and the clipboard: the selection goes out as text (CR LF) and as rich text; a
// paste takes the rich text when there is some, else the text.
#include "platform/richtext/richeditor.h"

#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/rtl/chars.h"
#include "platform/ui/clipboard.h"

#include <cstring>

namespace {

UINT RichTextFormat()
{
    // Registered by name, so every caller in the session gets the same format number, and pasting
    // text from other programs that register the same name works.
    return RegisterClipboardFormat("Rich Text Format");
}

// The bytes of a clipboard block up to its first zero byte.
std::string BlockText(HANDLE Handle)
{
    // A block's allocated size can exceed its content, so the text ends at the first zero byte, or
    // at the block's size when there is none; a block that cannot be locked gives an empty string.
    const auto Mem = static_cast<HGLOBAL>(Handle);
    const std::size_t Size = GlobalSize(Mem);
    const auto* Bytes = static_cast<const char*>(GlobalLock(Mem));
    if (!Bytes)
        return {};
    const auto* Nul = static_cast<const char*>(std::memchr(Bytes, 0, Size));
    std::string Text(Bytes, Nul ? static_cast<std::size_t>(Nul - Bytes) : Size);
    GlobalUnlock(Mem);
    return Text;
}

} // namespace

bool TRichEditor::CanPaste() const
{
    return IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(RichTextFormat());
}

bool TRichEditor::CopyToClipboard() const
{
    // An empty selection leaves the clipboard as it is and answers false.
    if (SelStart() == SelEnd())
        return false;
    const std::string Rtf = WriteRtf(FDoc, SelStart(), SelEnd());
    TClipboard* Board = Clipboard();
    Board->Open();
    try {
        Board->SetAsText(SelText("\r\n"));
        Board->SetBuffer(RichTextFormat(), Rtf.data(), Rtf.size());
    } catch (...) {
        Board->Close();
        throw;
    }
    Board->Close();
    // The copy is remembered so ClipboardHoldsLastCopy can tell later whether the clipboard still
    // holds it. Characters count UTF-8 lead bytes: "aé" is three bytes but two characters.
    FLastCopy = Rtf;
    FLastCopyObjects = static_cast<int>(FDoc.Objects(SelStart(), SelEnd()).size());
    FLastCopyCharacters = 0;
    for (char C : SelText())
        FLastCopyCharacters += IsUtf8Continuation(C) ? 0 : 1;
    return true;
}

bool TRichEditor::ClipboardHoldsLastCopy(int& Objects, int& Characters) const
{
    Objects = FLastCopyObjects;
    Characters = FLastCopyCharacters;
    // The counts are given even when the answer is false.
    if (FLastCopy.empty())
        return false;
    TClipboard* Board = Clipboard();
    Board->Open();
    const HANDLE Block =
        Board->HasFormat(RichTextFormat()) ? Board->GetAsHandle(RichTextFormat()) : HANDLE{};
    const bool Same =
        Block != HANDLE{} && BlockText(Block) == FLastCopy.substr(0, FLastCopy.find('\0'));
    Board->Close();
    return Same;
}

void TRichEditor::EmptyClipboardOfLastCopy()
{
    int Objects = 0, Characters = 0;
    if (ClipboardHoldsLastCopy(Objects, Characters)) {
        TClipboard* Board = Clipboard();
        Board->Open();
        Board->Clear();
        Board->Close();
    }
    // The memory is dropped whether or not the clipboard still held the copy.
    FLastCopy.clear();
}

bool TRichEditor::CutToClipboard()
{
    // A read-only editor or a refused range is neither copied nor deleted.
    if (FReadOnly || SelStart() == SelEnd() || !Allowed(SelStart(), SelEnd()))
        return false;
    if (!CopyToClipboard())
        return false;
    return DeleteSel(ukCut);
}

bool TRichEditor::PasteFromClipboard()
{
    if (FReadOnly)
        return false;
    TClipboard* Board = Clipboard();
    Board->Open();
    std::string Rtf, Text;
    bool HaveRtf = false, HaveText = false;
    try {
        if (Board->HasFormat(RichTextFormat())) {
            Rtf = BlockText(Board->GetAsHandle(RichTextFormat()));
            HaveRtf = true;
        }
        if (Board->HasFormat(CF_TEXT)) {
            Text = Board->AsText();
            HaveText = true;
        }
    } catch (...) {
        Board->Close();
        throw;
    }
    // The board is closed before parsing, so a slow or failing read holds no lock on it.
    Board->Close();
    if (HaveRtf) {
        TRichDocument Content;
        // Rich text that fails to read falls through to the plain text, if the clipboard has any.
        Content.SetDefaultFormat(TypingFormat());
        if (ReadRtf(Rtf, Content) == rrOk)
            return ReplaceSelWith(Content, ukPaste);
    }
    if (!HaveText)
        return false;
    return Replace(SelStart(), SelEnd(), Text, ukPaste);
}
