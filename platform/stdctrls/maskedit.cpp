// platform/stdctrls/maskedit.cpp: TCustomMaskEdit over the edit window.
#include "platform/stdctrls/maskedit.h"

#include "platform/rtl/utf8gather.h"

#include "platform/stdctrls/edittext.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "platform/ui/sound.h"

#include <algorithm>

// The message ValidateError throws inside EDBEditError when a modified masked entry misses a
// required character.
const char* const SMaskEditErr = "Invalid input value.  Use escape key to abandon changes";

namespace {

// The byte offset of character Pos in S (its size past the end).
std::size_t ByteOfPosition(const std::string& S, int Pos)
{
    // Each NextChar call moves Byte past one character of S. The loop also stops at S.size(), so a
    // Pos beyond the last character yields S.size() and never reads past the end.
    std::size_t Byte = 0;
    for (int I = 0; I < Pos && Byte < S.size(); ++I)
        Byte = EditText::NextChar(S, Byte, false);
    return Byte;
}

// Counts the characters whose first byte lies before Byte. A Byte inside a character therefore
// counts that character, rounding up, and a Byte past the end gives the character count.
int PositionOfByte(const std::string& S, std::size_t Byte)
{
    int Pos = 0;
    for (std::size_t I = 0; I < S.size() && I < Byte; I = EditText::NextChar(S, I, false))
        ++Pos;
    return Pos;
}

} // namespace

// Cut, paste, clear and undo are caught here so they go through the mask instead of the window's
// own editing; every other message falls through to TCustomEdit's map.
const TMessageMap& TCustomMaskEdit::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomMaskEdit::WMCut>(WM_CUT),
        OnMessage<&TCustomMaskEdit::WMPaste>(WM_PASTE),
        OnMessage<&TCustomMaskEdit::WMClear>(WM_CLEAR),
        OnMessage<&TCustomMaskEdit::WMUndo>(WM_UNDO),
        OnMessage<&TCustomMaskEdit::WMLButtonUp>(WM_LBUTTONUP),
        OnMessage<&TCustomMaskEdit::CMWantSpecialKey>(CM_WANTSPECIALKEY),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomEdit::ClassMessageMap};
    return Map;
}

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

TCustomMaskEdit::~TCustomMaskEdit() = default;

// ---- properties

void TCustomMaskEdit::SetEditMask(const std::string& Value)
{
    // The typed characters carry over to the new mask's input positions.
    const bool WasMasked = IsMasked();
    // Taken before FMask changes, because GetText reads through the current mask.
    const std::string OldValue = GetText();
    // Under an old mask only its input characters carry over; a plain edit carries its whole text.
    const std::string Old = WasMasked ? EditMask::InputsOf(FMask, EditText()) : GetText();
    FEditMask = Value;
    FMask = EditMask::ParseMask(Value);
    SetMaxLength(PositionCount());
    if (IsMasked()) {
        EditMask::TParsedMask Inputs = FMask;
        // Old holds bare inputs when it came from a mask, so formatting must not look for literals
        // in it; plain text is read with the new mask's own setting.
        Inputs.SaveLiterals = Inputs.SaveLiterals && !WasMasked;
        SetRawText(EditMask::FormatValue(Inputs, Old, FMask.Blank));
    } else {
        SetRawText(OldValue);
    }
    // The new text becomes the one Escape and Reset return to.
    FOldValue = EditText();
}

// The window's text as shown, bypassing this class's GetText override, which strips it through the
// mask.
std::string TCustomMaskEdit::EditText() const
{
    return TCustomEdit::GetText();
}

void TCustomMaskEdit::SetEditText(const std::string& Value)
{
    // The given shown text is fitted to the mask's layout, then taken as the new committed text.
    SetRawText(IsMasked() ? EditMask::ConformEditText(FMask, Value) : Value);
    FOldValue = EditText();
}

std::string TCustomMaskEdit::GetText() const
{
    if (!IsMasked())
        return TCustomEdit::GetText();
    // The value the mask yields from the shown text, with literals and blanks handled as FMask
    // says.
    return EditMask::ValueOf(FMask, EditText());
}

void TCustomMaskEdit::SetTextBuf(const std::string& Value)
{
    if (!IsMasked()) {
        TCustomEdit::SetTextBuf(Value);
        return;
    }
    // A value is spread over the input positions, with FMask.Blank filling what it leaves empty.
    SetRawText(EditMask::FormatValue(FMask, Value, FMask.Blank));
    FOldValue = EditText();
}

void TCustomMaskEdit::SetRawText(const std::string& Value)
{
    // The qualified call skips this class's SetTextBuf override, so the text reaches the window as
    // given, without being formatted again.
    TCustomEdit::SetTextBuf(Value);
}

// ---- positions

bool TCustomMaskEdit::IsInput(int Pos) const
{
    // The bounds check makes -1 and PositionCount() count as non-input, which NextInput and
    // PrevInput rely on at their ends.
    return Pos >= 0 && Pos < PositionCount() && !FMask.Positions[Pos].Literal;
}

int TCustomMaskEdit::NextInput(int Pos) const
{
    // A negative Pos starts the search at 0.
    Pos = std::max(Pos, 0);
    while (Pos < PositionCount() && !IsInput(Pos))
        ++Pos;
    return std::min(Pos, PositionCount());
}

int TCustomMaskEdit::PrevInput(int Pos) const
{
    // The search starts one position before Pos, so Pos itself is never returned; with no earlier
    // input the result is -1.
    Pos = std::min(Pos, PositionCount()) - 1;
    while (Pos >= 0 && !IsInput(Pos))
        --Pos;
    return Pos;
}

void TCustomMaskEdit::GetSelPositions(int& Start, int& Stop) const
{
    const std::string Text = EditText();
    // SelStart and SelLength are byte offsets into the window text; both ends are turned into
    // positions.
    const auto Begin = static_cast<std::size_t>(SelStart());
    Start = PositionOfByte(Text, Begin);
    Stop = PositionOfByte(Text, Begin + static_cast<std::size_t>(SelLength()));
}

void TCustomMaskEdit::SetCursor(int Pos)
{
    // Without a window there is no selection to set.
    if (WindowHandle() == 0)
        return;
    const std::string Text = EditText();
    Pos = NextInput(Pos);
    // At or past the last input the caret goes just after the last input. Example: mask positions
    // input, input, literal (count 3): SetCursor(3) gives PrevInput(3)+1 = 2, where nothing is
    // selected.
    if (Pos >= PositionCount())
        Pos = PrevInput(PositionCount()) + 1; // past the last input position
    Pos = std::max(Pos, 0);
    const std::size_t Start = ByteOfPosition(Text, Pos);
    const std::size_t Stop = ByteOfPosition(Text, Pos + 1);
    const bool Select = IsInput(Pos);
    // One character is selected so overwrite shows it; the window puts its caret at the lParam
    // end, which keeps the caret on the character's left side.
    SendToEdit(EM_SETSEL, Select ? Stop : Start, static_cast<LPARAM>(Start));
    SendToEdit(EM_SCROLLCARET, 0, 0);
}

void TCustomMaskEdit::CheckCursor()
{
    if (WindowHandle() == 0 || !IsMasked())
        return;
    int Start = 0;
    int Stop = 0;
    GetSelPositions(Start, Stop);
    // Only a collapsed caret is snapped; a range the user selected is left alone.
    if (Start == Stop)
        SetCursor(Start);
}

// ---- editing

bool TCustomMaskEdit::EditCanModify()
{
    // A descendant's override can refuse, which CanEdit answers with a beep.
    return true;
}

bool TCustomMaskEdit::CanEdit()
{
    if (ReadOnly() || !EditCanModify()) {
        MessageBeep(0);
        return false;
    }
    return true;
}

std::string TCustomMaskEdit::Blanked(int Start, int Stop) const
{
    // Returns a copy with the positions from Start to Stop blanked; the window text is not
    // touched.
    return EditMask::BlankRange(FMask, EditText(), Start, Stop);
}

void TCustomMaskEdit::ApplyEdit(const std::string& Text, int Pos)
{
    // An unchanged text is not rewritten, but the step still marks the edit modified and moves the
    // caret.
    if (Text != EditText())
        SetRawText(Text);
    SetModified(true);
    SetCursor(Pos);
}

void TCustomMaskEdit::InputChar(const std::string& Ch)
{
    if (!CanEdit())
        return;
    int Start = 0;
    int Stop = 0;
    GetSelPositions(Start, Stop);
    std::string Text = EditText();
    int Caret = 0;
    // TypeInto works on the copy in Text and sets Caret; on refusal the window keeps its text.
    if (!EditMask::TypeInto(FMask, Text, Start, Stop, Ch, Caret)) {
        MessageBeep(0);
        return;
    }
    ApplyEdit(Text, Caret);
}

void TCustomMaskEdit::DeleteKeys(bool Backspace)
{
    if (!CanEdit())
        return;
    int Start = 0;
    int Stop = 0;
    GetSelPositions(Start, Stop);
    // A selection of two or more positions, or a one-position selection with Delete, is blanked as
    // a whole. Backspace on the one-position overwrite cursor falls through and blanks the input
    // before it.
    if (Stop - Start > 1 || (Stop - Start == 1 && !Backspace)) {
        ApplyEdit(Blanked(Start, Stop), Start);
        return;
    }
    if (Backspace) {
        const int Pos = PrevInput(Start);
        if (Pos < 0) {
            MessageBeep(0);
            return;
        }
        ApplyEdit(Blanked(Pos, Pos + 1), Pos);
        return;
    }
    // Delete past the last input does nothing, silently, whereas Backspace before the first input
    // beeps.
    const int Pos = NextInput(Start);
    if (Pos >= PositionCount())
        return;
    ApplyEdit(Blanked(Pos, Pos + 1), Pos);
}

void TCustomMaskEdit::PasteText(const std::string& Value)
{
    if (!CanEdit())
        return;
    int Start = 0;
    int Stop = 0;
    GetSelPositions(Start, Stop);
    int Caret = 0;
    bool Refused = false;
    const std::string Text =
        EditMask::PasteInto(FMask, EditText(), Start, Stop, Value, Caret, Refused);
    // A refusal only beeps; the text PasteInto returns is still applied.
    if (Refused)
        MessageBeep(0);
    ApplyEdit(Text, Caret);
}

// ---- keys

void TCustomMaskEdit::KeyDown(Word& Key, TShiftState Shift)
{
    // The base runs first, so an OnKeyDown that zeroes Key stops the mask's handling.
    TCustomEdit::KeyDown(Key, Shift);
    if (!IsMasked() || Key == 0)
        return;
    // Each key-down starts the gathering afresh, so bytes left from an earlier key never join this
    // one's.
    FPending.Clear();
    // Alt is not checked; only Shift and Ctrl make a key non-plain.
    const bool Plain = !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl);
    int Start = 0;
    int Stop = 0;
    GetSelPositions(Start, Stop);
    switch (Key) {
    case VK_HOME:
        if (Plain) {
            SetCursor(0);
            Key = 0;
        }
        break;
    case VK_END:
        if (Plain) {
            SetCursor(PositionCount());
            Key = 0;
        }
        break;
    case VK_LEFT:
        if (Plain) {
            const int Pos = PrevInput(Start);
            // At the first input the caret stays where it is; zeroing Key keeps the window from
            // moving it itself.
            SetCursor(Pos >= 0 ? Pos : Start);
            Key = 0;
        } else if (Shift == TShiftState{ssShift}) {
            ExtendSelection(false);
            Key = 0;
        }
        break;
    case VK_RIGHT:
        if (Plain) {
            // From the overwrite cursor, Right moves one position on and SetCursor skips literals.
            // Example: inputs 0, 1 and 3 with a literal at 2: at 1, SetCursor(2) selects 3; at 3
            // no input follows, so the caret goes past the end.
            SetCursor(Stop > Start ? Start + 1 : Start);
            if (Stop > Start && NextInput(Start + 1) >= PositionCount())
                SetCursor(PositionCount());
            Key = 0;
        } else if (Shift == TShiftState{ssShift}) {
            ExtendSelection(true);
            Key = 0;
        }
        break;
    case VK_DELETE:
        if (Shift.Contains(ssShift))
            CutToClipboard();
        else
            DeleteKeys(false);
        // Delete is always consumed; only Shift+Delete cuts.
        Key = 0;
        break;
    case VK_INSERT:
        // Plain and Ctrl+Insert are left to the window.
        if (Shift.Contains(ssShift)) {
            PasteFromClipboard();
            Key = 0;
        }
        break;
    default:
        break;
    }
}

// The selection's moving end goes from input position to input position as the plain arrows
// go, taking the literals between into the selection.
void TCustomMaskEdit::ExtendSelection(bool Forward)
{
    int Start = 0;
    int Stop = 0;
    GetSelPositions(Start, Stop);
    int Anchor = Start;
    int Caret = Start;
    // The stored ends are used only while the window's selection is still the one this method
    // made; any other selection starts fresh.
    if (FExtending && std::min(FExtendAnchor, FExtendCaret) == Start &&
        std::max(FExtendAnchor, FExtendCaret) == Stop) {
        Anchor = FExtendAnchor;
        Caret = FExtendCaret;
    } else if (Stop - Start > 1) {
        Anchor = Forward ? Start : Stop;
        Caret = Forward ? Stop : Start;
    }
    const int End = PrevInput(PositionCount()) + 1; // past the last input position
    if (Forward) {
        // Example: inputs 0, 1 and 3, literal 2, so End is 4: a caret at 1 moves to NextInput(2) =
        // 3 and the selection takes the literal in.
        if (Caret < End)
            Caret = std::min(NextInput(Caret + 1), End);
    } else if (const int Pos = PrevInput(Caret); Pos >= 0) {
        Caret = Pos;
    }
    // When the moving end reaches the anchor, the overwrite cursor comes back.
    if (Caret == Anchor) {
        FExtending = false;
        SetCursor(Caret);
        return;
    }
    const std::string Text = EditText();
    FExtending = true;
    FExtendAnchor = Anchor;
    FExtendCaret = Caret;
    // The anchor goes in wParam so the window's caret sits at the moving end.
    SendToEdit(EM_SETSEL, ByteOfPosition(Text, Anchor),
               static_cast<LPARAM>(ByteOfPosition(Text, Caret)));
    SendToEdit(EM_SCROLLCARET, 0, 0);
}

// OnKeyPress (and a descendant's override before it calls this) sees the key first.
void TCustomMaskEdit::KeyPress(char& Key)
{
    // The base runs first, so OnKeyPress can change or zero Key.
    TCustomEdit::KeyPress(Key);
    if (!IsMasked() || Key == 0)
        return;
    const auto Ch = static_cast<unsigned char>(Key);
    switch (Ch) {
    // Key is not zeroed here, so the window copies the selection itself.
    case 3: // Ctrl+C: the window copies
        return;
    case 22: // Ctrl+V
        PasteFromClipboard();
        break;
    case 24: // Ctrl+X
        CutToClipboard();
        break;
    case 8:
        DeleteKeys(true);
        break;
    case 27:
        Reset();
        break;
    case 13:
    // Enter and Tab keep their Key, so the window and the form still see them.
    case 9:
        return;
    default:
        // Other control characters are consumed without effect, since Key is zeroed below.
        if (Ch < 0x20 || Ch == 0x7F)
            break;
        // Bytes are gathered until a whole character has arrived; Add yields an empty Char while
        // one is still incomplete.
        if (const std::string Typed = FPending.Add(static_cast<unsigned char>(Ch)).Char;
            !Typed.empty())
            InputChar(Typed);
        break;
    }
    Key = 0;
}

// ---- commit and check

void TCustomMaskEdit::DoEnter()
{
    // Escape later returns to the text found on entering the control.
    FOldValue = EditText();
    TCustomEdit::DoEnter();
    // With AutoSelect the whole text is selected, so the caret is not snapped.
    if (IsMasked() && !AutoSelect())
        CheckCursor();
}

void TCustomMaskEdit::DoExit()
{
    try {
        // The failed check already put the caret on the first incomplete position.
        ValidateEdit();
    } catch (const EDBEditError&) {
        // The entry stays where it can be completed or abandoned with Escape.
        SetFocus();
        if (Application != nullptr)
            Application->HandleException(this);
    }
    // The base exit still runs whether or not validation failed.
    TCustomEdit::DoExit();
}

void TCustomMaskEdit::Reset()
{
    // An unmodified edit is left as it is, caret included.
    if (!Modified())
        return;
    SetRawText(FOldValue);
    SetModified(false);
    SetCursor(0);
}

void TCustomMaskEdit::ValidateEdit()
{
    // Text that was never modified passes even when it is incomplete.
    if (!IsMasked() || !Modified())
        return;
    const int Pos = EditMask::FirstIncomplete(FMask, EditText());
    // A negative result means every required position is filled.
    if (Pos < 0)
        return;
    SetCursor(Pos);
    ValidateError();
}

void TCustomMaskEdit::ValidateError()
{
    MessageBeep(0);
    throw EDBEditError(SMaskEditErr);
}

// ---- messages

void TCustomMaskEdit::WMCut(TMessage& Message)
{
    if (!IsMasked()) {
        Inherited(Message);
        return;
    }
    // Cut is a copy followed by the Delete key's blanking, so the cut positions become blanks
    // rather than closing up.
    CopyToClipboard();
    DeleteKeys(false);
}

void TCustomMaskEdit::WMPaste(TMessage& Message)
{
    if (!IsMasked()) {
        Inherited(Message);
        return;
    }
    PasteText(Clipboard()->AsText());
}

void TCustomMaskEdit::WMClear(TMessage& Message)
{
    if (!IsMasked()) {
        Inherited(Message);
        return;
    }
    DeleteKeys(false);
}

// The window's undo knows nothing of the mask.
void TCustomMaskEdit::WMUndo(TMessage& Message)
{
    // For a masked edit the message is swallowed.
    if (!IsMasked())
        Inherited(Message);
}

void TCustomMaskEdit::WMLButtonUp(TMessage& Message)
{
    Inherited(Message);
    // After the window places the caret from the click, it is moved onto an input position.
    CheckCursor();
}

// Escape undoes a modified masked entry before a dialog's Cancel sees it.
void TCustomMaskEdit::CMWantSpecialKey(TMessage& Message)
{
    Inherited(Message);
    // Escape is claimed only when a masked entry has changes for Reset to undo; otherwise the base
    // answer stands.
    if (Message.WParam == VK_ESCAPE && IsMasked() && Modified())
        Message.Result = 1;
}
