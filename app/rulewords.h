// app/rulewords.h: the words the program writes into the rule grids' cells, as the rule engine
// reads them: targets, operators and the header list's special rows.
#pragma once

// The subject list's operators, by the subject dialog's item index; the header and white-list
// dialogs use the first five.
inline constexpr const char* SubjectOperators[] = {
    "Contains",     "Contains (whole word)", "Equals", "Starts with", "Ends with", "Is blank",
    "Is UPPERCASE", "Contains >= 3 spaces"};
// The sender list's operators, by the sender dialog's item index.
inline constexpr const char* SenderOperators[] = {
    "Contains", "Contains (whole word)", "Equals",      "Starts with", "Ends with",
    "Is blank", "Is UPPERCASE",          "All numeric", "50% numeric", "First char numeric"};
// The operators that compare a match text: the first five of both lists.
inline constexpr int TextOperators = 5;
// What a sender rule looks at.
inline constexpr const char* SenderTargets[] = {"E-mail address", "Domain name", "Real name"};
// What a white-list rule looks at.
inline constexpr const char* WhiteListTargets[] = {
    "E-mail address", "Domain name", "Subject:", "CC:", "Reply-To:", "To:", "Any Header"};
// The header list's special rows: column 1, then column 2 where it is fixed.
inline constexpr const char* HeaderSpecialTargets[] = {"Sender", "To does not contain"};
inline constexpr const char* HeaderSpecialConditions[] = {"does not match Reply-to",
                                                          "equals To field"};
// A case or delete flag.
inline constexpr const char* YesNoWords[] = {"Yes", "No"};
