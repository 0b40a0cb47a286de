/*
 * Presents a rich edit window's lines as a string list by sending the window edit messages. Reads
 * find a line's start with EM_LINEINDEX and its length with EM_LINELENGTH. Changes select a range
 * with EM_EXSETSEL and replace it with EM_REPLACESEL, so each change also moves the window's
 * selection. Loads and saves stream the whole text through RichEditStreamLoad and
 * RichEditStreamSave, with a fresh converter from DefaultConverter. The TRichEditStreamInfo cookie
 * lives on the caller's stack for the length of one send.
 */
#include "platform/stdctrls/richeditstrings.h"

#include "platform/loop/ttimer.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/stdctrls/richconversion.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <vector>

// Each message asks FRichEdit for its handle afresh.
LRESULT TRichEditStrings::Send(UINT Msg, WPARAM WParam, LPARAM LParam) const
{
    return SendMessage(FRichEdit->Handle(), Msg, WParam, LParam);
}

std::string TRichEditStrings::Get(int Index) const
{
    const auto Start = Send(EM_LINEINDEX, static_cast<WPARAM>(Index), 0);
    // A negative Index is turned away whatever the window answers for it. A negative start means
    // no such line.
    if (Index < 0 || Start < 0)
        return std::string();
    const auto Length = Send(EM_LINELENGTH, static_cast<WPARAM>(Start), 0);
    // One byte more than the line holds leaves room for the terminator: a 5-character line gets a
    // 6-byte buffer.
    std::vector<char> Buffer(static_cast<std::size_t>(Length) + 1, '\0');
    TEXTRANGE Range;
    Range.chrg = {static_cast<LONG>(Start), static_cast<LONG>(Start + Length)};
    Range.lpstrText = Buffer.data();
    const auto Got = Send(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&Range));
    // Got is the count of characters copied; it is clamped at 0, so a failed request yields an
    // empty string.
    return std::string(Buffer.data(), static_cast<std::size_t>(std::max<LRESULT>(0, Got)));
}

int TRichEditStrings::Count() const
{
    auto N = static_cast<int>(Send(EM_GETLINECOUNT, 0, 0));
    const auto LastStart = Send(EM_LINEINDEX, static_cast<WPARAM>(N - 1), 0);
    // A final empty line is not counted: if the window reports 3 lines and the third is empty,
    // Count gives 2. With N at 0 the index of line -1 is still asked for, but the N > 0 test keeps
    // that answer unused.
    if (N > 0 && Send(EM_LINELENGTH, static_cast<WPARAM>(LastStart), 0) == 0)
        --N;
    return N;
}

void TRichEditStrings::Put(int Index, const std::string& S)
{
    if (Index < 0)
        return;
    const auto Start = Send(EM_LINEINDEX, static_cast<WPARAM>(Index), 0);
    if (Start < 0)
        return;
    CHARRANGE Range;
    Range.cpMin = static_cast<LONG>(Start);
    // Only the line's characters are selected, not its break, so the line count stays the same
    // unless S holds breaks.
    Range.cpMax = static_cast<LONG>(Start + Send(EM_LINELENGTH, static_cast<WPARAM>(Start), 0));
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Range));
    Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(S.c_str()));
}

void TRichEditStrings::Insert(int Index, const std::string& S)
{
    if (Index < 0)
        return;
    CHARRANGE Range;
    std::string Text;
    const auto Start = Send(EM_LINEINDEX, static_cast<WPARAM>(Index), 0);
    if (Start >= 0) {
        Range = {static_cast<LONG>(Start), static_cast<LONG>(Start)};
        // S and a break go in at the line's start, pushing the old line down to Index + 1.
        Text = S + "\r\n";
    } else {
        // After the last line: it must exist and hold something.
        const auto Previous = Send(EM_LINEINDEX, static_cast<WPARAM>(Index - 1), 0);
        if (Index == 0 || Previous < 0)
            return;
        const auto Length = Send(EM_LINELENGTH, static_cast<WPARAM>(Previous), 0);
        if (Length == 0)
            return;
        // The break comes first at the previous line's end: a line starting at 10 with length 4
        // gets the break and S at 14.
        Range.cpMin = Range.cpMax = static_cast<LONG>(Previous + Length);
        Text = "\r\n" + S;
    }
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Range));
    Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Text.c_str()));
}

void TRichEditStrings::Delete(int Index)
{
    if (Index < 0)
        return;
    CHARRANGE Range;
    Range.cpMin = static_cast<LONG>(Send(EM_LINEINDEX, static_cast<WPARAM>(Index), 0));
    if (Range.cpMin < 0)
        return;
    Range.cpMax = static_cast<LONG>(Send(EM_LINEINDEX, static_cast<WPARAM>(Index + 1), 0));
    if (Range.cpMax < 0)
        Range.cpMax = Range.cpMin +
                      static_cast<LONG>(Send(EM_LINELENGTH, static_cast<WPARAM>(Range.cpMin), 0));
    Send(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&Range));
    Send(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(""));
}

void TRichEditStrings::Clear()
{
    FRichEdit->Clear();
}

void TRichEditStrings::SetUpdateState(bool Updating)
{
    // Redraw is switched only for a showing window. The refresh and CM_TEXTCHANGED at the end of
    // an update come whether or not it shows.
    if (FRichEdit->Showing())
        Send(WM_SETREDRAW, Updating ? 0 : 1, 0);
    if (!Updating) {
        FRichEdit->Refresh();
        FRichEdit->Perform(CM_TEXTCHANGED, 0, 0);
    }
}

void TRichEditStrings::LoadFromStream(TStream* Stream)
{
    // The converter lives until the function returns, and Info points into this frame, so the
    // transfer must finish within the send.
    std::unique_ptr<TConversion> Converter = DefaultConverter();
    TRichEditStreamInfo Info;
    Info.Converter = Converter.get();
    Info.Stream = Stream;
    // The starting position lets a failed rich-text pass start again on the same bytes.
    const int64_t Position = Stream->Position();
    EDITSTREAM Edit;
    Edit.dwCookie = reinterpret_cast<std::uintptr_t>(&Info);
    Edit.pfnCallback = &RichEditStreamLoad;
    UINT Format = FPlainText ? SF_TEXT : SF_RTF;
    Send(EM_STREAMIN, Format, reinterpret_cast<LPARAM>(&Edit));
    if (Edit.dwError != 0 && Format == SF_RTF) {
        // Not rich text: the same bytes as plain text.
        Stream->SetPosition(Position);
        // A CR carried from the failed pass must not leak into the plain-text read.
        Info.CarriedCR = false;
        Format = SF_TEXT;
        Send(EM_STREAMIN, Format, reinterpret_cast<LPARAM>(&Edit));
    }
    // Tests whichever pass ran last; text asked for as plain from the start gets a single try.
    if (Edit.dwError != 0)
        throw EOutOfResources("Failed to Load Stream");
}

void TRichEditStrings::LoadFromFile(const std::string& FileName)
{
    // Opened to read with writers shut out; the stream closes when the function returns.
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&Stream);
}

void TRichEditStrings::SaveToStream(TStream* Stream) const
{
    // Mirrors LoadFromStream with one pass and no fallback format.
    std::unique_ptr<TConversion> Converter = DefaultConverter();
    TRichEditStreamInfo Info;
    Info.Converter = Converter.get();
    Info.Stream = Stream;
    EDITSTREAM Edit;
    Edit.dwCookie = reinterpret_cast<std::uintptr_t>(&Info);
    Edit.pfnCallback = &RichEditStreamSave;
    Send(EM_STREAMOUT, FPlainText ? SF_TEXT : SF_RTF, reinterpret_cast<LPARAM>(&Edit));
    if (Edit.dwError != 0)
        throw EWriteError("Stream write error");
}

void TRichEditStrings::SaveToFile(const std::string& FileName) const
{
    TAtomicFileStream Stream(FileName);
    // An EWriteError thrown here skips Commit.
    SaveToStream(&Stream);
    Stream.Commit();
}
