/*
 * Publishes the history list's settings and moves its entries between a TStringList and a store. A
 * load reads the store's items through the storage type's format and merges them into a combo's
 * strings. A save writes them back and, for INI storage, trims the kept list to MaxSize. The
 * location comes from FileName, the library's IniFileName or the program name, and with no Section
 * nothing is read or written. A loaded history is saved again when the object is destroyed at run
 * time.
 */
#include "dataaware/edit/wwhistorylist.h"

#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwstr.h"
#include "dataaware/edit/wwhistorystore.h"
#include "platform/rtl/component.h"
#include "platform/rtl/properties.h"
#include "platform/ui/application.h"

#include <algorithm>
#include <exception>

void RegisterWwHistoryList()
{
    // The lambda runs once, through the static's initialization, so every later construction skips
    // the registration.
    static const bool Done = [] {
        RegisterEnumeration<TwwStorageType>({"stRegistry", "stIniFile"});
        TPublished<TwwHistoryList>()
            .Property("Section", &TwwHistoryList::Section, &TwwHistoryList::SetSection)
            .Default(std::string())
            .Property("FileName", &TwwHistoryList::FileName, &TwwHistoryList::SetFileName)
            .Default(std::string())
            .Property("MaxSize", &TwwHistoryList::MaxSize, &TwwHistoryList::SetMaxSize)
            .Default(-1)
            .Property("StorageType", &TwwHistoryList::StorageType, &TwwHistoryList::SetStorageType)
            .Default(stIniFile)
            .Property("Enabled", &TwwHistoryList::Enabled, &TwwHistoryList::SetEnabled)
            .Default(false)
            .Property("MRUEnabled", &TwwHistoryList::MRUEnabled, &TwwHistoryList::SetMRUEnabled)
            .Default(false)
            .Property("MRUMaxSize", &TwwHistoryList::MRUMaxSize, &TwwHistoryList::SetMRUMaxSize)
            .Default(2);
        return true;
    }();
    (void)Done;
}

TwwHistoryList::TwwHistoryList(TComponent* AOwner) : FOwner(AOwner)
{
    RegisterWwHistoryList();
}

TwwHistoryList::~TwwHistoryList()
{
    // Only a history that was loaded is saved, so an object that never loaded cannot overwrite
    // stored entries with an empty list.
    if (FLoaded && !Designing()) {
        try {
            Save();
        } catch (const std::exception&) {
        }
    }
}

void TwwHistoryList::Assign(const TPersistent* Source)
{
    const auto* Other = dynamic_cast<const TwwHistoryList*>(Source);
    if (Other == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    FSection = Other->FSection;
    FFileName = Other->FFileName;
    FMaxSize = Other->FMaxSize;
    FStorageType = Other->FStorageType;
    FEnabled = Other->FEnabled;
    FMRUEnabled = Other->FMRUEnabled;
    FMRUMaxSize = Other->FMRUMaxSize;
}

bool TwwHistoryList::Designing() const
{
    return FOwner != nullptr && FOwner->ComponentState().Contains(csDesigning);
}

std::string TwwHistoryList::EffectiveFileName() const
{
    if (!FFileName.empty())
        return FFileName;
    // With FileName empty the library default wins even for registry storage; the exe-based name
    // is used only for INI storage at run time.
    if (TwwIntl* Intl = DefaultIntl(); Intl != nullptr && !Intl->IniFileName().empty())
        return Intl->IniFileName();
    if (FStorageType == stIniFile && FOwner != nullptr && !Designing() && Application != nullptr)
        return wwstr::BareFileName(Application->ExeName()) + ".ini";
    return std::string();
}

bool TwwHistoryList::CanStore(std::string& Path) const
{
    if (FSection.empty())
        return false;
    Path = EffectiveFileName();
    return !Path.empty();
}

void TwwHistoryList::LoadAndMerge(TStrings* Strings)
{
    // The merge below still runs when nothing can be read; FLoaded is set only by a load that
    // reached a store.
    if (std::string Path; CanStore(Path)) {
        const auto Store = MakeHistoryStore(FStorageType, Path);
        const std::vector<std::string> Entries =
            HistoryEntries(HistoryFormat(FStorageType), Store->ReadItems(FSection));
        AssignLines(&FHistory, Entries);
        FLoaded = true;
    }
    for (int I = 0; I < FHistory.Count(); ++I) {
        const std::string& Entry = FHistory.LineRef(I);
        // An entry Strings already holds (by its own comparison) is not added twice; e.g. entries
        // a,b merged into Strings b gives b,a.
        if (Strings->IndexOf(Entry) < 0)
            Strings->Add(Entry);
    }
}

void TwwHistoryList::Save()
{
    std::string Path;
    if (!CanStore(Path))
        return;
    const TwwHistoryFormat& Format = HistoryFormat(FStorageType);
    std::vector<std::string> Entries;
    Entries.reserve(static_cast<size_t>(FHistory.Count()));
    for (int I = 0; I < FHistory.Count(); ++I)
        Entries.push_back(FHistory.LineRef(I));
    MakeHistoryStore(FStorageType, Path)
        ->WriteItems(FSection, HistoryItems(Format, FSection, Entries, FMaxSize));
    // Deleting the first First entries leaves just what was saved; e.g. 10 entries with MaxSize 4
    // gives First 6, keeping entries 6–9.
    if (Format.CutsKeptHistory) {
        const int First = FirstSavedEntry(FHistory.Count(), FMaxSize);
        FHistory.BeginUpdate();
        for (int I = 0; I < First; ++I)
            FHistory.Delete(0);
        FHistory.EndUpdate();
    }
}

int TwwHistoryList::MRUCount() const
{
    if (!FEnabled || !FMRUEnabled)
        return 0;
    // The result is clamped at 0, so a negative MRUMaxSize shows nothing; e.g. MRUMaxSize 2 with 5
    // entries gives 2.
    return std::max(0, std::min(FMRUMaxSize, FHistory.Count()));
}
