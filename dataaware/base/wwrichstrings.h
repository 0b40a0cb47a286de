// dataaware/base/wwrichstrings.h: TwwRichEditStrings, the Lines of the library's rich edit. Line
// access and whole-text transfers go to the class library's own lines object of the control
// (whole lines however long; rich text read again as plain text when it is none); assigning the
// whole text keeps the change notification quiet, and adding lines the selection event.
#pragma once

#include "platform/rtl/stringlist.h"

class TwwCustomRichEdit;

class TwwRichEditStrings : public TStrings {
public:
    explicit TwwRichEditStrings(TwwCustomRichEdit* RichEdit) : FRichEdit(RichEdit) {}

    std::string Get(int Index) const override;
    // The lines, less an empty last one.
    int Count() const override;
    // A negative index or a line that does not exist changes nothing.
    void Put(int Index, const std::string& S) override;
    // Before line Index; after the last line only when that one holds something.
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;

    void LoadFromStream(TStream* Stream) override;
    void LoadFromFile(const std::string& FileName) override;
    void SaveToStream(TStream* Stream) const override;
    void SaveToFile(const std::string& FileName) const override;

    // The whole text, line by line, without EN_CHANGE on the way.
    void SetText(const std::string& Value);
    // The lines added without OnSelectionChange firing for each.
    void AddStrings(const TStrings* Strings);

protected:
    void SetUpdateState(bool Updating) override;

private:
    TStrings* Inherited() const;

    TwwCustomRichEdit* FRichEdit;
};
