// Links found in plain text, and which of them a click may open.
#include "platform/richtext/richurls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The addresses found, as texts.
std::vector<std::string> Found(const std::string& Text)
{
    // Spans are byte offsets, from Start up to but not including End.
    std::vector<std::string> Out;
    for (const TRichSpan& S : FindURLs(Text))
        Out.push_back(Text.substr(S.Start, S.End - S.Start));
    return Out;
}

} // namespace

TEST(RichUrls, EachSchemeIsFound)
{
    struct TCase {
        std::string Text;
        std::vector<std::string> Expected;
    };
    const std::vector<TCase> Cases = {
        {"see http://example.org/a?b=1 now", {"http://example.org/a?b=1"}},
        {"HTTPS://Example.org", {"HTTPS://Example.org"}},
        {"ftp://files.example.org/pub", {"ftp://files.example.org/pub"}},
        {"write to mailto:someone@example.org.", {"mailto:someone@example.org"}},
        {"file:///tmp/x.txt", {"file:///tmp/x.txt"}},
        {"news:comp.lang.c", {"news:comp.lang.c"}},
        {"go to www.example.org, then", {"www.example.org"}},
        {"(see www.example.org/a_(b))", {"www.example.org/a_(b)"}},
        {"(http://example.org)", {"http://example.org"}},
        {"two: http://a.org\rhttp://b.org", {"http://a.org", "http://b.org"}},
        {"<http://a.org>", {"http://a.org"}},
        {"\"http://a.org\"", {"http://a.org"}},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(Found(C.Text), C.Expected) << C.Text;
}

TEST(RichUrls, SchemesInsideWordsOrAloneAreNotLinks)
{
    // Each text has a scheme glued to a letter or byte before it, has a scheme with nothing after
    // it, or has no address at all.
    for (const std::string Text :
         {"xhttp://a.org", "http://", "www.", "mailto:", "awww.example.org", "a.www.example.org",
          "caf\xC3\xA9http://a.org", "plain text"})
        EXPECT_TRUE(FindURLs(Text).empty()) << Text;
}

TEST(RichUrls, SpansCountBytes)
{
    const std::string Text = "\xC3\xA9t\xC3\xA9 www.a.org";
    const std::vector<TRichSpan> Spans = FindURLs(Text);
    ASSERT_EQ(Spans.size(), 1u);
    EXPECT_EQ(Spans[0], (TRichSpan{6, 15}));
}

TEST(RichUrls, OnlyWebAndMailAddressesOpen)
{
    struct TCase {
        std::string Text;
        bool Opens;
    };
    // Only http, https, mailto and www addresses open. One with a blank, a line end or an embedded
    // NUL opens neither. The length 14 keeps the NUL and the "x" in that string.
    const std::vector<TCase> Cases = {
        {"http://example.org", true},
        {"https://example.org/x", true},
        {"mailto:a@example.org", true},
        {"www.example.org", true},
        {"WWW.example.org", true},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"news:comp.lang.c", false},
        {"/usr/bin/xterm", false},
        {"xterm", false},
        {"", false},
        {"http://", false},
        {"http://a.org b", false},
        {"http://a.org\n", false},
        {std::string("http://a.org\0x", 14), false},
        {"javascript:alert(1)", false},
    };
    for (const TCase& C : Cases)
        EXPECT_EQ(IsOpenableURL(C.Text), C.Opens) << C.Text;
    EXPECT_EQ(URLToOpen("www.example.org"), "http://www.example.org");
    EXPECT_EQ(URLToOpen("https://example.org"), "https://example.org");
}
