/*
 * Checks the binary form in which filter trees are written for the engine and read back.
 * WriteFilterBlob lays out a ten-byte header, a run of fourteen-byte nodes starting with the root,
 * and then a pool of field names and constant values. ReadFilterBlob rebuilds the tree, or reports
 * why it refuses a blob. The tests build trees with ParseFilterText against the shared orders
 * table or by hand, and compare the writer's bytes with layouts worked out by hand. They also
 * round-trip trees, then corrupt single words of a good blob to show each refusal reason. The
 * header words, as the malformed-blob cases write them, are: version at 0, total size at 2, node
 * count at 4, node area start at 6 and pool start at 8.
 */
#include "platform/db/filterblob.h"

#include "platform/db/bcd.h"
#include "platform/db/dberrors.h"
#include "platform/db/filtertext.h"
#include "platform/rtl/datetime.h"
#include "tests/platform/db/filtertesting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

namespace {

// Parses against the orders table, so field names resolve and each constant takes the type of the
// field it is compared with.
TFilterExpr Parse(const std::string& Text)
{
    return ParseFilterText(Text, FilterTest::OrdersTable());
}

// Writes a 16-bit word little-endian, low byte first, as the blob stores its words. Indexing is
// unchecked, so At must leave two bytes in range.
void Put16(Bytes& Blob, std::size_t At, std::uint16_t Value)
{
    Blob[At] = static_cast<std::uint8_t>(Value);
    Blob[At + 1] = static_cast<std::uint8_t>(Value >> 8);
}

void Put32(Bytes& Blob, std::size_t At, std::uint32_t Value)
{
    for (int I = 0; I < 4; ++I)
        Blob[At + static_cast<std::size_t>(I)] = static_cast<std::uint8_t>(Value >> (8 * I));
}

// Returns the byte offset of a node slot: ten header bytes, then fourteen bytes per node, so slot
// 0 is at 10 and slot 3 at 52. Passing the node count as Slot gives the start of the pool.
std::size_t NodeAt(int Slot)
{
    return 10 + 14 * static_cast<std::size_t>(Slot);
}

} // namespace

TEST(FilterBlob, NameEqualsAWritesTheFiftyNineBytesOfTheCompiler)
{
    // The header says version 1, 59 bytes in all, 3 nodes, node area at 10 and pool at 10 + 3 * 14
    // = 52. Each node holds its class (2 binary, 5 constant, 4 field), its operator and then its
    // operands. A binary node's operands are offsets from the start of the node area, so 28 is
    // slot 2 and 14 is slot 1. The pool holds Name and then 'A', each with its zero, and 52 + 7 =
    // 59.
    const Bytes Expected = {
        1,   0,   59,  0,   3,  0,   10, 0, 52, 0,              // header
        2,   0,   0,   0,   3,  0,   0,  0, 28, 0, 14, 0, 0, 0, // "=": left at 28, right at 14
        5,   0,   0,   0,   14, 0,   0,  0, 1,  0, 2,  0, 5, 0, // "A": string, 2 bytes, at 5
        4,   0,   0,   0,   13, 0,   0,  0, 1,  0, 0,  0, 0, 0, // Name: field 1, name at 0
        'N', 'a', 'm', 'e', 0,  'A', 0,                         // literal pool
    };
    TFilterExpr Tree = Parse("Name = 'A'");
    EXPECT_EQ(WriteFilterBlob(*Tree), Expected);

    TFilterExpr Read;
    ASSERT_EQ(ReadFilterBlob(Expected.data(), Expected.size(), Read), fbeNone);
    EXPECT_EQ(Read->ToText(), "([Name] = 'A')");
    // The reader also keeps the number the writer gave the field node: 1, for the only field.
    EXPECT_EQ(Read->Left->FieldNumber, 1);
}

TEST(FilterBlob, TreesRoundTripWithFieldsNumberedInWritingOrder)
{
    const std::vector<std::string> Texts = {
        "[Qty] > 5 and ([City] = 'Paris' or [City] = 'Rome')",
        "[Price] * 2 + 1 >= [Amount] / 3 - 0.5",
        "not [Notes] is null and [Name] like 'Sm%'",
        "Upper([Name]) = 'SMITH' or Lower([City]) <> 'x'",
        "[Name] = 'Sm*'",
        "[Born] = '2/3/2001' and [At] < '13:14:15' and [Stamp] >= '2001/2/3 04:05:06'",
        "[Paid] = True and [Small] = -7 and [Exact] = 1234.56",
        "[Qty] > 5000000001 or [Qty] < -9223372036854775807",
        "[Last Name] = 'Ñandú, Zoë' or [Name] = ''",
        "[Name] like '100\\%%' escape '\\' or [City] like 'a€_' escape '€'",
    };
    // Each text must survive write, read and a second write byte for byte. This shows the reader
    // keeps every value, type and LIKE escape that the writer needs.
    for (const std::string& Text : Texts) {
        TFilterExpr Tree = Parse(Text);
        Bytes Blob = WriteFilterBlob(*Tree);
        TFilterExpr Read;
        ASSERT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Read), fbeNone) << Text;
        EXPECT_EQ(Read->ToText(), Tree->ToText()) << Text;
        EXPECT_EQ(WriteFilterBlob(*Read), Blob) << Text;
    }
    // Fields count in post-order: Qty, then City twice.
    TFilterExpr Read;
    // Each field node gets its own number, so the second City is 3 rather than sharing 2 with the
    // first.
    Bytes Blob = WriteFilterBlob(*Parse(Texts[0]));
    ASSERT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Read), fbeNone);
    // Read->Left is [Qty] > 5, whose Left is the field. Read->Right is the OR, and each of its
    // sides holds a City comparison with the field on the left.
    EXPECT_EQ(Read->Left->Left->FieldNumber, 1);
    EXPECT_EQ(Read->Right->Left->Left->FieldNumber, 2);
    EXPECT_EQ(Read->Right->Right->Left->FieldNumber, 3);
}

TEST(FilterBlob, ConstantsAreWrittenInTheirTypesEncodings)
{
    struct Case {
        std::string Text;
        int ValueType;
        Bytes Value;
    };
    // The BCD case's expected bytes come from DoubleToBcd rather than a hand-written table, so the
    // conversion must succeed before the cases are built.
    TBcd Bcd;
    ASSERT_EQ(DoubleToBcd(1234.56, 32, 2, Bcd), DBIERR_NONE);
    // Values are little-endian. 258 is 0x0102, stored 02 01 00 00. -2 as a 16-bit word is 0xFFFE.
    // True is two bytes of all ones. Day 366 is 0x016E, and 43,200,000 is 0x02932E00.
    const std::vector<Case> Cases = {
        {"[Qty] = 258", 6, {2, 1, 0, 0}},
        // Past 32 bits: the engine's 64-bit integer, 0x12A05F201.
        {"[Qty] = 5000000001", 18, {0x01, 0xF2, 0x05, 0x2A, 0x01, 0, 0, 0}},
        {"[Qty] = -5000000001", 18, {0xFF, 0x0D, 0xFA, 0xD5, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"[Small] = -2", 5, {0xFE, 0xFF}},
        {"[Paid] = True", 4, {0xFF, 0xFF}},
        {"[Paid] = False", 4, {0, 0}},
        {"[Price] = 1.5", 7, {0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
        // 1 January of year 2 is day 366; noon is 43,200,000 ms.
        {"[Born] = '0002-01-01'", 2, {0x6E, 0x01, 0, 0}},
        {"[At] = '12:00:00'", 10, {0x00, 0x2E, 0x93, 0x02}},
        {"[Exact] = 1234.56", 8, Bytes(Bcd.begin(), Bcd.end())},
    };
    for (const Case& C : Cases) {
        Bytes Blob = WriteFilterBlob(*Parse(C.Text));
        // The constant is the second node; its value follows the field name in the pool.
        std::size_t Node = NodeAt(1);
        // Byte 0 of a node is its class, 5 for a constant. The word at +8 is the value type, +10
        // the size in bytes and +12 the value's offset in the pool.
        EXPECT_EQ(Blob[Node], 5) << C.Text;
        EXPECT_EQ(Blob[Node + 8], C.ValueType) << C.Text;
        EXPECT_EQ(Blob[Node + 10], C.Value.size()) << C.Text;
        // With three nodes, the pool starts where a fourth slot would, at byte 52.
        std::size_t Pool = NodeAt(3);
        // Pool offsets are 16-bit little-endian, so the high byte is shifted in. In these
        // one-field cases the value follows the field name and its zero.
        std::size_t Offset = Blob[Node + 12] | (Blob[Node + 13] << 8);
        EXPECT_EQ(Bytes(Blob.begin() + static_cast<long>(Pool + Offset),
                        Blob.begin() + static_cast<long>(Pool + Offset + C.Value.size())),
                  C.Value)
            << C.Text;
    }
    // A time stamp is the milliseconds since the start of year 1, as a double.
    Bytes Blob = WriteFilterBlob(*Parse("[Stamp] = '0001-01-02 00:00:01'"));
    TFilterExpr Read;
    ASSERT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Read), fbeNone);
    EXPECT_EQ(Read->Right->ValueType, fvTimeStamp);
    // The reader turns the stored double back into a date-time. Converting that to a time stamp
    // splits it into day 2 and 1000 ms into the day.
    TTimeStamp Stamp = DateTimeToTimeStamp(Read->Right->Value.AsDateTime());
    EXPECT_EQ(Stamp.Date, 2);
    EXPECT_EQ(Stamp.Time, 1000);
    const std::size_t Pool = NodeAt(3) + 6; // after "Stamp"
    double MSecs;
    std::memcpy(&MSecs, &Blob[Pool], sizeof MSecs);
    // Day 2 at midnight plus one second is 2 * 86,400,000 + 1000 = 172,801,000 ms. It is stored as
    // the first value after the six bytes of "Stamp" and its zero.
    EXPECT_EQ(MSecs, 2.0 * 86400000 + 1000);
}

TEST(FilterBlob, TextsAreCutAtTwoHundredFiftyFiveCharactersNeverInsideOne)
{
    // These are 300 two-byte UTF-8 characters, 600 bytes, which is over 255 whether counted as
    // characters or as bytes. The cut point therefore shows which unit is counted.
    std::string Long;
    for (int I = 0; I < 300; ++I)
        Long += "é";
    TFilterExpr Tree = TFilterNode::Binary(fxEQ, TFilterNode::Field("Name"),
                                           TFilterNode::Constant(fvString, Long));
    Bytes Blob = WriteFilterBlob(*Tree);
    TFilterExpr Read;
    ASSERT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Read), fbeNone);
    std::string Expected;
    for (int I = 0; I < 255; ++I)
        Expected += "é";
    // The value read back keeps 255 whole characters. A cut at 255 bytes would have split the
    // 128th character.
    EXPECT_EQ(Read->Right->Value.AsString(), Expected);
    // A text that is no UTF-8 reads as Windows-1252.
    Bytes Latin = WriteFilterBlob(*Parse("[Name] = 'x'"));
    // The pool ends with 'x' and its zero, so size - 2 is the 'x'. A lone 0xE9 is not valid UTF-8,
    // so the reader falls back to Windows-1252, where it is é.
    Latin[Latin.size() - 2] = 0xE9;
    ASSERT_EQ(ReadFilterBlob(Latin.data(), Latin.size(), Read), fbeNone);
    EXPECT_EQ(Read->Right->Value.AsString(), "é");
}

TEST(FilterBlob, ThisEnginesOwnNodesHaveTheirDocumentedCodes)
{
    // NOT (Upper(Name) LIKE 'A%') written in post-order: Name, Upper, 'A%', LIKE, NOT.
    TFilterExpr Tree = TFilterNode::Unary(
        fxNOT, TFilterNode::Binary(fxLIKE, TFilterNode::Unary(fxUPPER, TFilterNode::Field("Name")),
                                   TFilterNode::Constant(fvString, "A%")));
    Bytes Blob = WriteFilterBlob(*Tree);
    struct Node {
        int Slot;
        int Class;
        int Operator;
        int Operand; // first word
    };
    // Operand words are node-area offsets: 14 is slot 1, 28 slot 2, 42 slot 3 and 56 slot 4. Each
    // unary node's operand is the next slot. A binary node's right operand is written before its
    // left, as post-order taken backwards requires.
    const std::vector<Node> Nodes = {
        {0, 1, 40, 14}, // NOT of the LIKE
        {1, 2, 32, 42}, // LIKE: Upper at 42, the pattern at 28
        {2, 5, 14, 1},  // 'A%', a string
        {3, 1, 42, 56}, // Upper of the field
        {4, 4, 13, 1},  // Name, field 1
    };
    for (const Node& N : Nodes) {
        std::size_t At = NodeAt(N.Slot);
        EXPECT_EQ(Blob[At], N.Class) << N.Slot;
        EXPECT_EQ(Blob[At + 4], N.Operator) << N.Slot;
        EXPECT_EQ(Blob[At + 8], N.Operand) << N.Slot;
    }
    // This is the LIKE's second operand word, the pattern in slot 2.
    EXPECT_EQ(Blob[NodeAt(1) + 10], 28);
    TFilterExpr Read;
    ASSERT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Read), fbeNone);
    EXPECT_EQ(Read->ToText(), "(NOT (Upper([Name]) LIKE 'A%'))");
    // IS NULL is 41, Lower 43, begins-with 33.
    Tree = TFilterNode::Binary(fxPARTIAL, TFilterNode::Unary(fxLOWER, TFilterNode::Field("Name")),
                               TFilterNode::Constant(fvString, "a"));
    Tree = TFilterNode::Binary(fxOR, std::move(Tree),
                               TFilterNode::Unary(fxISNULL, TFilterNode::Field("Name")));
    // The slots are OR 0, IS NULL 1, Name 2, begins-with 3, 'a' 4, Lower 5, Name 6, so slots 1, 3
    // and 5 show the three operator codes.
    Blob = WriteFilterBlob(*Tree);
    EXPECT_EQ(Blob[NodeAt(1) + 4], 41);
    EXPECT_EQ(Blob[NodeAt(3) + 4], 33);
    EXPECT_EQ(Blob[NodeAt(5) + 4], 43);
    // A LIKE's escape character is its third word; a surrogate there is no character.
    Tree = TFilterNode::Binary(fxLIKE, TFilterNode::Field("Name"),
                               TFilterNode::Constant(fvString, "a!%"));
    // U'!' is 0x21, so the third word of the LIKE node holds 21 00.
    Tree->LikeEscape = U'!';
    Blob = WriteFilterBlob(*Tree);
    EXPECT_EQ(Blob[NodeAt(0) + 12], '!');
    EXPECT_EQ(Blob[NodeAt(0) + 13], 0);
    // The word becomes 0xD821, inside the UTF-16 surrogate range 0xD800 to 0xDFFF, which the
    // reader refuses as a bad value.
    Blob[NodeAt(0) + 13] = 0xD8;
    EXPECT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Read), fbeBadValue);
}

TEST(FilterBlob, MalformedBlobsAreRefusedWithTheirReason)
{
    // ([Name] = 'A*' OR NOT [Qty] IS NULL): the OR in slot 0, then (post-order backwards) the
    // NOT, IS NULL, Qty, the "=", 'A*', Name.
    const Bytes Good = WriteFilterBlob(*Parse("[Name] = 'A*' or not [Qty] is null"));
    // The blob is a 10-byte header and seven 14-byte nodes, then a pool of "Name" (5 bytes with
    // its zero), "A*" (3) and "Qty" (4). The pool is filled in post-order, so Name is at 0, 'A*'
    // at 5 and Qty at 8, and it totals 12 bytes.
    ASSERT_EQ(Good.size(), 10 + 7 * 14 + 5 + 3 + 4u);
    struct Case {
        const char* What;
        std::function<void(Bytes&)> Change;
        std::size_t Available; // 0: the blob's size
        TFilterBlobError Expected;
    };
    // The slots are 0 OR, 1 NOT, 2 IS NULL, 3 Qty, 4 the "=", 5 'A*', 6 Name. Each case changes
    // one copy of Good and names the refusal it expects. An Available below the blob's size hands
    // the reader a short buffer without changing any byte. Operand words must be multiples of 14,
    // lie inside the node area and point past their own node. A left operand equal to the right,
    // or one that skips slot 1 and leaves it unused, breaks the tree shape.
    const std::vector<Case> Cases = {
        {"empty", [](Bytes&) {}, 1, fbeTooShort},
        {"header cut", [](Bytes&) {}, 9, fbeTooShort},
        {"shorter than its size", [](Bytes&) {}, Good.size() - 1, fbeTooShort},
        {"version 2", [](Bytes& B) { Put16(B, 0, 2); }, 0, fbeBadVersion},
        {"size below the header", [](Bytes& B) { Put16(B, 2, 4); }, 0, fbeTooShort},
        {"node area at 12", [](Bytes& B) { Put16(B, 6, 12); }, 0, fbeBadNodeStart},
        {"no nodes", [](Bytes& B) { Put16(B, 4, 0); }, 0, fbeNoNodes},
        {"literal pool misplaced", [](Bytes& B) { Put16(B, 8, 11); }, 0, fbeBadLiteralStart},
        {"more nodes than bytes",
         [](Bytes& B) {
             // A count of 100 nodes needs 1400 node bytes. The pool start is moved to match, so
             // the header agrees with itself and only the blob's real size contradicts it.
             Put16(B, 4, 100);
             Put16(B, 8, 10 + 1400);
         },
         0, fbeBadSize},
        {"node class 3", [](Bytes& B) { Put32(B, NodeAt(0), 3); }, 0, fbeBadNodeClass},
        {"node class 2^32-1", [](Bytes& B) { Put32(B, NodeAt(0), 0xFFFFFFFF); }, 0,
         fbeBadNodeClass},
        {"operator 12", [](Bytes& B) { Put32(B, NodeAt(0) + 4, 12); }, 0, fbeBadOperator},
        {"unary operator on a binary node", [](Bytes& B) { Put32(B, NodeAt(0) + 4, 40); }, 0,
         fbeBadOperator},
        {"binary operator on a unary node", [](Bytes& B) { Put32(B, NodeAt(1) + 4, 10); }, 0,
         fbeBadOperator},
        {"field with operator 14", [](Bytes& B) { Put32(B, NodeAt(6) + 4, 14); }, 0,
         fbeBadOperator},
        {"constant with operator 13", [](Bytes& B) { Put32(B, NodeAt(5) + 4, 13); }, 0,
         fbeBadOperator},
        {"operand off the grid", [](Bytes& B) { Put16(B, NodeAt(0) + 8, 15); }, 0,
         fbeBadNodeOffset},
        {"operand past the nodes", [](Bytes& B) { Put16(B, NodeAt(0) + 8, 7 * 14); }, 0,
         fbeBadNodeOffset},
        {"operand is its parent", [](Bytes& B) { Put16(B, NodeAt(0) + 8, 0); }, 0, fbeBadTreeShape},
        {"operand before its parent", [](Bytes& B) { Put16(B, NodeAt(1) + 8, 0); }, 0,
         fbeBadTreeShape},
        {"one node used twice",
         [](Bytes& B) { Put16(B, NodeAt(0) + 8, static_cast<std::uint16_t>(B[NodeAt(0) + 10])); },
         0, fbeBadTreeShape},
        {"a node never used", [](Bytes& B) { Put16(B, NodeAt(0) + 8, 2 * 14); }, 0,
         fbeBadTreeShape},
        {"name past the pool", [](Bytes& B) { Put16(B, NodeAt(6) + 10, 12); }, 0,
         fbeBadLiteralOffset},
        {"value past the pool", [](Bytes& B) { Put16(B, NodeAt(5) + 12, 10); }, 0,
         fbeBadLiteralOffset},
        {"value type 3", [](Bytes& B) { Put16(B, NodeAt(5) + 8, 3); }, 0, fbeBadValueType},
        {"double of 3 bytes",
         [](Bytes& B) {
             // Type 7 is the double's, and a double needs eight bytes, so three is a bad size.
             Put16(B, NodeAt(5) + 8, 7);
             Put16(B, NodeAt(5) + 10, 3);
         },
         0, fbeBadValueSize},
        {"string of no bytes", [](Bytes& B) { Put16(B, NodeAt(5) + 10, 0); }, 0, fbeBadValueSize},
        {"string without its zero", [](Bytes& B) { Put16(B, NodeAt(5) + 10, 2); }, 0, fbeBadValue},
        {"string with a zero inside", [](Bytes& B) { Put16(B, NodeAt(5) + 12, 0); }, 0,
         fbeBadValue},
        {"date of day 0",
         [](Bytes& B) {
             Put16(B, NodeAt(5) + 8, 2);
             Put16(B, NodeAt(5) + 10, 4);
             Put16(B, NodeAt(5) + 12, 4); // the zero after "Name" and three bytes after it
             // The pool is the last 12 bytes, so size - 8 to size - 6 are pool bytes 4 to 6. Byte
             // 7 is already a zero, so all four date bytes are zero: day 0, which no date has.
             B[B.size() - 8] = 0;
             B[B.size() - 7] = 0;
             B[B.size() - 6] = 0;
         },
         0, fbeBadValue},
    };
    // Each case starts from a fresh copy of Good, so changes do not accumulate.
    for (const Case& C : Cases) {
        Bytes Blob = Good;
        C.Change(Blob);
        // The output starts non-null, so the check after the read shows that a refused blob clears
        // it rather than leaving it as it was.
        TFilterExpr Tree = TFilterNode::Field("left over");
        EXPECT_EQ(ReadFilterBlob(Blob.data(), C.Available ? C.Available : Blob.size(), Tree),
                  C.Expected)
            << C.What;
        EXPECT_EQ(Tree, nullptr) << C.What;
    }
    // Each refusal maps to an engine error code and to a fixed message.
    EXPECT_EQ(FilterBlobErrorCode(fbeBadValue), DBIERR_INVALIDPARAM);
    EXPECT_EQ(FilterBlobErrorCode(fbeNone), DBIERR_NONE);
    EXPECT_EQ(FilterBlobErrorText(fbeBadTreeShape), "filter blob nodes do not form a tree");
}

TEST(FilterBlob, EveryShortenedBlobIsRefusedAndNestingHasALimit)
{
    const Bytes Good = WriteFilterBlob(*Parse("[Name] like 'A%' and [Qty] + 1 > 2"));
    // Every prefix, from 0 bytes to one short of the whole, must be reported as too short and
    // never with another reason.
    for (std::size_t Size = 0; Size < Good.size(); ++Size) {
        Bytes Cut(Good.begin(), Good.begin() + static_cast<long>(Size));
        TFilterExpr Tree;
        EXPECT_EQ(ReadFilterBlob(Cut.data(), Cut.size(), Tree), fbeTooShort) << Size;
    }
    TFilterExpr Deep = TFilterNode::Field("Paid");
    // MaxFilterNesting NOTs over one field are refused as too deep. With one NOT fewer the blob
    // reads, so the limit is exact.
    for (int I = 0; I < MaxFilterNesting; ++I)
        Deep = TFilterNode::Unary(fxNOT, std::move(Deep));
    Bytes Blob = WriteFilterBlob(*Deep);
    TFilterExpr Tree;
    EXPECT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Tree), fbeTooDeep);
    TFilterExpr Shallower = TFilterNode::Field("Paid");
    for (int I = 1; I < MaxFilterNesting; ++I)
        Shallower = TFilterNode::Unary(fxNOT, std::move(Shallower));
    Blob = WriteFilterBlob(*Shallower);
    EXPECT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Tree), fbeNone);
    // A run of one kind nests once, however long.
    TFilterExpr Run = TFilterNode::Field("Paid");
    for (int I = 0; I < 1000; ++I)
        Run = TFilterNode::Binary(fxOR, std::move(Run), TFilterNode::Field("Paid"));
    Blob = WriteFilterBlob(*Run);
    ASSERT_EQ(ReadFilterBlob(Blob.data(), Blob.size(), Tree), fbeNone);
    // The chain has 1001 field nodes and 1000 OR nodes, and the nesting limit does not refuse it.
    EXPECT_EQ(Tree->CountNodes(), 2001);
}
