#include "platform/net/receivebuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

TEST(ReceiveBuffer, LinesKeepTheBytesAfterTheirEndForTheNextRead)
{
    TReceiveBuffer Buffer;
    Buffer.Append("+OK ready\r\nsecond", 17);
    std::string Line;
    ASSERT_EQ(Buffer.TakeLine(Line, 100), TReceiveBuffer::lrComplete);
    EXPECT_EQ(Line, "+OK ready");
    EXPECT_EQ(Buffer.TakeLine(Line, 100), TReceiveBuffer::lrIncomplete);
    Buffer.Append(" line\r\r\n", 8);
    ASSERT_EQ(Buffer.TakeLine(Line, 100), TReceiveBuffer::lrComplete);
    EXPECT_EQ(Line, "second line"); // every trailing CR goes
    EXPECT_TRUE(Buffer.Empty());
}

TEST(ReceiveBuffer, ALineLongerThanTheLimitIsRefusedWithoutTakingIt)
{
    struct TCase {
        std::string Data;
        TReceiveBuffer::TLineResult Result;
    };
    const std::vector<TCase> Cases = {
        {std::string(8, 'x') + "\r\n", TReceiveBuffer::lrComplete},
        {std::string(8, 'x') + "\n", TReceiveBuffer::lrComplete},
        {std::string(9, 'x') + "\r\n", TReceiveBuffer::lrTooLong},
        {std::string(9, 'x'), TReceiveBuffer::lrIncomplete}, // CR LF may still come
        {std::string(10, 'x'), TReceiveBuffer::lrTooLong},   // no room left for them
        {std::string(8, 'x') + "\r", TReceiveBuffer::lrIncomplete},
    };
    for (const auto& C : Cases) {
        TReceiveBuffer Buffer;
        Buffer.Append(C.Data.data(), C.Data.size());
        std::string Line;
        EXPECT_EQ(Buffer.TakeLine(Line, 8), C.Result) << C.Data;
        if (C.Result != TReceiveBuffer::lrComplete) {
            EXPECT_EQ(Buffer.Size(), C.Data.size());
        }
    }
}

// Reads into the buffer's room (filled in part, or not kept), appends, takes and clears in a
// random order hold exactly the bytes a plain string given the same steps holds.
TEST(ReceiveBuffer, ReadsIntoItsRoomHoldWhatAppendsWould)
{
    std::mt19937 Random(20261216);
    for (int Run = 0; Run < 200; ++Run) {
        TReceiveBuffer Buffer;
        std::string Held;
        for (int Step = 0; Step < 60; ++Step) {
            const auto Size = std::uniform_int_distribution<std::size_t>(0, 20000)(Random);
            std::string Bytes(std::uniform_int_distribution<std::size_t>(0, Size)(Random), ' ');
            for (char& C : Bytes)
                C = "ab\r\n."[Random() % 5];
            switch (Random() % 5) {
            case 0: // a read into room, all of it or part of it kept
            case 1: {
                char* Room = Buffer.Room(Size);
                std::copy(Bytes.begin(), Bytes.end(), Room);
                Buffer.Commit(Bytes.size());
                Held += Bytes;
                break;
            }
            case 2: // a read that failed: room made, nothing kept
                Buffer.Room(Size);
                break;
            case 3:
                Buffer.Append(Bytes.data(), Bytes.size());
                Held += Bytes;
                break;
            default: {
                const auto Taken =
                    std::uniform_int_distribution<std::size_t>(0, Held.size())(Random);
                Buffer.Consume(Taken);
                Held.erase(0, Taken);
                if (Random() % 20 == 0) {
                    Buffer.Clear();
                    Held.clear();
                }
            }
            }
            ASSERT_EQ(std::string(Buffer.Data(), Buffer.Size()), Held)
                << "run " << Run << ", step " << Step;
        }
    }
}

TEST(DataEndScanner, FindsTheEndLineOverEverySplitOfTheBytes)
{
    struct TCase {
        std::string Data;
        std::size_t End; // bytes up to and including the end line; npos: none
    };
    const std::vector<TCase> Cases = {
        {".\r\n", 3}, // an empty body: the end line alone
        {".\r\nnext", 3},
        {"a\r\n.\r\n+OK", 6},
        {"..\r\n.\r\n", 7}, // a stuffed dot line is data
        {"a\r\n.x\r\n.\r\n", 10},
        {"a\r\r\n.\r\n", 7},
        {"a\r\n\r\n.\r\n", 8},
        {"a.\r\n", std::string::npos},
        {"a\r\n.\r", std::string::npos},
        {"\r\n.\n", std::string::npos}, // bare LF ends nothing
        {"Subject: a\rb\r\n\r\nlong line of text\r.\r\n.x\r\n.\r\n+OK", 44},
        {"no end in a long line of text with a CR\r in it\r\n", std::string::npos},
    };
    for (const auto& C : Cases) {
        for (std::size_t Split = 0; Split <= C.Data.size(); ++Split) {
            TDataEndScanner Scanner;
            std::size_t Taken = Scanner.Scan(C.Data.data(), Split);
            if (!Scanner.Found())
                Taken += Scanner.Scan(C.Data.data() + Split, C.Data.size() - Split);
            if (C.End == std::string::npos) {
                EXPECT_FALSE(Scanner.Found()) << C.Data;
                EXPECT_EQ(Taken, C.Data.size());
            } else {
                EXPECT_TRUE(Scanner.Found()) << C.Data << " split at " << Split;
                EXPECT_EQ(Taken, C.End) << C.Data << " split at " << Split;
            }
        }
    }
}

// Random bytes of the end line's own characters, fed in random pieces, against a plain search
// for the end line after the line break the data starts behind.
TEST(DataEndScanner, RandomDataInRandomPiecesEndsWhereThePlainSearchFindsTheEndLine)
{
    std::mt19937 Random(20261216);
    const char Alphabet[] = {'\r', '\n', '.', 'a'};
    for (int Run = 0; Run < 20000; ++Run) {
        std::string Data(std::uniform_int_distribution<std::size_t>(0, 40)(Random), ' ');
        for (char& C : Data)
            C = Alphabet[std::uniform_int_distribution<int>(0, 3)(Random)];
        const std::size_t At = ("\r\n" + Data).find("\r\n.\r\n");
        const std::size_t End = At == std::string::npos ? At : At + 3;
        TDataEndScanner Scanner;
        std::size_t Taken = 0, From = 0;
        while (From < Data.size() && !Scanner.Found()) {
            const std::size_t Piece =
                std::uniform_int_distribution<std::size_t>(1, Data.size() - From)(Random);
            const std::size_t Got = Scanner.Scan(Data.data() + From, Piece);
            ASSERT_LE(Got, Piece) << Data;
            if (!Scanner.Found()) {
                ASSERT_EQ(Got, Piece) << Data;
            }
            Taken += Got;
            From += Piece;
        }
        ASSERT_EQ(Scanner.Found(), End != std::string::npos) << Data;
        if (Scanner.Found()) {
            ASSERT_EQ(Taken, End) << Data;
            // Found stays found: nothing more is taken.
            ASSERT_EQ(Scanner.Scan("\r\n.\r\n", 5), 0U) << Data;
        } else {
            ASSERT_EQ(Taken, Data.size()) << Data;
        }
    }
}
