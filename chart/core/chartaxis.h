// chart/core/chartaxis.h: the axes of a chart. TChartAxis is a facade over its parts: the scale
// (axisscale: limits, mappings, label step), the labels and their drawing (axislabels,
// axispainter), the space it takes (axisspace) and its title (chartaxistitle). The chart that
// owns the axes answers their questions through TChartAxisHost.
#pragma once

#include "chart/core/axisscale.h"
#include "chart/core/chartaxistitle.h"
#include "chart/core/chartpens.h"
#include "chart/core/teefont.h"
#include "platform/rtl/collection.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/list.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TCanvas3D;
class TChartAxis;
class TChartAxes;
class TChartSeries;
class TCustomTeePanel;

enum TAxisLabelStyle { talAuto, talNone, talValue, talMark, talText };
enum TAxisLabelAlign { alDefault, alOpposite };

// The chart's label events: the text of a label, and the value of the next label (Stop ends).
using TAxisOnGetLabel = std::function<void(TChartAxis* Sender, TChartSeries* Series, int ValueIndex,
                                           std::string& LabelText)>;
using TAxisOnGetNextLabel =
    std::function<void(TChartAxis* Sender, int LabelIndex, double& LabelValue, bool& Stop)>;

// A point label along an axis: the point's position value and its text (label or mark text).
struct TAxisPointLabel {
    TChartSeries* Series = nullptr;
    int ValueIndex = 0;
    double Value = 0;
    std::string Text;
};

// What an axis asks of the chart that owns it. The axis panel implements it; every answer
// concerns the current drawing.
class TChartAxisHost {
public:
    virtual ~TChartAxisHost() = default;

    // The panel the axis repaints and draws on (canvas, chart rectangle, 3-D view, loading
    // state). Never nil for an axis that draws.
    virtual TCustomTeePanel* AxisPanel() = 0;
    // Every axis of the chart, in creation order; the axes add and remove themselves.
    virtual TChartAxes* AxesList() = 0;

    // The lowest or highest value of the series that use Axis, along X or Y, paged.
    virtual double SeriesLimitForAxis(TChartAxis* Axis, bool Lowest, bool AlongX) = 0;
    // The thickness of the 3-D wall along Axis (0 in 2-D).
    virtual int GetAxisWallSize(TChartAxis* Axis) = 0;
    virtual bool AxisIsShown(TChartAxis* Axis) = 0;
    // The axes are drawn before the series.
    virtual bool AxesBehind() = 0;
    // The total 3-D depth of the drawing in pixels (0 in 2-D).
    virtual int AxisTotalDepth() = 0;

    // The first active series using Axis has date-times on its values along the axis.
    virtual bool AxisSeriesDateTime(TChartAxis* Axis) = 0;
    // What talAuto stands for on Axis, from the active series using it (talNone, talText or
    // talValue).
    virtual TAxisLabelStyle AxisAutoLabelStyle(TChartAxis* Axis) = 0;
    // The labels of the visible points of the first active series using Axis, each with its
    // value along the axis; mark texts when MarkTexts, else point labels.
    virtual std::vector<TAxisPointLabel> AxisPointLabels(TChartAxis* Axis, bool MarkTexts) = 0;
    // The legend titles of the active series, in depth order.
    virtual std::vector<std::string> AxisDepthTitles() = 0;
    virtual int MaxMarkTextWidth() = 0;
    virtual int MaxLabelTextWidth() = 0;

    // The screen boxes of the level labels that the axes drawn before in this drawing put
    // down, which a later axis' labels keep clear of; nil where the host keeps none.
    virtual std::vector<TRect>* AxisLabelBoxes() { return nullptr; }

    // The chart's label events; the defaults leave everything as it is.
    virtual void DoGetAxisLabel(TChartAxis* Axis, TChartSeries* Series, int ValueIndex,
                                std::string& Text);
    virtual bool HasGetNextAxisLabel() { return false; }
    virtual void DoGetNextAxisLabel(TChartAxis* Axis, int LabelIndex, double& Value, bool& Stop);

    // Axis is being freed: series drawn against it drop it.
    virtual void AxisFreed(TChartAxis* Axis);
};

class TChartAxis : public TCollectionItem {
public:
    // Collection: the chart's custom axes (a TOwnedCollection whose owner is the chart). The
    // first five axes of a chart stay outside it; later ones are its items.
    explicit TChartAxis(TCollection* Collection);
    ~TChartAxis() override;

    void Assign(const TPersistent* Source) override;
    // talNone, talValue or talText: what talAuto stands for.
    virtual TAxisLabelStyle EffectiveLabelStyle();

    TChartAxisHost* ParentChart() const { return FHost; }

    // The scale and its flags.
    bool Automatic() const { return FScale.Automatic(); }
    void SetAutomatic(bool Value);
    bool AutomaticMaximum() const { return FScale.AutomaticMaximum(); }
    void SetAutomaticMaximum(bool Value);
    bool AutomaticMinimum() const { return FScale.AutomaticMinimum(); }
    void SetAutomaticMinimum(bool Value);
    double Increment() const { return FScale.Increment(); }
    void SetIncrement(double Value);
    double Maximum() const { return FScale.Maximum(); }
    void SetMaximum(double Value);
    double Minimum() const { return FScale.Minimum(); }
    void SetMinimum(double Value);
    bool Logarithmic() const { return FScale.Logarithmic(); }
    void SetLogarithmic(bool Value);
    int LogarithmicBase() const { return FScale.LogarithmicBase(); }
    void SetLogarithmicBase(int Value);
    bool Inverted() const { return FScale.Inverted(); }
    void SetInverted(bool Value);
    bool Horizontal() const { return FScale.Horizontal(); }
    void SetHorizontal(bool Value);
    bool OtherSide() const { return FOtherSide; }
    void SetOtherSide(bool Value);
    bool IsDepthAxis() const { return FScale.IsDepth(); }
    void SetIsDepthAxis(bool Value);
    double StartPosition() const { return FScale.StartPosition(); }
    void SetStartPosition(double Value);
    double EndPosition() const { return FScale.EndPosition(); }
    void SetEndPosition(double Value);
    double PositionPercent() const { return FPositionPercent; }
    void SetPositionPercent(double Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);

    // Pens, fonts and the title: assigned into the axis' own objects.
    TChartAxisPen* Axis() const { return FAxisPen.get(); }
    void SetAxis(TChartPen* Value) { FAxisPen->Assign(Value); }
    TDottedGrayPen* Grid() const { return FGrid.get(); }
    void SetGrid(TChartPen* Value) { FGrid->Assign(Value); }
    TChartHiddenPen* MinorGrid() const { return FMinorGrid.get(); }
    void SetMinorGrid(TChartPen* Value) { FMinorGrid->Assign(Value); }
    TDarkGrayPen* Ticks() const { return FTicks.get(); }
    void SetTicks(TChartPen* Value) { FTicks->Assign(Value); }
    TDarkGrayPen* MinorTicks() const { return FMinorTicks.get(); }
    void SetMinorTicks(TChartPen* Value) { FMinorTicks->Assign(Value); }
    TDarkGrayPen* TicksInner() const { return FTicksInner.get(); }
    void SetTicksInner(TChartPen* Value) { FTicksInner->Assign(Value); }
    TTeeFont* LabelsFont() const { return FLabelsFont.get(); }
    void SetLabelsFont(TTeeFont* Value) { FLabelsFont->Assign(Value); }
    TChartAxisTitle* Title() const { return FTitle.get(); }
    void SetTitle(TChartAxisTitle* Value) { FTitle->Assign(Value); }

    // Labels.
    bool Labels() const { return FLabels; }
    void SetLabels(bool Value);
    TAxisLabelAlign LabelsAlign() const { return FLabelsAlign; }
    void SetLabelsAlign(TAxisLabelAlign Value);
    int LabelsAngle() const { return FLabelsAngle; }
    // Stored modulo 360.
    void SetLabelsAngle(int Value);
    bool LabelsExponent() const { return FLabelsExponent; }
    void SetLabelsExponent(bool Value);
    bool LabelsMultiLine() const { return FLabelsMultiLine; }
    void SetLabelsMultiLine(bool Value);
    bool LabelsOnAxis() const { return FLabelsOnAxis; }
    void SetLabelsOnAxis(bool Value);
    // Percent of a label's size kept free beside it; negative raises.
    int LabelsSeparation() const { return FLabelsSeparation; }
    void SetLabelsSeparation(int Value);
    // Pixels across the axis for the labels; 0: measured.
    int LabelsSize() const { return FLabelsSize; }
    void SetLabelsSize(int Value);
    TAxisLabelStyle LabelStyle() const { return FLabelStyle; }
    void SetLabelStyle(TAxisLabelStyle Value);
    std::string AxisValuesFormat() const { return FAxisValuesFormat; }
    void SetAxisValuesFormat(const std::string& Value);
    std::string DateTimeFormat() const { return FDateTimeFormat; }
    void SetDateTimeFormat(const std::string& Value);
    bool ExactDateTime() const { return FExactDateTime; }
    void SetExactDateTime(bool Value);
    bool RoundFirstLabel() const { return FRoundFirstLabel; }
    void SetRoundFirstLabel(bool Value);

    // Ticks and grid.
    bool GridCentered() const { return FGridCentered; }
    void SetGridCentered(bool Value);
    int MinorTickCount() const { return FMinorTickCount; }
    void SetMinorTickCount(int Value);
    int MinorTickLength() const { return FMinorTickLength; }
    void SetMinorTickLength(int Value);
    int TickInnerLength() const { return FTickInnerLength; }
    void SetTickInnerLength(int Value);
    int TickLength() const { return FTickLength; }
    void SetTickLength(int Value);
    bool TickOnLabelsOnly() const { return FTickOnLabelsOnly; }
    void SetTickOnLabelsOnly(bool Value);
    // Pixels across the axis for the title; 0: measured.
    int TitleSize() const { return FTitleSize; }
    void SetTitleSize(int Value);

    // The working scale and pixel extent of the current drawing.
    const TAxisScale& Scale() const { return FScale; }
    double ScaleMinimum() const { return FScale.ScaleMinimum(); }
    double ScaleMaximum() const { return FScale.ScaleMaximum(); }
    double ScaleRange() const { return FScale.ScaleRange(); }
    int StartPixel() const { return FScale.StartPixel(); }
    int EndPixel() const { return FScale.EndPixel(); }
    int SizePixels() const { return FScale.SizePixels(); }
    int CentrePixel() const { return FScale.CentrePixel(); }
    int AxisPixel() const { return FAxisPixel; }
    int LabelsPixel() const { return FLabelsPixel; }
    int TitlePixel() const { return FTitlePixel; }
    bool DateTimeAxis() const { return FDateTimeAxis; }

    // The first active series using the axis has date-times along it.
    bool IsDateTimeAxis();
    // Automatic limits from the chart where the flags ask for them.
    void FetchAutomaticLimits(double& Min, double& Max);
    // The limits from the series, then the working scale from the limits.
    void RecalcMinMax();
    // Fixed limits, in either order, without the setters' checks; an empty range is widened
    // by 1e-10.
    void SetScaleLimits(double Min, double Max);
    // Moves both limits by Offset; with CheckLimits only while the data lie further that way.
    void ShiftScale(double Offset, bool CheckLimits);
    // Moves both limits by Offset without looking at the data.
    void Scroll(double Offset, bool CheckLimits = false) { ShiftScale(Offset, CheckLimits); }
    // Pixels the series need beyond the data at the low and high end.
    void WidenScaleForMargins(int LowMargin, int HighMargin);
    // The pixel extent from the chart rectangle (and the depth for the depth axis).
    void ComputePixelExtent();
    int ValueToPixel(double Value) const { return FScale.ValueToPixel(Value); }
    // Whether a value's place along the axis is within the panel's size of the panel (always
    // where a turned 3-D view may bring any place onto it): labels, ticks and grid lines farther
    // off are never seen.
    bool NearPanel(double Value) const;
    int ValueToPixelX(double Value) const { return FScale.ValueToPixel(Value); }
    int ValueToPixelY(double Value) const { return FScale.ValueToPixel(Value); }
    double PixelToValue(int Pixel) const;
    int SpanToPixels(double Value) const;
    bool HitTestAxis(int X, int Y);
    // The label increment in axis units for the current scale and font.
    double ComputeLabelStep();
    // The text of a value label (the chart's OnGetAxisLabel applied, multi-line aware).
    std::string FormatLabelValue(double Value);

    // Layout and drawing.
    // AxisPixel, LabelsPixel, TitlePixel, and the space a standard axis takes from Rect.
    void ReserveAxisSpace(TRect& Rect, bool Standard);
    // Title, labels, ticks, grid and minor marks, then the line unless WithLine is false.
    void DrawAxis(bool RecalcPosition, bool WithLine = true);
    // The axis line alone, where the last DrawAxis put the axis.
    void DrawAxisLine();
    // How far the value labels of a standard horizontal axis, centred on their ticks, would
    // reach past the chart's bounds on the left and on the right (0 where they stay inside).
    std::pair<int, int> LabelsOverhang();
    // Pen width and ticks across the axis.
    int AxisLineSize() const;
    // Pixels across the axis for the labels (LabelsSize or measured).
    int MeasureLabelsSize();
    // The pixels the labels took across the axis in the last layout: what they measured, or
    // less where labels as wide as the chart gave way.
    int LabelsRoom();
    // A label as it fits the room the labels took, when that is less than they measured: each
    // line too wide ends in an ellipsis (in the labels' font, which this selects).
    std::string LabelWithinRoom(const std::string& Text);
    // Pixels across the axis for the title (TitleSize or measured).
    int MeasureTitleSize();
    // The wider of the labels at the ends of the scale, plus a space.
    int WidestValueLabel();
    // The widest label of the powers a logarithmic axis labels between its scale's ends (0 on
    // other axes).
    int WidestPowerLabel();
    // A logarithmic axis' labels measured again once the series' margins widened its scale,
    // perhaps by decades whose labels are wider: true when they need more room across the axis
    // than the layout gave them, which the layouts of this drawing then keep.
    bool LabelsOutgrewRoom();
    // A new drawing measures the labels afresh.
    void ForgetLabelsRoom() { FLabelsAtLeast = 0; }
    // The most lines a label of the style has (the ends of the scale for value labels).
    int MostLabelLines(TAxisLabelStyle Style);
    // The pixel positions of the last drawing's ticks, in the order their labels were placed.
    const std::vector<int>& TickPositions() const { return FTicksList; }

    // Stored-when rules of the stream.
    bool IsMaximumStored() const;
    bool IsMinimumStored() const;
    bool IsAxisValuesFormatStored() const;
    bool IsPositionStored() const;
    bool IsStartPositionStored() const;
    bool IsEndPositionStored() const;
    bool IsCustomAxis() const;

protected:
    // Stores a changed value and repaints the chart.
    template <class T>
    void Change(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Repaint();
    }
    void Repaint();
    // The chart is reading a stream: no cross checks, no Automatic cascade.
    bool Loading() const;
    TCanvas3D* Canvas() const;
    TRect ChartRect() const;

private:
    friend class TAxisPainter;

    // Step, grown until the labels it places differ from their neighbours in the axis' format
    // and, on a linear axis, stand clear of them by their own sizes.
    double DistinctLabelStep(double Step);

    TChartAxisHost* FHost = nullptr;
    TAxisScale FScale;
    std::unique_ptr<TChartAxisPen> FAxisPen;
    std::unique_ptr<TDottedGrayPen> FGrid;
    std::unique_ptr<TChartHiddenPen> FMinorGrid;
    std::unique_ptr<TDarkGrayPen> FTicks;
    std::unique_ptr<TDarkGrayPen> FMinorTicks;
    std::unique_ptr<TDarkGrayPen> FTicksInner;
    std::unique_ptr<TTeeFont> FLabelsFont;
    std::unique_ptr<TChartAxisTitle> FTitle;

    bool FOtherSide = false;
    double FPositionPercent = 0;
    bool FVisible = true;
    bool FLabels = true;
    TAxisLabelAlign FLabelsAlign = alDefault;
    int FLabelsAngle = 0;
    bool FLabelsExponent = false;
    bool FLabelsMultiLine = false;
    bool FLabelsOnAxis = true;
    int FLabelsSeparation = 10;
    int FLabelsSize = 0;
    // The labels' room across the axis when the layout gave them less than they measured.
    int FLabelsRoom = 0;
    // The room the last layout gave the labels, and the least the next one gives them.
    int FLabelsReserved = 0;
    int FLabelsAtLeast = 0;
    TAxisLabelStyle FLabelStyle = talAuto;
    std::string FAxisValuesFormat;
    std::string FDateTimeFormat;
    bool FExactDateTime = true;
    bool FRoundFirstLabel = true;
    bool FGridCentered = false;
    int FMinorTickCount = 3;
    int FMinorTickLength = 2;
    int FTickInnerLength = 0;
    int FTickLength = 4;
    bool FTickOnLabelsOnly = true;
    int FTitleSize = 0;

    int FAxisPixel = 0;
    int FLabelsPixel = 0;
    int FTitlePixel = 0;
    bool FDateTimeAxis = false;
    bool FInsideOnGetAxisLabel = true; // off while labels are measured
    std::vector<int> FTicksList;
};

// The axis into the depth of a 3-D chart; hidden until shown.
class TChartDepthAxis : public TChartAxis {
public:
    explicit TChartDepthAxis(TCollection* Collection);
    // talValue when a series has Z values of its own, else talText (series titles).
    TAxisLabelStyle EffectiveLabelStyle() override;
};

// Every axis of a chart in creation order: the five standard ones, then the custom ones.
// Items raises EListError for an index outside the list.
class TChartAxes {
public:
    TChartAxes() = default;
    ~TChartAxes();
    TChartAxes(const TChartAxes&) = delete;
    TChartAxes& operator=(const TChartAxes&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    TChartAxis* Items(int Index) const;
    TChartAxis* operator[](int Index) const { return Items(Index); }
    void Add(TChartAxis* Axis) { FItems.push_back(Axis); }
    void Remove(TChartAxis* Axis);
    int IndexOf(const TChartAxis* Axis) const;
    // Frees every axis still held, from the front.
    void Clear();

private:
    std::vector<TChartAxis*> FItems;
};

// The custom axes of a chart, owned by it; streamed only with items.
class TChartCustomAxes : public TOwnedCollection {
public:
    explicit TChartCustomAxes(TPersistent* Chart);
    TChartAxis* Items(int Index) const
    {
        return static_cast<TChartAxis*>(TCollection::Items(Index));
    }
    TChartAxis* Add() { return static_cast<TChartAxis*>(TCollection::Add()); }

protected:
    void Update(TCollectionItem* Item) override;
};

// Registers the axis classes and publishes their properties; runs at start-up, and again
// harmlessly.
void RegisterChartAxisClasses();
