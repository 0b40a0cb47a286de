// dataaware/edit/wwcombostringlist.h: TwwComboStringList, the combo box's Items, which tell
// the combo of every added, inserted, deleted or exchanged line and of clearing, so that its
// drop-down list is filled again before it is next used.
#pragma once

#include "platform/rtl/stringlist.h"

#include <functional>

class TwwComboStringList : public TStringList {
public:
    int Add(const std::string& S) override;
    int AddObject(const std::string& S, TObject* AObject) override;
    void Insert(int Index, const std::string& S) override;
    void InsertObject(int Index, const std::string& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;

    // The combo's items-changed flag.
    std::function<void()> OnItemsChanged;

protected:
    void AddLine(std::string&& S) override;

private:
    void ItemsChanged();
};
