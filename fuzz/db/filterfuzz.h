// fuzz/db/filterfuzz.h: what the filter fuzz targets share: a table of every filter type with a
// few rows chosen to make comparisons differ, in a file of the process's own, and the check
// that a tree selects the same rows run as SQL by SQLite and evaluated on the records.
#pragma once

#include "fuzz/fuzzinput.h"
#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/filterblob.h"
#include "platform/db/filtersql.h"
#include "platform/rtl/datetime.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace FilterFuzz {

inline TTableDesc Table()
{
    TTableDesc Result;
    Result.Name = "orders";
    Result.Fields = {{"Id", {ftInteger, 0, 0}, false},   {"Name", {ftString, 30, 0}, false},
                     {"Qty", {ftInteger, 0, 0}, false},  {"Small", {ftSmallint, 0, 0}, false},
                     {"Price", {ftFloat, 0, 0}, false},  {"Amount", {ftCurrency, 0, 0}, false},
                     {"Exact", {ftBCD, 2, 12}, false},   {"Born", {ftDate, 0, 0}, false},
                     {"At", {ftTime, 0, 0}, false},      {"Stamp", {ftDateTime, 0, 0}, false},
                     {"Paid", {ftBoolean, 0, 0}, false}, {"Notes", {ftMemo, 0, 0}, false}};
    return Result;
}

// The constructor makes a folder, creates the table there, inserts the rows and reads them back
// into Records. After that, CheckAgreement only reads Desc, File and Records, and the destructor
// closes the file and removes the folder.
class TFixture {
public:
    TFixture()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the template has to be a writable
        // array and not a pointer to a literal.
        char Template[] = "/tmp/tarnwick-fuzz-filter-XXXXXX";
        const char* Made = mkdtemp(Template);
        Check(Made != nullptr);
        FFolder = Made;
        File.Open(FFolder + "/orders.sqlite");
        File.CreateTable(Desc);
        // Each row gives one value per field in field order, and Null() leaves a field empty. Rows
        // 1 and 2 differ only by the case of Name, and row 7's Name holds %, the wildcard of SQL
        // LIKE, and _, its single-character one.
        const std::vector<std::vector<Variant>> Rows = {
            {1, "Smith", 5, short(3), 1.5, Currency::FromScaled(105000), 10.5,
             Variant::FromDateTime(EncodeDate(2001, 2, 3)), Variant::FromDateTime(0.5),
             Variant::FromDateTime(EncodeDate(2001, 2, 3) + 0.25), true, "123"},
            {2, "smith", -7, short(-2), -0.1, Currency::FromScaled(0), 0.0,
             Variant::FromDateTime(EncodeDate(1850, 12, 31)), Variant::FromDateTime(0.0),
             Variant::FromDateTime(EncodeDate(1999, 12, 31) + 0.999), false, "12abc"},
            {3, "Ärger", 0, short(0), 0.0, Currency::FromScaled(-99999), -3.25,
             Variant::FromDateTime(EncodeDate(2024, 2, 29)), Variant::FromDateTime(0.75), Null(),
             Null(), "1.5"},
            {4, "", 2147483647, Null(), 1e300, Null(), Null(), Null(), Null(),
             Variant::FromDateTime(EncodeDate(1, 1, 1)), true, ""},
            {5, Null(), Null(), short(32767), Null(), Currency::FromScaled(1), 1e10, Null(), Null(),
             Null(), false, Null()},
            {6, "Sm*", -2147483647, short(-32768), 123456789.125, Currency::FromScaled(10000),
             99.99, Variant::FromDateTime(EncodeDate(9999, 12, 31)), Variant::FromDateTime(0.999),
             Variant::FromDateTime(EncodeDate(2000, 1, 1)), true, "zoë"},
            {7, "A%_b", 10, short(10), 10.0, Currency::FromScaled(100000), 10.0,
             Variant::FromDateTime(EncodeDate(2000, 1, 1)), Variant::FromDateTime(0.5),
             Variant::FromDateTime(EncodeDate(2000, 1, 1) + 0.5), false, "-5e2"},
        };
        // One prepared insert is reused for all rows; each value is bound with its field's type so
        // it is stored the way that column's type is written.
        TDBStatement Insert(File, "INSERT INTO orders VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                                  "?9, ?10, ?11, ?12)");
        for (const std::vector<Variant>& Row : Rows) {
            for (std::size_t I = 0; I < Row.size(); ++I)
                Insert.Bind(static_cast<int>(I + 1), Row[I], Desc.Fields[I].Type.FieldType);
            Insert.Execute();
            // SQLite needs a statement reset before it can run again with new bindings.
            Insert.Reset();
        }
        // The records come back from the file instead of from Rows, so the evaluator sees values
        // as stored after binding. Ordering by Id keeps Records in the same order as the SQL
        // results.
        TDBStatement Select(File, "SELECT * FROM orders ORDER BY Id");
        while (Select.Step()) {
            std::vector<Variant> Record;
            for (std::size_t I = 0; I < Desc.Fields.size(); ++I)
                Record.push_back(
                    Select.ColumnValue(static_cast<int>(I), Desc.Fields[I].Type.FieldType));
            Records.push_back(Record);
        }
    }
    ~TFixture()
    {
        File.Close();
        std::error_code Ignored;
        std::filesystem::remove_all(FFolder, Ignored);
    }
    TFixture(const TFixture&) = delete;
    TFixture& operator=(const TFixture&) = delete;

    // The rows SQLite selects and the rows the evaluator passes are the same, with either
    // option; a field the table lacks is refused by both alike.
    void CheckAgreement(const TFilterNode& Tree)
    {
        // Both trials run: the default options, then case-insensitive together with no partial
        // compare.
        for (const TFilterOptions Options :
             {TFilterOptions{}, TFilterOptions{foCaseInsensitive, foNoPartialCompare}}) {
            TSQLCondition Condition;
            try {
                Condition = FilterToSQL(Tree, Desc, Options);
            } catch (const EDatabaseError&) {
                // When translation to SQL refuses the tree, building an evaluator for it must
                // refuse too; the other option set is still tried.
                bool Refused = false;
                try {
                    TFilterEvaluator Evaluator(Tree, Desc, Options);
                } catch (const EDatabaseError&) {
                    Refused = true;
                }
                Check(Refused);
                continue;
            }
            // Built outside any try: an evaluator that refuses a tree the SQL side accepted throws
            // out of this method.
            TFilterEvaluator Evaluator(Tree, Desc, Options);
            std::vector<Int64> Selected, Passed;
            // ORDER BY Id makes Selected ascending, as Passed is, since Records follow Id order.
            TDBStatement Statement(File, "SELECT Id FROM orders WHERE " + Condition.Where +
                                             " ORDER BY Id");
            // Condition.Params[I] belongs to placeholder ?I+1 in Condition.Where.
            for (std::size_t I = 0; I < Condition.Params.size(); ++I)
                Statement.BindRaw(static_cast<int>(I + 1), Condition.Params[I]);
            while (Statement.Step())
                Selected.push_back(Statement.ColumnInt64(0));
            for (const std::vector<Variant>& Record : Records)
                if (Evaluator.Matches(Record))
                    Passed.push_back(Record[0].AsInt64());
            // The WHERE text and both id lists are printed only when FILTERFUZZ_VERBOSE is set,
            // before the check below fails.
            if (Selected != Passed && std::getenv("FILTERFUZZ_VERBOSE")) {
                std::fprintf(stderr, "%s\n", Condition.Where.c_str());
                for (Int64 Id : Selected)
                    std::fprintf(stderr, "sql %lld\n", static_cast<long long>(Id));
                for (Int64 Id : Passed)
                    std::fprintf(stderr, "eval %lld\n", static_cast<long long>(Id));
            }
            Check(Selected == Passed);
        }
    }

    // Written, read and written again, a tree gives the same blob.
    static void CheckBlobRoundTrip(const TFilterNode& Tree)
    {
        std::vector<std::uint8_t> Blob;
        try {
            // A tree the writer refuses has nothing to compare.
            Blob = WriteFilterBlob(Tree);
        } catch (const EDatabaseError&) {
            return; // too large, or a constant no BCD holds
        }
        TFilterExpr Read;
        // The reader must accept the writer's own output. The second blob is compared with the
        // first because blobs compare bytewise.
        Check(ReadFilterBlob(Blob.data(), Blob.size(), Read) == fbeNone);
        Check(WriteFilterBlob(*Read) == Blob);
    }

    // Filled by Table() as a member initializer, before the constructor body uses it.
    TTableDesc Desc = Table();
    TDBFile File;
    std::vector<std::vector<Variant>> Records;

private:
    std::string FFolder;
};

inline TFixture& Fixture()
{
    // Built on the first call and shared by every input of the process; it is destroyed at exit,
    // which removes the folder.
    static TFixture Instance;
    return Instance;
}

} // namespace FilterFuzz
