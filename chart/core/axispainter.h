// chart/core/axispainter.h: one drawing of an axis on the chart canvas: title, labels (value,
// logarithmic, by event, point and depth labels), then line, ticks, grid and minor marks. It
// keeps the tick positions of the drawing, as many as the labels placed.
#pragma once

#include "platform/rtl/geometry.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas3D;
class TChartAxis;

class TAxisPainter {
public:
    TAxisPainter(TChartAxis& Axis, TCanvas3D& Canvas);

    // Labels, line, ticks and grid; the title first.
    void Draw(double Step);
    const std::vector<int>& Ticks() const { return FTicks; }

    // Lines separated by carriage returns, aligned by the angle and the axis' side.
    void DrawAxisText(int X, int Y, const std::string& Text, int Angle);

private:
    void DrawTitle();
    void DrawValueLabels(double Step, int StepEntry);
    void DrawLogLabels();
    void DrawLabelsByEvent(double Step, int StepEntry);
    void DrawPointLabels(bool MarkTexts);
    void DrawDepthTitles();
    void PlaceValueLabel(double Value);
    void DrawLabel(int Pixel, const std::string& Text, double Value);
    // X moved as little as it takes for a label centred there to stand whole inside the
    // chart's bounds (from their left when it is wider): an end label is shifted in, not cut.
    // False when, moved, it would crowd a label drawn before or the one drawn next: it is
    // then left out.
    bool PlaceInside(int& X, int Y, int Z, const std::string& Line);
    void DrawExponentText(int X, int Y, const std::string& Text);
    void DrawLineTicksAndGrid();
    void DrawTick(int Pixel, int Offset, int Length);
    void DrawGridLine(int Pixel);
    void DrawMinorMarks(bool Grid);

    void AddTick(int Pixel, double Value);
    enum TSide { sBottom, sTop, sLeft, sRight, sDepth };
    TSide Side() const;
    TRect ChartRect() const;
    bool View3D() const;

    TChartAxis& FAxis;
    TCanvas3D& FCanvas;
    std::vector<int> FTicks;
    // The horizontal labels drawn so far, in the axis' pixels, and the next when known.
    struct TLabelSpan {
        std::int64_t Left = 0, Right = 0;
    };
    std::vector<TLabelSpan> FLabelSpans;
    TLabelSpan FNext;
    bool FHasNext = false;
    bool FDrawingLabel = false; // a label of a horizontal axis, not its title
    std::vector<double> FTickValues;
    double FStep = 0;
    int FStepEntry = 26;
    int FDepth = 0;
    int FWall = 0;
};
