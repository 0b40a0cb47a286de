// chart/tools/exportescape.h: how texts of a chart (labels, titles, list names) go into the
// exported files so that every reader gets them back whatever they hold.
#pragma once

#include <cstddef>
#include <string>

namespace ExportEscape {

// The longest head of S of at most MaxBytes bytes that does not split a UTF-8 character
// (a text that is not UTF-8 is cut byte-wise, one character per byte).
std::string CutToBytes(const std::string& S, std::size_t MaxBytes);
// S as UTF-8 (invalid bytes read as Windows-1252) with & < > " ' as entities; in an attribute
// TAB, CR and LF as character references; other control characters dropped.
std::string Xml(const std::string& S);
// S made a valid XML name: characters other than letters, digits, "_", "-" and "." become
// "_", a name not starting with a letter or "_" gets "_" in front.
std::string XmlName(const std::string& S);
// S as UTF-8 with & < > as entities.
std::string Html(const std::string& S);
// A delimited field: quoted, inner quotes doubled, when it holds the delimiter, a quote, CR or
// LF; otherwise as it is.
std::string DelimitedField(const std::string& S, char Delimiter);

} // namespace ExportEscape
