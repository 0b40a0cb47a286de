// tests/interop/dataaware/typostest.h: what the generated-typo tests share: a shown form under
// the US settings with a folder of its own for the database file, a table of the file opened
// with its data source, the posts kept in one transaction, and a post that answers the words it
// was refused with.
#pragma once

#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/sound.h"
#include "tests/platform/stdctrls/edittest.h"
#include "tests/support/tempfolder.h"

#include <string>

class TypoTest : public EditTest {
protected:
    void SetUp() override
    {
        EditTest::SetUp();
        Saved = FormatSettings;
        FormatSettings = TFormatSettings::EnglishUS();
    }
    void TearDown() override
    {
        // The datasets close before their folder goes.
        delete Form;
        Form = nullptr;
        FormatSettings = Saved;
        EditTest::TearDown();
    }

    // The table Name of File, open, and Source on it.
    TTable* OpenTable(const std::string& File, const std::string& Name)
    {
        auto* Table = new TTable(Form);
        Table->SetDatabaseName(File);
        Table->SetTableName(Name);
        Source = new TDataSource(Form);
        Source->SetDataSet(Table);
        Table->Open();
        return Table;
    }

    // The posts from here to EndPosting go into one transaction of the table's database: each
    // still goes through the engine and is read back after it, but the file is not synced to
    // the disk after every one of tens of thousands.
    static void BeginPosting(TDBDataSet* Table) { Table->Database()->StartTransaction(); }
    // What was posted is in the file, for the shell to read.
    static void EndPosting(TDBDataSet* Table) { Table->Database()->Commit(); }

    // Posts what the control let in and gives up whatever is left: empty when it was stored,
    // else the words of the refusal. Nothing let in, nothing to post.
    static std::string PostTyped(TDataSet* Table)
    {
        if (Table->State() != dsEdit)
            return {};
        std::string Words;
        try {
            Table->Post();
        } catch (const Exception& E) {
            Words = E.Message();
        }
        Table->Cancel();
        return Words;
    }

    // Enters Try's text over the whole of Edit's, typed or pasted, then keeps what the edit
    // shows, how often it beeped and what posting it answered.
    template <class TTry>
    static void Enter(TCustomEdit* Edit, TSoundRecorder& Sounds, TDataSet* Table, TTry& Try)
    {
        Edit->SelectAll();
        Sounds.Clear();
        if (Try.Typed) {
            TypeText(Try.Text);
        } else {
            Clipboard()->SetAsText(Try.Text);
            SendMessage(Edit->Handle(), WM_PASTE, 0, 0);
        }
        Try.Shown = Edit->Text();
        Try.Beeps = Sounds.Entries().size();
        Try.Message = PostTyped(Table);
    }

    TFormatSettings Saved;
    TestSupport::TTempFolder Temp;
    TDataSource* Source = nullptr;
};
