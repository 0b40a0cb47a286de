// chart/core/seriespointer.h: TSeriesPointer, the mark drawn at each point of a line, point or
// area series, flat or solid, in ten styles.
#pragma once

#include "chart/core/teeshape.h"

#include <vector>

class TCanvas3D;
class TChartSeries;

enum TSeriesPointerStyle {
    psRectangle,
    psCircle,
    psTriangle,
    psDownTriangle,
    psCross,
    psDiagCross,
    psStar,
    psDiamond,
    psSmallDot,
    psNothing
};

// The corners of the filled styles (triangles, diamond) around (X, Y) with half sizes H and V;
// empty for the others.
std::vector<TPoint> PointerPolygon(TSeriesPointerStyle Style, int X, int Y, int H, int V);

class TSeriesPointer : public TTeeCustomShapeBrushPen {
public:
    explicit TSeriesPointer(TChartSeries* ASeries);

    void Assign(const TPersistent* Source) override;

    TChartPen* Pen() const { return Frame(); }
    void SetPen(TChartPen* Value) { SetFrame(Value); }
    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value) { Change(FDark3D, Value); }
    bool Draw3D() const { return FDraw3D; }
    void SetDraw3D(bool Value) { Change(FDraw3D, Value); }
    // Half the mark's width and height; below 1 raises ChartException.
    int HorizSize() const { return FHorizSize; }
    void SetHorizSize(int Value);
    int VertSize() const { return FVertSize; }
    void SetVertSize(int Value);
    // Both half sizes as a drawing computes them (a bubble's radii), unchecked and unrepainted.
    void SetDrawnSizes(int Horiz, int Vert)
    {
        FHorizSize = Horiz;
        FVertSize = Vert;
    }
    bool InflateMargins() const { return FInflateMargins; }
    void SetInflateMargins(bool Value) { Change(FInflateMargins, Value); }
    TSeriesPointerStyle Style() const { return FStyle; }
    void SetStyle(TSeriesPointerStyle Value) { Change(FStyle, Value); }
    bool SizeEditable() const { return FSizeEditable; }
    void SetSizeEditable(bool Value) { FSizeEditable = Value; }
    TChartSeries* Series() const { return FSeries; }
    // The visibility the series type gives its pointer: Visible is written when it differs.
    void SetDefaultVisible(bool Value)
    {
        FDefaultVisible = Value;
        SetVisible(Value);
    }
    bool IsVisibleStored() const { return Visible() != FDefaultVisible; }

    // The margins a visible pointer asks for along one axis.
    void HorizMargins(int& A, int& B) const;
    void VertMargins(int& A, int& B) const;
    // The pen in Color when it follows the series; the brush of Color (black for a hatch).
    void ApplyPenAndBrush(TCanvas3D* Canvas, TColor Color);
    // The mark of Style at (X, Y); solid in a 3-D chart (Is3D) when Draw3D asks for it. Z0, Z1:
    // the series' depth band.
    void DrawMarkShape(TCanvas3D* Canvas, bool Is3D, TSeriesPointerStyle Style, TColor Color, int V,
                       int H, int X, int Y, int Z0, int Z1);
    // The symbol of the legend: the mark drawn flat at the rectangle's centre.
    void PaintLegendMark(TCanvas3D* Canvas, TColor Color, const TRect& R, bool LineVisible);

private:
    TChartSeries* FSeries;
    bool FDark3D = true;
    bool FDraw3D = true;
    int FHorizSize = 4;
    bool FInflateMargins = true;
    TSeriesPointerStyle FStyle = psRectangle;
    int FVertSize = 4;
    bool FSizeEditable = true;
    bool FDefaultVisible = true;
};

void PublishSeriesPointer();
