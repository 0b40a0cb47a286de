// app/rmmain_rulerows.cpp: selected messages turned into rules of the spam settings' lists.
#include "app/optsmain.h"
#include "app/rmmain.h"
#include "app/textrules.h"

#include "platform/rtl/strings.h"

#include <string>

std::string TfrmMain::StripReplyPrefixes(const std::string& Subject)
{
    // Forms with a space come first, so "RE: " also loses its space. The loop repeats until no
    // prefix matches. For example, "Re: Fwd: Hi" becomes "Fwd: Hi", then "Hi".
    static const char* const Prefixes[] = {"RE: ", "FWD: ", "RE:", "FWD:"};
    std::string Text = Subject;
    bool Changed = true;
    while (Changed) {
        Changed = false;
        for (const char* Prefix : Prefixes) {
            const std::string P = Prefix;
            // The comparison is case-insensitive through UpperCase. A text shorter than the prefix
            // is compared whole and simply fails.
            if (UpperCase(Text.substr(0, P.size())) == P) {
                Text.erase(0, P.size());
                Changed = true;
            }
        }
    }
    return Text;
}

std::string TfrmMain::ExtractCountryDomain(const std::string& Address)
{
    const std::string::size_type Length = Address.size();
    // Back stops at the text's length, so short or empty addresses are safe. The result runs from
    // the dot to the end.
    for (std::string::size_type Back = 1; Back <= 3 && Back <= Length; ++Back)
        if (Address[Length - Back] == '.')
            return Address.substr(Length - Back);
    return std::string();
}

void TfrmMain::AddWhiteListRow(const std::string& Address)
{
    frmOptionsMain->AppendWhiteListAddress(Address);
}

void TfrmMain::AddDomainRow(const std::string& Address)
{
    // A blank address adds no rule.
    if (IsBlankText(Address))
        return;
    // The rule compares the address's domain part with Equals.
    frmOptionsMain->AddSenderRule(false, "Domain name", "Equals", ExtractMailDomain(Address), "0");
}

void TfrmMain::AddCountryRow(const std::string& CountryDomain)
{
    // Ends with lets one country suffix match every domain ending in it.
    frmOptionsMain->AddSenderRule(false, "Domain name", "Ends with", CountryDomain, "0");
}

void TfrmMain::addToList(const std::string& Subject, const std::string& Address,
                         const std::string& RealName)
{
    // Each text is checked on its own, so a message can add up to three rules.
    if (!IsBlankText(Subject))
        frmOptionsMain->InsertSubjectRule(Subject);
    if (!IsBlankText(Address))
        frmOptionsMain->AddSenderRule(true, "E-mail address", "Equals", Address, "1");
    if (!IsBlankText(RealName))
        frmOptionsMain->AddSenderRule(true, "Real name", "Equals", RealName, "1");
}
