// The two readers of a combo box history: an INI file (the input up to its first NUL) read
// through the INI store, and the bytes of a registry value (the rest). Whatever they read comes
// back entry for entry when it is saved and read again, and a MaxSize keeps the newest entries.
#include "dataaware/edit/wwhistoryformat.h"
#include "dataaware/edit/wwhistorystore.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

// A folder of this run's own, removed at the end.
class THistoryFuzzFolder {
public:
    THistoryFuzzFolder()
    {
        std::string Pattern = (std::filesystem::temp_directory_path() / "historyXXXXXX").string();
        Check(::mkdtemp(Pattern.data()) != nullptr);
        FPath = Pattern + "/";
    }
    ~THistoryFuzzFolder()
    {
        std::error_code Ignored;
        std::filesystem::remove_all(FPath, Ignored);
    }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

void CheckKeptNewest(const TwwHistoryFormat& Format, const std::vector<std::string>& Entries,
                     int MaxSize)
{
    const auto Items = HistoryItems(Format, "S", Entries, MaxSize);
    const auto Back = HistoryEntries(Format, Items);
    const int First = FirstSavedEntry(static_cast<int>(Entries.size()), MaxSize);
    Check(Back == std::vector<std::string>(Entries.begin() + First, Entries.end()));
}

// What a save keeps of entries: each one line, a line break standing as a blank.
std::vector<std::string> OneLineEach(std::vector<std::string> Entries)
{
    for (std::string& Entry : Entries)
        for (char& C : Entry)
            if (C == '\r' || C == '\n')
                C = ' ';
    return Entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 4096)
        return 0;
    static THistoryFuzzFolder Folder;
    const std::string Input = InputText(Data, Size);
    const std::size_t Split = Input.find('\0');
    const std::string IniText = Input.substr(0, Split);
    const std::string RegistryBytes =
        Split == std::string::npos ? std::string() : Input.substr(Split + 1);

    // The registry value: its lines, and the same lines again after a save.
    const TwwHistoryFormat& InRegistry = HistoryFormat(stRegistry);
    const std::vector<std::string> FromRegistry =
        HistoryEntries(InRegistry, {{"S", RegistryBytes}});
    for (const std::string& Entry : FromRegistry)
        Check(Entry.find_first_of("\r\n") == std::string::npos);
    CheckKeptNewest(InRegistry, FromRegistry, -1);
    CheckKeptNewest(InRegistry, FromRegistry, static_cast<int>(Size % 5));

    // The INI section "S" of the file, through the store that reads and writes it.
    const std::string File = Folder.Path() + "history.ini";
    std::ofstream(File, std::ios::binary | std::ios::trunc) << IniText;
    const auto Store = MakeIniHistoryStore(File);
    const TwwHistoryFormat& InIni = HistoryFormat(stIniFile);
    const std::vector<std::string> FromIni = HistoryEntries(InIni, Store->ReadItems("S"));
    Store->WriteItems("S", HistoryItems(InIni, "S", FromIni, -1));
    Check(HistoryEntries(InIni, Store->ReadItems("S")) == OneLineEach(FromIni));
    // The registry's entries, which may start or end with blanks and quotes, through the INI.
    Store->WriteItems("S", HistoryItems(InIni, "S", FromRegistry, -1));
    Check(HistoryEntries(InIni, Store->ReadItems("S")) == FromRegistry);
    return 0;
}
