// dataaware/grid/wwgridlayout.h: the grid's layout: rows, titles, row heights, column widths
// from the fields or the Selected lines, proportional columns, the footer strip, fitting the
// height to whole rows, the redraw lock, and the grid's own vertical scroll bar, which shows
// where the dataset stands (its values and requests are worked out in wwgridvertbar.h, the
// sizes in wwgridsizes.h).
#pragma once

#include "platform/rtl/geometry.h"

#include <cstdint>
#include <vector>

class TwwCustomDBGrid;

class TwwGridLayout {
public:
    explicit TwwGridLayout(TwwCustomDBGrid& Grid);
    ~TwwGridLayout();

    // Values below 1 are ignored.
    int TitleLines() const { return FTitleLines; }
    void SetTitleLines(int Value);
    // Values of 0 and below set 100 without a new layout.
    int RowHeightPercent() const { return FRowHeightPercent; }
    void SetRowHeightPercent(int Value);
    // What RowHeightPercent was last set to: the floor of a row sized with the mouse.
    int BaseRowHeightPercent() const { return FBaseRowHeightPercent; }
    // The value row sizing leaves (not the floor).
    void SetSizedRowHeightPercent(int Value) { FRowHeightPercent = Value; }
    void RestoreRowHeightPercent();
    // The property keeps what was set; the base grid shows no horizontal bar with proportional
    // columns.
    bool ShowHorzScrollBar() const { return FShowHorzScrollBar; }
    void SetShowHorzScrollBar(bool Value);
    bool ShowVertScrollBar() const { return FShowVertScrollBar; }
    void SetShowVertScrollBar(bool Value);
    // 0: the text height of "W" plus 6; negative values are stored as 0.
    int FooterHeight() const { return FFooterHeight; }
    void SetFooterHeight(int Value);
    int IndicatorWidth() const { return FIndicatorWidth; }
    void SetIndicatorWidth(int Value) { FIndicatorWidth = Value; }
    int IndicatorButtonTop() const { return FIndicatorButtonTop; }

    // The column being sized with the mouse (-1: none) and its width when sizing began.
    int SizingColumn() const { return FSizingColumn; }
    int SizingWidth() const { return FSizingWidth; }
    void SetSizing(int Column, int Width);
    bool LayoutBusy() const { return FLayoutBusy > 0; }
    void BeginLayout() { ++FLayoutBusy; }
    void EndLayout() { --FLayoutBusy; }
    bool WidthTrackingOff() const { return FWidthTrackingOff > 0; }
    bool WidthTracking() const { return FWidthTracking; }
    void SetWidthTracking(bool Value) { FWidthTracking = Value; }
    // The proportional columns' stored widths (empty unless proportional columns are used).
    const std::vector<std::uint16_t>& OriginalWidths() const { return FOriginalWidths; }
    void DropOriginalWidths() { FOriginalWidths.clear(); }
    int ClientWidthAtLayout() const { return FClientWidthAtLayout; }

    // The nested redraw lock: the first lock stops the window's drawing (when it shows), the
    // last unlock starts it again and repaints when Invalidate.
    bool RedrawLocked() const { return FRedrawLockCount > 0; }
    void LockRedraw();
    void UnlockRedraw(bool Invalidate = false);

    // Measures of the fonts: the text height of "W" and the width of "0".
    int TextHeightW() const;
    int TitleTextHeightW() const;
    int CharWidth() const;
    // 1 when row lines are counted (dgRowLines, or dgRowLinesDisableFixed off).
    int LinePixel() const;

    // The columns and rows laid out again from the field map and the options.
    void LayoutChanged();
    void CalcRowHeights();
    void SetColumnAttributes();
    void ApplyProportionalColWidths();
    // A column width changed: written back into the fields or the Selected lines.
    void ColWidthsChanged();
    // The footer strip's height (0 without dgShowFooter).
    int FooterStripHeight() const;
    TRect FooterRect() const;
    bool FitHeightToRows();
    // Whether the height is fitted to whole rows (design time, dgPerfectRowFit, not aligned to
    // fill).
    bool FitHeightApplies() const;

    // The vertical bar set from the dataset's position.
    void UpdateScrollBar();
    // A request of the vertical bar (an SB_ code) with the 16 bits of its thumb position.
    void VertScroll(unsigned Code, int Pos16);
    // One record on or back, as the arrow keys go (no record is appended).
    void NextRecord();
    void PriorRecord();
    // The horizontal bar's request, under the redraw lock when a picture or right-to-left
    // painting needs a full repaint afterwards.
    bool HorzScrollNeedsRepaint(unsigned Code) const;
    void Resized();
    // The left column or top row changed: the titles, footer and right edge repainted.
    void TopLeftChanged();
    void TimedScrollVert(bool Up);
    // A column moved (data columns): the Selected line or the field follows.
    void ColumnMoved(int FromIndex, int ToIndex);
    // Keeps column Col in view when fixed columns are editable.
    void ScrollToColumn(int Col);

private:
    void ApplyWidth(int GridCol, int DataCol, int Width);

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
    // Whether SetColumnAttributes fills OriginalWidths rather than the columns (first pass).
    bool FFillOriginal = false;
    int FSizingColumn = -1;
    int FSizingWidth = 0;
    int FLayoutBusy = 0;
    int FWidthTrackingOff = 0;
    bool FWidthTracking = true;
    int FRedrawLockCount = 0;
    int FClientWidthAtLayout = 0;
};

// The height a detail grid is sized with for Grid's footer (0 without one).
int FooterHeightOf(TwwCustomDBGrid& Grid);
// Cuts Grid's height to its rows (and bar and footer); true when it shrank.
bool ShrinkGridHeightToRows(TwwCustomDBGrid& Grid);
