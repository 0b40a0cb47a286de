// app/rmmain.cpp: the main window's components.
#include "app/rmmain.h"

#include "mail/agRasCmp.h"
#include "mail/mspop3.h"
#include "platform/gfx/imagelist.h"
#include "platform/rtl/files.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/listview.h"

TfrmMain* frmMain = nullptr;

TfrmMain::TfrmMain(TComponent* AOwner) : TForm(AOwner)
{
    frmMain = this;
    SetName("frmMain");
    SetCaption("Tarnwick");
    msRemotePOP1 = new ZevRemotePOP(this);
    agRas1 = new TagRas(this);
    ImageList1 = new TImageList(this);
    lbKnown = new TListBox(this);
    lbKnown->SetParent(this);
    lbKnown->SetVisible(false);
    lbKnown->SetSorted(true);
    ListView1 = new TListView(this);
    ListView1->SetParent(this);
    IniFileName = PathJoin(ProgramFolder(), "tarnWick.ini");
}

TfrmMain::~TfrmMain()
{
    if (frmMain == this)
        frmMain = nullptr;
}

void TfrmMain::playAlarmSound(bool) {}

void TfrmMain::btLaunchClick(TObject*) {}

void TfrmMain::enableAllButtons() {}
