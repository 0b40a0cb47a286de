// chart/core/chart.h: TCustomChart, the chart placed on forms: the axis panel with four titles,
// four walls and a legend, the clicks on its parts and the zoom and scroll by mouse. A facade
// over its parts: the walls (chartwalls, chartwallsdraw), the titles (charttitle,
// titlelayout), the legend (chartlegend, legendlayout), the click classification
// (chartclicked) and the mouse (chartmouse).
#pragma once

#include "chart/core/axispanel.h"
#include "chart/core/chartclicked.h"
#include "chart/core/chartlegend.h"
#include "chart/core/chartmouse.h"
#include "chart/core/charttitle.h"
#include "chart/core/chartwalls.h"

#include <functional>
#include <memory>
#include <string>

class TChartValueList;

using TChartAllowScrollEvent =
    std::function<void(TChartAxis* Sender, double& AMin, double& AMax, bool& AllowScroll)>;
using TChartClickAxis = std::function<void(TCustomChart* Sender, TChartAxis* Axis,
                                           TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClick =
    std::function<void(TCustomChart* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClickSeries =
    std::function<void(TCustomChart* Sender, TChartSeries* Series, int ValueIndex,
                       TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartClickTitle = std::function<void(TCustomChart* Sender, TChartTitle* ATitle,
                                            TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TChartGetLegendPos =
    std::function<void(TCustomChart* Sender, int Index, int& X, int& Y, int& XColor)>;
using TChartGetLegendRect = std::function<void(TCustomChart* Sender, TRect& Rect)>;
using TChartGetLegendText = std::function<void(TCustomAxisPanel* Sender, TLegendStyle LegendStyle,
                                               int Index, std::string& LegendText)>;

class TCustomChart : public TCustomAxisPanel {
public:
    explicit TCustomChart(TComponent* AOwner = nullptr);
    ~TCustomChart() override;

    // Walls, titles, legend and ScrollMouseButton, then the axis panel's.
    void Assign(const TPersistent* Source) override;

    TChartBackWall* BackWall() const { return FBackWall.get(); }
    void SetBackWall(TChartBackWall* Value) { FBackWall->Assign(Value); }
    TChartWall* BottomWall() const { return FBottomWall.get(); }
    void SetBottomWall(TChartWall* Value) { FBottomWall->Assign(Value); }
    TChartWall* LeftWall() const { return FLeftWall.get(); }
    void SetLeftWall(TChartWall* Value) { FLeftWall->Assign(Value); }
    TChartRightWall* RightWall() const { return FRightWall.get(); }
    void SetRightWall(TChartRightWall* Value) { FRightWall->Assign(Value); }
    TChartTitle* Title() const { return FTitle.get(); }
    void SetTitle(TChartTitle* Value) { FTitle->Assign(Value); }
    TChartTitle* SubTitle() const { return FSubTitle.get(); }
    void SetSubTitle(TChartTitle* Value) { FSubTitle->Assign(Value); }
    TChartTitle* Foot() const { return FFoot.get(); }
    void SetFoot(TChartTitle* Value) { FFoot->Assign(Value); }
    TChartTitle* SubFoot() const { return FSubFoot.get(); }
    void SetSubFoot(TChartTitle* Value) { FSubFoot->Assign(Value); }
    TChartLegend* Legend() const { return FLegend.get(); }
    void SetLegend(TChartLegend* Value) { FLegend->Assign(Value); }
    // The back wall's pen.
    TChartPen* Frame() const { return FBackWall ? FBackWall->Pen() : nullptr; }
    void SetFrame(TChartPen* Value);
    TMouseButton ScrollMouseButton() const { return FScrollMouseButton; }
    void SetScrollMouseButton(TMouseButton Value) { FScrollMouseButton = Value; }

    // Overrides of the panel and the axis panel.
    TColor ChartBackColor() override;
    int GetAxisWallSize(TChartAxis* Axis) override;
    std::string GetLegendTextForPoint(TChartSeries* Series, int Index) override;
    bool IsFreeSeriesColor(TColor Color, bool CheckBackground) override;
    void UndoZoom() override;

    // The part of the chart under (X, Y).
    TChartClickedPart Clicked(int X, int Y, bool OnlyClickable = false)
    {
        return ClassifyChartClick(*this, X, Y, OnlyClickable);
    }
    // The axis title, else the name of its place.
    std::string AxisTitleOrName(TChartAxis* Axis) const;
    TChartSeries* GetASeries() const;
    // No active series, or one that draws on axes: the walls, zoom and scroll take part.
    bool SeriesUseWalls() const;
    // When the series owning ValueList takes its data from another series, Proc gets the name
    // of each of that series' value lists.
    void GetValueSourceNames(TChartValueList* ValueList,
                             const std::function<void(const std::string&)>& Proc) const;

    // The mouse as the user uses it: zoom to a pixel rectangle, wheel steps.
    void ZoomRect(const TRect& R) { FMouse.ZoomRect(R.Left, R.Top, R.Right, R.Bottom); }
    TChartMouse* MouseHandler() { return &FMouse; }

    TChartAllowScrollEvent OnAllowScroll;
    TChartClickAxis OnClickAxis;
    TChartClick OnClickBackground;
    TChartClick OnClickLegend;
    TChartClickSeries OnClickSeries;
    TChartClickTitle OnClickTitle;
    TChartGetLegendPos OnGetLegendPos;
    TChartGetLegendRect OnGetLegendRect;
    TChartGetLegendText OnGetLegendText;

    // Streaming: the axis panel's children, then the tools; the legacy "BackColor".
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void DefineProperties(TFiler* Filer) override;

protected:
    void CalcWallsRect() override;
    void DrawTitlesAndLegend(bool BeforeSeries) override;
    bool GiveWayToPlot(bool GiveWay, TPlotShort Short) override;
    void DrawWalls() override;
    void DrawWallFrames() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // What the messages and mouse calls do.
    void ClickChart(TMouseButton Button, TShiftState Shift, int X, int Y);
    void DragChart(TShiftState Shift, int X, int Y);
    void ReleaseChart(TMouseButton Button, TShiftState Shift, int X, int Y);
    void WheelChart(TMessage& Message);
    void CMMouseWheel(TMessage& Message) { WheelChart(Message); }
    TW_MESSAGE_MAP();

private:
    void ReadBackColor(TReader* Reader);
    bool LegendNeeded() const;
    // Calls Handler with the cancel flag set beforehand; handled is the flag afterwards.
    bool Handled(const std::function<void()>& Handler);
    // The pointer's shape over the series with a cursor of their own.
    void TrackSeriesCursor(int X, int Y);

    std::unique_ptr<TChartBackWall> FBackWall;
    std::unique_ptr<TChartWall> FBottomWall;
    std::unique_ptr<TChartTitle> FFoot;
    std::unique_ptr<TChartWall> FLeftWall;
    std::unique_ptr<TChartLegend> FLegend;
    std::unique_ptr<TChartRightWall> FRightWall;
    TChartMouse FMouse;
    TMouseButton FScrollMouseButton = mbRight;
    std::unique_ptr<TChartTitle> FSubFoot;
    std::unique_ptr<TChartTitle> FSubTitle;
    std::unique_ptr<TChartTitle> FTitle;
    bool FSeriesCursorShown = false;
    TCursor FCursorBeforeSeries = crDefault;
};

class TChart : public TCustomChart {
public:
    explicit TChart(TComponent* AOwner = nullptr);
};

// Registers TChart and the chart's persistent classes with the class registry.
void RegisterChartClasses();
