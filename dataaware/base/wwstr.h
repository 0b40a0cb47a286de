// dataaware/base/wwstr.h: the string routines the data-aware library parses its per-field
// lists, filter texts, index field lists and file names with. Positions count from 1; text is
// bytes, except that a text of valid UTF-8 is never cut inside a character.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

class TStrings;

namespace wwstr {

// A set of byte values.
class TCharSet {
public:
    TCharSet() = default;
    TCharSet(std::string_view Chars);
    bool Contains(char C) const { return FBits.test(static_cast<unsigned char>(C)); }
    void Include(char C) { FBits.set(static_cast<unsigned char>(C)); }

private:
    std::bitset<256> FBits;
};

// Blank and tab.
const TCharSet& BlankAndTab();

// ScanToken's option bits.
enum : int {
    stSkipBlanks = 1,   // skip blanks and tabs before the token
    stQuoted = 2,       // a token that starts with '"' runs to the next '"'
    stStripQuotes = 4,  // with stQuoted: the quotes are dropped
    stBlanksInToken = 8 // only control characters and delimiters end a token
};

// The part of Text from Position up to the next Separator; Position moves past the separator,
// or becomes -1 when none follows (or when it already lay past the end). Nothing happens at a
// Position of 0 or less. A separator of more than one character is found as a word between
// blanks, ignoring case.
void GetDelimitedToken(const std::string& Text, const std::string& Separator, int& Position,
                       std::string& Token);
// Clears List and adds the parts of Text between separators (one character).
void SplitToStringList(const std::string& Text, char Separator, TStrings* List);

void TrimBlanksAndTabs(std::string& Text);
void TrimLeadingChars(std::string& Text, const TCharSet& Chars);
void TrimTrailingChars(std::string& Text, const TCharSet& Chars);

std::string RemoveCharacter(const std::string& Text, char C);
std::string ReplaceCharacter(const std::string& Text, char C, char Replacement);
// The search resumes after each inserted text, so a replacement holding C is not replaced again.
std::string ReplaceCharacterWithText(const std::string& Text, char C,
                                     const std::string& Replacement);
// ASCII letters folded, everything else compared exactly.
bool EqualIgnoringCase(const std::string& A, const std::string& B);
int CountCharacter(const std::string& Text, char C);
// Empty when C does not occur.
std::string TextBeforeChar(const std::string& Text, char C);
std::string TextAfterChar(const std::string& Text, char C);
// The file name without its folder and without everything from its first '.'.
std::string BareFileName(const std::string& Path);

// The next token of Text from Position (options: the st... bits); a delimiter alone is a
// one-character token. Token is empty and Position unchanged when Position is 0 or less or past
// the end.
void ScanToken(const std::string& Text, int& Position, int Options, std::string& Token,
               const TCharSet& Delimiters);

int LargerOf(int A, int B);

} // namespace wwstr
