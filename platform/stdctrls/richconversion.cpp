/*
 * Moves text between a TStream and a rich edit's stream callbacks. The cookie each callback gets
 * points to a TRichEditStreamInfo holding the stream, the converter and a CR carried between
 * reads. The load callback reads through the converter's ConvertReadStream and passes the text
 * through WithCrLf, keeping the result within the window's buffer. The save callback hands the
 * window's bytes to ConvertWriteStream. An exception from either callback becomes an error code
 * rather than leaving the callback.
 */
#include "platform/stdctrls/richconversion.h"

#include "platform/richtext/richeditstream.h"
#include "platform/rtl/stream.h"

#include <algorithm>
#include <cstring>
#include <exception>

// Conversions made through DefaultConverter read and write the stream as it is, without changing
// the bytes.
TConversionClass DefaultConverter = &MakeConversion<TConversion>;

int TConversion::ConvertReadStream(TStream* Stream, char* Buffer, int BufSize)
{
    return static_cast<int>(Stream->Read(Buffer, BufSize));
}

int TConversion::ConvertWriteStream(TStream* Stream, const char* Buffer, int BufSize)
{
    return static_cast<int>(Stream->Write(Buffer, BufSize));
}

namespace {

// An error the window keeps in dwError.
constexpr DWORD StreamCallbackError = 1;

} // namespace

DWORD RichEditStreamLoad(std::uintptr_t Cookie, BYTE* Buffer, LONG Size, LONG* Done)
{
    auto* Info = reinterpret_cast<TRichEditStreamInfo*>(Cookie);
    *Done = 0;
    try {
        // Every byte may become two (LF to CR LF), and a carried CR comes first.
        const int Half = std::max(1, static_cast<int>(Size) / 2 - 1);
        std::string Data;
        // The loop repeats only when a read gave nothing but a CR that was held back, so each call
        // returns some text unless the stream has ended.
        for (;;) {
            std::string Read(static_cast<std::size_t>(Half), '\0');
            const int Got =
                Info->Converter != nullptr
                    ? Info->Converter->ConvertReadStream(Info->Stream, Read.data(), Half)
                    : 0;
            // A negative or oversized count from the converter is clamped to the buffer read.
            Read.resize(static_cast<std::size_t>(std::clamp(Got, 0, Half)));
            if (Info->CarriedCR) {
                Data += '\r';
                Info->CarriedCR = false;
            }
            Data += Read;
            // An empty read means the stream has ended; any carried CR has just been added, so it
            // is not lost.
            if (Read.empty())
                break; // the end: a carried CR goes now
            // A trailing CR is held for the next call, so a CR whose LF arrives in the next read
            // is converted alongside it.
            if (Data.back() == '\r') {
                Data.pop_back();
                Info->CarriedCR = true;
            }
            if (!Data.empty())
                break;
        }
        const std::string Out = WithCrLf(Data);
        // Bytes past Size are not copied into the window's buffer.
        const std::size_t N = std::min<std::size_t>(Out.size(), static_cast<std::size_t>(Size));
        std::memcpy(Buffer, Out.data(), N);
        *Done = static_cast<LONG>(N);
        return 0;
    } catch (const std::exception&) {
        return StreamCallbackError;
    }
}

DWORD RichEditStreamSave(std::uintptr_t Cookie, BYTE* Buffer, LONG Size, LONG* Done)
{
    auto* Info = reinterpret_cast<TRichEditStreamInfo*>(Cookie);
    *Done = 0;
    try {
        // Without a converter, nothing is written and Done stays 0.
        if (Info->Converter != nullptr)
            *Done = Info->Converter->ConvertWriteStream(
                Info->Stream, reinterpret_cast<const char*>(Buffer), static_cast<int>(Size));
        return 0;
    } catch (const std::exception&) {
        return StreamCallbackError;
    }
}
