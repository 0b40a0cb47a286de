// Rich text read as plain text through the hidden rich edit: the text whole however long, one
// rich edit and one stream for successive calls, plain text read as itself; and the locate
// search matching a rich-text memo by the text it shows, and finding its matches among many.
#include "dataaware/base/wwrtfplaintext.h"

#include "dataaware/base/wwlocate.h"
#include "platform/db/dbfile.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/stream.h"
#include "platform/stdctrls/customrichedit.h"
#include "tests/dataaware/base/searchtable.h"
#include "tests/dataaware/base/wwrichtest.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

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

// Anywhere on a memo: the engine passes over the records whose stored text cannot match, and
// rich-text values are read as the plain text they show. Random notes (some as rich text, some
// with the needle only in rich text's hidden parts) searched first and next, against the plain
// texts folded by hand; the dataset is not walked through the records in between.
TEST_F(WwRtfPlainText, AnywhereOnAMemoFindsEveryMatchInOrderWithoutWalkingTheDataSet)
{
    TestSupport::TTempFolder Temp;
    TTableDesc Desc;
    Desc.Name = "memos";
    Desc.Fields = {{"Id", {ftInteger, 0, 0}, true}, {"Body", {ftMemo, 0, 0}, false}};
    Desc.Indexes = {
        SearchTest::Index("", {{"Id", false, false}}, TIndexOptions{ixPrimary, ixUnique})};
    const char* const Words[] = {"alpha", "Needle", "NEEDLES", "need", "nEeDlE", "le", "x"};
    std::mt19937 Random(23);
    std::vector<std::string> Plain; // what each record shows
    {
        TDBFile File;
        File.Open(Temp.Path() + "memos.sqlite");
        File.CreateTable(Desc);
        TDBStatement Insert(File, "INSERT INTO memos (Id, Body) VALUES (?, ?)");
        for (int Id = 1; Id <= 1200; ++Id) {
            std::string Text;
            for (int W = static_cast<int>(Random() % 4); W >= 0; --W) {
                const unsigned Pick = Random() % 40;
                Text += (Text.empty() ? "" : " ") +
                        std::string(Pick < std::size(Words) ? Words[Pick] : "filler");
            }
            std::string Stored = Text;
            const unsigned Kind = Random() % 25;
            if (Kind == 0) // rich text showing the same words
                Stored = "{\\rtf1\\ansi " + Text + "}";
            else if (Kind == 1) // rich text with the needle in a part that is not shown
                Stored = "{\\rtf1\\ansi{\\fonttbl{\\f0 Needle;}}" + Text + "}";
            Plain.push_back(Text);
            Insert.Reset();
            Insert.BindInt64(1, Id);
            if (Random() % 17 == 0) {
                Insert.Bind(2, Null(), ftMemo);
                Plain.back().clear();
            } else {
                Insert.BindText(2, Stored);
            }
            Insert.Execute();
        }
    }
    TTable Memos(nullptr);
    Memos.SetDatabaseName(Temp.Path() + "memos.sqlite");
    Memos.SetTableName("memos");
    Memos.Open();
    ASSERT_EQ(Memos.FieldByName("Body")->DataType(), ftMemo);
    int Scrolls = 0;
    Memos.AfterScroll = [&Scrolls](TDataSet*) { ++Scrolls; };
    for (const char* Needle : {"needle", "NEEDLE", "eedl", "le n", "zzz"}) {
        SCOPED_TRACE(Needle);
        std::string Upper = Needle;
        for (char& C : Upper)
            C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
        std::vector<int> Want, Got;
        for (std::size_t I = 0; I < Plain.size(); ++I) {
            std::string Shown = Plain[I];
            for (char& C : Shown)
                C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
            if (Shown.find(Upper) != std::string::npos)
                Want.push_back(static_cast<int>(I + 1));
        }
        Scrolls = 0;
        Memos.First();
        for (bool First = true;; First = false) {
            if (!LocateFieldValue(First, &Memos, "Body", false, false, mtPartialMatchAny, Needle))
                break;
            Got.push_back(Memos.FieldByName("Id")->AsInteger());
            ASSERT_LE(Got.size(), Want.size());
        }
        EXPECT_EQ(Got, Want);
        // A few scrolls a search, not one a record.
        EXPECT_LT(Scrolls, 3 * static_cast<int>(Want.size()) + 400) << Want.size();
    }
}

} // namespace WwRtfPlainTextTest
