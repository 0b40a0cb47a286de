// platform/dbctrls/dbmemo.h: TDBMemo, a memo bound to one field (a memo field's whole text, or
// any field's text). Its window is read-only until the dataset edits; a typed key puts the
// dataset into edit first, Escape brings the field's text back, leaving writes the text.
#pragma once

#include "platform/dbctrls/fielddatalink.h"
#include "platform/stdctrls/memo.h"

#include <memory>
#include <string>

class TDataSource;
class TField;

class TDBMemo : public TCustomMemo {
public:
    explicit TDBMemo(TComponent* AOwner);
    ~TDBMemo() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    const std::string& DataField() const;
    void SetDataField(const std::string& Value);
    TField* Field() const;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    bool ReadOnly() const;
    void SetReadOnly(bool Value);

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void Change() override;

    void CMExit(TMessage& Message);
    void CMGetDataLink(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void DataChange(TObject* Sender);
    void EditingChange(TObject* Sender);
    void UpdateData(TObject* Sender);

    std::unique_ptr<TFieldDataLink> FDataLink;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    bool FShowing = false;
};

// Makes TDBMemo and its published properties known to the component stream; idempotent.
void PublishDBMemo();
