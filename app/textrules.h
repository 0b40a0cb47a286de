// app/textrules.h: small text tests shared by the rule engine, the spam settings and the rule
// dialogs.
#pragma once

#include <string>

// Number of characters of Text that count as digits: '0' to '9' and '_'.
int CountDigitChars(const std::string& Text);

// True when Text is empty or holds only backspaces, line feeds, carriage returns and blanks.
bool IsBlankText(const std::string& Text);
