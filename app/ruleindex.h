// app/ruleindex.h: finds, for one message text, the rule rows whose match text can match it, so
// that the rule engine tests those rows alone instead of every row of a list. The index only
// narrows: the engine still runs each candidate's own test, in the list's order, so verdicts,
// reasons and hit counts stay exactly those of testing every row in turn.
//
// Patterns and texts are given folded (FoldText: a to z taken as A to Z). A row that matches as
// it is, or with its case ignored, matches folded too, so the folded candidates hold every row
// that can match, case-sensitive or not.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// A set of rule rows (0-based), walked in ascending order.
class TRowSet {
public:
    // Empty, for rows 0 to Count - 1.
    void Reset(int Count);
    // Every row 0 to Count - 1.
    void Fill(int Count);
    void Assign(const TRowSet& Other) { FWords = Other.FWords; }
    void Add(int Row) { FWords[static_cast<std::size_t>(Row) >> 6] |= Bit(Row); }
    // Adds Other's rows From on as rows 0 on, as far as this set reaches; From is a multiple
    // of 64.
    void AddFrom(const TRowSet& Other, int From);
    bool Has(int Row) const
    {
        const auto Index = static_cast<std::size_t>(Row) >> 6;
        return Index < FWords.size() && (FWords[Index] & Bit(Row)) != 0;
    }
    // The first row from From on that is in the set; -1 when none.
    int Next(int From) const;
    int First() const { return Next(0); }

private:
    static std::uint64_t Bit(int Row) { return std::uint64_t{1} << (Row & 63); }
    std::vector<std::uint64_t> FWords;
};

// A set of texts held elsewhere, for look-ups of whole texts: one open-addressed table of the
// texts' hashes and places, so that a text not in the set costs a hash and, mostly, one probe.
class TTextSet {
public:
    // The set of Texts, which must stay where they are while the set is used.
    void Assign(const std::vector<std::string>& Texts);
    void Clear();
    bool Has(std::string_view Text) const;

private:
    // Eight bytes, so that the table is half as large as with a whole hash and a pointer: a
    // look-up mostly finds its slot in the caches although the table is seldom read.
    struct TSlot {
        std::uint32_t Tag = 0;   // the hash's low half
        std::uint32_t Place = 0; // 1 + the text's place in FTexts; 0: an empty slot
    };
    static std::uint64_t HashOf(std::string_view Text);
    std::uint64_t SlotOf(std::uint64_t Hash) const;
    // Two bits of one word of FFilter for each text, sixteen bits a text: a text not in the set
    // is mostly told by one word of a table small enough that a run of rows keeps it in the
    // caches, where the slots it would probe are spread over all of theirs.
    static std::uint64_t FilterBits(std::uint64_t Hash);
    std::vector<std::uint64_t> FFilter;
    std::uint64_t FFilterMask = 0;
    const std::string* FTexts = nullptr;
    std::vector<TSlot> FSlots;
    std::uint64_t FMask = 0;
    int FShift = 61; // 64 less the bits of a slot's number
};

// How a row's match text is compared with the message text.
enum class TMatchKind : unsigned char { Contains, Equals, StartsWith, EndsWith };

// The rows of one kind of message text (a subject, an address, a header line...). Containment
// goes through one automaton over all containment patterns, equality through a hash table,
// starts- and ends-with through a trie each, so one pass over the text finds every candidate.
class TTextIndex {
public:
    // Row matches a text when its folded pattern relates to the folded text as Kind says. An
    // empty pattern is contained in nothing, and starts and ends every text.
    void Add(int Row, TMatchKind Kind, std::string_view FoldedPattern);
    // Makes the added rows searchable: once, after the last Add and before the first Collect.
    void Build();
    bool Empty() const { return FRowCount == 0; }
    // Adds to Rows every row whose pattern matches the folded text.
    void Collect(std::string_view FoldedText, TRowSet& Rows) const;
    // As Collect of the text folded, without a folded copy of it: most texts are candidates
    // to no row, and a header line is then folded only when a row is tested on it.
    void CollectFolding(std::string_view Text, TRowSet& Rows) const;

private:
    struct TPattern {
        int Row;
        std::string Text;
    };
    // A trie over pattern bytes, read forwards (starts-with) or backwards (ends-with).
    struct TTrie {
        // While patterns are inserted: node << 8 | byte -> child, and the rows by node.
        std::unordered_map<std::uint64_t, int> Edges;
        std::vector<std::vector<int>> RowsAt;
        // Once sealed, the nodes numbered breadth first, so that a node's children are
        // numbered one after another (in the order of their bytes) and sit side by side, as
        // do the first levels, which most walks end within: a walk reads a few lines that the
        // walks of every text share. A node whose children's bytes run without a gap (as one
        // child's do) finds a child by its byte alone.
        struct TNode {
            std::uint32_t FirstChild = 0, FirstRow = 0, RowCount = 0;
            std::uint16_t ChildCount = 0;
            unsigned char Low = 0; // the first child's byte
            bool Dense = false;    // the children's bytes run from Low without a gap
        };
        std::vector<TNode> Nodes;
        std::vector<unsigned char> ByteInto; // by node, the byte of the edge into it
        std::vector<int> Rows;
        std::vector<int> RootEdges; // by byte, -1: none (most walks end there)
        bool Empty() const { return Nodes.empty(); }
        void Insert(std::string_view Pattern, bool Backwards, int Row);
        void Seal();
        // Node's child by Octet; -1 when there is none.
        int Child(int Node, unsigned char Octet) const;
        void AddRows(int Node, TRowSet& Into) const;
    };

    void BuildAutomaton();
    template <bool Fold>
    void Scan(std::string_view Text, TRowSet& Rows) const;

    int FRowCount = 0;
    std::vector<TPattern> FContains, FStarts, FEnds;
    // Looked up by the text itself, without a copy of it.
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view Text) const
        {
            return std::hash<std::string_view>{}(Text);
        }
    };
    std::unordered_map<std::string, std::vector<int>, THash, std::equal_to<>> FEquals;
    // The lengths of the equality patterns, by length up to MaxEqualsLength and beyond it as
    // one: most texts need no hashing at all.
    static constexpr std::size_t MaxEqualsLength = 255;
    std::vector<unsigned char> FEqualsLengths;
    TTrie FPrefixes, FSuffixes;

    // The containment automaton: bytes mapped to classes (0: a byte no pattern holds), a dense
    // transition table by node and class, the rows whose pattern ends at a node, and for each
    // node the nearest node down its failure chain that ends a pattern (-1: none).
    std::vector<std::uint16_t> FClassOf;
    std::vector<unsigned char>
        FFirstByte; // bytes that begin a pattern: the others leave the root as it is
    // The same of a byte read folded (CollectFolding).
    std::vector<std::uint16_t> FFoldClassOf;
    std::vector<unsigned char> FFoldFirstByte;
    // When few bytes begin the patterns, the root skips eight bytes of text at a time: a byte
    // B begins one when (B | Mask) == Value for one key (Mask 0x20 takes a letter in either
    // case). Count 0: the bytes are looked up one by one. By Fold: 0 Collect, 1 CollectFolding.
    struct TSkipKeys {
        static constexpr int Most = 4;
        // Sixteen bytes at a time while they last: the keys over a block's every byte, the
        // places left over by fewer keys taken by copies of the first.
        using TBlock = std::uint8_t __attribute__((vector_size(16)));
        TBlock BlockMask[Most] = {}, BlockValue[Most] = {};
        std::uint64_t Mask[Most] = {}, Value[Most] = {};
        int Count = 0;
        void Make(const std::vector<unsigned char>& FirstByte);
        const unsigned char* Skip(const unsigned char* Octet, const unsigned char* End,
                                  const unsigned char* FirstByte) const;
    };
    TSkipKeys FSkip[2];
    int FClasses = 0;
    std::vector<int> FNext;
    std::vector<int> FRowsFirst, FRowsOf; // rows of node N: FRowsOf[FRowsFirst[N]..[N + 1])
    std::vector<int> FOutput;
    // A list so large that its table would not fit is searched pattern by pattern instead.
    bool FAutomaton = false;
    // Nodes already reported by the current Collect, so a pattern found again costs nothing.
    mutable std::vector<std::uint32_t> FSeen;
    mutable std::uint32_t FStamp = 0;
    // The text folded, for the look-ups that need it whole: its room is used again.
    mutable std::string FFolded;
};
