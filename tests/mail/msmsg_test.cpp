// tests/mail/msmsg_test.cpp: the message model and the decoding of stored messages.
#include "mail/msmsg.h"

#include "mail/mailerrors.h"
#include "tests/mail/messagetest.h"
#include "tests/support/linesof.h"
#include "tests/support/tempfolder.h"

#include "platform/rtl/stream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using TestSupport::ReadAll;
using TestSupport::TempFolderTest;
using TestSupport::WriteAll;

using TestSupport::LinesOf;

namespace {

// Turns each LF into CR LF so test messages can be written with bare LF, for example "a\nb"
// becomes "a\r\nb". Text that already holds CR LF would gain a second CR, so the inputs here use
// LF only.
std::string Crlf(const std::string& Text)
{
    std::string Result;
    for (const char C : Text) {
        if (C == '\n')
            Result += '\r';
        Result += C;
    }
    return Result;
}

// Builds a message and decodes Text from a string stream. Every decoding test goes through this,
// so the message sees exactly the given bytes with no file in between.
std::unique_ptr<ZevMessage> Load(const std::string& Text)
{
    auto Message = std::make_unique<ZevMessage>(nullptr);
    TStringStream Stream(Text);
    Message->LoadFromStream(&Stream);
    return Message;
}

// Renders bytes so a golden description stays printable and diffable. Control bytes, bytes 127 and
// up, and the backslash become \x with two uppercase hex digits: 0xFF gives "\xFF" and a backslash
// gives "\x5C". Each LF is written as "\n" followed by a real line break and six spaces, so the
// data keeps its lines in the golden file.
std::string Escaped(const std::string& Bytes)
{
    static const char Hex[] = "0123456789ABCDEF";
    std::string Result;
    for (const char C : Bytes) {
        const auto B = static_cast<unsigned char>(C);
        if (B == '\n')
            Result += "\\n\n      ";
        else if (B < 32 || B >= 127 || B == '\\') {
            Result += "\\x";
            Result += Hex[B >> 4];
            Result += Hex[B & 15];
        } else
            Result += C;
    }
    return Result;
}

// What a golden file records of a decoded message.
std::string Describe(ZevMessage* Message)
{
    // Every line written here is part of each .expected file, so changing its wording or order
    // means regenerating all golden files with TARNWICK_UPDATE_GOLDEN set.
    std::string Result = "content-type: " + Message->ContentType() + "\n";
    Result += std::string("encoding: ") + (Message->Encoding() == meUU ? "uu" : "mime") + "\n";
    Result += "subject: " + Message->Subject() + "\n";
    for (const std::string& Line : LinesOf(Message->Body()))
        Result += "body| " + Line + "\n";
    // Attachments are described in list order: name, content type and transfer-encoding number,
    // then the escaped bytes.
    for (int I = 0; I < Message->Attachments()->Count(); ++I) {
        const ZevAttItem* Item = Message->Attachments()->Items(I);
        Result += "attachment: " + Item->FileName() + " " + Item->ContentType + " " +
                  std::to_string(Item->TransferEncoding) + "\n";
        Result += "data: " + Escaped(AttachmentBytes(Item)) + "\n";
    }
    return Result;
}

// A multipart message shared by several tests. It has a preamble and an epilogue around two parts,
// an encoded-word subject, a To line with two addresses and a base64 attachment. Crlf gives it the
// CR LF line ends of a stored message.
const std::string MixedMessage = Crlf("From: \"Ann Example\" <ann@example.org>\n"
                                      "To: bob@example.org, Carl <carl@example.org>\n"
                                      "CC: dee@example.org\n"
                                      "Subject: =?utf-8?q?Gr=C3=BC=C3=9Fe?=\n"
                                      "MIME-Version: 1.0\n"
                                      "Content-Type: multipart/mixed; boundary=\"XyZ\"\n"
                                      "\n"
                                      "This is the preamble.\n"
                                      "--XyZ\n"
                                      "Content-Type: text/plain\n"
                                      "\n"
                                      "Hello Bob,\n"
                                      "\n"
                                      "see the file.\n"
                                      "\n"
                                      "--XyZ\n"
                                      "Content-Type: application/octet-stream\n"
                                      "Content-Transfer-Encoding: base64\n"
                                      "Content-Disposition: attachment; filename=\"data.bin\"\n"
                                      "\n"
                                      "AAEC/w==\n"
                                      "--XyZ--\n"
                                      "epilogue\n");

} // namespace

TEST(MessageDecoding, PlainTextLosesOnlyTheFinalDotLine)
{
    // The body ends with a line holding only a dot, and that line is dropped. The ".. two" line is
    // kept as written, and the empty line before the dot stays.
    auto Message = Load(Crlf("From: a@b.c\nSubject: Hi\n\nLine one\n.. two\n\n.\n"));
    EXPECT_EQ(LinesOf(Message->Body()), (std::vector<std::string>{"Line one", ".. two", ""}));
    EXPECT_EQ(Message->Subject(), "Hi");
    EXPECT_EQ(Message->Sender()->Address, "a@b.c");
    // With no Content-Type header the message reports text/plain.
    EXPECT_EQ(Message->ContentType(), "text/plain");
}

TEST(MessageDecoding, MixedMessageGivesTextFieldsAndAttachmentBytes)
{
    auto Message = Load(MixedMessage);
    // The preamble, the epilogue and the empty line before the next boundary are not part of the
    // body, so the four lines of the text part give three.
    EXPECT_EQ(LinesOf(Message->Body()),
              (std::vector<std::string>{"Hello Bob,", "", "see the file."}));
    ASSERT_EQ(Message->Attachments()->Count(), 1);
    const ZevAttItem* Item = Message->Attachments()->Items(0);
    EXPECT_EQ(Item->FileName(), "data.bin");
    // The expected bytes are written out directly, including a zero byte, so a decoder that
    // stopped at a NUL would fail here.
    EXPECT_EQ(AttachmentBytes(Item), std::string("\x00\x01\x02\xFF", 4));
    EXPECT_EQ(Message->Sender()->Name, "Ann Example");
    // The one To line lists two addresses and is split at the comma; the second keeps its display
    // name apart from its address.
    ASSERT_EQ(Message->Recipients()->Count(), 2);
    EXPECT_EQ(Message->Recipients()->Items(1)->Name, "Carl");
    EXPECT_EQ(Message->Recipients()->Items(1)->Address, "carl@example.org");
    ASSERT_EQ(Message->CC()->Count(), 1);
    // The encoded-word subject comes back as UTF-8 bytes. The literal is split in two because "e"
    // is a hex digit and would otherwise extend the \x9F escape.
    EXPECT_EQ(Message->Subject(), "Gr\xC3\xBC\xC3\x9F"
                                  "e");
    EXPECT_EQ(Message->ContentType(), "multipart/mixed");
}

TEST(MessageDecoding, LoadingAgainReplacesTheMessage)
{
    // Loading a second time into the same object must clear what the first load left; appending
    // would double these counts to 2, 4 and 6.
    auto Message = Load(MixedMessage);
    TStringStream Again(MixedMessage);
    Message->LoadFromStream(&Again);
    EXPECT_EQ(Message->Attachments()->Count(), 1);
    EXPECT_EQ(Message->Recipients()->Count(), 2);
    EXPECT_EQ(Message->Body()->Count(), 3);
}

TEST(MessageDecoding, AlternativePartsBecomeBodyAndAltAttachment)
{
    auto Message = Load(Crlf("MIME-Version: 1.0\n"
                             "Content-Type: multipart/alternative; boundary=b1\n"
                             "\n"
                             "--b1\n"
                             "Content-Type: text/plain; charset=us-ascii\n"
                             "\n"
                             "Plain\n"
                             "--b1\n"
                             "Content-Type: text/html\n"
                             "Content-Transfer-Encoding: quoted-printable\n"
                             "\n"
                             "<p>Gr=FC=DF</p>\n"
                             "--b1--\n"));
    // In a multipart/alternative group the plain part becomes the body. The HTML part is kept as
    // an attachment named "_alt.0", with its quoted-printable data decoded to raw bytes.
    EXPECT_EQ(LinesOf(Message->Body()), std::vector<std::string>{"Plain"});
    ASSERT_EQ(Message->Attachments()->Count(), 1);
    EXPECT_EQ(Message->Attachments()->Items(0)->FileName(), "_alt.0");
    EXPECT_EQ(Message->Attachments()->Items(0)->ContentType, "text/html");
    EXPECT_EQ(AttachmentBytes(Message->Attachments()->Items(0)), "<p>Gr\xFC\xDF</p>");
    EXPECT_EQ(Message->ContentType(), "multipart/alternative");
}

// Messages the decoder once read wrongly: parts after a one-part alternative group were
// skipped, a part decoded by its name's type instead of its encoding, base64 text bodies went
// into attachments.
TEST(MessageDecoding, KeepsEveryPartOfUnusualLayouts)
{
    // Each case lists the expected body lines, the attachment names in order and each attachment's
    // bytes; empty vectors mean no body or no attachments.
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<std::string> Body;
        std::vector<std::string> Names;
        std::vector<std::string> Bytes;
    };
    // A part with no headers at all, as in the second case, is taken as the body. An empty text
    // part, as in the fourth case, gives no body line but does not stop the attachment after it.
    const std::vector<Case> Cases = {
        {"outer parts after a closed alternative group",
         Crlf("MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=out\n\n--out\n"
              "Content-Type: multipart/alternative; boundary=in\n\n--in\n"
              "Content-Type: text/plain\n\nText\n--in--\n\n--out\n"
              "Content-Type: application/pdf; name=a.pdf\nContent-Transfer-Encoding: base64\n\n"
              "JVBE\n--out--\n"),
         {"Text"},
         {"a.pdf"},
         {"%PD"}},
        {"a text file in base64 named by its disposition",
         Crlf("MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=B\n\n--B\n\nBody\n--B\n"
              "Content-Type: text/plain\nContent-Transfer-Encoding: base64\n"
              "Content-Disposition: attachment; filename=\"notes.txt\"\n\nYT1iCg==\n--B--\n"),
         {"Body"},
         {"notes.txt"},
         {"a=b\n"}},
        {"a base64 text body",
         Crlf("MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=B\n\n--B\n"
              "Content-Type: text/plain; charset=utf-8\nContent-Transfer-Encoding: base64\n\n"
              "SGVsbG8NCldvcmxkDQo=\n--B--\n"),
         {"Hello", "World"},
         {},
         {}},
        {"an empty text part before an attachment",
         Crlf(
             "MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=B\n\n--B\n"
             "Content-Type: text/plain\n\n--B\nContent-Type: text/plain; name=x.txt\n\nx\n--B--\n"),
         {},
         {"x.txt"},
         {"x"}},
        {"a part that is not text first",
         Crlf("MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=B\n\n--B\n"
              "Content-Type: image/png; name=p.png\nContent-Transfer-Encoding: quoted-printable\n\n"
              "=89PNG\n--B--\n"),
         {},
         {"p.png"},
         {"\x89PNG"}},
    };
    for (const Case& C : Cases) {
        // Adds the case name to any failure in this iteration, since all cases share the same
        // assertions.
        SCOPED_TRACE(C.Name);
        auto Message = Load(C.Text);
        EXPECT_EQ(LinesOf(Message->Body()), C.Body);
        std::vector<std::string> Names;
        std::vector<std::string> Bytes;
        // Names and bytes are gathered into vectors so that one comparison shows the whole list on
        // failure.
        for (int I = 0; I < Message->Attachments()->Count(); ++I) {
            Names.push_back(Message->Attachments()->Items(I)->FileName());
            Bytes.push_back(AttachmentBytes(Message->Attachments()->Items(I)));
        }
        EXPECT_EQ(Names, C.Names);
        EXPECT_EQ(Bytes, C.Bytes);
    }
}

TEST(MessageDecoding, SinglePartAttachmentAndHtmlText)
{
    // A single-part message whose only content is an attachment. The disposition gives the name,
    // and the trailing dot line ends the data instead of being read as base64.
    auto Attachment = Load(Crlf("MIME-Version: 1.0\nContent-Type: application/zip\n"
                                "Content-Transfer-Encoding: base64\n"
                                "Content-Disposition: attachment; filename=z.zip\n\nUEsD\n.\n"));
    ASSERT_EQ(Attachment->Attachments()->Count(), 1);
    EXPECT_EQ(Attachment->Attachments()->Items(0)->FileName(), "z.zip");
    EXPECT_EQ(AttachmentBytes(Attachment->Attachments()->Items(0)), "PK\x03");

    // The "=" at a line end is a soft break, so the two lines join into one, and "=3D" becomes
    // "=".
    auto Html = Load(Crlf("MIME-Version: 1.0\nContent-Type: text/html\n"
                          "Content-Transfer-Encoding: quoted-printable\n\n<b>x=3D1</b>=\n!\n"));
    EXPECT_EQ(LinesOf(Html->Body()), std::vector<std::string>{"<b>x=1</b>!"});
    EXPECT_EQ(Html->ContentType(), "text/html");
    // No charset parameter is given, and the reported charset is csISO8859.
    EXPECT_EQ(Html->CharSet(), csISO8859);
}

TEST(MessageDecoding, AutoconvertedTextIsDecodedOnlyWhenConvertedToQuotedPrintable)
{
    // Only the X-MIME-Autoconverted value differs between the two loads. The text is decoded when
    // the conversion went to quoted-printable, and left as "a=3Db" when it went from it.
    const std::string Head = "MIME-Version: 1.0\nContent-Type: text/plain\nX-MIME-Autoconverted: ";
    EXPECT_EQ(LinesOf(Load(Crlf(Head + "from 8bit to quoted-printable by x\n\na=3Db\n"))->Body()),
              std::vector<std::string>{"a=b"});
    EXPECT_EQ(LinesOf(Load(Crlf(Head + "from quoted-printable to 8bit by x\n\na=3Db\n"))->Body()),
              std::vector<std::string>{"a=3Db"});
}

TEST(MessageDecoding, PriorityAndReturnReceipt)
{
    struct Case {
        std::string Value;
        TPriority Priority;
    };
    // "1" and "1 (Highest)" both map to high, so text after the digit does not change the result.
    // "5" maps to low, and both "3" and an empty value map to normal.
    const std::vector<Case> Cases = {
        {"1", ptHigh}, {"1 (Highest)", ptHigh}, {"5", ptLow}, {"3", ptNormal}, {"", ptNormal}};
    for (const Case& C : Cases) {
        auto Message = Load(Crlf("X-Priority: " + C.Value + "\n\nx\n"));
        EXPECT_EQ(Message->Priority(), C.Priority) << C.Value;
        // No Return-Receipt-To header appears in these cases, so the flag must stay false.
        EXPECT_FALSE(Message->ReturnReceipt());
    }
    EXPECT_TRUE(Load(Crlf("Return-Receipt-To: <a@b>\n\nx\n"))->ReturnReceipt());
}

TEST(MessageDecoding, ArticleFields)
{
    // The article reads the news fields: Newsgroups through NewsGroups(), and Path and Message-ID
    // into public members.
    ZevArticle Article(nullptr);
    TStringStream Stream(Crlf("From: N <n@x.org>\nNewsgroups: comp.lang\nPath: a!b\n"
                              "Message-ID: <1@x>\nSubject: S\n\nText\n"));
    Article.LoadFromStream(&Stream);
    EXPECT_EQ(Article.NewsGroups(), "comp.lang");
    EXPECT_EQ(Article.Path, "a!b");
    EXPECT_EQ(Article.MessageID, "<1@x>");
    EXPECT_EQ(LinesOf(Article.Body()), std::vector<std::string>{"Text"});
}

// The behaviour that only this system defines, against golden descriptions.
TEST(MessageDecoding, MatchesGoldenFiles)
{
    const std::string Folder = std::string(TARNWICK_FIXTURES) + "/mail/";
    // With TARNWICK_UPDATE_GOLDEN set, each .expected file is rewritten from the current output
    // before the comparison. The test then passes, so the written files have to be checked by
    // hand.
    const bool Update = std::getenv("TARNWICK_UPDATE_GOLDEN") != nullptr;
    for (const char* Name : {"missing-boundary", "uuencoded", "nested", "uuencoded-mime",
                             "unclosed-alternative", "bad-base64"}) {
        SCOPED_TRACE(Name);
        const std::string Input = ReadAll(Folder + Name + ".eml");
        // An ASSERT ends the whole test, so an empty fixture stops the remaining names too,
        // instead of comparing a description of an empty input.
        ASSERT_FALSE(Input.empty());
        auto Message = Load(Input);
        const std::string Actual = Describe(Message.get());
        if (Update)
            WriteAll(Folder + Name + ".expected", Actual);
        EXPECT_EQ(Actual, ReadAll(Folder + Name + ".expected"));
    }
}

TEST(MessageDecoding, ErrorReportKeepsTheWholeInput)
{
    // The boundary named in the header never appears in the body, so decoding fails.
    const std::string Input =
        Crlf("MIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=none\n\nno parts\n");
    auto Message = Load(Input);
    // On a decoding failure the body becomes a fixed three-line report, and the untouched input is
    // attached as original.eml byte for byte.
    EXPECT_EQ(LinesOf(Message->Body()),
              (std::vector<std::string>{
                  "The following error has been occured while processing the message:",
                  "Cannot find boundary", "The original message will be stored as an attachment"}));
    ASSERT_EQ(Message->Attachments()->Count(), 1);
    const ZevAttItem* Item = Message->Attachments()->Items(0);
    EXPECT_EQ(Item->FileName(), "original.eml");
    EXPECT_EQ(Item->ContentType, "message/rfc822");
    EXPECT_EQ(AttachmentBytes(Item), Input);
}

TEST(MessageDecoding, LinesKeepTheirLengthAndZeroBytes)
{
    // The input holds a 40000-character line, a lone CR, a lone LF and a line with a NUL in the
    // middle. Each ending splits a line, and no line is cut short or stopped at the zero byte.
    const std::string Long(40000, 'x');
    const std::string Nul("nul\0byte", 8);
    auto Message = Load("Subject: s\r\n\r\n" + Long + "\rsecond\nthird\r\n" + Nul + "\r\n");
    // Using EXPECT_TRUE on == keeps a failure from printing the 40000-character line.
    EXPECT_TRUE(LinesOf(Message->Body()) ==
                (std::vector<std::string>{Long, "second", "third", Nul}));
}

TEST(MessageModel, ContentTypeFollowsBodyAndAttachments)
{
    ZevMessage Message(nullptr);
    // ContentType is derived from the parts when none was read or set. An empty message gives
    // text/plain, a lone "_htmbody.htm" attachment gives text/html, and any other lone attachment
    // gives that attachment's own type.
    EXPECT_EQ(Message.ContentType(), "text/plain");
    Message.Attachments()->Add()->SetFileName("_htmbody.htm");
    EXPECT_EQ(Message.ContentType(), "text/html");
    Message.Attachments()->Items(0)->SetFileName("pic.png");
    EXPECT_EQ(Message.ContentType(), Message.Attachments()->Items(0)->ContentType);
    Message.Body()->Add("text");
    // Body text plus an attachment gives multipart/mixed. An attachment named "_ALT.1" gives
    // multipart/alternative, so the "_alt." match ignores case.
    EXPECT_EQ(Message.ContentType(), "multipart/mixed");
    Message.Attachments()->Items(0)->SetFileName("_ALT.1");
    EXPECT_EQ(Message.ContentType(), "multipart/alternative");
    Message.Attachments()->Clear();
    EXPECT_EQ(Message.ContentType(), "multipart/mixed"); // stored by the reading before
    Message.SetContentType("Text/RTF");
    // SetContentType lowers the case, and setting the encoding to meUU then makes ContentType
    // empty.
    EXPECT_EQ(Message.ContentType(), "text/rtf");
    Message.SetEncoding(meUU);
    EXPECT_EQ(Message.ContentType(), "");
}

TEST(MessageModel, AttachmentNameSetsTypeAndEncoding)
{
    struct Case {
        std::string Name;
        Byte Encoding;
    };
    // The extension picks the transfer encoding: text and HTML are quoted-printable, a stored
    // message is left unencoded, and an image is base64.
    const std::vector<Case> Cases = {{"a.txt", teQuotedPrintable},
                                     {"a.htm", teQuotedPrintable},
                                     {"a.eml", teNone},
                                     {"a.png", teBase64}};
    for (const Case& C : Cases) {
        ZevAttItem Item;
        Item.SetFileName(C.Name);
        EXPECT_EQ(Item.TransferEncoding, C.Encoding) << C.Name;
    }
    ZevAttItem Item;
    Item.ContentType = "x/y";
    // An empty name keeps the content type already set.
    Item.SetFileName("");
    EXPECT_EQ(Item.ContentType, "x/y");
}

TEST(MessageModel, ValidateNamesTheMissingField)
{
    ZevMessage Message(nullptr);
    // Returns the EMessageError text from Validate, or an empty string when validation passes;
    // other exceptions are not caught.
    auto Fails = [](ZevCustomMessage& M) -> std::string {
        try {
            M.Validate();
        } catch (const EMessageError& E) {
            return E.Message();
        }
        return "";
    };
    // Checks run in order, sender address first. A BCC entry with only a name does not count as a
    // recipient, while one with an address does.
    EXPECT_EQ(Fails(Message), "The address of sender is required");
    Message.Sender()->Address = "a@b";
    Message.BCC()->Add("Only Name", "");
    EXPECT_EQ(Fails(Message), "At least one Recipient, CC or BCC must be entered");
    Message.BCC()->Add("", "c@d");
    EXPECT_EQ(Fails(Message), "");

    ZevArticle Article(nullptr);
    Article.Sender()->Address = "a@b";
    // An article is checked for a newsgroup first and then for a subject.
    EXPECT_EQ(Fails(Article), "Newsgroup header is required");
    Article.SetNewsGroups("g");
    EXPECT_EQ(Fails(Article), "Subject header is required");
}

TEST(MessageModel, ClearResetsEveryField)
{
    auto Message = Load(Crlf("From: a@b\nTo: c@d\nX-Priority: 1\nReturn-Receipt-To: a@b\n"
                             "Subject: s\n\nbody\n"));
    // After Clear every list is empty, the sender address and subject are cleared, and priority
    // and the receipt flag return to their defaults.
    Message->Clear();
    EXPECT_EQ(Message->Body()->Count(), 0);
    EXPECT_EQ(Message->Recipients()->Count(), 0);
    EXPECT_EQ(Message->Headers()->Count(), 0);
    EXPECT_EQ(Message->Subject(), "");
    EXPECT_EQ(Message->Sender()->Address, "");
    EXPECT_EQ(Message->Priority(), ptNormal);
    EXPECT_FALSE(Message->ReturnReceipt());
}

// File tests use the Folder that TempFolderTest supplies.
class MessageFiles : public TempFolderTest {};

TEST_F(MessageFiles, LoadFromFileAndMissingFile)
{
    WriteAll(Folder + "msg_0.eml", MixedMessage);
    ZevMessage Message(nullptr);
    Message.LoadFromFile(Folder + "msg_0.eml");
    EXPECT_EQ(Message.Attachments()->Count(), 1);
    // A file that does not exist throws EFOpenError.
    EXPECT_THROW(Message.LoadFromFile(Folder + "msg_1.eml"), EFOpenError);
}

// Names come from the message: none may reach outside the folder or replace a file.
TEST_F(MessageFiles, SavedAttachmentsStayInTheFolder)
{
    std::filesystem::create_directory(Folder + "out");
    const std::string Out = Folder + "out/";
    // This existing file has a name that one case reuses, and it must keep its content.
    WriteAll(Out + "taken.txt", "mine");
    ZevMessage Message(nullptr);
    struct Case {
        std::string Name;
        std::string Saved;
    };
    const std::vector<Case> Cases = {{"../../escape.txt", "escape.txt"},
                                     {"..\\..\\win.txt", "win.txt"},
                                     {"..", "att.2"},
                                     {"/etc/passwd", "passwd"},
                                     {"", "att.4"},
                                     {"taken.txt", "taken (2).txt"},
                                     {"same", "same"},
                                     {"same", "same (2)"},
                                     {"bad\nname", "att.8"}};
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        ZevAttItem* Item = Message.Attachments()->Add();
        Item->SetFileName(Cases[I].Name);
        // Each attachment holds "#" and one byte taken from the index, so each saved file can be
        // matched to its case.
        Item->Data()->WriteBuffer("#", 1);
        Item->Data()->WriteBuffer(&I, 1);
    }
    // The written paths come back in attachment order.
    const std::vector<std::string> Written = Message.SaveAttachments(Out);
    ASSERT_EQ(Written.size(), Cases.size());
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        EXPECT_EQ(Written[I], Out + Cases[I].Saved);
        EXPECT_EQ(ReadAll(Written[I]), "#" + std::string(1, static_cast<char>(I)));
    }
    EXPECT_EQ(ReadAll(Out + "taken.txt"), "mine");
    std::size_t Count = 0;
    // Only the "out" folder may be in Folder, so no name escaped upward.
    for (const auto& Entry : std::filesystem::directory_iterator(Folder)) {
        (void)Entry;
        ++Count;
    }
    EXPECT_EQ(Count, 1u); // only "out"
    Count = 0;
    // Out must hold the nine saved files plus taken.txt.
    for (const auto& Entry : std::filesystem::directory_iterator(Out)) {
        (void)Entry;
        ++Count;
    }
    EXPECT_EQ(Count, Cases.size() + 1); // no temporary file left
}
