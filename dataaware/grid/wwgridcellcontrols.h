// dataaware/grid/wwgridcellcontrols.h: TwwGridCellControls, the published grid's part that shows
// the current cell through a real control: the controls its ControlType names prepared as the
// grid's children, bound, placed over the current cell, shown after a paint and hidden on moves;
// the in-cell date-time picker the grid makes itself; the text of a cell (memo, rich text, link
// and control cells); check-box cells toggled; memo cells opened in the memo dialog; and the
// keys, characters and clicks that reach those controls.
#pragma once

#include "dataaware/grid/wwmemodialog.h"
#include "platform/forms/controltypes.h"
#include "platform/rtl/component.h"
#include "platform/stdctrls/grids.h"

#include <functional>
#include <memory>
#include <string>

class TField;
class TInplaceEdit;
class TWinControl;
class TwwCustomDBGrid;
class TwwDBCustomDateTimePicker;
class TwwDBDateTimePicker;
class TwwDBGrid;
class TwwDBRichEdit;
class TwwMemoDialog;

using TwwMemoOpenEvent = std::function<void(TwwDBGrid* Grid, TwwMemoDialog* MemoDialog)>;
using TwwMemoCloseEvent = std::function<void(TwwDBGrid* Grid, bool Cancel)>;
using TwwCreateDateTimePickerEvent =
    std::function<void(TObject* Sender, TwwDBCustomDateTimePicker* ADateTimePicker)>;

class TwwGridCellControls {
public:
    explicit TwwGridCellControls(TwwDBGrid& Grid);
    ~TwwGridCellControls();
    TwwGridCellControls(const TwwGridCellControls&) = delete;
    TwwGridCellControls& operator=(const TwwGridCellControls&) = delete;

    TwwMemoAttributes MemoAttributes() const { return FMemoAttributes; }
    void SetMemoAttributes(TwwMemoAttributes Value) { FMemoAttributes = Value; }
    // Rich text in cells is loaded whole instead of its beginning only.
    bool LoadAllRTF() const { return FLoadAllRTF; }
    void SetLoadAllRTF(bool Value) { FLoadAllRTF = Value; }

    // The embedded control standing over the current cell, or nil.
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* Value);
    // Made on first need, owned by the grid.
    TwwDBDateTimePicker* DateTimePicker() const;
    // The current cell was drawn by its control during the last paint.
    bool DrawnByControl() const { return FDrawnByControl; }

    TwwMemoOpenEvent OnMemoOpen;
    TwwMemoCloseEvent OnMemoClose;
    TwwCreateDateTimePickerEvent OnCreateDateTimePicker;

    // The controls named in ControlType become the grid's hidden children bound to its data.
    void PrepareEmbeddedControls(bool Force = false);
    // Prepared again, the grid laid out again, the active control kept only when it may show.
    void PrepareCellControls();
    // The cell's own painting, or its control standing over it: false when the grid paints it.
    bool DrawCell(int ACol, int ARow, const TRect& R, TGridDrawState State);
    // A paint starts: nothing drawn by a control yet.
    void BeginPaint() { FDrawnByControl = false; }
    // After every paint: the active control shown (and focused) or the in-place editor.
    void ShowActiveControl();
    // The active control hidden; the focus back to the grid first when it had it (an abort
    // when the grid cannot take it).
    void HideCellControl();
    // Binds the current cell's control (or the date picker) and places it on the cell.
    void PlaceCellControl();
    TwwDBDateTimePicker* CreateDateTimePicker();
    void DoCreateDateTimePicker(TwwDBDateTimePicker* Picker);

    bool IsControlCell(int ACol, int ARow);
    // The control may stand over the current cell (it exists, and the grid allows controls or
    // it is an expand button).
    bool MayShowControl(TWinControl* Control, int GridCol);
    // The core's answer, but no editor over control and memo cells.
    bool CanEditShow(bool CoreAnswer);
    std::string GetCellText(int DataCol);
    // The check-box cell flipped between its two values.
    void ToggleCheckBoxCell(int ACol, int ARow);
    // The current memo cell edited in the memo dialog.
    void ShowMemoDialog();
    // The hidden rich edit that turns rich text into plain text.
    TwwDBRichEdit* FindRichEditControl();

    // A visible active control writes its value after the core's post.
    void AfterUpdateData();
    // Column enter: the control placed first. Column exit: the control hidden.
    void ColEnter();
    void ColExit();
    // Before the core: Alt+Down opens a visible control; true when consumed.
    bool KeyDownBefore(Word& Key, TShiftState Shift);
    void KeyDownAfter(Word Key, TShiftState Shift);
    // True when the character went to a control (or was dropped); false: the base grid's.
    bool KeyPress(char& Key);
    // A left click on a check-box cell (single click with ecoCheckboxSingleClick).
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    // After the grid's own double click: a rich-text cell's control gets F2, a memo cell opens
    // its dialog, a check-box cell toggles (without ecoCheckboxSingleClick).
    void DblClick();

    // The control's field is the cell's "CheckBox" with its two values.
    bool CheckBoxValues(int GridCol, std::string& Checked, std::string& Unchecked);

private:
    void KeepEditorOnCell(TInplaceEdit* Editor);
    // The control bound: a child of the grid on its data and field, flat, placed on the cell.
    void BindControl(TWinControl* Control);
    TRect MirroredIfRightToLeft(TRect R) const;
    // The control type of the current column's field ("" when none).
    std::string ControlTypeAt(int GridCol);
    bool CellAcceptsTyping();
    bool IsCheckBoxColumn(int GridCol);
    std::string RichText(TField* F);

    TwwDBGrid& FGrid;
    TComponentRef<TwwDBDateTimePicker> FPicker;
    TComponentRef<TwwDBRichEdit> FRichEdit;
    TwwMemoAttributes FMemoAttributes = wwDefaultMemoAttributes;
    bool FLoadAllRTF = false;
    bool FPrepared = false;
    bool FDrawnByControl = false;
    bool FDrawing = false;
};
