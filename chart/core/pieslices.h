// chart/core/pieslices.h: the pie's per-slice settings: how far each slice is moved out of the
// circle (TExplodedSlices) and which small slices are gathered into one (TPieOtherSlice).
#pragma once

#include "chart/core/piegeometry.h"
#include "platform/gfx/color.h"
#include "platform/rtl/object.h"

#include <string>
#include <vector>

class TChartSeries;

// Percent of the radius by point index; an index beyond the list reads 0.
class TExplodedSlices : public TObject {
public:
    explicit TExplodedSlices(TChartSeries* Owner) : FOwner(Owner) {}
    int Count() const { return static_cast<int>(FItems.size()); }
    int Get(int Index) const;
    // Grows the list with zeros up to Index; repaints the chart when the value changes. A
    // negative index is ignored.
    void Put(int Index, int Value);
    void Clear() { FItems.clear(); }
    // Grows the list with zeros to Count entries.
    void Grow(int Count);
    void Exchange(int Index1, int Index2);
    // The first index with the largest amount above 0, or -1.
    int MostExploded() const;

private:
    TChartSeries* FOwner;
    std::vector<int> FItems;
};

extern const char* const PieOtherText; // "Other"

class TPieOtherSlice : public TPersistent {
public:
    explicit TPieOtherSlice(TChartSeries* Owner) : FOwner(Owner) {}
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { Change(FColor, Value); }
    TPieOtherStyle Style() const { return FStyle; }
    void SetStyle(TPieOtherStyle Value) { Change(FStyle, Value); }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value) { Change(FText, Value); }
    double Value() const { return FValue; }
    void SetValue(double Value) { Change(FValue, Value); }

private:
    template <class T>
    void Change(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Changed();
    }
    // Repaints the owner's chart.
    void Changed();

    TChartSeries* FOwner;
    TColor FColor = 0x20000000;
    TPieOtherStyle FStyle = poNone;
    std::string FText = PieOtherText;
    double FValue = 0;
};

void PublishPieOtherSlice();
