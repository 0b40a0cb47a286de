// app/settingstable.h: a settings window's stored values as one table. An entry names where a
// value is kept (section and key), how the window holds it and what it is when nothing is
// stored; loading and saving both walk the same table, so a value cannot be written under one
// name and read under another. The store is anything with the ini file's typed reads and
// writes (TIniFile, TIniUpdate, TRegIniFile).
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

// The product's key under HKEY_CURRENT_USER, opened as an INI-style registry file.
inline constexpr const char* ProductKey = "Software\\Ombrel Corporation\\Tarnwick\\10";

// A stored value; the entry's default also gives the type it is read and written as.
using TSettingValue = std::variant<bool, int, std::string>;

// How a window holds one value: Get gives it for saving, Set shows it after loading.
struct TSettingBinding {
    std::function<TSettingValue()> Get;
    std::function<void(const TSettingValue&)> Set;
};

// When a value is read again: with the window's other values (at creation and Cancel), or
// each time the window is shown as well.
enum class TSettingReload { WithWindow, EveryShow };

struct TSetting {
    const char* Section;
    const char* Key;
    TSettingValue Default;
    TSettingBinding Binding;
    TSettingReload Reload = TSettingReload::WithWindow;
};

using TSettingsTable = std::vector<TSetting>;

// ---- bindings ----

// A check box's or radio button's state.
template <class TControl>
TSettingBinding CheckedOf(TControl* Control)
{
    return {[Control] { return TSettingValue(Control->Checked()); },
            [Control](const TSettingValue& V) { Control->SetChecked(std::get<bool>(V)); }};
}

// Two radio buttons holding one yes/no value: loading sets Yes to it and No to the opposite.
template <class TControl>
TSettingBinding RadioPairOf(TControl* Yes, TControl* No)
{
    return {[Yes] { return TSettingValue(Yes->Checked()); },
            [Yes, No](const TSettingValue& V) {
                Yes->SetChecked(std::get<bool>(V));
                No->SetChecked(!Yes->Checked());
            }};
}

// Two radio buttons of one group holding one yes/no value: loading checks Yes for yes and No
// for no, and the group clears the other.
template <class TControl>
TSettingBinding RadioChoiceOf(TControl* Yes, TControl* No)
{
    return {
        [Yes] { return TSettingValue(Yes->Checked()); },
        [Yes, No](const TSettingValue& V) { (std::get<bool>(V) ? Yes : No)->SetChecked(true); }};
}

// An edit box's text.
template <class TControl>
TSettingBinding TextOf(TControl* Control)
{
    return {[Control] { return TSettingValue(Control->Text()); },
            [Control](const TSettingValue& V) { Control->SetText(std::get<std::string>(V)); }};
}

// A text the caller keeps outside any control.
inline TSettingBinding TextOf(std::string& Member)
{
    return {[&Member] { return TSettingValue(Member); },
            [&Member](const TSettingValue& V) { Member = std::get<std::string>(V); }};
}

// A label's caption (the counters).
template <class TControl>
TSettingBinding CaptionOf(TControl* Control)
{
    return {[Control] { return TSettingValue(Control->Caption()); },
            [Control](const TSettingValue& V) { Control->SetCaption(std::get<std::string>(V)); }};
}

// A numeric field's whole number.
template <class TControl>
TSettingBinding IntegerOf(TControl* Control)
{
    return {[Control] { return TSettingValue(Control->GetIntegerValue()); },
            [Control](const TSettingValue& V) { Control->SetIntegerValue(std::get<int>(V)); }};
}

// A whole number the window keeps outside its controls.
inline TSettingBinding IntegerOf(int& Member)
{
    return {[&Member] { return TSettingValue(Member); },
            [&Member](const TSettingValue& V) { Member = std::get<int>(V); }};
}

// ---- typed reads ----

class TRegIniFile;

// Reads that take a value whatever it was stored as: a text as itself, a dword as its number
// (its decimal for a text). A value of another type (binary, a list) reads as missing: the
// default, and the value is noted for TellReplacedSettings.
std::string ReadSettingText(TRegIniFile& Store, const std::string& Section, const std::string& Key,
                            const std::string& Default);
int ReadSettingInteger(TRegIniFile& Store, const std::string& Section, const std::string& Key,
                       int Default);
bool ReadSettingBool(TRegIniFile& Store, const std::string& Section, const std::string& Key,
                     bool Default);

// Other stores read as they read.
template <class TStore>
std::string ReadSettingText(TStore& Store, const std::string& Section, const std::string& Key,
                            const std::string& Default)
{
    return Store.ReadString(Section, Key, Default);
}
template <class TStore>
int ReadSettingInteger(TStore& Store, const std::string& Section, const std::string& Key,
                       int Default)
{
    return Store.ReadInteger(Section, Key, Default);
}
template <class TStore>
bool ReadSettingBool(TStore& Store, const std::string& Section, const std::string& Key,
                     bool Default)
{
    return Store.ReadBool(Section, Key, Default);
}

// The values read as missing since the last call, "Section\Key" each, once per run; empty
// when there are none.
std::vector<std::string> TakeReplacedSettings();
// Tells the user, in one warning box, which values TakeReplacedSettings gives; nothing when
// there are none.
void TellReplacedSettings();

// ---- the walks ----

// Reads the entries that reload at Reload, in table order, and shows each.
template <class TStore>
void LoadSettings(TStore& Store, const TSettingsTable& Table,
                  TSettingReload Reload = TSettingReload::WithWindow)
{
    for (const TSetting& S : Table) {
        if (S.Reload != Reload)
            continue;
        if (const bool* Flag = std::get_if<bool>(&S.Default))
            S.Binding.Set(ReadSettingBool(Store, S.Section, S.Key, *Flag));
        else if (const int* Number = std::get_if<int>(&S.Default))
            S.Binding.Set(ReadSettingInteger(Store, S.Section, S.Key, *Number));
        else
            S.Binding.Set(
                ReadSettingText(Store, S.Section, S.Key, std::get<std::string>(S.Default)));
    }
}

// Writes every entry, in table order.
template <class TStore>
void SaveSettings(TStore& Store, const TSettingsTable& Table)
{
    for (const TSetting& S : Table) {
        const TSettingValue Value = S.Binding.Get();
        if (const bool* Flag = std::get_if<bool>(&Value))
            Store.WriteBool(S.Section, S.Key, *Flag);
        else if (const int* Number = std::get_if<int>(&Value))
            Store.WriteInteger(S.Section, S.Key, *Number);
        else
            Store.WriteString(S.Section, S.Key, std::get<std::string>(Value));
    }
}
