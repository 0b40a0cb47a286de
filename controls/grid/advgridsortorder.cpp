// A sort whose first column compares plain texts, numbers or dates: each cell is read once into a
// small flat key that carries its row, and the keys themselves are merge sorted, so a comparison
// touches two adjacent records instead of two keys scattered over the rows. The merge sort and
// the comparison outcomes are the general sort's, so the order is the same. The further columns
// of a full sort are read only for the rows that tie on the first, and order each run of tied
// rows alone: where every step compares as a consistent order, the stable order is unique, so it
// is the general sort's too.
#include "controls/grid/advgridhtml.h"
#include "controls/grid/advgridsortint.h"

#include "platform/rtl/mergesort.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace advgridsort {

namespace {

// A text key. Head holds its first eight bytes, big-endian and zero-padded, which order two
// texts whenever they differ there: a padding zero stands only where the shorter text ended,
// and a text goes before every longer one it begins.
struct TTextItem {
    std::uint64_t Head = 0;
    const char* Data = nullptr;
    std::size_t Size = 0;
    int Row = 0;
    bool Empty = false;
};

struct TNumberItem {
    double Value = 0;
    int Row = 0;
    // Styles 2 and 9: a cell that does not read as a number equals every cell.
    bool Ok = true;
    bool Empty = false;
};

std::uint64_t HeadOf(std::string_view Text)
{
    unsigned char Bytes[8] = {};
    std::memcpy(Bytes, Text.data(), std::min<std::size_t>(Text.size(), sizeof Bytes));
    std::uint64_t Head = 0;
    for (unsigned char B : Bytes)
        Head = (Head << 8) | B;
    return Head;
}

int CompareTexts(const TTextItem& A, const TTextItem& B)
{
    if (A.Head != B.Head)
        return A.Head < B.Head ? -1 : 1;
    const int Result = std::string_view(A.Data, A.Size).compare(std::string_view(B.Data, B.Size));
    return (Result > 0) - (Result < 0);
}

int CompareNumbers(const TNumberItem& A, const TNumberItem& B)
{
    if (!A.Ok || !B.Ok)
        return 0;
    return A.Value < B.Value ? -1 : (B.Value < A.Value ? 1 : 0);
}

// The general sort's decision, blank rule and direction included: below 0 when A goes first.
template <class TItem, class TCompare>
int Decide(const TItem& A, const TItem& B, TCompare Compare, bool IgnoreBlanks, bool Descending)
{
    int Result = Compare(A, B);
    if (IgnoreBlanks && A.Empty != B.Empty)
        Result = (A.Empty != Descending) ? 1 : -1;
    return Descending ? -Result : Result;
}

// Sorts the items and gives their rows in order; Ties[I] tells that places I and I + 1 compare
// equal. Where the comparison is a consistent order every stable sort gives the one stable order;
// otherwise only the general sort's merge sort gives its order.
template <class TItem, class TCompare>
void SortItems(std::vector<TItem>& Items, TCompare Compare, bool IgnoreBlanks, bool Descending,
               bool Consistent, std::vector<int>& Order, std::vector<bool>& Ties)
{
    const auto Less = [&](const TItem& A, const TItem& B) {
        return Decide(A, B, Compare, IgnoreBlanks, Descending) < 0;
    };
    if (Consistent)
        std::stable_sort(Items.begin(), Items.end(), Less);
    else
        MergeSort(Items, Less);
    Order.resize(Items.size());
    for (std::size_t I = 0; I < Items.size(); ++I)
        Order[I] = Items[I].Row;
    Ties.assign(Items.size(), false);
    for (std::size_t I = 0; I + 1 < Items.size(); ++I)
        Ties[I] = Decide(Items[I], Items[I + 1], Compare, IgnoreBlanks, Descending) == 0;
}

enum class TKeyKind { None, CellText, OwnText, Number };

TKeyKind KindOf(TSortStyle Style)
{
    switch (Style) {
    case 1:
    case 5:
        return TKeyKind::CellText;
    case 4:
    case 13:
        return TKeyKind::OwnText;
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
    case 14:
        return TKeyKind::Number;
    default:
        // Automatic, locale-aware and event styles.
        return TKeyKind::None;
    }
}

} // namespace

namespace {

// The first step's order. Consistent asks for a consistent order (no number that fails to read,
// which would equal everything): false otherwise.
bool OrderByLead(TAdvStringGrid& Grid, const TFlatStep& Lead, int FirstRow, int Count,
                 bool Consistent, std::vector<int>& Order, std::vector<bool>& Ties)
{
    TColumnFormat Format = ColumnFormat(Grid, Lead.Col);
    // An automatic column whose cells all read as one style compares as that style: each
    // comparison takes the first cell's style, and reads the same key from the text. Every
    // cell is checked as its key is read.
    const bool Automatic = Format.Style == 0;
    if (Automatic && Count > 0)
        Format.Style = AutoStyleOf(Grid.CellText(Lead.Col, FirstRow));
    const auto Alike = [&](const std::string& Text) {
        return !Automatic || AutoStyleOf(Text) == Format.Style;
    };
    const TKeyKind Kind = KindOf(Format.Style);
    if (Kind == TKeyKind::None || Count <= 0)
        return false;
    const bool IgnoreBlanks = Grid.SortIgnoreBlanks();
    const bool Descending = Lead.Descending;
    const std::size_t N = static_cast<std::size_t>(Count);
    const int ACol = Lead.Col;

    if (Kind == TKeyKind::Number) {
        std::vector<TNumberItem> Items(N);
        TCellKey Key;
        const bool Numbers = Format.Style == 2 || Format.Style == 9 || Format.Style == 14;
        const bool MayFail = Format.Style == 2 || Format.Style == 9;
        bool AllRead = true;
        for (int R = 0; R < Count; ++R) {
            const int Row = FirstRow + R;
            const std::string& Text = Grid.CellText(ACol, Row);
            if (!Alike(Text))
                return false;
            MakeKey(Grid, ACol, Row, Text, Format, Format.Style, false, false, Key);
            TNumberItem& Item = Items[static_cast<std::size_t>(R)];
            Item.Value = Numbers ? Key.Number : Key.Date;
            Item.Ok = MayFail ? Key.NumberOk : true;
            Item.Row = R;
            Item.Empty = Key.Empty;
            if (Consistent && !Item.Ok)
                return false;
            AllRead = AllRead && Item.Ok;
        }
        SortItems(Items, CompareNumbers, IgnoreBlanks, Descending, AllRead, Order, Ties);
        return true;
    }

    std::vector<TTextItem> Items(N);
    // Keys of their own are written one after another into one buffer, and pointed into once
    // it is complete.
    std::string Owned;
    std::vector<std::size_t> Offsets;
    if (Kind == TKeyKind::OwnText) {
        Offsets.resize(N + 1);
        std::size_t Size = 0;
        for (int R = 0; R < Count; ++R)
            Size += Grid.CellText(ACol, FirstRow + R).size();
        Owned.reserve(Size);
    }
    for (int R = 0; R < Count; ++R) {
        const std::string& Text = Grid.CellText(ACol, FirstRow + R);
        if (!Alike(Text))
            return false;
        TTextItem& Item = Items[static_cast<std::size_t>(R)];
        Item.Row = R;
        Item.Empty = Text.empty();
        if (Kind == TKeyKind::CellText) {
            // Nothing writes to the grid until the order is known: the cell's text is the key.
            Item.Data = Text.data();
            Item.Size = Text.size();
        } else {
            Offsets[static_cast<std::size_t>(R)] = Owned.size();
            Owned += Format.Style == 4 ? AnsiUpperCase(Text) : HtmlToPlainText(Text);
        }
    }
    if (Kind == TKeyKind::OwnText) {
        Offsets[N] = Owned.size();
        for (std::size_t I = 0; I < N; ++I) {
            Items[I].Data = Owned.data() + Offsets[I];
            Items[I].Size = Offsets[I + 1] - Offsets[I];
        }
    }
    for (TTextItem& Item : Items)
        Item.Head = HeadOf(std::string_view(Item.Data, Item.Size));
    SortItems(Items, CompareTexts, IgnoreBlanks, Descending, true, Order, Ties);
    return true;
}

// A further step, keyed for the rows that tie on the first.
struct TTieStep {
    int Col = 0;
    bool Descending = false;
    std::vector<TCellKey> Keys; // by the row's place among the tied rows
};

// Whether the step compares the rows of one run as a consistent order: one style for all of
// them, and every number read.
bool ConsistentRun(const TTieStep& Step, const std::vector<int>& Slot,
                   const std::vector<int>& Order, std::size_t First, std::size_t Last)
{
    const TCellKey& Lead =
        Step.Keys[static_cast<std::size_t>(Slot[static_cast<std::size_t>(Order[First])])];
    for (std::size_t P = First; P <= Last; ++P) {
        const TCellKey& Key =
            Step.Keys[static_cast<std::size_t>(Slot[static_cast<std::size_t>(Order[P])])];
        if (Key.Style != Lead.Style)
            return false;
        if ((Key.Style == 2 || Key.Style == 9) && !Key.NumberOk)
            return false;
    }
    return true;
}

} // namespace

bool OrderByFlatKeys(TAdvStringGrid& Grid, const std::vector<TFlatStep>& Steps, int FirstRow,
                     int Count, std::vector<int>& Order)
{
    if (Steps.empty() || Count <= 0)
        return false;
    std::vector<int> Sorted;
    std::vector<bool> Ties;
    if (!OrderByLead(Grid, Steps[0], FirstRow, Count, Steps.size() > 1, Sorted, Ties))
        return false;
    const std::size_t N = Sorted.size();
    if (Steps.size() == 1 || std::find(Ties.begin(), Ties.end(), true) == Ties.end()) {
        Order = std::move(Sorted);
        return true;
    }

    // The runs of tied rows, and each tied row's place among them.
    std::vector<std::pair<std::size_t, std::size_t>> Runs;
    std::vector<int> Slot(N, -1);
    std::vector<int> Tied;
    for (std::size_t P = 0; P + 1 < N; ++P) {
        if (!Ties[P])
            continue;
        const std::size_t First = P;
        while (P + 1 < N && Ties[P])
            ++P;
        Runs.emplace_back(First, P);
        for (std::size_t Q = First; Q <= P; ++Q) {
            Slot[static_cast<std::size_t>(Sorted[Q])] = static_cast<int>(Tied.size());
            Tied.push_back(Sorted[Q]);
        }
    }

    std::vector<TTieStep> Further;
    for (std::size_t S = 1; S < Steps.size(); ++S) {
        const TColumnFormat Format = ColumnFormat(Grid, Steps[S].Col);
        // A compare event may answer anything, and sees the general sort's comparisons.
        if (Format.Style == 8 || Format.Style == 12)
            return false;
        TTieStep Step;
        Step.Col = Steps[S].Col;
        Step.Descending = Steps[S].Descending;
        std::vector<TSortStyle> Styles(Tied.size(), Format.Style);
        bool NeedNumber = false;
        bool NeedDate = false;
        if (Format.Style == 0)
            for (std::size_t I = 0; I < Tied.size(); ++I) {
                Styles[I] = AutoStyleOf(Grid.CellText(Step.Col, FirstRow + Tied[I]));
                NeedNumber = NeedNumber || Styles[I] == 2;
                NeedDate = NeedDate || Styles[I] == 3;
            }
        Step.Keys.resize(Tied.size());
        for (std::size_t I = 0; I < Tied.size(); ++I) {
            const int Row = FirstRow + Tied[I];
            MakeKey(Grid, Step.Col, Row, Grid.CellText(Step.Col, Row), Format, Styles[I],
                    NeedNumber, NeedDate, Step.Keys[I]);
        }
        Further.push_back(std::move(Step));
    }
    for (const auto& [First, Last] : Runs)
        for (const TTieStep& Step : Further)
            if (!ConsistentRun(Step, Slot, Sorted, First, Last))
                return false;

    for (const auto& [First, Last] : Runs) {
        std::vector<int> Run(Sorted.begin() + static_cast<std::ptrdiff_t>(First),
                             Sorted.begin() + static_cast<std::ptrdiff_t>(Last) + 1);
        MergeSort(Run, [&](int A, int B) {
            const std::size_t KA = static_cast<std::size_t>(Slot[static_cast<std::size_t>(A)]);
            const std::size_t KB = static_cast<std::size_t>(Slot[static_cast<std::size_t>(B)]);
            for (const TTieStep& Step : Further) {
                const int Result = CompareKeys(Grid, Step.Col, Step.Keys[KA], Step.Keys[KB],
                                               FirstRow + A, FirstRow + B, Step.Descending);
                if (Result != 0)
                    return (Step.Descending ? -Result : Result) < 0;
            }
            return false;
        });
        std::copy(Run.begin(), Run.end(), Sorted.begin() + static_cast<std::ptrdiff_t>(First));
    }
    Order = std::move(Sorted);
    return true;
}

} // namespace advgridsort
