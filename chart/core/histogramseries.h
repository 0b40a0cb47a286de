// chart/core/histogramseries.h: THistogramSeries, the values it is given drawn as adjacent
// steps (it bins nothing), with an optional separator line between neighbouring steps. The
// arithmetic is in histogramgeometry.
#pragma once

#include "chart/core/chartpens.h"
#include "chart/core/customseries.h"

#include <memory>

class THistogramSeries : public TCustomLineSeries {
public:
    explicit THistogramSeries(TComponent* AOwner = nullptr);
    ~THistogramSeries() override;

    // From another histogram also the pen, LinesPen and the brush.
    void Assign(const TPersistent* Source) override;
    std::string GetEditorClassName() const override { return "THistogramSeriesEditor"; }

    // The separators between steps; hidden until asked for.
    TChartHiddenPen* LinesPen() const { return FLinesPen.get(); }
    void SetLinesPen(TChartHiddenPen* Value) { FLinesPen->Assign(Value); }
    void SetBrush(TChartBrush* Value) { Brush()->Assign(Value); }

    // Half the width of a step on the current horizontal axis.
    int HalfStep() const;

    void GetHorizMargins(int& Left, int& Right) override;
    void GetVertMargins(int& Top, int& Bottom) override;
    void DrawValue(int Index) override;
    void ListGalleryStyles(const std::function<void(const std::string&)>& Callback) override;
    void ApplyGalleryStyle(int Index) override;

private:
    // The points the axis is shared among, and the axis' length in pixels.
    int AxisPixels() const;

    std::unique_ptr<TChartHiddenPen> FLinesPen;
    int FLastRight = 0;
};

void PublishHistogramSeries();
void RegisterHistogramSeriesType();
void UnregisterHistogramSeriesType();
