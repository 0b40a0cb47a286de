// dataaware/grid/wwdbgrid.cpp: the grid forms place.
#include "dataaware/grid/wwdbgrid.h"

#include "platform/forms/form.h"
#include "platform/ui/input.h"

TwwDBGrid::TwwDBGrid(TComponent* AOwner)
    : TwwCustomDBGrid(AOwner), FIniAttributes(std::make_unique<TwwIniAttributes>(this)),
      FCellControls(std::make_unique<TwwGridCellControls>(*this))
{
}

TwwDBGrid::~TwwDBGrid()
{
    // The layout is kept while the grid still has its columns; the place's warnings stay
    // quiet now.
    Destroying();
    if (FIniAttributes->Enabled()) {
        FIniAttributes->SaveLayout();
        FIniAttributes->SetEnabled(false);
    }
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
            FIniAttributes->LoadLayout();
    }
}

// Controls in cells: each step is the part's, around the core's.

bool TwwDBGrid::IsControlCell(int ACol, int ARow)
{
    return FCellControls->IsControlCell(ACol, ARow);
}

void TwwDBGrid::LinkActive(bool Active)
{
    TwwCustomDBGrid::LinkActive(Active);
    if (Active)
        FCellControls->PrepareEmbeddedControls();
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

void TwwDBGrid::Paint()
{
    FCellControls->BeginPaint();
    TwwCustomDBGrid::Paint();
    FCellControls->ShowActiveControl();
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
    TwwCustomDBGrid::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && Shift.Contains(ssDouble))
        FCellControls->DblClick();
    else
        FCellControls->MouseDown(Button, Shift, X, Y);
}
