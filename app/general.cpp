// app/general.cpp: the general settings window's pages.
#include "app/general.h"

#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiobutton.h"

#include <string>

TfrmGeneral* frmGeneral = nullptr;

TfrmGeneral::TfrmGeneral(TComponent* AOwner) : TForm(AOwner)
{
    frmGeneral = this;
    SetName("frmGeneral");
    SetCaption("General settings");
    for (int N = 1; N <= 12; ++N) {
        const std::string Number = std::to_string(N);
        edServe[N] = new TEdit(this);
        edServe[N]->SetName("edServe" + Number);
        edName[N] = new TEdit(this);
        edName[N]->SetName("edName" + Number);
        edPass[N] = new TEdit(this);
        edPass[N]->SetName("edPass" + Number);
        cb[N] = new TCheckBox(this);
        cb[N]->SetName("cb" + Number);
        rb[N] = new TRadioButton(this);
        rb[N]->SetName("rb" + Number);
        for (TControl* Control :
             {static_cast<TControl*>(edServe[N]), static_cast<TControl*>(edName[N]),
              static_cast<TControl*>(edPass[N]), static_cast<TControl*>(cb[N]),
              static_cast<TControl*>(rb[N])})
            Control->SetParent(this);
    }
}

TfrmGeneral::~TfrmGeneral()
{
    if (frmGeneral == this)
        frmGeneral = nullptr;
}
