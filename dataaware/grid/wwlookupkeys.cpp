/*
 * Handles a lookup combo's keys. KeyDown, KeyPress and KeyUp each decide around the base edit's
 * handling (the Inherited calls) and set Key to 0 when they use it up. KeyDown passes grid keys to
 * a parent grid and opens or moves the list. KeyPress handles Escape, and Enter on an open list,
 * refuses characters the field rejects, and restarts the search timer from the text the key will
 * produce. KeyUp clears the value on Delete or Backspace when AllowClearKey is set, then starts a
 * search that completes the text or drops the list. FState.LastSearched, shared with the
 * drop-down, keeps the same text from being searched twice.
 */
#include "dataaware/grid/wwlookupkeys.h"

#include "dataaware/base/wwcommon.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/grid/wwcustomdbgrid.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/loop/ttimer.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/sound.h"
#include "platform/ui/window.h"

namespace {

bool IsNavigationKey(Word Key)
{
    return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
}

// A library table without Query text that narrows its records while searching.
bool NarrowingTable(TDataSet* Table)
{
    auto* T = dynamic_cast<TwwTable*>(Table);
    // The table counts as narrowing only when its Query list has no lines.
    return T != nullptr && T->Query()->Count() == 0 && T->NarrowSearch();
}

} // namespace

bool TwwLookupKeys::ForwardToGrid(Word& Key, TShiftState Shift)
{
    // Keys are forwarded only when the combo sits directly on a grid and its list is closed.
    auto* Grid = dynamic_cast<TCustomGrid*>(FCombo.Parent());
    if (Grid == nullptr || FCombo.ListVisible())
        return false;
    const bool Alt = Shift.Contains(ssAlt);
    // Forwarded keys: Escape with nothing modified, the navigation keys without Alt, Insert,
    // Ctrl+Delete, and Home, End, Left and Right when the text cannot be edited.
    const bool Forward = (Key == VK_ESCAPE && !FCombo.Modified()) ||
                         (IsNavigationKey(Key) && !Alt) || Key == VK_INSERT ||
                         (Key == VK_DELETE && Shift.Contains(ssCtrl)) ||
                         (!FCombo.TextEditable() &&
                          (Key == VK_HOME || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT));
    if (!Forward)
        return false;
    // Escape leaves without the checks of leaving.
    const bool Suppressed = FCombo.FState.Suppress;
    // The earlier Suppress value comes back afterwards, on both the normal and the exception path.
    FCombo.FState.Suppress = Suppressed || Key == VK_ESCAPE;
    try {
        if (Grid->Visible() && Grid->CanFocus())
            Grid->SetFocus();
        if (Grid->HandleAllocated())
            SendMessage(Grid->Handle(), WM_KEYDOWN, Key, 0);
    } catch (...) {
        FCombo.FState.Suppress = Suppressed;
        throw;
    }
    FCombo.FState.Suppress = Suppressed;
    Key = 0;
    return true;
}

void TwwLookupKeys::KeyDown(Word& Key, TShiftState Shift)
{
    TwwDBCustomLookupCombo& C = FCombo;
    // A held Alt key is added from the live key state, so Alt+Down counts even when Shift lacks
    // ssAlt.
    if (GetKeyState(VK_MENU) < 0)
        Shift.Include(ssAlt);
    const bool Alt = Shift.Contains(ssAlt);
    if (ForwardToGrid(Key, Shift))
        return;
    const bool Hidden = !C.ListVisible();
    // In csDropDownList style without AllowClearKey, Backspace and Delete are dropped while the
    // list is closed.
    if ((Key == VK_BACK || Key == VK_DELETE) && C.Style() == csDropDownList && !C.AllowClearKey() &&
        Hidden)
        Key = 0;
    if (TwwDBCustomLookupCombo::IsSearchKey(Key) && C.AutoDropDown() && Hidden)
        C.FState.TypingDropDown = true;
    // The key is kept before the base handler may zero it; the completion branch at the end tests
    // this original.
    const Word Original = Key;
    C.InheritedKeyDown(Key, Shift);
    if (Key == VK_BACK || Key == VK_INSERT || Key == VK_DELETE) {
        if (C.TextEditable())
            C.EditDataSet();
        if (!C.CanEditValue())
            Key = 0;
    } else if (!C.TextEditable() && !C.IsLinkedLookup() &&
               (Key == VK_HOME || Key == VK_END || Key == VK_LEFT || Key == VK_RIGHT)) {
        Key = 0;
    }
    // With the list open, navigation keys and F4 move in the list (when there is no data source,
    // the link is editing, or the lookup is linked, and the combo is not read-only). With it
    // closed, Alt plus a navigation key, or F4 alone, opens the list.
    if (IsNavigationKey(Key) || Key == VK_F4) {
        if (C.ListVisible()) {
            C.EditDataSet();
            if ((C.DataSource() == nullptr || C.DataLink()->Editing() || C.IsLinkedLookup()) &&
                !C.ReadOnly())
                C.DropDownPart()->ListKey(Key, Shift);
            Key = 0;
        } else if ((Alt && IsNavigationKey(Key)) || (Key == VK_F4 && !Alt)) {
            C.DropDown();
            Key = 0;
        }
    } else if (Key == VK_ESCAPE && C.ListVisible()) {
        Key = 0;
    }
    // With completion on, Backspace or Delete in an open list sets LastSearched to
    // wwNoCompletionMark, and any other key empties it; the text comparisons in KeyPress and KeyUp
    // start from that value.
    if (C.ShowMatchText()) {
        if (Original == VK_BACK || Original == VK_DELETE) {
            if (C.ListVisible())
                C.FState.LastSearched = wwNoCompletionMark;
        } else {
            C.FState.LastSearched.clear();
        }
    }
}

void TwwLookupKeys::RestartTimer()
{
    TTimer* Timer = FCombo.SearchTimer();
    Timer->SetEnabled(false);
    // The interval is SearchDelay, or 200 ms when that is zero or negative. Disabling the timer
    // first restarts the count, so quick typing searches once, after the last key.
    Timer->SetInterval(FCombo.SearchDelay() > 0 ? static_cast<Cardinal>(FCombo.SearchDelay())
                                                : 200);
    Timer->SetEnabled(true);
}

void TwwLookupKeys::EscapeKey()
{
    TwwDBCustomLookupCombo& C = FCombo;
    const bool WasOpen = C.ListVisible();
    if (WasOpen)
        C.CloseUp(false);
    // With a bound field, the saved values are restored and the link is reset, and the focus goes
    // to the parent when the text is not editable or when a grid holds the combo and its list was
    // closed. Without a bound field, the saved text and value are written back into the combo and
    // the list.
    if (C.BoundField() != nullptr) {
        C.Writer()->RestoreSaved();
        C.TCustomEdit::SetModified(false);
        {
            TFlagScope Update(C.FState.InternalUpdate);
            C.DataLink()->Reset();
        }
        C.SelectAll();
        if (!C.TextEditable() ||
            (!WasOpen && wwcommon::InheritsFromClassName(C.Parent(), "TwwCustomDBGrid"))) {
            if (C.Parent() != nullptr && C.Parent()->CanFocus())
                C.Parent()->SetFocus();
        }
    } else {
        C.SetDisplayValue(C.FState.SavedText);
        C.SetLookupValue(C.FState.SavedValue);
        C.SetText(C.FState.SavedText);
        C.List()->SetDisplayText(C.FState.SavedText);
        C.List()->SetValueText(0, C.FState.SavedValue);
        C.SelectAll();
    }
}

bool TwwLookupKeys::CancelKey()
{
    TwwDBCustomLookupCombo& C = FCombo;
    // Nothing is cancelled when the list is open, nothing was modified, or a grid holds the combo;
    // the caller sees false.
    if (C.ListVisible() || !C.Modified() ||
        wwcommon::InheritsFromClassName(C.Parent(), "TwwCustomDBGrid"))
        return false;
    TwwPopupGrid* List = C.List();
    List->SetDisplayText(C.FState.SavedText);
    List->SetValueText(0, C.FState.SavedValue);
    C.SetText(C.FState.SavedText);
    // Modified stays true when a field is bound, and false otherwise.
    C.TCustomEdit::SetModified(C.BoundField() != nullptr);
    TFlagScope Update(C.FState.InternalUpdate);
    C.DataLink()->Reset();
    return true;
}

void TwwLookupKeys::KeyPress(char& Key)
{
    TwwDBCustomLookupCombo& C = FCombo;
    const unsigned char Code = static_cast<unsigned char>(Key);
    const bool Hidden = !C.ListVisible();
    if (Key == VK_ESCAPE) {
        EscapeKey();
        Key = 0;
        return;
    }
    if (Key == VK_RETURN && C.ListVisible()) {
        C.TakeListSelection();
        if (C.FState.Found)
            C.ApplyListSelection();
        C.CloseUp(true);
        C.SelectAll();
        Key = 0;
        return;
    }
    // In csDropDownList style without AllowClearKey, these keys are dropped while the list is
    // closed and auto drop-down is on.
    if (C.AutoDropDown() && (Key == VK_BACK || Key == 0x18) && C.Style() == csDropDownList &&
        !C.AllowClearKey() && Hidden) {
        Key = 0;
        return;
    }
    if (Key == '\t' || Key == VK_RETURN) {
        Key = 0;
        return;
    }
    // A key the bound field refuses while nothing completes or drops down.
    if (Hidden && Code >= 32 && C.BoundField() != nullptr && !C.AutoDropDown() &&
        !C.ShowMatchText() && C.TextEditable() && !C.IsLinkedLookup() &&
        !C.BoundField()->IsValidChar(Key)) {
        MessageBeep(0);
        Key = 0;
        return;
    }
    if (Code >= 32 || Key == VK_BACK || Key == 0x16 || Key == 0x18) {
        if (C.TextEditable())
            C.EditDataSet();
        if (!C.CanEditValue()) {
            Key = 0;
            return;
        }
    }
    // NewText predicts the text after this key. With "Smi", the caret at 3 and no selection: 't'
    // gives "Smit", and Backspace gives "Sm".
    std::string NewText = C.Text();
    const int Start = C.SelStart();
    const int Length = C.SelLength();
    if (Key == VK_BACK) {
        if (Length > 0)
            NewText.erase(std::size_t(Start), std::size_t(Length));
        else if (Start > 0 && !NewText.empty())
            NewText.erase(std::size_t(Start - 1), 1);
    } else if (Code >= 32) {
        NewText.replace(std::size_t(Start), std::size_t(Length), std::string(1, Key));
    }
    const std::string& Last = C.FState.LastSearched;
    // A search is due when the predicted text differs from LastSearched, or LastSearched is a
    // single character, for a printable key; or for Backspace when loSearchOnBackspace is set.
    const bool Searchable = ((NewText != Last || Last.size() == 1) && Code >= 32) ||
                            (Key == VK_BACK && C.ListOptions().Contains(loSearchOnBackspace));
    if (Searchable && (C.ListVisible() || (C.ShowMatchText() && C.CanEditValue()))) {
        // Backspacing a narrowing table's text to empty resets its range instead of searching.
        if (C.ShowMatchText() && Key == VK_BACK && C.ListOptions().Contains(loSearchOnBackspace) &&
            NewText.empty() && NarrowingTable(C.LookupTable()))
            static_cast<TwwTable*>(C.LookupTable())->ResetRange();
        else
            RestartTimer();
    }
    C.InheritedKeyPress(Key);
}

void TwwLookupKeys::KeyUp(Word& Key, TShiftState Shift)
{
    TwwDBCustomLookupCombo& C = FCombo;
    // Editing is allowed without a data source or DataField, while the source is in edit or
    // insert, or when it edits automatically.
    const bool ClearKey = Key == VK_DELETE || Key == VK_BACK;
    if (C.AllowClearKey() && ClearKey) {
        TDataSource* Source = C.DataSource();
        const bool Editable = Source == nullptr || C.DataField().empty() ||
                              Source->State() == dsEdit || Source->State() == dsInsert ||
                              Source->AutoEdit();
        if (Editable) {
            TwwPopupGrid* List = C.List();
            // With the list open and the text empty, the value and the list's selection are
            // cleared.
            if (C.ListVisible() && !C.IsLinkedLookup() && C.Text().empty()) {
                if (C.BoundField() != nullptr) {
                    C.EditDataSet();
                    C.DataLink()->Modified();
                }
                List->SetValueText(0, "");
                List->SetDisplayText("");
                List->SetSelectedRow(-1);
                List->Invalidate();
                Key = 0;
            } else if (!C.ListVisible() && (C.SelLength() == static_cast<int>(C.Text().size()) ||
                                            C.Style() == csDropDownList)) {
                if (C.IsLinkedLookup()) {
                    C.SetText("");
                    List->SetValueText(0, "");
                    List->SetValueText(1, "");
                    List->SetValueText(2, "");
                    bool Changed = false;
                    C.Writer()->WriteLookupValues(Changed);
                } else {
                    C.SetText("");
                    if (C.BoundField() != nullptr) {
                        C.EditDataSet();
                        C.DataLink()->Modified();
                        List->SetValueText(0, "");
                    } else {
                        C.SetLookupValue("");
                    }
                }
                Key = 0;
            }
        }
    }
    C.InheritedKeyUp(Key, Shift);
    const std::string Text = C.Text();
    const std::string& Last = C.FState.LastSearched;
    const bool Hidden = !C.ListVisible();
    // After the base handler, a search key searches only when the text differs from LastSearched
    // or LastSearched is a single character.
    if ((Text != Last || Last.size() == 1) && TwwDBCustomLookupCombo::IsSearchKey(Key)) {
        if (C.ShowMatchText() && ClearKey && Text.empty() && NarrowingTable(C.LookupTable()))
            static_cast<TwwTable*>(C.LookupTable())->ResetRange();
        if (ClearKey && Hidden && C.Style() == csDropDownList && !C.AllowClearKey()) {
            Key = 0;
            C.FState.TypingDropDown = false;
            return;
        }
        // Completion needs a closed list, no auto drop-down, ShowMatchText, csDropDown style,
        // text, and a key other than Delete or Backspace. Auto drop-down searches on any non-empty
        // text.
        const bool Complete = Hidden && !C.AutoDropDown() && C.ShowMatchText() &&
                              C.Style() == csDropDown && !Text.empty() && !ClearKey;
        const bool Drop = Hidden && C.AutoDropDown() && !Text.empty();
        if (Complete || Drop) {
            // TypingDropDown is held during the search so DropDown keeps the typed text and skips
            // finding the current record.
            TFlagScope Typing(C.FState.TypingDropDown);
            C.SetLookupOrder(true);
            C.PerformSearch();
        }
    }
    C.FState.TypingDropDown = false;
    // A search key with the list closed marks an editing link modified.
    if (TwwDBCustomLookupCombo::IsSearchKey(Key) && !C.ListVisible() && C.DataLink()->Active() &&
        C.DataLink()->Editing())
        C.DataLink()->Modified();
}
