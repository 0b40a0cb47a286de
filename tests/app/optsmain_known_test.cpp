// The known-spammer list on the BlackList page: known.lst opened in the editor, saved back as
// sorted entries without repeats or numbered mailboxes, and a missing file.
#include "tests/app/optsmaintest.h"

#include "controls/entry/ovctfedit.h"
#include "platform/rtl/files.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/listbox.h"
#include "platform/stdctrls/panel.h"

namespace {

// Copies the list box's strings in index order, so the whole list can be compared at once.
std::vector<std::string> Items(TListBox* List)
{
    std::vector<std::string> Out;
    for (int I = 0; I < List->Items()->Count(); ++I)
        Out.push_back(List->Items()->Strings(I));
    return Out;
}

} // namespace

TEST_F(SpamSettingsTest, KnownListSaveKeepsSortedEntriesWithoutRepeatsOrNumberedMailboxes)
{
    const std::string Long =
        "a-very-long-mailbox-name-that-goes-on-and-on@" + std::string(60, 'x') + ".example.com";
    struct Case {
        const char* Name;
        std::string File;
        std::vector<std::string> Kept;
    };
    const Case Cases[] = {
        {"the five lines",
         "spam@bulk.com\r\nSPAM@BULK.COM\r\n12345@numbers.net\r\n_1@under.net\r\nbulkmail.org\r\n",
         {"bulkmail.org", "spam@bulk.com"}},
        {"a wrapped entry stays one", "zed.org\r\n" + Long + "\r\n", {Long, "zed.org"}},
        {"a last line without a line break", "b.org\r\na.org", {"a.org", "b.org"}},
        {"a repeat counts only after its twin",
         "a.org\nb.org\nA.ORG\n",
         {"a.org", "A.ORG", "b.org"}},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Name);
        TestSupport::WriteAll(Folder + "known.lst", C.File);
        Make();
        Form->FormShow(Form);
        // Only the long entry wraps in the memo, showing more lines than paragraphs. The count and
        // the saved file must still treat it as one entry.
        if (C.File.find(Long) != std::string::npos) {
            EXPECT_GT(Form->memo1->LineCount(), Form->memo1->ParaCount()) << "shown wrapped";
        }
        // Edit makes the memo writable and enables Save. Save rewrites known.lst, refills the main
        // window's known list box and returns the page to read-only.
        Form->btEditClick(Form->btEdit);
        EXPECT_FALSE(Form->memo1->ReadOnly());
        EXPECT_TRUE(Form->btSaveChanges->Enabled());
        Form->btSaveChangesClick(Form->btSaveChanges);
        EXPECT_EQ(Items(Main->lbKnown).size(), C.Kept.size());
        std::string Expected;
        for (const std::string& Entry : C.Kept)
            Expected += Entry + "\r\n";
        // Every kept entry ends with CR LF, including the last, even where the input's last line
        // had no line break.
        EXPECT_EQ(TestSupport::ReadAll(Folder + "known.lst"), Expected);
        EXPECT_TRUE(Form->memo1->ReadOnly());
        EXPECT_FALSE(Form->btSaveChanges->Enabled());
        EXPECT_FALSE(Form->btCancelChanges->Enabled());
        EXPECT_FALSE(Form->pnlSorting->Visible());
        // One spammer an entry: not the line after the last line end, nor a wrapped line.
        EXPECT_EQ(Form->lblSpamCount->Caption(), std::to_string(C.Kept.size()));
        // A second FormShow rereads the saved file and must give the same count.
        Form->FormShow(Form);
        EXPECT_EQ(Form->lblSpamCount->Caption(), std::to_string(C.Kept.size()));
    }
}

TEST_F(SpamSettingsTest, KnownListEditCancelledOrConfirmedByOk)
{
    // The lines are stored out of order so that a rewrite, which sorts them, shows up in the file.
    TestSupport::WriteAll(Folder + "known.lst", "b.org\r\na.org\r\n");
    Make();
    Form->FormShow(Form);
    Form->btEditClick(Form->btEdit);
    Form->btCancelChangesClick(Form->btCancelChanges);
    EXPECT_TRUE(Form->memo1->ReadOnly());
    EXPECT_EQ(TestSupport::ReadAll(Folder + "known.lst"), "b.org\r\na.org\r\n");
    // Cancel ended the edit, so OK leaves the file untouched.
    Form->btOKClick(Form->btOK);
    EXPECT_EQ(TestSupport::ReadAll(Folder + "known.lst"), "b.org\r\na.org\r\n")
        << "no edit running, nothing rebuilt";
    Form->btEditClick(Form->btEdit);
    // OK while an edit is open saves it as Save would, sorting the two lines.
    Form->btOKClick(Form->btOK);
    EXPECT_EQ(TestSupport::ReadAll(Folder + "known.lst"), "a.org\r\nb.org\r\n");
}

TEST_F(SpamSettingsTest, MissingKnownListDisablesItsEditingAndIsNeverCreated)
{
    Make();
    // No known.lst exists here, so FormShow shows the panel message and hides the edit buttons.
    Form->FormShow(Form);
    EXPECT_TRUE(Form->pnlSorting->Visible());
    EXPECT_EQ(Form->pnlSorting->Caption(), "Could not locate the known spammer blacklist!");
    EXPECT_FALSE(Form->btEdit->Visible());
    EXPECT_FALSE(Form->btSaveChanges->Visible());
    EXPECT_FALSE(Form->btCancelChanges->Visible());
    // Save without a file must not create one.
    Form->btSaveChangesClick(Form->btSaveChanges);
    EXPECT_FALSE(FileExists(Folder + "known.lst"));
}
