/*
 * Streams text into a rich edit window through EM_STREAMIN, using a callback that can stop after a
 * number of chunks, and writes and reads the length-prefixed bytes of a form's Data property.
 * StreamInRichChunks builds a TwwRichChunkCookie around the converter's transfer and passes its
 * address as the cookie. RichChunkStreamLoad turns that address back into the cookie, hands each
 * request to RichEditStreamLoad and counts the chunks. WriteRichFormData and ReadRichFormData are
 * inverses: a four-byte little-endian length, then that many bytes.
 */
#include "dataaware/base/wwrichstreaming.h"

#include "dataaware/base/wwriched.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"
#include "platform/ui/queue.h"

#include <cstring>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

DWORD RichChunkStreamLoad(std::uintptr_t Cookie, BYTE* Buffer, LONG Size, LONG* Done)
{
    auto* Chunks = reinterpret_cast<TwwRichChunkCookie*>(Cookie);
    *Done = 0;
    // Once the limit is reached, returning 0 with Done at 0 tells the window the input has ended.
    if (Chunks->Limit > 0 && Chunks->Counter >= Chunks->Limit)
        return 0;
    const DWORD Error =
        RichEditStreamLoad(reinterpret_cast<std::uintptr_t>(&Chunks->Transfer), Buffer, Size, Done);
    // After an error, or when there is no limit, the converter's result passes through unchanged
    // and nothing is counted.
    if (Error != 0 || Chunks->Limit <= 0)
        return Error;
    ++Chunks->Counter;
    // With Limit 3, the first chunk takes the counter to 1 and then 2. On the second chunk it
    // reaches 3, so that chunk is closed, and the counter ends at 4. With Limit 4 the counter goes
    // 3 then 4, so no chunk is closed.
    if (Chunks->Counter >= Chunks->Limit) {
        // The last chunk: the document closes at the first group after a paragraph reset.
        const std::string_view Chunk(reinterpret_cast<const char*>(Buffer),
                                     static_cast<std::size_t>(*Done));
        const std::size_t Pard = Chunk.find("\\pard");
        // Searching from Pard + 5 skips the five characters of "\pard" itself.
        const std::size_t Brace = Pard == std::string_view::npos ? Pard : Chunk.find('{', Pard + 5);
        if (Brace != std::string_view::npos) {
            Buffer[Brace] = '}';
            // The zero is written only when the next byte lies inside the part that was delivered.
            if (Brace + 1 < static_cast<std::size_t>(*Done))
                Buffer[Brace + 1] = 0;
        }
    }
    ++Chunks->Counter;
    return 0;
}

void StreamInRichChunks(TwwCustomRichEdit* Rich, TStream* Stream, bool SelectionOnly,
                        int ChunkLimit)
{
    std::unique_ptr<TConversion> Converter = DefaultConverter();
    TwwRichChunkCookie Chunks;
    Chunks.Transfer.Converter = Converter.get();
    Chunks.Transfer.Stream = Stream;
    Chunks.Limit = ChunkLimit;
    // The start is remembered so that rich text the window refuses can be read again from the same
    // place.
    const int64_t Position = Stream->Position();
    EDITSTREAM Edit;
    Edit.dwCookie = reinterpret_cast<std::uintptr_t>(&Chunks);
    Edit.pfnCallback = &RichChunkStreamLoad;
    const WPARAM Selection = SelectionOnly ? WPARAM(SFF_SELECTION) : WPARAM(0);
    const HWND Wnd = Rich->Handle();
    SendMessage(Wnd, EM_STREAMIN, (Rich->PlainText() ? SF_TEXT : SF_RTF) | Selection,
                reinterpret_cast<LPARAM>(&Edit));
    // There is no second pass when the load succeeded, when the control is already plain text, or
    // when only the selection was being replaced.
    if (Edit.dwError == 0 || Rich->PlainText() || SelectionOnly)
        return;
    // Not rich text: the same bytes as plain text.
    Stream->SetPosition(Position);
    // The carried CR and the error are reset so the plain-text pass starts the way the first pass
    // did.
    Chunks.Transfer.CarriedCR = false;
    Edit.dwError = 0;
    SendMessage(Wnd, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&Edit));
    if (Edit.dwError != 0)
        throw EOutOfResources("Failed to Load Stream");
}

void WriteRichFormData(TStream* Form, TStream* Content)
{
    const int64_t Size = Content->Size();
    // Larger sizes cannot be expressed in the four-byte prefix.
    if (Size > 0xFFFFFFFFLL)
        throw EWriteError("Stream write error");
    const auto Length = static_cast<std::uint32_t>(Size);
    // For example, a length of 300 (0x12C) is written as the bytes 2C 01 00 00.
    const unsigned char Bytes[4] = {
        static_cast<unsigned char>(Length), static_cast<unsigned char>(Length >> 8),
        static_cast<unsigned char>(Length >> 16), static_cast<unsigned char>(Length >> 24)};
    Form->WriteBuffer(Bytes, 4);
    // Empty content writes only four zero bytes.
    if (Length > 0) {
        Content->SetPosition(0);
        Form->CopyFrom(Content, Length);
    }
}

void ReadRichFormData(TStream* Form, TStream* Content)
{
    unsigned char Bytes[4];
    Form->ReadBuffer(Bytes, 4);
    const std::uint32_t Length = Bytes[0] | (std::uint32_t(Bytes[1]) << 8) |
                                 (std::uint32_t(Bytes[2]) << 16) | (std::uint32_t(Bytes[3]) << 24);
    if (Length == 0)
        return;
    // No more than the form holds: a damaged length cannot ask for gigabytes.
    if (static_cast<int64_t>(Length) > Form->Size() - Form->Position())
        throw EReadError("Stream read error");
    Content->CopyFrom(Form, Length);
}
