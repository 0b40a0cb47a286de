// A stream over bytes it does not own: reads where they lie, writes inside them, never grows.
#include "dataaware/edit/wwpointerstream.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WwPointerStream, ReadsTheBufferWhereItLiesAndSeeksInsideIt)
{
    const std::string Bytes = "one\r\ntwo\r\n";
    // The stream is handed the string's own bytes; Memory returning the same address shows it
    // reads them in place rather than from a copy of its own.
    TPointerStream Stream(static_cast<const void*>(Bytes.data()),
                          static_cast<int64_t>(Bytes.size()));
    EXPECT_EQ(Stream.Size(), 10);
    EXPECT_EQ(Stream.Memory(), Bytes.data());
    char Got[4] = {};
    EXPECT_EQ(Stream.Read(Got, 3), 3);
    EXPECT_EQ(std::string(Got, 3), "one");
    // Four back from the end of 10 bytes lands at 6; the four bytes left there are read, so the
    // next read returns 0.
    EXPECT_EQ(Stream.Seek(-4, soEnd), 6);
    EXPECT_EQ(Stream.Read(Got, 4), 4);
    EXPECT_EQ(Stream.Read(Got, 4), 0) << "at the end";
    EXPECT_THROW(Stream.Seek(-1, soBeginning), EStreamError);

    // Rewound so the string list loads the whole buffer, its two CRLF-ended lines.
    Stream.SetPosition(0);
    TStringList Lines;
    Lines.LoadFromStream(&Stream);
    EXPECT_EQ(Lines.Count(), 2);
    EXPECT_EQ(Lines.Strings(1), "two");
}

TEST(WwPointerStream, WritesStopAtTheEndOfTheBufferAndTheSizeStays)
{
    char Buffer[4] = {'a', 'b', 'c', 'd'};
    TPointerStream Stream(static_cast<void*>(Buffer), 4);
    Stream.SetPosition(2);
    // From position 2 of a 4-byte buffer only two bytes fit, so Write returns 2 and stops at the
    // end.
    EXPECT_EQ(Stream.Write("XYZ", 3), 2);
    EXPECT_EQ(std::string(Buffer, 4), "abXY");
    EXPECT_EQ(Stream.Size(), 4);
    // At the end no byte fits, so WriteBuffer throws; SetSize throws for any other size but
    // accepts the current one.
    EXPECT_THROW(Stream.WriteBuffer("Q", 1), EWriteError);
    EXPECT_THROW(Stream.SetSize(8), EStreamError);
    EXPECT_NO_THROW(Stream.SetSize(4));
}

TEST(WwPointerStream, AReadOnlyBufferRefusesWrites)
{
    const char Buffer[2] = {'a', 'b'};
    TPointerStream Stream(static_cast<const void*>(Buffer), 2);
    // A buffer given as const refuses every write with EStreamError and keeps its bytes.
    EXPECT_THROW(Stream.Write("x", 1), EStreamError);
    EXPECT_EQ(std::string(Buffer, 2), "ab");
}

} // namespace
