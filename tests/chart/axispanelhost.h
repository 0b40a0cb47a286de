// tests/chart/axispanelhost.h: what the chart tests draw with before the full chart exists: an
// axis panel whose wall, title and legend steps only log themselves, and a series type that
// draws one rectangle per point.
#pragma once

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "platform/rtl/classregistry.h"

#include <functional>
#include <string>
#include <vector>

// Logs the steps of its drawing in Log ("walls", "titles before", "titles after") besides what
// the test's handlers add, and counts its invalidations.
class TTestAxisPanel : public TCustomAxisPanel {
public:
    explicit TTestAxisPanel(TComponent* AOwner = nullptr) : TCustomAxisPanel(AOwner)
    {
        static const bool Done = [] {
            RegisterClass<TTestAxisPanel>();
            return true;
        }();
        (void)Done;
    }

    void Invalidate() override
    {
        ++Invalidations;
        TCustomAxisPanel::Invalidate();
    }

    bool IsFreeSeriesColor(TColor Color, bool CheckBackground) override
    {
        if (CheckBackground && Color == ChartBackColor())
            return false;
        for (int i = 0; i < SeriesCount(); ++i)
            if (Series(i)->SeriesColor() == Color)
                return false;
        return true;
    }

    using TCustomAxisPanel::CalcAxisRect;
    using TCustomAxisPanel::CalcDepthOrder;

    std::vector<std::string> Log;
    int Invalidations = 0;

protected:
    // The 3-D sizes, and the chart rectangle shrunk by them so that the depth stays inside.
    void CalcWallsRect() override
    {
        Log.push_back("walls rect");
        CalcSize3D();
        if (View3D()) {
            TRect R = ChartRect();
            R.Right -= Width3D();
            R.Top += Height3D();
            SetChartRect(R);
        }
    }
    int GetAxisWallSize(TChartAxis*) override { return 0; }
    void DrawTitlesAndLegend(bool BeforeSeries) override
    {
        Log.push_back(BeforeSeries ? "titles before" : "titles after");
    }
    void DrawWalls() override { Log.push_back("walls"); }
};

// One rectangle of 7 x 7 pixels around each point, in the point's colour, at the series' front
// depth; null points, and points far off the surface, are left out.
class TTestSeries : public TChartSeries {
public:
    explicit TTestSeries(TComponent* AOwner = nullptr) : TChartSeries(AOwner)
    {
        static const bool Done = [] {
            RegisterClass<TTestSeries>();
            return true;
        }();
        (void)Done;
    }

    // "Name:index" of every point drawn, across series, when set.
    std::vector<std::string>* Drawn = nullptr;

    void DrawValue(int Index) override
    {
        if (Drawn)
            Drawn->push_back(Name() + ":" + std::to_string(Index));
        if (IsNull(Index))
            return;
        const int X = CalcXPos(Index);
        const int Y = CalcYPos(Index);
        if (X < -32766 || X > 32766 || Y < -32766 || Y > 32766)
            return;
        TTeeCanvas3D* C = ParentChart()->ChartCanvas();
        C->Brush()->SetColor(GetPointColor(Index));
        C->Pen()->SetColor(clBlack);
        C->Pen()->SetStyle(psSolid);
        C->Pen()->SetWidth(1);
        C->Rectangle3D(TRect{X - 3, Y - 3, X + 4, Y + 4}, StartZ());
    }
};
