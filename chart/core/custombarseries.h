// chart/core/custombarseries.h: TCustomBarSeries, one bar per point standing on a base line,
// shared by the vertical and the horizontal bar series: how the related bar series of a chart
// share a category (the arithmetic is in bargeometry), stacking, the bar styles and the marks
// at the bars' ends. The subclasses say which axis holds the categories.
#pragma once

#include "chart/core/bargeometry.h"
#include "chart/core/chartseries.h"
#include "chart/core/teegradient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TChartAxis;
class TCustomBarSeries;
class TSeriesMarkPosition;

// The gradient of bsRectGradient bars; its end colour is each bar's colour.
class TBarSeriesGradient : public TCustomTeeGradient {
public:
    explicit TBarSeriesGradient(TNotifyEvent ChangedEvent = nullptr);
};

using TGetBarStyleEvent =
    std::function<void(TCustomBarSeries* Sender, int ValueIndex, TBarStyle& TheBarStyle)>;

class TCustomBarSeries : public TChartSeries {
public:
    explicit TCustomBarSeries(TComponent* AOwner);
    ~TCustomBarSeries() override;

    void Assign(const TPersistent* Source) override;
    std::string GetEditorClassName() const override { return "TBarSeriesEditor"; }
    // Attaches, then takes MultiBar and SideMargins from the first related series.
    void SetParentChart(TChartElementParent* Value) override;

    bool AutoBarSize() const { return FAutoBarSize; }
    void SetAutoBarSize(bool Value) { ChangeBooleanField(FAutoBarSize, Value); }
    bool AutoMarkPosition() const { return FAutoMarkPosition; }
    void SetAutoMarkPosition(bool Value) { ChangeBooleanField(FAutoMarkPosition, Value); }
    TChartBrush* BarBrush() const { return Brush(); }
    void SetBarBrush(TChartBrush* Value) { Brush()->Assign(Value); }
    TChartPen* BarPen() const { return Pen(); }
    void SetBarPen(TChartPen* Value) { SetPen(Value); }
    TBarStyle BarStyle() const { return FBarStyle; }
    void SetBarStyle(TBarStyle Value) { ChangeField(FBarStyle, Value); }
    int BarWidthPercent() const { return FBarWidthPercent; }
    void SetBarWidthPercent(int Value) { ChangeIntegerField(FBarWidthPercent, Value); }
    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value) { ChangeBooleanField(FDark3D, Value); }
    TBarSeriesGradient* Gradient() const { return FGradient.get(); }
    void SetGradient(TBarSeriesGradient* Value) { FGradient->Assign(Value); }
    // Shared by the related series: setting either writes both into all of them.
    TMultiBar MultiBar() const { return FMultiBar; }
    void SetMultiBar(TMultiBar Value);
    bool SideMargins() const { return FSideMargins; }
    void SetSideMargins(bool Value);
    int OffsetPercent() const { return FOffsetPercent; }
    void SetOffsetPercent(int Value) { ChangeIntegerField(FOffsetPercent, Value); }
    int StackGroup() const { return FStackGroup; }
    void SetStackGroup(int Value) { ChangeIntegerField(FStackGroup, Value); }
    bool UseYOrigin() const { return FUseYOrigin; }
    void SetUseYOrigin(bool Value) { ChangeBooleanField(FUseYOrigin, Value); }
    double YOrigin() const { return FYOrigin; }
    void SetYOrigin(double Value) { ChangeDoubleField(FYOrigin, Value); }
    int CustomBarSize() const { return FCustomBarSize; }
    void SetCustomBarSize(int Value);
    TGetBarStyleEvent OnGetBarStyle;

    // The figures of the last layout.
    int BarSize() const { return FBarSize; }
    const TBarGroupFigures& GroupFigures() const { return FFigures; }
    const TRect& BarRect() const { return FBarRect; }

    // Operations of the bar family.
    // Pixels the mark box of a point takes along the value axis (the largest over all points
    // when ValueIndex is -1), in the canvas' current font, its shadow left out.
    virtual int MarkExtent(int ValueIndex) = 0;
    virtual bool PointInBar(int ValueIndex, const TPoint& P)
    {
        (void)ValueIndex, (void)P;
        return false;
    }
    virtual bool OffersStackStyles() const { return true; }
    // What the bar of point ValueIndex stands on: the stacked total in the stacked modes, else
    // YOrigin.
    virtual double StackBase(int ValueIndex, bool SumAll) const;
    // The stacking values at a point of the active related series of this one's stack group,
    // in list order: up to this series, or all of them with SumAll.
    std::vector<double> StackValues(int ValueIndex, bool SumAll) const;

    // Overrides.
    void PrepareForDraw() override;
    void AssignDepthOrder() override;
    int HitTestPoint(int X, int Y) override;
    void AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style) override;
    void ListGalleryStyles(const std::function<void(const std::string&)>& Callback) override;
    void ApplyGalleryStyle(int Index) override;
    int NumSampleValues() const override { return 6; }
    void PrepareForGallery(bool Enabled) override;

    // The bar's leading edge along the category axis (step of the layout).
    int CategoryPosition(int ValueIndex);
    // The value axis pixel of a point's value end and of its base.
    int ValueEndPosition(int ValueIndex);
    int OriginPosition(int ValueIndex);
    // The base pixel a bar is drawn from: its origin, moved one pixel away from the value end
    // where the bar stands on another segment of its stack, or, unstacked, lies below its
    // origin, and its pen is odd in width, so that the two outlines there make one line (a
    // rectangle draws an odd pen inside its right and bottom edges, an even one centred on them).
    int DrawnOriginPosition(int ValueIndex, int ValueEnd);

protected:
    // The value that decides the bar length.
    double BarValue(int ValueIndex) const { return MainValues()->Value(ValueIndex); }
    TChartAxis* CategoryAxis() const;
    TChartAxis* ValueAxis() const;
    // Computes BarSize for the category axis and gives its margin.
    int CategoryMargin();
    // Whether visible marks are to be measured; if so, the canvas holds the marks' font.
    bool MarksTakeRoom();
    // The pixels between two neighbouring categories on the category axis; 0 before a layout.
    int CategoryPitch() const;
    // Room along the value axis for the marks beyond the bars' ends, Extra at each of Sides
    // ends: the bars keep at least half the axis, so the room gives way first on a short axis.
    int MarkRoomAlongValues(int Extra, int Sides) const;
    // Text as it fits a mark box of at most Width pixels (at least its first character, with an
    // ellipsis); Position's width follows, its box kept about Anchor (0 its left edge, 1 its
    // right, 0.5 its centre).
    std::string MarkTextWithin(const std::string& Text, int Width, TSeriesMarkPosition* Position,
                               double Anchor);
    // Pixels of a mark beyond the bar's end: the arrow and the largest box, shadow left out.
    int MarkExtra();
    // Where a bar starts along the category axis, from its category's pixel (BarSize known).
    int CategoryOffset() const;
    // How far a mark of Extent pixels across the bars reaches, its shadow included, before and
    // after its category's pixel: the mark is centred on its bar, and its box's bounds end a row
    // past its painted frame.
    void MarkReachAcross(int Extent, int& Before, int& After) const;
    // Room for the marks' shadow on the sides of the chart that got room for marks: it falls
    // right and down, or left and up when its offset is negative.
    void AddMarksShadowRoom(int& LeftOrTop, int& RightOrBottom, bool AtLeftOrTop,
                            bool AtRightOrBottom);
    double StackedHighest() const;
    double StackedLowest() const;
    // The lowest end of the bars stacked to 100 %: 0, or -100 with a negative value.
    double Stacked100Lowest() const;
    // The bar's style: BarStyle, or what OnGetBarStyle says.
    TBarStyle StyleOf(int ValueIndex);
    // Pen and brush of a bar of CurrentBarColor.
    void PrepareBarCanvas();
    // 1 when the bar pen is visible and odd in width, else 0.
    int OddPenReach() const;
    // The bar rectangle with the thin-bar rules.
    void DrawBarRectangle(const TRect& R);
    // Draws BarRect in the style of point ValueIndex; Vertical: bars stand upright. Start and
    // End are the value-axis edges, smaller first.
    void PaintBarShape(int ValueIndex, int Start, int End, bool Vertical);
    TColor CurrentBarColor() const { return FCurrentBarColor; }
    void SetCurrentBarColor(TColor Value) { FCurrentBarColor = Value; }
    TRect& MutableBarRect() { return FBarRect; }
    // Writes MultiBar and SideMargins into every related series.
    void CopyGroupSettings();

    virtual void PaintBar(int ValueIndex, int Start, int End) = 0;

private:
    bool FAutoBarSize = false;
    bool FAutoMarkPosition = true;
    TBarStyle FBarStyle = bsRectangle;
    int FBarWidthPercent = 70;
    int FConeTipPercent = 0;
    bool FDark3D = true;
    std::unique_ptr<TBarSeriesGradient> FGradient;
    TMultiBar FMultiBar = TMultiBar::mbSide;
    int FOffsetPercent = 0;
    bool FSideMargins = true;
    int FStackGroup = 0;
    bool FUseYOrigin = true;
    double FYOrigin = 0;
    TRect FBarRect{};
    TBarGroupFigures FFigures;
    // The drawing of the chart whose figures FFigures holds: the first series of a class in a
    // drawing works them out for every series of that class.
    std::uint64_t FFiguresDrawing = 0;
    int FBarSize = 0;
    int FCustomBarSize = 0;
    TColor FCurrentBarColor = clTeeSeriesColor;
};

// Publishes the bar family's properties.
void PublishCustomBarSeries();
