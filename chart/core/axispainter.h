// chart/core/axispainter.h: one drawing of an axis on the chart canvas: title, labels (value,
// logarithmic, by event, point and depth labels), then line, ticks, grid and minor marks. It
// keeps the tick positions of the drawing, as many as the labels placed.
#pragma once

#include "platform/rtl/geometry.h"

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
    std::vector<double> FTickValues;
    double FStep = 0;
    int FStepEntry = 26;
    int FDepth = 0;
    int FWall = 0;
};
