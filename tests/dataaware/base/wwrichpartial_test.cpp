// The beginning of a long rich-text memo: a limit of two chunks shows only the first of the
// field's source, read as formatted text; no limit shows the whole of it.
#include "tests/dataaware/base/wwdbfixture.h"
#include "tests/dataaware/base/wwrichtest.h"

#include "platform/db/dbfile.h"

namespace WwRichTest {

class RichPartialTest : public RichEditTest {
protected:
    TestSupport::TTempFolder Folder;
    std::string FileName = Folder.Path() + "notes.sqlite";
};

TEST_F(RichPartialTest, ALimitOfTwoShowsTheFirstChunkOfTheFieldAndNoLimitAllOfIt)
{
    std::string Rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Start} ";
    for (int I = 0; I < 2000; ++I)
        Rtf += "w" + std::to_string(I) + " ";
    Rtf += "\\par}";
    ASSERT_GT(Rtf.size(), 10000u);
    {
        TDBFile File;
        File.Open(FileName);
        File.Execute("CREATE TABLE notes (Id INTEGER PRIMARY KEY, Body MEMO)");
        File.Execute("INSERT INTO notes VALUES (1, '" + Rtf + "')");
    }
    TwwTable Notes(nullptr);
    Notes.SetDatabaseName(FileName);
    Notes.SetTableName("notes");
    Notes.Open();
    TwwDBRichEdit* Rich = MakeRich();
    Rich->LoadPartialFromField(Notes.FieldByName("Body"), 2);
    const std::string Part = Rich->Text();
    EXPECT_EQ(Part.rfind("Start w0 w1", 0), 0u) << Part.substr(0, 40);
    EXPECT_EQ(Part.find("w1999"), std::string::npos);
    EXPECT_EQ(Part.find("\\rtf"), std::string::npos);
    Rich->SetSelStart(0);
    Rich->SetSelLength(5);
    EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsBold));

    Rich->Clear();
    Rich->LoadPartialFromField(Notes.FieldByName("Body"), 0);
    EXPECT_NE(Rich->Text().find("w1999"), std::string::npos);
}

} // namespace WwRichTest
