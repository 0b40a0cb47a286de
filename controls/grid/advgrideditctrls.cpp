// The string grid's editor controls: the keys each hands to the grid, the commit step that
// validates a value before a key leaves the cell, and what each does on its own.
#include "controls/grid/advgrideditors.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/comboboxwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/sound.h"
#include "platform/ui/window.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <cmath>

namespace {

// The character codes KeyPress delivers for Backspace and Tab; both number filters below let them
// through so a number can still be erased and the control left.
constexpr char Backspace = 8;
constexpr char Tab = 9;

// Past the start of the grid's destruction its controls no longer call it.
bool GridAlive(const TAdvStringGrid* Grid, const TComponent* Control)
{
    // Either the grid or the control being in csDestroying is enough to stop the call.
    return !Grid->ComponentState().Contains(csDestroying) &&
           !Control->ComponentState().Contains(csDestroying);
}

// Every control makes the grid hide and write it back when the focus leaves it for a window
// that is not one of its own parts (the button of an edit, say).
void LeaveOnFocusLoss(TWinControl* Control, TAdvStringGrid* Grid, const TMessage& Message)
{
    if (!GridAlive(Grid, Control))
        return;
    // WM_KILLFOCUS carries the window that gains the focus in WParam; zero means the focus went to
    // no window.
    const auto To = static_cast<HWND>(Message.WParam);
    // A window inside the control, such as its button or drop-down, keeps the editor open; any
    // other target, or none, hides it and writes its value back.
    if (To != 0 && Control->HandleAllocated() && IsChild(Control->Handle(), To))
        return;
    // HideEditorControl returns at once when nothing is shown, so a second focus loss during
    // hiding does no harm.
    Grid->HideEditorControl();
}

// The keys a control hands to the grid must reach it rather than the form; Tab only while the
// grid's cells take it.
void WantGridKeys(TMessage& Message, const TAdvStringGrid* Grid)
{
    // Arrows and all keys are asked for so the control's KeyDown sees Enter, Escape and the arrows
    // and can hand them to the grid instead of the dialog navigation.
    Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS;
    // DLGC_WANTTAB is also cleared when goTabs is off, since the inherited answer may have set it;
    // Tab then moves between the form's controls.
    if (Grid->Options().Contains(goTabs))
        Message.Result |= DLGC_WANTTAB;
    else
        Message.Result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
}

template <class TEdit>
void CaretToEnd(TEdit* Edit)
{
    // The caret goes after the last character with nothing selected, so the next key appends
    // rather than replacing a selection.
    Edit->SetSelStart(static_cast<int>(Edit->Text().size()));
    Edit->SetSelLength(0);
}

// The commit step: Value goes to the current cell and is validated; the control takes the cell's
// text back (TakeBack) either way. A refused value keeps the control open, the caret at the end.
template <class TEdit, class TTakeBack>
bool CommitValue(TEdit* Edit, TAdvStringGrid* Grid, const std::string& Value, TTakeBack TakeBack)
{
    // Written before validation so the cell holds the new value while it is checked.
    Grid->SetCurrentCellText(Value);
    const bool Valid = Grid->ValidateCell(Value);
    // The control gets the cell's text as it stands after validation, not Value, so it shows what
    // the cell kept.
    TakeBack(Grid->CurrentCellText());
    if (!Valid) {
        CaretToEnd(Edit);
        Edit->Invalidate();
    }
    // True lets the key go on to the grid; false tells the caller to swallow it and stay in the
    // control.
    return Valid;
}

// Only these three keys validate before leaving; Tab, Escape and the page keys are handed on
// without it.
bool IsCommitKey(Word Key)
{
    return Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN;
}

// Past the shown control: hidden and written back, the grid focused.
void BackToGrid(TAdvStringGrid* Grid)
{
    // Hidden first, so when the grid takes the focus the control's own kill-focus handling finds
    // nothing left to hide.
    Grid->HideEditorControl();
    if (Grid->CanFocus())
        Grid->SetFocus();
}

// The in-place editor's rule of the signed integer type: a minus only at the start of a text that
// has none.
bool AcceptsSignedChar(char Key, const std::string& Text, int SelStart)
{
    // Backspace and Tab always pass, or the filter would block erasing and leaving.
    if (Key == Backspace || Key == Tab || IsAsciiDigit(Key))
        return true;
    // Text "12" with the caret at 0 takes '-' and becomes "-12"; a caret at 1, or a text that
    // already holds a minus anywhere, refuses it, even when that minus is selected.
    return Key == '-' && SelStart == 0 && Text.find('-') == std::string::npos;
}

// Take the key, drop it silently, or drop it with a beep.
enum TCharVerdict { cvTake, cvDrop, cvBeep };

// The in-place editor's rule of the decimal type: one decimal mark, one leading minus; a refused
// minus beeps, other refusals are silent.
TCharVerdict DecimalCharVerdict(char Key, const std::string& Text, int SelStart,
                                const std::string& Selected)
{
    if (Key == Backspace || Key == Tab || IsAsciiDigit(Key))
        return cvTake;
    // '.' and ',' both count as the mark: "1.5" with nothing selected drops ','; the same text
    // with ".5" selected takes ',' because the '.' is about to be replaced.
    if (Key == '.' || Key == ',') {
        const bool DotFree =
            Text.find('.') == std::string::npos || Selected.find('.') != std::string::npos;
        const bool CommaFree =
            Text.find(',') == std::string::npos || Selected.find(',') != std::string::npos;
        return DotFree && CommaFree ? cvTake : cvDrop;
    }
    if (Key == '-') {
        // "3" with the caret at 1 beeps; "-3" with its "-" selected from 0 takes the new minus,
        // since typing replaces the old one.
        const bool Free = SelStart == 0 && Text.find('-') == std::string::npos;
        return Free || Selected.find('-') != std::string::npos ? cvTake : cvBeep;
    }
    // Letters and any other characters are dropped without a beep.
    return cvDrop;
}

} // namespace

// ---- TGridHostedEditor -----------------------------------------------------------------------

template <class TBase, TGridEditorKeys Keys>
TGridHostedEditor<TBase, Keys>::TGridHostedEditor(TAdvStringGrid* AGrid)
    : TBase(AGrid), FGrid(AGrid)
{
    // Each editor stays hidden and disabled until ShowEditorOver shows it over a cell;
    // HideEditorControl returns it to this state.
    this->SetVisible(false);
    this->SetEnabled(false);
}

template <class TBase, TGridEditorKeys Keys>
void TGridHostedEditor<TBase, Keys>::KeyPress(char& Key)
{
    // Enter has done its work as a key: it is not typed.
    if (Keys == TGridEditorKeys::Text && Key == '\r') {
        // Zeroing Key keeps the base from receiving Enter's WM_CHAR; KeyDown has already handed
        // VK_RETURN to the grid.
        Key = 0;
        return;
    }
    TBase::KeyPress(Key);
}

template <class TBase, TGridEditorKeys Keys>
void TGridHostedEditor<TBase, Keys>::WMGetDlgCode(TMessage& Message)
{
    // Inherited first so the control's own codes are kept and these bits are added to them.
    Inherited(Message);
    // Control editors always want arrows and all keys; their Tab bit stays as the base answered.
    if constexpr (Keys == TGridEditorKeys::Text)
        WantGridKeys(Message, FGrid);
    else
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}

template <class TBase, TGridEditorKeys Keys>
void TGridHostedEditor<TBase, Keys>::WMKillFocus(TMessage& Message)
{
    // Inherited first so the control finishes its own focus loss before the grid may hide it.
    Inherited(Message);
    LeaveOnFocusLoss(this, FGrid, Message);
}

// Value is what would be committed; TakeBack refreshes the control after a commit and Restore puts
// the cell's text back on Escape.
template <class TBase, TGridEditorKeys Keys>
void TGridHostedEditor<TBase, Keys>::HandToGrid(Word& Key, TShiftState Shift,
                                                const std::string& Value, const TTakeBack& TakeBack,
                                                const TTakeBack& Restore)
{
    // Only text editors commit a value (the other controls have no selection to keep).
    if constexpr (Keys == TGridEditorKeys::Text) {
        // Escape commits nothing: the cell keeps its old text and the control shows it again
        // before the grid takes the key.
        if (Key == VK_ESCAPE) {
            Restore(FGrid->CurrentCellText());
        } else if (IsCommitKey(Key) && !CommitValue(this, FGrid, Value, TakeBack)) {
            // A refused value keeps the key from the grid, so the editor stays open over the same
            // cell.
            Key = 0;
            return;
        }
        // Any key reaching here leaves the editor through the grid; Key is zeroed so the control
        // does nothing more with it. For control editors the call does nothing and Key is left as
        // it was.
        FGrid->LeaveEditor(Key, Shift);
        Key = 0;
    }
}

template <class TBase, TGridEditorKeys Keys>
const TMessageMap& TGridHostedEditor<TBase, Keys>::ClassMessageMap()
{
    // Handlers are sorted at compile time; messages not listed fall through to TBase's map, so
    // these extend the base handling.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TGridHostedEditor::WMGetDlgCode>(WM_GETDLGCODE),
        OnMessage<&TGridHostedEditor::WMKillFocus>(WM_KILLFOCUS),
    });
    static constexpr TMessageMap Map{Handlers, &TBase::ClassMessageMap};
    return Map;
}

// The member definitions live in this file, so each base is instantiated here: four text editors
// that commit values and three controls that do not.
template class TGridHostedEditor<TAsgSpinEdit, TGridEditorKeys::Text>;
template class TGridHostedEditor<TASGComboBox, TGridEditorKeys::Text>;
template class TGridHostedEditor<TAsgEditBtn, TGridEditorKeys::Text>;
template class TGridHostedEditor<TAsgUnitEditBtn, TGridEditorKeys::Text>;
template class TGridHostedEditor<TDateTimePicker, TGridEditorKeys::Control>;
template class TGridHostedEditor<TCheckBox, TGridEditorKeys::Control>;
template class TGridHostedEditor<TButton, TGridEditorKeys::Control>;

// ---- TGridSpin -------------------------------------------------------------------------------

TGridSpin::TGridSpin(TAdvStringGrid* AGrid) : TGridHostedEditor(AGrid)
{
    // Limits default to 0 to 100 in steps of 1; ShowSpinEdit sets the spin type and value each
    // time it opens.
    SetBorderStyle(bsNone);
    SetMinValue(0);
    SetMaxValue(100);
    SetIncrement(1);
    // Parented to the grid so the rectangles from CellRect place it directly over a cell.
    SetParent(AGrid);
}

void TGridSpin::UpClick(TObject* Sender)
{
    // The base step runs first so the event reports the value after the click.
    TAsgSpinEdit::UpClick(Sender);
    SpinClicked();
}

void TGridSpin::DownClick(TObject* Sender)
{
    TAsgSpinEdit::DownClick(Sender);
    SpinClicked();
}

// Each spin type reports to its own event with a value of its own kind; the last argument true
// marks a button click, where KeyDown passes false.
void TGridSpin::SpinClicked()
{
    const int ACol = FGrid->Col();
    const int ARow = FGrid->Row();
    switch (SpinType()) {
    case sptNormal:
        if (FGrid->OnSpinClick)
            FGrid->OnSpinClick(FGrid, ACol, ARow, Value(), true);
        break;
    case sptFloat:
        if (FGrid->OnFloatSpinClick)
            FGrid->OnFloatSpinClick(FGrid, ACol, ARow, FloatValue(), true);
        break;
    case sptDate:
        if (FGrid->OnDateSpinClick)
            FGrid->OnDateSpinClick(FGrid, ACol, ARow, DateValue(), true);
        break;
    case sptTime:
        if (FGrid->OnTimeSpinClick)
            FGrid->OnTimeSpinClick(FGrid, ACol, ARow, TimeValue(), true);
        break;
    }
}

int TGridSpin::ClickValue() const
{
    // OnSpinClick takes an int, so a float is clamped to the int range and truncated toward zero:
    // 12.7 gives 12, -12.7 gives -12, 3e10 gives 2147483647.
    if (SpinType() == sptFloat)
        return static_cast<int>(std::trunc(std::clamp(FloatValue(), -2147483648.0, 2147483647.0)));
    return Value();
}

void TGridSpin::KeyDown(Word& Key, TShiftState Shift)
{
    // PageUp, PageDown and End step numbers only: a date or time keeps its text.
    const bool Numeric = SpinType() == sptNormal || SpinType() == sptFloat;
    if (Numeric && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END)) {
        if (SpinType() == sptNormal) {
            // long long lets Now plus Increment pass the int range before the comparison. With 95,
            // step 10 and maximum 100, PageUp does nothing, as 105 exceeds the limit; the integer
            // step never stops at the limit.
            const long long Now = Value();
            if (Key == VK_PRIOR && Now + Increment() <= MaxValue())
                SetValue(static_cast<int>(Now + Increment()));
            else if (Key == VK_NEXT && Now - Increment() >= MinValue())
                SetValue(static_cast<int>(Now - Increment()));
            else if (Key == VK_END)
                SetValue(MinValue());
        } else {
            // Sums such as 99.9 + 0.1 land a rounding error beyond the limit.
            const double Now = FloatValue();
            // The slack is one billionth of the range, at least 1e-9: for 0 to 100 it is 1e-7, so
            // 99.9 + 0.1, a little above 100, is taken and then clamped to exactly 100.
            const double Slack = 1e-9 * std::max(1.0, std::fabs(MaxFloatValue() - MinFloatValue()));
            if (Key == VK_PRIOR && Now + IncrementFloat() <= MaxFloatValue() + Slack)
                SetFloatValue(std::min(Now + IncrementFloat(), MaxFloatValue()));
            else if (Key == VK_NEXT && Now - IncrementFloat() >= MinFloatValue() - Slack)
                SetFloatValue(std::max(Now - IncrementFloat(), MinFloatValue()));
            else if (Key == VK_END)
                SetFloatValue(MinFloatValue());
        }
    }
    // Up leaves the value as it is: the commit below writes what is shown.
    if (FGrid->OnSpinClick && (Key == VK_PRIOR || Key == VK_UP || Key == VK_NEXT || Key == VK_END))
        FGrid->OnSpinClick(FGrid, FGrid->Col(), FGrid->Row(), ClickValue(), false);

    // Setting the text is all either commit or restore needs, so one lambda serves both.
    const TTakeBack Take = [this](const std::string& S) { SetText(S); };
    switch (Key) {
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
    case VK_TAB:
        HandToGrid(Key, Shift, Text(), Take, Take);
        return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
        // The step was done above, so numeric page keys are consumed here; for dates and times the
        // base spin edit gets them.
        if (Numeric) {
            Key = 0;
            return;
        }
        TAsgSpinEdit::KeyDown(Key, Shift);
        return;
    default:
        TAsgSpinEdit::KeyDown(Key, Shift);
        return;
    }
}

// ---- TGridCombo ------------------------------------------------------------------------------

TGridCombo::TGridCombo(TAdvStringGrid* AGrid) : TGridHostedEditor(AGrid)
{
    // Button width 16 pixels.
    SetButtonWidth(16);
    SetParent(AGrid);
}

bool TGridCombo::ListOnly()
{
    // True also while an editable combo's list is dropped down, so the vertical and page keys then
    // move in the list rather than leaving the cell.
    return Style() == csDropDownList || DroppedDown();
}

void TGridCombo::KeyDown(Word& Key, TShiftState Shift)
{
    // Backspace and Delete must not complete, or erasing the completed tail would complete it
    // again at once; KeyUp's Lookup reads this flag.
    FLookupAllowed = Key != VK_BACK && Key != VK_DELETE;
    bool Handed = false;
    switch (Key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
        Handed = true;
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // Left and Right leave the cell only when there is no text caret for them to move.
        Handed = ListOnly();
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_UP:
    case VK_DOWN:
        Handed = !ListOnly();
        break;
    default:
        break;
    }
    if (!Handed) {
        TASGComboBox::KeyDown(Key, Shift);
        return;
    }
    HandToGrid(
        Key, Shift, Text(), [this](const std::string& S) { SetText(S); },
        [this](const std::string& Cell) {
            // Restore also selects the item matching the cell's text; text not in the list leaves
            // the item index as it was.
            SetText(Cell);
            const int Index = Items()->IndexOf(Cell);
            if (Index >= 0)
                SetItemIndex(Index);
        });
}

void TGridCombo::KeyUp(Word& Key, TShiftState Shift)
{
    TASGComboBox::KeyUp(Key, Shift);
    // Every released key but the horizontal arrows tries a completion.
    if (Key != VK_LEFT && Key != VK_RIGHT)
        Lookup();
}

// Completes the text typed so far with the first item that starts with it, the completed part
// selected; an empty typed part completes nothing.
void TGridCombo::Lookup()
{
    // Read and cleared together, so only the key press that set the flag completes, once.
    const bool Allowed = FLookupAllowed;
    FLookupAllowed = false;
    // Completion needs the grid's Lookup option, an editable style and a bare caret with no
    // selection.
    if (!Allowed || !FGrid->Lookup() || Style() == csDropDownList || SelLength() != 0)
        return;
    // With "ap" typed, the caret at 2 and items "Banana" and "Apple", the case-blind match gives
    // "apple" with "ple" selected; the typed part keeps its own case.
    const std::string Typed = Text().substr(0, static_cast<std::size_t>(SelStart()));
    if (Typed.empty())
        return;
    const bool Exact = FGrid->LookupCaseSensitive();
    const std::string Key = Exact ? Typed : AnsiUpperCase(Typed);
    for (int I = 0; I < Items()->Count(); ++I) {
        const std::string Item = Items()->Strings(I);
        if (Item.size() < Typed.size())
            continue;
        const std::string Start = Item.substr(0, Typed.size());
        if ((Exact ? Start : AnsiUpperCase(Start)) != Key)
            continue;
        // At most 255 characters of the item are appended.
        const std::string Rest = Item.substr(Typed.size(), 255);
        SetItemIndex(I);
        SetText(Typed + Rest);
        SetSelStart(static_cast<int>(Typed.size()));
        SetSelLength(static_cast<int>(Rest.size()));
        return;
    }
}

void TGridCombo::WndProc(TMessage& Message)
{
    // A WheelMsg of zero turns this branch off.
    if (FGrid->WheelMsg() != 0 && Message.Msg == FGrid->WheelMsg()) {
        const auto Delta = static_cast<short>(HiWord(Message.WParam));
        const int Index = ItemIndex();
        // The wheel's signed delta is in the high word: turning down picks the next item, up the
        // previous, stopping at either end; from no selection (-1) a turn down picks item 0.
        if (Delta < 0 && Index < Items()->Count() - 1)
            SetItemIndex(Index + 1);
        else if (Delta > 0 && Index > 0)
            SetItemIndex(Index - 1);
        // Consumed here, so the combo's own wheel handling never runs.
        Message.Result = 0;
        return;
    }
    TASGComboBox::WndProc(Message);
}

void TGridCombo::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // Only with the grid's TakeCaretPositioning option does the caret move to the click point.
    if (!FGrid->TakeCaretPositioning())
        return;
    const int At = ComboBoxCharFromPoint(WindowHandle(), ScreenToClient(GetCursorPos()));
    // A negative result means no character under the cursor; the selection is then left as the
    // focus set it.
    if (At >= 0) {
        SetSelStart(At);
        SetSelLength(0);
    }
}

const TMessageMap& TGridCombo::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TGridCombo::WMSetFocus>(WM_SETFOCUS),
    });
    // Chains to the hosted editor's map, which chains on to the combo base.
    static constexpr TMessageMap Map{Handlers, &TGridCombo::TGridHostedEditor::ClassMessageMap};
    return Map;
}

// ---- TGridDatePicker -------------------------------------------------------------------------

TGridDatePicker::TGridDatePicker(TAdvStringGrid* AGrid) : TGridHostedEditor(AGrid)
{
    SetParent(AGrid);
}

void TGridDatePicker::DropDown()
{
    // Tracked so KeyDown leaves Enter, Escape and the page keys to the calendar while it is open.
    FCalendarOpen = true;
    TDateTimePicker::DropDown();
}

void TGridDatePicker::CloseUp()
{
    FCalendarOpen = false;
    TDateTimePicker::CloseUp();
}

void TGridDatePicker::KeyDown(Word& Key, TShiftState Shift)
{
    const bool Handed =
        Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END;
    // Other keys, the arrows among them, and every key while the calendar is open stay with the
    // picker.
    if (!Handed || FCalendarOpen) {
        TDateTimePicker::KeyDown(Key, Shift);
        return;
    }
    if (Key == VK_ESCAPE) {
        // The cell's value again, as the picker opened with it.
        const std::string Cell = FGrid->CurrentCellText();
        // A cell text that does not parse gives the current time or today, as ShowDatePicker does
        // when it opens.
        TDateTime Value = 0;
        if (Kind() == dtkTime)
            SetTime(TryStrToTime(Cell, Value) ? Value : ::Time());
        else
            SetDate(TryStrToDate(Cell, Value) ? Value : ::Date());
    }
    // Unlike the text editors, no validation step: each handed key leaves through the grid at
    // once.
    FGrid->LeaveEditor(Key, Shift);
    Key = 0;
}

// A flat frame: two rectangles in the window colour over the border.
void TGridDatePicker::WMNCPaint(TMessage& Message)
{
    // Inherited first so the flat frame is drawn over the standard border.
    Inherited(Message);
    const HWND Wnd = WindowHandle();
    TRect Bounds;
    if (Wnd == 0 || !GetWindowRect(Wnd, Bounds))
        return;
    HDC DC = GetWindowDC(Wnd);
    if (DC == nullptr)
        return;
    // A window DC starts at the window's top-left corner, so the frame spans 0,0 to its full size.
    TRect R = Rect(0, 0, Bounds.Width(), Bounds.Height());
    DC->Brush()->SetColor(clWindow);
    DC->FrameRect(R);
    R = Rect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
    // The second frame, one pixel inside, covers the rest of a two-pixel border.
    DC->FrameRect(R);
    // Released on the only path that got it.
    ReleaseDC(Wnd, DC);
}

const TMessageMap& TGridDatePicker::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TGridDatePicker::WMNCPaint>(WM_NCPAINT),
    });
    static constexpr TMessageMap Map{Handlers,
                                     &TGridDatePicker::TGridHostedEditor::ClassMessageMap};
    return Map;
}

// ---- TGridCheckBox ---------------------------------------------------------------------------

TGridCheckBox::TGridCheckBox(TAdvStringGrid* AGrid) : TGridHostedEditor(AGrid)
{
    SetParent(AGrid);
}

void TGridCheckBox::KeyDown(Word& Key, TShiftState Shift)
{
    // Enter, the page keys and the arrows leave the check box; the rest, Space among them, keep
    // their usual effect.
    switch (Key) {
    case VK_RETURN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        break;
    default:
        TCheckBox::KeyDown(Key, Shift);
        return;
    }
    // Kept because Key is zeroed before the grid acts on it.
    const Word Pressed = Key;
    Key = 0;
    TAdvStringGrid* Grid = FGrid;
    BackToGrid(Grid);
    // Enter moves on with AdvanceCell; Up and Down are sent to the grid as its own key presses;
    // the other handed keys just leave.
    if (Pressed == VK_RETURN)
        Grid->AdvanceCell(Grid->RealCol(), Grid->Row(), true, true, false);
    else if (Pressed == VK_UP || Pressed == VK_DOWN)
        Grid->Perform(WM_KEYDOWN, Pressed, 0);
}

// ---- TGridEditBtn ----------------------------------------------------------------------------

TGridEditBtn::TGridEditBtn(TAdvStringGrid* AGrid) : TGridHostedEditor(AGrid)
{
    SetBorderStyle(bsNone);
    // The edit's button shows "...".
    SetButtonCaption("...");
    SetParent(AGrid);
}

void TGridEditBtn::ClickBtn()
{
    // The grid's EllipsClick gets the current text and its result becomes the new text, all of it
    // selected so typing replaces it.
    SetText(FGrid->EllipsClick(Text()));
    SelectAll();
}

void TGridEditBtn::KeyDown(Word& Key, TShiftState Shift)
{
    const bool Handed = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                        Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    // With Ctrl held these keys stay in the edit.
    if (!Handed || Shift.Contains(ssCtrl)) {
        TAsgEditBtn::KeyDown(Key, Shift);
        return;
    }
    const TTakeBack Take = [this](const std::string& S) { SetText(S); };
    HandToGrid(Key, Shift, Text(), Take, Take);
}

void TGridEditBtn::KeyPress(char& Key)
{
    // Enter is swallowed before the type filters, as KeyDown has handed it to the grid.
    if (Key == '\r') {
        Key = 0;
        return;
    }
    // Only the two number types are filtered here; every other type goes straight to the base.
    switch (FEditorType) {
    case etIntegerButton:
        if (!AcceptsSignedChar(Key, Text(), SelStart())) {
            MessageBeep(0);
            Key = 0;
            return;
        }
        break;
    case etDecimalButton:
        switch (DecimalCharVerdict(Key, Text(), SelStart(), SelText())) {
        case cvTake:
            break;
        case cvBeep:
            MessageBeep(0);
            Key = 0;
            return;
        case cvDrop:
            Key = 0;
            return;
        }
        break;
    default:
        TAsgEditBtn::KeyPress(Key);
        return;
    }
    // Of the number types' characters only Tab and digits go through the edit's own handling;
    // the rest are typed as they are.
    if (Key == Tab || IsAsciiDigit(Key))
        TAsgEditBtn::KeyPress(Key);
}

// ---- TGridUnitEditBtn ------------------------------------------------------------------------

TGridUnitEditBtn::TGridUnitEditBtn(TAdvStringGrid* AGrid) : TGridHostedEditor(AGrid)
{
    SetBorderStyle(bsNone);
    SetButtonCaption("...");
    SetParent(AGrid);
}

// Each character is sorted alone: "12.5kg" gives "12.5" and "kg", but "1e3m" gives "13" and "em",
// and "m2" gives "2" and "m".
void TGridUnitEditBtn::SetValue(const std::string& Value)
{
    std::string Number;
    std::string Unit;
    for (char C : Value) {
        if (IsAsciiDigit(C) || C == ',' || C == '-' || C == '.')
            Number += C;
        else
            Unit += C;
    }
    SetText(Number);
    SetUnitID(Unit);
}

std::string TGridUnitEditBtn::Value() const
{
    // The number always comes first, so taking back "kg12" gives "12kg".
    return Text() + UnitID();
}

void TGridUnitEditBtn::KeyDown(Word& Key, TShiftState Shift)
{
    const bool Handed = Key == VK_TAB || Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_PRIOR ||
                        Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
    if (!Handed) {
        TAsgUnitEditBtn::KeyDown(Key, Shift);
        return;
    }
    // The cell keeps number and unit together, so both are committed and taken back.
    const TTakeBack Take = [this](const std::string& S) { SetValue(S); };
    HandToGrid(Key, Shift, Value(), Take, Take);
}

// ---- TGridButton -----------------------------------------------------------------------------

TGridButton::TGridButton(TAdvStringGrid* AGrid) : TGridHostedEditor(AGrid)
{
    SetParent(AGrid);
}

void TGridButton::Click()
{
    // The grid's EllipsClick gets the caption and returns the new one.
    SetCaption(FGrid->EllipsClick(Caption()));
}

void TGridButton::KeyDown(Word& Key, TShiftState Shift)
{
    // Only Escape is taken from the button on a key press; the arrows are handled on release.
    if (Key != VK_ESCAPE) {
        TButton::KeyDown(Key, Shift);
        return;
    }
    Key = 0;
    TAdvStringGrid* Grid = FGrid;
    BackToGrid(Grid);
    // The control is hidden, the cell's text restored, and only then does the grid get the Escape
    // itself.
    Grid->RestoreCellText();
    Grid->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
}

void TGridButton::KeyUp(Word& Key, TShiftState Shift)
{
    // Arrows act on release: the grid gets a key down while the button is still shown, and the
    // matching key up after it has the focus.
    if (Key != VK_LEFT && Key != VK_RIGHT && Key != VK_UP && Key != VK_DOWN) {
        TButton::KeyUp(Key, Shift);
        return;
    }
    const Word Released = Key;
    Key = 0;
    TAdvStringGrid* Grid = FGrid;
    Grid->Perform(WM_KEYDOWN, Released, 0);
    BackToGrid(Grid);
    Grid->Perform(WM_KEYUP, Released, 0);
}
