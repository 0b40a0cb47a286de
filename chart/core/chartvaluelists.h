// chart/core/chartvaluelists.h: the value lists of one series, in the order they were made (X,
// Y, then those of the series type), and what a value list asks of the series that owns it.
#pragma once

#include "platform/rtl/object.h"

#include <vector>

class TChartValueList;
class TChartValueLists;

// The event a value list sends the series' dependants when its values moved.
constexpr int ValuesModifiedEvent = 4;

// Implemented by the series base: a value list repaints, refills and reorders through it.
class IChartValueListOwner {
public:
    virtual ~IChartValueListOwner() = default;
    // The owner's lists, which a new value list joins.
    virtual TChartValueLists* ValuesList() = 0;
    // A flag the chart draws with changed: repaint the parent chart.
    virtual void ValueListRepaint() = 0;
    // ValueSource changed: refill from the data source.
    virtual void RefreshFromSource() = 0;
    virtual void NotifyDependents(int Event, int Index) = 0;
    // Swaps two whole points: every list, colour and label of the series.
    virtual void ExchangePoints(int Index1, int Index2) = 0;
};

// Owns its lists: Clear (and the destructor) frees them; a list freed on its own leaves them.
class TChartValueLists : public TObject {
public:
    TChartValueLists() = default;
    ~TChartValueLists() override;
    TChartValueLists(const TChartValueLists&) = delete;
    TChartValueLists& operator=(const TChartValueLists&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside the list.
    TChartValueList* GetValueList(int Index) const;
    // A list held here leaves on its own when it is freed.
    int Add(TChartValueList* List);
    // Takes List out without freeing it; -1 when it is not held.
    int Remove(TChartValueList* List);
    void Clear();

private:
    std::vector<TChartValueList*> FItems;
};
