// The message component in a component stream: its published properties and the address and
// attachment lists as "Items".
#include "mail/msmsg.h"
#include "mail/msmsgattach.h"
#include "mail/mspars.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "platform/rtl/streamvalues.h"
#include "tests/support/streamroundtrip.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace MessageStreamTest {

// Gives the text dump of the stream written for Root, so that the tests can search it for property
// names and values.
std::string DumpOf(TComponent* Root)
{
    return DumpComponentStream(TestSupport::ComponentStream(Root));
}

TEST(MessageStream, AddressListsStoreTheirPairsAsItemsOnlyWhenNotEmpty)
{
    RegisterClass<ZevMessage>();
    ZevMessage Message(nullptr);
    // With every address list empty, no "Items" property is written at all.
    EXPECT_EQ(DumpOf(&Message).find("Items"), std::string::npos);

    Message.Recipients()->Add("Ann Example", "ann@example.org");
    Message.Recipients()->Add("", "bob@example.org");
    Message.BCC()->Add("Carl", "carl@example.org");
    const std::string Dump = DumpOf(&Message);
    // Each address is written as two strings, name then address, so two entries give four strings
    // in order. An empty name is kept as ''.
    EXPECT_NE(Dump.find("  Recipients.Items = (\n"
                        "    'Ann Example'\n"
                        "    'ann@example.org'\n"
                        "    ''\n"
                        "    'bob@example.org')\n"),
              std::string::npos)
        << Dump;
    // CC has no entries, so no property of it appears.
    EXPECT_EQ(Dump.find("  CC."), std::string::npos) << Dump;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Message));

    // A fresh message read from the same bytes gets the pairs back in order, and the list that was
    // never written stays empty.
    ZevMessage Read(nullptr);
    TStringStream In(TestSupport::ComponentStream(&Message));
    In.ReadComponent(&Read);
    ASSERT_EQ(Read.Recipients()->Count(), 2);
    EXPECT_EQ(Read.Recipients()->Items(0)->Name, "Ann Example");
    EXPECT_EQ(Read.Recipients()->Items(1)->Address, "bob@example.org");
    ASSERT_EQ(Read.BCC()->Count(), 1);
    EXPECT_EQ(Read.CC()->Count(), 0);
}

TEST(MessageStream, TheMessagesOtherPropertiesSurviveAStream)
{
    RegisterClass<ZevMessage>();
    ZevMessage Message(nullptr);
    Message.SetSubject("Hello");
    Message.Sender()->Name = "Dora";
    Message.Sender()->Address = "dora@example.org";
    Message.Body()->Add("one line");
    Message.SetPriority(ptHigh);
    Message.SetCharSet(csISO8859);
    // A message read from a stream takes its attachments' data from their files.
    TestSupport::TTempFolder Folder;
    const std::string File = Folder.Path() + "notes.txt";
    std::ofstream(File) << "attached";
    ZevAttItem* Item = Message.Attachments()->Add();
    Item->SetFileName(File);
    Item->TransferEncoding = 1;
    const std::string Dump = DumpOf(&Message);
    // Each attachment is stored as its file name, a content type string and the transfer encoding
    // number.
    EXPECT_NE(Dump.find("  Attachments.Items = (\n"
                        "    '" +
                        File +
                        "'\n"
                        "    'text/plain'\n"
                        "    1)\n"),
              std::string::npos)
        << Dump;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Message));
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<ZevMessage>()));

    ZevMessage Read(nullptr);
    TStringStream In(TestSupport::ComponentStream(&Message));
    In.ReadComponent(&Read);
    ASSERT_EQ(Read.Attachments()->Count(), 1);
    EXPECT_EQ(Read.Attachments()->Items(0)->TransferEncoding, 1);
    // The data comes from the file on disk, which still exists because the temporary folder lives
    // until the test ends.
    EXPECT_EQ(MemoryText(Read.Attachments()->Items(0)->Data()), "attached");
}

TEST(MessageStream, AnAddressListOfAnotherShapeIsAReadErrorAndLeavesTheListAsItWas)
{
    RegisterClass<ZevMessage>();
    ZevMessage Message(nullptr);
    Message.Recipients()->Add("Ann", "ann@example.org");
    std::string Bytes = TestSupport::ComponentStream(&Message);
    // Finds the address text in the stream bytes, so that it can be overwritten where it stands.
    const std::size_t At = Bytes.find("ann@example.org");
    ASSERT_NE(At, std::string::npos);
    // The address becomes an integer.
    Bytes.replace(At - 2, 17, std::string{static_cast<char>(vaInt8), '\x05'});
    ZevMessage Read(nullptr);
    // A list that already holds an entry shows that a failed read leaves the list as it was, not
    // half-filled or cleared.
    Read.Recipients()->Add("Kept", "kept@example.org");
    TStringStream In(Bytes);
    EXPECT_THROW(In.ReadComponent(&Read), EReadError);
    ASSERT_EQ(Read.Recipients()->Count(), 1);
    EXPECT_EQ(Read.Recipients()->Items(0)->Name, "Kept");
}

} // namespace MessageStreamTest
