// chart/core/axispanel.h: TCustomAxisPanel, the chart control with axes and series. A facade
// over its parts: the series list (chartserieslist), the paging (axispanelpaging), the drawing
// sequence (axispaneldraw), the printing of page ranges (axispanelprint) and the tools
// (charttools). Walls, titles and the legend are the subclass's steps.
#pragma once

#include "chart/core/axispanelpaging.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartexception.h"
#include "chart/core/chartserieslist.h"
#include "chart/core/charttools.h"
#include "chart/core/markcover.h"
#include "chart/core/teeevents.h"
#include "chart/core/teepanel.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TChartAxis;
class TChartAxes;
class TChartCustomAxes;
class TChartDepthAxis;
class TChartSeries;
class TCustomChartSeries;
class TSeriesMarkPosition;
class TStrings;

// Broadcast when Page or MaxPointsPerPage changes.
class TChartChangePage : public TTeeEvent {};

class TCustomAxisPanel : public TCustomTeePanelExtended, public TChartAxisHost {
public:
    explicit TCustomAxisPanel(TComponent* AOwner);
    // Frees every series, then the axes, custom axes, series list and tools.
    ~TCustomAxisPanel() override;

    // AxisBehind, AxisVisible, the five axes, ClipPoints, CustomAxes, MaxPointsPerPage, Page,
    // ScaleLastPage, View3DWalls, then the panel's.
    void Assign(const TPersistent* Source) override;

    // Axes.
    TChartAxes* Axes() const { return FAxes.get(); }
    TChartCustomAxes* CustomAxes() const { return FCustomAxes.get(); }
    void SetCustomAxes(TChartCustomAxes* Value);
    TChartAxis* BottomAxis() const { return FBottomAxis; }
    TChartAxis* TopAxis() const { return FTopAxis; }
    TChartAxis* LeftAxis() const { return FLeftAxis; }
    TChartAxis* RightAxis() const { return FRightAxis; }
    TChartDepthAxis* DepthAxis() const { return FDepthAxis; }
    void SetBottomAxis(TChartAxis* Value);
    void SetTopAxis(TChartAxis* Value);
    void SetLeftAxis(TChartAxis* Value);
    void SetRightAxis(TChartAxis* Value);
    void SetDepthAxis(TChartDepthAxis* Value);
    bool AxisBehind() const { return FAxisBehind; }
    void SetAxisBehind(bool Value);
    bool AxisVisible() const { return FAxisVisible; }
    void SetAxisVisible(bool Value);
    bool ClipPoints() const { return FClipPoints; }
    void SetClipPoints(bool Value);
    bool View3DWalls() const { return FView3DWalls; }
    void SetView3DWalls(bool Value);

    // Series.
    TChartSeriesList* SeriesList() const { return FSeriesList.get(); }
    int SeriesCount() const { return FSeriesList->Count(); }
    // Raises the list error outside the list.
    TChartSeries* Series(int Index) const { return FSeriesList->Series(Index); }
    // Called from the series' SetParentChart: joins (code 0) or leaves (code 1) the list.
    void AddSeries(TChartSeries* Series);
    void RemoveSeries(TChartSeries* Series);
    // Every series, or those of Kind's class and its descendants (a test on a series); each
    // detached first.
    void FreeAllSeries(const std::function<bool(TChartSeries*)>& Kind = {});
    // Exchanges the entries and their component indexes in the owner; code 4.
    void SwapSeries(int Index1, int Index2);
    int CountActiveSeries() const { return FSeriesList->CountActive(); }
    int MaxPointCount() const { return FSeriesList->MaxPointCount(); }
    TColor GetFreeSeriesColor(bool CheckBackground);
    TChartSeries* SeriesForLegendLine(int Line, bool ActiveOnly) const
    {
        return FSeriesList->SeriesForLegendLine(Line, ActiveOnly);
    }
    std::string SeriesTitleForLegendLine(int Line, bool ActiveOnly) const;
    // Title, else Name, else "Series" and its index in the list.
    std::string SeriesDisplayName(const TChartSeries* Series) const;
    // Every series but the internal ones, as (display name, series).
    void FillSeriesTitles(TStrings* Strings) const;
    // ChartException "Circular Series dependences are not allowed".
    void CheckCircularSource(TChartSeries* Series, TChartSeries* Candidate) const;
    // Source is a series other than Series that Series accepts.
    virtual bool IsValidDataSource(TChartSeries* Series, TComponent* Source) const;
    // Refills Series from its series source, unless it is loading.
    virtual void CheckDatasource(TChartSeries* Series);
    // The legend text of a point; empty here.
    virtual std::string GetLegendTextForPoint(TChartSeries* Series, int Index)
    {
        (void)Series;
        (void)Index;
        return {};
    }
    // No series uses Color and, with CheckBackground, it is not the back colour.
    virtual bool IsFreeSeriesColor(TColor Color, bool CheckBackground) = 0;
    TColor LegendColor() const { return FLegendColor; }
    void SetLegendColor(TColor Value) { FLegendColor = Value; }

    // Axis services (the axes' host).
    TCustomTeePanel* AxisPanel() override { return this; }
    TChartAxes* AxesList() override { return FAxes.get(); }
    bool AxisIsShown(TChartAxis* Axis) override;
    bool AxesBehind() override { return FAxisBehind; }
    int AxisTotalDepth() override { return Width3D(); }
    bool AxisSeriesDateTime(TChartAxis* Axis) override;
    TAxisLabelStyle AxisAutoLabelStyle(TChartAxis* Axis) override;
    std::vector<TAxisPointLabel> AxisPointLabels(TChartAxis* Axis, bool MarkTexts) override;
    std::vector<std::string> AxisDepthTitles() override;
    void DoGetAxisLabel(TChartAxis* Axis, TChartSeries* Series, int ValueIndex,
                        std::string& Text) override;
    bool HasGetNextAxisLabel() override { return static_cast<bool>(OnGetNextAxisLabel); }
    void DoGetNextAxisLabel(TChartAxis* Axis, int LabelIndex, double& Value, bool& Stop) override;
    void AxisFreed(TChartAxis* Axis) override;
    std::vector<TRect>* AxisLabelBoxes() override { return &FAxisLabelBoxes; }
    // The thickness of the 3-D wall along Axis.
    int GetAxisWallSize(TChartAxis* Axis) override = 0;
    bool NoActiveSeriesUses(TChartAxis* Axis) const
    {
        return FSeriesList->NoActiveSeriesUses(Axis);
    }
    TChartSeries* FirstSeriesForAxis(TChartAxis* Axis) const
    {
        return FSeriesList->FirstSeriesForAxis(Axis);
    }
    double SeriesLimitForAxis(TChartAxis* Axis, bool Lowest, bool AlongX) override;
    double MaxXValue(TChartAxis* Axis) { return SeriesLimitForAxis(Axis, false, true); }
    double MaxYValue(TChartAxis* Axis) { return SeriesLimitForAxis(Axis, false, false); }
    double MinXValue(TChartAxis* Axis) { return SeriesLimitForAxis(Axis, true, true); }
    double MinYValue(TChartAxis* Axis) { return SeriesLimitForAxis(Axis, true, false); }
    // The widest line of a text of lines split by carriage returns, in the canvas font; Lines
    // counts them (0 for an empty text).
    int MultiLineTextWidth(const std::string& Text, int& Lines) const;
    int MaxLabelTextWidth() override;
    int MaxMarkTextWidth() override;

    // 3-D: the depth of one series band and its vertical offset in the current drawing.
    int MaxDepthOrder() const { return FMaxDepthOrder; }
    void SetMaxDepthOrder(int Value) { FMaxDepthOrder = Value; }
    int SeriesDepth() const { return FSeriesDepth; }
    int SeriesHeight3D() const { return FSeriesHeight3D; }
    // The sizes of the 3-D effect; the number of depth bands (0 in 2-D).
    int CalcSize3D();
    // The rise of the 3-D effect per pixel of depth.
    double DepthSlope() const;
    // While the series are drawn: the active series at each depth position in list order, and
    // how many of them have no depth values of their own, so that each series finds the others
    // sharing its depth at once. Known only then; nil for a position no active series has.
    struct TDepthGroup {
        std::vector<TChartSeries*> Members;
        int Flat = 0;
    };
    bool DepthGroupsKnown() const { return FDepthGroupsKnown; }
    const TDepthGroup* DepthGroup(int Depth) const;

    // Paging.
    int Page() const { return FPaging.Page(); }
    void SetPage(int Value);
    int MaxPointsPerPage() const { return FPaging.MaxPointsPerPage(); }
    void SetMaxPointsPerPage(int Value);
    bool ScaleLastPage() const { return FPaging.ScaleLastPage(); }
    void SetScaleLastPage(bool Value);
    virtual int NumPages() const;
    // Pages FromPage (0: 1) to ToPage (0: NumPages) through Printer(), one printer page each;
    // Page comes back, and an error aborts the job and is raised again.
    void PrintPageRange(int FromPage, int ToPage);

    // Tools.
    TChartTools* Tools() const { return FTools.get(); }
    // Every active tool gets the event (1 before the series, 0 after).
    void NotifyTools(int Event) const { FTools->Notify(Event); }

    // Drawing hooks.
    void ChangeNotify() override;
    void Invalidate() override;
    // True while InternalDraw runs (repaints are then not queued).
    bool Drawing() const { return FDrawing; }
    // Counts the drawings begun, so that what a series works out once for a drawing is known
    // to be of this one.
    std::uint64_t DrawingNumber() const { return FDrawingNumber; }

    TAxisOnGetLabel OnGetAxisLabel;
    TAxisOnGetNextLabel OnGetNextAxisLabel;
    TNotifyEvent OnPageChange;
    TNotifyEvent OnBeforeDrawChart;
    TNotifyEvent OnBeforeDrawAxes;
    TNotifyEvent OnBeforeDrawSeries;

    // The screen rectangle mark boxes keep inside: the plot as seen at the front and at the
    // back, less the pixels kept clear of its edges.
    TRect MarksArea();
    // Takes the box of a mark of Series as its series placed it (Text and Position, before the
    // box is projected) and keeps it inside the marks' area, clear of the marks every series put
    // down in this drawing, its own included, and of the points drawn before it: Text may lose
    // its end to an ellipsis, Position its place, along the series' values first, within its own
    // length along them (or half its size across them) of it. False when the mark finds no room
    // (it is then not drawn).
    bool PlaceMark(TChartSeries* Series, std::string& Text, TSeriesMarkPosition& Position);
    // The screen box of a point a series drew (a pointer): marks drawn after it keep off it.
    void NotePointBox(const TRect& Box) { FPointBoxes.push_back(Box); }
    // The screen box of a bar Series drew, faces included: a mark of Series keeps off it, as it
    // keeps off the other marks; another series' mark that must move keeps a clear pixel off it.
    // Its corners may come in either order (a step on an inverted axis runs right to left); an
    // empty box (a step no pixel wide) takes no room.
    void NoteBarBox(const TChartSeries* Series, const TRect& Box)
    {
        if (Box.Left != Box.Right && Box.Top != Box.Bottom)
            FBarBoxes.emplace_back(
                Series, TRect{std::min(Box.Left, Box.Right), std::min(Box.Top, Box.Bottom),
                              std::max(Box.Left, Box.Right), std::max(Box.Top, Box.Bottom)});
    }
    // A stretch of the outline Series drew (its line, its area's edge, its steps) from A to B,
    // Width pixels wide, on the screen: the marks of Series keep off it as off its bars.
    void NoteOutline(const TChartSeries* Series, TPoint A, TPoint B, int Width);
    // Whether Series is drawn clipped to the plot (ClipPoints, where the canvas can clip).
    bool ClipsSeries(const TChartSeries* Series) const;
    // Flat, a bar of Series whose drawn box Bar reaches past the plot's edges is cut short of the
    // axis lines along them, which stay whole. True when it pushed that clip (released after the
    // bar); a bar ending on an edge keeps its outline there.
    bool ClipBarWithinAxisLines(const TChartSeries* Series, const TRect& Bar);

    // Streaming: the panel's children, then its series but the internal ones.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    bool IsCustomAxesStored() const;

protected:
    // The chart's drawing sequence in Rect.
    void InternalDraw(const TRect& Rect) override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

    // The subclass's steps.
    virtual void CalcWallsRect() = 0;
    virtual void DrawTitlesAndLegend(bool BeforeSeries) = 0;
    virtual void DrawWalls() = 0;
    // The walls' frames once more, over the grid lines drawn behind the series.
    virtual void DrawWallFrames() {}

    // Steps of the sequence, each overridable.
    virtual void DrawAxes();
    virtual void DrawSeries(TChartSeries* Series);
    // Depth order of the active series, before layout.
    void CalcDepthOrder();
    // Axis scales and the chart rectangle they leave; notes whether they leave the plot nothing.
    void CalcAxisRect();
    // Series margins widening the axes' scales; notes whether they leave the plot no room.
    void CalcSeriesMargins();
    // What a layout left the plot short of: any room at all, or its quarter of the panel's width
    // or height.
    struct TPlotShort {
        bool Room = false;
        bool Width = false;
        bool Height = false;
    };
    TPlotShort PlotShort() const;
    // Whether a shown standard axis' logarithmic labels need more room than the layout gave
    // them, now that the series' margins widened its scale (TChartAxis::LabelsOutgrewRoom).
    bool LogLabelsOutgrewRoom();
    // Asks what took room before the axes (the legend) to give way to a plot left Short; true
    // when something did. Called with false at the start of every drawing, to take the way back.
    virtual bool GiveWayToPlot(bool GiveWay, TPlotShort Short)
    {
        (void)GiveWay;
        (void)Short;
        return false;
    }
    // StartZ, EndZ and MiddleZ of every active series.
    void CalcSeriesBands();
    // Where the plot is short of its quarter of the panel's width or height, the next layout of
    // this drawing takes as much less depth as the plot lacks; true when it does. Chart is the
    // chart rectangle the walls and the axes took theirs from.
    bool DepthGivesWay(const TRect& Chart);

private:
    void BroadcastSeriesEvent(Byte Code, TCustomChartSeries* Series);
    void BroadcastChangePage();
    void DrawSeriesMarks(TChartSeries* Series);
    void ClipSeries(TChartSeries* Series);

    std::unique_ptr<TChartAxes> FAxes;
    bool FAxisBehind = true;
    bool FAxisVisible = true;
    bool FClipPoints = true;
    std::unique_ptr<TChartCustomAxes> FCustomAxes;
    std::unique_ptr<TChartSeriesList> FSeriesList;
    TChartDepthAxis* FDepthAxis = nullptr;
    TChartAxis* FTopAxis = nullptr;
    TChartAxis* FBottomAxis = nullptr;
    TChartAxis* FLeftAxis = nullptr;
    TChartAxis* FRightAxis = nullptr;
    bool FView3DWalls = true;
    TAxisPanelPaging FPaging;
    int FMaxDepthOrder = 0;
    int FSeriesDepth = 0;
    int FSeriesHeight3D = 0;
    // The most depth of a band in this drawing's layouts; -1 for the depth the width gives.
    int FDepthMost = -1;
    std::unique_ptr<TChartTools> FTools;
    TColor FLegendColor = clWhite;
    bool FDrawing = false;
    std::uint64_t FDrawingNumber = 0;
    bool FPlotSqueezed = false;
    // The labels' boxes of the axes drawn so far in this drawing.
    std::vector<TRect> FAxisLabelBoxes;
    // The mark boxes drawn so far in this drawing, shadows included.
    std::vector<TRect> FMarkBoxes;
    // The points' boxes drawn so far, that later marks keep off.
    std::vector<TRect> FPointBoxes;
    // The bars' boxes drawn so far, that marks moved from their place keep off.
    std::vector<std::pair<const TChartSeries*, TRect>> FBarBoxes;
    // The outlines drawn so far, in short pieces' boxes.
    std::vector<std::pair<const TChartSeries*, TRect>> FOutlinePieces;
    // The boxes above over the marks' area, as a mark asks about them: every mark and point;
    // each series' own bars and outline; every bar with a clear pixel around it. Each cover
    // takes the boxes noted since it was last asked (Taken counts how many of each list).
    struct TOwnCover {
        TMarkCover Cover;
        std::size_t BarsTaken = 0;
        std::size_t PiecesTaken = 0;
    };
    struct TMarkCovers {
        TMarkCover Marks;
        std::size_t MarksTaken = 0;
        std::size_t PointsTaken = 0;
        TMarkCover BarsClear;
        std::size_t BarsTaken = 0;
        std::unordered_map<const TChartSeries*, TOwnCover> Own;
    } FMarkCovers;
    // The covers over Area's domain with every box noted so far, Series' own among them.
    TOwnCover& SyncMarkCovers(const TChartSeries* Series, const TRect& Area);
    // Moves a mark box of Series (OnScreen, moved by Shift) inside Area and clear of the boxes
    // noted (PlaceMark), and notes it; false when it finds no room.
    bool KeepClear(const TChartSeries* Series, const TRect& Area,
                   const std::function<TRect()>& OnScreen,
                   const std::function<void(TPoint)>& Shift);
    void ForgetMarkCovers();
    std::unordered_map<int, TDepthGroup> FDepthGroups;
    bool FDepthGroupsKnown = false;
};
