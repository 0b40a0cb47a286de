// dataaware/dialogs/wwkeycombo.h: TwwKeyCombo, a drop-down list of a dataset's indexes shown by
// the label of each index's first field (or by index name); choosing one switches the dataset's
// order, so a search box then searches that field. TwwKeyDataLink tells it of the dataset. The
// lists and the choice of index are wwkeycomboindexes'.
#pragma once

#include "dataaware/edit/wwdbcombobox.h"
#include "platform/db/datasource.h"

#include <functional>
#include <memory>
#include <string>

class TwwCustomDBGrid;
class TwwKeyCombo;

using TwwKeyComboCloseUpEvent = std::function<void(TwwKeyCombo* Sender, bool Select)>;

class TwwKeyDataLink : public TDataLink {
public:
    explicit TwwKeyDataLink(TwwKeyCombo* Combo) : FCombo(Combo) {}

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;

private:
    TwwKeyCombo* FCombo;
};

class TwwKeyCombo : public TwwDBCustomComboBox {
public:
    explicit TwwKeyCombo(TComponent* AOwner);
    ~TwwKeyCombo() override;

    // The source whose dataset's indexes are listed; one without index information is refused
    // with a message.
    TDataSource* DataSource() const { return FDataLink->DataSource(); }
    void SetDataSource(TDataSource* Value);
    bool ShowAllIndexes() const { return FShowAllIndexes; }
    void SetShowAllIndexes(bool Value);
    const std::string& PrimaryKeyName() const { return FPrimaryKeyName; }
    void SetPrimaryKeyName(const std::string& Value) { FPrimaryKeyName = Value; }

    // Rebuilds the entries and selects the current index's; a grid decides which fields count
    // as shown.
    void RefreshIndexList(TwwCustomDBGrid* Grid = nullptr);
    // Only the selection follows the current index (the entries stay while they name fields).
    void RefreshIndexSelection();

    // Slots of its own.
    virtual void DataSetChanged();
    virtual bool UsesFieldNameIndexes(TDataSet* DataSet);

    void DropDown() override;
    void CloseUp(bool Accept) override;

    TwwKeyComboCloseUpEvent OnCloseUp;

protected:
    void Change() override;

private:
    void Refresh(TwwCustomDBGrid* Grid, bool KeepList);
    void ShowEntries(const std::vector<std::string>& Entries, bool KeepList);
    void SelectEntry(const std::string& Entry, bool HasEntry);
    void SwitchIndex();

    std::unique_ptr<TwwKeyDataLink> FDataLink;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    bool FShowAllIndexes = false;
    std::string FPrimaryKeyName = "PrimaryKey";
    bool FIndexSwitching = false;
    bool FRefreshing = false; // the combo's own selection changes are no user's choice
};

void PublishKeyCombo();
