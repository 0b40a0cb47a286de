/*
 * Turns a buffer into the text a rich edit shows. It writes the buffer into a memory stream and
 * loads that into a hidden TRichEdit. Both are created through the caller's references on the
 * first call and reused after that.
 */
#include "dataaware/base/wwrtfplaintext.h"

#include "platform/rtl/stream.h"
#include "platform/stdctrls/customrichedit.h"
#include "platform/stdctrls/richeditstrings.h"
#include "platform/ui/application.h"

std::string RtfBufferToPlainText(TComponent* Owner, std::string_view Buffer,
                                 std::unique_ptr<TMemoryStream>& Stream, TRichEdit*& RichEdit)
{
    if (!Stream)
        Stream = std::make_unique<TMemoryStream>();
    // The stream is cleared on each call, so a shorter buffer leaves nothing of the previous one
    // behind.
    Stream->Clear();
    if (!Buffer.empty())
        Stream->Write(Buffer.data(), static_cast<int64_t>(Buffer.size()));
    if (RichEdit == nullptr) {
        RichEdit = new TRichEdit(Owner);
        RichEdit->SetVisible(false);
        if (auto* Parent = dynamic_cast<TWinControl*>(Owner))
            RichEdit->SetParent(Parent);
        else if (Application != nullptr)
            RichEdit->SetParentWindow(Application->Handle());
    }
    // Plain text is switched off each time, so the loader parses rich text even if something else
    // changed the setting.
    RichEdit->SetPlainText(false);
    Stream->SetPosition(0);
    RichEdit->RichLines()->LoadFromStream(Stream.get());
    // The whole text, however long: the caller sizes nothing.
    return RichEdit->Text();
}
