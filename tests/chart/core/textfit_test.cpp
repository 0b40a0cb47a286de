// Chart texts shortened to their room with an ellipsis: over generated texts and widths with a
// fixed seed, the longest head that fits (at least a character) against a search of every head;
// each line on its own; whole UTF-8 characters.
#include "chart/core/textfit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace TextFitTest {

// A box 6 pixels per byte of its widest line and 9 of frame and padding.
int BoxWidth(const std::string& Text)
{
    std::size_t Widest = 0, From = 0;
    for (;;) {
        const std::size_t Break = Text.find('\r', From);
        Widest = std::max(Widest, (Break == std::string::npos ? Text.size() : Break) - From);
        if (Break == std::string::npos)
            break;
        From = Break + 1;
    }
    return 9 + 6 * static_cast<int>(Widest);
}

TEST(TextFit, TextsKeepTheLongestHeadThatFitsWithAnEllipsis)
{
    std::mt19937 Random(11);
    const std::string Letters = "abcdefghij KLMNOP";
    for (int Case = 0; Case < 400; ++Case) {
        std::string Text;
        for (int I = static_cast<int>(Random() % 40); I > 0; --I)
            Text += Letters[Random() % Letters.size()];
        const int Width = static_cast<int>(Random() % 260);
        const std::string Fitted = FittedText(Text, Width, BoxWidth);
        SCOPED_TRACE("\"" + Text + "\" in " + std::to_string(Width));
        if (BoxWidth(Text) <= Width) {
            EXPECT_EQ(Fitted, Text);
            continue;
        }
        // The oracle: the longest head, at least one character, followed by the ellipsis.
        std::size_t Head = 1;
        while (Head < Text.size() && BoxWidth(Text.substr(0, Head + 1) + "...") <= Width)
            ++Head;
        // (An ellipsis no shorter than the text itself leaves the text.)
        const std::string Short = Text.substr(0, Head) + "...";
        const std::string Expected = Short.size() < Text.size() ? Short : Text;
        EXPECT_EQ(Fitted, Expected);
    }
}

TEST(TextFit, EachLineOfATextGivesWayOnItsOwn)
{
    EXPECT_EQ(FittedText("Spam\rDeleted 25 %", 9 + 6 * 7, BoxWidth), "Spam\rDele...");
    // UTF-8 characters stay whole.
    const std::string Name = "\xC3\x89mile \xC3\x89toile";
    const std::string Fitted = FittedText(Name, 9 + 6 * 5, BoxWidth);
    EXPECT_EQ(Fitted, "\xC3\x89..."); // the first character at least
    EXPECT_EQ(FittedText("", 0, BoxWidth), "");
}

} // namespace TextFitTest
