// app/textrules.h: small text tests shared by the rule engine, the spam settings and the rule
// dialogs. "Case-insensitive" means both sides with the ASCII letters a to z taken as A to Z;
// other bytes compare as they are.
#pragma once

#include <string>
#include <string_view>

// The characters that separate words for WholeWordCheck, in the order the rule engine has
// always used.
inline constexpr std::string_view WordDelimiterChars = "\t'\r\n ,./?;:`\"<>[]{}-=\\+|()%@&^$#!~*";

// Number of characters of Text that count as digits: '0' to '9' and '_'.
int CountDigitChars(std::string_view Text);

// True when Text is empty or holds only backspaces, line feeds, carriage returns and blanks.
bool IsBlankText(std::string_view Text);

// Text with a to z taken as A to Z: both sides folded once, a case-sensitive test gives the
// case-insensitive result.
std::string FoldText(std::string_view Text);
void FoldText(std::string_view Text, std::string& Folded);

// Pattern occurs in Text; an empty pattern never does.
bool TextContains(std::string_view Text, std::string_view Pattern, bool CaseSensitive);
bool TextEquals(std::string_view Text, std::string_view Pattern, bool CaseSensitive);
// An empty pattern always starts and ends a text.
bool TextStartsWith(std::string_view Text, std::string_view Pattern, bool CaseSensitive);
bool TextEndsWith(std::string_view Text, std::string_view Pattern, bool CaseSensitive);

// Piece is one of the pieces of Text split at the word delimiters. False when either is blank;
// a word that holds a delimiter itself never matches.
bool WholeWordCheck(std::string_view Text, std::string_view Piece, bool CaseSensitive);

// The text after the first '@' (all of Text without one); of a part with two or more dots,
// what follows its first dot: "a@mail.x.org" gives "x.org", "a@x.co.uk" gives "co.uk".
std::string ExtractMailDomain(const std::string& Address);
// The same, as the part of Address it is.
std::string_view MailDomainOf(std::string_view Address);
