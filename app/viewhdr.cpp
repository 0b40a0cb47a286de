// app/viewhdr.cpp: the text viewer; its title names what the caller put into Memo1.
#include "app/viewhdr.h"

#include "app/ruledialog.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/memo.h"

using namespace ruledialog;

TfrmViewHeader::TfrmViewHeader(TComponent* AOwner) : TForm(AOwner)
{
    SetName("frmViewHeader");
    SetCaption("View Selected Headers");
    SetPosition(poScreenCenter);
    SetClientWidth(560);
    SetClientHeight(400);
    ruledialog::KeepLaidOutSize(this);

    lblTitle = Place<TLabel>(this, "lblTitle", 12, 8, 536, 18);
    // Anchored on all four sides, the memo grows with the window while the label above it keeps
    // its place.
    Memo1 = Place<TMemo>(this, "Memo1", 12, 30, 536, 320);
    Memo1->SetScrollBars(ssVertical);
    Memo1->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    btOK = Place<TButton>(this, "btOK", 240, 362, 80, 28);
    btOK->SetCaption("OK");
    btOK->SetDefault(true);
    btOK->SetCancel(true);
    // With mrOk set, a press ends the modal show without any click handler.
    btOK->SetModalResult(mrOk);
    btOK->SetAnchors(TAnchors{akBottom});
    // The reader reads and closes: Enter and Esc both reach the button.
    SetActiveControl(btOK);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TfrmViewHeader::FormShow(TObject*)
{
    // The title is picked at each show from the flags the caller set beforehand; ShowHeaders wins
    // when both are true, and with neither set the memo is taken to hold a message body.
    if (ShowHeaders)
        lblTitle->SetCaption("Contents of selected e-mail headers");
    else if (ShowReasons)
        lblTitle->SetCaption("Reasons that e-mail is marked or not marked");
    else
        lblTitle->SetCaption("Contents of e-mail");
}
