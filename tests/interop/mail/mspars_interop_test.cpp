// tests/interop/mail/mspars_interop_test.cpp: encoded words in many charsets, and raw bytes of
// any encoding beside them, read as Python's email package reads them.
#include "mail/mspars.h"

#include "tests/interop/mail/childprocess.h"

#include "platform/rtl/strings.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

using TestSupport::RunProgram;

namespace {

const std::string HeaderPeer = std::string(TARNWICK_FIXTURES) + "/../interop/mail/mspars_peer.py";

std::string HeaderFromHex(const std::string& Hex)
{
    std::string Bytes;
    for (std::size_t I = 0; I + 1 < Hex.size(); I += 2)
        Bytes += static_cast<char>(std::stoi(Hex.substr(I, 2), nullptr, 16));
    return Bytes;
}

} // namespace

TEST(HeaderWordsInterop, TextInEveryCharsetReadsAsPythonReadsIt)
{
    const std::vector<std::string> Values = {
        "=?ISO-8859-5?Q?=BF=E0=D8=D2=D5=E2=20=DC=D8=E0?=",
        "=?iso-8859-5?B?wdrY1NrQ?=",
        "=?GB2312?B?xOO6w8rAvec=?=",
        "=?gb2312?B?w+K30beixrE=?=",
        "=?ISO-2022-JP?B?GyRCJDMkcyRLJEEkTxsoQg==?=",
        "=?windows-1256?B?49HNyMcgyMfh2sfh4w==?=",
        "=?windows-1256?Q?=DA=D1=D6?=",
        "=?KOI8-R?Q?=F0=D2=C9=D7=C5=D4?=",
        "=?Big5?B?p0Gmbg==?=",
        "=?EUC-KR?B?vsiz58fPvLy/5A==?=",
        "=?Shift_JIS?B?grGC8YLJgr+CzQ==?=",
        "=?ISO-8859-7?Q?=C3=E5=E9=DC=20=F3=EF=F5?=",
        "=?ISO-8859-8?Q?=F9=EC=E5=ED?=",
        "=?iso-8859-1?Q?caf=E9?=",
        "=?utf-8?Q?Gr=C3=BC=C3=9Fe?=",
        // Characters split between words, and neighbours in different charsets.
        "=?GB2312?B?xA==?= =?GB2312?B?47rD?=",
        "=?utf-8?B?4oI=?=\r\n =?utf-8?B?rA==?=",
        "=?ISO-2022-JP?B?GyRCJDMkcw==?= =?ISO-2022-JP?B?JEskQSRPGyhC?=",
        "=?ISO-2022-JP?B?GyRCJDM=?= =?ISO-2022-JP?B?JHMbKEI=?=",
        "=?ISO-8859-5?B?v+DY0tXi?= =?windows-1256?B?49HNyMc=?=",
    };
    std::vector<std::string> Argv = {"/usr/bin/python3", HeaderPeer};
    Argv.insert(Argv.end(), Values.begin(), Values.end());
    const TestSupport::TProgramResult Python = RunProgram(Argv);
    ASSERT_EQ(Python.ExitCode, 0) << Python.Errors;
    std::istringstream Lines(Python.Output);
    std::string Line;
    std::size_t Index = 0;
    while (std::getline(Lines, Line)) {
        ASSERT_LT(Index, Values.size());
        const std::string Expected = HeaderFromHex(Line);
        EXPECT_FALSE(Expected.empty()) << Values[Index];
        EXPECT_EQ(DecodeHeaderWords(Values[Index]), Expected) << Values[Index];
        ZevHeaders Headers;
        Headers.Add("Subject: " + Values[Index]);
        EXPECT_EQ(Headers.GetFieldValue("Subject"), Expected) << Values[Index];
        ++Index;
    }
    EXPECT_EQ(Index, Values.size());
}

// Header fields as senders write them: raw Windows-1252 (Latin-1) bytes, raw UTF-8, broken
// UTF-8 and encoded words in one value. Each comes back as UTF-8, read as Python's email package
// reads the field, raw bytes that are no UTF-8 taken as Windows-1252.
TEST(HeaderWordsInterop, RawBytesOfAnyEncodingBesideEncodedWordsReadAsPythonReadsThem)
{
    const std::vector<std::string> Words = {
        // plain and raw Windows-1252
        "sale", "Hello", "x=y", "caf\xE9",
        "Gr\xFC\xDF"
        "e",
        "\x80uro", "na\xEFve", "\x93quoted\x94", "\x81", "\xA0nbsp", "\xFF",
        // raw UTF-8, whole and broken
        "caf\xC3\xA9",
        "\xE2\x82\xAC"
        "5",
        "\xF0\x9F\x98\x80", "\xE6\x97\xA5\xE6\x9C\xAC", "\xE2\x82", "\xC3", "\xED\xA0\x80",
        "\xC0\xAF", "\xC3\xA9\xE9",
        // encoded words
        "=?iso-8859-1?Q?Gr=FC=DFe?=", "=?utf-8?B?R3LDvMOfZSDigqw=?=", "=?windows-1252?Q?=80uro?=",
        "=?UTF-8?Q?caf=C3=A9_au_lait?=", "=?iso-8859-1?B?6XTp?="};
    std::mt19937 Random(20270311);
    // Python keeps the blank between two encoded words of a display name, which RFC 2047 drops
    // (and its Subject drops): a name never has two in a row.
    const auto Phrase = [&](bool Name) {
        std::string Text;
        bool LastEncoded = false;
        const int Count = 1 + static_cast<int>(Random() % 6);
        for (int I = 0; I < Count; ++I) {
            std::string Next = Words[Random() % Words.size()];
            while (Name && LastEncoded && Next.rfind("=?", 0) == 0)
                Next = Words[Random() % Words.size()];
            LastEncoded = Next.rfind("=?", 0) == 0;
            Text += (I > 0 ? " " : "") + Next;
        }
        return Text;
    };
    std::vector<std::string> Blocks;
    for (int N = 0; N < 300; ++N)
        Blocks.push_back("Subject: " + Phrase(false) + "\r\nFrom: " + Phrase(true) + " <u" +
                         std::to_string(N) + "@example.com>\r\n");

    std::vector<std::string> Argv = {"/usr/bin/python3", HeaderPeer, "--blocks"};
    for (const std::string& Block : Blocks) {
        std::string Hex;
        for (const unsigned char C : Block) {
            static const char Digits[] = "0123456789abcdef";
            Hex += Digits[C >> 4];
            Hex += Digits[C & 15];
        }
        Argv.push_back(Hex);
    }
    const TestSupport::TProgramResult Python = RunProgram(Argv);
    ASSERT_EQ(Python.ExitCode, 0) << Python.Errors;
    std::istringstream Lines(Python.Output);
    const auto Read = [](const std::string& Hex) { return Hex == "-" ? "" : HeaderFromHex(Hex); };
    std::size_t Index = 0;
    for (std::string Subject, Name, Address; Lines >> Subject >> Name >> Address; ++Index) {
        ASSERT_LT(Index, Blocks.size());
        ZevHeaders Headers;
        Headers.SetText(Blocks[Index]);
        const std::string Decoded = Headers.GetFieldValue("Subject");
        EXPECT_TRUE(IsValidUtf8(Decoded)) << Blocks[Index];
        EXPECT_EQ(Decoded, Read(Subject)) << Blocks[Index];
        std::string EmailAddress, DisplayName;
        SplitMailAddress(Headers.GetFieldValue("From"), EmailAddress, DisplayName);
        EXPECT_EQ(DisplayName, Read(Name)) << Blocks[Index];
        EXPECT_EQ(EmailAddress, Read(Address)) << Blocks[Index];
    }
    EXPECT_EQ(Index, Blocks.size());
}
