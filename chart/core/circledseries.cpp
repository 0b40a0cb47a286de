/*
 * Lays out and configures series drawn on a circle. Before values are drawn, DoBeforeDrawValues
 * shrinks the chart rectangle to leave room for marks, can make it square, and stores the centre
 * and radii through SetEllipseRect. While the series is on a chart and active, PieView3D replaces
 * the chart's 3-D view with a fixed pie view and keeps the old view in FSavedView3D. SetActive,
 * SetParentChart and the destructor give that saved view back. The Circled and custom-radius
 * setters copy their value to the chart's series whose class this series inherits from, so those
 * series share one circle shape.
 */
#include "chart/core/circledseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/seriesgroup.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/view3doptions.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <numbers>

TCircledSeries::TCircledSeries(TComponent* AOwner) : TChartSeries(AOwner)
{
    PublishCircledSeries();
    SetClipToVisibleByOrder(false);
    XValues()->SetName("Angle");
}

TCircledSeries::~TCircledSeries()
{
    // Leaving the chart gives its view back, active or not.
    if (ParentChart() != nullptr && FSavedView3D != nullptr &&
        !ParentChart()->ComponentState().Contains(csDestroying))
        ParentChart()->View3DOptions()->Assign(FSavedView3D.get());
    FSavedView3D.reset();
}

// Copies the circle settings before the base Assign. The rotation goes through SetRotationAngle,
// so the radians are recomputed along with the angle.
void TCircledSeries::Assign(const TPersistent* Source)
{
    if (auto Other = dynamic_cast<const TCircledSeries*>(Source)) {
        FCircled = Other->FCircled;
        SetRotationAngle(Other->FRotationAngle);
        FCustomXRadius = Other->FCustomXRadius;
        FCustomYRadius = Other->FCustomYRadius;
        FCircleBackColor = Other->FCircleBackColor;
    }
    TChartSeries::Assign(Source);
}

// Setting the same parent does nothing. On a move, the old chart gets its saved view back (unless
// it is being destroyed) and the copy is dropped. PieView3D(false) then saves the new chart's own
// view and not the pie view.
void TCircledSeries::SetParentChart(TChartElementParent* Value)
{
    if (Value == TCustomChartElement::ParentChart())
        return;
    if (TCustomAxisPanel* Old = ParentChart(); Old != nullptr && FSavedView3D != nullptr) {
        if (!Old->ComponentState().Contains(csDestroying))
            Old->View3DOptions()->Assign(FSavedView3D.get());
        FSavedView3D.reset();
    }
    TChartSeries::SetParentChart(Value);
    if (Value != nullptr)
        PieView3D(false);
}

void TCircledSeries::SetActive(bool Value)
{
    TChartSeries::SetActive(Value);
    // Deactivating gives the view back. Activating takes it over, and that step does nothing if a
    // copy is already saved.
    PieView3D(!Active());
}

void TCircledSeries::PieView3D(bool GiveBack)
{
    TCustomAxisPanel* Chart = ParentChart();
    // Nothing is saved or restored without a chart or 3-D options, while the chart is being
    // destroyed, or when its canvas rotates fully.
    if (Chart == nullptr || Chart->ComponentState().Contains(csDestroying) ||
        Chart->View3DOptions() == nullptr ||
        (Chart->ChartCanvas() != nullptr && Chart->ChartCanvas()->HasFullRotation()))
        return;
    if (GiveBack) {
        if (!Active() && FSavedView3D != nullptr) {
            Chart->View3DOptions()->Assign(FSavedView3D.get());
            FSavedView3D.reset();
            // Redraws the chart with its restored view.
            Chart->Invalidate();
        }
        return;
    }
    // Only the first take-over saves the view. A second save would overwrite the copy with the pie
    // view itself.
    if (FSavedView3D != nullptr)
        return;
    FSavedView3D = std::make_unique<TView3DOptions>();
    FSavedView3D->Assign(Chart->View3DOptions());
    TView3DOptions* View = Chart->View3DOptions();
    View->SetOrthogonal(false);
    View->SetRotation(360);
    View->SetElevation(315);
    View->SetPerspective(0);
    View->SetTilt(0);
}

void TCircledSeries::SetCircled(bool Value)
{
    ChangeBooleanField(FCircled, Value);
    if (TCustomAxisPanel* Chart = ParentChart())
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            if (auto* S = dynamic_cast<TCircledSeries*>(Chart->Series(i));
                S != nullptr && InheritsFrom(S->ClassType())) {
                S->FCircled = Value;
                // Unless a series is loading, it drops its custom radii, so the circle's shape
                // comes from the rectangle again.
                if (!S->ComponentState().Contains(csLoading)) {
                    S->FCustomXRadius = 0;
                    S->FCustomYRadius = 0;
                }
            }
}

void TCircledSeries::SetCustomXRadius(int Value)
{
    ChangeIntegerField(FCustomXRadius, Value);
    if (TCustomAxisPanel* Chart = ParentChart())
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            if (auto* S = dynamic_cast<TCircledSeries*>(Chart->Series(i));
                S != nullptr && InheritsFrom(S->ClassType()))
                S->FCustomXRadius = Value;
}

void TCircledSeries::SetCustomYRadius(int Value)
{
    ChangeIntegerField(FCustomYRadius, Value);
    if (TCustomAxisPanel* Chart = ParentChart())
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            if (auto* S = dynamic_cast<TCircledSeries*>(Chart->Series(i));
                S != nullptr && InheritsFrom(S->ClassType()))
                S->FCustomYRadius = Value;
}

void TCircledSeries::SetRotationAngle(int Value)
{
    ChangeIntegerField(FRotationAngle, NormalizeRotation(Value));
    // Keeps the radians in step with the stored, normalized angle. For example, a stored 180 gives
    // pi.
    FRotationRadians = FRotationAngle * std::numbers::pi / 180;
}

double TCircledSeries::AngleOfPoint(int X, int Y) const
{
    return ::AngleOfPoint(X, Y, FGeometry.CenterX, FGeometry.CenterY, FGeometry.RadiusX,
                          FGeometry.RadiusY, FRotationRadians);
}

TColor TCircledSeries::ResolvedCircleBackColor() const
{
    TColor Result = FCircleBackColor;
    const TCustomAxisPanel* Chart = ParentChart();
    // Without a chart, clTeeSeriesColor is returned unchanged.
    if (Result == clTeeSeriesColor && Chart != nullptr)
        Result = Chart->Printing() ? clWhite : Chart->Color();
    return Result;
}

void TCircledSeries::AdjustSymbolFill(int Line, TColor& BackColor, TBrushStyle& Style)
{
    (void)Line, (void)Style;
    // Only the background colour is replaced; the line and brush style are left as they were.
    BackColor = ResolvedCircleBackColor();
}

void TCircledSeries::SetEllipseRect(const TRect& R)
{
    FGeometry = CircleFromRect(R, FCustomXRadius, FCustomYRadius);
}

void TCircledSeries::DoBeforeDrawValues()
{
    TChartSeries::DoBeforeDrawValues();
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr)
        return;
    TRect R = AdjustEllipseRect(Chart->ChartRect());
    if (Marks()->Visible() && Chart->ChartCanvas() != nullptr) {
        TTeeCanvas3D* C = Chart->ChartCanvas();
        // The mark margin A is the arrow length plus the frame width on both sides.
        int A = Marks()->ArrowLength();
        if (Marks()->Frame()->Visible())
            A += 2 * Marks()->Frame()->Width();
        C->AssignFont(Marks()->Font());
        // The circle keeps half the rectangle each way: marks with more text than that leaves
        // room for give way (the series shortens them as it draws them).
        const int H = std::min(C->FontHeight() + A, R.Height() / 4);
        // Example: R 400 high, font 12, arrow 8, frame width 1 gives A = 10 and H = min(22, 100) =
        // 22, so the top and the bottom each give up 22.
        R.Top += H;
        R.Bottom -= H;
        // The width margin is one "W" plus the widest mark text plus A, capped at a quarter of the
        // width.
        const int W = std::min(C->TextWidth("W") + Chart->MaxMarkTextWidth() + A, R.Width() / 4);
        R.Left += W;
        R.Right -= W;
        // The shrunk rectangle is adjusted again, as the full one was.
        R = AdjustEllipseRect(R);
    }
    // The devices here have square pixels.
    if (FCircled)
        R = CircledRect(R, 1.0, FCustomXRadius, FCustomYRadius);
    // Stores the centre, radii and rectangle that drawing and AngleOfPoint use.
    SetEllipseRect(R);
}

void PublishCircledSeries()
{
    // The static initialiser runs once, publishing the base series properties before the circle
    // ones.
    static const bool Done = [] {
        PublishChartSeries();
        using C = TCircledSeries;
        TPublished<C>()
            .Property("Circled", &C::Circled, &C::SetCircled)
            .Default(false)
            .Property("CustomXRadius", &C::CustomXRadius, &C::SetCustomXRadius)
            .Default(0)
            .Property("CustomYRadius", &C::CustomYRadius, &C::SetCustomYRadius)
            .Default(0);
        return true;
    }();
    (void)Done;
}
