// The text side of grid HTML: entities decoded in one pass, colour names and hex values,
// attribute values, and the plain text of a cell.
#include "controls/grid/advgridhtml.h"
#include "controls/grid/advgridhtmlparse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace AdvGridHtml {

namespace {

// One input and the exact text it should become, shared by the table-driven tests below.
struct THtmlTextCase {
    std::string Input;
    std::string Expected;
};

// "&amp;lt;" must give "&lt;" and not "<", so the text a replacement produces is not scanned
// again. Entity names match in any case ("&LT;", "&Gt;"). An entity with no semicolon or with an
// unknown name stays exactly as written.
TEST(GridHtmlText, EntitiesDecodeOnceInOnePass)
{
    const std::vector<THtmlTextCase> Cases = {
        {"&amp;lt;", "&lt;"},
        {"&LT;b&Gt;", "<b>"},
        {"a &quot;b&quot;", "a \"b\""},
        {"&amp;amp;", "&amp;"},
        {"&lt", "&lt"},
        {"&x; & &", "&x; & &"},
        {"tom &amp; jerry", "tom & jerry"},
        {"", ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(DecodeEntities(C.Input), C.Expected) << C.Input;
}

// Only the angle brackets around a "<#" tag go. A later ">" outside the tag stays, and "<#" with
// no closing bracket still loses its "<".
TEST(GridHtmlText, HashTagShowsItsName)
{
    std::string Text = "a <#name> b >";
    UnwrapHashTag(Text);
    EXPECT_EQ(Text, "a #name b >");
    std::string Open = "x<#";
    UnwrapHashTag(Open);
    EXPECT_EQ(Open, "x#");
}

// Colour names match without regard to case, and an unknown name gives 0. Hex digits are read in
// red, green, blue order into a value whose low byte is red, so "#FF0000" gives 255 and "#aBcDeF"
// gives 0xEFCDAB.
TEST(GridHtmlText, ColourNamesAndHexValues)
{
    EXPECT_EQ(ColorFromName("cl3ddkshadow"), SystemColor(21));
    EXPECT_EQ(ColorFromName("CLRed"), 0x0000FF);
    EXPECT_EQ(ColorFromName("clinfobk"), SystemColor(24));
    EXPECT_EQ(ColorFromName("clnosuch"), 0);
    EXPECT_EQ(ColorFromHex("#FF0000"), 255);
    EXPECT_EQ(ColorFromHex("#ff8000"), 0x0080FF); // lower-case digits read as upper-case ones
    EXPECT_EQ(ColorFromHex("#aBcDeF"), 0xEFCDAB);
    // Two digits fill only the red byte, and a bare "#" gives 0.
    EXPECT_EQ(ColorFromHex("#12"), 0x12);
    EXPECT_EQ(ColorFromHex("#"), 0);
}

// Names match whole, so COLOR does not find bgcolor's value. Values may be double-quoted,
// single-quoted or bare, and an unclosed quote stops at the tag's ">", which is not part of the
// value.
TEST(GridHtmlText, AttributeValuesByWholeName)
{
    const std::string Tag = "<FONT bgcolor=\"#00FF00\" color='clRed' size=12 face=\"Arial>";
    EXPECT_EQ(TagValue(Tag, "COLOR").value_or("?"), "clRed");
    EXPECT_EQ(TagValue(Tag, "BGCOLOR").value_or("?"), "#00FF00");
    EXPECT_EQ(TagValue(Tag, "SIZE").value_or("?"), "12");
    EXPECT_EQ(TagValue(Tag, "FACE").value_or("?"), "Arial");
    EXPECT_FALSE(TagValue(Tag, "HREF"));
    // An attribute with no "=" has no value, while "=" followed only by an opening quote gives an
    // empty one.
    EXPECT_FALSE(TagValue("<A HREF>", "HREF"));
    EXPECT_EQ(TagValue("<A HREF=\"", "HREF").value_or("?"), "");
}

TEST(GridHtmlText, LeadingNumbers)
{
    // Leading spaces are skipped and reading stops at the first non-digit, so " 12pt" gives 12. A
    // number past the int range is clamped to 2147483647, and text that does not start with a
    // number gives no value.
    EXPECT_EQ(LeadingInt(" 12pt").value_or(-1), 12);
    EXPECT_EQ(LeadingInt("-3").value_or(0), -3);
    EXPECT_EQ(LeadingInt("99999999999999999999").value_or(0), 2147483647);
    EXPECT_FALSE(LeadingInt("x1"));
    EXPECT_FALSE(LeadingInt(""));
}

// <BR> and <HR> become CR LF in either case. A "<" with no later ">" stays as text, and so does a
// lone ">". In "<<>>" the tag runs from the first "<" to the first ">", which leaves the last ">".
TEST(GridHtmlText, PlainTextDropsTagsAndBreaksLines)
{
    const std::vector<THtmlTextCase> Cases = {
        {"a<BR>b", "a\r\nb"},
        {"a<hr>b<br>", "a\r\nb\r\n"},
        {"x > y <b>bold</b> z", "x > y bold z"},
        {"a<b", "a<b"},
        {"<i>a</i><", "a<"},
        {"<a href=\"x\">link</a>", "link"},
        {"<<>>", ">"},
        {"", ""},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(HtmlToPlainText(C.Input), C.Expected) << C.Input;
}

} // namespace

} // namespace AdvGridHtml
