// app/import.cpp: the bulk import dialog.
#include "app/import.h"

#include "app/ruledialog.h"
#include "app/textrules.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/memo.h"
#include "platform/ui/input.h"

TfrmImportSpam* frmImportSpam = nullptr;

namespace {

using namespace ruledialog;

} // namespace

TfrmImportSpam::TfrmImportSpam(TComponent* AOwner) : TForm(AOwner)
{
    // The window made at start-up is the global one; those made for an import are not.
    if (frmImportSpam == nullptr)
        frmImportSpam = this;
    SetUpDialog(this, "frmImportSpam", "Import new keywords", 440, 380);

    lblTitle = PlaceTitle(this, 416, "Import spam keywords");
    Memo1 = Place<TMemo>(this, "Memo1", 12, 42, 416, 210);
    lblText = PlaceText(
        this, 258, 416, 76,
        "A quick way to enter new SPAM subject keywords is to paste them into the box above or "
        "type them in.  They should be entered one per line.  This will allow you to quickly "
        "expand the number of keywords that Tarnwick searches for.");
    ListBox1 = Place<TListBox>(this, "ListBox1", 12, 42, 100, 60);
    ListBox1->SetVisible(false);

    PlaceOkCancel(this, this, 252, 348, 342);

    // The memo takes every key, Esc too: the window looks first, so that Esc still cancels.
    SetKeyPreview(true);
    OnKeyDown = [this](TObject* Sender, Word& Key, TShiftState Shift) {
        FormKeyDown(Sender, Key, Shift);
    };
}

void TfrmImportSpam::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_ESCAPE)
        return;
    Key = 0;
    SetModalResult(mrCancel);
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

std::vector<std::string> TfrmImportSpam::Entries() const
{
    std::vector<std::string> Kept;
    const TStrings* Lines = Memo1->Lines();
    for (int I = 0; I < Lines->Count(); ++I) {
        const std::string Line = Lines->Strings(I);
        if (!IsBlankText(Line))
            Kept.push_back(Trim(Line));
    }
    return Kept;
}
