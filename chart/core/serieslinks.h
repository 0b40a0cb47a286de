// chart/core/serieslinks.h: the links of a series to other components: the sources it takes
// its points from and the series that take theirs from it. Every link is a component reference,
// so a freed source or dependant drops out of the lists by itself.
#pragma once

#include "platform/rtl/component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TChartSeries;

// Which changes of a source series a dependant follows.
enum TSeriesRecalcOption { rOnDelete, rOnModify, rOnInsert, rOnClear };
using TSeriesRecalcOptions = TSet<TSeriesRecalcOption>;

class TSeriesLinks {
public:
    // Holder: the series the references belong to. OnSourceGone runs while a freed source's
    // reference releases: it may note the loss but must not change these lists (the holder's
    // Notification, after the release, acts on it).
    TSeriesLinks(TComponent* Holder, std::function<void()> OnSourceGone);
    ~TSeriesLinks();
    TSeriesLinks(const TSeriesLinks&) = delete;
    TSeriesLinks& operator=(const TSeriesLinks&) = delete;

    // Sources, in the order they were added; freed ones are gone.
    std::vector<TComponent*> Sources() const;
    int SourceCount() const { return static_cast<int>(Sources().size()); }
    TComponent* FirstSource() const;
    bool HasSource(const TComponent* Source) const;
    // Adds Source once; false when it was there already.
    bool AddSource(TComponent* Source);
    void RemoveSource(const TComponent* Source);
    void ClearSources();

    std::vector<TChartSeries*> Dependants() const;
    // False when none can be told anything (freed ones may still count).
    bool HasDependants() const { return !FDependants.empty(); }
    void AddDependant(TChartSeries* Series);
    void RemoveDependant(const TChartSeries* Series);

    TSeriesRecalcOptions RecalcOptions() const { return FRecalcOptions; }
    void SetRecalcOptions(TSeriesRecalcOptions Value) { FRecalcOptions = Value; }

    // The update bracket: while open, no notification goes to dependants.
    int UpdateCount() const { return FUpdateCount; }
    void BeginUpdate() { ++FUpdateCount; }
    // True when this call closed the bracket.
    bool EndUpdate();

    // Source names read from a stream, waiting for Loaded.
    bool HasPendingNames() const { return FPendingNames != nullptr; }
    const std::vector<std::string>* PendingNames() const { return FPendingNames.get(); }
    void SetPendingNames(std::vector<std::string> Names);
    void ClearPendingNames() { FPendingNames.reset(); }

private:
    using TSourceRef = TComponentRef<TComponent>;
    using TDependantRef = TComponentRef<TChartSeries>;
    // A reference cannot leave its list while it releases: freed ones are dropped here.
    void Purge() const;

    TComponent* FHolder;
    std::function<void()> FOnSourceGone;
    mutable std::vector<std::unique_ptr<TSourceRef>> FSources;
    mutable std::vector<std::unique_ptr<TDependantRef>> FDependants;
    TSeriesRecalcOptions FRecalcOptions;
    int FUpdateCount = 0;
    std::unique_ptr<std::vector<std::string>> FPendingNames;
};

// Raises ChartException "Circular Series dependences are not allowed" when Series is the first
// source of Candidate or, following the sources of Candidate whose first source is a series,
// of any series further up.
void CheckCircularSource(const TChartSeries* Series, const TComponent* Candidate);
