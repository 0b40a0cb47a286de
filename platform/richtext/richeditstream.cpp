/*
 * Moves a document's bytes through an EDITSTREAM callback. GatherStream pulls chunks of up to
 * StreamRequestSize into a caller's sink, and DeliverStream pushes a string out chunk by chunk;
 * each stops on a callback error or a zero count. StreamInDocument reads rich text through a chunk
 * reader fed as the bytes arrive, or gathers plain text whole and cuts it at its first zero byte.
 * WriteStreamDocument makes the bytes a caller then hands to DeliverStream.
 */
#include "platform/richtext/richeditstream.h"

#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstring>

LONG GatherStream(EDITSTREAM& Stream, const std::function<bool(const char*, std::size_t)>& Take)
{
    Stream.dwError = 0;
    if (Stream.pfnCallback == nullptr)
        return 0;
    LONG Total = 0;
    BYTE Buffer[StreamRequestSize];
    for (;;) {
        LONG Got = 0;
        // dwError takes every call's result, so a failure on the last request is still there for
        // the caller after the loop.
        Stream.dwError = Stream.pfnCallback(Stream.dwCookie, Buffer, StreamRequestSize, &Got);
        // A callback that claims more than it was given is believed only up to the buffer.
        Got = std::clamp<LONG>(Got, 0, StreamRequestSize);
        if (Stream.dwError != 0 || Got == 0)
            break;
        // Counted before Take sees them, so a chunk that Take refuses still counts toward the
        // total.
        Total += Got;
        if (!Take(reinterpret_cast<const char*>(Buffer), static_cast<std::size_t>(Got)))
            break;
    }
    return Total;
}

LONG DeliverStream(const std::string& Data, EDITSTREAM& Stream)
{
    Stream.dwError = 0;
    if (Stream.pfnCallback == nullptr)
        return 0;
    std::size_t Done = 0;
    BYTE Buffer[StreamRequestSize];
    while (Done < Data.size()) {
        const auto Size =
            static_cast<LONG>(std::min<std::size_t>(StreamRequestSize, Data.size() - Done));
        std::memcpy(Buffer, Data.data() + Done, static_cast<std::size_t>(Size));
        LONG Took = 0;
        Stream.dwError = Stream.pfnCallback(Stream.dwCookie, Buffer, Size, &Took);
        // Done advances only by what was taken, so a partial take sends the rest again: with 5,000
        // bytes, a callback taking 3,000 of the first 4,096 is next offered bytes 3,000 to 4,999.
        Took = std::clamp<LONG>(Took, 0, Size);
        Done += static_cast<std::size_t>(Took);
        if (Stream.dwError != 0 || Took == 0)
            break;
    }
    return static_cast<LONG>(Done);
}

std::string WithCrLf(const std::string& Text)
{
    std::string Out;
    Out.reserve(Text.size() + Text.size() / 32);
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\r' || C == '\n') {
            Out += "\r\n";
            // A CR LF pair is consumed whole, so "a\r\nb" keeps one break, while a lone "\n" or
            // "\r" becomes "\r\n".
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
        } else {
            Out += C;
        }
    }
    return Out;
}

bool StreamInDocument(EDITSTREAM& Stream, UINT Format, TRichDocument& Doc, LONG& Bytes)
{
    if (Format & SF_RTF) {
        TRtfChunkReader Reader;
        Bytes = GatherStream(Stream, [&Reader](const char* Data, std::size_t Count) {
            return Reader.Add(Data, Count);
        });
        if (Stream.dwError != 0)
            return false;
        // Whether the reader gave up early or Finish fails, dwError says not rich text, so the
        // caller can stream the same bytes in again as plain text; Bytes still counts what was
        // gathered.
        if (Reader.Refused() || Reader.Finish(Doc) != rrOk) {
            Stream.dwError = StreamErrorNotRtf;
            return false;
        }
        return true;
    }
    std::string Data;
    Bytes = GatherStream(Stream, [&Data](const char* Chunk, std::size_t Count) {
        Data.append(Chunk, Count);
        return true;
    });
    if (Stream.dwError != 0)
        return false;
    // Plain text ends at a zero byte, as a string would.
    Data.resize(std::min(Data.size(), Data.find('\0')));
    Doc.Clear();
    // The text goes through TextAsUtf8 before it is inserted at 0 in the default format.
    Doc.Insert(0, TextAsUtf8(Data), Doc.DefaultFormat());
    return true;
}

std::string WriteStreamDocument(const TRichDocument& Doc, int Start, int End, UINT Format)
{
    if (Format & SF_RTF)
        return WriteRtf(Doc, Start, End);
    return Doc.Text(Start, End, "\r\n");
}
