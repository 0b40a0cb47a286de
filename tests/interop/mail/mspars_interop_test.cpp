// tests/interop/mail/mspars_interop_test.cpp: encoded words in many charsets read as Python's
// email package reads them.
#include "mail/mspars.h"

#include "tests/interop/mail/childprocess.h"

#include <gtest/gtest.h>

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
