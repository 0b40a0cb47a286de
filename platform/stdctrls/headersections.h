// platform/stdctrls/headersections.h: THeaderSections, the header control's Sections: a TStrings
// whose lines are the sections' texts, each line carrying its section's width wherever the line
// goes (inserted, moved, exchanged).
#pragma once

#include "platform/rtl/stringlist.h"

#include <functional>
#include <string>
#include <vector>

class THeaderSections : public TStrings {
public:
    // A new section starts this wide.
    static constexpr int DefaultWidth = 64;

    int Count() const override { return static_cast<int>(FItems.size()); }
    std::string Get(int Index) const override;
    void Put(int Index, const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;
    void Move(int CurIndex, int NewIndex) override;
    // From another header's sections the widths come along; from other lists the lines only.
    void Assign(const TPersistent* Source) override;

    // Index errors raise EStringListError as the list's lines do; a negative width counts as 0.
    int Width(int Index) const;
    void SetWidth(int Index, int Value);

    // Told after every change, once when an update ends.
    std::function<void()> OnChange;

protected:
    void SetUpdateState(bool Updating) override;

private:
    struct TSection {
        std::string Text;
        int Width = DefaultWidth;
    };
    void Check(int Index) const;
    void Changed();

    std::vector<TSection> FItems;
};
