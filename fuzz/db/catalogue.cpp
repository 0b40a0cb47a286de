// Feeds arbitrary database files to the validity catalogue's reader: nothing may crash, the
// reader raises nothing but EDBEngineError naming the catalogue, the checks it gives are field
// numbers from 1 in order, each once, and checks written back through the writer read back the
// same.
#include "platform/db/catalogue.h"
#include "fuzz/fuzzinput.h"
#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/rtl/strings.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A file of this process's own, written afresh for every input (with no journal left over), in
// a folder removed when the process ends.
class TInputFolder {
public:
    TInputFolder()
    {
        char Template[] = "/tmp/tarnwick-fuzz-catalogue-XXXXXX";
        const char* Made = mkdtemp(Template);
        Check(Made != nullptr);
        FFolder = Made;
    }
    ~TInputFolder()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(FFolder, Ignored);
    }
    TInputFolder(const TInputFolder&) = delete;
    TInputFolder& operator=(const TInputFolder&) = delete;
    std::string File() const { return FFolder + "/input.sqlite"; }

private:
    std::string FFolder;
};

const std::string& InputFile()
{
    static const TInputFolder Folder;
    static const std::string Name = Folder.File();
    return Name;
}

bool NamesCatalogue(const EDBEngineError& Error)
{
    return std::string(Error.what()).find(ValidityCatalogueName) != std::string::npos;
}

void CheckOrder(const std::vector<TValidityCheck>& Checks)
{
    for (std::size_t I = 0; I < Checks.size(); ++I) {
        Check(Checks[I].FieldNo >= 1 && !Checks[I].FieldName.empty());
        Check(I == 0 || Checks[I - 1].FieldNo < Checks[I].FieldNo);
    }
}

void ReadAndWriteBack(TDBFile& File, const std::string& TableName)
{
    std::vector<TValidityCheck> Checks;
    try {
        Checks = ReadValidityChecks(File, TableName);
    } catch (const EDBEngineError& Error) {
        Check(NamesCatalogue(Error));
        return;
    }
    CheckOrder(Checks);
    try {
        WriteValidityChecks(File, TableName, Checks);
    } catch (const EDBEngineError&) {
        return; // a table that lacks the fields checked, or a damaged file
    }
    std::vector<TValidityCheck> Again;
    try {
        Again = ReadValidityChecks(File, TableName);
    } catch (const EDBEngineError& Error) {
        Check(NamesCatalogue(Error));
        return;
    }
    std::erase_if(Checks, [](const TValidityCheck& C) { return C.Picture.empty(); });
    Check(Again.size() == Checks.size());
    for (std::size_t I = 0; I < Again.size(); ++I)
        Check(Again[I].FieldNo == Checks[I].FieldNo && Again[I].Picture == Checks[I].Picture &&
              AnsiSameText(Again[I].FieldName, Checks[I].FieldName));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string& Name = InputFile();
    for (const char* Suffix : {"-wal", "-shm", "-journal"})
        std::remove((Name + Suffix).c_str());
    {
        std::ofstream Out(Name, std::ios::binary | std::ios::trunc);
        Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
    }
    TDBFile File;
    File.BusyTimeout = 0;
    std::vector<std::string> Tables;
    try {
        File.Open(Name, false);
        Tables = File.TableNames();
    } catch (const EDBEngineError&) {
        return 0; // no database: not the reader's input
    }
    Tables.push_back("people");
    for (const std::string& Table : Tables)
        ReadAndWriteBack(File, Table);
    return 0;
}
