// Text typed into a rich edit bound to a memo reaches the SQLite file as rich text: the sqlite3
// shell reads the field back, and pandoc reads that text with its formatting.
#include "tests/dataaware/base/wwrichbindingtest.h"

#include "tests/interop/dataaware/base/richfieldpeers.h"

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

    std::string Markdown;
    ASSERT_NO_FATAL_FAILURE(DBInterop::ReadRichFieldAsMarkdown(
        FileName, "SELECT Body FROM notes WHERE Id = 1", Folder.Path(), Markdown));
    EXPECT_NE(Markdown.find("**Typed First**"), std::string::npos) << Markdown;
    EXPECT_NE(Markdown.find("note"), std::string::npos) << Markdown;
}

} // namespace WwRichTest
