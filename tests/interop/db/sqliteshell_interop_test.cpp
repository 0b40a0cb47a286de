/*
 * Checks that the engine and the sqlite3 shell can share one database file in both directions. A
 * table the engine creates and fills reads back in the shell as the expected text, with WAL
 * journaling and a clean integrity check. A table the shell creates opens in the engine with the
 * expected variant types. Rows the shell adds show after a refresh, while an engine rollback
 * leaves what the shell sees unchanged. An engine write waits out its busy timeout while a shell
 * session holds a write transaction, then raises. TypedColumns feeds both the engine side and the
 * shell side, so their column orders match.
 */
#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/enginecursor.h"
#include "platform/loop/virtualtime.h"
#include "platform/rtl/datetime.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using DBInterop::Shell;
using DBInterop::TShellSession;
using TestSupport::TempFolderTest;

namespace {

class SQLiteShellInterop : public TempFolderTest {
protected:
    // Each test opens the engine and the shell on this same path in the fixture's folder.
    std::string FileName = Folder + "shared.sqlite";
};

// One column of each declared type, with its value as the engine holds it and as the shell
// prints it.
struct TTypedColumn {
    const char* Name;
    const char* Declared;
    Variant Value;
    const char* Printed; // the shell's text of the column (blobs as hex)
    TVarType Type;
};

// The order here is relied on by position: index 9 is N (NUMERIC(8,3)) and index 14 is BL (BLOB),
// which the second test reads as Fields[9] and Fields[14].
std::vector<TTypedColumn> TypedColumns()
{
    return {
        {"S", "VARCHAR(12)", Variant("Grüße"), "Grüße", varString},
        {"SI", "SMALLINT", Variant(short(-12)), "-12", varSmallint},
        {"W", "WORD", Variant(Word(65535)), "65535", varWord},
        {"I", "INTEGER", Variant(Int64(123456)), "123456", varInt64},
        {"A", "AUTOINC", Variant(7), "7", varInteger},
        {"BI", "BIGINT", Variant(Int64(1) << 40), "1099511627776", varInt64},
        {"B", "BOOLEAN", Variant(true), "1", varBoolean},
        {"F", "FLOAT", Variant(2.5), "2.5", varDouble},
        {"M", "MONEY", Variant(Currency::FromDouble(12.34)), "12.34", varCurrency},
        {"N", "NUMERIC(8,3)", Variant(1.125), "1.125", varDouble},
        {"D", "DATE", VarFromDateTime(EncodeDate(2001, 2, 3)), "2001-02-03", varDate},
        {"T", "TIME", VarFromDateTime(EncodeTime(4, 5, 6, 0)), "04:05:06", varDate},
        {"TS", "TIMESTAMP", VarFromDateTime(EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 0, 0)),
         "1999-12-31 23:59:00", varDate},
        {"ME", "MEMO", Variant("line one\nline two"), "line one\nline two", varString},
        {"BL", "BLOB", Variant(std::string("\x00\xff", 2)), "00FF", varString},
        {"G", "GRAPHIC", Variant(std::string("\x89PNG", 4)), "89504E47", varString},
        {"BY", "BYTES(4)", Variant(std::string("\x01\x02\x03\x04", 4)), "01020304", varString},
    };
}

// The three byte columns BL, G and BY are wrapped in hex(), so the shell prints text comparable to
// Printed, e.g. BL's bytes 00 FF as "00FF"; this name list must match the one used to build
// literals in the shell-made table test.
std::string ShellSelectOfTypedColumns(const std::string& Table)
{
    std::string Columns;
    for (const TTypedColumn& C : TypedColumns()) {
        std::string Name = C.Name;
        bool Blob = Name == "BL" || Name == "G" || Name == "BY";
        Columns += (Columns.empty() ? "" : ", ") + (Blob ? "hex(" + Name + ")" : Name);
    }
    return "SELECT " + Columns + " FROM " + Table;
}

// Joins the Printed texts with "|", as the shell separates columns in its default output, giving
// "Grüße|-12|65535|…" plus a final newline; ME's value holds a newline, so the expected row spans
// two lines.
std::string PrintedRow()
{
    std::string Row;
    for (const TTypedColumn& C : TypedColumns())
        Row += (Row.empty() ? "" : "|") + std::string(C.Printed);
    return Row + "\n";
}

} // namespace

TEST_F(SQLiteShellInterop, ATableTheEngineMadeReadsBackInTheShell)
{
    {
        // File and cursor live only inside this block, so they are destroyed before the shell
        // reads the file.
        TDBFile File;
        File.Open(FileName);
        TTableDesc Table;
        Table.Name = "typed";
        std::vector<Variant> Values;
        for (const TTypedColumn& C : TypedColumns()) {
            TFieldDesc Field;
            Field.Name = C.Name;
            // INTEGER is none of the engine's words: it reads as SQLite keeps it, in 64 bits.
            if (!ReadDeclaredType(C.Declared, Field.Type))
                Field.Type = ColumnTypeByAffinity(C.Declared);
            Table.Fields.push_back(Field);
            Values.push_back(C.Value);
        }
        File.CreateTable(Table);
        TEngineCursor Cursor(File, "typed");
        Cursor.Insert(Values);
    }
    EXPECT_EQ(Shell(FileName, ShellSelectOfTypedColumns("typed")), PrintedRow());
    // The engine-made file is expected to be in WAL journal mode as the shell reports it.
    EXPECT_EQ(Shell(FileName, "PRAGMA journal_mode"), "wal\n");
    EXPECT_EQ(Shell(FileName, "PRAGMA integrity_check"), "ok\n");
}

TEST_F(SQLiteShellInterop, AShellMadeTableOfEachDeclaredTypeOpensTyped)
{
    std::string Create, Insert;
    for (const TTypedColumn& C : TypedColumns()) {
        Create += (Create.empty() ? "" : ", ") + std::string(C.Name) + " " + C.Declared;
        std::string Name = C.Name;
        // Byte columns become X'…' hex literals, text and date/time columns are single-quoted, and
        // the rest go bare, so B is inserted as 1 and M as 12.34.
        std::string Literal =
            Name == "BL" || Name == "G" || Name == "BY" ? "X'" + std::string(C.Printed) + "'"
            : Name == "S" || Name == "D" || Name == "T" || Name == "TS" || Name == "ME"
                ? "'" + std::string(C.Printed) + "'"
                : std::string(C.Printed);
        Insert += (Insert.empty() ? "" : ", ") + Literal;
    }
    // The output is ignored; Shell itself fails the test if the shell reports an error.
    Shell(FileName,
          "CREATE TABLE typed (" + Create + "); INSERT INTO typed VALUES (" + Insert + ");");

    TDBFile File;
    File.Open(FileName);
    TEngineCursor Cursor(File, "typed");
    ASSERT_TRUE(Cursor.First());
    const std::vector<TTypedColumn> Columns = TypedColumns();
    ASSERT_EQ(Cursor.Current()->Values.size(), Columns.size());
    for (std::size_t I = 0; I < Columns.size(); ++I) {
        const Variant& Read = Cursor.Current()->Values[I];
        // Each column must come back with its listed variant type, e.g. the INTEGER column as
        // varInt64 but AUTOINC as varInteger.
        EXPECT_EQ(VarType(Read), Columns[I].Type) << Columns[I].Name;
        EXPECT_TRUE(Read == Columns[I].Value) << Columns[I].Name << ": " << VarToStr(Read);
    }
    // Index 14 is BL, declared BLOB.
    EXPECT_EQ(Cursor.Table().Fields[14].Type.FieldType, ftBlob);
    // Index 9 is N, declared NUMERIC(8,3); its declared 8 and 3 must end up in the column type.
    EXPECT_EQ(Cursor.Table().Fields[9].Type, (TColumnType{ftBCD, 3, 8}));
}

TEST_F(SQLiteShellInterop, ARowTheShellAddsShowsAfterARereadAndARollbackLeavesWhatItSaw)
{
    Shell(FileName, "CREATE TABLE notes (No INTEGER PRIMARY KEY, Text VARCHAR(20));"
                    "INSERT INTO notes VALUES (1, 'one'), (3, 'three');");
    TDBFile File;
    File.Open(FileName);
    TEngineCursor Cursor(File, "notes");
    // The cursor already sits on row 1 before the shell inserts row 2.
    ASSERT_TRUE(Cursor.First());
    Shell(FileName, "INSERT INTO notes VALUES (2, 'two');");
    // After the refresh, Next from row 1 must reach the shell's row No 2, which lies between 1 and
    // 3.
    Cursor.Refresh();
    ASSERT_TRUE(Cursor.Next());
    EXPECT_EQ(Cursor.Current()->Values[1].AsString(), "two");
    EXPECT_EQ(Cursor.RecordCount(), 3);

    // The shell's view is captured before the engine's transaction, so the rollback can be
    // compared against it.
    const std::string Seen = Shell(FileName, "SELECT * FROM notes ORDER BY No");
    // An insert, an update and a delete are all made inside the one transaction, and the rollback
    // must undo all three both for the shell and for the cursor's count.
    File.StartTransaction();
    Cursor.Insert({4, "four"});
    Cursor.Update(1, {1, "uno"});
    Cursor.Delete(3);
    File.Rollback();
    EXPECT_EQ(Shell(FileName, "SELECT * FROM notes ORDER BY No"), Seen);
    EXPECT_EQ(Seen, "1|one\n2|two\n3|three\n");
    Cursor.Refresh();
    EXPECT_EQ(Cursor.RecordCount(), 3);
}

TEST_F(SQLiteShellInterop, AWriteWaitsWhileTheShellHoldsAWriteTransactionThenRaises)
{
    // The shell puts the file into WAL mode, in which the engine keeps reading while the shell
    // holds the write lock.
    Shell(FileName, "PRAGMA journal_mode=WAL; CREATE TABLE notes (No INTEGER PRIMARY KEY, "
                    "Text VARCHAR(20)); INSERT INTO notes VALUES (1, 'one');");
    TDBFile File;
    File.Open(FileName);
    // The insert below must spend at least this long waiting; the elapsed check compares against
    // the same 2000.
    File.BusyTimeout = 2000;
    TEngineCursor Cursor(File, "notes");

    TShellSession Holder(FileName);
    // BEGIN IMMEDIATE takes the write lock at once, and Run returns only after the shell printed
    // its marker, so the lock is held before the engine tries to write.
    Holder.Run("BEGIN IMMEDIATE; INSERT INTO notes VALUES (2, 'two');");
    {
        // Clock readings taken before and after the failed insert give how long it waited.
        TVirtualTime Clock;
        const std::uint32_t Started = Clock.Now();
        try {
            Cursor.Insert({5, "five"});
            FAIL() << "wrote while the shell held the file";
        } catch (const EDBEngineError& E) {
            EXPECT_EQ(E.ErrorCode(), DBIERR_FILELOCKED);
        }
        EXPECT_GE(Clock.Now() - Started, 2000u);
        // Reading goes on meanwhile and sees what was committed.
        EXPECT_EQ(Cursor.RecordCount(), 1);
    }
    // ROLLBACK discards row 2 and releases the lock; Quit closes the shell's input so it exits,
    // and the destructor then reaps it.
    Holder.Run("ROLLBACK;");
    Holder.Quit();
    // With the lock gone the same insert succeeds, and the shell sees row 5 but not the
    // rolled-back row 2.
    Cursor.Insert({5, "five"});
    EXPECT_EQ(Shell(FileName, "SELECT * FROM notes ORDER BY No"), "1|one\n5|five\n");
}
