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

// ---- the grid shown

TwwLookupDropGrid::TwwLookupDropGrid(TComponent* AOwner, TwwDBCustomLookupCombo* ACombo)
    : TwwCustomDBGrid(AOwner), FCombo(ACombo)
{
    SetOptions(TwwDBGridOptions{dgRowSelect, dgAlwaysShowSelection});
    SetReadOnly(true);
    SetTakesFocus(false);
}

void TwwLookupDropGrid::CreateParams(TCreateParams& Params)
{
    TwwCustomDBGrid::CreateParams(Params);
    Params.Style = (Params.Style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW;
    Params.WindowClass.Style |= CS_SAVEBITS;
}

void TwwLookupDropGrid::CreateWnd()
{
    TwwCustomDBGrid::CreateWnd();
    // Painted as focused while the combo keeps the focus.
    DefWindowProc(Handle(), WM_SETFOCUS, 0, 0);
}

void TwwLookupDropGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TwwCustomDBGrid::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || FCombo == nullptr)
        return;
    FCombo->Values()->SelectedRow = 0;
    FCombo->TakeListSelection();
    FCombo->ApplyListSelection();
    FCombo->CloseUp(true);
}

void TwwLookupDropGrid::WMMouseActivate(TMessage& Message)
{
    Message.Result = MA_NOACTIVATE;
}

const TMessageMap& TwwLookupDropGrid::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwLookupDropGrid::WMMouseActivate>(WM_MOUSEACTIVATE),
    });
    static constexpr TMessageMap Map{Handlers, &TwwCustomDBGrid::ClassMessageMap};
    return Map;
}

// ---- the shared mouse hook

namespace {

HHOOK LookupMouseHook = 0;
TwwDBCustomLookupCombo* HookedCombo = nullptr;

// A press outside the open list and its combo cancels the drop-down (posted, never sent).
LRESULT LookupMouseHookProc(int Code, WPARAM WParam, LPARAM LParam)
{
    const LRESULT Result = CallNextHookEx(LookupMouseHook, Code, WParam, LParam);
    TwwDBCustomLookupCombo* Combo = HookedCombo;
    const auto* Mouse = reinterpret_cast<const TMouseHookStruct*>(LParam);
    if (Code != HC_ACTION || Mouse == nullptr || Combo == nullptr || !Combo->ListVisible())
        return Result;
    if (WParam != WM_LBUTTONDOWN && WParam != WM_NCLBUTTONDOWN)
        return Result;
    TwwCustomDBGrid* List = Combo->List();
    if (!Combo->HandleAllocated() || !List->HandleAllocated())
        return Result;
    TRect ListRect, ComboRect;
    GetWindowRect(List->Handle(), ListRect);
    GetWindowRect(Combo->Handle(), ComboRect);
    if (!PtInRect(ListRect, Mouse->pt) && !PtInRect(ComboRect, Mouse->pt))
        PostMessage(Combo->Handle(), CM_CANCELMODE, 0, 0);
    return Result;
}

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
    if (LookupMouseHook != 0)
        RemoveHook();
}

void TwwLookupDropDown::Hide()
{
    TwwCustomDBGrid* List = FCombo.List();
    if (FOpen && List->HandleAllocated())
        ShowWindow(List->Handle(), SW_HIDE);
    FOpen = false;
}

void TwwLookupDropDown::Finish()
{
    if (FHooked || HookedCombo == &FCombo) {
        RemoveHook();
        FHooked = false;
    }
    if (FShowHintSaved && Application != nullptr) {
        Application->SetShowHint(FCombo.FState.SavedShowHint);
        FShowHintSaved = false;
    }
}

int TwwLookupDropDown::ListHeight(int Rows) const
{
    const TwwDBLookupListOptions Options = FCombo.ListOptions();
    auto* List = static_cast<TwwLookupDropGrid*>(FCombo.List());
    return LookupListHeight(Rows, List->DefaultRowHeight(), Options.Contains(loTitles),
                            FCombo.DropDownGridOptions()->TitleLines(),
                            Options.Contains(loRowLines));
}

int TwwLookupDropDown::RequiredWidth(int Skip)
{
    auto* List = static_cast<TwwLookupDropGrid*>(FCombo.List());
    TCanvas* Canvas = List->Canvas();
    Canvas->SetFont(List->Font());
    const int Digit = Canvas->TextWidth("0");
    const bool Titles = FCombo.ListOptions().Contains(loTitles);
    int Width = GetSystemMetrics(SM_CXHTHUMB) + 1;
    TDataSet* Table = FCombo.LookupTable();
    TStringList* Selected = FCombo.Selected();
    const int Count = Selected->Count() - Skip;
    for (int I = 0; I < Count; ++I) {
        const std::string Line = Selected->Strings(I);
        const std::size_t Tab1 = Line.find('\t');
        const std::string Name = Line.substr(0, Tab1);
        int Chars = 10;
        std::string Title = Name;
        TField* F = Table != nullptr && Table->Active() ? Table->FindField(Name) : nullptr;
        if (FCombo.UseTFields() && F != nullptr) {
            Chars = F->DisplayWidth();
            Title = F->DisplayLabel();
        } else if (Tab1 != std::string::npos) {
            const std::size_t Tab2 = Line.find('\t', Tab1 + 1);
            Chars = std::atoi(Line.substr(Tab1 + 1, Tab2 - Tab1 - 1).c_str());
            if (Tab2 != std::string::npos)
                Title = Line.substr(Tab2 + 1);
        }
        int Column = Digit * Chars + List->GridLineWidth();
        if (Titles) {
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
    auto* List = static_cast<TwwLookupDropGrid*>(FCombo.List());
    TwwLookupPlaceInput In;
    In.ClientOrigin = FCombo.ClientToScreen(TPoint{0, 0});
    In.ComboWidth = FCombo.Width();
    In.ComboHeight = FCombo.Height();
    In.BorderNone = FCombo.BorderStyle() == bsNone;
    In.ListHeight = Height;
    TRect Work;
    if (SystemParametersInfo(SPI_GETWORKAREA, 0, &Work, 0))
        In.WorkAreaHeight = Work.Bottom - Work.Top;
    else
        In.WorkAreaHeight = GetSystemMetrics(SM_CYSCREEN);
    In.DesktopWidth = GetSystemMetrics(SM_CXSCREEN);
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
    if (R.Width() <= 0)
        return;
    TCustomForm* Form = FCombo.ParentForm();
    const HWND After =
        Form != nullptr && Form->FormStyle() == fsStayOnTop ? HWND_TOPMOST : HWND_TOP;
    // A pop-up's bounds are screen coordinates.
    List->SetBounds(R.Left, R.Top, R.Width(), R.Height());
    SetWindowPos(List->Handle(), After, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TwwLookupDropDown::DropDown()
{
    TwwDBCustomLookupCombo& C = FCombo;
    if (C.FState.DroppingDown)
        return;
    TFlagScope Dropping(C.FState.DroppingDown);
    const bool Typing = C.FState.TypingDropDown;
    TwwLookupValues* Values = C.Values();
    if (Values->ValueIsDisplay() && !Typing && C.DataLink()->Active())
        C.DataLink()->UpdateRecord();
    if (C.OnPerformCustomSearch) {
        if (C.DataLink()->Active())
            C.DataLink()->UpdateRecord();
        C.Writer()->SaveTextAndValue();
    }
    if (C.OnBeforeDropDown)
        C.OnBeforeDropDown(&C);
    TDataSet* Table = C.LookupTable();
    if (Table == nullptr) {
        MessageDlg("No lookup table specified!", mtWarning, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    auto* List = static_cast<TwwLookupDropGrid*>(C.List());
    const TwwDropDownGridOptions* Look = C.DropDownGridOptions();
    List->SetColor(Look->Color());
    List->SetTitleAlignment(Look->TitleAlignment());
    if (FOpen || C.Width() <= 20)
        return;
    Values->SelectedRow = -1;
    if (C.Selected()->Count() == 0 && Table->Active()) {
        const std::vector<std::string> Parts = SplitFieldNames(C.LookupField());
        if (TField* F = !Parts.empty() ? Table->FindField(Parts[0]) : nullptr)
            C.Selected()->Add(F->FieldName() + "\t" + std::to_string(F->DisplayWidth()) + "\t" +
                              F->DisplayLabel());
    }
    if (!Typing) {
        if (wwcommon::InheritsFromClassName(Table, "TwwQuery") && C.BoundDataSet() != nullptr &&
            C.BoundDataSet()->CanModify())
            C.EditDataSet();
        if (Table->Active())
            Values->FindCurrent(true);
    }
    if (Table->Active()) {
        if (C.UseTFields())
            wwcommon::ApplySelectedFieldsToDataSet(Table, C.Selected());
        List->SetUseTFields(C.UseTFields());
        List->SetSelected(C.Selected());
    }
    if (C.OnDropDown)
        C.OnDropDown(&C);
    TwwDBGridOptions GridOptions{dgRowSelect, dgAlwaysShowSelection};
    if (C.ListOptions().Contains(loTitles))
        GridOptions.Include(dgTitles);
    if (C.ListOptions().Contains(loRowLines))
        GridOptions.Include(dgRowLines);
    if (C.ListOptions().Contains(loColLines))
        GridOptions.Include(dgColLines);
    List->SetOptions(GridOptions);

    int Rows = C.DropDownCount() > 0 ? C.DropDownCount() : 1;
    int Height = ListHeight(Rows);
    if (Application != nullptr) {
        C.FState.SavedShowHint = Application->ShowHint();
        FShowHintSaved = true;
        Application->SetShowHint(false);
    }
    Place(Rows, Height);
    if (!C.ListOptions().Contains(loFixedDropDownHeight) && Table->Active()) {
        auto* WwTable = dynamic_cast<TwwTable*>(Table);
        const bool SQLRange = WwTable != nullptr && WwTable->SyncSQLByRange() &&
                              WwTable->Database() != nullptr && WwTable->Database()->IsSQLBased();
        const int Count = Table->RecordCount();
        if (Count < Rows && (WwTable == nullptr || (!WwTable->NarrowSearch() && !SQLRange))) {
            Rows = Count;
            Height = ListHeight(Rows);
            List->SetScrollBars(ssNone);
            Place(Rows, Height);
        } else {
            List->SetScrollBars(ssVertical);
        }
    }
    if (C.LookupField().empty())
        Values->D = C.Text();
    ShowWindow(List->Handle(), SW_SHOWNA);
    FOpen = true;
    C.FState.LastSearched = Values->D;
    if (C.CanFocus() && !C.Focused())
        C.SetFocus();
    C.TCustomEdit::SetReadOnly(!C.CanEditValue());
    if (!Typing) {
        if (!C.ShowMatchText() || C.SelStart() == 0)
            C.SelectAll();
    }
    if (C.HandleAllocated())
        ShowCaret(C.Handle());
    C.Invalidate();
    HookedCombo = &C;
    if (LookupMouseHook == 0)
        LookupMouseHook = SetWindowsHookEx(WH_MOUSE, LookupMouseHookProc);
    FHooked = true;
}

void TwwLookupDropDown::RecordChosen()
{
    TwwLookupValues* Values = FCombo.Values();
    TField* Display = Values->DisplayField();
    if (Display == nullptr || !FCombo.CanEditValue() || FCombo.ReadOnly())
        return;
    if (FCombo.DataLink()->Editing())
        FCombo.DataLink()->Modified();
    Values->D = Display->AsString();
    Values->V1 = Values->ValueIsDisplay() ? Values->D : Values->ValueField(0)->AsString();
    if (Values->ValueField(1) != nullptr)
        Values->V2 = Values->ValueField(1)->AsString();
    if (Values->ValueField(2) != nullptr)
        Values->V3 = Values->ValueField(2)->AsString();
    FCombo.ApplyListSelection();
}

void TwwLookupDropDown::ListKey(Word Key)
{
    TDataSet* Table = FCombo.LookupTable();
    if (Table == nullptr || !Table->Active() || Key == VK_F4)
        return;
    const int Page = std::max(1, FCombo.DropDownCount());
    TwwLookupValues* Values = FCombo.Values();
    // Without a chosen row or a found record the first key takes the first record.
    if (Values->SelectedRow < 0 && !FCombo.Found()) {
        Table->First();
    } else {
        switch (Key) {
        case VK_UP:
            Table->Prior();
            break;
        case VK_DOWN:
            Table->Next();
            break;
        case VK_PRIOR:
            Table->MoveBy(-Page);
            break;
        case VK_NEXT:
            Table->MoveBy(Page);
            break;
        default:
            break;
        }
    }
    Values->SelectedRow = 0;
    FCombo.List()->Invalidate();
    RecordChosen();
}
