/*
 * Tests stored procedures kept by the engine in a SQLite file holding the stock table, covering
 * both the catalogue functions and the TStoredProc dataset. The fixture opens the file, builds the
 * stock table and stores two select procedures whose :City and :Least placeholders become
 * parameters. Each test gets an unowned TStoredProc from NewProc, naming the file and procedure.
 * Prepare reads the parameters, Open runs the text as a read-only dataset, and ExecProc copies the
 * first row into output parameters. Failures come as EDBEngineError with engine error codes.
 */
#include "platform/db/storedproc.h"

#include "platform/db/dberrors.h"
#include "platform/db/field.h"
#include "platform/db/procedures.h"
#include "tests/platform/db/stocktable.h"
#include "tests/support/streamroundtrip.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TestSupport::TempFolderTest;

namespace {

class StoredProcs : public TempFolderTest {
protected:
    // File stays open for the fixture's lifetime, so the catalogue functions in the tests use the
    // same connection.
    StoredProcs()
    {
        File.Open(FileName);
        DBTest::MakeStockTable(File);
        CreateStoredProc(File, "StockIn",
                         "select Id, Name, Qty from stock where City = :City and Qty >= :Least "
                         "order by Id");
        CreateStoredProc(File, "Totals",
                         "select count(*) as Items, sum(Qty) as Total from stock where City = "
                         ":City");
    }

    std::unique_ptr<TStoredProc> NewProc(const std::string& Name)
    {
        auto Proc = std::make_unique<TStoredProc>(nullptr);
        Proc->SetDatabaseName(FileName);
        Proc->SetStoredProcName(Name);
        return Proc;
    }

    // Starts from First, so the dataset's current position does not matter. It leaves the dataset
    // at Eof.
    static std::vector<int> Ids(TDataSet& Data)
    {
        std::vector<int> Result;
        for (Data.First(); !Data.Eof(); Data.Next())
            Result.push_back(Data.FieldByName("Id")->AsInteger());
        return Result;
    }

    // Declared before File, so the path is set when the constructor body opens it.
    std::string FileName = Folder + "stock.sqlite";
    TDBFile File;
};

} // namespace

TEST_F(StoredProcs, TheProceduresAreKeptByNameWithoutCase)
{
    // Names keep the case they were created with, while lookup ignores case.
    EXPECT_EQ(StoredProcNames(File), (std::vector<std::string>{"StockIn", "Totals"}));
    EXPECT_TRUE(ReadStoredProc(File, "stockin").has_value());
    EXPECT_FALSE(ReadStoredProc(File, "Other").has_value());
    // The procedures are the engine's, not a table of the file.
    for (const std::string& Table : File.TableNames())
        EXPECT_NE(Table, ProcedureCatalogueName);

    struct TCase {
        const char* Name;
        const char* SQL;
        int Code;
    };
    // A name differing only in case is a duplicate (DBIERR_KEYVIOL). An empty name, non-select
    // text and text on a missing table are rejected as DBIERR_INVALIDPARAM. Every message names
    // the catalogue.
    const TCase Refused[] = {
        {"STOCKIN", "select 1", DBIERR_KEYVIOL},
        {"", "select 1", DBIERR_INVALIDPARAM},
        {"Wipe", "delete from stock", DBIERR_INVALIDPARAM},
        {"Broken", "select * from nowhere", DBIERR_INVALIDPARAM},
    };
    for (const TCase& Case : Refused) {
        try {
            CreateStoredProc(File, Case.Name, Case.SQL);
            ADD_FAILURE() << "created: " << Case.Name;
        } catch (const EDBEngineError& E) {
            EXPECT_EQ(E.ErrorCode(), Case.Code) << Case.Name;
            EXPECT_NE(E.Message().find(ProcedureCatalogueName), std::string::npos) << Case.Name;
        }
    }
    // Refused creations leave no entry behind.
    EXPECT_EQ(StoredProcNames(File).size(), 2u);
    DropStoredProc(File, "totals");
    EXPECT_EQ(StoredProcNames(File), (std::vector<std::string>{"StockIn"}));
    // Dropping an already dropped name raises.
    EXPECT_THROW(DropStoredProc(File, "Totals"), EDBEngineError);
}

TEST_F(StoredProcs, OpenRunsTheProcedureWithItsParameters)
{
    auto Proc = NewProc("stockin");
    Proc->Prepare();
    ASSERT_EQ(Proc->ParamCount(), 2);
    Proc->ParamByName("City")->SetAsString("Oslo");
    Proc->ParamByName("Least")->SetAsInteger(4);
    Proc->Open();
    // Oslo rows with Qty >= 4 are Id 1 (5), 3 (8) and 6 (8). Id 8 has only 3.
    EXPECT_EQ(Ids(*Proc), (std::vector<int>{1, 3, 6}));
    EXPECT_FALSE(Proc->CanModify());
    EXPECT_EQ(Proc->FieldByName("Name")->Origin(), "stock.Name");
    Proc->Close();
    // Parameters are changed between Close and Open, and the new value is applied: now only
    // quantities of 8 remain, giving Ids 3 and 6.
    Proc->ParamByName("Least")->SetAsInteger(8);
    Proc->Open();
    EXPECT_EQ(Ids(*Proc), (std::vector<int>{3, 6}));
}

TEST_F(StoredProcs, ExecProcGivesOutputParametersTheFirstRow)
{
    auto Proc = NewProc("Totals");
    // Bergen holds Ids 2, 5 and 9 with quantities 3, 1 and 4, so Items is 3 and Total is 8. Output
    // parameters are matched to result columns by name, not by order.
    Proc->Params()->CreateParam(ftString, "City", ptInput)->SetAsString("Bergen");
    Proc->Params()->CreateParam(ftUnknown, "Total", ptOutput);
    Proc->Params()->CreateParam(ftUnknown, "Items", ptOutput);
    Proc->ExecProc();
    // Preparing keeps the parameters given by hand and adds none the text lacks.
    EXPECT_EQ(Proc->ParamByName("Total")->AsInteger(), 8);
    EXPECT_EQ(Proc->ParamByName("Items")->AsInteger(), 3);
    EXPECT_EQ(Proc->ParamByName("City")->AsString(), "Bergen");
    // ExecProc leaves the procedure unprepared again.
    EXPECT_FALSE(Proc->Prepared());
}

TEST_F(StoredProcs, AMissingNameOrProcedureRaises)
{
    // An empty procedure name is refused before the engine is reached, with EDatabaseError.
    auto Proc = NewProc("");
    try {
        Proc->Open();
        FAIL() << "no error";
    } catch (const EDatabaseError& E) {
        EXPECT_NE(E.Message().find("Stored procedure name missing"), std::string::npos);
    }
    Proc->SetStoredProcName("Nothing");
    try {
        Proc->ExecProc();
        FAIL() << "no error";
    } catch (const EDBEngineError& E) {
        EXPECT_EQ(E.ErrorCode(), DBIERR_NOSUCHTABLE);
        EXPECT_NE(E.Message().find("Nothing"), std::string::npos);
    }
    // A failed run leaves the procedure closed and holding no database.
    EXPECT_FALSE(Proc->Active());
    EXPECT_EQ(Proc->Database(), nullptr);
}

TEST_F(StoredProcs, TheNameAndParametersStream)
{
    TComponent Owner(nullptr);
    // Owner is given as the owner, and the test does not delete Proc.
    auto* Proc = new TStoredProc(&Owner);
    Proc->SetName("Stock");
    Proc->SetDatabaseName(FileName);
    Proc->SetStoredProcName("StockIn");
    Proc->Prepare();
    Proc->ParamByName("City")->SetAsString("Alta");
    Proc->ParamByName("Least")->SetAsInteger(0);
    ASSERT_TRUE(TestSupport::StreamRoundTrip(Proc));
    TStoredProc Read(nullptr);
    TStringStream Stream(TestSupport::ComponentStream(Proc));
    Stream.ReadComponent(&Read);
    EXPECT_EQ(Read.StoredProcName(), "StockIn");
    ASSERT_EQ(Read.ParamCount(), 2);
    Read.Open();
    // Only the streamed parameter values drive this open: Alta rows are Ids 4 (Qty 5) and 7 (Qty
    // 2), both at least 0.
    EXPECT_EQ(Ids(Read), (std::vector<int>{4, 7}));
}
