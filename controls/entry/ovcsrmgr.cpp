/*
 * Reads STR0 string tables through TOvcStringResource and sets up the library's two global
 * readers. A reader holds at most one validated table in FTable. SelectTable always closes the
 * current table before it opens the next one. GetString turns an id into an entry index through
 * FindEntry and then into text. Every failure raises ETpsStringResourceError, worded by
 * ReaderMessage, which takes its text from SrMgrStrings' table when there is one and from the
 * built-in texts otherwise. LibraryTables opens SrMgrStrings first, so the second reader's own
 * failures can already be worded from it.
 */
#include "controls/entry/ovcsrmgr.h"

#include "platform/rtl/format.h"
#include "platform/rtl/resources.h"

#include <memory>

namespace {

// Until OVCSRMGR_STRINGS is open the reader words its failures itself (opening that table).
const char* const BuiltInMessages[] = {"",
                                       "String not found: %d",
                                       "Cannot lock resource",
                                       "String resource not found: %s",
                                       "Unable to open string resource: %s",
                                       "Invalid TPString resource"};

} // namespace

TOvcStringResource* SrMgrStrings = nullptr;
TOvcStringResource* LibraryStrings = nullptr;

TOvcStringResource::TOvcStringResource(const TResourceModule& Module,
                                       const std::string& ResourceName)
{
    SelectTable(Module, ResourceName);
}

TOvcStringResource::~TOvcStringResource()
{
    CloseTable();
}

void TOvcStringResource::SelectTable(const TResourceModule& Module, const std::string& ResourceName)
{
    CloseTable();
    if (!ResourceName.empty())
        OpenTable(Module, ResourceName);
}

void TOvcStringResource::OpenTable(const TResourceModule& Module, const std::string& ResourceName)
{
    // Only the first 255 characters of the name are used for the lookup.
    const std::string Name = ResourceName.substr(0, 255);
    // A module that tests false is skipped. A name it does not hold falls through to the program's
    // own raw-data resources.
    std::optional<std::string_view> Found = Module ? Module(Name) : std::nullopt;
    if (!Found)
        Found = FindResource(RT_RCDATA, Name);
    if (!Found)
        throw ETpsStringResourceError(Format(ReaderMessage(3), Name));
    // Validate yields an empty optional for a bad table. Because CloseTable ran first, a failed
    // open leaves the reader without any table.
    FTable = TStr0Table::Validate(*Found);
    if (!FTable)
        throw ETpsStringResourceError(ReaderMessage(5));
}

void TOvcStringResource::CloseTable()
{
    FTable.reset();
}

std::int32_t TOvcStringResource::FindEntry(std::int32_t Id) const
{
    // A negative index stands for an absent id. Without RaiseOnMissing it goes on to Text, which
    // the header documents as "".
    const std::int32_t Index = FTable->Find(Id);
    if (Index < 0 && RaiseOnMissing)
        throw ETpsStringResourceError(Format(ReaderMessage(1), Id));
    return Index;
}

std::string TOvcStringResource::GetString(std::int32_t Id) const
{
    if (!FTable)
        throw ETpsStringResourceError(ReaderMessage(2));
    return FTable->Text(FindEntry(Id));
}

std::string TOvcStringResource::ReaderMessage(int Id)
{
    std::string Text;
    // While SrMgrStrings is still being built, or has no table, the built-in texts are used. Find
    // is called directly, bypassing FindEntry and RaiseOnMissing, so a missing message id cannot
    // raise from inside message wording.
    if (SrMgrStrings != nullptr && SrMgrStrings->FTable)
        Text = SrMgrStrings->FTable->Text(SrMgrStrings->FTable->Find(Id));
    // Id indexes BuiltInMessages directly, so it must be 1 to 5. Entry 0 is only a placeholder.
    return Text.empty() ? BuiltInMessages[Id] : Text;
}

std::string LibraryString(std::uint16_t Id)
{
    // Needs LibraryStrings set, that is, between LibraryTables' construction and destruction.
    // GetString raises when the table failed to open.
    std::string Text = LibraryStrings->GetString(Id);
    return Text.empty() ? "Unknown" : Text;
}

namespace {

// The two global readers live from before main until after it, SrMgrStrings first.
struct TLibraryTables {
    std::unique_ptr<TOvcStringResource> SrMgr;
    std::unique_ptr<TOvcStringResource> Library;

    TLibraryTables()
    {
        // Built first and published at once, so the second reader's open failures are worded from
        // this table.
        SrMgr = std::make_unique<TOvcStringResource>(HInstance(), "OVCSRMGR_STRINGS");
        SrMgrStrings = SrMgr.get();
        Library = std::make_unique<TOvcStringResource>(HInstance(), "PELIDOR3_STRINGS_ENGLISH");
        LibraryStrings = Library.get();
    }
    ~TLibraryTables()
    {
        // Each pointer is cleared before its reader is freed, so ReaderMessage never sees a freed
        // reader.
        LibraryStrings = nullptr;
        Library.reset();
        SrMgrStrings = nullptr;
        SrMgr.reset();
    }
};

TLibraryTables LibraryTables;

} // namespace
