// chart/core/axispainter.h: one drawing of an axis on the chart canvas: title, labels (value,
// logarithmic, by event, point and depth labels), then line, ticks, grid and minor marks. It
// keeps the tick positions of the drawing, as many as the labels placed.
#pragma once

#include "platform/rtl/geometry.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TCanvas3D;
class TChartAxis;

class TLabelSeparation;

class TAxisPainter {
public:
    TAxisPainter(TChartAxis& Axis, TCanvas3D& Canvas);

    // Title, labels, ticks, grid and minor marks, then the line unless WithLine is false (a
    // chart draws every axis' line after all the axes' marks).
    void Draw(double Step, bool WithLine = true);
    // The axis line alone, in the axis pen.
    void DrawLine();
    // How far the level value labels, centred on their ticks, reach past the chart's bounds on
    // the left and on the right; nothing is drawn.
    std::pair<int, int> ValueLabelsOverhang(double Step);
    const std::vector<int>& Ticks() const { return FTicks; }

    // Lines separated by carriage returns, aligned by the angle and the axis' side.
    void DrawAxisText(int X, int Y, const std::string& Text, int Angle);

private:
    // A text laid out by the angle and the axis' side: its lines, where the first goes before
    // its line step L, the depth and the alignment. (RX, RY) is the point it was laid out from
    // (the tick's pixel and the labels' pixel).
    struct TAxisText {
        std::vector<std::string> Lines;
        int X = 0, Y = 0, Z = 0, L = 0, Angle = 0;
        int RX = 0, RY = 0;
        unsigned Align = 0;
    };
    // Where the view moves the text's reference point on the screen. Texts keep their screen
    // size, so the offsets from that point are not projected: the text stays centred on its
    // tick where the view shrinks or turns the plot.
    TPoint ViewShift(const TAxisText& Text);
    TAxisText LayOutAxisText(int X, int Y, const std::string& Text, int Angle);
    // Level texts shifted: each line by its own X shift (none when Shifts is empty), all by DY.
    void DrawLaidOut(const TAxisText& Text, const std::vector<int>& Shifts, int DY);
    // The box a level line covers before projection, with its raised exponent when exponents
    // are drawn: drawn when Draw, else only measured.
    TRect LevelLine(int X, int Y, int Z, const std::string& Line, bool Draw);

    void DrawTitle();
    void DrawValueLabels(double Step, int StepEntry);
    void DrawLogLabels();
    void DrawLabelsByEvent(double Step, int StepEntry);
    void DrawPointLabels(bool MarkTexts);
    void DrawDepthTitles();
    // A value's tick and label; with a Separation, the label only where it keeps clear of the
    // one before.
    void PlaceValueLabel(double Value, TLabelSeparation* Separation = nullptr);
    // The pixels a label's text takes along its axis (the widest line, or the lines' height).
    int LabelExtent(const std::string& Text);
    // A label's tick; its text waits for the others of the axis (depth labels draw at once).
    void DrawLabel(int Pixel, const std::string& Text, double Value);
    // The labels of the axis. Level ones stand whole inside the chart's bounds (a custom axis'
    // inside the plot along the axis), each moved as little as it takes; a neighbour that a
    // moved end label would crowd is left out.
    void DrawWaitingLabels();
    void DrawDepthLabel(int Pixel, const std::string& Text);
    void DrawTicksAndGrid();
    // The chart's depth and this axis' wall, which the ticks and the line stand off by.
    void TakeDepthAndWall();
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
    struct TWaitingLabel {
        int Pixel = 0;
        std::string Text;
    };
    std::vector<TWaitingLabel> FWaiting;
    // The boxes of the depth labels drawn, on the screen.
    std::vector<TRect> FDepthBoxes;
    std::vector<double> FTickValues;
    double FStep = 0;
    int FStepEntry = 26;
    int FDepth = 0;
    int FWall = 0;
};
