/*
 * Keeps a series' source and dependant lists as owned component references, held by the holder
 * series, so a freed component reads as null instead of leaving a dangling pointer. Null entries
 * are not removed while they release. Purge drops them at the start of each add or remove call,
 * and the readers skip them. A counter brackets updates, and source names read from a stream wait
 * in a pending list. CheckCircularSource walks sources upward to refuse a link that would close a
 * loop.
 */
#include "chart/core/serieslinks.h"

#include "chart/core/chartseries.h"

#include <algorithm>

TSeriesLinks::TSeriesLinks(TComponent* Holder, std::function<void()> OnSourceGone)
    : FHolder(Holder), FOnSourceGone(std::move(OnSourceGone))
{
    // A new link follows every kind of source change.
    FRecalcOptions = TSeriesRecalcOptions{rOnDelete, rOnModify, rOnInsert, rOnClear};
}

TSeriesLinks::~TSeriesLinks() = default;

void TSeriesLinks::Purge() const
{
    // Both vectors are mutable so that this const method can drop null entries.
    std::erase_if(FSources, [](const auto& Ref) { return Ref->Get() == nullptr; });
    std::erase_if(FDependants, [](const auto& Ref) { return Ref->Get() == nullptr; });
}

std::vector<TComponent*> TSeriesLinks::Sources() const
{
    std::vector<TComponent*> Result;
    for (const auto& Ref : FSources)
        if (Ref->Get() != nullptr)
            Result.push_back(Ref->Get());
    return Result;
}

TComponent* TSeriesLinks::FirstSource() const
{
    for (const auto& Ref : FSources)
        if (Ref->Get() != nullptr)
            return Ref->Get();
    return nullptr;
}

bool TSeriesLinks::HasSource(const TComponent* Source) const
{
    return Source != nullptr && std::any_of(FSources.begin(), FSources.end(),
                                            [&](const auto& Ref) { return Ref->Get() == Source; });
}

bool TSeriesLinks::AddSource(TComponent* Source)
{
    Purge();
    // A null or already listed source is refused with false, so each source appears at most once.
    if (Source == nullptr || HasSource(Source))
        return false;
    // The callback runs while the reference still points to the freed source; the entry is
    // dropped on the next look.
    auto Ref = std::make_unique<TSourceRef>(FHolder, [this] {
        if (FOnSourceGone)
            FOnSourceGone();
    });
    *Ref = Source;
    FSources.push_back(std::move(Ref));
    return true;
}

void TSeriesLinks::RemoveSource(const TComponent* Source)
{
    Purge();
    std::erase_if(FSources, [&](const auto& Ref) { return Ref->Get() == Source; });
}

void TSeriesLinks::ClearSources()
{
    FSources.clear();
}

std::vector<TChartSeries*> TSeriesLinks::Dependants() const
{
    std::vector<TChartSeries*> Result;
    for (const auto& Ref : FDependants)
        if (Ref->Get() != nullptr)
            Result.push_back(Ref->Get());
    return Result;
}

void TSeriesLinks::AddDependant(TChartSeries* Series)
{
    Purge();
    // A null or already listed series is ignored, so each dependant appears at most once. Unlike
    // AddSource, no result tells the caller.
    if (Series == nullptr || std::any_of(FDependants.begin(), FDependants.end(),
                                         [&](const auto& Ref) { return Ref->Get() == Series; }))
        return;
    // Dependant references carry no callback: a freed dependant simply reads as null until the
    // next Purge.
    auto Ref = std::make_unique<TDependantRef>(FHolder);
    *Ref = Series;
    FDependants.push_back(std::move(Ref));
}

void TSeriesLinks::RemoveDependant(const TChartSeries* Series)
{
    Purge();
    std::erase_if(FDependants, [&](const auto& Ref) { return Ref->Get() == Series; });
}

bool TSeriesLinks::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate returns false and leaves the count at zero
    // instead of going negative.
    if (FUpdateCount <= 0)
        return false;
    // After two nested BeginUpdate calls, the first EndUpdate returns false (count 1) and the
    // second returns true (count 0).
    return --FUpdateCount == 0;
}

void TSeriesLinks::SetPendingNames(std::vector<std::string> Names)
{
    FPendingNames = std::make_unique<std::vector<std::string>>(std::move(Names));
}

void CheckCircularSource(const TChartSeries* Series, const TComponent* Candidate)
{
    // Walks up the chain of first sources; a chain met twice is cut so a loop already there
    // cannot hang the walk.
    std::vector<const TComponent*> Seen;
    // The walk starts from Candidate itself, so a Candidate whose first source is already Series
    // is refused at once.
    std::vector<const TComponent*> Pending{Candidate};
    while (!Pending.empty()) {
        const TComponent* Current = Pending.back();
        Pending.pop_back();
        // Seen keeps any component from being visited twice, so a shared source or an existing
        // cycle ends the walk.
        if (std::find(Seen.begin(), Seen.end(), Current) != Seen.end())
            continue;
        Seen.push_back(Current);
        auto CurrentSeries = dynamic_cast<const TChartSeries*>(Current);
        if (CurrentSeries == nullptr)
            continue;
        TComponent* First = CurrentSeries->DataSource();
        // Only each series' first source is compared with Series; its other sources are only
        // walked further.
        if (First == Series)
            throw ChartException("Circular Series dependences are not allowed");
        // A series' sources are followed only when its first source is a series. A series whose
        // first source is any other component ends that branch.
        if (dynamic_cast<TChartSeries*>(First) != nullptr)
            for (TComponent* Source : CurrentSeries->DataSources())
                Pending.push_back(Source);
    }
}
