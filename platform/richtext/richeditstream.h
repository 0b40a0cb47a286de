// platform/richtext/richeditstream.h: EM_STREAMIN and EM_STREAMOUT between a document and a
// caller's callback: the bytes gathered or handed over in requests of 4,096, a callback's
// error stopping the transfer, and the text read or written as rich or plain text.
#pragma once

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richedit.h"

#include <functional>
#include <string>

// The size of each request to the callback.
constexpr LONG StreamRequestSize = 4096;
// dwError when rich text was asked for and the bytes are not rich text (the caller may stream
// them in again as plain text).
constexpr DWORD StreamErrorNotRtf = 0x80004005u;

// The bytes the callback gives, each request's to Take, until it gives 0, fails (its error goes
// into dwError) or Take answers false. The bytes taken.
LONG GatherStream(EDITSTREAM& Stream, const std::function<bool(const char*, std::size_t)>& Take);
// Data handed to the callback in requests of at most 4,096 bytes, until it takes none or
// fails; the bytes it took.
LONG DeliverStream(const std::string& Data, EDITSTREAM& Stream);

// The callback's bytes read into Doc (replacing it, Doc's default format the starting one) as
// Format (SF_TEXT or SF_RTF); Bytes counts them. False, with dwError set, when the callback
// failed or rich text was asked for and the bytes are none (refused at their first bytes).
// Plain text that is not UTF-8 is read as Windows-1252, up to a zero byte.
bool StreamInDocument(EDITSTREAM& Stream, UINT Format, TRichDocument& Doc, LONG& Bytes);
// The range written as Format: rich text with its zero byte, or plain text with CR LF between
// paragraphs.
std::string WriteStreamDocument(const TRichDocument& Doc, int Start, int End, UINT Format);

// Plain text with every line break (CR LF, lone CR, lone LF) as CR LF.
std::string WithCrLf(const std::string& Text);
