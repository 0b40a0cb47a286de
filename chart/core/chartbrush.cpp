/*
 * Builds the chart brush, which owns a picture besides its base brush's colour and style, and the
 * zoom brush derived from it. Both send their own changes and their picture's changes to one
 * callback. PublishChartBrushes registers the published properties once, before the first brush
 * sets its colour.
 */
#include "chart/core/chartbrush.h"

#include "platform/rtl/properties.h"

TChartBrush::TChartBrush(TNotifyEvent ChangedEvent) : FImage(std::make_unique<TPicture>())
{
    PublishChartBrushes();
    SetColor(clTeeColor);
    OnChange = ChangedEvent;
    FImage->OnChange = std::move(ChangedEvent);
}

TChartBrush::~TChartBrush() = default;

void TChartBrush::Assign(const TPersistent* Source)
{
    // Only a chart brush has a picture to copy; any other source still reaches the base for colour
    // and style.
    if (auto* Brush = dynamic_cast<const TChartBrush*>(Source))
        FImage->Assign(Brush->FImage.get());
    TBrush::Assign(Source);
}

void TChartBrush::SetImage(TPicture* Value)
{
    FImage->Assign(Value);
}

TTeeZoomBrush::TTeeZoomBrush(TNotifyEvent ChangedEvent) : TChartBrush(nullptr)
{
    SetColor(clWhite);
    SetStyle(bsClear);
    OnChange = ChangedEvent;
    // The white, clear defaults are set while OnChange is still empty, so building the brush
    // reaches no listener.
    Image()->OnChange = std::move(ChangedEvent);
}

void PublishChartBrushes()
{
    // The function-local static runs the registration once, however many brushes are made.
    static const bool Done = [] {
        PublishGraphicsObjects();
        TPublished<TChartBrush>()
            .Property("Color", &TBrush::Color, &TBrush::SetColor, "TColor")
            .Default(clTeeColor)
            .Property("Image", &TChartBrush::Image, &TChartBrush::SetImage);
        TPublished<TTeeZoomBrush>()
            .Property("Color", &TBrush::Color, &TBrush::SetColor, "TColor")
            .Default(clWhite)
            .Property("Style", &TBrush::Style, &TBrush::SetStyle)
            .Default(bsClear);
        return true;
    }();
    (void)Done;
}
