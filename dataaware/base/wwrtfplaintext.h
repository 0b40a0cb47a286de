// dataaware/base/wwrtfplaintext.h: rich text read as plain text through a hidden rich edit. A
// caller that converts many values (a search over a memo field) keeps the stream and the rich
// edit between calls, so both are made once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

class TMemoryStream;
class TRichEdit;
class TComponent;

// Buffer (rich text, or plain text, which reads as itself) as the plain text it shows, whole at
// its own length. Stream and RichEdit are made on first use: the rich edit hidden, owned by
// Owner and parented to it when it is a control (else to the application's window).
std::string RtfBufferToPlainText(TComponent* Owner, std::string_view Buffer,
                                 std::unique_ptr<TMemoryStream>& Stream, TRichEdit*& RichEdit);
