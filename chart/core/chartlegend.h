// chart/core/chartlegend.h: the legend, a framed box naming the chart's series or the values of
// one series, each item with a colour symbol and up to two text columns, optionally a check box
// that switches its series. It lays itself out on one side of the chart rectangle (or at a
// fixed place), takes its room from it, and answers which item lies under a point.
#pragma once

#include "chart/core/chartpens.h"
#include "chart/core/chartseries.h"
#include "chart/core/legendlayout.h"
#include "chart/core/teegradient.h"
#include "chart/core/teeshape.h"
#include "platform/rtl/exceptions.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class TCustomChart;
class TCustomChartLegend;

enum TLegendStyle { lsAuto, lsSeries, lsValues, lsLastValues };
enum TLegendSymbolPosition { spLeft, spRight };
enum TLegendSymbolSize { lcsPercent, lcsPixels };

TW_DECLARE_EXCEPTION(LegendException, Exception);

// The two column texts of an item.
using TLegendItemText = std::array<std::string, 2>;

class TLegendSymbol : public TPersistent {
public:
    explicit TLegendSymbol(TCustomChartLegend* ALegend = nullptr);
    void Assign(const TPersistent* Source) override;

    bool Continuous() const { return FContinuous; }
    void SetContinuous(bool Value);
    TLegendSymbolPosition Position() const { return FPosition; }
    void SetPosition(TLegendSymbolPosition Value);
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    TLegendSymbolSize WidthUnits() const { return FWidthUnits; }
    void SetWidthUnits(TLegendSymbolSize Value);
    // In pixels, for a text TextWidth wide.
    int CalcWidth(int TextWidth) const;

private:
    template <class V>
    void Set(V& Field, V Value);

    bool FContinuous = false;
    TLegendSymbolPosition FPosition = spLeft;
    int FWidth = 20;
    TLegendSymbolSize FWidthUnits = lcsPercent;
    TCustomChartLegend* FLegend = nullptr;
};

class TChartLegendGradient : public TChartGradient {
public:
    explicit TChartLegendGradient(TNotifyEvent ChangedEvent = nullptr);
};

class TCustomChartLegend : public TTeeCustomShapePosition {
public:
    explicit TCustomChartLegend(TCustomTeePanel* AParent = nullptr);
    ~TCustomChartLegend() override;
    // Every published setting, the symbol and the dividing lines among them.
    void Assign(const TPersistent* Source) override;

    TLegendAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TLegendAlignment Value) { Change(FAlignment, Value); }
    bool CheckBoxes() const { return FCheckBoxes; }
    void SetCheckBoxes(bool Value) { Change(FCheckBoxes, Value); }
    int ColorWidth() const { return FSymbol->Width(); }
    void SetColorWidth(int Value) { FSymbol->SetWidth(Value); }
    TChartHiddenPen* DividingLines() const { return FDividingLines.get(); }
    void SetDividingLines(TChartHiddenPen* Value) { FDividingLines->Assign(Value); }
    int FirstValue() const { return FFirstValue; }
    // LegendException below 0.
    void SetFirstValue(int Value);
    bool FontSeriesColor() const { return FFontSeriesColor; }
    void SetFontSeriesColor(bool Value) { Change(FFontSeriesColor, Value); }
    int HorizMargin() const { return FHorizMargin; }
    void SetHorizMargin(int Value) { Change(FHorizMargin, Value); }
    bool Inverted() const { return FInverted; }
    void SetInverted(bool Value) { Change(FInverted, Value); }
    TLegendStyle LegendStyle() const { return FLegendStyle; }
    void SetLegendStyle(TLegendStyle Value);
    int MaxNumRows() const { return FMaxNumRows; }
    void SetMaxNumRows(int Value) { Change(FMaxNumRows, Value); }
    bool ResizeChart() const { return FResizeChart; }
    void SetResizeChart(bool Value) { Change(FResizeChart, Value); }
    TLegendSymbol* Symbol() const { return FSymbol.get(); }
    void SetSymbol(TLegendSymbol* Value) { FSymbol->Assign(Value); }
    TLegendTextStyle TextStyle() const { return FTextStyle; }
    void SetTextStyle(TLegendTextStyle Value) { Change(FTextStyle, Value); }
    int TopPos() const { return FTopPos; }
    void SetTopPos(int Value) { Change(FTopPos, Value); }
    int VertMargin() const { return FVertMargin; }
    void SetVertMargin(int Value) { Change(FVertMargin, Value); }
    int VertSpacing() const { return FVertSpacing; }
    void SetVertSpacing(int Value) { Change(FVertSpacing, Value); }
    // With a series of values on pages, the legend shows the current page's.
    bool CurrentPage() const { return FCurrentPage; }
    void SetCurrentPage(bool Value) { Change(FCurrentPage, Value); }
    // The series whose values are listed; nil: the chart's first active series. One that left
    // the chart reads as nil.
    TChartSeries* Series() const;
    void SetSeries(TChartSeries* Value);

    TCustomChart* Chart() const;
    // LegendStyle, lsAuto resolved against the chart.
    TLegendStyle EffectiveStyle() const;
    TChartSeries* LegendSeries() const;
    // The items the effective style lists, from FirstValue on.
    int TotalItems() const;
    // The text of item Index with the chart's OnGetLegendText applied.
    std::string ItemText(int Index) const;
    // The series of item position Pos for the series styles; nil for values or none.
    TChartSeries* SeriesAtPosition(int Pos) const;
    bool IsVertical() const { return FAlignment == laLeft || FAlignment == laRight; }
    // The item position under (X, Y) in the last drawing, -1 for none.
    int Clicked(int X, int Y) const;
    // Lays out and paints the legend and shrinks the chart rectangle.
    void DrawLegend();
    // How far the legend gives way to a plot it would leave too little room: not at all; it
    // keeps to a quarter of the chart's width beside it (height above or below) instead of half;
    // or it shows no item and takes no room, as when none fits.
    enum TGiveWay { gwNone, gwQuarter, gwGone };
    TGiveWay GivingWay() const { return FGivingWay; }
    void SetGivingWay(TGiveWay Value) { FGivingWay = Value; }

    // The layout of the last drawing.
    int LastValue() const { return FLastValue; }
    int NumCols() const { return FGrid.Columns; }
    int NumRows() const { return FGrid.Rows; }
    int ItemHeight() const { return FItemHeight; }
    int SymbolPixels() const { return FSymbolPixels; }
    int ColumnWidth(int Column) const { return FColumnWidths[Column & 1]; }
    // Column widths computed from the texts (else kept as set).
    bool ColumnWidthAuto() const { return FColumnWidthAuto; }
    void SetColumnWidthAuto(bool Value) { FColumnWidthAuto = Value; }
    void SetColumnWidth(int Column, int Value) { FColumnWidths[Column & 1] = Value; }

    // The texts split at character 6 into two columns (a third part is dropped).
    static TLegendItemText SplitItemText(const std::string& Text);

private:
    struct TDrawState;
    void CalcColumnWidths(const std::vector<TLegendItemText>& Texts);
    int TotalTextWidth() const;
    // Narrows the text columns by Excess pixels, the wider first, each down to a character and
    // an ellipsis; their texts are then drawn shortened to them.
    void NarrowColumns(int Excess);
    // Where each item's texts are drawn in its text room.
    std::vector<TLegendTextSpan> TextSpans(const std::vector<TLegendItemText>& Texts,
                                           TLegendStyle Style) const;
    // The room an item's texts take in a legend at the side: the total text width and, with a
    // second column, the blank it is drawn after, so that its text keeps a single column's room
    // after it. (Above or below the chart the next column's margin gives that room.)
    int ItemTextRoom() const;
    void DrawItem(const TDrawState& D, int ValueIndex, int Pos, const TLegendItemText& Text);
    // Whether lines are drawn between rows (a legend at the side with dividing lines).
    bool DividesRows() const;
    bool ColumnRightAligned(int Column, TLegendStyle Style) const;

    TLegendAlignment FAlignment = laRight;
    bool FCheckBoxes = false;
    std::unique_ptr<TChartHiddenPen> FDividingLines;
    int FFirstValue = 0;
    bool FFontSeriesColor = false;
    int FHorizMargin = 0;
    bool FInverted = false;
    TLegendStyle FLegendStyle = lsAuto;
    int FMaxNumRows = 10;
    bool FResizeChart = true;
    bool FCurrentPage = true;
    std::unique_ptr<TLegendSymbol> FSymbol;
    TLegendTextStyle FTextStyle = ltsLeftValue;
    int FTopPos = 10;
    int FVertMargin = 0;
    int FVertSpacing = 0;
    // Forgotten once it is no longer one of the chart's series.
    mutable TChartSeries* FSeries = nullptr;

    TLegendStyle FLastStyle = lsSeries;
    int FLastValue = -1;
    TLegendGrid FGrid;
    int FTotalItems = 0;
    int FColumnWidths[2] = {0, 0};
    bool FColumnWidthAuto = true;
    // The columns were narrowed to fit: their texts are drawn shortened.
    bool FColumnsNarrowed = false;
    int FSymbolPixels = 0;
    int FItemHeight = 0;
    int FRowsMargin = 0;
    TGiveWay FGivingWay = gwNone;
};

class TChartLegend : public TCustomChartLegend {
public:
    explicit TChartLegend(TCustomTeePanel* AParent = nullptr);
};
