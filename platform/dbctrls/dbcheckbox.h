// platform/dbctrls/dbcheckbox.h: TDBCheckBox, a check box bound to one field: checked, unchecked
// or grayed (null, or a text that is neither value) by the field's value, and a click writes
// it back once the dataset edits.
#pragma once

#include "platform/dbctrls/fielddatalink.h"
#include "platform/stdctrls/checkbox.h"

#include <memory>
#include <string>

class TDataSource;
class TField;

class TDBCheckBox : public TCustomCheckBox {
public:
    explicit TDBCheckBox(TComponent* AOwner);
    ~TDBCheckBox() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    const std::string& DataField() const;
    void SetDataField(const std::string& Value);
    TField* Field() const;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    // The texts that mean checked and unchecked, alternatives separated by ";" (compared
    // without case); the first one is written. A Boolean field ignores them.
    const std::string& ValueChecked() const { return FValueChecked; }
    void SetValueChecked(const std::string& Value);
    const std::string& ValueUnchecked() const { return FValueUnchecked; }
    void SetValueUnchecked(const std::string& Value);

protected:
    void Toggle() override;
    void KeyPress(char& Key) override;

    void CMExit(TMessage& Message);
    void CMGetDataLink(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TCheckBoxState FieldState() const;
    void DataChange(TObject* Sender);
    void UpdateData(TObject* Sender);

    std::unique_ptr<TFieldDataLink> FDataLink;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    std::string FValueChecked = "True";
    std::string FValueUnchecked = "False";
};

// Makes TDBCheckBox and its published properties known to the component stream; idempotent.
void PublishDBCheckBox();
