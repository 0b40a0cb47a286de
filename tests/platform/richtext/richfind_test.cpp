// Searching the document's text: both ways, case, whole words, limits, UTF-8.
#include "platform/richtext/richfind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Offsets are in bytes. A Limit of -1 means no limit. Without rfoDown the search runs backwards,
// and a match must end at or before Start. On "abc abc", starting from 7 finds 4, while starting
// from 6 finds 0. With a Limit of 1 that earlier match begins before the limit, so the result is
// -1. Going down from 1 with a Limit of 6, the match at 4 would end at 7, so again -1. Starts
// outside the text are clamped to it, and an empty pattern finds nothing.
TEST(RichFind, Table)
{
    struct TCase {
        const char* Text;
        long Start;
        long Limit;
        const char* What;
        unsigned Options;
        long Expected;
    };
    const std::string Doc = "The cat scattered; the Cat sat.";
    const std::vector<TCase> Cases = {
        {"abc abc", 0, -1, "abc", rfoDown, 0},
        {"abc abc", 1, -1, "abc", rfoDown, 4},
        {"abc abc", 5, -1, "abc", rfoDown, -1},
        {"abc abc", 7, -1, "abc", 0, 4},
        {"abc abc", 6, -1, "abc", 0, 0},
        {"abc abc", 7, 1, "abc", 0, 4},
        {"abc abc", 6, 1, "abc", 0, -1},
        {"abc abc", 0, 6, "abc", rfoDown, 0},
        {"xabc abc", 1, 6, "abc", rfoDown, 1},
        {"abc abc", 1, 6, "abc", rfoDown, -1},
        {"The cat scattered; the Cat sat.", 0, -1, "cat", rfoDown, 4},
        {"The cat scattered; the Cat sat.", 5, -1, "cat", rfoDown, 9},
        {"The cat scattered; the Cat sat.", 5, -1, "cat", rfoDown | rfoWholeWord, 23},
        {"The cat scattered; the Cat sat.", 5, -1, "cat", rfoDown | rfoWholeWord | rfoMatchCase,
         -1},
        {"The cat scattered; the Cat sat.", 31, -1, "cat", 0, 23},
        {"The cat scattered; the Cat sat.", 31, -1, "cat", rfoMatchCase, 9},
        {"The cat scattered; the Cat sat.", 31, -1, "cat", rfoMatchCase | rfoWholeWord, 4},
        {"a\rb", 0, -1, "\rb", rfoDown, 1},
        {"abc", 0, -1, "", rfoDown, -1},
        {"", 0, -1, "a", rfoDown, -1},
        {"abc", 100, -1, "c", 0, 2},
        {"abc", -5, -1, "a", rfoDown, 0},
        {"\xC3\x89t\xC3\xA9 \xC3\xA9T\xC3\x89", 0, -1, "\xC3\xA9t\xC3\xA9", rfoDown, 0},
        {"\xC3\x89t\xC3\xA9 \xC3\xA9T\xC3\x89", 1, -1, "\xC3\xA9t\xC3\xA9", rfoDown, 6},
        {"\xC3\x89t\xC3\xA9 \xC3\xA9T\xC3\x89", 0, -1, "\xC3\xA9T\xC3\x89", rfoDown | rfoMatchCase,
         6},
        // A character's second byte never starts a match.
        {"\xC3\xA9", 0, -1, "\xA9", rfoDown, -1},
        {"caf\xC3\xA9s cafe", 0, -1, "caf", rfoDown | rfoWholeWord, -1},
    };
    // The message names the case, so a failing row can be found in the table.
    for (const TCase& C : Cases)
        EXPECT_EQ(FindInText(C.Text, C.Start, C.Limit, C.What, C.Options), C.Expected)
            << '"' << C.Text << "\" from " << C.Start << " to " << C.Limit << " for \"" << C.What
            << "\" options " << C.Options;
}

// Expected values are byte offsets. Each curly quote is 3 bytes, which puts "hello" at 3. Each
// Thai letter is also 3 bytes, which puts the last word at 12.
TEST(RichFind, WholeWordsEndWhereUnicodeSaysWordsEnd)
{
    // Quotes, a no-break space, the Arabic comma, gershayim and a Thai dictionary word's end
    // bound a word as a blank does; letters of any script, digits and the underscore do not.
    struct TCase {
        const char* Text;
        const char* What;
        long Expected;
    };
    const TCase Cases[] = {
        {"\u201chello\u201d", "hello", 3},
        {"say\u00a0hello\u00a0now", "hello", 5},
        {"\u0642\u0627\u0644 \u0645\u0631\u062d\u0628\u0627\u060c \u0648",
         "\u0645\u0631\u062d\u0628\u0627", 7},
        {"\u05d0\u05de\u05e8 \u05e9\u05dc\u05d5\u05dd\u05f4", "\u05e9\u05dc\u05d5\u05dd", 7},
        {"\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22", "\u0e44\u0e17\u0e22", 12},
        {"othello hello", "hello", 8},
        {"hello\u00e9 hello", "hello", 8},
        {"hello_x hello", "hello", 8},
        {"hello2 hello", "hello", 7},
        {"\u00e9hello hello", "hello", 8},
    };
    for (const TCase& C : Cases) {
        const std::string Text = C.Text;
        EXPECT_EQ(FindInText(Text, 0, -1, C.What, rfoDown | rfoWholeWord), C.Expected)
            << Text << " for " << C.What;
        // The backward search from the end of the text must land on the same single whole-word
        // match as the forward search. In "othello hello" the hello inside the first word is
        // rejected in both directions, which leaves 8.
        EXPECT_EQ(FindInText(Text, static_cast<long>(Text.size()), -1, C.What, rfoWholeWord),
                  C.Expected)
            << Text << " backwards for " << C.What;
    }
}
