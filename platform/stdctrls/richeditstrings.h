// platform/stdctrls/richeditstrings.h: TRichEditStrings, a rich edit's Lines: its lines as the
// window lays them out, read whole and changed through the selection, and the whole text loaded
// and saved as rich text (or plain text) through the control's converter.
#pragma once

#include "platform/rtl/stringlist.h"
#include "platform/ui/wintypes.h"

class TCustomRichEdit;

class TRichEditStrings : public TStrings {
public:
    explicit TRichEditStrings(TCustomRichEdit* RichEdit) : FRichEdit(RichEdit) {}

    // A window line without its break, however long.
    std::string Get(int Index) const override;
    // The lines, less an empty last one.
    int Count() const override;
    void Put(int Index, const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;

    // Whole-text transfers: rich text unless PlainText. Text that is not rich text is read as
    // plain text; when that fails too, EOutOfResources "Failed to Load Stream".
    void LoadFromStream(TStream* Stream) override;
    void LoadFromFile(const std::string& FileName) override;
    void SaveToStream(TStream* Stream) const override;
    // Through the atomic rewrite: the old file stays whole until the new one is.
    void SaveToFile(const std::string& FileName) const override;

    bool PlainText() const { return FPlainText; }
    void SetPlainText(bool Value) { FPlainText = Value; }

protected:
    void SetUpdateState(bool Updating) override;

private:
    LRESULT Send(UINT Msg, WPARAM WParam, LPARAM LParam) const;

    TCustomRichEdit* FRichEdit;
    bool FPlainText = false;
};
