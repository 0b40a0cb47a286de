// app/settingsread.cpp: settings read whatever type the registry holds them as, and the one
// warning that names those that could not be read.
#include "app/settingstable.h"

#include "platform/rtl/registry.h"
#include "platform/ui/dialogservice.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Missing also covers a key that cannot be opened and a value of unknown type, and those never
// warn; Unreadable stands for every other registry type, and only it puts the value's name on the
// warning list.
enum class TStoredKind { Missing, Text, Number, Unreadable };

struct TReplacedSettings {
    // Noted keeps every name reported this run, while Untold keeps only those not yet taken, so a
    // name is listed at most once even after TakeReplacedSettings has emptied Untold.
    std::set<std::string> Noted; // each value once per run
    std::vector<std::string> Untold;
};

TReplacedSettings& Replaced()
{
    static TReplacedSettings List;
    return List;
}

// How the value is stored; Number receives a dword's value.
TStoredKind StoredKind(TRegIniFile& Store, const std::string& Section, const std::string& Key,
                       int& Number)
{
    if (!Store.ValueExists(Section, Key))
        return TStoredKind::Missing;
    // The ini store gives no value types, so a second key is opened read-only at the same root, at
    // the store's path plus the section, to ask for the type.
    TRegistry Typed(KEY_READ);
    Typed.SetRootKey(Store.RootKey());
    if (!Typed.OpenKeyReadOnly("\\" + Store.CurrentPath() + "\\" + Section))
        return TStoredKind::Missing;
    switch (Typed.GetDataType(Key)) {
    case rdString:
    case rdExpandString:
        return TStoredKind::Text;
    case rdInteger:
        Number = Typed.ReadInteger(Key);
        return TStoredKind::Number;
    case rdUnknown:
        return TStoredKind::Missing;
    default:
        break;
    }
    // Any other type, such as binary or a list, is recorded as "Section\Key" the first time it is
    // met.
    const std::string Name = Section + "\\" + Key;
    if (Replaced().Noted.insert(Name).second)
        Replaced().Untold.push_back(Name);
    return TStoredKind::Unreadable;
}

} // namespace

std::string ReadSettingText(TRegIniFile& Store, const std::string& Section, const std::string& Key,
                            const std::string& Default)
{
    int Number = 0;
    switch (StoredKind(Store, Section, Key, Number)) {
    case TStoredKind::Text:
        return Store.ReadString(Section, Key, Default);
    case TStoredKind::Number:
        return std::to_string(Number);
    default:
        return Default;
    }
}

int ReadSettingInteger(TRegIniFile& Store, const std::string& Section, const std::string& Key,
                       int Default)
{
    int Number = 0;
    switch (StoredKind(Store, Section, Key, Number)) {
    case TStoredKind::Text:
        return Store.ReadInteger(Section, Key, Default);
    case TStoredKind::Number:
        return Number;
    default:
        return Default;
    }
}

bool ReadSettingBool(TRegIniFile& Store, const std::string& Section, const std::string& Key,
                     bool Default)
{
    // The flag is read as a number, so any nonzero value counts as yes, whether it is stored as a
    // dword or as text; for example, a stored "2" reads true.
    return ReadSettingInteger(Store, Section, Key, Default ? 1 : 0) != 0;
}

std::vector<std::string> TakeReplacedSettings()
{
    std::vector<std::string> Names;
    // Swapping leaves Untold empty, so a second call gives nothing until new names are noted.
    Names.swap(Replaced().Untold);
    return Names;
}

void TellReplacedSettings()
{
    const std::vector<std::string> Names = TakeReplacedSettings();
    if (Names.empty())
        return;
    std::string List;
    for (const std::string& Name : Names)
        List += (List.empty() ? "" : ", ") + Name;
    MessageDlg("These settings are stored as a kind of value Tarnwick cannot read, and their "
               "defaults are used: " +
                   List + ".\nSaving the settings writes them again.",
               mtWarning, TMsgDlgButtons{mbOK}, 0);
}
