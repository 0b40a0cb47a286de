// chart/core/seriesmarks.h: the marks of a series, the framed texts beside its points joined to
// them by an arrow: their settings, their remembered positions (seriesmarkpositions) and their
// gradient; the texts come from the series (serieslegend).
#pragma once

#include "chart/core/chartpens.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/teegradient.h"
#include "chart/core/teeshape.h"

#include <memory>
#include <string>

class TChartSeries;

enum TSeriesMarksStyle {
    smsValue,
    smsPercent,
    smsLabel,
    smsLabelPercent,
    smsLabelValue,
    smsLegend,
    smsPercentTotal,
    smsLabelPercentTotal,
    smsXValue,
    smsXY
};

// The gradient marks make for themselves: silver to white, right to left.
class TSeriesMarksGradient : public TChartGradient {
public:
    explicit TSeriesMarksGradient(TNotifyEvent ChangedEvent = nullptr);
};

class TSeriesMarks : public TTeeCustomShape {
public:
    // ASeries: the owner; nil for a free-standing object (the stream's class registry).
    explicit TSeriesMarks(TChartSeries* ASeries = nullptr);
    ~TSeriesMarks() override;
    // Angle, the arrow, ArrowLength, Clip, DrawEvery, Style and MultiLine, then the shape's.
    void Assign(const TPersistent* Source) override;

    int Angle() const { return FAngle; }
    void SetAngle(int Value);
    TChartArrowPen* Arrow() const { return FArrow.get(); }
    void SetArrow(TChartPen* Value) { FArrow->Assign(Value); }
    int ArrowLength() const { return FArrowLength; }
    void SetArrowLength(int Value);
    TColor BackColor() const { return Color(); }
    void SetBackColor(TColor Value) { SetColor(Value); }
    bool Clip() const { return FClip; }
    void SetClip(bool Value);
    // As set; drawing and hit tests use EffectiveDrawEvery.
    int DrawEvery() const { return FDrawEvery; }
    void SetDrawEvery(int Value);
    // DrawEvery, but at least 1.
    int EffectiveDrawEvery() const { return FDrawEvery < 1 ? 1 : FDrawEvery; }
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    TSeriesMarksStyle Style() const { return FStyle; }
    void SetStyle(TSeriesMarksStyle Value);
    TChartSeries* Series() const { return FSeries; }
    TSeriesMarksPositions* Positions() const { return FPositions.get(); }
    // The depth of the marks, set by the chart to the series' middle depth.
    int ZPosition() const { return FZPosition; }
    void SetZPosition(int Value) { FZPosition = Value; }

    // Moves LeftTop and ArrowTo up by ArrowLength.
    void ApplyArrowLength(TSeriesMarkPosition* Position) const;
    // Remembers the computed Position, or replaces it by the user's (Custom) one.
    void UsePosition(int Index, TSeriesMarkPosition* Position);
    // The index of the mark under the screen point, or -1.
    int HitTestMarks(int X, int Y) const;
    // Draws one mark: arrow, box and text lines.
    void DrawItem(int Index, TColor AColor, TSeriesMarkPosition* Position, const std::string& Text);

private:
    void SeriesChanged();

    TChartSeries* FSeries;
    int FAngle = 0;
    std::unique_ptr<TChartArrowPen> FArrow;
    int FArrowLength = 8;
    bool FClip = false;
    int FDrawEvery = 1;
    TSeriesMarksStyle FStyle = smsLabel;
    bool FMultiLine = false;
    std::unique_ptr<TSeriesMarksPositions> FPositions;
    int FZPosition = 0;
};

// Publishes the marks' properties and registers TSeriesMarks with the class registry.
void PublishSeriesMarks();
