// dataaware/grid/wwgridurl.cpp: link cell addresses, and the grid opening them.
#include "dataaware/grid/wwgridurl.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/db/field.h"
#include "platform/rtl/strings.h"
#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"
#include "platform/ui/shellopen.h"
#include "platform/ui/windowstyles.h"

#include <algorithm>

namespace wwgridurl {

// "Shop#target" shows "Shop" and leads to "target". Only the first "#" splits, and "Shop#" leads
// to "Shop".
void SplitLink(const std::string& Text, std::string& Display, std::string& Address)
{
    const std::size_t Hash = Text.find('#');
    Display = Text.substr(0, Hash);
    Address = Hash == std::string::npos ? std::string() : Text.substr(Hash + 1);
    if (Address.empty())
        Address = Display;
}

std::string WithMailPrefix(const std::string& Address)
{
    // The scheme is searched for anywhere, case-insensitively, so an address already holding
    // "mailto:" is never prefixed twice.
    const std::string Upper = UpperCase(Address);
    if (Upper.find("MAILTO:") != std::string::npos)
        return Address;
    const std::size_t At = Address.find('@');
    const std::size_t Dot = Address.find('.');
    if (At != std::string::npos && At > 0 && (Dot == std::string::npos || At < Dot))
        return "MailTo:" + Address;
    return Address;
}

bool IsOpenable(const std::string& Address)
{
    if (std::any_of(Address.begin(), Address.end(),
                    [](char C) { return static_cast<unsigned char>(C) < 32 || C == 127; }))
        return false;
    const std::string Lower = LowerCase(Address);
    for (const char* Scheme : {"http://", "https://", "mailto:"}) {
        const std::string Prefix = Scheme;
        // Compared lower-cased, so "MailTo:" passes; a scheme with nothing after it is refused.
        if (Lower.size() > Prefix.size() && Lower.compare(0, Prefix.size(), Prefix) == 0)
            return true;
    }
    return false;
}

} // namespace wwgridurl

void TwwCustomDBGrid::SplitURLLink(const std::string& Text, std::string& Display,
                                   std::string& Address)
{
    wwgridurl::SplitLink(Text, Display, Address);
}

void TwwCustomDBGrid::DoURLOpen(std::string& Link, TField* AField, bool& UseDefault)
{
    // The handler may rewrite Link through the reference and clear UseDefault so the grid opens
    // nothing.
    if (Input()->OnURLOpen)
        Input()->OnURLOpen(this, Link, AField, UseDefault);
}

bool TwwCustomDBGrid::OpenURLLink(TField* AField)
{
    if (AField == nullptr)
        return false;
    std::string Display;
    std::string Address;
    SplitURLLink(AField->AsString(), Display, Address);
    bool UseDefault = true;
    // The handler sees the address before the mail prefix and the scheme check, so whatever it
    // leaves is still checked.
    DoURLOpen(Address, AField, UseDefault);
    if (!UseDefault)
        return false;
    Address = wwgridurl::WithMailPrefix(Address);
    if (!wwgridurl::IsOpenable(Address))
        return false;
    const TCursor Saved = Screen->Cursor();
    Screen->SetCursor(crHourGlass);
    // A window handle is passed only if one already exists. Results above 32 mean success, and the
    // saved cursor is restored either way.
    const int Result =
        ShellExecute(HandleAllocated() ? Handle() : 0, "OPEN", Address, "", "", SW_SHOWNORMAL);
    Screen->SetCursor(Saved);
    return Result > 32;
}
