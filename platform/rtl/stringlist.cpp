/*
 * Implements a string list. TStrings builds each of its operations (text splitting and joining,
 * name=value lookup, delimited text, stream and file I/O, exchange and move) from a few virtual
 * members: Get, Put, Insert, Delete, Count and the object accessors. TStringList stores
 * string/object pairs in FList and can keep them sorted, so that Find runs a binary search and a
 * Duplicates policy decides what happens to equal strings. Each change to TStringList is bracketed
 * by Changing and Changed, which fire OnChanging and OnChange only while the update count is zero.
 * BeginUpdate and EndUpdate nest, so a batch raises a single pair of events.
 */
#include "platform/rtl/stringlist.h"

#include "platform/rtl/atomicfile.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/mergesort.h"
#include "platform/rtl/moveitem.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/writer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// Runs Body between BeginUpdate and EndUpdate; EndUpdate also runs when Body raises.
template <class TBody>
void WithUpdate(TStrings& Strings, TBody Body)
{
    Strings.BeginUpdate();
    try {
        Body();
    } catch (...) {
        Strings.EndUpdate();
        throw;
    }
    Strings.EndUpdate();
}

[[noreturn]] void IndexError(int Index)
{
    throw EStringListError("List index out of bounds (" + std::to_string(Index) + ")");
}

// The first CR or LF in [P, End), or End.
const char* LineEnd(const char* P, const char* End)
{
    // The LF search bounds the CR search, so whichever ending comes first is returned; for
    // "a\r\nb" that is the CR at offset 1.
    const auto* LF =
        static_cast<const char*>(std::memchr(P, '\n', static_cast<std::size_t>(End - P)));
    const char* Stop = LF != nullptr ? LF : End;
    const auto* CR =
        static_cast<const char*>(std::memchr(P, '\r', static_cast<std::size_t>(Stop - P)));
    return CR != nullptr ? CR : Stop;
}

} // namespace

void AssignLines(TStrings* Strings, const std::vector<std::string>& Lines)
{
    // Runs inside one update, so listeners see a single change for the whole replacement.
    WithUpdate(*Strings, [&] {
        Strings->Clear();
        for (const std::string& Line : Lines)
            Strings->Add(Line);
    });
}

// TStrings

void TStrings::ReplaceLines(std::initializer_list<std::string_view> Lines)
{
    WithUpdate(*this, [&] {
        Clear();
        for (std::string_view Line : Lines)
            Add(std::string(Line));
    });
}

void TStrings::Put(int Index, const std::string& S)
{
    // The object is read before Delete removes it, so that it can go back in with the new string
    // at the same index.
    TObject* Object = GetObject(Index);
    WithUpdate(*this, [&] {
        Delete(Index);
        InsertObject(Index, S, Object);
    });
}

// The base class keeps no objects: GetObject always gives null and PutObject discards what it is
// given.
TObject* TStrings::GetObject(int /*Index*/) const
{
    return nullptr;
}

void TStrings::PutObject(int /*Index*/, TObject* /*AObject*/) {}

int TStrings::Add(const std::string& S)
{
    // Appends by inserting at Count and returns that index, so the first line added to an empty
    // list gets 0.
    int Index = Count();
    Insert(Index, S);
    return Index;
}

int TStrings::AddObject(const std::string& S, TObject* AObject)
{
    int Index = Add(S);
    PutObject(Index, AObject);
    return Index;
}

void TStrings::InsertObject(int Index, const std::string& S, TObject* AObject)
{
    WithUpdate(*this, [&] {
        Insert(Index, S);
        PutObject(Index, AObject);
    });
}

void TStrings::Exchange(int Index1, int Index2)
{
    WithUpdate(*this, [&] {
        // String1 and Object1 are copied first because the first Put and PutObject overwrite slot
        // Index1.
        std::string String1 = Get(Index1);
        TObject* Object1 = GetObject(Index1);
        Put(Index1, Get(Index2));
        PutObject(Index1, GetObject(Index2));
        Put(Index2, String1);
        PutObject(Index2, Object1);
    });
}

void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    // Checked first: a failing insert after the delete would lose the line.
    if (NewIndex < 0 || NewIndex >= Count())
        IndexError(NewIndex);
    // Copies are taken before Delete so that the line and its object survive the removal. NewIndex
    // was checked against the count before Delete, so the last index is still a valid place to
    // insert.
    std::string S = Get(CurIndex);
    TObject* Object = GetObject(CurIndex);
    WithUpdate(*this, [&] {
        Delete(CurIndex);
        InsertObject(NewIndex, S, Object);
    });
}

void TStrings::AddStrings(const TStrings* Strings)
{
    // Copying through a TStringList also keeps objects, since AddStrings carries each object with
    // its string.
    if (Strings == this) {
        // Adding to itself: the source changes under the loop, so take the lines first.
        TStringList Copy;
        Copy.AddStrings(Strings);
        AddStrings(&Copy);
        return;
    }
    WithUpdate(*this, [&] {
        // The count is read once, so lines added during the loop are not revisited.
        int Count = Strings->Count();
        for (int I = 0; I < Count; ++I)
            AddObject(Strings->Get(I), Strings->GetObject(I));
    });
}

void TStrings::Assign(const TPersistent* Source)
{
    if (Source == this)
        return;
    // Another string list replaces the contents; any other source goes to TPersistent::Assign.
    if (auto Strings = dynamic_cast<const TStrings*>(Source)) {
        WithUpdate(*this, [&] {
            Clear();
            AddStrings(Strings);
        });
        return;
    }
    TPersistent::Assign(Source);
}

bool TStrings::Equals(const TStrings* Strings) const
{
    int N = Count();
    // Only the strings are compared, byte for byte and without CompareStrings; objects are
    // ignored, and a null list never counts as equal.
    if (Strings == nullptr || Strings->Count() != N)
        return false;
    for (int I = 0; I < N; ++I)
        if (Get(I) != Strings->Get(I))
            return false;
    return true;
}

int TStrings::IndexOf(const std::string& S) const
{
    int N = Count();
    // Uses CompareStrings, so the match follows the list's case rule, and the first matching line
    // wins.
    for (int I = 0; I < N; ++I)
        if (CompareStrings(Get(I), S) == 0)
            return I;
    return -1;
}

int TStrings::IndexOfName(const std::string& Name) const
{
    int N = Count();
    for (int I = 0; I < N; ++I) {
        std::string S = Get(I);
        // The name is the text before the first separator, so "a=b=c" has name "a" and value
        // "b=c"; lines without a separator never match.
        std::string::size_type Separator = S.find(FNameValueSeparator);
        if (Separator != std::string::npos && CompareStrings(S.substr(0, Separator), Name) == 0)
            return I;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const
{
    int N = Count();
    for (int I = 0; I < N; ++I)
        if (GetObject(I) == AObject)
            return I;
    return -1;
}

std::string TStrings::Names(int Index) const
{
    std::string S = Get(Index);
    std::string::size_type Separator = S.find(FNameValueSeparator);
    return Separator == std::string::npos ? std::string() : S.substr(0, Separator);
}

std::string TStrings::Values(const std::string& Name) const
{
    return ValueFromIndex(IndexOfName(Name));
}

void TStrings::SetValues(const std::string& Name, const std::string& Value)
{
    int Index = IndexOfName(Name);
    // An empty value removes the name's line; an absent name with an empty value changes nothing.
    if (Value.empty()) {
        if (Index >= 0)
            Delete(Index);
        return;
    }
    std::string Line = Name + FNameValueSeparator + Value;
    if (Index >= 0)
        Put(Index, Line);
    else
        Add(Line);
}

std::string TStrings::ValueFromIndex(int Index) const
{
    // IndexOfName returns -1 for an absent name, and that gives an empty value here.
    if (Index < 0)
        return std::string();
    std::string S = Get(Index);
    std::string::size_type Separator = S.find(FNameValueSeparator);
    return Separator == std::string::npos ? std::string() : S.substr(Separator + 1);
}

std::string TStrings::Text() const
{
    std::string Result;
    int N = Count();
    for (int I = 0; I < N; ++I) {
        // Every line, the last one included, ends in CRLF, and an empty list gives an empty
        // string.
        Result += Get(I);
        Result += "\r\n";
    }
    return Result;
}

void TStrings::SetText(const std::string& Value)
{
    WithUpdate(*this, [&] {
        Clear();
        // One count of the line feeds spares the list its regrowth, line by line, as it fills.
        int Lines = 1;
        for (const char *At = Value.data(), *End = At + Value.size();
             (At = static_cast<const char*>(
                  std::memchr(At, '\n', static_cast<std::size_t>(End - At)))) != nullptr;
             ++At)
            ++Lines;
        SetCapacity(Lines);
        std::size_t P = 0;
        const std::size_t N = Value.size();
        // CR, LF and CRLF each end a line, and a final ending adds no empty line: "a\r\n\r\nb"
        // gives "a", "" and "b", while "a\n" gives only "a".
        while (P < N) {
            const std::size_t Start = P;
            P = static_cast<std::size_t>(LineEnd(Value.data() + P, Value.data() + N) -
                                         Value.data());
            AddLine(Value.substr(Start, P - Start));
            if (P < N && Value[P] == '\r')
                ++P;
            if (P < N && Value[P] == '\n')
                ++P;
        }
    });
}

std::string TStrings::CommaText() const
{
    return JoinDelimited(',', '"');
}

void TStrings::SetCommaText(const std::string& Value)
{
    SplitDelimited(Value, ',', '"');
}

std::string TStrings::DelimitedText() const
{
    return JoinDelimited(FDelimiter, FQuoteChar);
}

void TStrings::SetDelimitedText(const std::string& Value)
{
    SplitDelimited(Value, FDelimiter, FQuoteChar);
}

std::string TStrings::JoinDelimited(char Delimiter, char Quote) const
{
    int N = Count();
    // A single empty line joins as two quote characters, which keeps it apart from an empty list,
    // which joins as "".
    if (N == 1 && Get(0).empty())
        return std::string(2, Quote);
    std::string Result;
    for (int I = 0; I < N; ++I) {
        std::string S = Get(I);
        // Quoting is needed for any space or control character, the quote character, or the
        // delimiter.
        bool NeedsQuotes = std::any_of(S.begin(), S.end(), [&](char C) {
            return IsSpaceOrBelow(C) || C == Quote || C == Delimiter;
        });
        if (I > 0)
            Result += Delimiter;
        Result += NeedsQuotes ? AnsiQuotedStr(S, Quote) : S;
    }
    return Result;
}

void TStrings::SplitDelimited(const std::string& Value, char Delimiter, char Quote)
{
    WithUpdate(*this, [&] {
        Clear();
        std::size_t P = 0;
        std::size_t N = Value.size();
        while (P < N && IsSpaceOrBelow(Value[P]))
            ++P;
        while (P < N) {
            std::string S;
            if (Value[P] == Quote) {
                std::size_t Start = P;
                S = AnsiExtractQuotedStr(Value, P, Quote);
                // Makes sure P has moved past the opening quote, so the loop always makes
                // progress.
                P = std::max(P, Start + 1);
            } else {
                std::size_t Start = P;
                // An unquoted item also ends at a blank, so "a b" splits into two items. "a, b,"
                // splits into "a", "b" and a final "".
                while (P < N && !IsSpaceOrBelow(Value[P]) && Value[P] != Delimiter)
                    ++P;
                S = Value.substr(Start, P - Start);
            }
            Add(S);
            while (P < N && IsSpaceOrBelow(Value[P]))
                ++P;
            if (P < N && Value[P] == Delimiter) {
                // A delimiter at the very end still ends an (empty) last item.
                if (P + 1 == N)
                    Add(std::string());
                do
                    ++P;
                while (P < N && IsSpaceOrBelow(Value[P]));
            }
        }
    });
}

void TStrings::LoadFromStream(TStream* Stream)
{
    // Split chunk by chunk, as SetText splits, reading to the end rather than trusting Size(),
    // which not every stream knows. A CR at the end of a chunk may pair with an LF that starts
    // the next one.
    WithUpdate(*this, [&] {
        Clear();
        std::string Chunk(64 * 1024, '\0');
        std::string Line; // the start of a line that has not ended yet
        bool AfterCR = false;
        for (;;) {
            // Any result of zero or below ends the input, so the loop does not need the stream's
            // size.
            const int64_t Got = Stream->Read(Chunk.data(), static_cast<int64_t>(Chunk.size()));
            if (Got <= 0)
                break;
            const char* P = Chunk.data();
            const char* const End = P + Got;
            // Skips the LF that completes a CRLF split across two chunks.
            if (AfterCR && *P == '\n')
                ++P;
            AfterCR = false;
            while (P < End) {
                const char* E = LineEnd(P, End);
                Line.append(P, E);
                // A line that runs to the end of the chunk stays in Line and continues with the
                // next chunk.
                if (E == End)
                    break;
                AddLine(std::move(Line));
                Line.clear();
                if (*E++ == '\r') {
                    if (E == End)
                        AfterCR = true;
                    else if (*E == '\n')
                        ++E;
                }
                P = E;
            }
        }
        // Text after the last line ending becomes one final line; a trailing ending adds no empty
        // line, just as in SetText.
        if (!Line.empty())
            AddLine(std::move(Line));
    });
}

void TStrings::LoadFromFile(const std::string& FileName)
{
    TFileStream Stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&Stream);
}

void TStrings::SaveToStream(TStream* Stream) const
{
    std::string Data = Text();
    Stream->WriteBuffer(Data.data(), static_cast<int64_t>(Data.size()));
}

void TStrings::SaveToFile(const std::string& FileName) const
{
    // Writes the same CRLF-joined text that SaveToStream writes.
    AtomicWriteFile(FileName, Text());
}

void TStrings::BeginUpdate()
{
    // Only the outermost BeginUpdate calls SetUpdateState(true), and this happens before the count
    // rises.
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
    if (FUpdateCount == 0)
        return;
    --FUpdateCount;
    if (FUpdateCount == 0)
        SetUpdateState(false);
}

void TStrings::SetUpdateState(bool /*Updating*/) {}

int TStrings::CompareStrings(const std::string& S1, const std::string& S2) const
{
    // This is the same comparison TStringList uses when FCaseSensitive is off.
    return AnsiCompareText(S1, S2);
}

// TStringList

void TStringList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        IndexError(Index);
}

void TStringList::CheckNotSorted() const
{
    if (FSorted)
        throw EStringListError("Operation not allowed on sorted string list");
}

std::string TStringList::Get(int Index) const
{
    return LineRef(Index);
}

void TStringList::OutOfBounds(int Index)
{
    IndexError(Index);
}

void TStringList::Put(int Index, const std::string& S)
{
    // Put is refused on a sorted list because an overwritten string could end up out of order.
    CheckNotSorted();
    CheckIndex(Index);
    Changing();
    FList[static_cast<std::size_t>(Index)].FString = S;
    Changed();
}

TObject* TStringList::GetObject(int Index) const
{
    CheckIndex(Index);
    return FList[static_cast<std::size_t>(Index)].FObject;
}

void TStringList::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    Changing();
    FList[static_cast<std::size_t>(Index)].FObject = AObject;
    Changed();
}

int TStringList::Add(const std::string& S)
{
    return AddObject(S, nullptr);
}

int TStringList::AddObject(const std::string& S, TObject* AObject)
{
    int Index = Count();
    // On a sorted list, Find supplies the insertion point. When an equal string already exists,
    // dupIgnore returns that string's index, dupError raises, and dupAccept inserts at Find's
    // position.
    if (FSorted && Find(S, Index)) {
        if (FDuplicates == dupIgnore)
            return Index;
        if (FDuplicates == dupError)
            throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(Index, S, AObject);
    return Index;
}

void TStringList::Insert(int Index, const std::string& S)
{
    InsertObject(Index, S, nullptr);
}

void TStringList::InsertObject(int Index, const std::string& S, TObject* AObject)
{
    CheckNotSorted();
    // Index may equal Count, which appends.
    if (Index < 0 || Index > Count())
        IndexError(Index);
    InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, std::string S, TObject* AObject)
{
    // If the insert raises, Changing has fired but Changed does not.
    Changing();
    TStringItem Item;
    Item.FString = std::move(S);
    Item.FObject = AObject;
    FList.insert(FList.begin() + Index, std::move(Item));
    Changed();
}

void TStringList::SetCapacity(int NewCapacity)
{
    // A capacity of zero or below is ignored.
    if (NewCapacity > 0)
        FList.reserve(static_cast<std::size_t>(NewCapacity));
}

void TStringList::AddLine(std::string&& S)
{
    // Copies S, because a sorted list goes through AddObject to find the line's place.
    if (FSorted)
        AddObject(S, nullptr); // finds its place and honours Duplicates
    else
        InsertItem(Count(), std::move(S), nullptr);
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    Changing();
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStringList::ReplaceLines(std::initializer_list<std::string_view> Lines)
{
    // A sorted list places each line and honours Duplicates, as Add does.
    if (FSorted) {
        TStrings::ReplaceLines(Lines);
        return;
    }
    // Nothing to clear and nothing to add is no change, as Clear finds it.
    if (FList.empty() && Lines.size() == 0)
        return;
    // Reuses existing string buffers. Extra items from a shrinking call move their strings into
    // FRoom, and a later call that grows takes them back: five lines replaced by three leave two
    // in FRoom, and a following call with four lines reuses one of them.
    Changing();
    if (FList.size() > Lines.size())
        FRoom.reserve(FRoom.size() + FList.size() - Lines.size());
    while (FList.size() > Lines.size()) {
        FRoom.push_back(std::move(FList.back().FString));
        FList.pop_back();
    }
    FList.reserve(Lines.size());
    std::size_t At = 0;
    for (std::string_view Line : Lines) {
        if (At == FList.size()) {
            FList.emplace_back();
            if (!FRoom.empty()) {
                FList.back().FString = std::move(FRoom.back());
                FRoom.pop_back();
            }
        }
        TStringItem& Item = FList[At++];
        Item.FString.assign(Line);
        // Replaced lines lose their objects.
        Item.FObject = nullptr;
    }
    Changed();
}

void TStringList::Clear()
{
    // FRoom is emptied and both vectors give up their memory. The change events fire only when
    // there were items to remove.
    FRoom.clear();
    FRoom.shrink_to_fit();
    if (FList.empty())
        return;
    Changing();
    FList.clear();
    FList.shrink_to_fit();
    Changed();
}

void TStringList::Exchange(int Index1, int Index2)
{
    CheckNotSorted();
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    // Whole items are swapped, so each object moves with its string.
    std::swap(FList[static_cast<std::size_t>(Index1)], FList[static_cast<std::size_t>(Index2)]);
    Changed();
}

void TStringList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    CheckNotSorted();
    CheckIndex(NewIndex);
    CheckIndex(CurIndex);
    Changing();
    MoveItem(FList, CurIndex, NewIndex);
    Changed();
}

void TStringList::SetValues(const std::string& Name, const std::string& Value)
{
    int Index = IndexOfName(Name);
    // The base method covers unsorted lists, absent names and deletion.
    if (!FSorted || Index < 0 || Value.empty()) {
        TStrings::SetValues(Name, Value);
        return;
    }
    // A sorted list takes no Put: the line goes out and back in where it now sorts.
    TObject* Object = FList[static_cast<std::size_t>(Index)].FObject;
    // Deleting and re-adding keeps the object and lets AddObject apply the sort order and the
    // Duplicates rule.
    std::string Line = Name + NameValueSeparator() + Value;
    WithUpdate(*this, [&] {
        Delete(Index);
        AddObject(Line, Object);
    });
}

int TStringList::IndexOf(const std::string& S) const
{
    if (!FSorted)
        return TStrings::IndexOf(S);
    int Index = 0;
    return Find(S, Index) ? Index : -1;
}

bool TStringList::Find(const std::string& S, int& Index) const
{
    // Binary search for the first position whose string is not below S. On a match with dupAccept,
    // the search goes on to the left, so it finds the first equal item: "b" in a, b, b, c gives
    // index 1. Under the other policies it stops at the match. Index always receives the insertion
    // point.
    bool Found = false;
    int L = 0;
    int H = Count() - 1;
    while (L <= H) {
        int I = L + (H - L) / 2;
        int C = CompareStrings(FList[static_cast<std::size_t>(I)].FString, S);
        if (C < 0) {
            L = I + 1;
        } else {
            H = I - 1;
            if (C == 0) {
                Found = true;
                if (FDuplicates != dupAccept)
                    L = I;
            }
        }
    }
    Index = L;
    return Found;
}

void TStringList::Sort()
{
    CustomSort(DefaultCompare());
}

void TStringList::CustomSort(const TStringListSortCompare& Compare)
{
    // A sorted list is left alone, since it already follows the default order.
    if (!FSorted)
        SortItems(Compare);
}

TStringListSortCompare TStringList::DefaultCompare()
{
    // Compares by index into the current FList, so the comparer reads the list as it stands when
    // called.
    return [](TStringList* List, int Index1, int Index2) {
        return List->CompareStrings(List->FList[static_cast<std::size_t>(Index1)].FString,
                                    List->FList[static_cast<std::size_t>(Index2)].FString);
    };
}

void TStringList::SortItems(const TStringListSortCompare& Compare)
{
    if (Count() < 2)
        return;
    // Sort positions, so that Compare sees the list as it was and a Compare that raises
    // leaves it untouched.
    std::vector<int> Order(FList.size());
    // Order holds the positions 0 to Count-1 to be sorted.
    std::iota(Order.begin(), Order.end(), 0);
    MergeSort(Order, [&](int A, int B) { return Compare(this, A, B) < 0; });
    Changing();
    std::vector<TStringItem> Sorted;
    Sorted.reserve(FList.size());
    for (int I : Order)
        Sorted.push_back(std::move(FList[static_cast<std::size_t>(I)]));
    FList.swap(Sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (FSorted == Value)
        return;
    // The sort runs before the flag is set, so a sort that raises leaves the list unsorted and the
    // flag unchanged.
    if (Value)
        SortItems(DefaultCompare());
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (FCaseSensitive == Value)
        return;
    // Set before re-sorting, because DefaultCompare reads FCaseSensitive through CompareStrings.
    FCaseSensitive = Value;
    // The order changes with the comparison, and Find relies on it.
    if (FSorted)
        SortItems(DefaultCompare());
}

int TStringList::CompareStrings(const std::string& S1, const std::string& S2) const
{
    return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::SetUpdateState(bool Updating)
{
    // BeginUpdate calls this before raising the count and EndUpdate after lowering it to zero, so
    // OnChanging and OnChange each fire once around the whole batch.
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changed()
{
    // Inside an update, notifications are held back until SetUpdateState(false).
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TStrings::DefineProperties(TFiler* Filer)
{
    TPersistent::DefineProperties(Filer);
    // Stores the lines as a list of strings under "Strings"; the last argument is true only when
    // the list has lines.
    Filer->DefineProperty(
        "Strings",
        [this](TReader* Reader) {
            // Same pattern as WithUpdate: EndUpdate runs before a read error propagates.
            BeginUpdate();
            try {
                Clear();
                Reader->ReadListBegin();
                while (!Reader->EndOfList())
                    Add(Reader->ReadString());
                Reader->ReadListEnd();
            } catch (...) {
                EndUpdate();
                throw;
            }
            EndUpdate();
        },
        [this](TWriter* Writer) {
            Writer->WriteListBegin();
            for (int I = 0; I < Count(); ++I)
                Writer->WriteString(Get(I));
            Writer->WriteListEnd();
        },
        Count() > 0);
}
