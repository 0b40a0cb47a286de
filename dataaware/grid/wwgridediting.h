// dataaware/grid/wwgridediting.h: the grid's editing state: the per-field picture masks and
// control types, the embedded-control options and the control bound to the current cell.
#pragma once

#include "dataaware/edit/wwmaskedit.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/component.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/stringlist.h"

#include <memory>
#include <string>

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
    // The embedded control bound to the current cell, or nil (forgotten when it goes).
    TWinControl* ActiveControl() const { return FActiveControl; }
    void SetActiveControl(TWinControl* Value) { FActiveControl = Value; }
    // The published grid's in-cell date-time picker, nil in the core.
    TWinControl* DateTimePicker() const { return FDateTimePicker; }
    void SetDateTimePicker(TWinControl* Value) { FDateTimePicker = Value; }
    // The control a column's ControlType line names (not on a record view), else the picker
    // for a date-time field; nil when there is none.
    TWinControl* FindControlForCell(int GridCol);
    // The windowed control Name stands for (wwgridembedded.h).
    TWinControl* FindEmbeddedControl(const std::string& Name);
    // After a move: the current cell's control (when it may be used) becomes the active one and,
    // sitting on the grid, is moved over the cell. Showing and hiding it are the published
    // grid's.
    void PlaceEmbeddedControl();
    // The control was hidden: no control is active.
    void ClearActiveControl() { FActiveControl = nullptr; }
    // The column is edited by the published grid's in-cell date-time picker.
    bool IsDateTimePicker(int GridCol);
    // The editor's text fails its picture mask and the mask allows no invalid exit: the
    // failure is reported and the edit is not written.
    bool RefusesWrite();
    // The field's PictureMasks entry: the dataset's list when PictureMaskFromDataSet and the
    // dataset has one (its table's own mask winning), else the grid's.
    void LookupPictureMask(const std::string& FieldName, bool& AutoFill, bool& UsePictureMask,
                           std::string& Mask);
    // Text passes when empty, without a mask in use, or complete under it; OnCheckValue hears
    // the answer with the editor as sender.
    bool CheckValue(TObject* Editor, const std::string& Text);

    TwwValidateEvent OnCheckValue;

private:
    TwwCustomDBGrid& FGrid;
    std::unique_ptr<TStringList> FControlType;
    std::unique_ptr<TStringList> FPictureMasks;
    TwwEditControlOptions FEditControlOptions{ecoSearchOwnerForm};
    bool FControlInfoInDataset = true;
    bool FPictureMaskFromDataSet = true;
    TComponentRef<TWinControl> FActiveControl;
    TComponentRef<TWinControl> FDateTimePicker;
};
