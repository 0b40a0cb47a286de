// chart/core/axispanelpaging.h: TAxisPanelPaging, the pages of a chart: which points a page
// shows and how many pages there are; arithmetic only, the panel asks and repaints.
#pragma once

class TAxisPanelPaging {
public:
    int Page() const { return FPage; }
    int MaxPointsPerPage() const { return FMaxPointsPerPage; }
    bool ScaleLastPage() const { return FScaleLastPage; }
    // Value clamped to 1 .. Pages; false when that leaves the page as it was.
    bool SetPage(int Value, int Pages);
    // A negative value raises ChartException and changes nothing; false when unchanged.
    bool SetMaxPointsPerPage(int Value);
    bool SetScaleLastPage(bool Value);

    // The pages of an axis whose series hold at most Points points: 1 without paging or points.
    int PagesFor(int Points) const;
    // The first and last point index of the current page among Count points (Count > 0, paging
    // on).
    void PageRange(int Count, int& First, int& Last) const;
    // The limit of the axis on this page from the values at First and Last; the highest is
    // stretched on a short last page when ScaleLastPage is off.
    double PageLimit(double FirstValue, double LastValue, int First, int Last, bool Lowest) const;

private:
    int FPage = 1;
    int FMaxPointsPerPage = 0;
    bool FScaleLastPage = true;
};
