// A sort by one column whose style compares plain texts, numbers or dates: each cell is read
// once into a small flat key that carries its row, and the keys themselves are merge sorted, so
// a comparison touches two adjacent records instead of two keys scattered over the rows. The
// merge sort and the comparison outcomes are the general sort's, so the order is the same.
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

// The general sort's decision, blank rule and direction included.
template <class TItem, class TCompare>
void SortItems(std::vector<TItem>& Items, TCompare Compare, bool IgnoreBlanks, bool Descending,
               std::vector<int>& Order)
{
    MergeSort(Items, [&](const TItem& A, const TItem& B) {
        int Result = Compare(A, B);
        if (IgnoreBlanks && A.Empty != B.Empty)
            Result = (A.Empty != Descending) ? 1 : -1;
        return (Descending ? -Result : Result) < 0;
    });
    Order.resize(Items.size());
    for (std::size_t I = 0; I < Items.size(); ++I)
        Order[I] = Items[I].Row;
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

bool OrderByFlatKeys(TAdvStringGrid& Grid, int ACol, bool Descending, int FirstRow, int Count,
                     std::vector<int>& Order)
{
    const TColumnFormat Format = ColumnFormat(Grid, ACol);
    const TKeyKind Kind = KindOf(Format.Style);
    if (Kind == TKeyKind::None || Count <= 0)
        return false;
    const bool IgnoreBlanks = Grid.SortIgnoreBlanks();
    const std::size_t N = static_cast<std::size_t>(Count);

    if (Kind == TKeyKind::Number) {
        std::vector<TNumberItem> Items(N);
        TCellKey Key;
        const bool Numbers = Format.Style == 2 || Format.Style == 9 || Format.Style == 14;
        const bool MayFail = Format.Style == 2 || Format.Style == 9;
        for (int R = 0; R < Count; ++R) {
            const int Row = FirstRow + R;
            MakeKey(Grid, ACol, Row, Grid.CellText(ACol, Row), Format, Format.Style, false, false,
                    Key);
            TNumberItem& Item = Items[static_cast<std::size_t>(R)];
            Item.Value = Numbers ? Key.Number : Key.Date;
            Item.Ok = MayFail ? Key.NumberOk : true;
            Item.Row = R;
            Item.Empty = Key.Empty;
        }
        SortItems(Items, CompareNumbers, IgnoreBlanks, Descending, Order);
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
    SortItems(Items, CompareTexts, IgnoreBlanks, Descending, Order);
    return true;
}

} // namespace advgridsort
