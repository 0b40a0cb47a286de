// platform/rtl/chars.h: tests of one byte of text, each named by exactly what it accepts, and the
// ASCII case mappings. They read the byte alone, so a byte from 0x80 up (part of a UTF-8
// character) is never a blank, a digit or a letter, whether char is signed or not.
#pragma once

// ' ' or '\t'.
constexpr bool IsSpaceOrTab(char C)
{
    return C == ' ' || C == '\t';
}

// ' ', '\t' or '\r' (a line split at LF keeps the CR of a CR LF).
constexpr bool IsSpaceTabOrCr(char C)
{
    return C == ' ' || C == '\t' || C == '\r';
}

// ' ', '\t', '\r' or '\n'.
constexpr bool IsSpaceTabOrLineBreak(char C)
{
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

// 0x00 to 0x20: the control characters below space, and space itself; not DEL (0x7F).
constexpr bool IsSpaceOrBelow(char C)
{
    return static_cast<unsigned char>(C) <= ' ';
}

// '0' to '9'.
constexpr bool IsAsciiDigit(char C)
{
    return C >= '0' && C <= '9';
}

// 'A' to 'Z' and 'a' to 'z'.
constexpr bool IsAsciiLetter(char C)
{
    return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

// 10xxxxxx: a byte that continues a UTF-8 character rather than starting one.
constexpr bool IsUtf8Continuation(char C)
{
    return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}

// The value of a hexadecimal digit of either case; -1 for any other character.
constexpr int HexDigitValue(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    return -1;
}

// 'a' to 'z' as 'A' to 'Z'; every other byte as it is.
constexpr char AsciiUpper(char C)
{
    return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
}

// 'A' to 'Z' as 'a' to 'z'; every other byte as it is.
constexpr char AsciiLower(char C)
{
    return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C;
}
