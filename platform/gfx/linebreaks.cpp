#include "platform/gfx/linebreaks.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct TIteratorCloser {
    void operator()(UBreakIterator* It) const { ubrk_close(It); }
};

// One iterator a thread and kind, opened once: opening loads the rules and dictionaries.
UBreakIterator* BreakIterator(TTextBoundary Kind)
{
    thread_local std::unique_ptr<UBreakIterator, TIteratorCloser> Iterators[3];
    auto& Iterator = Iterators[Kind];
    if (!Iterator) {
        static constexpr UBreakIteratorType Types[] = {UBRK_CHARACTER, UBRK_WORD, UBRK_LINE};
        UErrorCode Status = U_ZERO_ERROR;
        Iterator.reset(ubrk_open(Types[Kind], "", nullptr, 0, &Status));
        if (U_FAILURE(Status))
            Iterator.reset();
    }
    return Iterator.get();
}

// The line-breaking classes that BreaksOnlyAfterSpaces admits; Wide for a byte beyond ASCII.
// A mark after a space is judged by more than the pair: the rules read further there.
enum TPlainClass : unsigned char { pcOther, pcSpace, pcLetter, pcMark, pcWide };

// The class of each byte as a character of its own.
constexpr std::array<TPlainClass, 256> ByteClasses = [] {
    std::array<TPlainClass, 256> Classes{};
    for (int B = 0; B < 256; ++B) {
        const char C = static_cast<char>(B);
        Classes[B] = B >= 0x80                                      ? pcWide
                     : C == ' '                                     ? pcSpace
                     : IsAsciiDigit(C) || IsAsciiLetter(C)          ? pcLetter
                     : C == ',' || C == '.' || C == ':' || C == ';' ? pcMark
                                                                    : pcOther;
    }
    return Classes;
}();

// The class of a character beyond ASCII that starts at Text[I], I moved past it: a Latin letter
// (U+00C0 to U+024F; the signs U+00D7 and U+00F7 among them break as letters do) or Other.
TPlainClass WideClassAt(std::string_view Text, std::size_t& I, TTextCoding Coding)
{
    const auto Byte = static_cast<unsigned char>(Text[I++]);
    if (Byte < 0xC0)
        return pcOther;
    if (Coding == tcAnsi)
        return pcLetter;
    // UTF-8: two bytes, C3 80 to C9 8F.
    if (Byte > 0xC9 || I >= Text.size() || !IsUtf8Continuation(Text[I]))
        return pcOther;
    const auto Next = static_cast<unsigned char>(Text[I++]);
    if (Byte < 0xC3 || (Byte == 0xC9 && Next > 0x8F))
        return pcOther;
    return pcLetter;
}

} // namespace

bool BreaksOnlyAfterSpaces(std::string_view Text, TTextCoding Coding)
{
    // ASCII first, without branches: a bit for each class a pair is judged by, so that the class
    // before, shifted, meets the class after: a space before a mark.
    enum : unsigned { Other = 1, Space = 2, Mark = 4, Wide = 8 };
    static constexpr std::array<unsigned char, 256> Bits = [] {
        std::array<unsigned char, 256> Result{};
        for (int B = 0; B < 256; ++B)
            Result[B] = std::array<unsigned char, 5>{Other, Space, 0, Mark, Wide}[ByteClasses[B]];
        return Result;
    }();
    unsigned Found = 0, Before = 0;
    for (const char C : Text) {
        const unsigned Now = Bits[static_cast<unsigned char>(C)];
        Found |= Now & (Other | Wide | ((Before << 1) & Mark));
        Before = Now;
    }
    if (Found != Wide)
        return Found == 0;
    // The pairs are judged; each character beyond ASCII must be a Latin letter.
    for (std::size_t I = 0; I < Text.size();)
        if (static_cast<unsigned char>(Text[I]) < 0x80)
            ++I;
        else if (WideClassAt(Text, I, Coding) != pcLetter)
            return false;
    return true;
}

std::vector<std::size_t> TextBoundaries(const std::string& Text, TTextBoundary Kind,
                                        TTextCoding Coding)
{
    if (Coding == tcAuto)
        Coding = IsValidUtf8(Text) ? tcUtf8 : tcAnsi;
    if (Kind == tbLine && BreaksOnlyAfterSpaces(Text, Coding)) {
        // Without the iterator: it is slow to set up for each short text.
        std::vector<std::size_t> Result;
        for (std::size_t I = 1; I < Text.size(); ++I)
            if (Text[I - 1] == ' ' && Text[I] != ' ')
                Result.push_back(I);
        Result.push_back(Text.size());
        return Result;
    }
    // UTF-16 for the iterator, with the byte each unit starts at.
    std::u16string Units;
    std::vector<std::size_t> Bytes;
    Units.reserve(Text.size());
    Bytes.reserve(Text.size() + 1);
    for (std::size_t I = 0; I < Text.size();) {
        const std::size_t From = I;
        char32_t Code = 0;
        if (Coding == tcAnsi || !DecodeUtf8At(Text, I, Code)) {
            Code = Windows1252Code(static_cast<unsigned char>(Text[From]));
            I = From + 1;
        }
        if (Code >= 0x10000) {
            Units.push_back(static_cast<char16_t>(0xD800 + ((Code - 0x10000) >> 10)));
            Bytes.push_back(From);
            Units.push_back(static_cast<char16_t>(0xDC00 + ((Code - 0x10000) & 0x3FF)));
        } else
            Units.push_back(static_cast<char16_t>(Code));
        Bytes.push_back(From);
    }
    Bytes.push_back(Text.size());
    std::vector<std::size_t> Result;
    UBreakIterator* It = BreakIterator(Kind);
    UErrorCode Status = U_ZERO_ERROR;
    if (It && !Units.empty())
        ubrk_setText(It, reinterpret_cast<const UChar*>(Units.data()),
                     static_cast<int32_t>(Units.size()), &Status);
    if (It && !Units.empty() && U_SUCCESS(Status)) {
        for (int32_t B = ubrk_following(It, 0); B != UBRK_DONE; B = ubrk_next(It))
            if (B > 0)
                Result.push_back(Bytes[static_cast<std::size_t>(B)]);
        ubrk_setText(It, nullptr, 0, &Status); // no pointer into Units is kept
    } else if (Kind == tbLine) {
        // Without the library's data: after each run of blanks.
        for (std::size_t I = 1; I < Text.size(); ++I)
            if (IsSpaceOrTab(Text[I - 1]) && !IsSpaceOrTab(Text[I]))
                Result.push_back(I);
    } else {
        // Each character, and for words where a letter or digit meets anything else.
        const auto Wordy = [&](std::size_t I) {
            return IsAsciiLetter(Text[I]) || IsAsciiDigit(Text[I]) || Text[I] == '_';
        };
        for (std::size_t I = 1; I < Text.size(); ++I)
            if (!IsUtf8Continuation(Text[I]) &&
                (Kind == tbCharacter || Wordy(I) != Wordy(I - 1) || !Wordy(I)))
                Result.push_back(I);
    }
    if (Result.empty() || Result.back() != Text.size())
        Result.push_back(Text.size());
    return Result;
}

namespace {

// The bytes around a position that its character boundaries are read from: more than the
// longest emoji sequence.
constexpr std::size_t ClusterContext = 128;

// Character boundaries of Text's bytes [From, To) around At, From and To at UTF-8 character
// starts: offsets into Text, From first.
std::vector<std::size_t> BoundariesAround(std::string_view Text, std::size_t At, std::size_t& From)
{
    From = At > ClusterContext ? At - ClusterContext : 0;
    std::size_t To = std::min(Text.size(), At + ClusterContext);
    while (From > 0 && IsUtf8Continuation(Text[From]))
        --From;
    while (To < Text.size() && IsUtf8Continuation(Text[To]))
        ++To;
    std::vector<std::size_t> Result{From};
    for (std::size_t B : TextBoundaries(std::string(Text.substr(From, To - From)), tbCharacter))
        Result.push_back(From + B);
    return Result;
}

} // namespace

std::size_t NextCharacterBoundary(std::string_view Text, std::size_t At)
{
    if (At >= Text.size())
        return Text.size();
    std::size_t From = 0;
    const std::vector<std::size_t> Bounds = BoundariesAround(Text, At, From);
    const auto Next = std::upper_bound(Bounds.begin(), Bounds.end(), At);
    return Next == Bounds.end() ? Text.size() : *Next;
}

std::size_t PreviousCharacterBoundary(std::string_view Text, std::size_t At)
{
    At = std::min(At, Text.size());
    if (At == 0)
        return 0;
    std::size_t From = 0;
    const std::vector<std::size_t> Bounds = BoundariesAround(Text, At, From);
    const auto Before = std::lower_bound(Bounds.begin(), Bounds.end(), At);
    return Before == Bounds.begin() ? From : *(Before - 1);
}

TLineBreaks::TLineBreaks(const std::string& Text, TTextCoding Coding)
    : FText(Text), FBreaks(TextBoundaries(Text, tbLine, Coding))
{
}

bool TLineBreaks::At(std::size_t Pos) const
{
    return Pos > 0 && std::binary_search(FBreaks.begin(), FBreaks.end(), Pos);
}

std::size_t TLineBreaks::ContentEnd(std::size_t Start, std::size_t Pos) const
{
    while (Pos > Start && IsSpaceOrTab(FText[Pos - 1]))
        --Pos;
    return Pos;
}

std::size_t TLineBreaks::LastFitting(std::size_t Start, std::size_t Fit) const
{
    // The opportunities after Start, latest first; the blanks before one hang, so one may lie
    // beyond Fit as long as its content ends by it.
    auto It = std::upper_bound(FBreaks.begin(), FBreaks.end(), Start);
    auto Beyond = std::upper_bound(It, FBreaks.end(), Fit);
    while (Beyond != FBreaks.end() && ContentEnd(Start, *Beyond) <= Fit)
        ++Beyond;
    // A line holds more than the blanks it starts with.
    if (Beyond != It && ContentEnd(Start, *(Beyond - 1)) > Start)
        return *(Beyond - 1);
    return std::string::npos;
}

std::size_t TLineBreaks::FirstAfter(std::size_t Start) const
{
    for (auto It = std::upper_bound(FBreaks.begin(), FBreaks.end(), Start); It != FBreaks.end();
         ++It)
        if (ContentEnd(Start, *It) > Start)
            return *It;
    return FText.size();
}
