/*
 * Arrow series on top of TPointSeries: each item's start is the ordinary X/Y point and its end
 * lives in two more value lists, EndX and EndY. Adding an arrow stages the end values and then
 * adds the start point. The extremes widen to cover both ends, and drawing maps both ends to
 * screen and draws a 3-D arrow between them. The pointer's sizes double as the head's width and
 * length. Publishing and gallery registration are separate one-off calls.
 */
#include "chart/core/arrowseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teeseriestypes.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/properties.h"

#include <algorithm>
#include <cmath>

TArrowSeries::TArrowSeries(TComponent* AOwner)
    : TPointSeries(AOwner), FEndXValues(new TChartValueList(this, "EndX")),
      FEndYValues(new TChartValueList(this, "EndY"))
{
    PublishArrowSeries();
    SetClipToVisibleByOrder(false);
    // The start and end X values are both marked as date-time.
    XValues()->SetDateTime(true);
    FEndXValues->SetDateTime(true);
    Pointer()->SetInflateMargins(false);
    Marks()->Frame()->SetVisible(false);
    Marks()->SetTransparent(true);
}

void TArrowSeries::SetEndXValues(TChartValueList* Value)
{
    // The given list's contents are copied in with Assign; FEndXValues stays this series' own
    // list.
    FEndXValues->Assign(Value);
    RepaintChart();
}

void TArrowSeries::SetEndYValues(TChartValueList* Value)
{
    FEndYValues->Assign(Value);
    RepaintChart();
}

int TArrowSeries::AddArrowPoint(double X0, double Y0, double X1, double Y1,
                                const std::string& Label, TColor Color)
{
    // The ends are staged as pending values before AddPoint, so they are in place when AddPoint
    // adds the start point. The returned index is AddPoint's.
    FEndXValues->SetPendingValue(X1);
    FEndYValues->SetPendingValue(Y1);
    return AddPoint(X0, Y0, Label, Color);
}

bool TArrowSeries::IsValidSourceOf(const TChartSeries* Series) const
{
    // Only another arrow series qualifies, never the series itself.
    return Series != this && dynamic_cast<const TArrowSeries*>(Series) != nullptr;
}

double TArrowSeries::HighestX() const
{
    const double Start = TPointSeries::HighestX();
    // The end values are consulted only when there are points. With starts spanning 1 to 5 and
    // ends reaching 8, HighestX is 8.
    return Count() > 0 ? std::max(Start, FEndXValues->MaxValue()) : Start;
}

double TArrowSeries::LowestX() const
{
    const double Start = TPointSeries::LowestX();
    return Count() > 0 ? std::min(Start, FEndXValues->MinValue()) : Start;
}

double TArrowSeries::HighestY() const
{
    const double Start = TPointSeries::HighestY();
    return Count() > 0 ? std::max(Start, FEndYValues->MaxValue()) : Start;
}

double TArrowSeries::LowestY() const
{
    const double Start = TPointSeries::LowestY();
    return Count() > 0 ? std::min(Start, FEndYValues->MinValue()) : Start;
}

void TArrowSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        return;
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const TColor Color = GetPointColor(ValueIndex);
    // In 3-D the head is filled with the pointer's pen and brush. In 2-D only the outline is
    // drawn, with the pointer's pen in the point's colour and a clear brush.
    const bool Filled = Chart->View3D();
    if (Filled)
        Pointer()->ApplyPenAndBrush(C, Color);
    else {
        C->AssignVisiblePenColor(Pointer()->Pen(), Color);
        C->Brush()->SetStyle(bsClear);
    }
    const TPoint From{PointScreenX(ValueIndex), PointScreenY(ValueIndex)};
    // The end point goes through the same axis mapping as values, using CalcXPosValue and
    // CalcYPosValue on the end lists.
    const TPoint To{CalcXPosValue(FEndXValues->Value(ValueIndex)),
                    CalcYPosValue(FEndYValues->Value(ValueIndex))};
    C->Arrow3D(Filled, From, MiddleZ(), ArrowWidth(), ArrowHeight(), To);
}

void TArrowSeries::PrepareForGallery(bool Enabled)
{
    TPointSeries::PrepareForGallery(Enabled);
    // The gallery shows three arrows with 12-pixel heads. A disabled entry is drawn in grey.
    FillSampleValues(3);
    SetArrowWidth(12);
    SetArrowHeight(12);
    if (!Enabled)
        SetSeriesColor(static_cast<TColor>(0x808080));
}

void TArrowSeries::AddSampleValues(int NumValues)
{
    const TSampleBounds Bounds = SampleBounds(NumValues);
    // The X step spreads the samples over the bounds. For example, XMin 0, XMax 10 and 3 values
    // give a Step of 5 and an XRange of 15. With a single value, Step is the whole span.
    const double Step =
        NumValues > 1 ? (Bounds.XMax - Bounds.XMin) / (NumValues - 1) : Bounds.XMax - Bounds.XMin;
    const auto Whole = [](double Value) {
        // Non-finite values become 0, and finite ones are clamped to the int range before
        // rounding, so the conversion to int cannot overflow.
        return std::isfinite(Value)
                   ? static_cast<int>(std::lround(std::clamp(Value, -2147483647.0, 2147483647.0)))
                   : 0;
    };
    const int XRange = Whole(NumValues * Step);
    const int YRange = Whole(Bounds.YMax - Bounds.YMin);
    for (int I = 0; I < NumValues; ++I) {
        const double X0 = Bounds.XMin + Random(XRange);
        const double Y0 = Bounds.YMin + Random(YRange);
        // In order: arguments are evaluated in no fixed order, and the samples must not
        // depend on how the compiler chose.
        const double X1 = X0 + Random(XRange);
        const double Y1 = Y0 + Random(YRange);
        AddArrowPoint(X0, Y0, X1, Y1);
    }
}

// The static local makes the registration run once. The point series' properties are published
// first. StartX and StartY are published as the point's own X and Y lists.
void PublishArrowSeries()
{
    static const bool Done = [] {
        PublishPointSeries();
        using A = TArrowSeries;
        TPublished<A>()
            .Property("EndXValues", &A::EndXValues, &A::SetEndXValues)
            .Property("EndYValues", &A::EndYValues, &A::SetEndYValues)
            .Property("StartXValues", &A::StartXValues, &A::SetStartXValues)
            .Property("StartYValues", &A::StartYValues, &A::SetStartYValues);
        RegisterClass<TArrowSeries>();
        return true;
    }();
    (void)Done;
}

void RegisterArrowSeriesType()
{
    RegisterChartSeriesClass(TMetaClass::Of<TArrowSeries>(), "Arrow", "Standard", 2);
}
