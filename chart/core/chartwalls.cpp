/*
 * Registers the wall classes' published properties once and builds the chart's walls. Each
 * constructor sets its colour through SetColorAndDefault, so Color is streamed only when it
 * differs from that wall's own default. The back wall starts silver and transparent, the right
 * wall silver and hidden, and the back and right walls publish defaults to match.
 */
#include "chart/core/chartwalls.h"

#include "chart/core/teeblend.h"

#include "platform/rtl/properties.h"

namespace {

void PublishWalls()
{
    // Initialised once, so every wall constructor can call this function and registration runs
    // only on the first.
    static const bool Done = [] {
        using W = TChartWall;
        TPublished<W>()
            .Property("Brush", &W::Brush, &W::SetBrush)
            .Property("Color", &W::Color, &W::SetColor, "TColor")
            .Default(clWhite)
            .Stored(&W::IsColorStored)
            .Property("Dark3D", &W::Dark3D, &W::SetDark3D)
            .Default(true)
            // The frame goes by the name Pen.
            .Property("Frame", &W::Frame, &W::SetFrame)
            .Stored(false)
            .Property("Pen", &W::Pen, &W::SetPen)
            .Property("Size", &W::Size, &W::SetSize)
            .Default(0)
            .Property("Transparent", &W::Transparent, &W::SetTransparent)
            .Default(false)
            .Property("Visible", &W::Visible, &W::SetVisible)
            .Default(true);
        using B = TChartBackWall;
        // These defaults match TChartBackWall's constructor, silver and transparent, so a back
        // wall left as built streams neither value.
        TPublished<B>()
            .Property("Color", &B::Color, &B::SetColor, "TColor")
            .Default(clSilver)
            .Stored(&B::IsColorStored)
            .Property("Gradient", &B::Gradient, &B::SetGradient)
            .Property("Transparency", &B::Transparency, &B::SetTransparency)
            .Default(0)
            .Property("Transparent", &B::Transparent, &B::SetTransparent)
            .Default(true);
        using R = TChartRightWall;
        // Matches TChartRightWall's constructor: silver and not visible.
        TPublished<R>()
            .Property("Color", &R::Color, &R::SetColor, "TColor")
            .Default(clSilver)
            .Stored(&R::IsColorStored)
            .Property("Visible", &R::Visible, &R::SetVisible)
            .Default(false);
        return true;
    }();
    (void)Done;
}

} // namespace

TCustomChartWall::TCustomChartWall(TCustomTeePanel* AParent) : TTeeCustomShape(AParent)
{
    PublishWalls();
    // Sets the default as well as the colour, so IsColorStored is false until the colour is
    // changed.
    SetColorAndDefault(clTeeColor);
}

void TCustomChartWall::Assign(const TPersistent* Source)
{
    // Dark3D and Size go through the setters, then the shape's Assign runs for any source, wall or
    // not.
    if (const auto* Other = dynamic_cast<const TCustomChartWall*>(Source)) {
        SetDark3D(Other->FDark3D);
        SetSize(Other->FSize);
    }
    TTeeCustomShape::Assign(Source);
}

void TCustomChartWall::SetColorAndDefault(TColor Value)
{
    FDefaultColor = Value;
    SetColor(Value);
}

bool TCustomChartWall::ShadeSides() const
{
    return FDark3D && Brush()->Style() != bsClear && !Brush()->HasImage();
}

TChartWall::TChartWall(TCustomTeePanel* AParent) : TCustomChartWall(AParent) {}

TChartBackWall::TChartBackWall(TCustomTeePanel* AParent) : TChartWall(AParent)
{
    // Runs after the base constructor's clTeeColor, so silver becomes this wall's default.
    SetColorAndDefault(clSilver);
    SetTransparent(true);
}

TChartBackWall::~TChartBackWall() = default;

TChartRightWall::TChartRightWall(TCustomTeePanel* AParent) : TChartWall(AParent)
{
    SetColorAndDefault(clSilver);
    SetVisible(false);
}
