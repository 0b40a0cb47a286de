// chart/core/chartseries.h: the series base classes. TCustomChartSeries is what the legend and
// the chart's series list know of a series; TChartSeries adds the points and everything around
// them, as a facade over its parts: the point store (seriespoints), the links to sources and
// dependants (serieslinks), the legend and mark texts (serieslegend), the sample values
// (seriessamples), the drawing state (seriesdrawing) and the marks (seriesmarks).
#pragma once

#include "chart/core/axispanel.h"
#include "chart/core/chartelement.h"
#include "chart/core/chartexception.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/chartvaluelists.h"
#include "chart/core/seriesdrawing.h"
#include "chart/core/serieslinks.h"
#include "chart/core/seriespoints.h"
#include "chart/core/seriessamples.h"
#include "chart/core/teeevents.h"
#include "platform/forms/controltypes.h"
#include "platform/ui/cursors.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCanvas3D;
class TChartAxis;
class TCustomAxisPanel;
class TChartSeries;
class TSeriesMarks;
class TTeeFunction;

// A series change the chart hands its listeners.
class TTeeSeriesEvent : public TTeeEvent {
public:
    enum : Byte {
        seAdd = 0,          // joined
        seRemove = 1,       // left
        seChangeTitle = 2,  // Title changed
        seChangeColor = 3,  // SeriesColor changed
        seSwap = 4,         // SwapSeries (Series none)
        seChangeActive = 5, // Active changed
        seDataChanged = 6,  // an EndUpdate closed its bracket
    };
    Byte Event = seAdd;
    class TCustomChartSeries* Series = nullptr;
};

enum THorizAxis { aTopAxis, aBottomAxis, aBothHorizAxis, aCustomHorizAxis };
enum TVertAxis { aLeftAxis, aRightAxis, aBothVertAxis, aCustomVertAxis };

enum TLegendTextStyle {
    ltsPlain,
    ltsLeftValue,
    ltsRightValue,
    ltsLeftPercent,
    ltsRightPercent,
    ltsXValue,
    ltsValue,
    ltsPercent,
    ltsXAndValue,
    ltsXAndPercent
};

// The stream's "Style" bits: locked, no type change, no delete, no clone, persistent, data
// source page hidden.
enum TChartSeriesStyleItem {
    tssIsTemplate,
    tssDenyChangeType,
    tssDenyDelete,
    tssDenyClone,
    tssIsPersistent,
    tssHideDataSource
};
using TChartSeriesStyle = TSet<TChartSeriesStyleItem>;

using TSeriesOnAfterAdd = std::function<void(TChartSeries* Sender, int ValueIndex)>;
using TSeriesOnBeforeAdd = std::function<bool(TChartSeries* Sender)>;
using TSeriesOnClear = std::function<void(TChartSeries* Sender)>;
using TSeriesClick = std::function<void(TChartSeries* Sender, int ValueIndex, TMouseButton Button,
                                        TShiftState Shift, int X, int Y)>;
using TSeriesOnGetMarkText =
    std::function<void(TChartSeries* Sender, int ValueIndex, std::string& MarkText)>;

class TCustomChartSeries : public TCustomChartElement {
public:
    explicit TCustomChartSeries(TComponent* AOwner);
    ~TCustomChartSeries() override;

    // ShowInLegend, Title, Identifier and Style, then the element's.
    void Assign(const TPersistent* Source) override;

    // The chart as the axis panel it is; nil without one. Asked for at every point drawn, it is
    // worked out when the chart changes.
    TCustomAxisPanel* ParentChart() const { return FAxisPanel; }
    void SetActive(bool Value) override;

    bool ShowInLegend() const { return FShowInLegend; }
    void SetShowInLegend(bool Value) { ChangeBooleanField(FShowInLegend, Value); }
    const std::string& Title() const { return FTitle; }
    void SetTitle(const std::string& Value);
    const std::string& Identifier() const { return FIdentifier; }
    void SetIdentifier(const std::string& Value) { FIdentifier = Value; }
    TChartSeriesStyle Style() const { return FStyle; }
    void SetStyle(TChartSeriesStyle Value) { FStyle = Value; }
    // Made by a function as a line of its own: neither streamed nor listed by the chart.
    bool InternalSeries() const { return FInternalSeries; }
    void SetInternalSeries(bool Value) { FInternalSeries = Value; }

    // Pixels needed beyond the chart rectangle; 0 here.
    virtual void GetHorizMargins(int& Left, int& Right);
    virtual void GetVertMargins(int& Top, int& Bottom);
    // Before every drawing of an active series; nothing here.
    virtual void PrepareForDraw() {}
    // The series joined a chart (after ParentChart is set) / left it.
    virtual void Added() {}
    virtual void Removed();
    void SetChartView3D(bool Value);

protected:
    void DefineProperties(TFiler* Filer) override;
    // Broadcasts a series event of Code to the chart's listeners.
    void BroadcastSeriesEvent(Byte Code);
    void ParentChartChanged() override;

private:
    TCustomAxisPanel* FAxisPanel = nullptr;
    bool FShowInLegend = true;
    std::string FTitle;
    std::string FIdentifier;
    TChartSeriesStyle FStyle;
    bool FInternalSeries = false;
};

class TChartSeries : public TCustomChartSeries, public IChartValueListOwner {
public:
    explicit TChartSeries(TComponent* AOwner);
    ~TChartSeries() override;

    void Assign(const TPersistent* Source) override;
    void Loaded() override;
    // Leaves the old chart (RemoveSeries) and joins the new one (AddSeries).
    void SetParentChart(TChartElementParent* Value) override;
    // Takes the chart's first free colour when it has none of its own, finds its axes and
    // refreshes from its source.
    void Added() override;
    // Unlinks the sources and leaves the chart.
    void Removed() override;

    // IChartValueListOwner.
    TChartValueLists* ValuesList() override { return &FValueLists; }
    void ValueListRepaint() override { RepaintChart(); }
    void RefreshFromSource() override;
    void NotifyDependents(int Event, int Index) override;
    void ExchangePoints(int Index1, int Index2) override;

    // Properties.
    TColor SeriesColor() const { return FSeriesColor; }
    virtual void SetSeriesColor(TColor Value);
    bool ColorEachPoint() const { return FColorEachPoint; }
    virtual void SetColorEachPoint(bool Value);
    const std::string& ColorSource() const { return FColorSource; }
    void SetColorSource(const std::string& Value);
    const std::string& XLabelsSource() const { return FXLabelsSource; }
    void SetXLabelsSource(const std::string& Value);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value) { FCursor = Value; }
    int Depth() const { return FDepth; }
    void SetDepth(int Value) { ChangeIntegerField(FDepth, Value); }
    const std::string& ValueFormat() const { return FValueFormat; }
    void SetValueFormat(const std::string& Value) { ChangeStringField(FValueFormat, Value); }
    const std::string& PercentFormat() const { return FPercentFormat; }
    void SetPercentFormat(const std::string& Value) { ChangeStringField(FPercentFormat, Value); }
    THorizAxis HorizAxis() const { return FHorizAxis; }
    void SetHorizAxis(THorizAxis Value);
    TVertAxis VertAxis() const { return FVertAxis; }
    void SetVertAxis(TVertAxis Value);
    TChartAxis* CustomHorizAxis() const { return FCustomHorizAxis; }
    void SetCustomHorizAxis(TChartAxis* Value);
    TChartAxis* CustomVertAxis() const { return FCustomVertAxis; }
    void SetCustomVertAxis(TChartAxis* Value);
    TChartAxis* HorizAxisObject() const { return FHorizAxisObject; }
    TChartAxis* VertAxisObject() const { return FVertAxisObject; }
    void RecalcAxes();
    TSeriesMarks* Marks() const { return FMarks.get(); }
    void SetMarks(TSeriesMarks* Value);
    TChartValueList* XValues() const { return FPoints->XValues(); }
    void SetXValues(TChartValueList* Value);
    TChartValueList* YValues() const { return FPoints->YValues(); }
    void SetYValues(TChartValueList* Value);
    TChartValueList* MainValues() const { return FMainValues; }
    TChartValueList* PositionValues() const { return FPositionValues; }
    bool VerticalValues() const { return FVerticalValues; }
    // Value lists in the order made: X, Y, then the type's own.
    TChartValueLists* ValueLists() { return &FValueLists; }
    TSeriesRecalcOptions RecalcOptions() const { return FLinks.RecalcOptions(); }
    void SetRecalcOptions(TSeriesRecalcOptions Value) { FLinks.SetRecalcOptions(Value); }
    // The function that computes the points from the sources; owned by the series, which
    // frees the one it had when given another.
    TTeeFunction* FunctionType() const { return FFunction; }
    virtual void SetFunction(TTeeFunction* Value);

    // Data sources and dependants.
    TComponent* DataSource() const { return FLinks.FirstSource(); }
    void SetDataSource(TComponent* Value);
    std::vector<TComponent*> DataSources() const { return FLinks.Sources(); }
    // The internal add: no checks, no refresh.
    void AddSource(TComponent* Source);
    void RemoveSource(TComponent* Source);
    std::vector<TChartSeries*> Dependants() const { return FLinks.Dependants(); }
    void AddDependentSeries(TChartSeries* Series) { FLinks.AddDependant(Series); }
    void RemoveDependentSeries(TChartSeries* Series) { FLinks.RemoveDependant(Series); }
    void BeginUpdate() { FLinks.BeginUpdate(); }
    // Closing the bracket sends the dependants one refresh and the chart event 6.
    void EndUpdate();
    int UpdateCount() const { return FLinks.UpdateCount(); }

    // Points.
    int Count() const { return FPoints->Count(); }
    bool IsNull(int Index) const { return GetPointColor(Index) == clTeeNullPoint; }
    double XValue(int Index) const { return GetXValue(Index); }
    double YValue(int Index) const { return GetYValue(Index); }
    // Raise EListError for an index outside the points.
    void SetPointColor(int Index, TColor Color);
    void SetPointLabel(int Index, const std::string& Text);
    std::string PointLabel(int Index) const { return GetPointLabel(Index); }
    // The labels, one slot per point; may be shorter than the points.
    const std::vector<std::string>& PointLabels() const { return FPoints->Labels(); }
    const std::vector<TColor>* PointColors() const { return FPoints->Colors(); }
    int AddXY(double X, double Y, const std::string& Label = {}, TColor Color = clTeeSeriesColor)
    {
        return AddPoint(X, Y, Label, Color);
    }
    int AddY(double Y, const std::string& Label = {}, TColor Color = clTeeSeriesColor)
    {
        return AddValue(Y, Label, Color);
    }
    int Add(double Value, const std::string& Label = {}, TColor Color = clTeeSeriesColor)
    {
        return AddValue(Value, Label, Color);
    }
    int AddNull(const std::string& Label = {}) { return AddNullValue(Label); }
    // Random points on the injectable generator; raises ChartException below 1.
    void FillSampleValues(int NumValues);
    void SortByOrderedList();
    void SetHorizontalOrientation();
    // The mark text of point Index (style, separator, OnGetMarkText).
    std::string GetMarkText(int Index);
    // |value| x 100 / absolute total in PercentFormat; WithTotal: "%s of %s".
    std::string PercentText(int Index, bool WithTotal);
    // The value text of v: ValueFormat, or a date-time text when MainValues is DateTime.
    std::string ValueText(double Value) const;
    // The horizontal axis' label of XValues[Index], else the value in ValueFormat.
    std::string XValueText(int Index) const;
    int MaxMarkWidth();
    // Selects the marks' font as the marks are drawn (grown or shrunk with the 3-D zoom).
    void AssignMarksFont();
    // The box the marks draw around Text in the canvas' current font, frame included, shadow
    // not; and the widest and the tallest of the boxes of every point's mark.
    TSize MarkBoxSize(const std::string& Text);
    TSize MaxMarkBoxSize();
    void DrawMarks();

    // Drawing support.
    int FirstVisible() const { return FDrawing.FirstVisible(); }
    int LastVisible() const { return FDrawing.LastVisible(); }
    void CalcVisibleRange();
    int DepthOrder() const { return FDrawing.DepthOrder(); }
    void SetDepthOrder(int Value) { FDrawing.SetDepthOrder(Value); }
    int FixedDepthOrder() const { return FDrawing.FixedDepthOrder(); }
    void SetFixedDepthOrder(int Value);
    int DepthPosition() const { return FDrawing.DepthPosition(); }
    int StartZ() const { return FDrawing.StartZ(); }
    int MiddleZ() const { return FDrawing.MiddleZ(); }
    int EndZ() const { return FDrawing.EndZ(); }
    // The chart sets the depth band of each drawing.
    void SetDepthBand(int AStartZ, int AEndZ) { FDrawing.SetDepthBand(AStartZ, AEndZ); }
    bool FirstInDepthGroup() const;
    int XValueToPixel(double Value) const;
    int XSpanToPixels(double Value) const;
    double XPixelToValue(int Pixel) const;
    int YValueToPixel(double Value) const;
    int YSpanToPixels(double Value) const;
    int MainValueToPixel(double Value) const;
    // Alias names the series types use.
    int CalcXPosValue(double Value) const { return XValueToPixel(Value); }
    int CalcYPosValue(double Value) const { return YValueToPixel(Value); }
    int CalcXPos(int Index) { return PointScreenX(Index); }
    int CalcYPos(int Index) { return PointScreenY(Index); }

    // Behaviour flags set by the series types' constructors.
    bool ClipToVisibleByOrder() const { return FClipToVisibleByOrder; }
    bool DrawOnePastEdge() const { return FDrawOnePastEdge; }
    bool SinglePointResult() const { return FSinglePointResult; }
    bool HasOwnZValues() const { return FHasOwnZValues; }
    bool HasSeriesColor() const { return FHasSeriesColor; }

    // Virtual operations.
    virtual int CopyValuesFrom(TChartSeries* Source, int Index);
    virtual void AddPointFrom(TChartSeries* Source, int Index);
    virtual void RebuildFromSeries(TChartSeries* Source);
    virtual void AssignDepthOrder();
    virtual void DiscardPoints();
    virtual void ListGalleryStyles(const std::function<void(const std::string&)>& Callback);
    virtual void SourcePointDeleted(TChartSeries* Source, int Index);
    virtual void DoAfterDrawValues();
    virtual void DoBeforeDrawValues();
    virtual void DrawAllValues();
    virtual void PaintLegendShape(int Line, const TRect& R);
    virtual void DrawMark(int Index, const std::string& Text, class TSeriesMarkPosition* Position);
    virtual void DrawValue(int Index) { (void)Index; }
    virtual TColor GetPointColor(int Index) const;
    virtual std::string GetPointLabel(int Index) const;
    virtual double GetXValue(int Index) const;
    virtual double GetYValue(int Index) const;
    virtual void PointAdded(int Index);
    virtual bool SharesDepthWithOther() const;
    virtual void AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style)
    {
        (void)Line, (void)BackColor, (void)Style;
    }
    virtual void ApplyGalleryStyle(int Index) { (void)Index; }
    virtual int AddValue(double Value, const std::string& Label = {},
                         TColor Color = clTeeSeriesColor);
    virtual int AddNullValue(const std::string& Label = {});
    virtual int AddNullPoint(double X, double Y, const std::string& Label = {});
    virtual int AddPoint(double X, double Y, const std::string& Label = {},
                         TColor Color = clTeeSeriesColor);
    virtual bool UsesAxis(const TChartAxis* Axis) const;
    virtual void Clear();
    virtual int GetPointCount() const { return Count(); }
    // Raises ChartException "out of bounds" for an index outside the points.
    virtual void DeletePoint(int Index);
    virtual int LegendItemToPoint(int Line) const { return Line; }
    virtual TColor GetLegendItemColor(int Line) const { return GetPointColor(Line); }
    virtual void GetLegendItemText(int Line, TLegendTextStyle Style, std::string& Text);
    virtual double HighestX() const;
    virtual double HighestY() const;
    virtual double HighestZ() const { return DepthPosition(); }
    virtual double LowestX() const;
    virtual double LowestY() const;
    virtual double LowestZ() const { return DepthPosition(); }
    virtual int PointScreenX(int Index);
    virtual int PointScreenY(int Index);
    virtual TChartValueList* FindValueList(const std::string& Name) const;
    virtual int HitTestPoint(int X, int Y)
    {
        (void)X, (void)Y;
        return -1;
    }
    virtual double GetStackingValue(int Index) const;
    virtual double GetPrimaryValue(int Index) const;
    virtual bool DrawValuesAscending() const { return true; }
    virtual bool DrawSeriesAscendingAt(int Index) const
    {
        (void)Index;
        return true;
    }
    // In 3-D, whether this series' point Index is drawn before those of the other series of its
    // depth row (such points go far end first, in reverse list order).
    virtual bool DrawsFirstAt(int Index) const
    {
        (void)Index;
        return false;
    }
    virtual void DrawLegendSymbol(int Line, const TRect& R);
    virtual bool NeedsAxes() const { return true; }
    // Whether the series draws lines on the plot's top row, which its frame takes in 2-D (a
    // bar's outline at the value axis' maximum): the series clip then keeps that row.
    virtual bool OutlinesOnPlotTop() const { return false; }
    virtual void AddSampleValues(int NumValues);
    virtual void PrepareForGallery(bool Enabled);
    virtual bool IsValidSourceOf(const TChartSeries* Series) const { return Series != this; }
    virtual bool IsValidSeriesSource() const { return true; }
    virtual int NumSampleValues() const { return 25; }

    // Events.
    TNotifyEvent AfterDrawValues;
    TNotifyEvent BeforeDrawValues;
    TSeriesOnAfterAdd OnAfterAdd;
    TSeriesOnBeforeAdd OnBeforeAdd;
    TSeriesOnClear OnClearValues;
    TSeriesClick OnClick;
    TSeriesClick OnDblClick;
    TSeriesOnGetMarkText OnGetMarkText;

protected:
    void DefineProperties(TFiler* Filer) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The function is written inside its series.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    // For the series types' constructors.
    void SetClipToVisibleByOrder(bool Value) { FClipToVisibleByOrder = Value; }
    void SetDrawOnePastEdge(bool Value) { FDrawOnePastEdge = Value; }
    void SetSinglePointResult(bool Value) { FSinglePointResult = Value; }
    void SetHasOwnZValues(bool Value) { FHasOwnZValues = Value; }
    void SetHasSeriesColor(bool Value) { FHasSeriesColor = Value; }
    TSeriesPoints* Points() const { return FPoints.get(); }
    // Raises ChartException "out of bounds" unless 0 <= Index < Count.
    void CheckPointIndex(int Index) const;
    // The range sample values spread over: the chart's limits on the series' axes when some
    // active series has points, else 0..Count - 1 (today on for date-times) by 0..1000.
    TSampleBounds SampleBounds(int Count);

private:
    friend class TTeeFunction;
    // The function goes elsewhere or is being freed: the link is dropped, nothing freed.
    void ReleaseFunction(TTeeFunction* Function);
    void RepaintWhenActive();
    void UnlinkSources();
    // The chart's legend line for point Index (the marks' legend style); empty without one.
    std::string LegendTextForMark(int Index);
    void ReadDataSources(TReader* Reader);
    void WriteDataSources(TWriter* Writer);
    // Sets FSeriesColor and tells the list of the chart it is in.
    void Recolour(TColor Value);

    TChartValueLists FValueLists; // before the points, whose lists join it
    std::unique_ptr<TSeriesPoints> FPoints;
    TSeriesLinks FLinks;
    TSeriesDrawing FDrawing;
    TColor FSeriesColor = clTeeSeriesColor;
    bool FColorEachPoint = false;
    std::string FColorSource;
    std::string FXLabelsSource;
    TCursor FCursor = 0;
    int FDepth = -1;
    std::string FValueFormat;
    std::string FPercentFormat;
    THorizAxis FHorizAxis = aBottomAxis;
    TVertAxis FVertAxis = aLeftAxis;
    TChartAxis* FCustomHorizAxis = nullptr;
    TChartAxis* FCustomVertAxis = nullptr;
    TChartAxis* FHorizAxisObject = nullptr;
    TChartAxis* FVertAxisObject = nullptr;
    std::unique_ptr<TSeriesMarks> FMarks;
    TChartValueList* FMainValues = nullptr;
    TChartValueList* FPositionValues = nullptr;
    bool FVerticalValues = true;
    TTeeFunction* FFunction = nullptr;
    bool FClipToVisibleByOrder = true;
    bool FDrawOnePastEdge = false;
    bool FSinglePointResult = true;
    bool FHasOwnZValues = false;
    bool FHasSeriesColor = true;
    bool FSourceGone = false; // a source was freed; Notification acts on it
    bool FNotifying = false;  // NotifyDependents is under way
};

// Publishes the series' properties; the series types call it first.
void PublishChartSeries();
