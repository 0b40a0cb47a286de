/*
 * Opens, sizes and places a lookup combo's drop-down list, and closes it on a click elsewhere.
 * DropDown readies the list (colours, a default column from LookupField, the current record, the
 * columns), works out rows and height, turns the application's hints off, then calls Place. Place
 * feeds screen and list measures to LookupListPlace and sets the list's screen bounds. When the
 * table has fewer records than rows, DropDown shrinks the list and places it again. It ends by
 * installing one WH_MOUSE hook that all combos share through file-level state, and Finish must
 * follow a close to remove the hook and bring the hints back.
 */
#include "dataaware/grid/wwlookupdropdown.h"

#include "dataaware/base/wwcommon.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "dataaware/grid/wwlookupplace.h"
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/tabledesc.h"
#include "platform/forms/form.h"
#include "platform/gfx/canvas.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/hooks.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>
#include <cstdlib>

// ---- the shared mouse hook

namespace {

// The handle of the single hook; 0 means none is installed. HookedCombo is the combo the hook
// serves, and each DropDown resets it, so a second combo that drops down takes the hook over
// without a second install.
HHOOK LookupMouseHook = 0;
TwwDBCustomLookupCombo* HookedCombo = nullptr;

// A press outside the open list and its combo cancels the drop-down (posted, never sent).
LRESULT LookupMouseHookProc(int Code, WPARAM WParam, LPARAM LParam)
{
    // The next hook is called first, and its result is returned on every path, so the chain always
    // sees the event whatever this proc does.
    const LRESULT Result = CallNextHookEx(LookupMouseHook, Code, WParam, LParam);
    TwwDBCustomLookupCombo* Combo = HookedCombo;
    const auto* Mouse = reinterpret_cast<const TMouseHookStruct*>(LParam);
    if (Code != HC_ACTION || Mouse == nullptr || Combo == nullptr || !Combo->ListVisible())
        return Result;
    // Only left presses count, whether in a client or a non-client area such as a caption or
    // scroll bar.
    if (WParam != WM_LBUTTONDOWN && WParam != WM_NCLBUTTONDOWN)
        return Result;
    TwwPopupGrid* List = Combo->List();
    // Without both handles there are no window rectangles to test against.
    if (!Combo->HandleAllocated() || !List->HandleAllocated())
        return Result;
    TRect ListRect, ComboRect;
    GetWindowRect(List->Handle(), ListRect);
    GetWindowRect(Combo->Handle(), ComboRect);
    // Both rectangles and the hook's point are screen coordinates. Posting keeps the cancel out of
    // the hook callback; the combo gets CM_CANCELMODE when its queue is next pumped.
    if (!PtInRect(ListRect, Mouse->pt) && !PtInRect(ComboRect, Mouse->pt))
        PostMessage(Combo->Handle(), CM_CANCELMODE, 0, 0);
    return Result;
}

// HookedCombo is cleared even when no hook is installed, and the handle is zeroed after unhooking,
// so calling this twice does nothing the second time.
void RemoveHook()
{
    HookedCombo = nullptr;
    if (LookupMouseHook != 0) {
        UnhookWindowsHookEx(LookupMouseHook);
        LookupMouseHook = 0;
    }
}

} // namespace

bool LookupComboMouseHookInstalled()
{
    return LookupMouseHook != 0;
}

// ---- the drop-down

TwwLookupDropDown::~TwwLookupDropDown()
{
    // Removes an installed hook whichever combo HookedCombo names at the time.
    if (LookupMouseHook != 0)
        RemoveHook();
}

void TwwLookupDropDown::Hide()
{
    FCombo.List()->SetVisible(false);
}

void TwwLookupDropDown::Finish()
{
    // The hook is removed only when this part installed it or it still serves this combo; a combo
    // that never dropped down leaves it in place.
    if (FHooked || HookedCombo == &FCombo) {
        RemoveHook();
        FHooked = false;
    }
    // The hint setting saved by DropDown is put back once; clearing FShowHintSaved leaves any
    // later change to the hints alone on a repeated Finish.
    if (FShowHintSaved && Application != nullptr) {
        Application->SetShowHint(FCombo.FState.SavedShowHint);
        FShowHintSaved = false;
    }
}

int TwwLookupDropDown::ListHeight(int Rows) const
{
    const TwwDBLookupListOptions Options = FCombo.ListOptions();
    auto* List = FCombo.List();
    return LookupListHeight(Rows, List->DefaultRowHeight(), Options.Contains(loTitles),
                            FCombo.DropDownGridOptions()->TitleLines(),
                            Options.Contains(loRowLines));
}

int TwwLookupDropDown::RequiredWidth(int Skip)
{
    auto* List = FCombo.List();
    TCanvas* Canvas = List->Canvas();
    Canvas->SetFont(List->Font());
    const int Digit = Canvas->TextWidth("0");
    const bool Titles = FCombo.ListOptions().Contains(loTitles);
    int Width = GetSystemMetrics(SM_CXHTHUMB) + 1;
    TDataSet* Table = FCombo.LookupTable();
    TStringList* Selected = FCombo.Selected();
    // Skip drops the last Skip lines; if Count comes out zero or negative, no column is added.
    const int Count = Selected->Count() - Skip;
    for (int I = 0; I < Count; ++I) {
        const std::string Line = Selected->Strings(I);
        const std::size_t Tab1 = Line.find('\t');
        const std::string Name = Line.substr(0, Tab1);
        // A line with no tab and no field gets 10 characters and its name as the title.
        int Chars = 10;
        std::string Title = Name;
        TField* F = Table != nullptr && Table->Active() ? Table->FindField(Name) : nullptr;
        if (FCombo.UseTFields() && F != nullptr) {
            Chars = F->DisplayWidth();
            Title = F->DisplayLabel();
        } else if (Tab1 != std::string::npos) {
            const std::size_t Tab2 = Line.find('\t', Tab1 + 1);
            // When there is no second tab, substr runs to the end of the line: "Qty<TAB>6" gives 6
            // characters and keeps "Qty" as the title.
            Chars = std::atoi(Line.substr(Tab1 + 1, Tab2 - Tab1 - 1).c_str());
            if (Tab2 != std::string::npos)
                Title = Line.substr(Tab2 + 1);
        }
        int Column = Digit * Chars + List->GridLineWidth();
        if (Titles) {
            // The title font is used only for measuring; the body font comes back because the next
            // column's digit count is charged at Digit, measured in that font.
            Canvas->SetFont(List->TitleFont());
            Column = std::max(Column, Canvas->TextWidth(Title));
            Canvas->SetFont(List->Font());
        }
        Width += Column;
    }
    return Width;
}

void TwwLookupDropDown::Place(int Rows, int Height)
{
    auto* List = FCombo.List();
    TwwLookupPlaceInput In;
    In.ClientOrigin = FCombo.ClientToScreen(TPoint{0, 0});
    In.ComboWidth = FCombo.Width();
    In.ComboHeight = FCombo.Height();
    In.BorderNone = FCombo.BorderStyle() == bsNone;
    In.ListHeight = Height;
    TRect Work;
    // The height comes from the work area when the system reports it, and from the full screen
    // otherwise.
    if (SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0))
        In.WorkAreaHeight = Work.Bottom - Work.Top;
    else
        In.WorkAreaHeight = GetSystemMetrics(SM_CYSCREEN);
    In.DesktopWidth = GetSystemMetrics(SM_CXSCREEN);
    // Both widths go in, with and without the last column, so placement can choose which of them
    // to fit.
    In.RequiredWidthAll = RequiredWidth(0);
    In.RequiredWidthButLast = RequiredWidth(1);
    In.ColCount = List->ColCount();
    In.GridLineWidth = List->GridLineWidth();
    In.ButtonWidth = FCombo.ButtonContainer() != nullptr ? FCombo.ButtonContainer()->Width() : 0;
    In.Rows = Rows;
    In.RowHeight = List->DefaultRowHeight();
    In.Titles = FCombo.ListOptions().Contains(loTitles);
    In.RowLines = FCombo.ListOptions().Contains(loRowLines);
    In.HScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    const TRect R = LookupListPlace(In);
    // A non-positive width from LookupListPlace leaves the list where it was.
    if (R.Width() <= 0)
        return;
    TCustomForm* Form = FCombo.ParentForm();
    // Under a stay-on-top form, the list has to be topmost too, or it would open beneath the form.
    const HWND After =
        Form != nullptr && Form->FormStyle() == fsStayOnTop ? HWND_TOPMOST : HWND_TOP;
    // The list's window is on the desktop: its bounds are screen coordinates.
    List->SetSizing(true);
    // The catch clears the sizing flag before rethrowing, so a failed SetBounds never leaves the
    // list marked as sizing.
    try {
        List->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    } catch (...) {
        List->SetSizing(false);
        throw;
    }
    List->SetSizing(false);
    // This changes z-order only: NOMOVE and NOSIZE keep the bounds just set, and NOACTIVATE leaves
    // the focus with the combo.
    SetWindowPos(List->Handle(), After, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TwwLookupDropDown::DropDown()
{
    TwwDBCustomLookupCombo& C = FCombo;
    // DroppingDown is held by the flag scope below, so a DropDown reached from inside this one
    // (for example from an event handler) returns at once.
    if (C.FState.DroppingDown)
        return;
    TFlagScope Dropping(C.FState.DroppingDown);
    const bool Typing = C.FState.TypingDropDown;
    TwwPopupGrid* List = C.List();
    // When the list's value is its display text and the user is not typing, the edit's pending
    // text is written to the record first, so the list finds the current value.
    if (List->ValueIsDisplay() && !Typing && C.DataLink()->Active())
        C.DataLink()->UpdateRecord();
    if (C.OnPerformCustomSearch) {
        if (C.DataLink()->Active())
            C.DataLink()->UpdateRecord();
        // With a custom search handler, the record is updated and the writer saves text and value
        // before OnBeforeDropDown runs.
        C.Writer()->SaveTextAndValue();
    }
    if (C.OnBeforeDropDown)
        C.OnBeforeDropDown(&C);
    TDataSet* Table = C.LookupTable();
    // Without a table the list stays shut and no hook is installed.
    if (Table == nullptr) {
        MessageDlg("No lookup table specified!", mtWarning, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    const TwwDropDownGridOptions* Look = C.DropDownGridOptions();
    List->SetColor(Look->Color());
    List->SetTitleAlignment(Look->TitleAlignment());
    // An open list, or a combo 20 pixels wide or narrower, stops here, after the colours have been
    // applied.
    if (List->Visible() || C.Width() <= 20)
        return;
    List->SetSelectedRow(-1);
    // When Selected is empty, it gets one column from the first field LookupField names, in the
    // same "name<TAB>width<TAB>label" form RequiredWidth reads.
    if (C.Selected()->Count() == 0 && Table->Active()) {
        const std::vector<std::string> Parts = SplitFieldNames(C.LookupField());
        if (TField* F = !Parts.empty() ? Table->FindField(Parts[0]) : nullptr)
            C.Selected()->Add(F->FieldName() + "\t" + std::to_string(F->DisplayWidth()) + "\t" +
                              F->DisplayLabel());
    }
    // While typing, the current record is not looked up, so the list stays on the search's result.
    // For a TwwQuery lookup table, a modifiable bound dataset is put into edit first.
    if (!Typing) {
        if (wwcommon::InheritsFromClassName(Table, "TwwQuery") && C.BoundDataSet() != nullptr &&
            C.BoundDataSet()->CanModify())
            C.EditDataSet();
        if (Table->Active())
            List->FindCurrent(true);
    }
    if (Table->Active() && C.UseTFields())
        wwcommon::ApplySelectedFieldsToDataSet(Table, C.Selected());
    // The columns from the fields shown or from Selected.
    List->LayoutChanged();
    if (C.OnDropDown)
        C.OnDropDown(&C);

    // A DropDownCount of zero or less shows one row.
    int Rows = C.DropDownCount() > 0 ? C.DropDownCount() : 1;
    int Height = ListHeight(Rows);
    // Horizontal bars are dropped before placing; a vertical one is kept.
    if (List->ScrollBars() == ssHorizontal)
        List->SetScrollBars(ssNone);
    else if (List->ScrollBars() == ssBoth)
        List->SetScrollBars(ssVertical);
    if (Application != nullptr) {
        // The hint setting is saved in FState so Finish can put it back.
        C.FState.SavedShowHint = Application->ShowHint();
        FShowHintSaved = true;
        Application->SetShowHint(false);
    }
    Place(Rows, Height);
    {
        auto* WwTable = dynamic_cast<TwwTable*>(Table);
        const bool SQLRange = WwTable != nullptr && WwTable->SyncSQLByRange() &&
                              WwTable->Database() != nullptr && WwTable->Database()->IsSQLBased();
        // The list is cut to the table's record count unless loFixedDropDownHeight is set, or the
        // table is a narrowing TwwTable or syncs by SQL range. For example, DropDownCount 8 with 3
        // records gives 3 rows, and the list is placed a second time at that height.
        const bool Cut = !List->ListOptions().Contains(loFixedDropDownHeight) && Table->Active() &&
                         Table->RecordCount() < Rows &&
                         (WwTable == nullptr || (!WwTable->NarrowSearch() && !SQLRange));
        if (Cut) {
            Rows = Table->RecordCount();
            Height = ListHeight(Rows);
            // Every record shows: no vertical bar; a horizontal one only when the list is
            // narrower than its columns but the last.
            const TScrollStyle Bars = List->Width() < RequiredWidth(1) ? ssHorizontal : ssNone;
            const std::string Text = C.Text();
            const int SelStart = C.SelStart();
            const int SelLength = C.SelLength();
            {
                // The scroll bars change under InternalUpdate, and a text, caret and selection
                // saved beforehand are put back afterwards.
                TFlagScope Update(C.FState.InternalUpdate);
                List->Layout()->SetShowVertScrollBar(false);
                List->SetScrollBars(Bars);
            }
            Place(Rows, Height);
            // The list's new window may have shown the bound value: what was typed comes back.
            if (C.Text() != Text)
                C.SetText(Text);
            // While typing with completion, the selected untyped rest of the text is restored;
            // otherwise the caret goes to the end.
            if (Typing && C.ShowMatchText()) {
                C.SetSelStart(SelStart);
                C.SetSelLength(SelLength);
            } else {
                C.SetSelStart(static_cast<int>(Text.size()));
            }
        } else if (List->ScrollBars() == ssNone || !List->Layout()->ShowVertScrollBar()) {
            List->Layout()->SetShowVertScrollBar(true);
            if (List->ScrollBars() == ssNone)
                List->SetScrollBars(ssVertical);
            else
                List->RecreateWnd();
        }
    }
    if (C.LookupField().empty())
        List->SetDisplayText(C.Text());
    List->SetColumnAttributes();
    List->SetVisible(true);
    // LastSearched starts at the shown display value, so KeyPress and KeyUp only search once the
    // text differs from it.
    C.FState.LastSearched = List->DisplayValue();
    if (C.CanFocus() && !C.Focused())
        C.SetFocus();
    // The edit accepts typing only while the value can be edited.
    C.TCustomEdit::SetReadOnly(!C.CanEditValue());
    // A completion's selection of the untyped rest stays unless it is the whole text.
    if (!Typing && (!C.ShowMatchText() || C.SelLength() == 0 || C.SelStart() == 0))
        C.SelectAll();
    if (C.HandleAllocated())
        ShowCaret(C.Handle());
    C.Invalidate();
    // The hook goes in last, once the list is visible. A later combo only takes over HookedCombo,
    // because the handle is reused.
    HookedCombo = &C;
    if (LookupMouseHook == 0)
        LookupMouseHook = SetWindowsHookEx(WH_MOUSE, LookupMouseHookProc);
    FHooked = true;
}

void TwwLookupDropDown::HandOverPress(TControl* From, TShiftState Shift, int X, int Y)
{
    TwwPopupGrid* List = FCombo.List();
    if (!Shift.Contains(ssLeft) || !List->Visible() || !List->HandleAllocated() ||
        !From->MouseCapture())
        return;
    // The point goes from From's client coordinates to the screen, then into the list's client
    // coordinates; a point outside the list's client area hands nothing over.
    const TPoint At = List->ScreenToClient(From->ClientToScreen(TPoint{X, Y}));
    if (!PtInRect(List->ClientRect(), At))
        return;
    // Released where the press no longer clicks (outside the combo and its button).
    From->Perform(WM_LBUTTONUP, 0, MakeLParam(X, Y));
    if (From->MouseCapture())
        From->SetMouseCapture(false);
    // The press is sent straight to the list's window at the translated point, so the list takes
    // it as its own.
    SendMessage(List->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(At.X, At.Y));
}

void TwwLookupDropDown::ListKey(Word Key, TShiftState Shift)
{
    TDataSet* Table = FCombo.LookupTable();
    // With no table, or an inactive one, the key is ignored.
    if (Table == nullptr || !Table->Active())
        return;
    FCombo.List()->KeyDown(Key, Shift);
}
