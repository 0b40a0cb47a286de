// dataaware/grid/wwdbgrid.cpp: the grid forms place; each operation calls into its part.
#include "dataaware/grid/wwdbgrid.h"

#include "dataaware/edit/wwdbdatetimepicker.h"
#include "platform/forms/form.h"
#include "platform/rtl/strings.h"
#include "platform/ui/input.h"
#include "platform/ui/scrollbars.h"

TwwDBGrid::TwwDBGrid(TComponent* AOwner)
    : TwwCustomDBGrid(AOwner), FIniAttributes(std::make_unique<TwwIniAttributes>(this)),
      FFrozen(std::make_unique<TwwGridFrozenColumns>(*this)),
      FApply(std::make_unique<TwwGridApply>(*this)),
      FCellControls(std::make_unique<TwwGridCellControls>(*this)),
      FExportOptions(std::make_unique<TwwExportOptions>(this))
{
    PublishDBGrid();
}

TwwDBGrid::~TwwDBGrid()
{
    // The layout is kept while the grid still has its columns; the place's warnings stay
    // quiet now.
    Destroying();
    if (FIniAttributes->Enabled()) {
        SaveIniAttributes();
        FIniAttributes->SetEnabled(false);
    }
}

void TwwDBGrid::SetMemoAttributes(TwwMemoAttributes Value)
{
    FCellControls->SetMemoAttributes(Value);
    ApplyLayout();
}

void TwwDBGrid::SetTitleColor(TColor Value)
{
    if (Value == TitleColor())
        return;
    TwwCustomDBGrid::SetTitleColor(Value);
    LayoutChanged();
}

void TwwDBGrid::ExportField(TField* Field, bool& Accept)
{
    if (OnExportField)
        OnExportField(this, Field, Accept);
}

void TwwDBGrid::ExportSYLKFormat(TField* Field, std::string& SYLKFormat)
{
    if (OnExportSYLKFormat)
        OnExportSYLKFormat(this, Field, SYLKFormat);
}

void TwwDBGrid::SetColumnAttributes()
{
    ApplyFixedCols();
    TwwCustomDBGrid::SetColumnAttributes();
    FApply->TabStopsOfControlColumns();
    PlaceCellControl();
}

void TwwDBGrid::LinkActive(bool Active)
{
    if (ComponentState().Contains(csDestroying) && FIniAttributes->Enabled())
        SaveIniAttributes();
    if (TwwDBDateTimePicker* Picker = DateTimePicker())
        Picker->SetDataField("");
    TwwCustomDBGrid::LinkActive(Active);
    if (Active) {
        FCellControls->PrepareEmbeddedControls();
        ApplyLayout();
    }
}

bool TwwDBGrid::IsControlCell(int ACol, int ARow)
{
    return FCellControls->IsControlCell(ACol, ARow);
}

void TwwDBGrid::ControlTypeOfField(const std::string& FieldName, std::string& Type,
                                   std::string& Params)
{
    TwwCustomDBGrid::ControlTypeOfField(FieldName, Type, Params);
    if (Editing()->EditControlOptions().Contains(ecoDisableCustomControls) &&
        (SameText(Type, "CustomEdit") || SameText(Type, "LookupCombo") || SameText(Type, "Combo") ||
         SameText(Type, "RichEdit"))) {
        Type.clear();
        Params.clear();
    }
}

void TwwDBGrid::ApplySelected()
{
    FApply->ApplySelected();
    if (!UseTFields())
        FCellControls->PrepareCellControls();
    PlaceCellControl();
}

void TwwDBGrid::UpdateData()
{
    TwwCustomDBGrid::UpdateData();
    FCellControls->AfterUpdateData();
}

void TwwDBGrid::ColEnter()
{
    FCellControls->ColEnter();
    TwwCustomDBGrid::ColEnter();
}

void TwwDBGrid::ColExit()
{
    FCellControls->ColExit();
    TwwCustomDBGrid::ColExit();
}

void TwwDBGrid::Loaded()
{
    if (TCustomForm* Form = GetParentForm(this))
        FIniAttributes->SetFormName(Form->Name());
    TwwCustomDBGrid::Loaded();
    FCellControls->PrepareEmbeddedControls();
}

void TwwDBGrid::CreateWnd()
{
    TwwCustomDBGrid::CreateWnd();
    if (FLayoutPending) {
        FLayoutPending = false;
        if (FIniAttributes->Enabled())
            LoadIniAttributes();
    }
}

void TwwDBGrid::Paint()
{
    FCellControls->BeginPaint();
    // The bar the grid does not show keeps no range to scroll.
    int Min = 0;
    int Max = 0;
    if (!Layout()->ShowVertScrollBar() && HandleAllocated() &&
        GetScrollRange(Handle(), SB_VERT, Min, Max) && (Min != 0 || Max != 0))
        SetScrollRange(Handle(), SB_VERT, 0, 0, false);
    FApply->HideControlOfHiddenField();
    TwwCustomDBGrid::Paint();
    ShowActiveControl();
}

void TwwDBGrid::DrawCell(int ACol, int ARow, TRect ARect, TGridDrawState AState)
{
    if (!FCellControls->DrawCell(ACol, ARow, ARect, AState))
        TwwCustomDBGrid::DrawCell(ACol, ARow, ARect, AState);
}

bool TwwDBGrid::CanEditShow()
{
    return FCellControls->CanEditShow(TwwCustomDBGrid::CanEditShow());
}

void TwwDBGrid::KeyDown(Word& Key, TShiftState Shift)
{
    if (FCellControls->KeyDownBefore(Key, Shift))
        return;
    // The core takes F2 also where it has nothing to open.
    const Word Pressed = Key;
    TwwCustomDBGrid::KeyDown(Key, Shift);
    FCellControls->KeyDownAfter(Key == 0 && Pressed == VK_F2 ? Pressed : Key, Shift);
}

void TwwDBGrid::KeyPress(char& Key)
{
    if (!FCellControls->KeyPress(Key))
        TwwCustomDBGrid::KeyPress(Key);
}

// The core fires the double click from the press that follows the first one.
void TwwDBGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    int Index = -1;
    int Pos = 0;
    int Ofs = 0;
    bool Refused = false;
    // On a frozen column's border the base grid's sizing loop takes over.
    if (Button == mbLeft && !Shift.Contains(ssDouble) &&
        FFrozen->SizingBorder(X, Y, Index, Pos, Ofs, Refused)) {
        InheritedMouseDown(Button, Shift, X, Y);
        return;
    }
    TwwCustomDBGrid::MouseDown(Button, Shift, X, Y);
    // The core fires the double click from the press (the grid takes no click events): the
    // cells' own double-click step (memo dialog, check-box toggle) follows it here, once.
    if (Button == mbLeft && Shift.Contains(ssDouble))
        FCellControls->DblClick();
    else
        FCellControls->MouseDown(Button, Shift, X, Y);
}

void TwwDBGrid::TopLeftChanged()
{
    // Records scroll by moving the dataset, never the grid's rows.
    if (Options().Contains(dgRowSelect) && TopRow() != TitleOffset())
        SetTopRow(TitleOffset());
    TwwCustomDBGrid::TopLeftChanged();
}

void TwwDBGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                int& SizingOfs, TGridDrawInfo& FixedInfo)
{
    bool Refused = false;
    if (FFrozen->SizingBorder(X, Y, Index, SizingPos, SizingOfs, Refused)) {
        TCustomGrid::CalcDrawInfo(FixedInfo);
        State = gsColSizing;
        return;
    }
    if (Refused) {
        State = gsNormal;
        Index = -1;
        return;
    }
    TwwCustomDBGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs, FixedInfo);
}
