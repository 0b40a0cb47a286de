// controls/entry/ovcedcols.cpp: display columns of the editor's screen lines.
#include "controls/entry/ovcedcols.h"

#include "platform/rtl/chars.h"

namespace {

// Returns the display width after character C when the line so far is Width columns wide. A tab
// moves to the next multiple of TabSize: from 5 with TabSize 4 it gives 8, and from 8 it gives 12,
// so a tab that starts on a stop takes a full tab. With TabSize 0 or less a tab takes one column.
// In UTF-8 a continuation byte adds nothing, so each multi-byte character takes one column.
int Advance(int Width, char C, int TabSize, bool Utf8)
{
    if (C == '\t')
        return TabSize > 0 ? (Width / TabSize + 1) * TabSize : Width + 1;
    if (Utf8 && IsUtf8Continuation(C))
        return Width;
    return Width + 1;
}

} // namespace

// Accepts sequences of one to four bytes. It rejects stray continuation or invalid lead bytes,
// truncated sequences, overlong forms, values above 0x10FFFF and surrogates.
bool IsValidUtf8(std::string_view Text)
{
    std::size_t I = 0;
    while (I < Text.size()) {
        const auto C = static_cast<unsigned char>(Text[I]);
        int Extra = 0;
        unsigned Min = 0;
        if (C < 0x80) {
            ++I;
            continue;
        }
        if ((C & 0xE0) == 0xC0) {
            Extra = 1;
            Min = 0x80;
        } else if ((C & 0xF0) == 0xE0) {
            Extra = 2;
            Min = 0x800;
        } else if ((C & 0xF8) == 0xF0) {
            Extra = 3;
            Min = 0x10000;
        } else
            return false;
        // The sequence's last byte sits at I + Extra, so that index must lie inside the text.
        if (I + static_cast<std::size_t>(Extra) >= Text.size())
            return false;
        // Keeps only the value bits of the lead byte: 0x1F for two bytes, 0x0F for three and 0x07
        // for four.
        unsigned Code = C & (0x3Fu >> Extra);
        for (int K = 1; K <= Extra; ++K) {
            const char Next = Text[I + static_cast<std::size_t>(K)];
            if (!IsUtf8Continuation(Next))
                return false;
            Code = (Code << 6) | (static_cast<unsigned char>(Next) & 0x3Fu);
        }
        // Code < Min catches overlong forms, such as a two-byte encoding of a value below 0x80.
        if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
            return false;
        I += static_cast<std::size_t>(Extra) + 1;
    }
    return true;
}

// Offsets past the line's end count one column per byte, as virtual space: "ab" at offset 5 gives
// 2 + 3 = 5.
int ColumnOfOffset(std::string_view Line, int Offset, int TabSize, bool Utf8)
{
    int Width = 0;
    const int Len = static_cast<int>(Line.size());
    for (int I = 0; I < Offset && I < Len; ++I)
        Width = Advance(Width, Line[static_cast<std::size_t>(I)], TabSize, Utf8);
    return Width + (Offset > Len ? Offset - Len : 0);
}

// Returns the offset of the character covering Column (from 0), which is its lead byte in UTF-8.
// With "\tx" and TabSize 4, columns 0 to 3 give 0 (the tab) and column 4 gives 1. Column 7 gives 2
// + (7 - 5) = 4, past the end.
int OffsetOfColumn(std::string_view Line, int Column, int TabSize, bool Utf8)
{
    int Width = 0;
    const int Len = static_cast<int>(Line.size());
    for (int I = 0; I < Len; ++I) {
        const char C = Line[static_cast<std::size_t>(I)];
        if (Utf8 && IsUtf8Continuation(C))
            continue;
        const int Next = Advance(Width, C, TabSize, Utf8);
        if (Column < Next)
            return I;
        Width = Next;
    }
    return Len + (Column > Width ? Column - Width : 0);
}

// Stops at the first character boundary whose width reaches Column, never past the line's end. A
// tab straddling Column is passed whole: "\tx" with Column 2 gives 1.
int OffsetReachingColumn(std::string_view Line, int Column, int TabSize, bool Utf8)
{
    const int Len = static_cast<int>(Line.size());
    int Width = 0, I = 0;
    while (I < Len && Width < Column) {
        Width = Advance(Width, Line[static_cast<std::size_t>(I)], TabSize, Utf8);
        I = NextCharOffset(Line, I, Utf8);
    }
    return I;
}

// Steps over the continuation bytes of the next character. It does not clip to the line's length.
int NextCharOffset(std::string_view Line, int Offset, bool Utf8)
{
    const int Len = static_cast<int>(Line.size());
    ++Offset;
    if (Utf8)
        while (Offset < Len && IsUtf8Continuation(Line[static_cast<std::size_t>(Offset)]))
            ++Offset;
    return Offset;
}

// Past the end it steps back one byte of virtual space. Within the line it backs up to a lead byte
// and never goes below 0.
int PrevCharOffset(std::string_view Line, int Offset, bool Utf8)
{
    const int Len = static_cast<int>(Line.size());
    if (Offset > Len)
        return Offset - 1;
    --Offset;
    if (Utf8)
        while (Offset > 0 && IsUtf8Continuation(Line[static_cast<std::size_t>(Offset)]))
            --Offset;
    return Offset < 0 ? 0 : Offset;
}

std::string ExpandTabs(std::string_view Line, int TabSize, bool Utf8)
{
    std::string Out;
    Out.reserve(Line.size());
    int Width = 0;
    for (char C : Line) {
        const int Next = Advance(Width, C, TabSize, Utf8);
        if (C == '\t')
            Out.append(static_cast<std::size_t>(Next - Width), ' ');
        else
            Out.push_back(C);
        Width = Next;
    }
    return Out;
}

// Counts a multi-byte character as one column only when the whole line is valid UTF-8.
std::string ExpandTabs(std::string_view Line, int TabSize)
{
    return ExpandTabs(Line, TabSize, IsValidUtf8(Line));
}
