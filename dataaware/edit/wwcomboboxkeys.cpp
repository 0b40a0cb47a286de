// dataaware/edit/wwcomboboxkeys.cpp: the combo box's keys: what goes to the open list, arrows
// through the items while closed, the clear key, type-ahead in the edit and the open list's
// incremental search.
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/edit/wwcombokeys.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/rtl/strings.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

using namespace wwcombotypeahead;

namespace {

bool ShiftHeld()
{
    // The high bit set makes the state negative while the key is down.
    return GetKeyState(VK_SHIFT) < 0;
}

bool IsPageOrArrow(unsigned Key)
{
    return Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT;
}

} // namespace

void TwwDBCustomComboBox::WndProc(TMessage& Message)
{
    // Checked only while the list is open; a key that KeyWhileOpen takes never reaches the base
    // window procedure.
    if (FListDropped && FPopupList != nullptr &&
        (Message.Msg == WM_KEYDOWN || Message.Msg == WM_CHAR || Message.Msg == WM_SYSKEYDOWN) &&
        KeyWhileOpen(Message))
        return;
    TwwDBCustomCombo::WndProc(Message);
}

// True when the key went to the list (or closed it) and the edit does not see it.
bool TwwDBCustomComboBox::KeyWhileOpen(TMessage& Message)
{
    const unsigned Key = static_cast<unsigned>(Message.WParam);
    const bool IsChar = Message.Msg == WM_CHAR;
    // These keys are left to the edit for moving the caret, and F4 to the base handling.
    if (!IsChar &&
        (Key == VK_END || Key == VK_HOME || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_F4))
        return false;
    // Tab accepts the entry, then still goes on so the focus moves.
    if (!IsChar && Key == VK_TAB) {
        CloseUp(true);
        return false;
    }
    // The character messages of these keys are swallowed, so the edit never sees them while the
    // list is open.
    if (IsChar && (Key == VK_RETURN || Key == VK_ESCAPE || Key == VK_TAB))
        return true;
    if (!IsChar) {
        const bool Alt = Message.Msg == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
        switch (ComboKeyAction(Key, Alt, true)) {
        // Toggle closes the list as an accept.
        case TwwComboKeyAction::Toggle:
        case TwwComboKeyAction::CloseAccept:
            CloseUp(true);
            return true;
        case TwwComboKeyAction::CloseCancel:
            FListSearch.Clear();
            CloseUp(false);
            return true;
        case TwwComboKeyAction::None:
            break;
        }
    }
    // The flag lets ListSelectionChanged write the entry into the edit only for browsing keys; it
    // is cleared once the list has handled the message synchronously.
    FListBrowsing = !IsChar && IsPageOrArrow(Key);
    SendMessage(FPopupList->Handle(), Message.Msg, Message.WParam, Message.LParam);
    FListBrowsing = false;
    // A typed character is the list's search alone when the edit takes no typing: the edit's
    // own jump to the next entry with that letter would undo the search.
    if (IsChar && !AllowsTyping())
        return true;
    return !ShiftHeld() && (Key == 0x26 || Key == 0x28);
}

void TwwDBCustomComboBox::KeyDown(Word& Key, TShiftState Shift)
{
    // Return records the current text in the history before any other handling.
    if (Key == VK_RETURN && FHistoryList->Enabled())
        AddHistoryItem(Text(), true);
    const bool Alt = Shift.Contains(ssAlt);
    // A text-editing key drops the list first; Backspace, Delete and Alt combinations do not.
    if (!FListDropped && FAutoDropDown && Key != VK_BACK && Key != VK_DELETE && !Alt &&
        wwcommon::IsTextEditingKey(Key)) {
        FAutoDropping = true;
        DropDown();
        FAutoDropping = false;
    }
    const bool ClearKey =
        Key == VK_DELETE || Key == VK_BACK || (Key == 'X' && Shift.Contains(ssCtrl));
    // In csDropDownList with match text, a clear key clears the selection only when the whole text
    // is selected and editing is allowed; it is eaten either way.
    if (FShowMatchText && FStyle == csDropDownList && ClearKey) {
        if (FAllowClearKey && SelLength() == static_cast<int>(Text().size()) && AskToEdit()) {
            SetItemIndex(-1);
            SetModified(true);
        }
        Key = 0;
    } else if (!FListDropped && !IsInGrid() && (Key == VK_UP || Key == VK_DOWN) && !Alt) {
        if (Bound() || !ReadOnly()) {
            const int Step = Key == VK_DOWN ? 1 : -1;
            if (FPopupList == nullptr || FItemsChanged)
                FillDropDownList();
            SelectIndexFromKey(ItemIndex() + Step);
            if (AllowsTyping())
                SelectAll();
        }
        // OnKeyDown still runs here, because the zeroed key skips the base handler.
        if (OnKeyDown)
            OnKeyDown(this, Key, Shift);
        Key = 0;
    } else if (FListDropped && FFirstKey && (FStyle != csDropDown || FAutoDropDown) &&
               wwcommon::IsTextEditingKey(Key)) {
        // The first editing key after dropping asks for edit mode once per drop-down.
        FFirstKey = false;
        AskToEdit();
    }
    if (Key != 0)
        TwwDBCustomCombo::KeyDown(Key, Shift);
}

void TwwDBCustomComboBox::KeyUp(Word& Key, TShiftState Shift)
{
    // A clear key on an open list with empty text drops the selection; a closed csDropDownList
    // without match text clears the text and selection.
    if (FAllowClearKey && (Key == VK_DELETE || Key == VK_BACK)) {
        if (FListDropped) {
            if (Text().empty())
                SetItemIndex(-1);
        } else if (FStyle == csDropDownList && !FShowMatchText && AskToEdit()) {
            SetText("");
            SetItemIndex(-1);
            SetModified(true);
        }
    }
    TwwDBCustomCombo::KeyUp(Key, Shift);
}

void TwwDBCustomComboBox::KeyPress(char& Key)
{
    const unsigned char Code = static_cast<unsigned char>(Key);
    if (Code < 0x80) {
        // An ASCII byte drops any partly gathered character.
        FTypedChar.Clear();
        TypeAhead(std::string(1, Key), Key);
        return;
    }
    // Type-ahead works on whole characters: the bytes before the last are held back.
    const TUtf8Gatherer::TResult Got = FTypedChar.Add(Code);
    Key = 0;
    if (!Got.Char.empty()) {
        char Last = Got.Char.back();
        TypeAhead(Got.Char, Last);
    }
}

// Hands a whole character that type-ahead left to the edit's own key press.
void TwwDBCustomComboBox::PassToEdit(const std::string& Ch, char& Key)
{
    if (Ch.size() == 1) {
        Key = Ch[0];
        TwwDBCustomCombo::KeyPress(Key);
        return;
    }
    bool Untouched = true;
    // Each byte is offered to the base handlers, and the whole character is inserted once, only
    // when none of them zeroed its byte; Key is zeroed either way.
    for (char Part : Ch) {
        char One = Part;
        TwwDBCustomCombo::KeyPress(One);
        Untouched = Untouched && One != 0;
    }
    Key = 0;
    if (Untouched)
        SetSelText(Ch);
}

void TwwDBCustomComboBox::TypeAhead(const std::string& Ch, char& Key)
{
    // Ch is never empty here.
    const unsigned char First = static_cast<unsigned char>(Ch[0]);
    const bool Backspace = First == VK_BACK;
    const bool CtrlX = First == 0x18;
    // The text the edit would show if Ch replaced the selection.
    const std::string Prospective = ProspectiveText(Text(), SelStart(), SelLength(), Ch);
    if (FPopupList == nullptr || FItemsChanged || FPopupList->Items()->Count() == 0)
        FillDropDownList();

    if (Backspace || CtrlX) {
        // Backspace and the CtrlX character are eaten while the list is open; in csDropDownList
        // they drive the list search instead.
        if (FListDropped) {
            Key = 0;
            return;
        }
        if (FStyle == csDropDownList) {
            FillDropDownList();
            ListSearch(Ch);
            Key = 0;
            return;
        }
    }
    const bool Printable = First >= 0x20 && First != 0x7F;
    const std::vector<std::string> Entries = ListEntries();
    if (FShowMatchText && Printable && Prospective != Text()) {
        // Completion happens only when typing at the end of the prospective text: with text "ap"
        // and the caret at its end, typing "p" finds "apple", shows it, and selects "le".
        if (SelStart() >= static_cast<int>(Prospective.size()) - static_cast<int>(Ch.size())) {
            const int Found = FindEntryStartingWith(Entries, Prospective, MRUCount());
            if (Found >= 0) {
                SelectIndexFromKey(Found);
                // A bound control not in edit mode takes the match but keeps its caret.
                if (!Bound() || DataLink()->Editing()) {
                    SetSelStart(static_cast<int>(Prospective.size()));
                    SetSelLength(static_cast<int>(Text().size()) -
                                 static_cast<int>(Prospective.size()));
                }
                Key = 0;
                return;
            }
        }
        // In csDropDownList an unmatched key is eaten.
        if (FStyle == csDropDownList) {
            Key = 0;
            return;
        }
    } else if (!AllowsTyping() && Printable) {
        // Without typing, a letter jumps to the next entry starting with it, searching from after
        // the current item: from item 4, the search starts at 5.
        const int Found = FindEntryStartingWith(Entries, Ch, ItemIndex() + 1);
        if (Found >= 0)
            SelectIndexFromKey(Found);
        if (FStyle == csDropDownList) {
            Key = 0;
            return;
        }
    }
    // Return never reaches the edit.
    if (First == VK_RETURN) {
        Key = 0;
        return;
    }
    if (FMapList) {
        // Automatic date fill is off while a mapped combo passes the key on and is restored even
        // when that throws.
        const bool AutoFill = AutoFillDate();
        SetAutoFillDate(false);
        try {
            PassToEdit(Ch, Key);
        } catch (...) {
            SetAutoFillDate(AutoFill);
            throw;
        }
        SetAutoFillDate(AutoFill);
        return;
    }
    TField* AField = Field();
    TDataSet* Data = AField != nullptr ? AField->DataSet() : nullptr;
    // When the field is browsed and its stored text differs from its display text, a selection
    // that the base handling collapsed to the start is put back.
    if (Data != nullptr && Data->State() == dsBrowse &&
        AField->AsString() != AField->DisplayText()) {
        const int Start = SelStart(), Length = SelLength();
        PassToEdit(Ch, Key);
        if (Length > 0 && SelStart() == 0 && SelLength() == 0) {
            SetSelStart(Start);
            SetSelLength(Length);
        }
        return;
    }
    PassToEdit(Ch, Key);
}

void TwwDBCustomComboBox::ListKeyPress(char& Key)
{
    const unsigned char Code = static_cast<unsigned char>(Key);
    // Escape clears the search buffer and leaves the key to the list.
    if (Code == VK_ESCAPE) {
        FListSearch.Clear();
        return;
    }
    // Control characters other than Backspace pass to the list untouched.
    if (Code != VK_BACK && Code < 0x20)
        return;
    if (Code < 0x80) {
        FListChar.Clear();
        ListSearch(std::string(1, Key));
    } else if (const TUtf8Gatherer::TResult Got = FListChar.Add(Code); !Got.Char.empty()) {
        ListSearch(Got.Char);
    }
    Key = 0;
}

void TwwDBCustomComboBox::ListSearch(const std::string& Ch)
{
    const bool Backspace = Ch == "\b";
    FListSearch.ApplyKey(Ch, OwnerDrawStyle(), Text(), SelStart(), SelLength());
    const std::string Buffer = FListSearch.Buffer();
    const std::vector<std::string> Entries = ListEntries();
    const int Previous = ItemIndex();
    // The search skips the history entries at the top by starting at MRUCount.
    const int Found = FindEntryStartingWith(Entries, FListSearch.SearchText(), MRUCount());
    // Without a list, the index is stored for later.
    auto SelectInList = [this](int Index) {
        if (FPopupList != nullptr)
            FPopupList->SetItemIndex(Index);
        else
            FStoredIndex = Index;
    };
    auto ShowBuffer = [this, &Buffer] {
        SetText(Buffer);
        SetSelStart(static_cast<int>(Buffer.size()));
        SetSelLength(0);
    };
    if (Found < 0 || Buffer.empty()) {
        if (!Backspace) {
            if (FListDropped && FStyle != csDropDownList)
                SelectInList(-1);
            return;
        }
        // A Backspace that empties the buffer in csDropDownList with match text moves the
        // selection start back one and selects to the end.
        if (Buffer.empty() && FStyle == csDropDownList && FShowMatchText) {
            const int Start = std::max(0, SelStart() - 1);
            SetSelStart(Start);
            SetSelLength(static_cast<int>(Text().size()) - Start);
        } else if (FStyle != csDropDownList) {
            SelectInList(-1);
            ShowBuffer();
        }
        return;
    }
    const std::string Entry = Entries[static_cast<size_t>(Found)];
    if (!Backspace) {
        SelectInList(Found);
        return;
    }
    if (FStyle == csDropDownList) {
        // Backspace in csDropDownList keeps the matched entry and moves the selection start back
        // one, or shows the entry when the text only starts with it.
        if (AnsiSameText(Text(), Entry)) {
            SetSelStart(std::max(0, SelStart() - 1));
        } else if (StartsWithIgnoringCase(Text(), Entry)) {
            SetText(Entry);
        } else {
            SelectInList(Previous);
            SetSelStart(std::max(0, SelStart() - 1));
        }
        return;
    }
    // Other styles show the buffer; an open list keeps the entry selected only when the buffer
    // equals it.
    ShowBuffer();
    if (FListDropped && !AnsiSameText(Buffer, Entry))
        SelectInList(-1);
    else
        SelectInList(Found);
}
