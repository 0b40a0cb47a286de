/*
 * Checks that a TTable opened on a file the sqlite3 shell built writes values the shell reads back
 * unchanged, and reads rows the shell adds. The tests also cover a rollback through a TDatabase
 * alias, waiting on a shell write lock, and how money is kept or refused. For every test the
 * fixture first runs the shell's schema and seed row, then points a TTable at the file. Each check
 * compares the shell's text output literally.
 */
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/dberrors.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/loop/virtualtime.h"
#include "platform/rtl/datetime.h"
#include "tests/interop/db/sqliteshell.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>

using DBInterop::Shell;
using DBInterop::TShellSession;
using TestSupport::TempFolderTest;

namespace {

class DataSetInterop : public TempFolderTest {
protected:
    DataSetInterop()
    {
        // The shell runs before the TTable exists, so every test's Open finds the table, the
        // unique index on No, and the single seed row with No 1. The index name carries the table
        // prefix "orders." with nothing after it.
        Shell(FileName, "CREATE TABLE orders (No INTEGER NOT NULL, Customer VARCHAR(20), "
                        "Placed DATE, Total MONEY, Paid BOOLEAN, Note MEMO, Scan BLOB);"
                        "CREATE UNIQUE INDEX \"orders.\" ON orders (No);"
                        "INSERT INTO orders VALUES (1, 'Ann', '2001-02-03', 10.5, 1, 'first', "
                        "x'00FF');");
        // Table is created with &Owner as its owner and the fixture never deletes it itself.
        Table = new TTable(&Owner);
        Table->SetDatabaseName(FileName);
        // The name has a ".db" suffix while the SQL table is orders; the tests rely on it opening
        // that table.
        Table->SetTableName("orders.db");
    }

    // FileName is declared before Owner and Table, so it is already set when the constructor body
    // runs the shell on it. Folder comes from TempFolderTest, so each test gets its own file.
    std::string FileName = Folder + "shop.sqlite";
    TComponent Owner{nullptr};
    TTable* Table;
};

} // namespace

TEST_F(DataSetInterop, PostsReadBackInTheShellWithTheSameValues)
{
    Table->Open();
    EXPECT_EQ(Table->FieldByName("Customer")->AsString(), "Ann");
    EXPECT_EQ(Table->FieldByName("Placed")->AsDateTime(), EncodeDate(2001, 2, 3));
    // The expected string is built with an explicit length of 2 so the leading zero byte is kept
    // and not read as the end of the string.
    EXPECT_EQ(Table->FieldByName("Scan")->AsString(), std::string("\x00\xFF", 2));
    Table->Append();
    Table->FieldByName("No")->SetAsInteger(2);
    Table->FieldByName("Customer")->SetAsString("Bob");
    Table->FieldByName("Placed")->SetAsDateTime(EncodeDate(2020, 12, 31));
    Table->FieldByName("Total")->SetAsFloat(1234.56);
    Table->FieldByName("Paid")->SetAsBoolean(false);
    Table->FieldByName("Note")->SetAsString("two\nlines");
    // A length of 3 keeps the zero byte in the middle of the blob; the shell's hex(Scan) must show
    // it as 010002.
    Table->FieldByName("Scan")->SetAsString(std::string("\x01\x00\x02", 3));
    // Post leaves insert mode; First then moves back to row No 1 for the edit.
    Table->Post();
    Table->First();
    Table->Edit();
    Table->FieldByName("Customer")->SetAsString("Anne");
    Table->Post();
    // The shell prints the date as ISO text, the float as 1234.56 and the boolean as 0. The
    // newline in Note comes out raw inside the row. The edit to row 1 shows too, so both posts
    // reached the file.
    EXPECT_EQ(Shell(FileName, "SELECT No, Customer, Placed, Total, Paid, Note, hex(Scan) FROM "
                              "orders ORDER BY No"),
              "1|Anne|2001-02-03|10.5|1|first|00FF\n"
              "2|Bob|2020-12-31|1234.56|0|two\nlines|010002\n");
    // Last lands on Bob's row (No 2) because the rows come in No order; after Delete the shell
    // counts only Anne's row.
    Table->Last();
    Table->Delete();
    EXPECT_EQ(Shell(FileName, "SELECT count(*) FROM orders"), "1\n");
}

TEST_F(DataSetInterop, ARowTheShellAddsShowsAfterRefresh)
{
    Table->Open();
    EXPECT_EQ(Table->RecordCount(), 1);
    // The shell inserts No 0 and 5 on either side of the seed row while the table is still open.
    Shell(FileName, "INSERT INTO orders (No, Customer) VALUES (0, 'Zero'), (5, 'Five');");
    Table->Refresh();
    EXPECT_EQ(Table->RecordCount(), 3);
    // After Refresh the dataset takes all three rows in No order: First is Zero (No 0) and Last is
    // Five (No 5), not in insertion order.
    Table->First();
    EXPECT_EQ(Table->FieldByName("Customer")->AsString(), "Zero");
    Table->Last();
    EXPECT_EQ(Table->FieldByName("Customer")->AsString(), "Five");
}

TEST_F(DataSetInterop, ARolledBackTransactionLeavesWhatTheShellSaw)
{
    auto* Database = new TDatabase(&Owner);
    Database->SetDatabaseName("Shop");
    // The table switches from the file path to the alias "Shop", so its posts happen inside the
    // transactions this TDatabase starts.
    Database->Params()->Add("PATH=" + FileName);
    Table->SetDatabaseName("Shop");
    Table->Open();
    // The shell's view of the file before the transaction is kept for the comparison after
    // Rollback.
    const std::string Seen = Shell(FileName, "SELECT * FROM orders");
    Database->StartTransaction();
    // The values fill No and Customer in field order. In No order First is then Ann (No 1), not
    // Nine (No 9), so Delete removes Ann and one row remains. Rollback must undo both the insert
    // and the delete.
    Table->InsertRecord({Variant(9), Variant("Nine")});
    Table->First();
    Table->Delete();
    EXPECT_EQ(Table->RecordCount(), 1);
    Database->Rollback();
    Table->Refresh();
    EXPECT_EQ(Shell(FileName, "SELECT * FROM orders"), Seen);
    EXPECT_EQ(Table->RecordCount(), 1);
    EXPECT_EQ(Table->FieldByName("Customer")->AsString(), "Ann");
}

TEST_F(DataSetInterop, APostWaitsWhileTheShellHoldsAWriteTransactionThenRaises)
{
    Table->Open();
    Table->DBHandle()->BusyTimeout = 2000;
    TShellSession Holder(FileName);
    // BEGIN IMMEDIATE takes the write lock in a shell session that stays open. Its insert of No 7
    // is never committed.
    Holder.Run("BEGIN IMMEDIATE; INSERT INTO orders (No) VALUES (7);");
    Table->Insert();
    Table->FieldByName("No")->SetAsInteger(8);
    {
        TVirtualTime Clock;
        // Started marks the time just before the Post that has to wait.
        const std::uint32_t Started = Clock.Now();
        try {
            Table->Post();
            FAIL() << "posted while the shell held the file";
        } catch (const EDBEngineError& E) {
            EXPECT_EQ(E.ErrorCode(), DBIERR_FILELOCKED);
        }
        // The error comes only after the post has waited at least the 2000 set as BusyTimeout.
        EXPECT_GE(Clock.Now() - Started, 2000u);
    }
    // The failed Post leaves the record in insert mode with No 8 still set, so the later Post can
    // retry it unchanged.
    EXPECT_EQ(Table->State(), dsInsert);
    // Rolling back drops No 7 and releases the lock, so the shell finally sees only 1 and 8.
    Holder.Run("ROLLBACK;");
    Holder.Quit();
    Table->Post();
    EXPECT_EQ(Shell(FileName, "SELECT No FROM orders ORDER BY No"), "1\n8\n");
}

// Past 2^39 units the doubles the file keeps money as lie further apart than a ten-thousandth:
// an amount with no double of its own is refused with words, one that has it is stored, and the
// shell reads each stored one back to four decimals as it was typed.
TEST_F(DataSetInterop, MoneyIsStoredAsTypedOrRefused)
{
    struct TCase {
        const char* Typed;
        bool Kept;
    };
    const TCase Cases[] = {
        {"-826769655541.721", false},
        {"-826769655541.7209", true},
        {"549755813887.9999", true},
        {"549755813888.0001", true},
        {"549755813888.0003", false},
        {"700000000000.0003", false},
        {"900719925474.0992", true},
        {"900719925474.0993", false},
        {"900719925474.0994", true},
        {"-900719925474.0993", false},
        {"1.0001", true},
    };
    Table->Open();
    int No = 10;
    std::string Must;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Typed);
        Table->Append();
        // The numbers start at 11, so the final query's No > 10 picks only these rows and skips
        // the seed row.
        Table->FieldByName("No")->SetAsInteger(++No);
        std::string Words;
        try {
            // A refused amount throws EDatabaseError from the setter itself, and its message is
            // kept for the check below.
            Table->FieldByName("Total")->SetAsString(Case.Typed);
        } catch (const EDatabaseError& E) {
            Words = E.Message();
        }
        // Post runs for refused amounts too. Those rows are stored with Total null, which the
        // query prints as an empty string.
        Table->Post();
        EXPECT_EQ(Words, Case.Kept ? ""
                                   : std::string(Case.Typed) +
                                         " has more digits than field 'Total' can keep");
        // Each kept case is typed with exactly four decimals, so printf('%.4f') in the shell must
        // give back the typed text. For example, 1.0001 reads back as 1.0001.
        Must += std::to_string(No) + "|" + (Case.Kept ? Case.Typed : "") + "\n";
    }
    EXPECT_EQ(Shell(FileName, "SELECT No, CASE WHEN Total IS NULL THEN '' ELSE printf('%.4f', "
                              "Total) END FROM orders WHERE No > 10 ORDER BY No"),
              Must);
}
