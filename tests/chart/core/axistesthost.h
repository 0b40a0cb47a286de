// tests/chart/core/axistesthost.h: a chart panel with the five standard axes and a custom-axes
// collection that answers the axes' questions from fields the test sets, in place of series.
// Its canvas draws on a recording device.
#pragma once

#include "chart/core/chartaxis.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/recordingdevice.h"
#include "tests/chart/core/teepanelhost.h"

#include <map>
#include <string>
#include <vector>

// Every host query is answered from the public maps and vectors below, keyed by axis pointer; an
// axis with no entry gets 0, or talValue for the label style, so a test sets only what it checks.
class TAxisTestChart : public TTestTeePanel, public TChartAxisHost {
public:
    // CustomAxes gets this panel as its host and every standard axis is created on it; the Left
    // and Right titles are turned 90 and 270 degrees, and Top, Right and Depth go on the other
    // side.
    TAxisTestChart() : CustomAxes(this)
    {
        SetBounds(0, 0, 400, 300);
        SetView3D(false);
        Bottom = new TChartAxis(&CustomAxes);
        Bottom->SetHorizontal(true);
        Top = new TChartAxis(&CustomAxes);
        Top->SetHorizontal(true);
        Top->SetOtherSide(true);
        Left = new TChartAxis(&CustomAxes);
        Left->Title()->SetDefaultAngle(90);
        Left->Title()->SetAngle(90);
        Right = new TChartAxis(&CustomAxes);
        Right->Title()->SetDefaultAngle(270);
        Right->Title()->SetAngle(270);
        Right->SetOtherSide(true);
        Depth = new TChartDepthAxis(&CustomAxes);
        Depth->SetOtherSide(true);
        ChartCanvas()->SetReferenceCanvas(&RecordingCanvas);
        SetChartRect(Rect(40, 20, 360, 260));
        // Reset after setup so that a test counts only the invalidations its own steps cause.
        Invalidations = 0;
    }
    ~TAxisTestChart() override
    {
        CustomAxes.Clear();
        Axes.Clear();
    }

    // Scales every axis and fixes its pixel extent, as a layout would.
    void Layout()
    {
        // Each axis is rescaled before its pixel extent is fixed, one axis at a time in list
        // order.
        for (int I = 0; I < Axes.Count(); ++I) {
            Axes[I]->RecalcMinMax();
            Axes[I]->ComputePixelExtent();
        }
    }

    TCustomTeePanel* AxisPanel() override { return this; }
    TChartAxes* AxesList() override { return &Axes; }
    double SeriesLimitForAxis(TChartAxis* Axis, bool Lowest, bool) override
    {
        // Counted before the lookup, so queries for axes without limits count too; the third
        // argument is ignored.
        ++LimitQueries;
        auto Found = Limits.find(Axis);
        if (Found == Limits.end())
            return 0;
        // Lowest takes the pair's first value, otherwise the second: a pair {2, 9} answers 2 and
        // 9.
        return Lowest ? Found->second.first : Found->second.second;
    }
    int GetAxisWallSize(TChartAxis* Axis) override
    {
        auto Found = Walls.find(Axis);
        return Found == Walls.end() ? 0 : Found->second;
    }
    bool AxisIsShown(TChartAxis* Axis) override { return Axis->Visible(); }
    bool AxesBehind() override { return true; }
    int AxisTotalDepth() override { return TotalDepth; }
    // Only an axis's presence in DateTimeAxes is tested; the stored bool is not read.
    bool AxisSeriesDateTime(TChartAxis* Axis) override { return DateTimeAxes.count(Axis) != 0; }
    TAxisLabelStyle AxisAutoLabelStyle(TChartAxis* Axis) override
    {
        auto Found = AutoStyles.find(Axis);
        return Found == AutoStyles.end() ? talValue : Found->second;
    }
    // Every axis and both flag values get the same Points.
    std::vector<TAxisPointLabel> AxisPointLabels(TChartAxis*, bool) override { return Points; }
    std::vector<std::string> AxisDepthTitles() override { return DepthTitles; }
    int MaxMarkTextWidth() override { return 33; }
    int MaxLabelTextWidth() override { return 44; }
    void DoGetAxisLabel(TChartAxis* Axis, TChartSeries* Series, int Index,
                        std::string& Text) override
    {
        // Without a handler Text is left as the axis made it.
        if (OnGetAxisLabel)
            OnGetAxisLabel(Axis, Series, Index, Text);
    }
    bool HasGetNextAxisLabel() override { return static_cast<bool>(OnGetNextAxisLabel); }
    // The handler is called without a check, so this may be called only when HasGetNextAxisLabel
    // is true.
    void DoGetNextAxisLabel(TChartAxis* Axis, int Index, double& Value, bool& Stop) override
    {
        OnGetNextAxisLabel(Axis, Index, Value, Stop);
    }
    // Freed keeps the axes in the order they were freed, duplicates included.
    void AxisFreed(TChartAxis* Axis) override { Freed.push_back(Axis); }

    // The lines drawn (Polyline calls) and texts written since the device was last cleared.
    std::vector<std::vector<TPoint>> Lines() const
    {
        std::vector<std::vector<TPoint>> Result;
        // Calls come in the device's order, and only those named Polyline count as lines.
        for (const auto& Call : Device.Calls())
            if (Call.Name == "Polyline")
                Result.push_back(Call.Points);
        return Result;
    }
    std::vector<TRecordingDevice::TCall> Texts() const
    {
        std::vector<TRecordingDevice::TCall> Result;
        for (const auto& Call : Device.Calls())
            if (Call.Name == "TextOut")
                Result.push_back(Call);
        return Result;
    }

    // Same 400 x 300 size as the panel bounds; declared before RecordingCanvas, which is built
    // with its address, so the device is constructed first.
    TRecordingDevice Device{400, 300};
    TCanvas RecordingCanvas{&Device};
    TChartAxes Axes;
    // Declared after Axes and built in the constructor with this panel as its host.
    TChartCustomAxes CustomAxes;
    // Null until the constructor creates them; the destructor does not delete them itself but
    // clears CustomAxes and Axes.
    TChartAxis* Bottom = nullptr;
    TChartAxis* Top = nullptr;
    TChartAxis* Left = nullptr;
    TChartAxis* Right = nullptr;
    TChartDepthAxis* Depth = nullptr;

    // The pair's first value is the lowest limit and its second the highest.
    std::map<TChartAxis*, std::pair<double, double>> Limits;
    std::map<TChartAxis*, int> Walls;
    std::map<TChartAxis*, bool> DateTimeAxes;
    std::map<TChartAxis*, TAxisLabelStyle> AutoStyles;
    std::vector<TAxisPointLabel> Points;
    std::vector<std::string> DepthTitles;
    TAxisOnGetLabel OnGetAxisLabel;
    TAxisOnGetNextLabel OnGetNextAxisLabel;
    std::vector<TChartAxis*> Freed;
    int TotalDepth = 0;
    int LimitQueries = 0;
};
