// dataaware/grid/wwgridediting.h: the grid's editing state: the per-field picture masks and
// control types, the embedded-control options and the control bound to the current cell.
#pragma once

#include "platform/rtl/sets.h"
#include "platform/rtl/stringlist.h"

#include <memory>

class TwwCustomDBGrid;
class TWinControl;

enum TwwEditControlOption {
    ecoCheckboxSingleClick,
    ecoSearchOwnerForm,
    ecoDisableCustomControls,
    ecoDisableDateTimePicker,
    ecoDisableEditorIfReadOnly,
};
using TwwEditControlOptions = TSet<TwwEditControlOption>;

class TwwGridEditing {
public:
    explicit TwwGridEditing(TwwCustomDBGrid& Grid);
    ~TwwGridEditing();

    TStringList* ControlType() const { return FControlType.get(); }
    TStringList* PictureMasks() const { return FPictureMasks.get(); }
    TwwEditControlOptions EditControlOptions() const { return FEditControlOptions; }
    void SetEditControlOptions(TwwEditControlOptions Value) { FEditControlOptions = Value; }
    bool ControlInfoInDataset() const { return FControlInfoInDataset; }
    void SetControlInfoInDataset(bool Value) { FControlInfoInDataset = Value; }
    bool PictureMaskFromDataSet() const { return FPictureMaskFromDataSet; }
    void SetPictureMaskFromDataSet(bool Value) { FPictureMaskFromDataSet = Value; }
    // The embedded control bound to the current cell, or nil.
    TWinControl* ActiveControl() const { return FActiveControl; }
    // The control a column's ControlType line names; nil when there is none.
    TWinControl* FindControlForCell(int GridCol);
    // The column is edited by the published grid's in-cell date-time picker.
    bool IsDateTimePicker(int GridCol);
    // The editor's text fails its picture mask and the mask allows no invalid exit: the
    // failure is reported and the edit is not written.
    bool RefusesWrite();

private:
    [[maybe_unused]] TwwCustomDBGrid& FGrid;
    std::unique_ptr<TStringList> FControlType;
    std::unique_ptr<TStringList> FPictureMasks;
    TwwEditControlOptions FEditControlOptions{ecoSearchOwnerForm};
    bool FControlInfoInDataset = true;
    bool FPictureMaskFromDataSet = true;
    TWinControl* FActiveControl = nullptr;
};
