/*
 * Answers the character and paragraph format messages, the stream messages and EM_AUTOURLDETECT.
 * Each format record is first checked for a size this window's version accepts, then turned into
 * the engine's formats and applied to the selection, to the whole text or to the default format.
 * Streaming in reads into a separate document first, so a failed read leaves the window as it was;
 * that document then replaces either the selection or the whole document. Streaming out first
 * brings the live objects' data into the document, so the bytes written match what is shown.
 */
#include "platform/richtext/richeditformats.h"
#include "platform/richtext/richeditstream.h"
#include "platform/richtext/richeditwindowimpl.h"
#include "platform/ui/ole.h"

namespace richedit {

LRESULT TRichEditWindow::EMGetCharFormat(WPARAM Which, LPARAM Record)
{
    auto* CF = reinterpret_cast<CHARFORMAT*>(Record);
    // A null record, or a size wrong for this version, gives 0, which the caller also reads as no
    // valid attributes.
    if (CF == nullptr || !ValidCharFormatSize(CF->cbSize, Version2))
        return 0;
    TRichCharFormat Format = Document().DefaultFormat();
    // Without SCF_SELECTION the default format is reported, with every attribute marked as the
    // same throughout.
    std::uint32_t Same = rcmAll;
    if (Which & SCF_SELECTION)
        Same = Editor.SelCharFormat(Format);
    CharFormatToRecord(Format, Same, *CF);
    return CF->dwMask;
}

LRESULT TRichEditWindow::EMSetCharFormat(WPARAM Which, LPARAM Record)
{
    const auto* CF = reinterpret_cast<const CHARFORMAT*>(Record);
    if (CF == nullptr || !ValidCharFormatSize(CF->cbSize, Version2))
        return 0;
    // Format starts from the target's current format, so attributes outside the record's mask keep
    // their present values.
    TRichCharFormat Format = Document().DefaultFormat();
    if (Which & SCF_SELECTION)
        Editor.SelCharFormat(Format);
    // Mask holds only the attributes the record sets; every later step changes just those.
    const std::uint32_t Mask = RecordToCharFormat(*CF, Format);
    if (Which & SCF_SELECTION)
        return Editor.SetSelCharFormat(Format, Mask) ? 1 : 0;
    if (Which & SCF_ALL) {
        Editor.SetAllCharFormat(Format, Mask);
        return 1;
    }
    // The default format: what new text in an empty window takes.
    TRichCharFormat Default = Document().DefaultFormat();
    ApplyCharFormat(Default, Format, Mask);
    Editor.SetDefaultFormat(Default);
    // An empty window has no text to carry the new default, so the whole empty content takes it
    // too; Quiet keeps this from being sent as EN_CHANGE.
    if (Length() == 0) {
        ++Quiet;
        Editor.SetAllCharFormat(Default, Mask);
        --Quiet;
    }
    return 1;
}

LRESULT TRichEditWindow::EMGetParaFormat(LPARAM Record)
{
    auto* PF = reinterpret_cast<PARAFORMAT*>(Record);
    if (PF == nullptr || !ValidParaFormatSize(PF->cbSize, Version2))
        return 0;
    // Same comes back with the bits of the attributes that agree across the selection; the record
    // marks the others as mixed.
    TRichParaFormat Format;
    const std::uint32_t Same = Editor.SelParaFormat(Format);
    ParaFormatToRecord(Format, Same, *PF);
    return PF->dwMask;
}

LRESULT TRichEditWindow::EMSetParaFormat(LPARAM Record)
{
    const auto* PF = reinterpret_cast<const PARAFORMAT*>(Record);
    if (PF == nullptr || !ValidParaFormatSize(PF->cbSize, Version2))
        return 0;
    TRichParaFormat Format;
    // The selection's format is read first, so paragraph attributes the record leaves out keep
    // their values.
    Editor.SelParaFormat(Format);
    const std::uint32_t Mask = RecordToParaFormat(*PF, Format);
    return Editor.SetSelParaFormat(Format, Mask) ? 1 : 0;
}

LRESULT TRichEditWindow::EMStreamIn(WPARAM Format, LPARAM Stream)
{
    auto* ES = reinterpret_cast<EDITSTREAM*>(Stream);
    if (ES == nullptr)
        return 0;
    // The incoming text goes into a fresh document with the window's default format, so runs that
    // bring no format of their own take it.
    TRichDocument In;
    In.SetDefaultFormat(Document().DefaultFormat());
    In.Clear();
    LONG Bytes = 0;
    // A callback's error, or bytes that are not the rich text asked for, change nothing.
    if (!StreamInDocument(*ES, static_cast<UINT>(Format), In, Bytes))
        return 0;
    // With SFF_SELECTION only the selection is replaced; otherwise the read document becomes the
    // whole text.
    if (Format & SFF_SELECTION) {
        Editor.ReplaceSelWith(In);
    } else {
        Editor.SetDocument(std::move(In));
        // A newly loaded document counts as unmodified, and the caret and the view go back to its
        // start.
        Modified = false;
        Editor.SetSel(0, 0);
        ScrollTo(0, 0);
    }
    // The byte count the stream read is the message's result.
    return Bytes;
}

LRESULT TRichEditWindow::EMStreamOut(WPARAM Format, LPARAM Stream)
{
    auto* ES = reinterpret_cast<EDITSTREAM*>(Stream);
    if (ES == nullptr)
        return 0;
    // Without this step the stream would carry object bytes older than what the live objects now
    // hold.
    SyncObjects();
    const bool Selection = (Format & SFF_SELECTION) != 0;
    // With SFF_SELECTION only the selected range is written; otherwise the range runs from 0 to
    // the end of the text.
    const std::string Data =
        WriteStreamDocument(Document(), Selection ? Editor.SelStart() : 0,
                            Selection ? Editor.SelEnd() : Length(), static_cast<UINT>(Format));
    return DeliverStream(Data, *ES);
}

LRESULT TRichEditWindow::EMAutoUrlDetect(WPARAM On)
{
    // Only 0 and 1 are accepted as the switch.
    if (On > 1)
        return E_INVALIDARG;
    // Quiet keeps any link marking that the switch causes from being reported as EN_CHANGE; the
    // repaint then shows the links as they now stand.
    ++Quiet;
    Editor.SetAutoURLDetect(On != 0);
    --Quiet;
    Invalidate();
    return 0;
}

} // namespace richedit
