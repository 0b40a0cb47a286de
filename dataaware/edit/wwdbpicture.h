// dataaware/edit/wwdbpicture.h: TwwDBPicture, the picture-mask settings of an edit: the mask,
// auto-fill and whether leaving with an unfinished text is allowed. While the mask comes from
// the dataset's PictureMasks list the settings read and write that list's entry for the field.
#pragma once

#include "platform/rtl/object.h"

#include <string>

class TwwDBCustomEdit;
class TWinControl;

class TwwDBPicture : public TPersistent {
public:
    explicit TwwDBPicture(TWinControl* AOwner);

    void Assign(const TPersistent* Source) override;

    bool PictureMaskFromDataSet() const { return FPictureMaskFromDataSet; }
    void SetPictureMaskFromDataSet(bool Value) { FPictureMaskFromDataSet = Value; }
    std::string PictureMask() const;
    void SetPictureMask(const std::string& Value);
    bool AutoFill() const;
    void SetAutoFill(bool Value);
    // Always False while the mask comes from the dataset.
    bool AllowInvalidExit() const;
    void SetAllowInvalidExit(bool Value);

    // Whether the mask is the dataset's (the owner is bound to a field of a dataset that
    // publishes PictureMasks and PictureMaskFromDataSet is on).
    bool IsFromDataSet() const;
    // Reads the dataset's entry into the stored mask and flag.
    void RefreshFromDataSet();
    // Writes mask and flag into the dataset's entry (an empty mask removes it).
    void WriteToDataSet(const std::string& Mask, bool AutoFillFlag);
    // The stored values, whatever the source.
    const std::string& StoredMask() const { return FPictureMask; }
    bool StoredAutoFill() const { return FAutoFill; }
    TWinControl* Owner() const { return FOwner; }

private:
    TwwDBCustomEdit* BoundEdit() const;

    TWinControl* FOwner;
    bool FPictureMaskFromDataSet = true;
    std::string FPictureMask;
    bool FAutoFill = true;
    bool FAllowInvalidExit = false;
};

// Makes TwwDBPicture's properties known to the component stream; idempotent.
void PublishDBPicture();
