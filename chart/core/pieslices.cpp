/*
 * Keeps the pie's per-slice state: a zero-filled list of explode amounts by point index, and the
 * settings of the slice that gathers small values. Any change that alters a stored value repaints
 * the owning series' chart when there is an owner. PublishPieOtherSlice registers the style names
 * and the published properties of the other slice once.
 */
#include "chart/core/pieslices.h"

#include "chart/core/chartseries.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <cmath>

const char* const PieOtherText = "Other";

int TExplodedSlices::Get(int Index) const
{
    // Any index outside the list, negative or too large, reads as 0, so slices never set count as
    // not exploded.
    return Index >= 0 && Index < Count() ? FItems[static_cast<std::size_t>(Index)] : 0;
}

void TExplodedSlices::Put(int Index, int Value)
{
    if (Index < 0)
        return;
    Grow(Index + 1);
    int& Slot = FItems[static_cast<std::size_t>(Index)];
    // Writing the value already held neither stores nor repaints, though the list has still grown
    // to reach Index.
    if (Slot == Value)
        return;
    Slot = Value;
    if (FOwner != nullptr)
        FOwner->RepaintChart();
}

void TExplodedSlices::Grow(int Count)
{
    if (Count > this->Count())
        FItems.resize(static_cast<std::size_t>(Count), 0);
}

void TExplodedSlices::Exchange(int Index1, int Index2)
{
    // Both indexes are reached first, so swapping with a slice beyond the list moves a 0 into its
    // place.
    Grow(std::max(Index1, Index2) + 1);
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
}

int TExplodedSlices::MostExploded() const
{
    int Best = -1;
    // The test is strictly greater, so on a tie the lowest index wins; with amounts 0, 30, 30 the
    // result is 1.
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)] > 0 &&
            (Best == -1 ||
             FItems[static_cast<std::size_t>(i)] > FItems[static_cast<std::size_t>(Best)]))
            Best = i;
    return Best;
}

void TPieOtherSlice::Changed()
{
    if (FOwner != nullptr)
        FOwner->RepaintChart();
}

void TPieOtherSlice::Assign(const TPersistent* Source)
{
    auto Other = dynamic_cast<const TPieOtherSlice*>(Source);
    if (Other == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // The four fields are copied directly, not through the setters, so Assign itself does not
    // repaint.
    FColor = Other->FColor;
    FStyle = Other->FStyle;
    FText = Other->FText;
    FValue = Other->FValue;
}

void PublishPieOtherSlice()
{
    // The static initialiser runs the lambda once, however often this is called.
    static const bool Done = [] {
        RegisterEnumeration<TPieOtherStyle>({"poNone", "poBelowPercent", "poBelowValue"});
        using O = TPieOtherSlice;
        TPublished<O>()
            .Property("Color", &O::Color, &O::SetColor, "TColor")
            .Default(0x20000000)
            .Property("Style", &O::Style, &O::SetStyle)
            .Default(poNone)
            .Property("Text", &O::Text, &O::SetText)
            .Stored([](const O& S) { return S.Text() != PieOtherText; })
            .Property("Value", &O::Value, &O::SetValue)
            .Default(0.0);
        return true;
    }();
    (void)Done;
}
