/*
 * Stores one dimension of a series' values in a TChartValues array whose length runs ahead of
 * FCount, and keeps them sorted on AddValue when Order asks for it. Minimum, maximum and the two
 * sums are cached behind two stale flags: the methods that change values set both through Changed,
 * and the next read recomputes only the pair it needs. Swaps made while sorting go through the
 * owner when there is one, so the series' other lists move with this one. Setting DateTime or
 * ValueSource calls back into the owner to repaint or refill.
 */
#include "chart/core/chartvaluelist.h"

#include "chart/core/teesortbyindex.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/reader.h"
#include "platform/ui/dialogservice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Grow lengthens FValues by this many slots once the count passes its length, so most adds resize
// nothing; TChartValues then grows its storage by doubling.
constexpr std::size_t ValueGrowth = 1000;

constexpr const char* MultiplierObsolete =
    "Error: Multiplier property is obsolete.\r\n"
    "Enable Multiplier in the chart library's definitions and rebuild it to read this value.";

} // namespace

void PublishChartValueList()
{
    // A function-local static is initialised only once, so the properties are registered on the
    // first list built and skipped for every later one.
    static const bool Done = [] {
        RegisterEnumeration<TChartListOrder>({"loNone", "loAscending", "loDescending"});
        TPublished<TChartValueList>()
            .Property("DateTime", &TChartValueList::DateTime, &TChartValueList::SetDateTime)
            .Property("Name", &TChartValueList::Name, &TChartValueList::SetName)
            .Property("Order", &TChartValueList::Order, &TChartValueList::SetOrder)
            .Property("ValueSource", &TChartValueList::ValueSource,
                      &TChartValueList::SetValueSource);
        return true;
    }();
    (void)Done;
}

TChartValueList::TChartValueList(IChartValueListOwner* Owner, const std::string& Name)
    : FName(Name), FOwner(Owner)
{
    // Publishing runs before anything else so the properties exist before the owner or a stream
    // touches this list.
    PublishChartValueList();
    // Add also sets FLists, which the destructor uses to take this list back out.
    if (FOwner != nullptr)
        FOwner->ValuesList()->Add(this);
    // Starts with count 0 and both stale flags set.
    ClearValues();
}

TChartValueList::~TChartValueList()
{
    // FLists is null once TChartValueLists::Remove or Clear has taken this list out, so a list
    // deleted by Clear does not reach back into the vector being emptied.
    if (FLists != nullptr)
        FLists->Remove(this);
}

void TChartValueList::Assign(const TPersistent* Source)
{
    if (auto Other = dynamic_cast<const TChartValueList*>(Source)) {
        FOrder = Other->FOrder;
        FDateTime = Other->FDateTime;
        FValueSource = Other->FValueSource;
        return;
    }
    TPersistent::Assign(Source);
}

void TChartValueList::SetDateTime(bool Value)
{
    // An unchanged value neither repaints nor, for ValueSource, refills.
    if (FDateTime == Value)
        return;
    FDateTime = Value;
    if (FOwner != nullptr)
        FOwner->ValueListRepaint();
}

void TChartValueList::SetValueSource(const std::string& Value)
{
    if (FValueSource == Value)
        return;
    FValueSource = Value;
    if (FOwner != nullptr)
        FOwner->RefreshFromSource();
}

void TChartValueList::IndexOutOfBounds(int Index)
{
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
}

void TChartValueList::SetValue(int Index, double Value)
{
    CheckIndex(Index);
    // FValues may be longer than FCount; CheckIndex keeps writes inside the part in use.
    FValues[static_cast<std::size_t>(Index)] = Value;
    Changed();
}

double TChartValueList::First() const
{
    // Value(0) raises EListError on an empty list, as Last does through Value(-1).
    return Value(0);
}

double TChartValueList::Last() const
{
    return Value(FCount - 1);
}

void TChartValueList::Grow()
{
    // The count goes up first, so the length check sees the new count. Example: count 1000 and
    // length 1000 give count 1001, and FValues grows to 2000 zeroed slots.
    ++FCount;
    if (FValues.size() < static_cast<std::size_t>(FCount))
        FValues.resize(FValues.size() + ValueGrowth);
}

int TChartValueList::AddValue(double Value)
{
    int Index = FCount;
    // A value that already fits after the last one is appended without a search.
    if (FOrder != loNone && FCount > 0) {
        const double LastValue = FValues[static_cast<std::size_t>(FCount - 1)];
        const bool InPlace = FOrder == loAscending ? Value >= LastValue : Value <= LastValue;
        if (!InPlace) {
            // After every equal value, so that ties keep the order they came in.
            int T = FCount - 1;
            if (FOrder == loAscending)
                while (T >= 0 && FValues[static_cast<std::size_t>(T)] > Value)
                    --T;
            else
                while (T >= 0 && FValues[static_cast<std::size_t>(T)] < Value)
                    --T;
            Index = T + 1;
        }
    }
    // Grow can reallocate the storage, so the iterator At is taken only after it.
    Grow();
    auto At = FValues.begin() + Index;
    // Shifts the values from Index up one place, working from the end so none is overwritten; when
    // Index equals the old count the range is empty.
    std::move_backward(At, FValues.begin() + (FCount - 1), FValues.begin() + FCount);
    *At = Value;
    Changed();
    return Index;
}

void TChartValueList::ClearValues()
{
    // Gives the storage back, so the next add starts again from 1000 slots.
    FValues.clear();
    FCount = 0;
    Changed();
}

void TChartValueList::InsertValue(int Index, double Value)
{
    // Index may equal the count, which appends; Value goes exactly at Index whatever Order is.
    if (Index < 0 || Index > FCount)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    Grow();
    auto At = FValues.begin() + Index;
    std::move_backward(At, FValues.begin() + (FCount - 1), FValues.begin() + FCount);
    *At = Value;
    Changed();
}

void TChartValueList::DeleteValue(int Index)
{
    CheckIndex(Index);
    // The array keeps its length; only the count drops.
    std::move(FValues.begin() + Index + 1, FValues.begin() + FCount, FValues.begin() + Index);
    --FCount;
    Changed();
}

int TChartValueList::IndexOfValue(double Value) const
{
    // An exact == test, so a NaN is never found.
    for (int I = 0; I < FCount; ++I)
        if (FValues[static_cast<std::size_t>(I)] == Value)
            return I;
    return -1;
}

void TChartValueList::SwapValues(int Index1, int Index2)
{
    // Both indexes are checked before anything moves.
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FValues[static_cast<std::size_t>(Index1)], FValues[static_cast<std::size_t>(Index2)]);
    Changed();
    if (FOwner != nullptr)
        FOwner->NotifyDependents(ValuesModifiedEvent, Index1);
}

void TChartValueList::FillWithIndexes()
{
    for (int I = 0; I < FCount; ++I)
        FValues[static_cast<std::size_t>(I)] = I;
    Changed();
    if (FOwner != nullptr)
        FOwner->NotifyDependents(ValuesModifiedEvent, 0);
}

int TChartValueList::CompareAt(int Index1, int Index2) const
{
    const double A = Value(Index1);
    const double B = Value(Index2);
    // In loDescending the sign flips, so a sort by this comparison puts larger values first: 5
    // against 2 gives -1 there.
    const int Result = A < B ? -1 : (A > B ? 1 : 0);
    return FOrder == loDescending ? -Result : Result;
}

void TChartValueList::SortByOrder()
{
    if (FOrder == loNone)
        return;
    // The owner moves whole points; a list on its own swaps its values.
    SortByIndex(
        0, FCount - 1, [this](int A, int B) { return CompareAt(A, B); },
        [this](int A, int B) {
            if (FOwner != nullptr)
                FOwner->ExchangePoints(A, B);
            else
                SwapValues(A, B);
        });
}

void TChartValueList::RotateFirstToLast()
{
    // The set of values is unchanged, so the cached limits and sums stay valid and Changed is not
    // called.
    if (FCount > 1)
        std::rotate(FValues.begin(), FValues.begin() + 1, FValues.begin() + FCount);
}

void TChartValueList::RecalcStatistics() const
{
    RecalcLimits();
    RecalcTotals();
}

// The limits alone, for the axes: two comparisons a value, without the sums' chain of
// additions.
void TChartValueList::RecalcLimits() const
{
    // An empty list reports 0 for both limits.
    if (FCount <= 0) {
        FMaxValue = FMinValue = 0;
    } else {
        double Min = FValues[0];
        double Max = Min;
        for (int I = 1; I < FCount; ++I) {
            const double X = FValues[static_cast<std::size_t>(I)];
            Min = X < Min ? X : Min;
            Max = X > Max ? X : Max;
        }
        FMinValue = Min;
        FMaxValue = Max;
    }
    FStale = false;
}

void TChartValueList::RecalcTotals() const
{
    if (FCount <= 0) {
        // An empty list reports 0 for both sums.
        FTotal = FTotalABS = 0;
    } else {
        FTotal = FValues[0];
        FTotalABS = std::fabs(FTotal);
        for (int I = 1; I < FCount; ++I) {
            const double X = FValues[static_cast<std::size_t>(I)];
            FTotal += X;
            FTotalABS += std::fabs(X);
        }
    }
    // Only the sums' flag is cleared; the limits keep their own.
    FTotalsStale = false;
}

double TChartValueList::MinValue() const
{
    // Each limit read recomputes only the limits, not the sums.
    if (FStale)
        RecalcLimits();
    return FMinValue;
}

double TChartValueList::MaxValue() const
{
    if (FStale)
        RecalcLimits();
    return FMaxValue;
}

double TChartValueList::Total() const
{
    if (FTotalsStale)
        RecalcTotals();
    return FTotal;
}

void TChartValueList::LowerTotalABS(double Amount)
{
    // Recomputing first matters: were the sums still stale, the next read would recompute them and
    // drop the lowering at once.
    if (FTotalsStale)
        RecalcTotals();
    FTotalABS -= Amount;
}

double TChartValueList::TotalABS() const
{
    if (FTotalsStale)
        RecalcTotals();
    return FTotalABS;
}

void TChartValueList::ReadMultiplier(TReader* Reader)
{
    // Lists no longer scale their values: an old stream's factor other than 1 is dropped with
    // a word to the user, and loading goes on.
    if (Reader->ReadFloat() != 1.0)
        ShowMessage(MultiplierObsolete);
}

void TChartValueList::DefineProperties(TFiler* Filer)
{
    TPersistent::DefineProperties(Filer);
    // Only a reader is given, so an old stream's Multiplier is read but the property is never
    // written back.
    Filer->DefineProperty(
        "Multiplier", [this](TReader* Reader) { ReadMultiplier(Reader); }, nullptr, false);
}
