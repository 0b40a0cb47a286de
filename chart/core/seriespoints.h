// chart/core/seriespoints.h: the points of a series: its value lists (X, Y, then the series
// type's own), one optional colour and one optional label per point, and the null points.
#pragma once

#include "chart/core/chartvaluelist.h"
#include "chart/core/chartvaluelists.h"
#include "platform/gfx/color.h"

#include <memory>
#include <string>
#include <vector>

// The colour that stands for the series' own colour.
constexpr TColor clTeeSeriesColor = static_cast<TColor>(0x20000000);
// The colour of a null point: it has a place but nothing is drawn for it.
constexpr TColor clTeeNullPoint = static_cast<TColor>(0x1FFFFFFF);

class TSeriesPoints {
public:
    // Owner: the series the value lists repaint and notify through.
    explicit TSeriesPoints(IChartValueListOwner* Owner);
    ~TSeriesPoints();
    TSeriesPoints(const TSeriesPoints&) = delete;
    TSeriesPoints& operator=(const TSeriesPoints&) = delete;

    // The owner's lists: X and Y join them first.
    TChartValueLists* ValueLists() const { return FOwner->ValuesList(); }
    TChartValueList* XValues() const { return FXValues; }
    TChartValueList* YValues() const { return FYValues; }
    int Count() const { return FXValues->Count(); }

    // Places X by XValues' order, Y and the further lists' pending values at that index, then
    // the colour and the label (both kept absent until they are needed). The new index.
    int Add(double X, double Y, const std::string& Label, TColor Color);
    // Removes point Index from every list; the caller checks the index.
    void Delete(int Index);
    // Every list emptied; the colours dropped, the labels emptied.
    void Discard();
    // Swaps two points in every value list, the colours and the labels; a label list shorter
    // than the larger index grows (a missing label is an empty one).
    void Exchange(int Index1, int Index2);

    // Colours: null until a point gets a colour of its own.
    bool HasColors() const { return FColors != nullptr; }
    const std::vector<TColor>* Colors() const { return FColors.get(); }
    // The stored colour of Index, clTeeSeriesColor when none.
    TColor StoredColor(int Index) const;
    // Raises EListError for an index outside the points; false when nothing changed.
    bool SetColor(int Index, TColor Color);
    // Inserts a colour at Index (the list created when missing).
    void InsertColor(int Index, TColor Color);
    // Frees the colour list unless a null point needs it; true when it was freed.
    bool DropColors();
    void ClearColors() { FColors.reset(); }
    bool HasNullPoint() const;

    // Labels: may be shorter than the points; a missing slot is an empty label.
    const std::vector<std::string>& Labels() const { return FLabels; }
    std::string Label(int Index) const;
    // Raises EListError for an index outside the points.
    void SetLabel(int Index, const std::string& Text);
    void InsertLabel(int Index, const std::string& Text);

private:
    void CheckIndex(int Index) const;

    IChartValueListOwner* FOwner;
    TChartValueList* FXValues;
    TChartValueList* FYValues;
    std::unique_ptr<std::vector<TColor>> FColors;
    std::vector<std::string> FLabels;
};
