// The alias path from the engine's configuration, and the answer table of a statement under
// injected engine codes, each failure in its box.
#include "dataaware/base/wwqbeanswer.h"

#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/engineops.h"
#include "platform/db/session.h"
#include "platform/ui/dialogservice.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

using namespace wwcommon;

namespace {

// Points the session at a configuration file in the temp folder that holds three aliases, one path
// ending in a separator, one without, and one drive path with backslashes. It then opens a
// database file and allocates an SQL statement, and TearDown puts the session's configuration file
// name and private directory back.
class AnswerTables : public TestSupport::TempFolderTest {
protected:
    void SetUp() override
    {
        // The old values are read before anything changes so that TearDown can restore them for
        // later tests.
        OldConfig = Session->ConfigFileName();
        OldPrivateDir = Session->PrivateDir();
        Session->SetConfigFileName(Folder + "dbengine.ini");
        Session->AddStandardAlias("Mail", "/data/mail/", "STANDARD");
        Session->AddStandardAlias("Plain", "/data/plain", "STANDARD");
        Session->AddStandardAlias("Old", "D:\\data\\old", "STANDARD");
        // The aliases are saved to the file so that lookups reading the configuration find them.
        Session->SaveConfigFile();
        File.Open(Folder + "answers.sqlite");
        // An assertion in SetUp stops the test when the allocation fails; 0 is the success code.
        ASSERT_EQ(dbAllocStmt(&File, qrylangSQL, Statement), 0);
    }
    void TearDown() override
    {
        // The handle is released here, while File is still open, since File is a member destroyed
        // after TearDown.
        Statement.reset();
        Session->SetConfigFileName(OldConfig);
        Session->SetPrivateDir(OldPrivateDir);
    }

    std::string OldConfig, OldPrivateDir;
    TDBFile File;
    TStatementHandle Statement;
};

TEST_F(AnswerTables, AnAliasGivesItsPathAndAnUnknownOneNothing)
{
    std::string Path = "stale";
    // The lookup ignores case: "mail" finds the alias added as "Mail".
    GetAliasPath("mail", Path);
    EXPECT_EQ(Path, "/data/mail/");
    // Path still holds "/data/mail/" at this point, so the empty result shows an unknown alias
    // overwrites the output rather than leaving it.
    GetAliasPath("Nobody", Path);
    EXPECT_EQ(Path, "");
}

struct TAnswerCase {
    const char* What;
    std::string Name;
    // When this is 0 or more, dbInjectResult makes it the engine's next result code.
    int Injected; // -1: none
    bool Result;
    // mtCustom is a marker here: no dialog is expected.
    TMsgDlgType Box; // mtCustom: none
    std::string Text;
};

TEST_F(AnswerTables, TheNameResolvesAndEveryFailureIsShown)
{
    Session->SetPrivateDir("/tmp/private");
    // Each alias name ":Alias:rest" joins the alias path and rest, adding a separator only when
    // the path lacks one, so "/data/plain" and "answer" give "/data/plain/answer". The drive-path
    // alias and a refused drive name warn instead of erroring, and a skipped answer step still
    // succeeds.
    const std::vector<TAnswerCase> Cases = {
        {"no name", "", -1, false, mtCustom, ""},
        {"a plain name", "answer", DBIERR_NONE, true, mtCustom, ""},
        {"the engine refuses the name", "answer", DBIERR_NOTSUPPORTED, false, mtError,
         "Capability not supported (answer)"},
        {"an alias ending in a separator", ":Mail:answer", -1, false, mtError,
         "Capability not supported (/data/mail/answer)"},
        {"an alias without one", ":plain:answer", -1, false, mtError,
         "Capability not supported (/data/plain/answer)"},
        {"a drive path beginning with one", ":Old:\\answer", -1, false, mtWarning,
         "Unable to create answer table D:\\data\\old\\answer"},
        {"an unknown alias", ":Nobody:answer", -1, false, mtError, "Invalid Alias in QBE"},
        {"no second colon", ":Mail", -1, false, mtError, "Invalid Alias in QBE"},
        {"another drive, answered apart", "E:answer", DBIERR_NONE, true, mtCustom, ""},
        {"another drive, the step skipped", "E:answer", DBIERR_ANSWERSKIPPED, true, mtCustom, ""},
        {"another drive, refused", "E:answer", DBIERR_NOTSUPPORTED, false, mtWarning,
         "Unable to create answer table E:answer"},
    };
    for (const TAnswerCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TScriptedDialogs Dialogs;
        // One mrOk answer is queued only for cases that expect a box.
        if (Case.Box != mtCustom)
            Dialogs.Answer(mrOk);
        if (Case.Injected >= 0)
            dbInjectResult(Case.Injected);
        EXPECT_EQ(PrepareQBEAnswerTable(nullptr, Statement.get(), Case.Name), Case.Result);
        if (Case.Box == mtCustom) {
            EXPECT_TRUE(Dialogs.Calls().empty());
        } else {
            // The assertion stops the test before Calls()[0] is read from an empty list.
            ASSERT_EQ(Dialogs.Calls().size(), 1u);
            EXPECT_EQ(Dialogs.Calls()[0].DlgType, Case.Box);
            EXPECT_EQ(Dialogs.Calls()[0].Text, Case.Text);
        }
    }
}

} // namespace
