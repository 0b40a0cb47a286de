// Per-field list lines (LookupFields, LookupLinks and ControlType, split at NULs) on a small
// table through a lookup pass: nothing may crash, only the library's exceptions may come out,
// the lookup tables opened are read-only tables the dataset owns (at most one per line), the
// LookupFields and LookupLinks lines are dropped in step, and the parameters of a ControlType
// line stay within 255 characters.
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwlookuplinks.h"
#include "dataaware/base/wwtable.h"
#include "fuzz/fuzzinput.h"
#include "platform/db/dbfile.h"
#include "platform/db/fieldkinds.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The database, made once in a folder removed when the process ends.
class TLookupDatabase {
public:
    TLookupDatabase()
    {
        char Template[] = "/tmp/tarnwick-fuzz-lookuplines-XXXXXX";
        const char* Made = mkdtemp(Template);
        Check(Made != nullptr);
        FFolder = Made;
        TDBFile File;
        File.Open(FileName());
        File.Execute("CREATE TABLE items (Id INTEGER PRIMARY KEY, City VARCHAR(20), Qty INTEGER)");
        File.Execute("INSERT INTO items VALUES (1, 'Oslo', 5), (2, 'Bergen', 3), (3, NULL, 8)");
        File.Execute("CREATE TABLE cities (Name VARCHAR(20) PRIMARY KEY, Zip VARCHAR(10))");
        File.Execute("CREATE INDEX ByZip ON cities (Zip)");
        File.Execute("INSERT INTO cities VALUES ('Oslo', '0150'), ('Bergen', '5003')");
    }
    ~TLookupDatabase()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(FFolder, Ignored);
    }
    TLookupDatabase(const TLookupDatabase&) = delete;
    TLookupDatabase& operator=(const TLookupDatabase&) = delete;
    std::string FileName() const { return FFolder + "/lookup.sqlite"; }

private:
    std::string FFolder;
};

// The lines of Text; every LookupFields line names this database, so that no input reaches
// another file.
void FillLines(TStrings* Lines, const std::string& Text, const std::string& Database,
               bool IsLookupFields)
{
    Lines->SetText(Text);
    if (!IsLookupFields)
        return;
    for (int I = 0; I < Lines->Count(); ++I) {
        std::vector<std::string> Parts = wwcommon::SplitFieldLine(Lines->Get(I), ';');
        if (Parts.size() < 2)
            continue;
        Parts[1] = Database;
        std::string Line = Parts[0];
        for (std::size_t K = 1; K < Parts.size(); ++K)
            Line += ";" + Parts[K];
        Lines->Put(I, Line);
    }
}

void Pass(const TLookupDatabase& Db, const std::string& Fields, const std::string& Links,
          const std::string& Controls)
{
    TwwTable Table(nullptr);
    Table.SetDatabaseName(Db.FileName());
    Table.SetTableName("items");
    Table.FieldDefs()->Update();
    for (int I = 0; I < Table.FieldDefs()->Count(); ++I)
        Table.FieldDefs()->Items(I)->CreateField(&Table, &Table);
    for (const char* Name : {"C1", "C2"}) {
        auto* Field = new TStringField(&Table);
        Field->SetFieldName(Name);
        Field->SetSize(20);
        Field->SetCalculated(true);
        Field->SetDataSet(&Table);
    }
    const int Owned = Table.ComponentCount();
    FillLines(Table.LookupFields(), Fields, Db.FileName(), true);
    FillLines(Table.LookupLinks(), Links, Db.FileName(), false);
    FillLines(Table.ControlType(), Controls, Db.FileName(), false);
    const int FieldLines = Table.LookupFields()->Count();
    const int LinkLines = Table.LookupLinks()->Count();

    Table.Open();
    for (Table.First(); !Table.Eof(); Table.Next())
        (void)Table.FieldByName("C1")->AsString();

    const TwwLookupTables& Tables = Table.wwPart().LookupTables();
    Check(static_cast<int>(Tables.size()) <= FieldLines);
    Check(Table.ComponentCount() == Owned + static_cast<int>(Tables.size()));
    for (TwwTable* Lookup : Tables)
        Check(Lookup->Owner() == &Table && Lookup->ReadOnly());
    // Lines dropped for missing fields go in pairs.
    const int Dropped = FieldLines - Table.LookupFields()->Count();
    Check(Dropped >= 0);
    const int LinksDropped = LinkLines - Table.LookupLinks()->Count();
    Check(LinksDropped >= 0 && LinksDropped <= Dropped);
    for (const char* Name : {"Id", "City", "C1"}) {
        std::string Kind, Parameters;
        wwcommon::FindControlTypeEntry(&Table, Name, Kind, Parameters);
        Check(wwcommon::CutToCharacters(Parameters, 255) == Parameters);
    }
    Table.Close();
    Check(Table.ComponentCount() == Owned);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 4096)
        return 0;
    static const TLookupDatabase Db;
    const std::string Input = InputText(Data, Size);
    std::vector<std::string> Parts{""};
    for (char C : Input) {
        if (C == '\0' && Parts.size() < 3)
            Parts.emplace_back();
        else
            Parts.back() += C;
    }
    Parts.resize(3);
    try {
        Pass(Db, Parts[0], Parts[1], Parts[2]);
    } catch (const Exception&) {
        // The library's own errors (a conversion, a key of the wrong kind) are fine.
    }
    return 0;
}
