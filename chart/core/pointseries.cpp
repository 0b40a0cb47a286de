/*
 * Configures a custom series as bare point marks: visible pointers, no area, no line, no clickable
 * line and no mark arrows. The constructor and Assign both apply that look, Assign after the base
 * copy so settings taken from another series cannot turn lines back on. The gallery methods name
 * extra styles after the base ones, and ApplyGalleryStyle maps indexes 1 to 11 onto them in the
 * same order.
 */
#include "chart/core/pointseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/seriesmarks.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

namespace {

void MakePointSeries(TPointSeries& S)
{
    S.Pointer()->SetVisible(true);
    S.SetDrawArea(false);
    S.SetClickableLine(false);
    S.Marks()->SetArrowLength(0);
}

} // namespace

TPointSeries::TPointSeries(TComponent* AOwner) : TCustomSeries(AOwner)
{
    // Called first so the point series' properties and class are registered before any instance is
    // used; the registration runs only once.
    PublishPointSeries();
    SetShowsLine(false);
    MakePointSeries(*this);
    Pointer()->SetDefaultVisible(true);
}

void TPointSeries::Assign(const TPersistent* Source)
{
    TCustomSeries::Assign(Source);
    // Reapplied after the base copy, which may have brought lines or an area from a line-type
    // source.
    SetShowsLine(false);
    MakePointSeries(*this);
}

void TPointSeries::SetColorEachPoint(bool Value)
{
    TCustomSeries::SetColorEachPoint(Value);
    // Only turning it on changes the brush; turning it off leaves the brush colour as it was.
    if (Value)
        Pointer()->Brush()->SetColor(clTeeSeriesColor);
}

void TPointSeries::PrepareForGallery(bool Enabled)
{
    TCustomSeries::PrepareForGallery(Enabled);
    Pointer()->SetHorizSize(6);
    Pointer()->SetVertSize(6);
    TCustomAxisPanel* Chart = ParentChart();
    // Only the series at position 1 in its chart gets triangles, so two sample series show
    // different marks.
    if (Chart != nullptr && Chart->SeriesCount() > 1 && Chart->Series(1) == this)
        Pointer()->SetStyle(psTriangle);
}

void TPointSeries::ListGalleryStyles(const std::function<void(const std::string&)>& Callback)
{
    TCustomSeries::ListGalleryStyles(Callback);
    for (const char* Name : {"Colors", "Marks", "Hollow", "No Border"})
        Callback(Name);
    if (OffersPointerStyles())
        for (const char* Name :
             {"Point 2D", "Triangle", "Star", "Circle", "Down Tri.", "Cross", "Diamond"})
            Callback(Name);
}

void TPointSeries::ApplyGalleryStyle(int Index)
{
    // Without pointer styles only the four general styles exist; any other index, 0 included, is
    // left to the base class.
    const int Offered = OffersPointerStyles() ? 11 : 4;
    if (Index < 1 || Index > Offered) {
        TCustomSeries::ApplyGalleryStyle(Index);
        return;
    }
    switch (Index) {
    case 1:
        SetColorEachPoint(true);
        break;
    case 2:
        Marks()->SetVisible(true);
        break;
    case 3:
        Pointer()->Brush()->SetStyle(bsClear);
        break;
    case 4:
        Pointer()->Pen()->SetVisible(false);
        break;
    case 5:
        Pointer()->SetDraw3D(false);
        break;
    case 6:
        Pointer()->SetStyle(psTriangle);
        break;
    case 7:
        Pointer()->SetStyle(psStar);
        break;
    case 8:
        Pointer()->SetStyle(psCircle);
        // Circles are also enlarged from the gallery size of 6 to 8.
        Pointer()->SetHorizSize(8);
        Pointer()->SetVertSize(8);
        break;
    case 9:
        Pointer()->SetStyle(psDownTriangle);
        break;
    case 10:
        Pointer()->SetStyle(psCross);
        break;
    case 11:
        Pointer()->SetStyle(psDiamond);
        break;
    }
}

void PublishPointSeries()
{
    static const bool Done = [] {
        PublishCustomSeries();
        using P = TPointSeries;
        TPublished<P>()
            .Property("Stacked", &P::Stacked, &P::SetStacked)
            .Default(cssNone)
            .Field("OnClickPointer", &P::OnClickPointer);
        RegisterClass<TPointSeries>();
        return true;
    }();
    (void)Done;
}
