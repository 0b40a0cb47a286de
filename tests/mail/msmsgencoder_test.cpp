// tests/mail/msmsgencoder_test.cpp: the message encoder (round trips and the saved form).
#include "mail/msmsg.h"

#include "platform/rtl/stream.h"
#include "tests/mail/messagetest.h"

#include "tests/support/linesof.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using TestSupport::ReadAll;
using TestSupport::WriteAll;

using TestSupport::LinesOf;

namespace {

// Splits saved text into lines through TStringList, the same line handling the assertions use for
// message lists.
std::vector<std::string> Split(const std::string& Text)
{
    TStringList List;
    List.SetText(Text);
    return LinesOf(&List);
}

// The name is set first so that it picks the type and encoding, and then the raw bytes are
// written.
void AddAttachment(ZevMessage& Message, const std::string& Name, const std::string& Bytes)
{
    ZevAttItem* Item = Message.Attachments()->Add();
    Item->SetFileName(Name);
    Item->Data()->WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

// Saves to memory and returns the bytes, so the saved form can be searched or loaded again.
std::string Save(ZevCustomMessage& Message)
{
    TStringStream Stream;
    Message.SaveToStream(&Stream);
    return Stream.DataString();
}

// Pins the boundaries the encoder draws: 11111111, 22222222, ...
class PinnedBoundaries {
public:
    PinnedBoundaries()
    {
        // Replaces the encoder's static boundary source. Each call returns eight copies of the
        // next digit, so the first draw is 11111111 and the third is 33333333. The lambda holds
        // this, so the object must outlive every save that draws a boundary.
        ZevCustomEncoder::BoundarySource = [this] {
            return std::string(8, static_cast<char>('1' + Next++));
        };
    }
    // Restores the default source so that later tests get their usual boundaries.
    ~PinnedBoundaries() { ZevCustomEncoder::BoundarySource = nullptr; }

private:
    int Next = 0;
};

std::string BinaryBytes()
{
    std::string Bytes;
    for (int I = 0; I < 300; ++I)
        Bytes += static_cast<char>(I * 7);
    return Bytes;
}

// A message with every kind of part the encoder writes.
void Fill(ZevMessage& Message)
{
    Message.Sender()->Name = "J. Random";
    Message.Sender()->Address = "jr@example.org";
    Message.Recipients()->Add("Ann", "ann@example.org");
    Message.Recipients()->Add("B. Bee", "bee@example.org");
    Message.CC()->Add("", "cc@example.org");
    Message.BCC()->Add("", "hidden@example.org");
    Message.SetSubject("Round trip");
    Message.SetPriority(ptHigh);
    // The fixed Date header keeps the saved form the same on every run.
    Message.Headers()->Add("Date: Mon, 1 Jan 2024 10:00:00 +0000");
    Message.Headers()->Add("X-Custom: kept");
    // The body holds a lone dot, an empty line and a line starting with the first pinned boundary,
    // and each must come back unchanged.
    for (const char* Line : {"First line", ".", "", "--11111111 is not a boundary", "last"})
        Message.Body()->Add(Line);
    // "_alt.0" is written as the HTML alternative. The text attachment has a dot line, a tab, high
    // bytes and no final line end, and the .eml one holds a dot line.
    AddAttachment(Message, "_alt.0", "<p>html</p>\r\n");
    AddAttachment(Message, "picture.png", BinaryBytes());
    AddAttachment(Message, "notes.txt", "a=b\r\n.\r\n\ttab \xE9t\xE9\r\nno end");
    AddAttachment(Message, "forward.eml", "From: x@y\r\n\r\nline\r\n.\r\n");
}

} // namespace

TEST(MessageEncoding, RoundTripKeepsFieldsBodiesAndAttachmentBytes)
{
    ZevMessage Original(nullptr);
    Fill(Original);
    const std::string Saved = Save(Original);

    ZevMessage Loaded(nullptr);
    TStringStream Stream(Saved);
    Loaded.LoadFromStream(&Stream);
    EXPECT_EQ(Loaded.Sender()->Name, "J. Random");
    EXPECT_EQ(Loaded.Sender()->Address, "jr@example.org");
    ASSERT_EQ(Loaded.Recipients()->Count(), 2);
    EXPECT_EQ(Loaded.Recipients()->Items(1)->Name, "B. Bee");
    EXPECT_EQ(Loaded.CC()->Items(0)->Address, "cc@example.org");
    // BCC addresses are not written, so none are read back.
    EXPECT_EQ(Loaded.BCC()->Count(), 0); // never written
    EXPECT_EQ(Loaded.Subject(), "Round trip");
    EXPECT_EQ(Loaded.Priority(), ptHigh);
    EXPECT_EQ(Loaded.Headers()->GetFieldValue("X-Custom"), "kept");
    EXPECT_EQ(LinesOf(Loaded.Body()), LinesOf(Original.Body()));
    ASSERT_EQ(Loaded.Attachments()->Count(), 4);
    for (int I = 0; I < 4; ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(Loaded.Attachments()->Items(I)->FileName(),
                  Original.Attachments()->Items(I)->FileName());
        EXPECT_EQ(AttachmentBytes(Loaded.Attachments()->Items(I)),
                  AttachmentBytes(Original.Attachments()->Items(I)));
    }
    EXPECT_EQ(Loaded.ContentType(), "multipart/mixed");
}

TEST(MessageEncoding, SavingLeavesTheMessageUnchanged)
{
    ZevMessage Message(nullptr);
    Fill(Message);
    // Setting text/html and then clearing the attachments sends the second save through the HTML
    // writer. Both saves must leave the body and header lists as they were.
    Message.SetContentType("text/html");
    const std::vector<std::string> Body = LinesOf(Message.Body());
    const std::vector<std::string> Headers = LinesOf(Message.Headers());
    Save(Message);
    Message.Attachments()->Clear();
    Save(Message); // the HTML writer
    EXPECT_EQ(LinesOf(Message.Body()), Body);
    EXPECT_EQ(LinesOf(Message.Headers()), Headers);
}

TEST(MessageEncoding, SavedFormMatchesGoldenFile)
{
    // Pinned boundaries and the fixed Date header make the saved bytes repeatable, so they can be
    // compared with the golden file. With TARNWICK_UPDATE_GOLDEN set, that file is rewritten
    // first.
    PinnedBoundaries Pinned;
    ZevMessage Message(nullptr);
    Fill(Message);
    const std::string Saved = Save(Message);
    const std::string Golden = std::string(TARNWICK_FIXTURES) + "/mail/encoded.eml";
    if (std::getenv("TARNWICK_UPDATE_GOLDEN") != nullptr)
        WriteAll(Golden, Saved);
    EXPECT_EQ(Saved, ReadAll(Golden));
}

TEST(MessageEncoding, BoundaryAvoidsTheMessageText)
{
    PinnedBoundaries Pinned; // 11111111 occurs in the body and is skipped
    ZevMessage Message(nullptr);
    Fill(Message);
    const std::string Saved = Save(Message);
    // The first draw, 11111111, appears in a body line and is skipped, so the outer group takes
    // the second draw.
    EXPECT_NE(Saved.find("boundary=\"22222222\""), std::string::npos);
    EXPECT_NE(Saved.find("boundary=\"33333333\""), std::string::npos); // the alternative group
}

TEST(MessageEncoding, HeaderLinesAsWritten)
{
    ZevMessage Message(nullptr);
    Message.Sender()->Name = "Dr. Who";
    Message.Sender()->Address = "who@example.org";
    Message.Recipients()->Add("St. Ann", "ann@example.org");
    Message.Recipients()->Add("\"Q. Quoted\"", "q@example.org");
    Message.CC()->Add("Mr. C", "c@example.org");
    Message.Body()->Add("x");
    const std::vector<std::string> Lines = Split(Save(Message));
    // Names containing a dot are quoted, and a name already in quotes is not quoted again. A
    // continued address line is indented with ten spaces, and a plain ASCII body is sent as
    // us-ascii 7bit.
    const std::vector<std::string> Expected = {"From:     \"Dr. Who\" <who@example.org>",
                                               "To:       \"St. Ann\" <ann@example.org>,",
                                               "          \"Q. Quoted\" <q@example.org>",
                                               "CC:       \"Mr. C\" <c@example.org>",
                                               "Mime-Version: 1.0",
                                               "Content-Type: text/plain; charset=\"us-ascii\"",
                                               "Content-Transfer-Encoding: 7bit",
                                               "",
                                               "x"};
    EXPECT_EQ(Lines, Expected); // ptNormal: no X-Priority line
}

TEST(MessageEncoding, LongBodyLineIsQuotedPrintable)
{
    ZevMessage Message(nullptr);
    // A 300-character line forces quoted-printable, which the reader must join back into one line.
    Message.Body()->Add(std::string(300, 'y'));
    const std::string Saved = Save(Message);
    EXPECT_NE(Saved.find("Content-Transfer-Encoding: quoted-printable"), std::string::npos);
    ZevMessage Loaded(nullptr);
    TStringStream Stream(Saved);
    Loaded.LoadFromStream(&Stream);
    EXPECT_EQ(LinesOf(Loaded.Body()), LinesOf(Message.Body()));
}

TEST(MessageEncoding, Base64DataInLinesOf76)
{
    ZevMessage Message(nullptr);
    // 114 bytes make 38 three-byte groups, which is 152 base64 characters with no padding: exactly
    // two lines of 76, followed by the empty line that ends the data.
    AddAttachment(Message, "a.bin", std::string(114, 'z'));
    const std::vector<std::string> Lines = Split(Save(Message));
    // The first empty line ends the headers; everything after it is taken as the encoded data.
    const auto Blank = std::find(Lines.begin(), Lines.end(), "");
    ASSERT_NE(Blank, Lines.end());
    const std::vector<std::string> Data(Blank + 1, Lines.end());
    ASSERT_EQ(Data.size(), 3u);
    EXPECT_EQ(Data[0].size(), 76u);
    EXPECT_EQ(Data[1].size(), 76u);
    EXPECT_EQ(Data[2], "");
}

// CR LF, CR and LF each end one line of a text attachment.
TEST(MessageEncoding, EveryLineEndIsOneLineEnd)
{
    ZevMessage Message(nullptr);
    Message.Body()->Add("body");
    // Both a .eml and a .txt attachment are handled as text, and CR, LF and CR LF each come back
    // as one CR LF.
    AddAttachment(Message, "a.eml", "one\rtwo\nthree\r\n\r\nfive\n");
    AddAttachment(Message, "b.txt", "one\rtwo\n\nfour\r\n");
    ZevMessage Loaded(nullptr);
    TStringStream Stream(Save(Message));
    Loaded.LoadFromStream(&Stream);
    ASSERT_EQ(Loaded.Attachments()->Count(), 2);
    EXPECT_EQ(AttachmentBytes(Loaded.Attachments()->Items(0)),
              "one\r\ntwo\r\nthree\r\n\r\nfive\r\n");
    EXPECT_EQ(AttachmentBytes(Loaded.Attachments()->Items(1)), "one\r\ntwo\r\n\r\nfour\r\n");
}

TEST(MessageEncoding, UuencodedRoundTrip)
{
    ZevMessage Message(nullptr);
    Message.SetEncoding(meUU);
    Message.Sender()->Address = "a@b";
    Message.Body()->Add("Text before");
    // The directory part of the name is dropped in the begin line, and a uuencoded message has no
    // Mime-Version header.
    AddAttachment(Message, "/home/me/data.bin", BinaryBytes());
    // 90 bytes fill exactly two full uuencode lines of 45 bytes, so no short last line is written.
    AddAttachment(Message, "exact.bin", std::string(90, 'q'));
    const std::string Saved = Save(Message);
    EXPECT_NE(Saved.find("\r\nbegin 600 data.bin\r\n"), std::string::npos);
    EXPECT_EQ(Saved.find("Mime-Version"), std::string::npos);
    ZevMessage Loaded(nullptr);
    TStringStream Stream(Saved);
    Loaded.LoadFromStream(&Stream);
    EXPECT_EQ(Loaded.Encoding(), meUU);
    EXPECT_EQ(LinesOf(Loaded.Body()), std::vector<std::string>{"Text before"});
    ASSERT_EQ(Loaded.Attachments()->Count(), 2);
    EXPECT_EQ(AttachmentBytes(Loaded.Attachments()->Items(0)), BinaryBytes());
    EXPECT_EQ(AttachmentBytes(Loaded.Attachments()->Items(1)), std::string(90, 'q'));
}

TEST(MessageEncoding, SingleAttachmentAndArticle)
{
    ZevMessage Message(nullptr);
    AddAttachment(Message, "only.pdf", "%PDF-1.4");
    ZevMessage Loaded(nullptr);
    TStringStream Stream(Save(Message));
    Loaded.LoadFromStream(&Stream);
    ASSERT_EQ(Loaded.Attachments()->Count(), 1);
    EXPECT_EQ(Loaded.Attachments()->Items(0)->FileName(), "only.pdf");
    EXPECT_EQ(AttachmentBytes(Loaded.Attachments()->Items(0)), "%PDF-1.4");

    ZevArticle Article(nullptr);
    Article.Sender()->Address = "n@x";
    // The value set through SetNewsGroups is written, not the Newsgroups line added to Headers.
    Article.SetNewsGroups("comp.misc");
    Article.SetSubject("Hello");
    Article.Headers()->Add("Newsgroups: old.group");
    Article.Body()->Add("post");
    const std::vector<std::string> Lines = Split(Save(Article));
    // With no sender name, the From line holds only the bracketed address.
    EXPECT_EQ(Lines[0], "From:      <n@x>");
    EXPECT_EQ(Lines[1], "Newsgroups: comp.misc");
    EXPECT_EQ(Lines[2], "Subject:  Hello");
    EXPECT_EQ(Lines[3], "Mime-Version: 1.0");
}
