// Link cells: the text split into what shows and the address, plain mail addresses made mail
// links, and nothing but web and mail links opened, by argument vector.
#include "dataaware/grid/wwgridurl.h"

#include "platform/ui/shellopen.h"
#include "tests/dataaware/grid/gridtest.h"

#include <gtest/gtest.h>

namespace {

// Each case traces the split: the display is the text before the first '#' and the address is
// everything after it, so "a#b#c" gives "a" and "b#c". A text with no '#' serves as both. "Home#"
// has an empty address, and the display "Home" takes its place.
TEST(WwGridUrl, TheTextSplitsAtTheFirstHash)
{
    struct Case {
        std::string Text, Display, Address;
    };
    for (const Case& C : std::vector<Case>{
             {"Write to us#joe@example.com", "Write to us", "joe@example.com"},
             {"https://example.com", "https://example.com", "https://example.com"},
             {"Home#", "Home", "Home"},
             {"a#b#c", "a", "b#c"},
         }) {
        std::string Display, Address;
        wwgridurl::SplitLink(C.Text, Display, Address);
        EXPECT_EQ(Display, C.Display) << C.Text;
        EXPECT_EQ(Address, C.Address) << C.Text;
    }
}

// A bare "name@host" gains the "MailTo:" prefix. A text that already starts with "mailto:" is left
// unchanged, and so is one with nothing before the '@'.
TEST(WwGridUrl, APlainMailAddressGetsTheMailPrefix)
{
    EXPECT_EQ(wwgridurl::WithMailPrefix("joe@example.com"), "MailTo:joe@example.com");
    // A "." before the "@": taken as it is.
    EXPECT_EQ(wwgridurl::WithMailPrefix("joe.doe@example.com"), "joe.doe@example.com");
    EXPECT_EQ(wwgridurl::WithMailPrefix("mailto:joe@example.com"), "mailto:joe@example.com");
    EXPECT_EQ(wwgridurl::WithMailPrefix("@example"), "@example");
}

// The scheme is matched without regard to case ("HTTPS", "MailTo"). Refused: other schemes, paths,
// bare words, an option-like "-e", a scheme with nothing after it, a control character inside, and
// a host with no scheme.
TEST(WwGridUrl, OnlyWebAndMailLinksAreOpenable)
{
    for (const char* Yes : {"http://example.com", "HTTPS://example.com/a?b", "MailTo:joe@x"})
        EXPECT_TRUE(wwgridurl::IsOpenable(Yes)) << Yes;
    for (const char* No : {"file:///etc/passwd", "/usr/bin/xterm", "xterm", "-e", "ftp://x",
                           "javascript:alert(1)", "http://", "http://a\nb", "www.example.com"})
        EXPECT_FALSE(wwgridurl::IsOpenable(No)) << No;
}

class WwGridUrlOpenTest : public GridTest {};

TEST_F(WwGridUrlOpenTest, ACellOpensItsAddressByArgumentVectorOrNothing)
{
    // The recorder collects launches in place of opening them. The record is put in edit mode so
    // the cell text can be changed, and Cancel at the end discards it.
    TTestDBGrid* Grid = MakeGrid();
    TLaunchRecorder Launches;
    TField* Name = Table->FieldByName("Name");
    Table->Edit();

    Name->SetAsString("Mail#joe@example.com");
    EXPECT_TRUE(Grid->OpenURLLink(Name));
    ASSERT_EQ(Launches.Launches().size(), 1u);
    const std::vector<std::string>& Argv = Launches.Launches()[0].Argv;
    ASSERT_FALSE(Argv.empty());
    // The address is checked as the last argument of the vector, so it reaches the launch as one
    // argument and is never parsed from a command line.
    EXPECT_EQ(Argv.back(), "MailTo:joe@example.com");

    // "x#-e" splits to the address "-e", which could be taken for an option; like the path and the
    // file link it is refused before any launch.
    for (const char* Refused : {"Run#/usr/bin/xterm", "file:///etc/passwd", "x#-e"}) {
        Name->SetAsString(Refused);
        EXPECT_FALSE(Grid->OpenURLLink(Name)) << Refused;
    }
    EXPECT_EQ(Launches.Launches().size(), 1u);

    // A handler may change the address or open it itself.
    Grid->Input()->OnURLOpen = [](TObject*, std::string& Link, TField*, bool&) {
        // "page" alone is not openable, but the handler's changed link is what gets checked and
        // launched.
        Link = "https://example.com/" + Link;
    };
    Name->SetAsString("page");
    EXPECT_TRUE(Grid->OpenURLLink(Name));
    ASSERT_EQ(Launches.Launches().size(), 2u);
    EXPECT_EQ(Launches.Launches()[1].Argv.back(), "https://example.com/page");
    Grid->Input()->OnURLOpen = [](TObject*, std::string&, TField*, bool& UseDefault) {
        // With UseDefault cleared, the grid launches nothing and reports false.
        UseDefault = false;
    };
    EXPECT_FALSE(Grid->OpenURLLink(Name));
    EXPECT_EQ(Launches.Launches().size(), 2u);
    Grid->Input()->OnURLOpen = nullptr;
    Table->Cancel();
}

} // namespace
