// app/optsmain.cpp: the spam settings window's pages and grids.
#include "app/optsmain.h"

#include "controls/grid/advgrid.h"

TfrmOptionsMain* frmOptionsMain = nullptr;

TfrmOptionsMain::TfrmOptionsMain(TComponent* AOwner) : TForm(AOwner)
{
    frmOptionsMain = this;
    SetName("frmOptionsMain");
    SetCaption("Spam Settings");
    for (TAdvStringGrid** Grid : {&gridSubject, &gridHeader, &gridFrom, &gridExcept}) {
        *Grid = new TAdvStringGrid(this);
        (*Grid)->SetParent(this);
    }
}

TfrmOptionsMain::~TfrmOptionsMain()
{
    if (frmOptionsMain == this)
        frmOptionsMain = nullptr;
}

void TfrmOptionsMain::Savesettings() {}

void TfrmOptionsMain::readSettings() {}

void TfrmOptionsMain::updateCounts() {}

void TfrmOptionsMain::CheckGridAdv(TAdvStringGrid*, int, bool) {}
