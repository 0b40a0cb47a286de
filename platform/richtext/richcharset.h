// platform/richtext/richcharset.h: the code pages of the font character sets rich text names
// (\fcharset, \ansicpg), and bytes of those code pages read as UTF-8.
#pragma once

#include <string>

// The code page of a character set (0 ANSI 1252, 128 Shift-JIS 932 ...); 1252 for an unknown
// one; 0 for SYMBOL_CHARSET, whose bytes go through the font's symbol table.
int CodePageOfCharset(int Charset);
// The character set whose code page is CodePage, or -1.
int CharsetOfCodePage(int CodePage);
// Whether Byte starts a two-byte character in CodePage (932, 936, 949, 950, 1361).
bool IsLeadByte(int CodePage, unsigned char Byte);
// Bytes of CodePage as UTF-8; a byte or pair the code page lacks becomes U+FFFD. An unknown
// code page reads as 1252.
std::string CodePageToUtf8(int CodePage, const std::string& Bytes);
// A symbol font's bytes as UTF-8, through SymbolCharToUnicode.
std::string SymbolToUtf8(const std::string& FaceName, const std::string& Bytes);
// The 1252 byte of a code point, or -1 when 1252 has none.
int Windows1252Byte(char32_t Code);
