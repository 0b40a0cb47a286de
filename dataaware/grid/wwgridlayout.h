// dataaware/grid/wwgridlayout.h: the grid's layout: rows, titles, row heights, column widths,
// proportional columns, the footer strip and the grid's own vertical scroll bar.
#pragma once

#include <cstdint>
#include <vector>

class TwwCustomDBGrid;

class TwwGridLayout {
public:
    explicit TwwGridLayout(TwwCustomDBGrid& Grid);
    ~TwwGridLayout();

    int TitleLines() const { return FTitleLines; }
    void SetTitleLines(int Value) { FTitleLines = Value; }
    int RowHeightPercent() const { return FRowHeightPercent; }
    void SetRowHeightPercent(int Value) { FRowHeightPercent = Value; }
    int BaseRowHeightPercent() const { return FBaseRowHeightPercent; }
    bool ShowHorzScrollBar() const { return FShowHorzScrollBar; }
    void SetShowHorzScrollBar(bool Value) { FShowHorzScrollBar = Value; }
    bool ShowVertScrollBar() const { return FShowVertScrollBar; }
    void SetShowVertScrollBar(bool Value) { FShowVertScrollBar = Value; }
    int FooterHeight() const { return FFooterHeight; }
    void SetFooterHeight(int Value) { FFooterHeight = Value; }
    int IndicatorWidth() const { return FIndicatorWidth; }
    void SetIndicatorWidth(int Value) { FIndicatorWidth = Value; }
    int IndicatorButtonTop() const { return FIndicatorButtonTop; }
    int SizingColumn() const { return FSizingColumn; }
    bool LayoutBusy() const { return FLayoutBusy > 0; }
    void BeginLayout() { ++FLayoutBusy; }
    void EndLayout() { --FLayoutBusy; }
    bool WidthTrackingOff() const { return FWidthTrackingOff > 0; }
    // Drops the proportional columns' original widths.
    void DropOriginalWidths() { FOriginalWidths.clear(); }
    bool RedrawLocked() const { return FRedrawLockCount > 0; }
    void LockRedraw() { ++FRedrawLockCount; }
    // Releases the lock; the caller invalidates when it wants.
    void UnlockRedraw() { --FRedrawLockCount; }

    // The columns and rows laid out again from the field map and the options.
    void LayoutChanged();
    void UpdateScrollBar();

private:
    TwwCustomDBGrid& FGrid;
    int FTitleLines = 1;
    int FRowHeightPercent = 100;
    int FBaseRowHeightPercent = 100;
    bool FShowHorzScrollBar = true;
    bool FShowVertScrollBar = true;
    int FFooterHeight = 0;
    int FIndicatorWidth = 11;
    int FIndicatorButtonTop = 2;
    std::vector<std::uint16_t> FOriginalWidths;
    int FSizingColumn = -1;
    int FSizingWidth = 0;
    int FLayoutBusy = 0;
    int FWidthTrackingOff = 0;
    bool FWidthTracking = true;
    int FRedrawLockCount = 0;
    int FClientWidthAtLayout = 0;
};
