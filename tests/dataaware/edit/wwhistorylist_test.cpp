// The combo box history in its INI section and its registry value: the files byte for byte,
// MaxSize, the merge, the MRU count and when a history is saved.
#include "dataaware/edit/wwhistorylist.h"

#include "dataaware/base/wwintl.h"
#include "platform/rtl/component.h"
#include "platform/rtl/inifile.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/registry.h"
#include "platform/rtl/stringlist.h"
#include "platform/ui/application.h"
#include "tests/support/tempfolder.h"
#include "tests/support/updategoldens.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using TestSupport::ReadAll;
using TestSupport::WriteAll;

// The registry key used by the registry cases. SetUp redirects the registry into the temporary
// folder, so the key ends up in RegistryFile.
const char* const HistoryKey = "Software\\Ombrel Corporation\\Tarnwick\\10\\History";

// An owner in design mode, which keeps its history from saving when the history is destroyed.
class THistoryDesignedOwner : public TComponent {
public:
    THistoryDesignedOwner() : TComponent(nullptr) { SetDesigning(true); }
};

// Installs itself as the global Application, which gives an owned INI history a program name to
// fall back on for its file.
class THistoryApplication : public TApplication {
public:
    THistoryApplication() : TApplication(nullptr) { Application = this; }
};

class WwHistoryList : public TestSupport::TempFolderTest {
protected:
    // Points the registry environment variable at this test's temporary folder, so registry reads
    // and writes go to a file there, and removes it again afterwards.
    void SetUp() override { ::setenv("TARNWICK_REGISTRY", Folder.c_str(), 1); }
    void TearDown() override { ::unsetenv("TARNWICK_REGISTRY"); }

    std::string RegistryFile() const { return Folder + "HKEY_CURRENT_USER.registry"; }

    // A history with no owner for the given store, section and file name or registry key.
    std::unique_ptr<TwwHistoryList> MakeHistory(TwwStorageType Storage, const std::string& Section,
                                                const std::string& File)
    {
        auto History = std::make_unique<TwwHistoryList>(nullptr);
        History->SetStorageType(Storage);
        History->SetSection(Section);
        History->SetFileName(File);
        return History;
    }

    // Adds "Value 0" to "Value N-1" in order.
    static void AddEntries(TwwHistoryList& History, int Count)
    {
        for (int I = 0; I < Count; ++I)
            History.History()->Add("Value " + std::to_string(I));
    }

    static std::vector<std::string> Lines(const TStrings& Strings)
    {
        std::vector<std::string> Result;
        for (int I = 0; I < Strings.Count(); ++I)
            Result.push_back(Strings.Strings(I));
        return Result;
    }

    // Compares File with tests/fixtures/dataaware/history/<Name>, or writes it anew under
    // TARNWICK_UPDATE_GOLDEN=1.
    static void ExpectMatchesGoldenFile(const std::string& File, const std::string& Name)
    {
        // When goldens are being updated, the file becomes the new golden and no comparison is
        // made.
        const std::string Golden = std::string(TARNWICK_FIXTURES) + "/dataaware/history/" + Name;
        if (UpdatingGoldens()) {
            WriteAll(Golden, ReadAll(File));
            return;
        }
        EXPECT_EQ(ReadAll(File), ReadAll(Golden)) << Name;
    }
};

// Every published property has its default, and the three numeric or enumerated ones carry a
// stored default. StorageType can also be set by its name.
TEST_F(WwHistoryList, PublishedDefaults)
{
    TwwHistoryList History(nullptr);
    EXPECT_EQ(GetPropValue(&History, "Section"), "");
    EXPECT_EQ(GetPropValue(&History, "FileName"), "");
    EXPECT_EQ(GetPropValue(&History, "MaxSize"), "-1");
    EXPECT_EQ(GetPropValue(&History, "StorageType"), "stIniFile");
    EXPECT_EQ(GetPropValue(&History, "Enabled"), "False");
    EXPECT_EQ(GetPropValue(&History, "MRUEnabled"), "False");
    EXPECT_EQ(GetPropValue(&History, "MRUMaxSize"), "2");
    for (const char* Name : {"MaxSize", "StorageType", "MRUMaxSize"}) {
        const TPropInfo* Info = GetPropInfo(&History, Name);
        ASSERT_NE(Info, nullptr) << Name;
        EXPECT_TRUE(Info->HasDefault) << Name;
    }
    SetPropValue(&History, "StorageType", "stRegistry");
    EXPECT_EQ(History.StorageType(), stRegistry);
}

// Saving replaces the stale keys of Customers and keeps the other section. With eleven entries,
// indices 0 to 10, a MaxSize of 5 writes only keys 6 to 10, while the history in memory keeps all
// eleven. " padded " survives the round trip through its quotes.
TEST_F(WwHistoryList, IniSectionWithMaxSizeIsTheGoldenFileAndTheHistoryKeepsAll)
{
    const std::string File = Folder + "combo.ini";
    WriteAll(File, "[Other]\r\nKept=1\r\n[Customers]\r\n0=stale\r\n");
    auto History = MakeHistory(stIniFile, "Customers", File);
    AddEntries(*History, 10);
    History->History()->Add(" padded ");
    History->SetMaxSize(5);
    History->Save();
    ExpectMatchesGoldenFile(File, "maxsize5.ini");
    EXPECT_EQ(History->History()->Count(), 11) << "an INI history is not cut";

    TIniFile Ini(File);
    TStringList Keys;
    Ini.ReadSection("Customers", &Keys);
    EXPECT_EQ(Lines(Keys), (std::vector<std::string>{"6", "7", "8", "9", "10"}));

    auto Again = MakeHistory(stIniFile, "Customers", File);
    TStringList Merged;
    Again->LoadAndMerge(&Merged);
    EXPECT_EQ(Lines(Merged),
              (std::vector<std::string>{"Value 6", "Value 7", "Value 8", "Value 9", " padded "}));
}

TEST_F(WwHistoryList, RegistryValueWithMaxSizeIsTheGoldenFileAndTheHistoryIsCut)
{
    // A registry save with MaxSize 5 cuts the history in memory to the last five entries.
    auto History = MakeHistory(stRegistry, "Customers", HistoryKey);
    AddEntries(*History, 10);
    History->SetMaxSize(5);
    History->Save();
    ExpectMatchesGoldenFile(RegistryFile(), "maxsize5.registry");
    EXPECT_EQ(Lines(*History->History()),
              (std::vector<std::string>{"Value 5", "Value 6", "Value 7", "Value 8", "Value 9"}));

    TRegistry Registry;
    ASSERT_TRUE(Registry.OpenKeyReadOnly(HistoryKey));
    EXPECT_EQ(Registry.GetDataType("Customers"), rdBinary);
    // The value is binary and holds five entries of nine bytes each: seven bytes for "Value N"
    // plus CRLF.
    EXPECT_EQ(Registry.GetDataSize("Customers"), 5 * 9);
}

// Both stores return the entries in order, including an empty one. LoadAndMerge adds only the
// loaded entries not already in the list, so Smith appears once and the count equals the number of
// entries.
TEST_F(WwHistoryList, BothStoresGiveBackWhatTheySaved)
{
    const std::vector<std::string> Entries = {"Smith", " lead", "'quoted'",
                                              "",      "x=y",   "\xC3\xA9t\xC3\xA9"};
    for (TwwStorageType Storage : {stIniFile, stRegistry}) {
        const std::string File = Storage == stIniFile ? Folder + "round.ini" : HistoryKey;
        auto History = MakeHistory(Storage, "Round", File);
        AssignLines(History->History(), Entries);
        History->Save();
        auto Again = MakeHistory(Storage, "Round", File);
        TStringList Merged;
        Merged.Add("Smith");
        Again->LoadAndMerge(&Merged);
        EXPECT_EQ(Lines(*Again->History()), Entries) << Storage;
        EXPECT_TRUE(Again->HistoryLoaded());
        EXPECT_EQ(Merged.Count(), static_cast<int>(Entries.size())) << "Smith is there once";
    }
}

// The section name matches without regard to case, the comment line is skipped, an empty value
// stays as an empty entry, and LF-only line ends are read.
TEST_F(WwHistoryList, AHandWrittenSectionLoadsInTheOrderOfTheFile)
{
    const std::string File = Folder + "hand.ini";
    WriteAll(File, "[H]\n9=nine\n; note\n2=two\nzz=\n0=zero\n[Next]\n1=other\n");
    auto History = MakeHistory(stIniFile, "h", File);
    TStringList Merged;
    History->LoadAndMerge(&Merged);
    EXPECT_EQ(Lines(Merged), (std::vector<std::string>{"nine", "two", "", "zero"}));
}

// Loading from a section or value that does not exist still replaces the in-memory entries,
// leaving none. The registry check shows that reading creates no key.
TEST_F(WwHistoryList, LoadingReplacesTheEntriesAndAMissingValueLeavesThemEmpty)
{
    for (TwwStorageType Storage : {stIniFile, stRegistry}) {
        const std::string File = Storage == stIniFile ? Folder + "none.ini" : HistoryKey;
        auto History = MakeHistory(Storage, "Missing", File);
        History->History()->Add("in memory");
        TStringList Merged;
        History->LoadAndMerge(&Merged);
        EXPECT_EQ(History->History()->Count(), 0) << Storage;
        EXPECT_EQ(Merged.Count(), 0) << Storage;
        TRegistry Registry;
        EXPECT_FALSE(Registry.KeyExists(HistoryKey)) << "reading makes no key";
    }
}

// Without a section, the merge uses the entries already in memory and skips "B" because "b" is
// already in the list, so only a and c are appended. No load is marked, and neither Save nor
// destruction writes the file.
TEST_F(WwHistoryList, WithoutASectionNothingIsLoadedOrSavedAndTheMergeUsesMemory)
{
    const std::string File = Folder + "nosection.ini";
    auto History = MakeHistory(stIniFile, "", File);
    AssignLines(History->History(), {"a", "B", "c"});
    TStringList Merged;
    Merged.Add("b");
    History->LoadAndMerge(&Merged);
    EXPECT_EQ(Lines(Merged), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_FALSE(History->HistoryLoaded());
    History->Save();
    History.reset();
    EXPECT_EQ(ReadAll(File), "");
}

// MRUCount is the smaller of MRUMaxSize and the number of entries while both Enabled and
// MRUEnabled are set, and 0 otherwise. For example, a limit of 2 over five entries gives 2, and a
// limit of 9 over three gives 3.
TEST_F(WwHistoryList, MRUCount)
{
    struct TCase {
        bool Enabled;
        bool MRUEnabled;
        int MRUMaxSize;
        int Entries;
        int Count;
    };
    const std::vector<TCase> Cases = {
        {true, true, 2, 1, 1},  {true, true, 2, 5, 2}, {false, true, 2, 5, 0},
        {true, false, 2, 5, 0}, {true, true, 0, 5, 0}, {true, true, 9, 3, 3},
    };
    for (const TCase& Case : Cases) {
        TwwHistoryList History(nullptr);
        History.SetEnabled(Case.Enabled);
        History.SetMRUEnabled(Case.MRUEnabled);
        History.SetMRUMaxSize(Case.MRUMaxSize);
        AddEntries(History, Case.Entries);
        EXPECT_EQ(History.MRUCount(), Case.Count)
            << Case.Enabled << Case.MRUEnabled << Case.MRUMaxSize << " " << Case.Entries;
    }
}

// Destruction saves only a history that was loaded. An unloaded one leaves the file alone, so its
// unread entries cannot overwrite what the file holds. The loaded one appends "second" under key
// 1.
TEST_F(WwHistoryList, ALoadedHistoryIsSavedWhenItGoesAndAnUnloadedOneIsNot)
{
    const std::string File = Folder + "end.ini";
    WriteAll(File, "[S]\r\n0=first\r\n");
    {
        auto Unloaded = MakeHistory(stIniFile, "S", File);
        Unloaded->History()->Add("never read");
    }
    EXPECT_EQ(ReadAll(File), "[S]\r\n0=first\r\n");
    {
        auto Loaded = MakeHistory(stIniFile, "S", File);
        TStringList Merged;
        Loaded->LoadAndMerge(&Merged);
        Loaded->History()->Add("second");
    }
    EXPECT_EQ(ReadAll(File), "[S]\r\n0=first\r\n1=second\r\n");
}

// Even after a load, a history whose owner is designing writes nothing when it goes.
TEST_F(WwHistoryList, ADesignedOwnerDoesNotSaveWhenTheHistoryGoes)
{
    const std::string File = Folder + "design.ini";
    THistoryDesignedOwner Owner;
    {
        TwwHistoryList History(&Owner);
        History.SetSection("S");
        History.SetFileName(File);
        TStringList Merged;
        History.LoadAndMerge(&Merged);
        History.History()->Add("designed");
    }
    EXPECT_EQ(ReadAll(File), "");
}

// A file name under a plain file cannot be created, so Save raises EIniFileException and the plain
// file is left as it was.
TEST_F(WwHistoryList, AFailedSaveRaisesAndWritesNothing)
{
    WriteAll(Folder + "plain", "not a folder");
    auto History = MakeHistory(stIniFile, "S", Folder + "plain/sub.ini");
    History->History()->Add("new");
    EXPECT_THROW(History->Save(), EIniFileException);
    EXPECT_EQ(ReadAll(Folder + "plain"), "not a folder");
}

// EffectiveFileName prefers the history's own FileName, then the library setting. Without an
// owner, it is empty when neither is set. The library setting is restored at the end, since EXPECT
// does not stop the test.
TEST_F(WwHistoryList, TheEffectiveFileNameFallsBackToTheLibrarySetting)
{
    TwwIntl* Intl = CreateDefaultIntl(); // a test before may have freed the default
    const std::string Before = Intl->IniFileName();
    TwwHistoryList History(nullptr);
    Intl->SetIniFileName("");
    EXPECT_EQ(History.EffectiveFileName(), "") << "no owner, no setting";
    Intl->SetIniFileName("library.ini");
    EXPECT_EQ(History.EffectiveFileName(), "library.ini");
    History.SetFileName("own.ini");
    EXPECT_EQ(History.EffectiveFileName(), "own.ini");
    Intl->SetIniFileName(Before);
}

// An owned INI history with no file name falls back to the program's bare name plus ".ini". A
// registry history gets an empty name, because Section and FileName name its value and key.
TEST_F(WwHistoryList, AnOwnedIniHistoryFallsBackToTheProgramsBareName)
{
    TwwIntl* Intl = CreateDefaultIntl(); // a test before may have freed the default
    const std::string Before = Intl->IniFileName();
    Intl->SetIniFileName("");
    THistoryApplication App;
    TComponent Owner(nullptr);
    TwwHistoryList History(&Owner);
    EXPECT_EQ(History.EffectiveFileName(), "dataaware_edit_unit_tests.ini");
    History.SetStorageType(stRegistry);
    EXPECT_EQ(History.EffectiveFileName(), "") << "a registry history names its key";
    Intl->SetIniFileName(Before);
}

// Assign copies every setting, but no entries from the source history.
TEST_F(WwHistoryList, AssignCopiesTheSettingsOnly)
{
    TwwHistoryList From(nullptr);
    From.SetSection("A");
    From.SetFileName("f.ini");
    From.SetMaxSize(7);
    From.SetStorageType(stRegistry);
    From.SetEnabled(true);
    From.SetMRUEnabled(true);
    From.SetMRUMaxSize(4);
    From.History()->Add("entry");
    TwwHistoryList To(nullptr);
    To.Assign(&From);
    EXPECT_EQ(To.Section(), "A");
    EXPECT_EQ(To.FileName(), "f.ini");
    EXPECT_EQ(To.MaxSize(), 7);
    EXPECT_EQ(To.StorageType(), stRegistry);
    EXPECT_TRUE(To.Enabled());
    EXPECT_TRUE(To.MRUEnabled());
    EXPECT_EQ(To.MRUMaxSize(), 4);
    EXPECT_EQ(To.History()->Count(), 0);
}

} // namespace
