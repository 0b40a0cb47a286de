// app/ruleindex.cpp: the candidate rows of a rule list for one message text.
#include "app/ruleindex.h"

#include "app/textrules.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace {

// Transition table entries above which the containment patterns are searched one by one: a
// user's lists are far smaller, but a pasted word list should not cost hundreds of megabytes.
constexpr std::size_t MaxTableEntries = std::size_t{1} << 22;

constexpr std::uint64_t Ones = 0x0101010101010101u, Tops = 0x8080808080808080u;

// A byte as FoldText gives it.
unsigned char FoldByte(unsigned char Octet)
{
    return Octet >= 'a' && Octet <= 'z' ? static_cast<unsigned char>(Octet - 32) : Octet;
}

} // namespace

void TRowSet::Reset(int Count)
{
    FWords.assign((static_cast<std::size_t>(std::max(Count, 0)) + 63) / 64, 0);
}

void TRowSet::Fill(int Count)
{
    Reset(Count);
    for (int Row = 0; Row < Count; ++Row)
        Add(Row);
}

void TRowSet::AddFrom(const TRowSet& Other, int From)
{
    const std::size_t First = static_cast<std::size_t>(From) >> 6;
    for (std::size_t I = 0; I < FWords.size() && First + I < Other.FWords.size(); ++I)
        FWords[I] |= Other.FWords[First + I];
}

int TRowSet::Next(int From) const
{
    if (From < 0)
        From = 0;
    std::size_t Index = static_cast<std::size_t>(From) >> 6;
    if (Index >= FWords.size())
        return -1;
    std::uint64_t Bits = FWords[Index] & (~std::uint64_t{0} << (From & 63));
    while (Bits == 0) {
        if (++Index >= FWords.size())
            return -1;
        Bits = FWords[Index];
    }
    return static_cast<int>(Index * 64) + std::countr_zero(Bits);
}

std::uint64_t TTextSet::HashOf(std::string_view Text)
{
    // Eight bytes at a time, each chunk mixed by a multiplication; the length goes in first, so
    // that texts which differ only by trailing zero bytes still part.
    std::uint64_t Hash = Text.size() * 0x9E3779B97F4A7C15ull;
    std::size_t I = 0;
    for (; I + 8 <= Text.size(); I += 8) {
        std::uint64_t Chunk;
        std::memcpy(&Chunk, Text.data() + I, 8);
        Hash = (Hash ^ Chunk) * 0xFF51AFD7ED558CCDull;
        Hash ^= Hash >> 32;
    }
    if (I < Text.size()) {
        // The last eight bytes, overlapping the chunk before, when there are eight.
        std::uint64_t Chunk = 0;
        if (Text.size() >= 8)
            std::memcpy(&Chunk, Text.data() + Text.size() - 8, 8);
        else
            for (std::size_t At = 0; At < Text.size(); ++At)
                Chunk |= std::uint64_t{static_cast<unsigned char>(Text[At])} << (8 * At);
        Hash = (Hash ^ Chunk) * 0xFF51AFD7ED558CCDull;
        Hash ^= Hash >> 32;
    }
    return Hash;
}

// Where Hash's probing starts: the top bits of a multiplication, which every bit of the hash
// moves, so that texts alike in their last bytes do not crowd into neighbouring slots.
std::uint64_t TTextSet::SlotOf(std::uint64_t Hash) const
{
    return (Hash * 0x9E3779B97F4A7C15ull) >> FShift;
}

// The hash's top twelve bits pick the bits; its low bits, the word.
std::uint64_t TTextSet::FilterBits(std::uint64_t Hash)
{
    return std::uint64_t{1} << (Hash >> 58) | std::uint64_t{1} << (Hash >> 52 & 63);
}

void TTextSet::Clear()
{
    FSlots.clear();
    FMask = 0;
    FFilter.clear();
    FFilterMask = 0;
    FTexts = nullptr;
}

void TTextSet::Assign(const std::vector<std::string>& Texts)
{
    // At most half the slots taken, so that a probe mostly ends at its first slot.
    std::size_t Slots = 8;
    FShift = 61;
    while (Slots < 2 * Texts.size()) {
        Slots *= 2;
        --FShift;
    }
    FSlots.assign(Slots, TSlot{});
    FMask = Slots - 1;
    std::size_t Words = 1;
    while (Words * 4 < Texts.size())
        Words *= 2;
    FFilter.assign(Words, 0);
    FFilterMask = Words - 1;
    FTexts = Texts.data();
    for (std::size_t I = 0; I < Texts.size(); ++I) {
        const std::uint64_t Hash = HashOf(Texts[I]);
        FFilter[Hash & FFilterMask] |= FilterBits(Hash);
        const auto Tag = static_cast<std::uint32_t>(Hash);
        std::uint64_t At = SlotOf(Hash);
        for (; FSlots[At].Place != 0; At = (At + 1) & FMask)
            if (FSlots[At].Tag == Tag && FTexts[FSlots[At].Place - 1] == Texts[I])
                break; // there already
        FSlots[At] = {Tag, static_cast<std::uint32_t>(I + 1)};
    }
}

bool TTextSet::Has(std::string_view Text) const
{
    if (FSlots.empty())
        return false;
    const std::uint64_t Hash = HashOf(Text);
    const std::uint64_t Bits = FilterBits(Hash);
    if ((FFilter[Hash & FFilterMask] & Bits) != Bits)
        return false;
    const auto Tag = static_cast<std::uint32_t>(Hash);
    for (std::uint64_t At = SlotOf(Hash); FSlots[At].Place != 0; At = (At + 1) & FMask)
        if (FSlots[At].Tag == Tag && FTexts[FSlots[At].Place - 1] == Text)
            return true;
    return false;
}

void TTextIndex::TTrie::Insert(std::string_view Pattern, bool Backwards, int Row)
{
    if (RowsAt.empty())
        RowsAt.emplace_back();
    int Node = 0;
    for (std::size_t I = 0; I < Pattern.size(); ++I) {
        const auto Octet =
            static_cast<unsigned char>(Backwards ? Pattern[Pattern.size() - 1 - I] : Pattern[I]);
        const std::uint64_t Key = static_cast<std::uint64_t>(Node) << 8 | Octet;
        const auto Found = Edges.find(Key);
        if (Found != Edges.end()) {
            Node = Found->second;
            continue;
        }
        const int Child = static_cast<int>(RowsAt.size());
        RowsAt.emplace_back();
        Edges.emplace(Key, Child);
        Node = Child;
    }
    RowsAt[static_cast<std::size_t>(Node)].push_back(Row);
}

void TTextIndex::TTrie::Seal()
{
    Nodes.clear();
    ByteInto.clear();
    Rows.clear();
    RootEdges.clear();
    if (!RowsAt.empty()) {
        // Each node's edges in byte order, by the node's number as inserted.
        std::vector<std::vector<std::pair<unsigned char, int>>> Out(RowsAt.size());
        for (const auto& [Key, ChildNode] : Edges)
            Out[static_cast<std::size_t>(Key >> 8)].emplace_back(
                static_cast<unsigned char>(Key & 0xFF), ChildNode);
        for (auto& List : Out)
            std::sort(List.begin(), List.end());
        // Breadth first: Order[N] is the number node N had as inserted.
        std::vector<int> Order{0};
        Order.reserve(RowsAt.size());
        Nodes.resize(RowsAt.size());
        ByteInto.assign(RowsAt.size(), 0);
        for (std::size_t N = 0; N < Order.size(); ++N) {
            const auto Old = static_cast<std::size_t>(Order[N]);
            const auto& OwnEdges = Out[Old];
            TNode& Node = Nodes[N];
            Node.FirstChild = static_cast<std::uint32_t>(Order.size());
            Node.ChildCount = static_cast<std::uint16_t>(OwnEdges.size());
            if (!OwnEdges.empty()) {
                Node.Low = OwnEdges.front().first;
                Node.Dense = OwnEdges.back().first - OwnEdges.front().first + 1u == OwnEdges.size();
            }
            for (const auto& [Octet, ChildNode] : OwnEdges) {
                ByteInto[Order.size()] = Octet;
                Order.push_back(ChildNode);
            }
            Node.FirstRow = static_cast<std::uint32_t>(Rows.size());
            Node.RowCount = static_cast<std::uint32_t>(RowsAt[Old].size());
            Rows.insert(Rows.end(), RowsAt[Old].begin(), RowsAt[Old].end());
        }
        RootEdges.assign(256, -1);
        for (std::uint32_t I = 0; I < Nodes[0].ChildCount; ++I)
            RootEdges[ByteInto[1 + I]] = static_cast<int>(1 + I);
    }
    Edges = {};
    RowsAt = {};
}

inline int TTextIndex::TTrie::Child(int Node, unsigned char Octet) const
{
    if (Node == 0)
        return RootEdges[Octet];
    const TNode& From = Nodes[static_cast<std::size_t>(Node)];
    if (From.Dense) {
        const unsigned Offset = static_cast<unsigned>(Octet) - From.Low;
        return Offset < From.ChildCount ? static_cast<int>(From.FirstChild + Offset) : -1;
    }
    const unsigned char* Bytes = ByteInto.data() + From.FirstChild;
    for (std::uint32_t C = 0; C < From.ChildCount; ++C)
        if (Bytes[C] == Octet)
            return static_cast<int>(From.FirstChild + C);
    return -1;
}

inline void TTextIndex::TTrie::AddRows(int Node, TRowSet& Into) const
{
    const TNode& At = Nodes[static_cast<std::size_t>(Node)];
    for (std::uint32_t R = 0; R < At.RowCount; ++R)
        Into.Add(Rows[At.FirstRow + R]);
}

void TTextIndex::Add(int Row, TMatchKind Kind, std::string_view FoldedPattern)
{
    ++FRowCount;
    switch (Kind) {
    case TMatchKind::Contains:
        if (!FoldedPattern.empty())
            FContains.push_back({Row, std::string(FoldedPattern)});
        break;
    case TMatchKind::Equals:
        FEquals[std::string(FoldedPattern)].push_back(Row);
        break;
    case TMatchKind::StartsWith:
        FStarts.push_back({Row, std::string(FoldedPattern)});
        break;
    case TMatchKind::EndsWith:
        FEnds.push_back({Row, std::string(FoldedPattern)});
        break;
    }
}

void TTextIndex::Build()
{
    FPrefixes = TTrie{};
    FSuffixes = TTrie{};
    for (const TPattern& P : FStarts)
        FPrefixes.Insert(P.Text, false, P.Row);
    for (const TPattern& P : FEnds)
        FSuffixes.Insert(P.Text, true, P.Row);
    FPrefixes.Seal();
    FSuffixes.Seal();
    FEqualsLengths.assign(MaxEqualsLength + 2, 0);
    for (const auto& Equal : FEquals)
        FEqualsLengths[std::min(Equal.first.size(), MaxEqualsLength + 1)] = 1;
    FStarts.clear();
    FEnds.clear();
    BuildAutomaton();
}

void TTextIndex::BuildAutomaton()
{
    FAutomaton = false;
    FNext.clear();
    FRowsFirst.clear();
    FRowsOf.clear();
    FOutput.clear();
    FSeen.clear();
    if (FContains.empty())
        return;
    // Only the bytes that occur in patterns need classes of their own.
    FClassOf.assign(256, 0);
    FFirstByte.assign(256, 0);
    FClasses = 1;
    std::size_t Length = 0;
    for (const TPattern& P : FContains) {
        FFirstByte[static_cast<unsigned char>(P.Text[0])] = 1;
        Length += P.Text.size();
        for (char C : P.Text) {
            std::uint16_t& Class = FClassOf[static_cast<unsigned char>(C)];
            if (Class == 0)
                Class = static_cast<std::uint16_t>(FClasses++);
        }
    }
    // A byte read folded goes where its fold goes.
    FFoldClassOf.resize(256);
    FFoldFirstByte.resize(256);
    for (std::size_t Octet = 0; Octet < 256; ++Octet) {
        FFoldClassOf[Octet] = FClassOf[FoldByte(static_cast<unsigned char>(Octet))];
        FFoldFirstByte[Octet] = FFirstByte[FoldByte(static_cast<unsigned char>(Octet))];
    }
    FSkip[0].Make(FFirstByte);
    FSkip[1].Make(FFoldFirstByte);
    const std::size_t Classes = static_cast<std::size_t>(FClasses);
    if ((Length + 1) * Classes > MaxTableEntries)
        return;

    // The trie, in the dense table: -1 for an edge not there yet.
    FNext.assign(Classes, -1);
    std::vector<std::vector<int>> RowsAt(1);
    for (const TPattern& P : FContains) {
        std::size_t Node = 0;
        for (char C : P.Text) {
            const std::size_t At = Node * Classes + FClassOf[static_cast<unsigned char>(C)];
            if (FNext[At] < 0) {
                FNext[At] = static_cast<int>(RowsAt.size());
                RowsAt.emplace_back();
                FNext.resize(FNext.size() + Classes, -1);
            }
            Node = static_cast<std::size_t>(FNext[At]);
        }
        RowsAt[Node].push_back(P.Row);
    }
    const std::size_t Nodes = RowsAt.size();

    // Failure links breadth first, turning the trie into a complete automaton; a node's output
    // is itself when a pattern ends there, else its failure node's output.
    std::vector<int> Fail(Nodes, 0);
    FOutput.assign(Nodes, -1);
    std::vector<int> Queue;
    Queue.reserve(Nodes);
    for (std::size_t C = 0; C < Classes; ++C) {
        int& Edge = FNext[C];
        if (Edge < 0) {
            Edge = 0;
        } else {
            Fail[static_cast<std::size_t>(Edge)] = 0;
            Queue.push_back(Edge);
        }
    }
    for (std::size_t Head = 0; Head < Queue.size(); ++Head) {
        const auto Node = static_cast<std::size_t>(Queue[Head]);
        const auto FailNode = static_cast<std::size_t>(Fail[Node]);
        FOutput[Node] = !RowsAt[FailNode].empty() ? static_cast<int>(FailNode) : FOutput[FailNode];
        for (std::size_t C = 0; C < Classes; ++C) {
            int& Edge = FNext[Node * Classes + C];
            if (Edge < 0) {
                Edge = FNext[FailNode * Classes + C];
            } else {
                Fail[static_cast<std::size_t>(Edge)] = FNext[FailNode * Classes + C];
                Queue.push_back(Edge);
            }
        }
    }
    // Own rows first: a node that ends a pattern reports itself, then its output chain.
    FRowsFirst.assign(Nodes + 1, 0);
    for (std::size_t N = 0; N < Nodes; ++N) {
        FRowsFirst[N] = static_cast<int>(FRowsOf.size());
        FRowsOf.insert(FRowsOf.end(), RowsAt[N].begin(), RowsAt[N].end());
    }
    FRowsFirst[Nodes] = static_cast<int>(FRowsOf.size());
    // The table's entries become the offset of the next node's row, negated (less one) when
    // that node reports rows: the search then needs neither a multiplication nor a look-up per
    // byte.
    for (int& Next : FNext) {
        const auto Node = static_cast<std::size_t>(Next);
        const bool Reports = FRowsFirst[Node] != FRowsFirst[Node + 1] || FOutput[Node] >= 0;
        const int Offset = static_cast<int>(Node * Classes);
        Next = Reports ? -Offset - 1 : Offset;
    }
    FSeen.assign(Nodes, 0);
    FStamp = 0;
    FContains.clear();
    FAutomaton = true;
}

void TTextIndex::TSkipKeys::Make(const std::vector<unsigned char>& FirstByte)
{
    Count = 0;
    for (int Octet = 0; Octet < 256; ++Octet) {
        if (!FirstByte[static_cast<std::size_t>(Octet)])
            continue;
        // A letter whose other case begins a pattern too takes one key for both.
        const bool Upper = Octet >= 'A' && Octet <= 'Z';
        const bool Pair = Upper && FirstByte[static_cast<std::size_t>(Octet + 32)];
        if (Octet >= 'a' && Octet <= 'z' && FirstByte[static_cast<std::size_t>(Octet - 32)])
            continue;
        if (Count == Most) {
            Count = 0;
            return;
        }
        Mask[Count] = Pair ? 0x20 * Ones : 0;
        Value[Count] = static_cast<std::uint64_t>(Pair ? Octet | 0x20 : Octet) * Ones;
        ++Count;
    }
    for (int K = 0; K < Most; ++K) {
        const int From = K < Count ? K : 0;
        for (int Lane = 0; Lane < 16; ++Lane) {
            BlockMask[K][Lane] = static_cast<std::uint8_t>(Mask[From]);
            BlockValue[K][Lane] = static_cast<std::uint8_t>(Value[From]);
        }
    }
}

// The first byte from Octet on that begins a pattern; End when none does.
const unsigned char* TTextIndex::TSkipKeys::Skip(const unsigned char* Octet,
                                                 const unsigned char* End,
                                                 const unsigned char* FirstByte) const
{
    if (Count > 0 && std::endian::native == std::endian::little) {
        for (; End - Octet >= 16; Octet += 16) {
            TBlock Block;
            std::memcpy(&Block, Octet, 16);
            // A byte a key takes compares as all ones.
            const auto Takes = [&](int K) {
                return reinterpret_cast<TBlock>((Block | BlockMask[K]) == BlockValue[K]);
            };
            static_assert(Most == 4);
            const TBlock Found = Takes(0) | Takes(1) | Takes(2) | Takes(3);
            std::uint64_t Low, High;
            std::memcpy(&Low, &Found, 8);
            std::memcpy(&High, reinterpret_cast<const unsigned char*>(&Found) + 8, 8);
            if (Low != 0)
                return Octet + std::countr_zero(Low) / 8;
            if (High != 0)
                return Octet + 8 + std::countr_zero(High) / 8;
        }
        for (; End - Octet >= 8; Octet += 8) {
            std::uint64_t Chunk;
            std::memcpy(&Chunk, Octet, 8);
            // The bytes a key takes are the zero bytes of (Chunk | Mask) ^ Value. The lowest
            // flag of the zero test marks the first of them exactly (those above may not).
            std::uint64_t Found = 0;
            for (int K = 0; K < Count; ++K) {
                const std::uint64_t Diff = (Chunk | Mask[K]) ^ Value[K];
                Found |= (Diff - Ones) & ~Diff & Tops;
            }
            if (Found != 0)
                return Octet + std::countr_zero(Found) / 8;
        }
    }
    while (Octet != End && !FirstByte[*Octet])
        ++Octet;
    return Octet;
}

void TTextIndex::Collect(std::string_view FoldedText, TRowSet& Rows) const
{
    Scan<false>(FoldedText, Rows);
}

void TTextIndex::CollectFolding(std::string_view Text, TRowSet& Rows) const
{
    Scan<true>(Text, Rows);
}

template <bool Fold>
void TTextIndex::Scan(std::string_view Text, TRowSet& Rows) const
{
    if (FRowCount == 0)
        return;
    // The text folded, made when a look-up needs it whole.
    bool Folded = false;
    const auto FoldedText = [&]() -> std::string_view {
        if constexpr (Fold) {
            if (!Folded) {
                FoldText(Text, FFolded);
                Folded = true;
            }
            return FFolded;
        } else {
            return Text;
        }
    };
    const auto Read = [](char C) {
        const auto Octet = static_cast<unsigned char>(C);
        return Fold ? FoldByte(Octet) : Octet;
    };
    if (!FEquals.empty() && FEqualsLengths[std::min(Text.size(), MaxEqualsLength + 1)]) {
        const auto Found = FEquals.find(FoldedText());
        if (Found != FEquals.end())
            for (int Row : Found->second)
                Rows.Add(Row);
    }
    if (!FPrefixes.Empty()) {
        int Node = 0;
        for (std::size_t I = 0; Node >= 0; ++I) {
            FPrefixes.AddRows(Node, Rows);
            if (I == Text.size())
                break;
            Node = FPrefixes.Child(Node, Read(Text[I]));
        }
    }
    if (!FSuffixes.Empty()) {
        int Node = 0;
        for (std::size_t I = 0; Node >= 0; ++I) {
            FSuffixes.AddRows(Node, Rows);
            if (I == Text.size())
                break;
            Node = FSuffixes.Child(Node, Read(Text[Text.size() - 1 - I]));
        }
    }
    if (!FAutomaton) {
        for (const TPattern& P : FContains)
            if (FoldedText().find(P.Text) != std::string_view::npos)
                Rows.Add(P.Row);
        return;
    }
    if (++FStamp == 0) {
        std::fill(FSeen.begin(), FSeen.end(), 0);
        FStamp = 1;
    }
    const std::size_t Classes = static_cast<std::size_t>(FClasses);
    const int* Next = FNext.data();
    const std::uint16_t* ClassOf = Fold ? FFoldClassOf.data() : FClassOf.data();
    const unsigned char* FirstByte = Fold ? FFoldFirstByte.data() : FFirstByte.data();
    const auto* Octet = reinterpret_cast<const unsigned char*>(Text.data());
    const unsigned char* const End = Octet + Text.size();
    int Offset = 0;
    while (Octet != End) {
        // At the root, the bytes that begin no pattern are skipped without a step each.
        if (Offset == 0) {
            Octet = FSkip[Fold].Skip(Octet, End, FirstByte);
            if (Octet == End)
                break;
        }
        Offset = Next[Offset + ClassOf[*Octet++]];
        if (Offset >= 0)
            continue;
        Offset = -Offset - 1;
        const std::size_t Node = static_cast<std::size_t>(Offset) / Classes;
        // This node and those down its output chain; a node seen before had its chain walked.
        int Report =
            FRowsFirst[Node] != FRowsFirst[Node + 1] ? static_cast<int>(Node) : FOutput[Node];
        while (Report > 0 && FSeen[static_cast<std::size_t>(Report)] != FStamp) {
            const auto R = static_cast<std::size_t>(Report);
            FSeen[R] = FStamp;
            for (int I = FRowsFirst[R]; I < FRowsFirst[R + 1]; ++I)
                Rows.Add(FRowsOf[static_cast<std::size_t>(I)]);
            Report = FOutput[R];
        }
    }
}
