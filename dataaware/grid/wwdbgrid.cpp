// dataaware/grid/wwdbgrid.cpp: the grid forms place.
#include "dataaware/grid/wwdbgrid.h"

#include "platform/forms/form.h"

TwwDBGrid::TwwDBGrid(TComponent* AOwner)
    : TwwCustomDBGrid(AOwner), FIniAttributes(std::make_unique<TwwIniAttributes>(this)),
      FExportOptions(std::make_unique<TwwExportOptions>(this))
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
