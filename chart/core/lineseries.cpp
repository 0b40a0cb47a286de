/*
 * Sets up TCustomSeries as a line series: the constructor publishes the properties once, switches
 * the line on and hides the pointer; Assign copies the base state and then forces line drawing
 * back on; the gallery methods add seven line styles after the base ones.
 */
#include "chart/core/lineseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

TLineSeries::TLineSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
    PublishLineSeries();
    SetShowsLine(true);
    SetSinglePointResult(false);
    Pointer()->SetDefaultVisible(false);
}

void TLineSeries::Assign(const TPersistent* Source)
{
    TCustomSeries::Assign(Source);
    // Only a source that is not a line series hides the pointer; a line source's pointer setting
    // stays as copied.
    if (dynamic_cast<const TLineSeries*>(Source) == nullptr)
        Pointer()->SetVisible(false);
    SetDrawArea(false);
    SetShowsLine(true);
}

void TLineSeries::AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style)
{
    (void)Line, (void)BackColor;
    // The line pen goes to the canvas only when a chart with a canvas is there; Line and BackColor
    // are left unused.
    if (TCustomAxisPanel* Chart = ParentChart(); Chart != nullptr && Chart->ChartCanvas())
        Chart->ChartCanvas()->AssignVisiblePen(LinePen());
    Style = LineBrush();
}

void TLineSeries::ListGalleryStyles(const std::function<void(const std::string&)>& Callback)
{
    TCustomSeries::ListGalleryStyles(Callback);
    for (const char* Name :
         {"Stairs", "Points", "Height", "Hollow", "Colors", "Marks", "No Border"})
        Callback(Name);
}

void TLineSeries::ApplyGalleryStyle(int Index)
{
    // Cases 1 to 7 follow the seven names ListGalleryStyles adds, in order; any other index goes
    // to the base.
    switch (Index) {
    case 1:
        SetStairs(true);
        break;
    case 2:
        Pointer()->SetVisible(true);
        break;
    case 3:
        SetLineHeight(5);
        break;
    case 4:
        SetLineBrush(bsClear);
        break;
    case 5:
        SetColorEachPoint(true);
        break;
    case 6:
        Marks()->SetVisible(true);
        break;
    case 7:
        LinePen()->SetVisible(false);
        break;
    default:
        TCustomSeries::ApplyGalleryStyle(Index);
    }
}

void PublishLineSeries()
{
    static const bool Done = [] {
        PublishCustomSeries();
        using L = TLineSeries;
        TPublished<L>()
            .Property("LineBrush", &L::LineBrush, &L::SetLineBrush)
            .Default(bsSolid)
            .Property("LinePen", &L::LinePen, &L::SetLinePen)
            .Property("Stacked", &L::Stacked, &L::SetStacked)
            .Default(cssNone);
        RegisterClass<TLineSeries>();
        return true;
    }();
    (void)Done;
}
