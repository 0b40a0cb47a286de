/*
 * Area series behaviour on top of TCustomSeries: the area is always drawn with its line, and the
 * stacking mode is kept as the base's Stacked setting. An optional Y origin widens the value range
 * and moves the fill's base line. Gallery styles add eight variants after the base ones.
 * PublishAreaSeries registers the properties once, and the constructor calls it before any
 * instance is set up.
 */
#include "chart/core/areaseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <algorithm>

TAreaSeries::TAreaSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
    // Publishing runs first so the class's properties are registered before any value is set.
    PublishAreaSeries();
    SetShowsLine(true);
    SetSinglePointResult(false);
    SetDrawArea(true);
    Pointer()->SetDefaultVisible(false);
}

void TAreaSeries::Assign(const TPersistent* Source)
{
    // The base Assign runs first. DrawArea and ShowsLine are then forced back on, so a source of
    // another kind cannot turn the area or its line off.
    TCustomSeries::Assign(Source);
    SetDrawArea(true);
    SetShowsLine(true);
    if (auto Other = dynamic_cast<const TAreaSeries*>(Source)) {
        // The origin is copied only from another area series. From any other source the pointer is
        // hidden instead, as in a new area series.
        FUseYOrigin = Other->FUseYOrigin;
        FYOrigin = Other->FYOrigin;
    } else
        Pointer()->SetVisible(false);
}

TMultiArea TAreaSeries::MultiArea() const
{
    // Any stacking mode other than cssStack and cssStack100 reads as maNone.
    switch (Stacked()) {
    case cssStack:
        return maStacked;
    case cssStack100:
        return maStacked100;
    default:
        return maNone;
    }
}

void TAreaSeries::SetMultiArea(TMultiArea Value)
{
    // Because other stacking modes already read as maNone, setting maNone while one of them is
    // active returns here and leaves that mode as it is.
    if (Value == MultiArea())
        return;
    SetStacked(Value == maStacked ? cssStack : Value == maStacked100 ? cssStack100 : cssNone);
}

double TAreaSeries::HighestY() const
{
    const double Result = TCustomSeries::HighestY();
    // With the origin on, the range always includes it. Values 5 to 9 with YOrigin 0 give LowestY
    // 0 and HighestY 9, so the fill down to the origin stays on screen.
    return FUseYOrigin ? std::max(Result, FYOrigin) : Result;
}

double TAreaSeries::LowestY() const
{
    const double Result = TCustomSeries::LowestY();
    return FUseYOrigin ? std::min(Result, FYOrigin) : Result;
}

int TAreaSeries::BaseLinePos(int ValueIndex)
{
    // The fill then reaches to the origin's pixel position rather than to the base's line,
    // whatever the point.
    if (FUseYOrigin)
        return CalcYPosValue(FYOrigin);
    return TCustomSeries::BaseLinePos(ValueIndex);
}

void TAreaSeries::AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style)
{
    (void)Line;
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart != nullptr && Chart->ChartCanvas() != nullptr) {
        // The back colour comes from the canvas brush's current colour, passed through
        // AreaColorFor. The area's lines pen is applied only when a chart and its canvas exist.
        BackColor = AreaColorFor(Chart->ChartCanvas()->Brush()->Color());
        Chart->ChartCanvas()->AssignVisiblePen(AreaLinesPen());
    }
    // The style is set even without a chart.
    Style = AreaBrush();
}

void TAreaSeries::ListGalleryStyles(const std::function<void(const std::string&)>& Callback)
{
    TCustomSeries::ListGalleryStyles(Callback);
    // These names come after whatever the base lists.
    for (const char* Name :
         {"Stairs", "Marks", "Colors", "Hollow", "No Lines", "Stack", "Stack 100%", "Points"})
        Callback(Name);
}

void TAreaSeries::ApplyGalleryStyle(int Index)
{
    // Cases 1 to 8 follow the order of the eight names added in ListGalleryStyles. Index 0 and any
    // other value go to the base.
    switch (Index) {
    case 1:
        SetStairs(true);
        break;
    case 2:
        Marks()->SetVisible(true);
        break;
    case 3:
        SetColorEachPoint(true);
        break;
    case 4:
        SetAreaBrush(bsClear);
        break;
    case 5:
        AreaLinesPen()->SetVisible(false);
        break;
    case 6:
        SetMultiArea(maStacked);
        break;
    case 7:
        SetMultiArea(maStacked100);
        break;
    case 8:
        Pointer()->SetVisible(true);
        break;
    default:
        TCustomSeries::ApplyGalleryStyle(Index);
    }
}

void PublishAreaSeries()
{
    // The static local makes the registration run once, on the first call. The custom series'
    // properties are published before this class's own.
    static const bool Done = [] {
        PublishCustomSeries();
        // The names are given in the enumerators' order, maNone to maStacked100.
        RegisterEnumeration<TMultiArea>({"maNone", "maStacked", "maStacked100"});
        using A = TAreaSeries;
        TPublished<A>()
            .Property("AreaBrush", &A::AreaBrush, &A::SetAreaBrush)
            .Default(bsSolid)
            .Property("AreaChartBrush", &A::AreaChartBrush, &A::SetAreaChartBrush)
            .Property("AreaColor", &A::AreaColor, &A::SetAreaColor, "TColor")
            .Default(clTeeSeriesColor)
            .Property("AreaLinesPen", &A::AreaLinesPen, &A::SetAreaLinesPen)
            .Property("DrawArea", &A::DrawArea, &A::SetDrawArea)
            .Default(false)
            .Property("MultiArea", &A::MultiArea, &A::SetMultiArea)
            .Default(maNone)
            .Property("UseYOrigin", &A::UseYOrigin, &A::SetUseYOrigin)
            .Default(false)
            .Property("YOrigin", &A::YOrigin, &A::SetYOrigin)
            .Default(0.0)
            .Field("OnClickPointer", &A::OnClickPointer);
        RegisterClass<TAreaSeries>();
        return true;
    }();
    (void)Done;
}
