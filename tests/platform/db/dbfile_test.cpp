#include "platform/db/dbfile.h"

#include "platform/db/dberrors.h"
#include "platform/loop/virtualtime.h"
#include "tests/platform/db/dbtesttables.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using TestSupport::ReadAll;
using TestSupport::TempFolderTest;
using TestSupport::WriteAll;

namespace {

// What Work says, run in a child process as the user nobody (when the test runs as root), whose
// exit status lands in Status: 3 when it could not become nobody, 4 when its answer was cut.
std::string ToldAsNobody(const std::function<std::string()>& Work, int& Status)
{
    int Answer[2];
    if (::pipe(Answer) != 0)
        return "no pipe";
    const pid_t Child = ::fork();
    if (Child < 0)
        return "no child";
    if (Child == 0) {
        ::close(Answer[0]);
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const std::string Told = Work();
        const ssize_t Wrote = ::write(Answer[1], Told.data(), Told.size());
        ::_exit(Wrote == static_cast<ssize_t>(Told.size()) ? 0 : 4);
    }
    ::close(Answer[1]);
    std::string Told;
    char Buffer[512];
    for (ssize_t Got; (Got = ::read(Answer[0], Buffer, sizeof Buffer)) > 0;)
        Told.append(Buffer, static_cast<std::size_t>(Got));
    ::close(Answer[0]);
    ::waitpid(Child, &Status, 0);
    return Told;
}

class DBFile : public TempFolderTest {
protected:
    std::string FileName = Folder + "data.sqlite";
};

std::vector<std::string> NamesOf(const std::vector<TIndexDesc>& Indexes)
{
    std::vector<std::string> Names;
    for (const TIndexDesc& Index : Indexes)
        Names.push_back(Index.Name + "=" + Index.FieldsText());
    return Names;
}

} // namespace

TEST_F(DBFile, AFileThatIsNoDatabaseRaisesNamingItAndStaysAsItWas)
{
    const std::string Text = "Subject: not a database\r\n\r\nJust mail, long enough to have a "
                             "header's worth of bytes in it, and then some more text.\r\n";
    WriteAll(FileName, Text);
    TDBFile File;
    try {
        File.Open(FileName);
        FAIL() << "opened";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_NOTADATABASE);
        EXPECT_EQ(E.Message(), FileName + " is not a database file");
    }
    EXPECT_FALSE(File.Active());
    EXPECT_EQ(ReadAll(FileName), Text);
    EXPECT_FALSE(std::filesystem::exists(FileName + "-wal"));
    EXPECT_THROW(File.Open(Folder + "missing.sqlite", false), EDBEngineError);
    EXPECT_FALSE(std::filesystem::exists(Folder + "missing.sqlite"));
}

// A damaged file read says which file is damaged: the engine's message alone names none.
TEST_F(DBFile, ADamagedFileIsNamedWhenItIsRead)
{
    {
        TDBFile File;
        File.Open(FileName);
        File.CreateTable(DBTest::PeopleTable());
        File.Execute("BEGIN");
        for (int I = 0; I < 400; ++I)
            File.Execute("INSERT INTO people (Id, Name, City) VALUES (" + std::to_string(I) +
                         ", 'Name " + std::to_string(I) + "', 'Oslo')");
        File.Execute("COMMIT");
        File.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    std::string Bytes = ReadAll(FileName);
    ASSERT_GT(Bytes.size(), 4u * 4096);
    // Pages 3 and on (the table's) overwritten, the header and the schema left.
    for (std::size_t At = 2 * 4096; At < Bytes.size(); ++At)
        Bytes[At] = static_cast<char>(0xA5);
    WriteAll(FileName, Bytes);
    std::string Told;
    try {
        TDBFile File;
        File.Open(FileName, false);
        TDBStatement Names(File, "SELECT Name FROM people ORDER BY Id");
        while (Names.Step()) {
        }
    } catch (const EDBEngineError& E) {
        Told = E.Message();
    }
    EXPECT_EQ(Told.rfind(FileName + ": ", 0), 0u) << Told;
    EXPECT_NE(Told.find("malformed"), std::string::npos) << Told;
}

// A log copied without its index into a folder this user cannot write (as a backup or a copy
// from another machine leaves it): the engine cannot open it, and says which file. Run as
// another user when the tests run as root, whom the folder's permission bits would not stop.
TEST_F(DBFile, ALogWithoutItsIndexInALockedFolderIsNamed)
{
    const std::string Place = Folder + "copy/";
    const std::string Name = Place + "data.sqlite";
    std::filesystem::create_directories(Place);
    {
        TDBFile File;
        File.Open(FileName);
        File.CreateTable(DBTest::PeopleTable());
        File.Execute("INSERT INTO people (Id, Name, City) VALUES (1, 'Ann', 'Oslo')");
        ASSERT_TRUE(std::filesystem::exists(FileName + "-wal"));
        // While the log holds the row, the file and its log are copied, the index not.
        std::filesystem::copy_file(FileName, Name);
        std::filesystem::copy_file(FileName + "-wal", Name + "-wal");
    }
    namespace fs = std::filesystem;
    fs::permissions(Folder, fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(Place, fs::perms::owner_write, fs::perm_options::remove);
    fs::permissions(Place, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    for (const std::string& Each : {Name, Name + "-wal"})
        fs::permissions(Each, fs::perms::others_read, fs::perm_options::add);
    int Status = 0;
    const std::string Told = ToldAsNobody(
        [&] {
            try {
                TDBFile File;
                File.Open(Name, false);
                TDBStatement Names(File, "SELECT Name FROM people");
                return Names.Step() ? Names.ColumnText(0) : std::string("none");
            } catch (const EDBEngineError& E) {
                return E.Message();
            }
        },
        Status);
    fs::permissions(Place, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(WEXITSTATUS(Status), 0);
    EXPECT_EQ(Told, Name + ": unable to open database file");
}

// Opening and reading write nothing: an empty file stays empty until the first write, which
// switches it to WAL as every file with content is.
TEST_F(DBFile, OpeningAndReadingWriteNothingAndTheFirstWriteGoesToWal)
{
    WriteAll(FileName, "");
    TDBFile File;
    File.Open(FileName, false);
    EXPECT_TRUE(File.TableNames().empty());
    EXPECT_EQ(std::filesystem::file_size(FileName), 0u);
    File.CreateTable(DBTest::PeopleTable());
    TDBStatement Mode(File, "PRAGMA journal_mode");
    ASSERT_TRUE(Mode.Step());
    EXPECT_EQ(Mode.ColumnText(0), "wal");
}

// A folder named as the file says so.
TEST_F(DBFile, AFolderGivenAsTheFileSaysItIsAFolder)
{
    std::filesystem::create_directories(Folder + "dir.sqlite");
    TDBFile File;
    for (bool Create : {false, true}) {
        try {
            File.Open(Folder + "dir.sqlite", Create);
            FAIL() << "opened";
        } catch (const EDBEngineError& E) {
            EXPECT_EQ(E.Message(), Folder + "dir.sqlite is a folder, not a database file");
        }
    }
}

// A database in a folder this user cannot write opens for reading, without a journal switch,
// and a write names the file and says the database is read-only. In WAL mode, as every file the
// program has written is, the folder forbids the log and index files the reading would make:
// the file opens as it is on disk, as the sqlite3 shell's ?immutable=1 reads it. Run as another
// user when the tests run as root, whom the folder's permission bits would not stop.
TEST_F(DBFile, ADatabaseInAReadOnlyFolderIsReadAndAWriteNamesIt)
{
    const struct {
        std::string Mode;
        bool FolderLocked; // else the file alone
    } Cases[] = {{"DELETE", true}, {"WAL", true}, {"WAL", false}};
    for (const auto& [Mode, FolderLocked] : Cases) {
        SCOPED_TRACE(Mode + (FolderLocked ? " in a locked folder" : " locked alone"));
        const std::string Place = Folder + Mode + (FolderLocked ? "folder/" : "file/");
        const std::string Name = Place + "data.sqlite";
        std::filesystem::create_directories(Place);
        std::filesystem::permissions(Folder, std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        {
            TDBFile File;
            File.Open(Name);
            File.CreateTable(DBTest::PeopleTable());
            File.Execute("INSERT INTO people (Id, Name, City) VALUES (1, 'Ann', 'Oslo')");
            File.Execute("PRAGMA journal_mode=" + Mode);
        }
        EXPECT_FALSE(std::filesystem::exists(Name + "-wal"));
        const std::string Before = ReadAll(Name);
        const auto Writes = std::filesystem::perms::owner_write |
                            std::filesystem::perms::group_write |
                            std::filesystem::perms::others_write;
        std::filesystem::permissions(FolderLocked ? Place : Name, Writes,
                                     std::filesystem::perm_options::remove);
        // Another user reads the folder; with the file alone locked, writes the folder too.
        std::filesystem::permissions(
            Place,
            std::filesystem::perms::others_read | std::filesystem::perms::others_exec |
                (FolderLocked ? std::filesystem::perms::none
                              : std::filesystem::perms::others_write | Writes),
            std::filesystem::perm_options::add);
        std::filesystem::permissions(Name, std::filesystem::perms::others_read,
                                     std::filesystem::perm_options::add);
        int Status = 0;
        const std::string Told = ToldAsNobody(
            [&] {
                std::string Said;
                try {
                    TDBFile File;
                    File.Open(Name, false);
                    TDBStatement Names(File, "SELECT Name FROM people");
                    Said = Names.Step() ? Names.ColumnText(0) : "none";
                    File.Execute("INSERT INTO people (Id, Name, City) VALUES (2, 'Bo', 'Alta')");
                    Said += "|written";
                } catch (const EDBEngineError& E) {
                    Said += "|" + E.Message();
                }
                return Said;
            },
            Status);
        std::filesystem::permissions(Place, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        EXPECT_EQ(WEXITSTATUS(Status), 0);
        EXPECT_EQ(Told, "Ann|" + Name + ": attempt to write a readonly database");
        EXPECT_EQ(ReadAll(Name), Before);
        // Where the folder could take them, the log and index a reading of WAL makes stay.
        if (FolderLocked) {
            EXPECT_FALSE(std::filesystem::exists(Name + "-wal"));
            EXPECT_FALSE(std::filesystem::exists(Name + "-shm"));
        }
    }
}

TEST_F(DBFile, TablesKeepTheirFieldsAndIndexes)
{
    TDBFile File;
    File.Open(FileName);
    File.CreateTable(DBTest::PeopleTable());
    EXPECT_EQ(File.TableNames(), std::vector<std::string>{"people"});
    EXPECT_TRUE(File.TableExists("PEOPLE"));

    TTableDesc Read = File.ReadTable("people");
    ASSERT_EQ(Read.Fields.size(), 4u);
    EXPECT_EQ(Read.Fields[1].Name, "Name");
    EXPECT_EQ(Read.Fields[1].Type, (TColumnType{ftString, 30, 0}));
    EXPECT_EQ(Read.Fields[3].Type.FieldType, ftDate);
    EXPECT_TRUE(Read.Fields[0].Required);
    EXPECT_FALSE(Read.Fields[1].Required);
    EXPECT_EQ(
        NamesOf(Read.Indexes),
        (std::vector<std::string>{"=Id", "ByName=Name", "ByCityName=City;Name", "ByIdDown=Id"}));
    EXPECT_TRUE(Read.Indexes[0].Options.Contains(ixPrimary));
    EXPECT_TRUE(Read.Indexes[1].Options.Contains(ixCaseInsensitive));
    EXPECT_TRUE(Read.Indexes[1].Fields[0].CaseInsensitive);
    EXPECT_FALSE(Read.Indexes[1].Options.Contains(ixUnique));
    EXPECT_TRUE(Read.Indexes[3].Fields[0].Descending);
    EXPECT_TRUE(Read.Indexes[3].Options.Contains(ixUnique));
    EXPECT_EQ(Read.FindIndex("bycityname"), &Read.Indexes[2]);
    EXPECT_EQ(EngineTableName("people.db"), "people");

    EXPECT_THROW(File.CreateTable(DBTest::PeopleTable()), EDBEngineError);
    File.DeleteTable("people");
    EXPECT_TRUE(File.TableNames().empty());
    try {
        File.ReadTable("people");
        FAIL() << "read";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_NOSUCHTABLE);
        EXPECT_EQ(E.Message(), "Table does not exist: people");
    }
}

TEST_F(DBFile, ATableOfAnotherProgramsDeclaredTypeReadsByAffinityAndChangesNothing)
{
    TDBFile File;
    File.Open(FileName);
    File.Execute("CREATE TABLE odd (Id INTEGER, Shape POLYGON)");
    File.Execute("INSERT INTO odd VALUES (1, 'square')");
    File.Close();
    const std::string Before = ReadAll(FileName);

    File.Open(FileName);
    const TTableDesc Table = File.ReadTable("odd");
    ASSERT_EQ(Table.Fields.size(), 2u);
    EXPECT_EQ(Table.Fields[0].Type, (TColumnType{ftLargeint, 0, 0}));
    EXPECT_EQ(Table.Fields[1].Type, (TColumnType{ftFloat, 0, 0}));
    EXPECT_EQ(Table.Fields[1].Declared, "POLYGON");
    File.Close();
    EXPECT_EQ(ReadAll(FileName), Before);
}

// A table's description is kept while the file stays as it was, and read again after any write
// or schema change, on this connection or another, to a table of the file or a temporary one:
// a date-named column another program declared is a date while its values are ISO dates.
TEST_F(DBFile, AKeptDescriptionFollowsEveryWriteAndSchemaChange)
{
    TDBFile File, Other;
    File.Open(FileName);
    Other.Open(FileName);
    File.Execute("CREATE TABLE log (Id INTEGER PRIMARY KEY, Seen DATETIME)");
    File.Execute("INSERT INTO log VALUES (1, '2001-02-03'), (2, NULL)");
    File.Execute("CREATE TEMP TABLE answer (A INT)");
    const auto Described = [&File](const std::string& Table) {
        std::string Text;
        for (const TFieldDesc& Field : File.ReadTable(Table).Fields)
            Text += Field.Name + ":" + FieldTypeName(Field.Type.FieldType) + " ";
        return Text;
    };
    struct TCase {
        TDBFile* By;
        const char* Change;
        const char* Table;
        const char* Expected;
    };
    const TCase Cases[] = {
        {nullptr, "", "log", "Id:ftLargeint Seen:ftDateTime "},
        {&File, "UPDATE log SET Seen = 'soon' WHERE Id = 2", "log",
         "Id:ftLargeint Seen:ftDateTime "},
        {&Other, "UPDATE log SET Seen = '2001-02-04 10:00' WHERE Id = 2", "log",
         "Id:ftLargeint Seen:ftDateTime "},
        {&Other, "UPDATE log SET Seen = 20010204 WHERE Id = 1", "log",
         "Id:ftLargeint Seen:ftDateTime "},
        {&File, "DELETE FROM log WHERE Id = 1", "log", "Id:ftLargeint Seen:ftDateTime "},
        {&File, "ALTER TABLE log ADD COLUMN Done TIMESTAMP", "log",
         "Id:ftLargeint Seen:ftDateTime Done:ftDateTime "},
        {&Other, "ALTER TABLE log ADD COLUMN Gone TIME", "log",
         "Id:ftLargeint Seen:ftDateTime Done:ftDateTime Gone:ftTime "},
        {&File, "DROP TABLE log", nullptr, nullptr},
        {&File, "CREATE TABLE log (Id INTEGER PRIMARY KEY)", "log", "Id:ftLargeint "},
        {nullptr, "", "answer", "A:ftLargeint "},
        {&File, "DROP TABLE answer", nullptr, nullptr},
        {&File, "CREATE TEMP TABLE answer (B TEXT)", "answer", "B:ftString "},
    };
    for (const TCase& C : Cases) {
        if (C.By != nullptr)
            C.By->Execute(C.Change);
        if (C.Table == nullptr)
            continue;
        EXPECT_EQ(Described(C.Table), C.Expected) << C.Change;
        EXPECT_EQ(Described(C.Table), C.Expected) << C.Change << ", kept";
    }
}

TEST_F(DBFile, ARolledBackTransactionLeavesNothing)
{
    TDBFile File;
    File.Open(FileName);
    File.CreateTable(DBTest::PeopleTable());
    File.StartTransaction();
    EXPECT_TRUE(File.InTransaction());
    EXPECT_THROW(File.StartTransaction(), EDatabaseError);
    File.Execute("INSERT INTO people (Id, Name) VALUES (1, 'Ann')");
    File.Rollback();
    EXPECT_FALSE(File.InTransaction());
    TDBStatement Count(File, "SELECT count(*) FROM people");
    ASSERT_TRUE(Count.Step());
    EXPECT_EQ(Count.ColumnInt64(0), 0);
    try {
        File.Commit();
        FAIL() << "committed";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Not in transaction");
    }
}

TEST_F(DBFile, AWriteWaitsWhileAnotherConnectionWritesThenRaises)
{
    TDBFile Holder, Writer;
    Holder.Open(FileName);
    Holder.CreateTable(DBTest::PeopleTable());
    Writer.Open(FileName);
    Writer.BusyTimeout = 3000;
    Writer.BusyRetryInterval = 100;
    Holder.StartTransaction();
    Holder.Execute("INSERT INTO people (Id, Name) VALUES (1, 'Ann')");

    TVirtualTime Clock;
    std::uint32_t Started = Clock.Now();
    try {
        Writer.Execute("INSERT INTO people (Id, Name) VALUES (2, 'Bob')");
        FAIL() << "wrote";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_FILELOCKED);
        EXPECT_EQ(E.Message(), "File is locked by another connection: " + FileName);
    }
    EXPECT_GE(Clock.Now() - Started, 3000u);
    EXPECT_LT(Clock.Now() - Started, 3200u);

    // A reader is not held up by the writer (WAL), and sees what was committed.
    {
        TDBStatement Count(Writer, "SELECT count(*) FROM people");
        ASSERT_TRUE(Count.Step());
        EXPECT_EQ(Count.ColumnInt64(0), 0);
    }

    Holder.Commit();
    Writer.Execute("INSERT INTO people (Id, Name) VALUES (2, 'Bob')");
}

TEST_F(DBFile, ValuesKeepTheirTypesInTheFile)
{
    TDBFile File;
    File.Open(FileName);
    File.Execute("CREATE TABLE t (S VARCHAR(10), B BOOLEAN, D TIMESTAMP, M MONEY, G BLOB)");
    {
        TDBStatement Insert(File, "INSERT INTO t VALUES (?, ?, ?, ?, ?)");
        Insert.Bind(1, Variant("héllo"), ftString);
        Insert.Bind(2, Variant(true), ftBoolean);
        Insert.Bind(3, VarFromDateTime(36925.5), ftDateTime);
        Insert.Bind(4, Variant(Currency::FromDouble(12.34)), ftCurrency);
        Insert.Bind(5, Variant(std::string("\0\1\2", 3)), ftBlob);
        Insert.Execute();
    }
    TDBStatement Raw(File, "SELECT typeof(S), B, D, M, typeof(G), length(G) FROM t");
    ASSERT_TRUE(Raw.Step());
    EXPECT_EQ(Raw.ColumnText(0), "text");
    EXPECT_EQ(Raw.ColumnText(1), "1");
    EXPECT_EQ(Raw.ColumnText(2), "2001-02-03 12:00:00");
    EXPECT_EQ(Raw.ColumnText(3), "12.34");
    EXPECT_EQ(Raw.ColumnText(4), "blob");
    EXPECT_EQ(Raw.ColumnInt64(5), 3);

    TDBStatement Typed(File, "SELECT S, B, D, M, G FROM t");
    ASSERT_TRUE(Typed.Step());
    EXPECT_EQ(Typed.ColumnValue(0, ftString).AsString(), "héllo");
    EXPECT_EQ(VarType(Typed.ColumnValue(1, ftBoolean)), varBoolean);
    EXPECT_TRUE(Typed.ColumnValue(1, ftBoolean).AsBoolean());
    EXPECT_EQ(VarType(Typed.ColumnValue(2, ftDateTime)), varDate);
    EXPECT_DOUBLE_EQ(Typed.ColumnValue(2, ftDateTime).AsDouble(), 36925.5);
    EXPECT_EQ(Typed.ColumnValue(3, ftCurrency).AsCurrency(), Currency::FromScaled(123400));
    EXPECT_EQ(Typed.ColumnValue(4, ftBlob).AsString(), std::string("\0\1\2", 3));
    // A date column holding what is no ISO date gives it as it is stored.
    File.Execute("UPDATE t SET D = 'soon'");
    TDBStatement Bad(File, "SELECT D FROM t");
    ASSERT_TRUE(Bad.Step());
    EXPECT_EQ(VarType(Bad.ColumnValue(0, ftDateTime)), varString);
    EXPECT_EQ(Bad.ColumnValue(0, ftDateTime).AsString(), "soon");
    EXPECT_FALSE(FieldTypeHolds(ftDateTime, Bad.ColumnValue(0, ftDateTime)));
}

TEST_F(DBFile, CachedStatementsFollowTheSchemaHoldNoReadLockAndEndWithTheFile)
{
    const std::string Count = "SELECT count(*) FROM t";
    const auto CountOf = [&](TDBFile& On) {
        TDBStatement Statement(On, Count, TDBStatement::srCached);
        EXPECT_TRUE(Statement.Step());
        return Statement.ColumnInt64(0);
    };
    // The busy flag of a full checkpoint from Other: a reader holding a read lock sets it.
    const auto CheckpointBusy = [](TDBFile& Other) {
        TDBStatement Checkpoint(Other, "PRAGMA wal_checkpoint(TRUNCATE)");
        EXPECT_TRUE(Checkpoint.Step());
        return Checkpoint.ColumnInt64(0);
    };
    TDBFile File, Other;
    File.Open(FileName);
    File.Execute("CREATE TABLE t (a)");
    File.Execute("INSERT INTO t VALUES (1), (2)");
    Other.Open(FileName);
    EXPECT_EQ(CountOf(File), 2);
    EXPECT_EQ(File.CachedStatementCount(), 1u);

    // Another connection remakes the table: the cached statement reads the new one.
    Other.Execute("DROP TABLE t");
    Other.Execute("CREATE TABLE t (a, b)");
    Other.Execute("INSERT INTO t (a) VALUES (1), (2), (3), (4), (5)");
    EXPECT_EQ(CountOf(File), 5);
    EXPECT_EQ(File.CachedStatementCount(), 1u);

    // One read stopped part way through holds the read lock until it ends; back in the cache
    // it holds none, so a writer's checkpoint goes through.
    const std::string Rows = "SELECT a FROM t ORDER BY a";
    {
        TDBStatement Read(File, Rows, TDBStatement::srCached);
        ASSERT_TRUE(Read.Step());
        EXPECT_EQ(CheckpointBusy(Other), 1);
        // The same text while it runs: a statement of its own, and the cache keeps one.
        TDBStatement Nested(File, Rows, TDBStatement::srCached);
        ASSERT_TRUE(Nested.Step());
        ASSERT_TRUE(Nested.Step());
        EXPECT_EQ(Nested.ColumnInt64(0), 2);
        EXPECT_EQ(Read.ColumnInt64(0), 1);
    }
    EXPECT_EQ(File.CachedStatementCount(), 2u);
    EXPECT_EQ(CheckpointBusy(Other), 0);
    EXPECT_EQ(std::filesystem::file_size(FileName + "-wal"), 0u);
    {
        TDBStatement Again(File, Rows, TDBStatement::srCached);
        ASSERT_TRUE(Again.Step());
        EXPECT_EQ(Again.ColumnInt64(0), 1); // reset: from the first row again
    }

    // Closing ends the cache, and a statement alive meanwhile ends with its own connection;
    // the file opened next prepares its own.
    {
        TDBStatement Alive(File, Count, TDBStatement::srCached);
        File.Close();
        EXPECT_EQ(File.CachedStatementCount(), 0u);
        File.Open(Folder + "other.sqlite");
        File.Execute("CREATE TABLE t (a)");
        File.Execute("INSERT INTO t VALUES (7)");
    }
    EXPECT_EQ(File.CachedStatementCount(), 0u);
    EXPECT_EQ(CountOf(File), 1);
    EXPECT_EQ(File.CachedStatementCount(), 1u);
}
