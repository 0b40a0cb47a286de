// dataaware/edit/wwcomboboxdrop.cpp: the combo box's drop-down list: made, filled, placed,
// shown without taking the focus, drawn, closed with or without the chosen entry, and the
// mouse hook that closes it on clicks elsewhere.
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/edit/wwcombomap.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "platform/forms/controlcanvas.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/hooks.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>
#include <exception>

namespace {

// A single hook serves every combo; zero means none is installed.
HHOOK ComboMouseHook = 0;
// The combo whose open list installed the hook: the focused control while its list is open.
TwwDBCustomComboBox* HookedCombo = nullptr;

// Closes the open list on a press outside it and its combo, and on a release inside the list.
LRESULT ComboMouseHookProc(int Code, WPARAM WParam, LPARAM LParam)
{
    TwwDBCustomComboBox* Combo = HookedCombo;
    const auto* Mouse = reinterpret_cast<const TMouseHookStruct*>(LParam);
    TwwPopupListbox* List = Combo != nullptr ? Combo->PopupList() : nullptr;
    // Acts only while the hooked combo's list is open and both windows exist; every message still
    // goes on down the hook chain.
    if (Code == HC_ACTION && Mouse != nullptr && List != nullptr && Combo->IsDroppedDown() &&
        List->HandleAllocated() && Combo->HandleAllocated()) {
        TRect ListRect, ComboRect;
        GetWindowRect(List->Handle(), ListRect);
        GetWindowRect(Combo->Handle(), ComboRect);
        if (WParam == WM_LBUTTONDOWN || WParam == WM_NCLBUTTONDOWN) {
            // The cancel is posted, so the list closes after the hook returns rather than inside
            // it.
            if (!PtInRect(ListRect, Mouse->pt) && !PtInRect(ComboRect, Mouse->pt))
                PostMessage(Combo->Handle(), CM_CANCELMODE, 0, 0);
        } else if (WParam == WM_LBUTTONUP) {
            TRect Client;
            GetClientRect(List->Handle(), Client);
            TPoint At = Mouse->pt;
            ScreenToClient(List->Handle(), At);
            // A release inside the list accepts the entry under it; a release outside leaves the
            // list open.
            if (PtInRect(Client, At))
                Combo->CloseUp(true);
        }
    }
    return CallNextHookEx(ComboMouseHook, Code, WParam, LParam);
}

void InstallComboMouseHook(TwwDBCustomComboBox* Combo)
{
    HookedCombo = Combo;
    // Installing again while a hook exists only changes the hooked combo.
    if (ComboMouseHook == 0)
        ComboMouseHook = SetWindowsHookEx(WH_MOUSE, ComboMouseHookProc);
}

} // namespace

bool ComboMouseHookInstalled()
{
    return ComboMouseHook != 0;
}

void RemoveComboMouseHookFor(TwwDBCustomComboBox* Combo)
{
    if (HookedCombo == Combo)
        HookedCombo = nullptr;
    // The hook is removed whichever combo asks.
    if (ComboMouseHook != 0) {
        UnhookWindowsHookEx(ComboMouseHook);
        ComboMouseHook = 0;
    }
}

void TwwDBCustomComboBox::MakePopupList()
{
    // The list is made once and reused for each drop-down.
    if (FPopupList != nullptr)
        return;
    FPopupList = new TwwPopupListbox(this);
    // PlacePopupList replaces this height on every drop-down.
    FPopupList->SetItemHeight(11);
    FPopupList->SetParent(this);
    FPopupList->OnListKeyPress = [this](char& Key) { ListKeyPress(Key); };
    FPopupList->OnSelectionChange = [this] { ListSelectionChanged(); };
    FPopupList->OnDrawItem = [this](TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
        DrawListItem(Index, Rect, State);
    };
}

void TwwDBCustomComboBox::DropDown()
{
    if (FListDropped || FStyle == csSimple)
        return;
    Invalidate();
    // The list is filled before OnDropDown so the handler sees the entries, and filled again
    // afterwards in case the handler changed them; FDisableDropDownList set by the handler cancels
    // the drop-down.
    FillDropDownList();
    FPopupList->SetColor(Color());
    FPopupList->SetFont(Font());
    if (OnDropDown) {
        OnDropDown(this);
        if (FDisableDropDownList)
            return;
        FillDropDownList();
    } else if (FDisableDropDownList) {
        return;
    }

    const bool MRUOn = FHistoryList->Enabled() && FHistoryList->MRUEnabled();
    // History entries and two columns force owner-draw, so DrawListItem can draw the separator
    // line and the second column.
    if (FStyle == csOwnerDrawVariable)
        FPopupList->SetStyle(lbOwnerDrawVariable);
    else if (FStyle == csOwnerDrawFixed || MRUOn || FTwoColumnDisplay)
        FPopupList->SetStyle(lbOwnerDrawFixed);
    else
        FPopupList->SetStyle(lbStandard);
    // With history on, the order is kept as filled, so sorting cannot move the newest entries away
    // from the top.
    if (!MRUOn)
        FPopupList->SetSorted(FItems->Sorted());

    PlacePopupList();
    // Empty text selects nothing; otherwise the first entry FindItem matches from index 0.
    FPopupList->SetItemIndex(Text().empty() ? -1 : FindItem(Text(), 0));
    // SW_SHOWNA shows the list without activating it, so the focus stays with the combo; topmost
    // keeps it above other windows.
    ShowWindow(FPopupList->Handle(), SW_SHOWNA);
    SetWindowPos(FPopupList->Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    FListDropped = true;
    FFirstKey = true;
    if (CanFocus())
        SetFocus();
    if (!FAutoDropping && AllowsTyping())
        SelectAll();
    if (AllowsTyping() && HandleAllocated())
        ShowCaret(Handle());
    // Hints are off while the list is open; CloseUp restores the saved value.
    FSavedShowHint = ShowHint();
    SetShowHint(false);
    InstallComboMouseHook(this);
    // CloseUp compares the chosen text with this to decide whether anything changed.
    FTextAtDropDown = Text();
    FListSearch.Clear();
}

void TwwDBCustomComboBox::PlacePopupList()
{
    const int Count = FPopupList->Items()->Count();
    int RowHeight = FItemHeight;
    // Without an item height the row is the text height plus 2: text 13 pixels high gives 15-pixel
    // rows.
    if (RowHeight <= 0)
        RowHeight = FPopupList->Canvas()->TextHeight("A") + 2;
    FPopupList->SetItemHeight(RowHeight);
    // With 20 items, DropDownCount 8 and 15-pixel rows the list is 8 × 15 + 4 = 124 pixels high.
    const int ListHeight = std::min(Count, FDropDownCount) * RowHeight + 4;
    int ListWidth = FDropDownWidth;
    if (ListWidth <= 0)
        ListWidth = FColumn1Width > 0 ? FColumn1Width * 3 / 2 : Width();

    // The window's own top-left corner, border included.
    const TPoint Corner =
        Parent() != nullptr ? Parent()->ClientToScreen(TPoint{Left(), Top()}) : ClientToScreen({});
    TRect Work;
    wwcommon::GetDesktopWorkArea(Work);
    // An empty work area falls back to the screen height.
    const int ScreenHeight = Work.Height() > 0 ? Work.Bottom : GetSystemMetrics(SM_CYSCREEN);
    int Top = Corner.Y + Height();
    // With a border the list moves up one pixel, overlapping the combo's bottom row.
    if (BorderStyle() != bsNone)
        Top -= 1;
    // A list that would pass the bottom opens above the combo instead.
    if (Top + ListHeight > ScreenHeight)
        Top = Corner.Y - ListHeight;
    int Left = Corner.X;
    // A list reaching the screen's right edge is aligned to the combo's right edge; this uses the
    // full screen width, not the work area.
    if (Left + ListWidth >= GetSystemMetrics(SM_CXSCREEN))
        Left = Corner.X + Width() - ListWidth - 1;
    FPopupList->SetBounds(Left, Top, ListWidth, ListHeight);
}

void TwwDBCustomComboBox::CloseUp(bool Accept)
{
    // An accepted close while not dropped with empty text clears the stored index unless a map
    // list is used; the hook is removed either way.
    if (!FListDropped) {
        if (Accept && !FMapList && Text().empty()) {
            FStoredIndex = -1;
            if (FPopupList != nullptr)
                FPopupList->SetItemIndex(-1);
        }
        RemoveComboMouseHookFor(this);
        return;
    }
    if (GetCapture() != 0)
        ReleaseCapture();
    const int Selected = FPopupList->ItemIndex();
    std::string Chosen;
    // An accepted selection wins; otherwise csDropDown keeps the typed text, as does
    // csDropDownList with nothing selected, and every other case chooses empty text.
    if (Accept && !ReadOnly() && Selected >= 0 && FPopupList->Items()->Count() > 0)
        Chosen = FPopupList->Items()->Get(Selected);
    else if (FStyle == csDropDown || (FStyle == csDropDownList && Selected < 0))
        Chosen = Text();

    // The list is hidden and marked closed before any text is written, so code run by SetText sees
    // it closed.
    ShowWindow(FPopupList->Handle(), SW_HIDE);
    FListDropped = false;

    if (Accept && (Bound() || !ReadOnly())) {
        // The closing-up flag covers only the text write and is cleared even when the write
        // throws.
        SetClosingUp(true);
        try {
            // Choosing the text that was there at drop-down time changes nothing and does not mark
            // the control modified.
            if (Chosen != FTextAtDropDown && EditCanModify()) {
                // An empty choice does not blank a csDropDown edit unless a map list is used.
                if (!Chosen.empty() || FStyle == csDropDownList || FMapList)
                    SetText(Chosen);
                FStoredIndex = Selected;
                SetModified(true);
                if (FHistoryList->Enabled() && Modified()) {
                    AddHistoryItem(Text(), true);
                    FHistoryList->Save();
                }
            }
        } catch (...) {
            SetClosingUp(false);
            throw;
        }
        SetClosingUp(false);
    }

    if (!AllowsTyping() && HandleAllocated())
        HideCaret(Handle());
    Invalidate();
    if (AllowsTyping())
        SelectAll();
    // OnCloseUp fires only for TwwDBComboBox instances.
    if (auto* Published = dynamic_cast<TwwDBComboBox*>(this); Published != nullptr && OnCloseUp)
        OnCloseUp(Published, Accept);
    SetShowHint(FSavedShowHint);
    RemoveComboMouseHookFor(this);
}

void TwwDBCustomComboBox::ListSelectionChanged()
{
    // Only selection changes made by the arrow and page keys in KeyWhileOpen write text; clicks
    // change it at close.
    if (!FListBrowsing || FPopupList == nullptr)
        return;
    const int Index = FPopupList->ItemIndex();
    if (Index < 0 || !(Bound() || !ReadOnly()))
        return;
    // A bound control whose data link is not editing keeps its text.
    if (Bound() && !DataLink()->Editing())
        return;
    SetText(FPopupList->Items()->Get(Index));
    if (AllowsTyping())
        SelectAll();
}

namespace {

// Where an entry's text starts: centred in the entry's height, so a row of text height + 2 keeps
// a pixel clear above the text (of the list's border, of the line under the newest entries) and
// one below it.
int TextTop(TCanvas* Canvas, const TRect& Rect)
{
    // A 15-pixel row with 13-pixel text starts the text at Rect.Top + 1; text taller than the row
    // starts at the top.
    return Rect.Top + std::max(0, (Rect.Height() - Canvas->TextHeight("A")) / 2);
}

} // namespace

void TwwDBCustomComboBox::DrawSecondColumn(int Index, const TRect& Rect)
{
    TCanvas* Canvas = FPopupList->Canvas();
    const int Top = TextTop(Canvas, Rect);
    // Without Column1Width the list is split at half its width.
    const int Column = FColumn1Width > 0 ? FColumn1Width : FPopupList->Width() / 2;
    const std::string Entry = FPopupList->Items()->Get(Index);
    TRect First = Rect;
    First.Right = std::min(Rect.Right, Rect.Left + Column);
    Canvas->TextRect(First, First.Left + 1, Top, Entry);
    // The second column shows the entry translated the other way through the item pairs, with the
    // direction chosen by FMapList.
    const std::string Other =
        FMapList ? wwcombomap::DisplayToValue(*FItems, Entry, FMapList, FTwoColumnDisplay)
                 : wwcombomap::ValueToDisplay(*FItems, Entry, FMapList, FTwoColumnDisplay);
    TRect Second = Rect;
    Second.Left = First.Right;
    Canvas->TextRect(Second, Second.Left + 1, Top, Other);
}

void TwwDBCustomComboBox::DrawListItem(int Index, const TRect& Rect, TOwnerDrawState State)
{
    TCanvas* Canvas = FPopupList->Canvas();
    bool Drawn = false;
    if (OnDrawItem && OwnerDrawStyle()) {
        // Unselected rows get the list's colours before the handler runs; selected rows keep
        // whatever colours the canvas already has.
        if (!State.Contains(odSelected)) {
            Canvas->Brush()->SetColor(FPopupList->Color());
            Canvas->Font()->SetColor(FPopupList->Font()->Color());
        }
        try {
            OnDrawItem(this, Index, Rect, State);
            Drawn = true;
        } catch (const std::exception&) {
            // A handler that throws ends the row as drawn, with no second column and no separator.
            return;
        }
    }
    // When the handler has drawn the row, the second column is drawn over it without a fill.
    if (FTwoColumnDisplay) {
        if (!Drawn)
            Canvas->FillRect(Rect);
        DrawSecondColumn(Index, Rect);
        Drawn = true;
    }
    if (!Drawn && !OnDrawItem) {
        Canvas->FillRect(Rect);
        Canvas->TextRect(Rect, Rect.Left + 2, TextTop(Canvas, Rect),
                         FPopupList->Items()->Get(Index));
    }
    // The line takes the spare row below the last newest entry's text and the one above the
    // next entry's.
    const int K = FPopupList->MRUCount();
    // With K = 3, the line runs along the bottom pixel of row 2 and the top pixel of row 3.
    if (K > 0 && (Index == K - 1 || Index == K)) {
        Canvas->Pen()->SetColor(clBtnShadow);
        const int Y = Index == K - 1 ? Rect.Bottom - 1 : Rect.Top;
        Canvas->MoveTo(Rect.Left, Y);
        Canvas->LineTo(Rect.Right, Y);
    }
}

void TwwDBCustomComboBox::DrawEditText(TCanvas* ACanvas, const TRect& R, const std::string& S,
                                       int ALeft, int ATop)
{
    // Without owner-draw or a handler, the base class draws the edit text.
    if (!OwnerDrawStyle() || !OnDrawItem) {
        TwwDBCustomCombo::DrawEditText(ACanvas, R, S, ALeft, ATop);
        return;
    }
    // While the list is open the edit is drawn in the control's own colours, not in the selection
    // colours.
    if (FListDropped) {
        ACanvas->Brush()->SetColor(Color());
        ACanvas->Font()->SetColor(Font()->Color());
    }
    ACanvas->FillRect(R);
    TOwnerDrawState State;
    if (Focused())
        State.Include(odFocused);
    try {
        // The stored index may be -1; an exception from the handler is swallowed, leaving the
        // filled rectangle.
        OnDrawItem(this, FStoredIndex, R, State);
    } catch (const std::exception&) {
    }
}
