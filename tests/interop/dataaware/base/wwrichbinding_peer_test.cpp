// Text typed into a rich edit bound to a memo reaches the SQLite file as rich text: the sqlite3
// shell reads the field back, and pandoc reads that text with its formatting.
#include "tests/dataaware/base/wwrichbindingtest.h"

#include "platform/rtl/process.h"
#include "tests/interop/db/sqliteshell.h"

#include <fstream>

namespace WwRichTest {

class RichBindingPeers : public RichBindingTest {};

TEST_F(RichBindingPeers, TheShellGivesTheTypedRichTextAndPandocReadsItsBold)
{
    TwwDBRichEdit* Rich = MakeBound();
    TwwDBRichEdit* Other = MakeRich("other");
    Other->SetTop(220);
    Other->SetHeight(40);
    Rich->SetFocus();
    Pump();
    Rich->SetSelStart(0);
    Rich->SetSelLength(0);
    Type("Typed ");
    // Leaving writes the field; posting stores the record.
    Other->SetFocus();
    Pump();
    Notes->Post();

    std::string Rtf = DBInterop::Shell(FileName, "SELECT Body FROM notes WHERE Id = 1");
    ASSERT_EQ(Rtf.rfind("{\\rtf", 0), 0u) << Rtf;
    const std::string Path = Folder.Path() + "body.rtf";
    std::ofstream(Path, std::ios::binary) << Rtf;
    std::string Markdown;
    ASSERT_TRUE(RunProcessOutput({"pandoc", "-f", "rtf", "-t", "markdown", Path}, Markdown, 60000));
    EXPECT_NE(Markdown.find("**Typed First**"), std::string::npos) << Markdown;
    EXPECT_NE(Markdown.find("note"), std::string::npos) << Markdown;
}

} // namespace WwRichTest
