// bench/app/judgingrules.h: the judging bench's rule set, which the full check runs with as
// well: 1,000 subject, 1,000 sender, 200 header and 500 white-list rows and 2,000 known
// spammers. The rule rows only ask (no deleting row), so that every message runs through every
// grid, and almost none of the white-list rows match, so that the white list is scanned whole.
#pragma once

#include <string>
#include <vector>

namespace BenchRules {

using TRow = std::vector<std::string>;

struct TRuleSet {
    // The cells of each grid's rule rows, headings left out: the subject, sender and header
    // rows from the grid's second column, the white-list rows from its first.
    std::vector<TRow> Subject, Sender, Header, White;
    std::vector<std::string> Known; // addresses and domains
};

inline TRuleSet JudgingRules()
{
    const char* Ops[] = {"Contains", "Contains (whole word)", "Equals", "Ends with", "Starts with"};
    TRuleSet S;
    for (int I = 0; I < 1000; ++I)
        S.Subject.push_back(
            {Ops[I % 5], "word" + std::to_string(I), I % 2 ? "Yes" : "No", "No", "0"});
    S.Subject[10] = {"Contains", "free", "No", "No", "0"};
    S.Subject[11] = {"Is UPPERCASE", "", "No", "No", "0"};
    const char* Targets[] = {"E-mail address", "Domain name", "Real name"};
    for (int I = 0; I < 1000; ++I)
        S.Sender.push_back({Targets[I % 3], Ops[I % 5], "name" + std::to_string(I), "No", "0"});
    S.Sender[20] = {"E-mail address", "All numeric", "", "No", "0"};
    for (int I = 0; I < 200; ++I)
        S.Header.push_back({Ops[I % 5], "X-Header-" + std::to_string(I), "No", "No", "0"});
    S.Header[5] = {"Sender", "does not match Reply-to", "No", "No", "0"};
    const char* WhiteTargets[] = {"Domain name", "E-mail address", "Real name",
                                  "Subject",     "Any Header",     "Reply-To:"};
    for (int I = 0; I < 500; ++I)
        S.White.push_back(
            {WhiteTargets[I % 6], Ops[I % 5], "friend" + std::to_string(I), "No", "0", "", ""});
    S.White[499] = {"Domain name", "Equals", "d299.example", "No", "0", "", ""};
    for (int I = 0; I < 2000; ++I)
        S.Known.push_back(I % 2 ? "spammer" + std::to_string(I) + "@bulk.example"
                                : "d" + std::to_string(I) + ".example");
    return S;
}

} // namespace BenchRules
