// dataaware/base/wwrichstreaming.h: a rich edit's text in and out of streams beyond whole-text
// loading: the chunked stream-in that can stop after a number of chunks (the grid shows the
// beginning of a long memo from one), and the bytes of the form property "Data" (a 4-byte
// length, then the rich text as the window streams it out).
#pragma once

#include "platform/richtext/richedit.h"
#include "platform/stdctrls/richconversion.h"

class TStream;
class TwwCustomRichEdit;

// One chunked stream-in: the converter's transfer, the chunks delivered and their limit (0 or
// below: none).
struct TwwRichChunkCookie {
    TRichEditStreamInfo Transfer;
    int Counter = 0;
    int Limit = 0;
};

// The window's request for a chunk. Up to half of the request from the converter, line breaks
// as CR LF and a CR that ends the chunk carried into the next; with a limit, the counter
// advances twice a chunk (a limit L lets ceil(L/2) through), and the chunk at which it first
// reaches an odd limit closes the document at the first "{" after "\pard".
DWORD RichChunkStreamLoad(std::uintptr_t Cookie, BYTE* Buffer, LONG Size, LONG* Done);

// EM_STREAMIN of Stream into Rich (plain text when its PlainText is set, into the selection when
// SelectionOnly). Rich text the window refuses is read again from the same place as plain
// text; when that fails too, EOutOfResources "Failed to Load Stream".
void StreamInRichChunks(TwwCustomRichEdit* Rich, TStream* Stream, bool SelectionOnly,
                        int ChunkLimit);

// "Data" as a form stores it: the length (4 bytes, little-endian) and the bytes.
void WriteRichFormData(TStream* Form, TStream* Content);
// The bytes "Data" holds, into Content (nothing for a length of 0). EReadError when the form's
// stream ends early.
void ReadRichFormData(TStream* Form, TStream* Content);
