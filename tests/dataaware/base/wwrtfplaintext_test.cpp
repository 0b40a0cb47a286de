// Rich text read as plain text through the hidden rich edit: the text whole however long, one
// rich edit and one stream for successive calls, plain text read as itself; and the locate
// search matching a rich-text memo by the text it shows.
#include "dataaware/base/wwrtfplaintext.h"

#include "dataaware/base/wwlocate.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/stream.h"
#include "platform/stdctrls/customrichedit.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/dataaware/base/wwrichtest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwRtfPlainTextTest {

class WwRtfPlainText : public WwRichTest::RichEditTest {};

TEST_F(WwRtfPlainText, GivesTheWholeTextAndReusesItsRichEdit)
{
    std::unique_ptr<TMemoryStream> Stream;
    TRichEdit* Rich = nullptr;
    EXPECT_EQ(RtfBufferToPlainText(Form, "{\\rtf1\\ansi Buried {\\b treasure} here}", Stream, Rich),
              "Buried treasure here");
    ASSERT_NE(Rich, nullptr);
    ASSERT_NE(Stream, nullptr);
    EXPECT_EQ(Rich->Owner(), Form);
    EXPECT_FALSE(Rich->Visible());
    TRichEdit* First = Rich;
    TMemoryStream* FirstStream = Stream.get();

    // Far longer than any buffer a caller would size for one record.
    const std::string Long(70000, 'x');
    EXPECT_EQ(RtfBufferToPlainText(Form, "{\\rtf1\\ansi " + Long + "}", Stream, Rich), Long);
    EXPECT_EQ(Rich, First);
    EXPECT_EQ(Stream.get(), FirstStream);

    EXPECT_EQ(RtfBufferToPlainText(Form, "not rich at all", Stream, Rich), "not rich at all");
    EXPECT_EQ(RtfBufferToPlainText(Form, "", Stream, Rich), "");
}

class WwLocateRichMemo : public WwRtfPlainText {
protected:
    void SetUp() override
    {
        WwRtfPlainText::SetUp();
        SearchTest::MakePeople(Temp.Path() + "people.sqlite");
        Table = std::make_unique<TTable>(nullptr);
        Table->SetDatabaseName(Temp.Path() + "people.sqlite");
        Table->SetTableName("people");
        Table->Open();
        Table->Locate("Id", Variant(3), {});
        Table->Edit();
        Table->FieldByName("Notes")->SetAsString("{\\rtf1\\ansi Buried {\\b treasure} here\\par}");
        Table->Post();
        Table->First();
    }
    int Id() { return Table->FieldByName("Id")->AsInteger(); }

    TestSupport::TTempFolder Temp;
    std::unique_ptr<TTable> Table;
};

TEST_F(WwLocateRichMemo, MatchesTheTextShownNotTheMarkup)
{
    EXPECT_TRUE(LocateFieldValue(true, Table.get(), "Notes", false, false, mtPartialMatchAny,
                                 "TREASURE HERE"));
    EXPECT_EQ(Id(), 3);
    Table->First();
    EXPECT_FALSE(
        LocateFieldValue(true, Table.get(), "Notes", false, false, mtPartialMatchAny, "ansi"));
    EXPECT_EQ(Id(), 1);
    EXPECT_TRUE(
        LocateFieldValue(true, Table.get(), "Notes", false, false, mtPartialMatchStart, "buried"));
    EXPECT_EQ(Id(), 3);
    // Plain memos after it are still read as they are.
    EXPECT_TRUE(LocateFieldValue(false, Table.get(), "Notes", false, false, mtExactMatch, "third"));
    EXPECT_EQ(Id(), 4);
}

} // namespace WwRtfPlainTextTest
