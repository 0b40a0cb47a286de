/*
 * A TPen with two extra flags, Visible and SmallDots, each raising the change event only on a real
 * change. Subclasses give other defaults in their constructors without calling the owner's
 * OnChange. PublishChartPens registers the streamed properties and their defaults once, on the
 * first pen constructed; those defaults match the constructor values, so unchanged pens write
 * nothing extra.
 */
#include "chart/core/chartpen.h"

#include "chart/core/chartpens.h"
#include "platform/rtl/properties.h"

TChartPen::TChartPen(TNotifyEvent ChangedEvent)
{
    // Properties are registered before the owner's event is stored, on every construction; only
    // the first call does work.
    PublishChartPens();
    OnChange = std::move(ChangedEvent);
}

void TChartPen::Assign(const TPersistent* Source)
{
    // The flags are copied before TPen::Assign, which handles the rest; from a plain pen the flags
    // keep their current values.
    if (auto* Pen = dynamic_cast<const TChartPen*>(Source)) {
        FVisible = Pen->FVisible;
        FSmallDots = Pen->FSmallDots;
    }
    TPen::Assign(Source);
}

void TChartPen::SetSmallDots(bool Value)
{
    // An unchanged value returns early, so Changed fires only on a real change.
    if (FSmallDots == Value)
        return;
    FSmallDots = Value;
    Changed();
}

void TChartPen::SetVisible(bool Value)
{
    if (FVisible == Value)
        return;
    FVisible = Value;
    Changed();
}

namespace {

// Sets the defaults of a pen subclass without telling its owner.
template <class P, class F>
void WithoutNotifying(P* Pen, F Set)
{
    // The owner's handler is taken out while the defaults are set, so building a pen never calls
    // its owner, and it is put back afterwards.
    TNotifyEvent Keep = std::move(Pen->OnChange);
    Pen->OnChange = nullptr;
    Set(Pen);
    Pen->OnChange = std::move(Keep);
}

} // namespace

TChartHiddenPen::TChartHiddenPen(TNotifyEvent ChangedEvent) : TChartPen(std::move(ChangedEvent))
{
    WithoutNotifying(this, [](TChartPen* Pen) { Pen->SetVisible(false); });
}

TDottedGrayPen::TDottedGrayPen(TNotifyEvent ChangedEvent) : TChartPen(std::move(ChangedEvent))
{
    WithoutNotifying(this, [](TPen* Pen) {
        Pen->SetColor(clGray);
        Pen->SetStyle(psDot);
    });
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent ChangedEvent) : TChartPen(std::move(ChangedEvent))
{
    WithoutNotifying(this, [](TPen* Pen) { Pen->SetColor(clGray); });
}

TChartArrowPen::TChartArrowPen(TNotifyEvent ChangedEvent) : TChartPen(std::move(ChangedEvent))
{
    WithoutNotifying(this, [](TPen* Pen) { Pen->SetColor(clWhite); });
}

TChartAxisPen::TChartAxisPen(TNotifyEvent ChangedEvent) : TChartPen(std::move(ChangedEvent))
{
    WithoutNotifying(this, [](TPen* Pen) { Pen->SetWidth(2); });
}

TTeeZoomPen::TTeeZoomPen(TNotifyEvent ChangedEvent) : TChartPen(std::move(ChangedEvent))
{
    WithoutNotifying(this, [](TPen* Pen) { Pen->SetColor(clWhite); });
}

void PublishChartPens()
{
    // The static initialiser runs the lambda only on the first call; later calls find Done already
    // set.
    static const bool Done = [] {
        PublishGraphicsObjects();
        TPublished<TChartPen>()
            .Property("SmallDots", &TChartPen::SmallDots, &TChartPen::SetSmallDots)
            .Default(false)
            .Property("Visible", &TChartPen::Visible, &TChartPen::SetVisible)
            .Default(true);
        TPublished<TChartHiddenPen>()
            .Property("Visible", &TChartPen::Visible, &TChartPen::SetVisible)
            .Default(false);
        TPublished<TDottedGrayPen>()
            .Property("Color", &TPen::Color, &TPen::SetColor, "TColor")
            .Default(clGray)
            .Property("Style", &TPen::Style, &TPen::SetStyle)
            .Default(psDot);
        TPublished<TDarkGrayPen>()
            .Property("Color", &TPen::Color, &TPen::SetColor, "TColor")
            .Default(clGray);
        TPublished<TChartArrowPen>()
            .Property("Color", &TPen::Color, &TPen::SetColor, "TColor")
            .Default(clWhite);
        TPublished<TChartAxisPen>().Property("Width", &TPen::Width, &TPen::SetWidth).Default(2);
        TPublished<TTeeZoomPen>()
            .Property("Color", &TPen::Color, &TPen::SetColor, "TColor")
            .Default(clWhite);
        return true;
    }();
    (void)Done;
}
