/*
 * Tests sessions and databases over a configuration file of aliases written into the test folder.
 * Each fixture gets its own session, which reads the aliases from that file. The tests check alias
 * lookups and saving, password requests through the session's event or the installed dialog, and
 * how a TDatabase finds its file from an alias, a driver or its own name. They also cover the
 * errors that wrong settings raise, temporary databases with transactions, and the default session
 * with the published properties.
 */
#include "platform/db/database.h"

#include "platform/db/dberrors.h"
#include "platform/db/session.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestSupport::TempFolderTest;
using TestSupport::WriteAll;

namespace {

class Databases : public TempFolderTest {
protected:
    Databases()
    {
        // Two aliases, each with a PATH; only Server names a driver, SQL, which later makes its
        // databases SQL-based.
        WriteAll(Folder + "dbengine.ini", "[Mail]\nPATH=" + Folder +
                                              "mail.sqlite\n"
                                              "[Server]\nPATH=" +
                                              Folder +
                                              "server.sqlite\n"
                                              "DRIVER=SQL\n");
        // The name is built from the fixture's address, so each fixture's session has a name of
        // its own.
        Own.SetSessionName("Test" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        Own.SetConfigFileName(Folder + "dbengine.ini");
    }

    TSession Own{nullptr};
};

} // namespace

TEST_F(Databases, TheSessionReadsItsAliasesFromTheConfiguration)
{
    TStringList Names;
    Own.GetAliasNames(&Names);
    EXPECT_EQ(Names.Text(), "Mail\r\nServer\r\n");
    TStringList Params;
    // Alias names match regardless of case, as "server" here and "MAIL" below show.
    Own.GetAliasParams("server", &Params);
    EXPECT_EQ(Params.Values("PATH"), Folder + "server.sqlite");
    EXPECT_EQ(Own.GetAliasDriverName("Server"), "SQL");
    EXPECT_TRUE(Own.IsAlias("MAIL"));
    EXPECT_FALSE(Own.IsAlias("Other"));
    try {
        Own.GetAliasParams("Other", &Params);
        FAIL() << "found";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_UNKNOWNALIAS);
        EXPECT_EQ(E.Message(), "Unknown database: Other");
    }

    // The new alias is added with an empty driver. After saving and reading the file in a second
    // session, the deleted alias is gone, the new one follows Server, and its driver reads as
    // "STANDARD".
    Own.AddStandardAlias("Rules", Folder + "rules.sqlite", "");
    Own.DeleteAlias("Mail");
    Own.SaveConfigFile();
    TSession Again(nullptr);
    Again.SetConfigFileName(Folder + "dbengine.ini");
    Again.GetAliasNames(&Names);
    EXPECT_EQ(Names.Text(), "Server\r\nRules\r\n");
    EXPECT_EQ(Again.GetAliasDriverName("Rules"), "STANDARD");
}

TEST_F(Databases, PasswordsComeFromTheEventElseTheInstalledDialog)
{
    EXPECT_FALSE(Own.GetPassword()); // nobody to ask

    std::vector<std::string> Asked;
    // SetPasswordDialog is set on TSession itself and returns the dialog it replaces, so the end
    // of the test can restore it.
    TSession::TPasswordDialog Previous = TSession::SetPasswordDialog([&](TSession* S) {
        Asked.push_back("dialog");
        S->AddPassword("secret");
        return true;
    });
    EXPECT_TRUE(Own.GetPassword());
    EXPECT_EQ(Own.Passwords(), std::vector<std::string>{"secret"});

    // Once the event is set it is asked instead of the dialog: Asked gains "event" but no second
    // "dialog", and Continue false makes GetPassword fail.
    Own.OnPassword = [&](TObject* Sender, bool& Continue) {
        EXPECT_EQ(Sender, &Own);
        Asked.push_back("event");
        Continue = false;
    };
    EXPECT_FALSE(Own.GetPassword());
    EXPECT_EQ(Asked, (std::vector<std::string>{"dialog", "event"}));
    TSession::SetPasswordDialog(Previous);
    Own.RemoveAllPasswords();
    EXPECT_TRUE(Own.Passwords().empty());
}

TEST_F(Databases, ADatabaseOpensTheFileOfItsAliasOrName)
{
    struct Case {
        std::string DatabaseName, AliasName, DriverName, File;
        bool SQLBased;
    };
    // The cases cover a database name that is an alias, an alias given apart from the name, a file
    // path used as the name, and a path with the SQL driver.
    const std::vector<Case> Cases = {
        {"Mail", "", "", Folder + "mail.sqlite", false},
        {"Work", "Server", "", Folder + "server.sqlite", true},
        {Folder + "plain.sqlite", "", "", Folder + "plain.sqlite", false},
        {Folder + "remote.sqlite", "", "SQL", Folder + "remote.sqlite", true},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.DatabaseName);
        TDatabase Database(nullptr);
        Database.SetSessionName(Own.SessionName());
        Database.SetDatabaseName(C.DatabaseName);
        Database.SetAliasName(C.AliasName);
        if (!C.DriverName.empty())
            Database.SetDriverName(C.DriverName);
        // Naming the database registers it with its session, where it can be found by that name.
        EXPECT_EQ(Own.FindDatabase(C.DatabaseName), &Database);
        EXPECT_EQ(Database.FileName(), C.File);
        EXPECT_EQ(Database.IsSQLBased(), C.SQLBased);
        std::vector<std::string> Events;
        Database.BeforeConnect = [&](TObject*) { Events.push_back("before"); };
        Database.AfterConnect = [&](TObject*) { Events.push_back("after"); };
        Database.SetConnected(true);
        EXPECT_TRUE(Database.Connected());
        ASSERT_NE(Database.Handle(), nullptr);
        EXPECT_EQ(Database.Handle()->FileName(), C.File);
        EXPECT_EQ(Events, (std::vector<std::string>{"before", "after"}));
        // The name cannot change while connected.
        EXPECT_THROW(Database.SetDatabaseName("Other"), EDatabaseError);
        Database.Close();
        EXPECT_EQ(Database.Handle(), nullptr);
    }
    // Each loop's database was destroyed at the end of its pass, and none stays registered with
    // the session.
    EXPECT_EQ(Own.DatabaseCount(), 0);
}

TEST_F(Databases, MistakesRaiseTheLibraryErrors)
{
    TDatabase Database(nullptr);
    Database.SetSessionName(Own.SessionName());
    try {
        Database.Open();
        FAIL() << "opened";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Database name missing");
    }
    Database.SetDatabaseName("Mine");
    TDatabase Twin(nullptr);
    Twin.SetSessionName(Own.SessionName());
    try {
        // Names compare regardless of case, so "MINE" clashes with "Mine".
        Twin.SetDatabaseName("MINE");
        FAIL() << "named";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Duplicate database name 'MINE'");
    }
    Database.SetAliasName("Nowhere");
    EXPECT_THROW(Database.Open(), EDBEngineError);
    Database.SetAliasName("");
    // With no alias the driver decides, and an unknown one raises DBIERR_UNKNOWNDRIVER.
    Database.SetDriverName("ORACLE");
    try {
        Database.Open();
        FAIL() << "opened";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_UNKNOWNDRIVER);
    }
    // The open failed, so there is no connection to start a transaction on.
    EXPECT_THROW(Database.StartTransaction(), EDatabaseError);
    Twin.SetSessionName("No such session");
    try {
        // The session name is checked when the database name is set, not when the session name
        // itself is set.
        Twin.SetDatabaseName("Other");
        FAIL() << "named";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Invalid session name No such session");
    }
}

TEST_F(Databases, TransactionsAndTemporaryDatabasesOfASession)
{
    // For an unknown name OpenDatabase creates a temporary, connected database, and asking again
    // returns the same one.
    TDatabase* Temporary = Own.OpenDatabase(Folder + "temp.sqlite");
    ASSERT_NE(Temporary, nullptr);
    EXPECT_TRUE(Temporary->Temporary());
    EXPECT_TRUE(Temporary->Connected());
    EXPECT_EQ(Own.OpenDatabase(Folder + "temp.sqlite"), Temporary);
    Temporary->StartTransaction();
    EXPECT_TRUE(Temporary->InTransaction());
    Temporary->Handle()->Execute("CREATE TABLE t (A INTEGER)");
    // Rollback discards the table created inside the transaction.
    Temporary->Rollback();
    EXPECT_TRUE(Temporary->Handle()->TableNames().empty());
    Own.CloseDatabase(Temporary);
    EXPECT_EQ(Own.FindDatabase(Folder + "temp.sqlite"), nullptr);
}

TEST(Session, TheDefaultSessionAndThePublishedProperties)
{
    EXPECT_EQ(Session->SessionName(), "Default");
    // An empty name and a name in another case both find the default session.
    EXPECT_EQ(FindSession(""), static_cast<TSession*>(Session));
    EXPECT_EQ(FindSession("default"), static_cast<TSession*>(Session));
    EXPECT_EQ(FindSession("Nobody"), nullptr);

    TDatabase Database(nullptr);
    // DriverName set through properties is stored upper-cased. A database left without a session
    // name belongs to the default session and is registered there under its name.
    SetStrProp(&Database, "DriverName", "sql");
    SetStrProp(&Database, "DatabaseName", "/tmp/x.sqlite");
    EXPECT_EQ(GetStrProp(&Database, "DriverName"), "SQL");
    EXPECT_TRUE(Database.IsSQLBased());
    EXPECT_EQ(GetEnumProp(&Database, "Connected"), "False");
    EXPECT_EQ(Database.Session(), static_cast<TSession*>(Session));
    EXPECT_EQ(Session->FindDatabase("/tmp/x.sqlite"), &Database);
}
