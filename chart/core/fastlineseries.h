// chart/core/fastlineseries.h: TFastLineSeries, a polyline through the points with one pen and
// nothing else (no pointers, areas, stairs, point colours or gaps). With AutoRepaint off, adding
// a point draws its segment at once on the chart's window instead of repainting the chart.
#pragma once

#include "chart/core/customseries.h"

class TFastLineSeries : public TCustomLineSeries {
public:
    explicit TFastLineSeries(TComponent* AOwner = nullptr);

    // Also AutoRepaint from another fast line.
    void Assign(const TPersistent* Source) override;
    std::string GetEditorClassName() const override { return "TFastLineSeriesEditor"; }

    bool AutoRepaint() const { return FAutoRepaint; }
    void SetAutoRepaint(bool Value) { FAutoRepaint = Value; }
    // The pen and SeriesColor always agree: setting one sets the other.
    void SetPen(TChartPen* Value) override;
    void SetSeriesColor(TColor Value) override;

    // A palette colour given on joining a chart goes to the pen too.
    void Added() override;
    void PointAdded(int Index) override;
    void DrawAllValues() override;
    void DrawValue(int Index) override;
    void PaintLegendShape(int Line, const TRect& R) override;
    void DrawMark(int Index, const std::string& Text, TSeriesMarkPosition* Position) override;
    int HitTestPoint(int X, int Y) override;
    void ListGalleryStyles(const std::function<void(const std::string&)>& Callback) override;
    void ApplyGalleryStyle(int Index) override;

private:
    // The pen selected, the brush cleared, the background transparent.
    void PrepareCanvas();
    void LineToPoint(int X, int Y);
    // Tells the chart where a drawn segment lies: the series' marks keep off it.
    void NoteSegment(int X0, int Y0, int X1, int Y1);
    // While the chart clips to its rectangle in 2-D: a segment whose two ends lie beyond the
    // same side of it (widened by the pen) shows nothing, so the pen only moves.
    bool HiddenByClip(int X, int Y) const;
    void SeriesColorFromPen();

    bool FAutoRepaint = true;
    int FLastX = 0;
    int FLastY = 0;
    bool FClipped = false;
    TRect FVisible{};
};

void PublishFastLineSeries();
