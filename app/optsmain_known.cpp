// app/optsmain_known.cpp: the known-spammer list on the BlackList page: known.lst shown in the
// editor, edited, and saved back sorted into the main window's list and the file.
#include "app/hourglass.h"
#include "app/optsmain.h"

#include "app/rmmain.h"
#include "app/textrules.h"
#include "controls/entry/ovctfedit.h"
#include "platform/rtl/atomicfile.h"
#include "platform/rtl/files.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/dialogservice.h"

namespace {

// known.lst is looked for only in the program's own folder.
std::string KnownFile()
{
    return PathJoin(ProgramFolder(), "known.lst");
}

// The background shows the editor's mode: button face while read-only, window colour while
// editable.
void ReadOnlyLook(TOvcTextFileEditor* Editor, bool ReadOnly)
{
    Editor->SetReadOnly(ReadOnly);
    Editor->SetColor(ReadOnly ? clBtnFace : clWindow);
}

} // namespace

// Opens known.lst in the editor and sets the page to match. A missing file leaves only a message
// panel, and a file that fails to open hides the Edit button; otherwise the panel is hidden and
// the edit buttons are shown.
void TfrmOptionsMain::LoadMemoofKnownSpammers()
{
    const std::string FileName = KnownFile();
    if (!FileExists(FileName)) {
        pnlSorting->SetCaption("Could not locate the known spammer blacklist!");
        pnlSorting->SetVisible(true);
        btSaveChanges->SetVisible(false);
        btCancelChanges->SetVisible(false);
        btEdit->SetVisible(false);
        return;
    }
    // The editor is closed before the file name is set, and only then reopened.
    memo1->SetIsOpen(false);
    memo1->SetFileName(FileName);
    try {
        memo1->SetIsOpen(true);
    } catch (const Exception&) {
        pnlSorting->SetCaption("Could not read the known spammer blacklist!");
        pnlSorting->SetVisible(true);
        btEdit->SetVisible(false);
        return;
    }
    pnlSorting->SetVisible(false);
    btSaveChanges->SetVisible(true);
    btCancelChanges->SetVisible(true);
    btEdit->SetVisible(true);
}

void TfrmOptionsMain::btEditClick(TObject*)
{
    ReadOnlyLook(memo1, false);
    if (memo1->CanFocus())
        memo1->SetFocus();
    btSaveChanges->SetEnabled(true);
    btCancelChanges->SetEnabled(true);
}

// Cancelling discards the edits by reading the file again.
void TfrmOptionsMain::btCancelChangesClick(TObject*)
{
    ReadOnlyLook(memo1, true);
    btSaveChanges->SetEnabled(false);
    btCancelChanges->SetEnabled(false);
    LoadMemoofKnownSpammers();
}

void TfrmOptionsMain::btSaveChangesClick(TObject*)
{
    // The hourglass cursor lasts until the method returns; Repaint shows the panel before the slow
    // rebuild.
    const THourGlass Wait;
    pnlSorting->SetCaption("Re-building list ... stand by");
    pnlSorting->SetVisible(true);
    pnlSorting->Repaint();
    ReadOnlyLook(memo1, true);
    // The scroll position is kept so it can be restored after the reload.
    const int FirstLine = memo1->TopLine();
    btSaveChanges->SetEnabled(false);
    btCancelChanges->SetEnabled(false);

    // Entries are the editor's paragraphs: a wrapped entry stays one, and the empty paragraph
    // after the final line break is no entry.
    int Count = memo1->ParaCount();
    if (Count > 0 && memo1->GetPara(Count).empty())
        --Count;
    TStrings* Known = frmMain != nullptr ? frmMain->KnownSpammers() : nullptr;
    if (Known != nullptr) {
        Known->BeginUpdate();
        Known->Clear();
        std::string Previous;
        for (int Para = 1; Para <= Count; ++Para) {
            const std::string Entry = memo1->GetPara(Para);
            const std::string Upper = AnsiUpperCase(Entry);
            const bool Repeated = Upper == Previous;
            Previous = Upper;
            if (Repeated)
                continue;
            // A mailbox of digits only is a numbered throwaway, not a spammer worth keeping.
            const std::size_t At = Entry.find('@');
            // Example: "12345@host" is dropped. An entry with nothing before '@' is dropped as
            // well, since its zero characters are all digits. Entries without '@' are kept.
            if (At != std::string::npos) {
                const std::string Local = Entry.substr(0, At);
                if (CountDigitChars(Local) == static_cast<int>(Local.size()))
                    continue;
            }
            Known->Add(Entry);
        }
        Known->EndUpdate();
    }

    const std::string FileName = KnownFile();
    // The file is written only when it exists and the main window's list is available, each entry
    // ending in CRLF; a failed write is reported and the file is reloaded as it stands.
    if (FileExists(FileName) && Known != nullptr) {
        std::string Text;
        for (int I = 0; I < Known->Count(); ++I)
            Text += Known->Strings(I) + "\r\n";
        try {
            AtomicWriteFile(FileName, Text);
        } catch (const Exception& E) {
            MessageDlg("The known spammer list " + FileName + " could not be saved: " + E.Message(),
                       mtError, TMsgDlgButtons{mbOK}, 0);
        }
        LoadMemoofKnownSpammers();
        // The saved top line is restored only if the reloaded text still has that many lines.
        if (FirstLine >= 1 && FirstLine <= memo1->LineCount())
            memo1->SetTopLine(FirstLine);
    }
    pnlSorting->SetVisible(false);
    updateCounts();
}
