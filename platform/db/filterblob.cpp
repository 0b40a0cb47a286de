/*
 * Converts a filter expression tree to and from the engine's filter blob. The blob is a 10-byte
 * header, an array of 14-byte nodes and a pool of literals, with every integer little-endian.
 * TBlobWriter emits operands before their node and hands out slots from the end downward, so each
 * operand sits in a later slot than its parent and the root lands in slot 0. TBlobReader walks
 * from slot 0, checks that every slot is reached exactly once, and limits nesting to
 * MaxFilterNesting. Reading answers TFilterBlobError codes; writing refuses through DatabaseError.
 */
#include "platform/db/filterblob.h"

#include "platform/db/bcd.h"
#include "platform/db/dberrors.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The header holds five 16-bit words: version (1), total size, node count, node start and literal
// start. Each node holds a 32-bit class, a 32-bit operator and three 16-bit words whose meaning
// depends on the class.
constexpr std::size_t HeaderSize = 10;
constexpr std::size_t NodeSize = 14;
// Texts the writer puts in the pool are cut to this many characters, counted as code points,
// before their zero.
constexpr int MaxTextChars = 255;

enum TNodeClass : std::uint32_t { ncUnary = 1, ncBinary = 2, ncField = 4, ncConstant = 5 };

// The last day the date routines take, 31 December 9999, as a time-stamp day.
constexpr std::int64_t LastDay = DateDelta + 2958465;

// Building values from single bytes gives the same little-endian result on any host and needs no
// aligned address.
std::uint16_t Word16(const std::uint8_t* P)
{
    return static_cast<std::uint16_t>(P[0] | (P[1] << 8));
}

std::uint32_t Word32(const std::uint8_t* P)
{
    return static_cast<std::uint32_t>(P[0]) | (static_cast<std::uint32_t>(P[1]) << 8) |
           (static_cast<std::uint32_t>(P[2]) << 16) | (static_cast<std::uint32_t>(P[3]) << 24);
}

class TBlobReader {
public:
    // FUsed has one flag per slot. PoolSize counts the bytes after the node array up to the blob's
    // declared total.
    TBlobReader(const std::uint8_t* Blob, std::size_t NodeCount, std::size_t PoolSize)
        : FBlob(Blob), FNodeCount(NodeCount), FPoolSize(PoolSize), FUsed(NodeCount, false)
    {
    }

    TFilterBlobError ReadTree(TFilterExpr& Tree)
    {
        // The root is always slot 0. After the walk, any slot still unmarked is a node that no
        // operand reaches, so the blob is not one tree.
        FUsed[0] = true;
        int Nesting;
        TFilterBlobError Error = ReadNode(0, Tree, Nesting);
        if (Error != fbeNone)
            return Error;
        for (bool Used : FUsed)
            if (!Used)
                return fbeBadTreeShape;
        return fbeNone;
    }

private:
    const std::uint8_t* Node(std::size_t Slot) const
    {
        return FBlob + HeaderSize + Slot * NodeSize;
    }
    const std::uint8_t* Pool() const { return FBlob + HeaderSize + FNodeCount * NodeSize; }

    // The slot of an operand at Offset below the node in Parent's slot.
    TFilterBlobError OperandSlot(std::size_t Parent, std::uint16_t Offset, std::size_t& Slot)
    {
        // Example: offset 28 is slot 2. Offset 20 fails the multiple-of-14 test, and offset 14 *
        // FNodeCount lies past the array.
        if (Offset % NodeSize != 0 || Offset / NodeSize >= FNodeCount)
            return fbeBadNodeOffset;
        Slot = Offset / NodeSize;
        // Requiring a later slot rules out cycles. Refusing a marked slot stops two parents from
        // sharing one node.
        if (Slot <= Parent || FUsed[Slot])
            return fbeBadTreeShape;
        FUsed[Slot] = true;
        return fbeNone;
    }

    TFilterBlobError ReadOperand(std::size_t Parent, std::uint16_t Offset, TFilterExpr& Tree,
                                 int& Nesting)
    {
        std::size_t Slot;
        TFilterBlobError Error = OperandSlot(Parent, Offset, Slot);
        return Error != fbeNone ? Error : ReadNode(Slot, Tree, Nesting);
    }

    // A zero-terminated text at Offset in the pool.
    TFilterBlobError Text(std::size_t Offset, std::size_t Size, std::string& Result) const
    {
        // Written as Size > FPoolSize - Offset so that a large Offset + Size cannot wrap. Offset
        // is tested first, so the subtraction cannot go below zero.
        if (Offset >= FPoolSize || Size > FPoolSize - Offset)
            return fbeBadLiteralOffset;
        const std::uint8_t* Start = Pool() + Offset;
        // The zero must lie within Size bytes. The text is what comes before it, passed through
        // TextAsUtf8.
        const void* Zero = std::memchr(Start, 0, Size);
        if (Zero == nullptr)
            return fbeBadLiteralOffset;
        Result = TextAsUtf8(std::string(reinterpret_cast<const char*>(Start),
                                        static_cast<const std::uint8_t*>(Zero) - Start));
        return fbeNone;
    }

    // Operands always lie in later slots than their node, so this recursion ends within the
    // node count.
    TFilterBlobError ReadNode(std::size_t Slot, TFilterExpr& Tree, int& Nesting)
    {
        // A leaf stays at 1. An operator node sets its own count from its operands below.
        Nesting = 1;
        const std::uint8_t* P = Node(Slot);
        std::uint32_t Class = Word32(P);
        std::uint32_t Code = Word32(P + 4);
        std::uint16_t W1 = Word16(P + 8);
        std::uint16_t W2 = Word16(P + 10);
        std::uint16_t W3 = Word16(P + 12);
        auto Operator = static_cast<TFilterOperator>(Code);
        switch (Class) {
        case ncUnary: {
            // Codes wider than 16 bits are refused before being judged as operators, since the
            // writer never stores one.
            if (Code > 0xFFFF || !IsUnaryOperator(Operator))
                return fbeBadOperator;
            TFilterExpr Operand;
            int Inner;
            TFilterBlobError Error = ReadOperand(Slot, W1, Operand, Inner);
            if (Error != fbeNone)
                return Error;
            Nesting = Inner + 1;
            if (Nesting > MaxFilterNesting)
                return fbeTooDeep;
            Tree = TFilterNode::Unary(Operator, std::move(Operand));
            return fbeNone;
        }
        case ncBinary: {
            if (Code > 0xFFFF || !IsBinaryOperator(Operator))
                return fbeBadOperator;
            TFilterExpr Left, Right;
            int LeftNesting = 0, RightNesting = 0;
            TFilterBlobError Error = ReadOperand(Slot, W1, Left, LeftNesting);
            if (Error == fbeNone)
                Error = ReadOperand(Slot, W2, Right, RightNesting);
            if (Error != fbeNone)
                return Error;
            // A left operand for which ContinuesRun holds with this operator adds no level, while
            // the right operand always adds one. Example: left 3 with ContinuesRun true and right
            // 1 gives max(3, 2) = 3.
            Nesting =
                std::max(LeftNesting + (ContinuesRun(Operator, *Left) ? 0 : 1), RightNesting + 1);
            if (Nesting > MaxFilterNesting)
                return fbeTooDeep;
            // A LIKE's third word is its escape character (0: none).
            if (Operator == fxLIKE && (W3 & 0xF800) == 0xD800)
                return fbeBadValue;
            Tree = TFilterNode::Binary(Operator, std::move(Left), std::move(Right));
            // Only LIKE keeps the third word. Values from 0xD800 to 0xDFFF, the UTF-16 surrogate
            // range, were refused above because they are no character.
            if (Operator == fxLIKE)
                Tree->LikeEscape = W3;
            return fbeNone;
        }
        case ncField: {
            if (Code != fxField)
                return fbeBadOperator;
            std::string Name;
            // A field name has no stored length: it runs to the first zero between W2 and the
            // pool's end. When W2 is at or past that end, Size is 0 and Text reports a bad offset.
            TFilterBlobError Error = Text(W2, FPoolSize > W2 ? FPoolSize - W2 : 0, Name);
            if (Error != fbeNone)
                return Error;
            Tree = TFilterNode::Field(Name);
            // W1 is the field's number, which the writer counts 1, 2, ... in the order it emits
            // field nodes.
            Tree->FieldNumber = W1;
            return fbeNone;
        }
        case ncConstant:
            if (Code != fxConstant)
                return fbeBadOperator;
            // For a constant, W1 is its value type, W2 its byte size and W3 its pool offset.
            return ReadConstant(static_cast<TFilterValueType>(W1), W2, W3, Tree);
        default:
            return fbeBadNodeClass;
        }
    }

    TFilterBlobError ReadConstant(TFilterValueType Type, std::size_t Size, std::size_t Offset,
                                  TFilterExpr& Tree)
    {
        std::size_t Expected = 0;
        switch (Type) {
        case fvString:
            Expected = Size; // any, checked below
            break;
        case fvDouble:
        case fvTimeStamp:
        case fvLargeint:
            Expected = 8;
            break;
        case fvDate:
        case fvTime:
        case fvInteger:
            Expected = 4;
            break;
        case fvBoolean:
        case fvSmallint:
            Expected = 2;
            break;
        case fvBCD:
            Expected = sizeof(TBcd);
            break;
        default:
            return fbeBadValueType;
        }
        // Every type but fvString has a fixed size that Size must match. A string may be any size
        // except 0, since it needs at least its zero.
        if (Size != Expected || Size == 0)
            return fbeBadValueSize;
        // This uses the same wrap-free bounds test as Text.
        if (Offset >= FPoolSize || Size > FPoolSize - Offset)
            return fbeBadLiteralOffset;
        const std::uint8_t* V = Pool() + Offset;
        switch (Type) {
        case fvString: {
            // The text fills the value exactly, its zero last.
            if (V[Size - 1] != 0 || std::memchr(V, 0, Size - 1) != nullptr)
                return fbeBadValue;
            Tree = TFilterNode::Constant(
                fvString, TextAsUtf8(std::string(reinterpret_cast<const char*>(V), Size - 1)));
            return fbeNone;
        }
        case fvDouble: {
            double D;
            std::uint64_t Bits = static_cast<std::uint64_t>(Word32(V)) |
                                 (static_cast<std::uint64_t>(Word32(V + 4)) << 32);
            std::memcpy(&D, &Bits, sizeof D);
            if (std::isnan(D))
                return fbeBadValue;
            Tree = TFilterNode::Constant(fvDouble, D);
            return fbeNone;
        }
        case fvTimeStamp: {
            double D;
            std::uint64_t Bits = static_cast<std::uint64_t>(Word32(V)) |
                                 (static_cast<std::uint64_t>(Word32(V + 4)) << 32);
            std::memcpy(&D, &Bits, sizeof D);
            // The value counts milliseconds from the start of day 1 to the end of LastDay. The
            // negated form also refuses NaN, for which both comparisons are false.
            if (!(D >= MSecsPerDay && D < (LastDay + 1) * static_cast<double>(MSecsPerDay)))
                return fbeBadValue;
            // The value is cut to whole milliseconds before it becomes a time stamp.
            auto MSecs = static_cast<Int64>(D);
            Tree = TFilterNode::Constant(
                fvTimeStamp, Variant::FromDateTime(TimeStampToDateTime(MSecsToTimeStamp(MSecs))));
            return fbeNone;
        }
        case fvDate: {
            auto Day = static_cast<std::int32_t>(Word32(V));
            if (Day < 1 || Day > LastDay)
                return fbeBadValue;
            Tree =
                TFilterNode::Constant(fvDate, Variant::FromDateTime(TimeStampToDateTime({0, Day})));
            return fbeNone;
        }
        case fvTime: {
            auto MSecs = static_cast<std::int32_t>(Word32(V));
            // A time counts milliseconds since midnight, from 0 to MSecsPerDay - 1.
            if (MSecs < 0 || MSecs >= MSecsPerDay)
                return fbeBadValue;
            Tree = TFilterNode::Constant(
                fvTime, Variant::FromDateTime(static_cast<double>(MSecs) / MSecsPerDay));
            return fbeNone;
        }
        case fvInteger:
            Tree = TFilterNode::Constant(fvInteger, static_cast<int>(Word32(V)));
            return fbeNone;
        case fvLargeint: {
            const std::uint64_t Bits = static_cast<std::uint64_t>(Word32(V)) |
                                       (static_cast<std::uint64_t>(Word32(V + 4)) << 32);
            Tree = TFilterNode::Constant(fvLargeint,
                                         static_cast<long long>(static_cast<std::int64_t>(Bits)));
            return fbeNone;
        }
        case fvBoolean:
            // Any nonzero word reads as true. The writer stores true as -1, all bits set.
            Tree = TFilterNode::Constant(fvBoolean, Word16(V) != 0);
            return fbeNone;
        case fvSmallint:
            Tree = TFilterNode::Constant(fvSmallint, static_cast<short>(Word16(V)));
            return fbeNone;
        case fvBCD: {
            TBcd Bcd;
            std::memcpy(Bcd.data(), V, Bcd.size());
            double D;
            if (BcdToDouble(Bcd, D) != DBIERR_NONE)
                return fbeBadValue;
            // The constant carries both the double and byte 1 of the BCD as stored.
            Tree = TFilterNode::Constant(fvBCD, D, Bcd[1]);
            return fbeNone;
        }
        default:
            return fbeBadValueType;
        }
    }

    const std::uint8_t* FBlob;
    std::size_t FNodeCount;
    std::size_t FPoolSize;
    std::vector<bool> FUsed;
};

class TBlobWriter {
public:
    // NodeCount must equal the number of nodes Emit will write, so that the last one written, the
    // root, takes slot 0.
    explicit TBlobWriter(int NodeCount)
        : FNodes(static_cast<std::size_t>(NodeCount) * NodeSize, 0), FNextSlot(NodeCount)
    {
    }

    // Writes the node and everything below it; answers its offset in the node area.
    std::uint16_t Emit(const TFilterNode& Node)
    {
        std::uint16_t W1 = 0, W2 = 0, W3 = 0;
        std::uint32_t Class = 0;
        switch (Node.Kind) {
        case fnBinary:
            Class = ncBinary;
            // Operands are emitted first, so they take higher slots than this node, as the reader
            // requires. The left operand gets the higher of the two.
            W1 = Emit(Required(Node.Left));
            W2 = Emit(Required(Node.Right));
            if (Node.Operator == fxLIKE) {
                // W3 is 16 bits wide, so an escape character must fit in it.
                if (Node.LikeEscape > 0xFFFF)
                    DatabaseError("Filter expression: the engine's filter takes no escape "
                                  "character beyond U+FFFF");
                W3 = static_cast<std::uint16_t>(Node.LikeEscape);
            }
            break;
        case fnUnary:
            Class = ncUnary;
            W1 = Emit(Required(Node.Left));
            break;
        case fnField:
            Class = ncField;
            // Fields are numbered from 1 in emission order, left before right.
            W1 = static_cast<std::uint16_t>(++FFieldCount);
            W2 = AddText(Node.FieldName);
            break;
        case fnConstant: {
            Class = ncConstant;
            std::vector<std::uint8_t> Value = ConstantBytes(Node);
            W1 = static_cast<std::uint16_t>(Node.ValueType);
            W2 = static_cast<std::uint16_t>(Value.size());
            W3 = AddLiteral(Value);
            break;
        }
        }
        // Example: for A = B with a count of 3, A takes slot 2 (offset 28), B takes slot 1 (offset
        // 14), and the = node takes slot 0 with W1 28 and W2 14.
        std::size_t Slot = --FNextSlot;
        std::uint8_t* P = &FNodes[Slot * NodeSize];
        Put32(P, Class);
        Put32(P + 4, static_cast<std::uint32_t>(Node.Operator));
        Put16(P + 8, W1);
        Put16(P + 10, W2);
        Put16(P + 12, W3);
        // The offset fits 16 bits because WriteFilterBlob has already held count * 14 + 10 to
        // 0xFFFF.
        return static_cast<std::uint16_t>(Slot * NodeSize);
    }

    std::vector<std::uint8_t> Blob() const
    {
        std::size_t Total = HeaderSize + FNodes.size() + FPool.size();
        // The size is checked again here because the pool was not yet counted when WriteFilterBlob
        // checked the node array.
        if (Total > 0xFFFF)
            TooLarge();
        std::vector<std::uint8_t> Result(HeaderSize);
        // These values are exactly what ReadFilterBlob demands: version 1, nodes right after the
        // 10 header bytes, and literals right after the nodes.
        Put16(&Result[0], 1);
        Put16(&Result[2], static_cast<std::uint16_t>(Total));
        Put16(&Result[4], static_cast<std::uint16_t>(FNodes.size() / NodeSize));
        Put16(&Result[6], HeaderSize);
        Put16(&Result[8], static_cast<std::uint16_t>(HeaderSize + FNodes.size()));
        Result.insert(Result.end(), FNodes.begin(), FNodes.end());
        Result.insert(Result.end(), FPool.begin(), FPool.end());
        return Result;
    }

private:
    [[noreturn]] static void TooLarge()
    {
        DatabaseError("Filter expression too large for the engine's filter");
    }

    static const TFilterNode& Required(const TFilterExpr& Node)
    {
        if (!Node)
            DatabaseError("Filter expression has an operator without its operand");
        return *Node;
    }

    static void Put16(std::uint8_t* P, std::uint16_t V)
    {
        P[0] = static_cast<std::uint8_t>(V);
        P[1] = static_cast<std::uint8_t>(V >> 8);
    }
    static void Put32(std::uint8_t* P, std::uint32_t V)
    {
        for (int I = 0; I < 4; ++I)
            P[I] = static_cast<std::uint8_t>(V >> (8 * I));
    }

    std::uint16_t AddLiteral(const std::vector<std::uint8_t>& Bytes)
    {
        // This refuses only once the pool already exceeds 0xFFFF bytes, so every offset returned
        // fits 16 bits. The total size is checked in Blob.
        if (FPool.size() > 0xFFFF)
            TooLarge();
        auto Offset = static_cast<std::uint16_t>(FPool.size());
        FPool.insert(FPool.end(), Bytes.begin(), Bytes.end());
        return Offset;
    }

    // UTF-8, at most 255 characters, with its zero.
    static std::vector<std::uint8_t> TextBytes(const std::string& S)
    {
        std::string Text = TextAsUtf8(S);
        std::size_t I = 0;
        int Chars = 0;
        char32_t Code;
        // Characters are counted as DecodeUtf8At steps through them, and only the bytes up to
        // where counting stopped are kept. Example: 300 ASCII characters keep 255 bytes plus the
        // zero.
        while (I < Text.size() && Chars < MaxTextChars && DecodeUtf8At(Text, I, Code))
            ++Chars;
        std::vector<std::uint8_t> Bytes(Text.begin(), Text.begin() + static_cast<long>(I));
        // A zero inside would end the text early: the text stops there.
        for (std::size_t K = 0; K < Bytes.size(); ++K)
            if (Bytes[K] == 0) {
                Bytes.resize(K);
                break;
            }
        Bytes.push_back(0);
        return Bytes;
    }

    std::uint16_t AddText(const std::string& S) { return AddLiteral(TextBytes(S)); }

    static std::vector<std::uint8_t> ConstantBytes(const TFilterNode& Node)
    {
        std::vector<std::uint8_t> Bytes;
        auto Add = [&Bytes](const void* Data, std::size_t Size) {
            // little-endian host, as the blob's integers
            const auto* P = static_cast<const std::uint8_t*>(Data);
            Bytes.insert(Bytes.end(), P, P + Size);
        };
        switch (Node.ValueType) {
        case fvString:
            return TextBytes(Node.Value.AsString());
        case fvDouble: {
            double D = Node.Value.AsDouble();
            Add(&D, 8);
            break;
        }
        case fvTimeStamp: {
            // A time stamp is stored as a double of milliseconds, the form the reader turns back
            // through MSecsToTimeStamp.
            auto D =
                static_cast<double>(TimeStampToMSecs(DateTimeToTimeStamp(Node.Value.AsDateTime())));
            Add(&D, 8);
            break;
        }
        case fvDate: {
            // A date is stored as its 32-bit day number, and a time as its milliseconds since
            // midnight.
            std::int32_t Day = DateTimeToTimeStamp(Node.Value.AsDateTime()).Date;
            Add(&Day, 4);
            break;
        }
        case fvTime: {
            std::int32_t MSecs = DateTimeToTimeStamp(Node.Value.AsDateTime()).Time;
            Add(&MSecs, 4);
            break;
        }
        case fvBoolean: {
            std::int16_t B = Node.Value.AsBoolean() ? -1 : 0;
            Add(&B, 2);
            break;
        }
        case fvInteger: {
            std::int32_t I = Node.Value.AsInteger();
            Add(&I, 4);
            break;
        }
        case fvLargeint: {
            std::int64_t I = Node.Value.AsInt64();
            Add(&I, 8);
            break;
        }
        case fvSmallint: {
            auto I = static_cast<std::int16_t>(Node.Value.AsInteger());
            Add(&I, 2);
            break;
        }
        case fvBCD: {
            TBcd Bcd;
            // The value is encoded with MaxBcdDigits of precision and the node's own decimals. A
            // value that does not fit raises an error rather than being written.
            if (DoubleToBcd(Node.Value.AsDouble(), MaxBcdDigits, Node.BCDPlaces, Bcd) !=
                DBIERR_NONE)
                DatabaseError("Filter constant " + Node.Value.AsString() + " is no BCD of " +
                              std::to_string(Node.BCDPlaces) + " decimals");
            Add(Bcd.data(), Bcd.size());
            break;
        }
        case fvNone:
            DatabaseError("Filter constant without a type");
        }
        return Bytes;
    }

    std::vector<std::uint8_t> FNodes;
    std::vector<std::uint8_t> FPool;
    std::size_t FNextSlot;
    int FFieldCount = 0;
};

} // namespace

int FilterBlobErrorCode(TFilterBlobError Error)
{
    // Every refusal maps to the same engine code; FilterBlobErrorText tells them apart.
    return Error == fbeNone ? DBIERR_NONE : DBIERR_INVALIDPARAM;
}

std::string FilterBlobErrorText(TFilterBlobError Error)
{
    switch (Error) {
    case fbeNone:
        return "";
    case fbeTooShort:
        return "filter blob shorter than its header or its size";
    case fbeBadVersion:
        return "filter blob of an unknown version";
    case fbeBadSize:
        return "filter blob size disagrees with its nodes";
    case fbeBadNodeStart:
        return "filter blob nodes not after the header";
    case fbeBadLiteralStart:
        return "filter blob literals not after the nodes";
    case fbeNoNodes:
        return "filter blob without nodes";
    case fbeBadNodeClass:
        return "filter blob node of an unknown class";
    case fbeBadOperator:
        return "filter blob node with an unknown operator";
    case fbeBadNodeOffset:
        return "filter blob operand offset outside the nodes";
    case fbeBadTreeShape:
        return "filter blob nodes do not form a tree";
    case fbeTooDeep:
        return "filter blob nested too deep";
    case fbeBadLiteralOffset:
        return "filter blob literal outside the literal pool";
    case fbeBadValueType:
        return "filter blob constant of an unknown type";
    case fbeBadValueSize:
        return "filter blob constant of a wrong size";
    case fbeBadValue:
        return "filter blob constant that is no value of its type";
    }
    // This is reached only for a value outside the enumeration.
    return "filter blob refused";
}

TFilterBlobError ReadFilterBlob(const void* Data, std::size_t Available, TFilterExpr& Tree)
{
    // Tree is emptied first, so after any refusal the caller holds no tree. On success it receives
    // the finished tree in one move.
    Tree.reset();
    const auto* Blob = static_cast<const std::uint8_t*>(Data);
    if (Blob == nullptr || Available < HeaderSize)
        return fbeTooShort;
    if (Word16(Blob) != 1)
        return fbeBadVersion;
    std::size_t Total = Word16(Blob + 2);
    std::size_t Count = Word16(Blob + 4);
    // Total may be less than Available, and any bytes beyond Total are ignored. The order of these
    // tests decides which error is reported.
    if (Total > Available || Total < HeaderSize)
        return fbeTooShort;
    if (Word16(Blob + 6) != HeaderSize)
        return fbeBadNodeStart;
    if (Count == 0)
        return fbeNoNodes;
    // The literals must start exactly after the nodes. Example: 3 nodes need 10 + 42 = 52.
    if (Word16(Blob + 8) != HeaderSize + NodeSize * Count)
        return fbeBadLiteralStart;
    if (Total < HeaderSize + NodeSize * Count)
        return fbeBadSize;
    // The pool is everything between the node array and Total.
    TBlobReader Reader(Blob, Count, Total - HeaderSize - NodeSize * Count);
    TFilterExpr Result;
    TFilterBlobError Error = Reader.ReadTree(Result);
    if (Error == fbeNone)
        Tree = std::move(Result);
    return Error;
}

std::vector<std::uint8_t> WriteFilterBlob(const TFilterNode& Tree)
{
    // The node array alone is checked first, so an oversized tree is refused before the writer
    // sets up its buffer. The pool is added and checked in Blob.
    int Count = Tree.CountNodes();
    if (static_cast<std::size_t>(Count) * NodeSize + HeaderSize > 0xFFFF)
        DatabaseError("Filter expression too large for the engine's filter");
    TBlobWriter Writer(Count);
    // The root's offset is not kept because it is always 0 when CountNodes matches what Emit
    // writes.
    Writer.Emit(Tree);
    return Writer.Blob();
}
