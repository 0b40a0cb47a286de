// dataaware/grid/wwinplaceedit.cpp: the grid's in-place editor and its picture-mask typing.
#include "dataaware/grid/wwinplaceedit.h"

#include "dataaware/base/wwpicturevalidator.h"
#include "dataaware/edit/wweditbinding.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "platform/ui/sound.h"

#include <algorithm>

TwwMaskKeyOutcome ApplyPictureKey(const std::string& Text, int SelStart, int SelLength, char Key,
                                  const std::string& Mask, bool AutoFill, int MaxLength,
                                  bool BlankRetry)
{
    const int Length = static_cast<int>(Text.size());
    // The selection is clamped into the text so substr cannot throw. For example, SelStart 9 on a
    // 5-byte text becomes 5, and SelLength then becomes 0.
    SelStart = std::clamp(SelStart, 0, Length);
    SelLength = std::clamp(SelLength, 0, Length - SelStart);
    TwwMaskKeyOutcome Outcome;
    Outcome.Text = Text.substr(0, SelStart) + Key + Text.substr(SelStart + SelLength);
    const int Typed = static_cast<int>(Outcome.Text.size());
    // The limit counts characters.
    if (MaxLength > 0 && Utf8Length(Outcome.Text) > static_cast<std::size_t>(MaxLength) &&
        Typed > Length) {
        // Only reached when the text grew, that is, with nothing selected. Typing over a selection
        // keeps the byte count at or below Length and goes on to the mask.
        Outcome.Action = TwwMaskKeyAction::Untouched;
        return Outcome;
    }
    TwwPictureValidator Validator(Mask, AutoFill);
    TwwPictureResult Result = Validator.ApplyPicture(Outcome.Text, AutoFill);
    if (Result == pmError && AutoFill && BlankRetry) {
        // A blank in place of the key fills the literal the mask expects there; the key then
        // follows it.
        std::string Blanked = Text.substr(0, SelStart) + " " + Text.substr(SelStart + SelLength);
        // Only if the blanked text passes the mask is the key appended after it and tested again.
        // Otherwise the first error stands.
        if (Validator.ApplyPicture(Blanked, AutoFill) != pmError) {
            Outcome.Text = Blanked + Key;
            Result = Validator.ApplyPicture(Outcome.Text, AutoFill);
        }
    }
    // With the whole text selected, the caret goes to the end of the new text.
    const bool AllSelected = Length > 0 && SelLength == Length;
    const int NewLength = static_cast<int>(Outcome.Text.size());
    const int Growth = NewLength - Length;
    switch (Result) {
    case pmComplete:
    case pmIncomplete:
        Outcome.Action = TwwMaskKeyAction::Take;
        Outcome.Incomplete = Result == pmIncomplete;
        // A complete result advances at least one place; an incomplete one advances by the growth,
        // which can be 0. For example, "ab" with "a" selected and "x" typed gives "xb", Growth 0.
        // The caret lands at 1 when complete and at 0 when incomplete.
        if (AllSelected)
            Outcome.Caret = NewLength;
        else if (Result == pmComplete)
            Outcome.Caret = SelStart + std::max(Growth, 1);
        else
            Outcome.Caret = SelStart + Growth;
        Outcome.Caret = std::clamp(Outcome.Caret, 0, NewLength);
        break;
    case pmError:
        Outcome.Text = Text;
        // A rejected key with text after the selection is left to the editor and reported as
        // failing. At the end of the text the key is dropped.
        if (SelStart + SelLength < Length) {
            Outcome.Action = TwwMaskKeyAction::Pass;
            Outcome.Incomplete = true;
        } else {
            Outcome.Action = TwwMaskKeyAction::Drop;
        }
        break;
    // Any other validator result leaves the text and lets the key through.
    default:
        Outcome.Text = Text;
        Outcome.Action = TwwMaskKeyAction::Pass;
        break;
    }
    return Outcome;
}

TwwInplaceEdit::TwwInplaceEdit(TComponent* AOwner, TwwCustomDBGrid* AGrid)
    : TInplaceEdit(AOwner), FDBGrid(AGrid), FPicture(std::make_unique<TwwDBPicture>(this))
{
    // Word wrap follows the grid's dgWordWrap option; without a grid it stays false.
    if (AGrid != nullptr)
        FWordWrap = AGrid->Options().Contains(dgWordWrap);
}

TwwInplaceEdit::~TwwInplaceEdit() = default;

void TwwInplaceEdit::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    // The window is rebuilt only if it already exists; otherwise the flag is just stored.
    if (HandleAllocated())
        RecreateWnd();
}

bool TwwInplaceEdit::HasPictureMask() const
{
    return FUsePictureMask && !FPicture->PictureMask().empty();
}

void TwwInplaceEdit::SetupPictureMask()
{
    if (FDBGrid == nullptr)
        return;
    // Without a dataset or a selected field, the previous mask settings stay in force.
    TField* F = FDBGrid->SelectedField();
    if (FDBGrid->DataLink()->DataSet() == nullptr || F == nullptr)
        return;
    std::string Mask;
    bool AutoFill = true;
    bool Use = true;
    // The defaults passed in are AutoFill true, Use true and an empty mask.
    FDBGrid->Editing()->LookupPictureMask(F->FieldName(), AutoFill, Use, Mask);
    FPicture->SetPictureMask(Mask);
    FPicture->SetAutoFill(AutoFill);
    // Invalid exit is always turned off for the grid's editor.
    FPicture->SetAllowInvalidExit(false);
    FUsePictureMask = Use;
    // Reports whether the field's current edit text passes the newly read mask.
    FDBGrid->Editing()->CheckValue(this, F->EditText());
}

void TwwInplaceEdit::WndProc(TMessage& Message)
{
    // The limit, a string field's size, counts characters; the window's counts bytes, so it
    // gets room for the longest characters and typing and pasting keep to the characters.
    if (Message.Msg == EM_LIMITTEXT && Message.WParam > 0)
        Message.WParam = std::min<WPARAM>(Message.WParam * 4, EditMaxLimit);
    // An unmasked paste is done here and never reaches the base window procedure; if the cell
    // cannot be modified, it is simply swallowed. A masked paste goes to the base.
    if (Message.Msg == WM_PASTE && !IsMasked()) {
        if (EditCanModify())
            PasteIntoCell();
        return;
    }
    TInplaceEdit::WndProc(Message);
    if (Message.Msg == WM_SETFOCUS)
        SetupPictureMask();
}

// The editor is a multi-line window that may wrap a long text, but only a memo's cell holds more
// than one line.
void TwwInplaceEdit::PasteIntoCell()
{
    std::string Pasted = Clipboard()->AsText();
    if (FDBGrid == nullptr || !wweditbinding::IsMemoField(FDBGrid->SelectedField()))
        Pasted.resize(std::min(Pasted.size(), Pasted.find_first_of("\r\n")));
    if (MaxLength() > 0) {
        // For example, a limit of 10 with 8 characters and 3 of them selected gives Kept 5. The
        // paste is then cut to the bytes of its first 5 characters, or to nothing when Kept
        // already reaches the limit.
        const std::size_t Kept = Utf8Length(Text()) - Utf8Length(SelText());
        const std::size_t Limit = static_cast<std::size_t>(MaxLength());
        Pasted.resize(Utf8PrefixBytes(Pasted, Limit > Kept ? Limit - Kept : 0));
    }
    SetSelText(Pasted);
}

// Enter moving like Tab and Ctrl+Delete deleting the record are the grid's.
void TwwInplaceEdit::KeyDown(Word& Key, TShiftState Shift)
{
    const bool EnterToTab = Key == VK_RETURN && FDBGrid != nullptr &&
                            FDBGrid->Input()->KeyOptions().Contains(dgEnterToTab);
    const bool CtrlDelete = Key == VK_DELETE && Shift.Contains(ssCtrl) && FDBGrid != nullptr;
    if (EnterToTab || CtrlDelete) {
        // The grid takes the focus and receives the key as its own WM_KEYDOWN. Key is then zeroed
        // so the editor does not act on it too.
        FDBGrid->SetFocus();
        FDBGrid->Perform(WM_KEYDOWN, Key, 0);
        Key = 0;
        Invalidate();
        return;
    }
    TInplaceEdit::KeyDown(Key, Shift);
}

void TwwInplaceEdit::KeyPress(char& Key)
{
    if (FDBGrid == nullptr) {
        TInplaceEdit::KeyPress(Key);
        return;
    }
    // With dgEnterToTab, a carriage return is typed as a tab.
    if (Key == '\r' && FDBGrid->Input()->KeyOptions().Contains(dgEnterToTab))
        Key = '\t';
    // The length limit counts characters: a character is refused at its first byte, and the
    // rest of its bytes with it.
    if (static_cast<unsigned char>(Key) >= 32 && MaxLength() > 0) {
        // For example, a limit of 5 with 5 characters and nothing selected refuses the next lead
        // byte. FRefusingCharacter then stays set for its continuation bytes.
        if (!IsUtf8Continuation(Key))
            FRefusingCharacter =
                Utf8Length(Text()) - Utf8Length(SelText()) >= static_cast<std::size_t>(MaxLength());
        if (FRefusingCharacter) {
            if (!IsUtf8Continuation(Key))
                MessageBeep(0);
            Key = 0;
            return;
        }
    }
    TInplaceEdit::KeyPress(Key);
    // A line feed is discarded for float fields after the base has seen it.
    if (Key == '\n' && dynamic_cast<TFloatField*>(FDBGrid->SelectedField()) != nullptr)
        Key = 0;
    if (Key == 0 || !HasPictureMask())
        return;
    TwwGridEditing* Editing = FDBGrid->Editing();
    const std::string Current = Text();
    // On backspace, the text as it will be after the deletion is checked, with no picture applied.
    // This covers a selection removed, or the character before the caret.
    if (Key == '\b') {
        if (Editing->OnCheckValue) {
            std::string Left = Current;
            const int Start = SelStart();
            if (SelLength() > 0)
                Left.erase(Start, SelLength());
            else if (Start > 0)
                Left.erase(Start - 1, 1);
            Editing->CheckValue(this, Left);
        }
        return;
    }
    const auto Code = static_cast<unsigned char>(Key);
    // The bytes of a character beyond ASCII arrive one by one: the editor's.
    if (Code < 32 || Code >= 127)
        return;
    const TwwMaskKeyOutcome Outcome = ApplyPictureKey(
        Current, SelStart(), SelLength(), Key, FPicture->PictureMask(), FPicture->AutoFill(),
        MaxLength(), dynamic_cast<TwwDBGrid*>(FDBGrid) != nullptr);
    switch (Outcome.Action) {
    case TwwMaskKeyAction::Untouched:
        return;
    case TwwMaskKeyAction::Drop:
        Key = 0;
        MessageBeep(0);
        return;
    case TwwMaskKeyAction::Take:
        // The text is set first and handed to the grid; then the caret is placed with nothing
        // selected.
        SetText(Outcome.Text);
        FDBGrid->SetEditTextValue(Text());
        SetSelStart(Outcome.Caret);
        SetSelLength(0);
        Key = 0;
        break;
    case TwwMaskKeyAction::Pass:
        break;
    }
    // Only Take and Pass reach here. The check reports success unless the outcome was marked
    // incomplete.
    if (Editing->OnCheckValue)
        Editing->OnCheckValue(this, !Outcome.Incomplete);
}

void TwwInplaceEdit::KeyUp(Word& Key, TShiftState Shift)
{
    // Enter is also turned into Tab on release when dgEnterToTab is set.
    if (FDBGrid != nullptr && Key == VK_RETURN &&
        FDBGrid->Input()->KeyOptions().Contains(dgEnterToTab))
        Key = VK_TAB;
    TInplaceEdit::KeyUp(Key, Shift);
    // After Delete, the remaining text is checked against the mask.
    if (FDBGrid != nullptr && Key == VK_DELETE && FDBGrid->Editing()->OnCheckValue)
        FDBGrid->Editing()->CheckValue(this, Text());
}
