#include "controls/decor/essrmgr.h"

#include "platform/rtl/format.h"

namespace {

// Words the reader's own message Id; until ESSRMGR_STRINGS is open (while it opens) the texts
// are the built-in ones.
const char* const BuiltInMessages[] = {"",
                                       "String not found: %d",
                                       "Cannot lock resource",
                                       "String resource not found: %s",
                                       "Unable to open string resource: %s",
                                       "Invalid string resource"};

bool OwnTableOpen = false;

std::string ReaderMessage(int Id)
{
    std::string Text;
    if (OwnTableOpen)
        Text = EsSrMgrStrings().GetString(Id);
    return Text.empty() ? BuiltInMessages[Id] : Text;
}

} // namespace

TEsStringResource::TEsStringResource(const TResourceModule& Module, const std::string& ResourceName)
{
    const std::string Name = ResourceName.substr(0, 255);
    const TResourceModule Source = Module ? Module : HInstance();
    const std::optional<std::string_view> Found = Source(Name);
    if (!Found)
        throw ETpsStringResourceError(Format(ReaderMessage(3), Name));
    FTable = TStr0Table::Validate(*Found);
    if (!FTable)
        throw ETpsStringResourceError(ReaderMessage(5));
}

std::string TEsStringResource::GetString(std::int32_t Id) const
{
    const std::int32_t Index = FTable->Find(Id);
    if (Index < 0 && ReportMissing)
        throw ETpsStringResourceError(Format(ReaderMessage(1), Id));
    return FTable->Text(Index);
}

namespace {

// Opened on first use (the library text table asks for it at start-up, before opening its own)
// and closed after every table opened later.
struct TOwnTable {
    TEsStringResource Reader{HInstance(), "ESSRMGR_STRINGS"};
    TOwnTable() { OwnTableOpen = true; }
    ~TOwnTable() { OwnTableOpen = false; }
};

} // namespace

TEsStringResource& EsSrMgrStrings()
{
    static TOwnTable Table;
    return Table.Reader;
}
