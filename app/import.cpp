// app/import.cpp: the bulk import dialog.
#include "app/import.h"

#include "controls/decor/eslabel.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/memo.h"

TfrmImportSpam* frmImportSpam = nullptr;

namespace {

template <class T>
T* Place(TForm* Form, const char* Name, int Left, int Top, int Width, int Height)
{
    T* Control = new T(Form);
    Control->SetName(Name);
    Control->SetParent(Form);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

} // namespace

TfrmImportSpam::TfrmImportSpam(TComponent* AOwner) : TForm(AOwner)
{
    // The window made at start-up is the global one; those made for an import are not.
    if (frmImportSpam == nullptr)
        frmImportSpam = this;
    SetName("frmImportSpam");
    SetCaption("Import new keywords");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(440);
    SetClientHeight(380);

    lblTitle = Place<TEsLabel>(this, "lblTitle", 12, 8, 416, 28);
    lblTitle->SetCaption("Import spam keywords");
    lblTitle->SetAppearance(eslabel::apCustom);
    lblTitle->CustomSettings()->SetShadowColor(clOlive);
    lblTitle->CustomSettings()->SetShadowDepth(4);
    lblTitle->CustomSettings()->SetShadowStyle(eslabel::ssExtrude);
    Memo1 = Place<TMemo>(this, "Memo1", 12, 42, 416, 210);
    lblText = Place<TLabel>(this, "lblText", 12, 258, 416, 76);
    lblText->SetWordWrap(true);
    lblText->SetCaption(
        "A quick way to enter new SPAM subject keywords is to paste them into the box above or "
        "type them in.  They should be entered one per line.  This will allow you to quickly "
        "expand the number of keywords that Tarnwick searches for.");
    ListBox1 = Place<TListBox>(this, "ListBox1", 12, 42, 100, 60);
    ListBox1->SetVisible(false);

    btOK = Place<TButton>(this, "btOK", 252, 342, 80, 28);
    btOK->SetCaption("OK");
    btOK->SetDefault(true);
    btOK->SetModalResult(mrOk);
    btOK->OnClick = [this](TObject* Sender) { btOKClick(Sender); };
    btCancel = Place<TButton>(this, "btCancel", 348, 342, 80, 28);
    btCancel->SetCaption("Cancel");
    btCancel->SetCancel(true);
    btCancel->SetModalResult(mrCancel);
}

TfrmImportSpam::~TfrmImportSpam()
{
    if (frmImportSpam == this)
        frmImportSpam = nullptr;
}

void TfrmImportSpam::btOKClick(TObject*)
{
    TStrings* Lines = Memo1->Lines();
    if (Lines->Count() == 0)
        return;
    ListBox1->Items()->Assign(Lines);
    Lines->Clear();
    // Repeats one after the other, as pasted lists often hold, are kept once.
    std::string Previous;
    for (int I = 0; I < ListBox1->Items()->Count(); ++I) {
        const std::string Line = ListBox1->Items()->Strings(I);
        if (I == 0 ? Line.empty() : Line == Previous) {
            Previous = Line;
            continue;
        }
        Lines->Add(Line);
        Previous = Line;
    }
}
