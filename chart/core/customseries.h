// chart/core/customseries.h: TCustomLineSeries and TCustomSeries, the base of the line, point and
// area series: points joined segment by segment from the previous point, the pointer marks,
// stairs, a line height, stacking, 3-D ribbons, and the point or segment under the mouse. The
// arithmetic is in linegeometry.
#pragma once

#include "chart/core/chartseries.h"
#include "chart/core/seriespointer.h"

#include <functional>
#include <memory>

class TCustomSeries;

enum TCustomSeriesStack { cssNone, cssOverlap, cssStack, cssStack100 };

using TSeriesClickPointerEvent =
    std::function<void(TCustomSeries* Sender, int ValueIndex, int X, int Y)>;
using TOnGetPointerStyle = std::function<TSeriesPointerStyle(TChartSeries* Sender, int ValueIndex)>;

class TCustomLineSeries : public TChartSeries {
public:
    explicit TCustomLineSeries(TComponent* AOwner);
    TChartPen* LinePen() const { return Pen(); }
    void SetLinePen(TChartPen* Value) { SetPen(Value); }
};

class TCustomSeries : public TCustomLineSeries {
public:
    explicit TCustomSeries(TComponent* AOwner);
    ~TCustomSeries() override;

    void Assign(const TPersistent* Source) override;
    void SetParentChart(TChartElementParent* Value) override;
    std::string GetEditorClassName() const override { return "TCustomSeriesEditor"; }

    TChartBrush* AreaChartBrush() const { return FAreaChartBrush.get(); }
    void SetAreaChartBrush(TChartBrush* Value) { FAreaChartBrush->Assign(Value); }
    TColor AreaColor() const { return FAreaColor; }
    void SetAreaColor(TColor Value) { ChangeColorField(FAreaColor, Value); }
    TChartPen* AreaLinesPen() const { return FAreaLinesPen.get(); }
    void SetAreaLinesPen(TChartPen* Value) { FAreaLinesPen->Assign(Value); }
    bool ClickableLine() const { return FClickableLine; }
    void SetClickableLine(bool Value) { FClickableLine = Value; }
    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value) { ChangeBooleanField(FDark3D, Value); }
    bool DrawArea() const { return FDrawArea; }
    void SetDrawArea(bool Value) { ChangeBooleanField(FDrawArea, Value); }
    bool ShowsLine() const { return FShowsLine; }
    bool InvertedStairs() const { return FInvertedStairs; }
    void SetInvertedStairs(bool Value) { ChangeBooleanField(FInvertedStairs, Value); }
    int LineHeight() const { return FLineHeight; }
    void SetLineHeight(int Value) { ChangeIntegerField(FLineHeight, Value); }
    TSeriesPointer* Pointer() const { return FPointer.get(); }
    void SetPointer(TSeriesPointer* Value) { FPointer->Assign(Value); }
    TCustomSeriesStack Stacked() const { return FStacked; }
    // Also written into every series of this class or an ancestor of it.
    void SetStacked(TCustomSeriesStack Value);
    bool Stairs() const { return FStairs; }
    void SetStairs(bool Value) { ChangeBooleanField(FStairs, Value); }
    TBrushStyle LineBrush() const { return Brush()->Style(); }
    void SetLineBrush(TBrushStyle Value) { Brush()->SetStyle(Value); }
    bool SegmentPointColor() const { return FSegmentPointColor; }
    void SetSegmentPointColor(bool Value) { FSegmentPointColor = Value; }

    TSeriesClickPointerEvent OnClickPointer;
    TOnGetPointerStyle OnGetPointerStyle;

    // Operations of the family.
    virtual bool PointInPointer(int ValueIndex, int PointX, int PointY, int X, int Y);
    virtual void PaintPointer(int X, int Y, int ValueIndex, TColor Color);
    virtual int BaseLinePos(int ValueIndex);

    // Overrides.
    void GetHorizMargins(int& Left, int& Right) override;
    void GetVertMargins(int& Top, int& Bottom) override;
    void AssignDepthOrder() override;
    int PointScreenY(int ValueIndex) override;
    double HighestY() const override;
    double LowestY() const override;
    void DrawValue(int ValueIndex) override;
    void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition* Position) override;
    int HitTestPoint(int X, int Y) override;
    void PaintLegendShape(int Line, const TRect& R) override;

    // The stacked value of point ValueIndex's Value over the related series before this one.
    double StackedValue(int ValueIndex, double Value, bool& Zero) const;

protected:
    void SetShowsLine(bool Value) { FShowsLine = Value; }
    // Whether each mark stands over its point, its arrow's length above it (and clear of a
    // visible pointer), so that the margins keep room for it; a type that puts its marks
    // elsewhere answers false.
    virtual bool MarksStandOverPoints() const { return true; }
    // The colour of the area of a point of Color.
    TColor AreaColorFor(TColor Color) const;
    double StackBelow(int ValueIndex, bool SumAll) const;

private:
    // The largest mark box of the series in the marks' font (their shadow left out); empty
    // without marks to draw.
    TSize LargestMarkBox();
    // How much higher than its arrow's length a mark stands to clear a visible pointer.
    int MarkLiftOverPointer() const;

    // The segment from the previous point to (X, Y); WithPointers draws the pointers over it.
    void DrawSegment(int ValueIndex, int X, int Y, TColor Color, bool IsLast, bool WithPointers);
    void DrawAreaPart(int X, int Y, TColor Color, bool IsLast);
    // Tells the chart where the segment from the previous point to (X, Y) lies: the series'
    // marks keep off it.
    void NoteOutline(int X, int Y);
    void Draw3DLine(int X, int Y, TColor Color, bool IsLast);
    void Draw2DLine(int X, int Y, TColor Color);

    std::unique_ptr<TChartBrush> FAreaChartBrush;
    TColor FAreaColor = clTeeSeriesColor;
    std::unique_ptr<TChartPen> FAreaLinesPen;
    bool FClickableLine = true;
    bool FDark3D = true;
    bool FDrawArea = false;
    bool FShowsLine = false;
    bool FInvertedStairs = false;
    int FLineHeight = 0;
    std::unique_ptr<TSeriesPointer> FPointer;
    TCustomSeriesStack FStacked = cssNone;
    bool FStairs = false;
    int FBasePos = 0;
    int FPrevBasePos = 0;
    int FPrevX = 0;
    int FPrevY = 0;
    TColor FPrevColor = clNone;
    double FDarkSlope = 0;
    bool FSegmentPointColor = true;
};

void PublishCustomSeries();
