// dataaware/edit/wwhistorylist.h: TwwHistoryList, the values a user entered in a combo box,
// kept across runs in an INI file section or one binary registry value, and how many of the
// newest ones the combo shows on top of its list.
#pragma once

#include "dataaware/edit/wwhistoryformat.h"
#include "platform/rtl/object.h"
#include "platform/rtl/stringlist.h"

#include <string>

class TComponent;
class TStrings;

class TwwHistoryList : public TPersistent {
public:
    explicit TwwHistoryList(TComponent* AOwner);
    // At run time a history that was loaded is saved first; a failing save is dropped here,
    // as nothing could report it.
    ~TwwHistoryList() override;
    TwwHistoryList(const TwwHistoryList&) = delete;
    TwwHistoryList& operator=(const TwwHistoryList&) = delete;

    // The published settings, not the entries.
    void Assign(const TPersistent* Source) override;

    // The INI section, or the registry value's name.
    const std::string& Section() const { return FSection; }
    void SetSection(const std::string& Value) { FSection = Value; }
    // The INI file, or the registry key's path.
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    // Entries kept when saving; 0 or less keeps all.
    int MaxSize() const { return FMaxSize; }
    void SetMaxSize(int Value) { FMaxSize = Value; }
    TwwStorageType StorageType() const { return FStorageType; }
    void SetStorageType(TwwStorageType Value) { FStorageType = Value; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool MRUEnabled() const { return FMRUEnabled; }
    void SetMRUEnabled(bool Value) { FMRUEnabled = Value; }
    int MRUMaxSize() const { return FMRUMaxSize; }
    void SetMRUMaxSize(int Value) { FMRUMaxSize = Value; }

    // The entries, oldest first; the combo adds, moves and deletes them directly.
    TStringList* History() { return &FHistory; }
    const TStringList* History() const { return &FHistory; }
    TComponent* Owner() const { return FOwner; }
    // Set by the first load.
    bool HistoryLoaded() const { return FLoaded; }

    // FileName; else the library's IniFileName; else, for an INI history with an owner at
    // run time, the program's bare name with ".ini". Empty otherwise.
    std::string EffectiveFileName() const;
    // Loads the stored entries (when Section and the file name are set), then appends to
    // Strings each entry it lacks (compared as Strings compares), oldest first.
    void LoadAndMerge(TStrings* Strings);
    // Stores the entries (when Section and the file name are set).
    void Save();
    // The newest entries shown on top: the smaller of MRUMaxSize and the entry count when
    // Enabled and MRUEnabled, else 0.
    int MRUCount() const;

private:
    bool CanStore(std::string& Path) const;
    bool Designing() const;

    TComponent* FOwner;
    TStringList FHistory;
    std::string FSection;
    std::string FFileName;
    int FMaxSize = -1;
    TwwStorageType FStorageType = stIniFile;
    bool FEnabled = false;
    bool FMRUEnabled = false;
    int FMRUMaxSize = 2;
    bool FLoaded = false;
};

// Publishes TwwHistoryList and TwwStorageType; idempotent.
void RegisterWwHistoryList();
