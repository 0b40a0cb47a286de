// controls/grid/advgrideditors.h: the controls the string grid lays over a cell for the editor
// types its in-place editor does not serve: spin edit, combo box, date or time picker, check box,
// edit with an ellipsis button, value with unit and push button. Each keeps its grid.
#pragma once

#include "controls/grid/advgrid.h"
#include "controls/grid/asgcombo.h"
#include "controls/grid/asgedit.h"
#include "controls/grid/asgspin.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/datetimepicker.h"

#include <functional>
#include <string>

// How an editor takes the grid's keys: a text editor wants the arrows, all keys and Tab while the
// grid's cells take it, and types no Enter; the other controls want the arrows and all keys.
enum class TGridEditorKeys { Text, Control };

// The base of the controls the grid lays over a cell: made hidden and disabled on the grid, which
// shows them; the grid's keys wanted; hidden and written back when the focus leaves for a window
// that is not one of the control's own parts.
template <class TBase, TGridEditorKeys Keys>
class TGridHostedEditor : public TBase {
public:
    explicit TGridHostedEditor(TAdvStringGrid* AGrid);
    TAdvStringGrid* Grid() const { return FGrid; }

    // What TW_MESSAGE_MAP declares, spelled out for a template.
    static const TMessageMap& ClassMessageMap();
    const TMessageMap& MessageMap() const override { return ClassMessageMap(); }

protected:
    void KeyPress(char& Key) override;
    void WMGetDlgCode(TMessage& Message);
    void WMKillFocus(TMessage& Message);
    // A key the editor hands to the grid: Escape gives the editor the cell's text back
    // (Restore); Enter, Up and Down commit Value, which the editor takes back as the cell keeps
    // it (TakeBack), and a refused value keeps the editor open, the key used up; the grid then
    // leaves the editor with the key.
    using TTakeBack = std::function<void(const std::string& Text)>;
    void HandToGrid(Word& Key, TShiftState Shift, const std::string& Value,
                    const TTakeBack& TakeBack, const TTakeBack& Restore);
    void Inherited(TMessage& Message)
    {
        this->InheritedMessage(ClassMessageMap().Parent(), Message);
    }

    TAdvStringGrid* FGrid;
};

// Integers, decimals, dates or times; Enter, Up and Down commit, PageUp, PageDown and End step
// within the limits.
class TGridSpin : public TGridHostedEditor<TAsgSpinEdit, TGridEditorKeys::Text> {
public:
    explicit TGridSpin(TAdvStringGrid* AGrid);
    // A step of the spin button, followed by the grid's spin event of the spin type.
    void UpClick(TObject* Sender) override;
    void DownClick(TObject* Sender) override;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    void SpinClicked();
    // What OnSpinClick reports for the value shown.
    int ClickValue() const;
};

// An editable or list-only combo; completes typed text from its items when the grid's Lookup is
// on.
class TGridCombo : public TGridHostedEditor<TASGComboBox, TGridEditorKeys::Text> {
public:
    explicit TGridCombo(TAdvStringGrid* AGrid);
    // The grid's wheel message steps the item index.
    void WndProc(TMessage& Message) override;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void WMSetFocus(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    bool ListOnly();
    void Lookup();

    bool FLookupAllowed = false;
};

// The date or time picker; keys reach the grid only while the calendar is closed.
class TGridDatePicker : public TGridHostedEditor<TDateTimePicker, TGridEditorKeys::Control> {
public:
    explicit TGridDatePicker(TAdvStringGrid* AGrid);
    bool CalendarOpen() const { return FCalendarOpen; }

protected:
    void DropDown() override;
    void CloseUp() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void WMNCPaint(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    bool FCalendarOpen = false;
};

// Navigation keys hide it and give the grid the focus.
class TGridCheckBox : public TGridHostedEditor<TCheckBox, TGridEditorKeys::Control> {
public:
    explicit TGridCheckBox(TAdvStringGrid* AGrid);

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
};

// Any text, or an integer or decimal number, with a "..." button that asks the grid.
class TGridEditBtn : public TGridHostedEditor<TAsgEditBtn, TGridEditorKeys::Text> {
public:
    explicit TGridEditBtn(TAdvStringGrid* AGrid);
    // The text becomes what the grid's EllipsClick makes of it, all selected.
    void ClickBtn() override;
    // etEditButton, etIntegerButton or etDecimalButton: what may be typed.
    TEditorType EditorType() const { return FEditorType; }
    void SetEditorType(TEditorType Value) { FEditorType = Value; }

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(char& Key) override;

private:
    TEditorType FEditorType = etEditButton;
};

// A number with its unit: the cell's digits and separators are the text, the rest the unit.
class TGridUnitEditBtn : public TGridHostedEditor<TAsgUnitEditBtn, TGridEditorKeys::Text> {
public:
    explicit TGridUnitEditBtn(TAdvStringGrid* AGrid);
    // Splits a cell's text into the two parts.
    void SetValue(const std::string& Value);
    // The number followed by the unit, as the cell keeps it.
    std::string Value() const;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
};

// A push button over the cell whose click asks the grid's EllipsClick for a new caption.
class TGridButton : public TGridHostedEditor<TButton, TGridEditorKeys::Control> {
public:
    explicit TGridButton(TAdvStringGrid* AGrid);
    void Click() override;

protected:
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
};
