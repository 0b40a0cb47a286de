// dataaware/edit/wwdbpicture.cpp: the picture settings, kept in the edit or in the dataset.
#include "dataaware/edit/wwdbpicture.h"

#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwpicturemasks.h"
#include "dataaware/edit/wwdbedit.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/rtl/properties.h"
#include "platform/ui/dialogservice.h"

TwwDBPicture::TwwDBPicture(TWinControl* AOwner) : FOwner(AOwner)
{
    // The properties are published on the first construction. The call runs only once, so later
    // constructions do no extra work.
    PublishDBPicture();
}

TwwDBCustomEdit* TwwDBPicture::BoundEdit() const
{
    // Returns null when the owner is not a TwwDBCustomEdit. IsFromDataSet is then false, so the
    // dataset paths guarded by it never see a null edit.
    return dynamic_cast<TwwDBCustomEdit*>(FOwner);
}

bool TwwDBPicture::IsFromDataSet() const
{
    if (!FPictureMaskFromDataSet)
        return false;
    TwwDBCustomEdit* Edit = BoundEdit();
    // All four are needed: the flag, a data source, a field name, and a dataset whose PictureMasks
    // property can be read.
    if (Edit == nullptr || Edit->DataSource() == nullptr || Edit->DataField().empty())
        return false;
    TDataSet* DataSet = Edit->DataSource()->DataSet();
    return DataSet != nullptr && wwcommon::ReadPictureMasksProperty(DataSet) != nullptr;
}

void TwwDBPicture::RefreshFromDataSet()
{
    if (!IsFromDataSet())
        return;
    TwwDBCustomEdit* Edit = BoundEdit();
    // The flag is taken only along with a non-empty mask, so an empty entry keeps the earlier
    // FAutoFill.
    bool AutoFillFlag = true, Second = true;
    std::string Mask;
    wwcommon::LookupPictureMask(Edit->DataSource()->DataSet(), Edit->DataField(), true,
                                AutoFillFlag, Second, Mask);
    FPictureMask = Mask;
    if (!Mask.empty())
        FAutoFill = AutoFillFlag;
}

std::string TwwDBPicture::PictureMask() const
{
    // The mask is looked up in the dataset on every call. FPictureMask is returned only when the
    // mask does not come from the dataset.
    if (IsFromDataSet()) {
        TwwDBCustomEdit* Edit = BoundEdit();
        bool AutoFillFlag = true, Second = true;
        std::string Mask;
        wwcommon::LookupPictureMask(Edit->DataSource()->DataSet(), Edit->DataField(), true,
                                    AutoFillFlag, Second, Mask);
        return Mask;
    }
    return FPictureMask;
}

bool TwwDBPicture::AutoFill() const
{
    if (IsFromDataSet()) {
        TwwDBCustomEdit* Edit = BoundEdit();
        bool AutoFillFlag = true, Second = true;
        std::string Mask;
        wwcommon::LookupPictureMask(Edit->DataSource()->DataSet(), Edit->DataField(), true,
                                    AutoFillFlag, Second, Mask);
        // Example: an empty entry gives the stored FAutoFill, and a non-empty entry gives the
        // entry's own flag.
        return Mask.empty() ? FAutoFill : AutoFillFlag;
    }
    return FAutoFill;
}

bool TwwDBPicture::AllowInvalidExit() const
{
    return !IsFromDataSet() && FAllowInvalidExit;
}

void TwwDBPicture::SetAllowInvalidExit(bool Value)
{
    if (!IsFromDataSet())
        FAllowInvalidExit = Value;
}

void TwwDBPicture::WriteToDataSet(const std::string& Mask, bool AutoFillFlag)
{
    // Requires an owner that is a TwwDBCustomEdit with a data source, because both are
    // dereferenced without a check.
    TwwDBCustomEdit* Edit = BoundEdit();
    wwcommon::WritePictureMaskEntry(Edit->DataSource()->DataSet(), Edit->DataField(), Mask, false,
                                    true, true, false, AutoFillFlag);
}

void TwwDBPicture::SetPictureMask(const std::string& Value)
{
    if (IsFromDataSet()) {
        TwwDBCustomEdit* Edit = BoundEdit();
        auto* Table = dynamic_cast<TTable*>(Edit->DataSource()->DataSet());
        // If the dataset is a table that already stores a mask for the field, a warning is shown
        // and neither the entry nor FPictureMask changes.
        if (Table != nullptr &&
            !wwcommon::GetTableStoredPictureMask(Table, Edit->DataField()).empty()) {
            MessageDlg("Picture mask already defined in Paradox table. ", mtWarning,
                       TMsgDlgButtons{mbOK}, 0);
            return;
        }
        TwwDBCustomEdit* E = BoundEdit();
        wwcommon::WritePictureMaskEntry(E->DataSource()->DataSet(), E->DataField(), Value, false,
                                        false, true, false, false);
    }
    // The stored mask always follows the new value, so it still holds that value once the source
    // is no longer the dataset.
    FPictureMask = Value;
}

void TwwDBPicture::SetAutoFill(bool Value)
{
    if (IsFromDataSet()) {
        TwwDBCustomEdit* Edit = BoundEdit();
        // Writes the current effective mask together with the new flag.
        wwcommon::WritePictureMaskEntry(Edit->DataSource()->DataSet(), Edit->DataField(),
                                        PictureMask(), false, true, false, false, Value);
    }
    FAutoFill = Value;
}

void TwwDBPicture::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwDBPicture*>(Source)) {
        // The source's effective values are read through its getters, so a dataset-sourced mask
        // arrives as plain stored values. PictureMaskFromDataSet and AllowInvalidExit are not
        // copied.
        FPictureMask = Other->PictureMask();
        FAutoFill = Other->AutoFill();
        return;
    }
    TPersistent::Assign(Source);
}

void PublishDBPicture()
{
    static const bool Done = [] {
        TPublished<TwwDBPicture>()
            .Property("PictureMaskFromDataSet", &TwwDBPicture::PictureMaskFromDataSet,
                      &TwwDBPicture::SetPictureMaskFromDataSet)
            .Default(true)
            .Property("PictureMask", &TwwDBPicture::PictureMask, &TwwDBPicture::SetPictureMask)
            .Property("AutoFill", &TwwDBPicture::AutoFill, &TwwDBPicture::SetAutoFill)
            .Default(true)
            .Property("AllowInvalidExit", &TwwDBPicture::AllowInvalidExit,
                      &TwwDBPicture::SetAllowInvalidExit)
            .Default(false);
        return true;
    }();
    (void)Done;
}
