// Link detection over plain text.
#include "platform/richtext/richurls.h"

#include "platform/rtl/chars.h"

#include <array>
#include <string_view>

namespace {

// Openable marks the schemes IsOpenableURL accepts; the others are still found by FindURLs.
struct TScheme {
    std::string_view Prefix;
    bool Openable;
};

// "www." last: it needs a host after it, the others any character.
constexpr std::array<TScheme, 7> Schemes = {{{"https://", true},
                                             {"http://", true},
                                             {"ftp://", false},
                                             {"mailto:", true},
                                             {"file:", false},
                                             {"news:", false},
                                             {"www.", true}}};

bool StartsWithNoCase(const std::string& Text, std::size_t At, std::string_view Prefix)
{
    // Callers pass an At no greater than Text.size(), so the subtraction does not wrap. The
    // prefixes are all lower case, so lowering only the text side ignores case.
    if (Text.size() - At < Prefix.size())
        return false;
    for (std::size_t I = 0; I < Prefix.size(); ++I)
        if (AsciiLower(Text[At + I]) != Prefix[I])
            return false;
    return true;
}

bool EndsAddress(char C)
{
    const auto B = static_cast<unsigned char>(C);
    // Bytes at or below a space cover blanks, tabs and line ends; bytes above 0x7F do not end an
    // address.
    return B <= ' ' || B == 0x7F || C == '<' || C == '>' || C == '"' || C == '{' || C == '}';
}

bool TrailingPunctuation(char C)
{
    return C == '.' || C == ',' || C == ';' || C == ':' || C == '!' || C == '?' || C == '\'';
}

// The scheme starting at At, or nullptr.
const TScheme* SchemeAt(const std::string& Text, std::size_t At)
{
    if (At > 0) {
        const char Before = Text[At - 1];
        if (IsAsciiLetter(Before) || IsAsciiDigit(Before) || Before == '.' || Before == '/' ||
            Before == '@' || static_cast<unsigned char>(Before) >= 0x80)
            return nullptr;
    }
    for (const TScheme& S : Schemes)
        if (StartsWithNoCase(Text, At, S.Prefix))
            return &S;
    return nullptr;
}

// Where the address starting at Start with a prefix of PrefixLength ends (Start when it is
// empty after its prefix).
std::size_t AddressEnd(const std::string& Text, std::size_t Start, std::size_t PrefixLength)
{
    std::size_t End = Start + PrefixLength;
    while (End < Text.size() && !EndsAddress(Text[End]))
        ++End;
    // Closing punctuation and unbalanced closing brackets belong to the sentence.
    for (;;) {
        if (End <= Start + PrefixLength)
            break;
        const char Last = Text[End - 1];
        if (TrailingPunctuation(Last)) {
            --End;
            continue;
        }
        if (Last == ')' || Last == ']') {
            const char Open = Last == ')' ? '(' : '[';
            int Depth = 0;
            for (std::size_t I = Start; I < End; ++I)
                Depth += Text[I] == Open ? 1 : Text[I] == Last ? -1 : 0;
            if (Depth < 0) {
                --End;
                continue;
            }
        }
        break;
    }
    return End > Start + PrefixLength ? End : Start;
}

} // namespace

std::vector<TRichSpan> FindURLs(const std::string& Text)
{
    std::vector<TRichSpan> Found;
    std::size_t At = 0;
    while (At < Text.size()) {
        const char C = AsciiLower(Text[At]);
        // Only these letters begin a scheme, a cheap test before SchemeAt.
        if (C != 'h' && C != 'f' && C != 'm' && C != 'n' && C != 'w') {
            ++At;
            continue;
        }
        const TScheme* Scheme = SchemeAt(Text, At);
        if (!Scheme) {
            ++At;
            continue;
        }
        const std::size_t End = AddressEnd(Text, At, Scheme->Prefix.size());
        // A bare scheme is skipped whole so its letters are not tried again.
        if (End == At) {
            At += Scheme->Prefix.size();
            continue;
        }
        Found.push_back(TRichSpan{At, End});
        // Scanning resumes at the address end, so spans never overlap and come in order.
        At = End;
    }
    return Found;
}

bool IsOpenableURL(const std::string& Text)
{
    const TScheme* Scheme = Text.empty() ? nullptr : SchemeAt(Text, 0);
    // Text that is only a prefix is no address. Any blank or control byte anywhere rejects the
    // whole text, whereas FindURLs would stop there.
    if (!Scheme || !Scheme->Openable || Text.size() == Scheme->Prefix.size())
        return false;
    for (char C : Text)
        if (EndsAddress(C))
            return false;
    return true;
}

std::string URLToOpen(const std::string& Text)
{
    if (StartsWithNoCase(Text, 0, "www."))
        return "http://" + Text;
    return Text;
}
