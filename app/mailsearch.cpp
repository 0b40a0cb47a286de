// app/mailsearch.cpp: the mail-program search window.
#include "app/mailsearch.h"

#include "app/filesearch.h"
#include "app/ruledialog.h"
#include "controls/decor/eslabel.h"
#include "platform/dialogs/filedialogs.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"

#include <memory>
#include <string>

using namespace ruledialog;

namespace {

// The whole file system: a mail program may live anywhere.
const std::string SearchRoot = "/";

} // namespace

// Each pair is a display name and the executable searched for under it. Entry i is list item i+1,
// because "Other" is item 0; btOKClick depends on this offset.
const std::vector<std::pair<std::string, std::string>>& TfrmMailProgramSearch::Programs()
{
    static const std::vector<std::pair<std::string, std::string>> List = {
        {"Claws Mail", "claws-mail"}, {"Evolution", "evolution"}, {"Geary", "geary"},
        {"KMail", "kmail"},           {"Sylpheed", "sylpheed"},   {"Thunderbird", "thunderbird"},
    };
    return List;
}

TfrmMailProgramSearch::TfrmMailProgramSearch(TComponent* AOwner) : TForm(AOwner)
{
    SetUpDialog(this, "frmMailProgramSearch", "Search for mail program", 320, 290);
    lblTitle = PlaceTitle(this, 296, "Search for mail program");
    lblSelect = Place<TLabel>(this, "lblSelect", 12, 44, 296, 18);
    lblSelect->SetCaption("Select your mail program");
    lbWhich = Place<TListBox>(this, "lbWhich", 12, 64, 296, 170);
    // "Other" must stay first: btOKClick treats index 0 as the browse choice.
    lbWhich->Items()->Add("Other");
    for (const auto& Program : Programs())
        lbWhich->Items()->Add(Program.first);
    // A double click runs btOKClick, which sets MailProgram but never sets a modal result.
    lbWhich->OnDblClick = [this](TObject* Sender) { btOKClick(Sender); };
    PlaceOkCancel(this, this, 140, 228, 248);
    WidenForTexts(this, {lblTitle});

    dlgOpen = new TOpenDialog(this);
    dlgOpen->SetName("dlgOpen");
    dlgOpen->SetFilter("Programs (*)|*");

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TfrmMailProgramSearch::FormShow(TObject*)
{
    // Each showing selects "Other" again.
    lbWhich->SetItemIndex(0);
}

void TfrmMailProgramSearch::btOKClick(TObject*)
{
    const int Index = lbWhich->ItemIndex();
    if (Index < 0)
        return;
    if (Index == 0) {
        // If the user cancels the file dialog, MailProgram keeps whatever value it had before.
        if (dlgOpen->Execute())
            MailProgram = dlgOpen->FileName();
        return;
    }
    // The search window belongs to this unique_ptr and is freed when the click handler ends.
    auto Search = std::make_unique<TfrmFileSearch>(this);
    Search->StartFolder = SearchRoot;
    Search->TargetName = Programs()[Index - 1].second;
    // Cleared before the search, so a search that is cancelled or finds nothing leaves MailProgram
    // empty. This differs from the "Other" branch, which keeps the old value.
    MailProgram.clear();
    if (Search->ShowModal() == mrOk)
        MailProgram = Search->SelectedFile;
}
