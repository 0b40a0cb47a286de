// dataaware/grid/wwgridurl.h: the addresses of link cells: a cell's text split into what shows
// and where it leads, a plain mail address made a mail link, and which addresses are opened at
// all (web and mail links only: a cell's text never starts a program or opens a file).
#pragma once

#include <string>

namespace wwgridurl {

// Text split at its first "#": what shows before, the address after (the shown text when the
// address is empty or there is no "#").
void SplitLink(const std::string& Text, std::string& Display, std::string& Address);
// An address with an "@" after its first character and before its first "." (and no mail
// scheme yet) gets the "MailTo:" prefix.
std::string WithMailPrefix(const std::string& Address);
// Only http, https and mailto addresses without control characters are opened.
bool IsOpenable(const std::string& Address);

} // namespace wwgridurl
