// platform/stdctrls/richconversion.h: TConversion, what turns a file's bytes into what a rich
// edit streams in and back (the default passes them through), DefaultConverter, and the stream
// callbacks that carry a rich edit's EM_STREAMIN and EM_STREAMOUT through a converter.
#pragma once

#include "platform/richtext/richedit.h"
#include "platform/rtl/object.h"

#include <memory>
#include <string>

class TStream;

class TConversion : public TObject {
public:
    // Up to BufSize bytes of Stream for the window; 0 at the end.
    virtual int ConvertReadStream(TStream* Stream, char* Buffer, int BufSize);
    // The window's BufSize bytes into Stream; the bytes taken.
    virtual int ConvertWriteStream(TStream* Stream, const char* Buffer, int BufSize);
};

// The converter a rich edit makes for each load and save.
using TConversionClass = std::unique_ptr<TConversion> (*)();
template <class T>
std::unique_ptr<TConversion> MakeConversion()
{
    return std::make_unique<T>();
}
// The class every rich edit uses (TConversion unless a program sets another).
extern TConversionClass DefaultConverter;

// The cookie of one transfer. Loading hands the window at most half of each request from the
// converter with every line break made CR LF; a CR that ends what the converter gave is kept
// for the next request, so that a CR LF split between two requests stays one break.
struct TRichEditStreamInfo {
    TConversion* Converter = nullptr;
    TStream* Stream = nullptr;
    bool CarriedCR = false;
};

DWORD RichEditStreamLoad(std::uintptr_t Cookie, BYTE* Buffer, LONG Size, LONG* Done);
DWORD RichEditStreamSave(std::uintptr_t Cookie, BYTE* Buffer, LONG Size, LONG* Done);
