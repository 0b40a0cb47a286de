// platform/dbctrls/dbimage.h: TDBImage, a graphic field's bitmap shown in a window of its own:
// at its size, centred, or stretched to the control. A picture given while the dataset edits
// is written back as bitmap bytes on post; Delete clears it, Escape brings the field's back.
#pragma once

#include "platform/dbctrls/fielddatalink.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <memory>
#include <string>

class TDataSource;
class TField;
class TPicture;

class TDBImage : public TCustomControl {
public:
    explicit TDBImage(TComponent* AOwner);
    ~TDBImage() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* Value);
    const std::string& DataField() const;
    void SetDataField(const std::string& Value);
    TField* Field() const;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    bool ReadOnly() const;
    void SetReadOnly(bool Value);
    TPicture* Picture() const { return FPicture.get(); }
    void SetPicture(const TPicture* Value);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool Value);
    bool Center() const { return FCenter; }
    void SetCenter(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    void CMExit(TMessage& Message);
    void CMGetDataLink(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void DataChange(TObject* Sender);
    void UpdateData(TObject* Sender);
    void PictureChanged(TObject* Sender);
    // Where the picture goes in the client area.
    TRect DestRect() const;

    std::unique_ptr<TFieldDataLink> FDataLink;
    std::unique_ptr<TPicture> FPicture;
    TComponentRef<TDataSource> FDataSourceRef{this, [this] { SetDataSource(nullptr); }};
    bool FStretch = false;
    bool FCenter = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FLoading = false;
};

// Makes TDBImage and its published properties known to the component stream; idempotent.
void PublishDBImage();
