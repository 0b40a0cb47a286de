/*
 * Draws each value as a flat-topped step between the vertical axis' end and the value, one
 * DrawValue call per point, with the arithmetic taken from histogramgeometry. DrawValue must run
 * over the visible points in ascending order from FirstVisible: each step starts where the
 * previous call left FLastRight, and the riser and separator read the previous point's screen Y.
 * The margin overrides add a half step on each side and a floor below the lowest value, so the
 * outer steps and the lowest step keep room inside the plot. PublishHistogramSeries does its
 * registration only once, however many series are built.
 */
#include "chart/core/histogramseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/histogramgeometry.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teeseriestypes.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <algorithm>

THistogramSeries::THistogramSeries(TComponent* AOwner)
    : TCustomLineSeries(AOwner),
      FLinesPen(std::make_unique<TChartHiddenPen>([this](TObject*) { RepaintChart(); }))
{
    // The first series built publishes the class's properties; later calls do nothing.
    PublishHistogramSeries();
    SetClipToVisibleByOrder(false);
}

THistogramSeries::~THistogramSeries() = default;

void THistogramSeries::Assign(const TPersistent* Source)
{
    // Only another histogram copies these; any other source gets just the base-class copy below.
    if (auto* Other = dynamic_cast<const THistogramSeries*>(Source)) {
        SetPen(Other->Pen());
        FLinesPen->Assign(Other->FLinesPen.get());
        Brush()->Assign(Other->Brush());
    }
    TCustomLineSeries::Assign(Source);
}

int THistogramSeries::AxisPixels() const
{
    const TChartAxis* Axis = HorizAxisObject();
    // Without a horizontal axis the width is 0, which makes every half step 0.
    return Axis != nullptr ? Axis->SizePixels() : 0;
}

int THistogramSeries::HalfStep() const
{
    const TCustomAxisPanel* Chart = ParentChart();
    // With 400 pixels, MaxPointsPerPage 0 and 10 points this gives 400 / 10 / 2 = 20.
    return HistogramHalfStep(AxisPixels(), Chart != nullptr ? Chart->MaxPointsPerPage() : 0,
                             Count());
}

void THistogramSeries::GetHorizMargins(int& Left, int& Right)
{
    TCustomLineSeries::GetHorizMargins(Left, Right);
    const TCustomAxisPanel* Chart = ParentChart();
    const int Grow =
        HistogramMargin(AxisPixels(), Chart != nullptr ? Chart->MaxPointsPerPage() : 0, Count());
    Left += Grow;
    Right += Grow;
    // The last step's closing vertical line sits on its right edge and needs the pen's width
    // beyond it.
    if (Pen()->Visible())
        Right += Pen()->Width();
}

void THistogramSeries::GetVertMargins(int& Top, int& Bottom)
{
    TCustomLineSeries::GetVertMargins(Top, Bottom);
    // A hidden pen counts as width 0 both here and in the floor.
    const int PenWidth = Pen()->Visible() ? Pen()->Width() : 0;
    Top += PenWidth;
    // The steps stand on the axis' end, where an automatic axis puts the lowest value: that step
    // keeps a height of its own.
    const TChartAxis* Vert = VertAxisObject();
    if (Count() == 0 || Vert == nullptr)
        return;
    // A 300-pixel axis with pen 1 gets max(4, 15) = 15; a 40-pixel axis with pen 2 gets max(5, 2)
    // = 5.
    const int Floor = HistogramFloor(Vert->SizePixels(), PenWidth);
    (Vert->Inverted() ? Top : Bottom) += Floor;
}

void THistogramSeries::DrawValue(int Index)
{
    TCustomAxisPanel* Chart = ParentChart();
    const TChartAxis* Vert = VertAxisObject();
    // Without a chart or vertical axis nothing is drawn and FLastRight keeps its previous value.
    if (Chart == nullptr || Vert == nullptr)
        return;
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const bool First = Index == FirstVisible();
    // FLastRight carries the previous step's end between calls; the first visible point ignores
    // it.
    const THistogramStep Step = HistogramStep(PointScreenX(Index), HalfStep(), First, FLastRight);
    FLastRight = Step.LastRight;
    const int Top = PointScreenY(Index);
    const bool Inverted = Vert->Inverted();
    // The steps stand on the end the lowest values reach: EndPixel normally, StartPixel when the
    // axis is inverted.
    const int Bottom = Inverted ? Vert->StartPixel() : Vert->EndPixel();
    const bool Is3D = Chart->View3D();
    const int Z = MiddleZ();

    // The series' marks keep off its steps' edges.
    auto Note = [&](int X0, int Y0, int X1, int Y1, int Width) {
        const TPoint A = Is3D ? C->ProjectPoint(X0, Y0, Z) : TPoint{X0, Y0};
        const TPoint B = Is3D ? C->ProjectPoint(X1, Y1, Z) : TPoint{X1, Y1};
        Chart->NoteOutline(this, A, B, Width);
    };
    // The fill is drawn without an outline; the outline pen is applied separately below.
    C->Pen()->SetStyle(psClear);
    if (Brush()->Style() != bsClear) {
        C->AssignBrush(Brush(), GetPointColor(Index));
        // On an inverted axis the fill starts a row past Top, off the row where the top line is
        // drawn.
        const int FillTop = Inverted ? Top + 1 : Top;
        // Rectangle3D is given Right - 1, while the 2-D Rectangle takes Right as one past the
        // step.
        if (Is3D)
            C->Rectangle3D(TRect{Step.Left, FillTop, Step.Right - 1, Bottom}, Z);
        else
            C->Rectangle(Step.Left, FillTop, Step.Right, Bottom);
        Note(Step.Left, FillTop, Step.Right - 1, FillTop, 1);
        // Nor does a mark come to lie on its step, as on a bar.
        TRect Box{Step.Left, std::min(FillTop, Bottom), Step.Right, std::max(FillTop, Bottom) + 1};
        if (Is3D)
            Box = C->RectAroundScreen(Box, Z);
        Chart->NoteBarBox(this, Box);
    }
    auto Vertical = [&](int X, int Y0, int Y1) {
        if (Is3D)
            C->VertLine3D(X, Y0, Y1, Z);
        else
            C->VertLine(X, Y0, Y1);
        Note(X, Y0, X, Y1, Pen()->Width());
    };
    if (Pen()->Visible()) {
        C->AssignVisiblePen(Pen());
        // The first step gets its left side from the bottom; every later one only the riser
        // between the previous top and its own.
        if (First)
            Vertical(Step.Left, Bottom, Top);
        else
            Vertical(Step.Left, Top, PointScreenY(Index - 1));
        if (Is3D)
            C->HorizLine3D(Step.Left, Step.Right, Top, Z);
        else
            C->HorizLine(Step.Left, Step.Right, Top);
        Note(Step.Left, Top, Step.Right - 1, Top, Pen()->Width());
        // Only the last visible step closes its right side, at Right - 1.
        if (Index == LastVisible())
            Vertical(Step.Right - 1, Top, Bottom);
    }
    // Separators lie between steps, so the first step gets none; each rises from the bottom to
    // HistogramSeparatorEnd.
    if (!First && FLinesPen->Visible()) {
        C->AssignVisiblePen(FLinesPen.get());
        Vertical(Step.Left, Bottom,
                 HistogramSeparatorEnd(Top, PointScreenY(Index - 1), Inverted, Pen()->Visible()));
    }
}

void THistogramSeries::ListGalleryStyles(const std::function<void(const std::string&)>& Callback)
{
    TCustomLineSeries::ListGalleryStyles(Callback);
    // These three come after the base class's styles in the list.
    for (const char* Name : {"Hollow", "No Border", "Lines"})
        Callback(Name);
}

void THistogramSeries::ApplyGalleryStyle(int Index)
{
    // Indices 1 to 3 clear the brush, hide the outline pen or show the separator pen; any other
    // index goes to the base class.
    switch (Index) {
    case 1:
        Brush()->SetStyle(bsClear);
        break;
    case 2:
        Pen()->SetVisible(false);
        break;
    case 3:
        FLinesPen->SetVisible(true);
        break;
    default:
        TCustomLineSeries::ApplyGalleryStyle(Index);
    }
}

void PublishHistogramSeries()
{
    // The lambda runs once per program; Done only holds its result.
    static const bool Done = [] {
        PublishChartSeries();
        using H = THistogramSeries;
        // Both "LinePen" and "Pen" are bound to the LinePen accessors, so either name reads and
        // writes the same pen.
        TPublished<H>()
            .Property("Brush", &H::Brush, &H::SetBrush)
            .Property("LinePen", &H::LinePen, &H::SetLinePen)
            .Property("LinesPen", &H::LinesPen, &H::SetLinesPen)
            .Property("Pen", &H::LinePen, &H::SetLinePen);
        RegisterClass<THistogramSeries>();
        return true;
    }();
    (void)Done;
}

void RegisterHistogramSeriesType()
{
    // Lists the class as "Histogram" on the "Stats" page of the series types.
    RegisterChartSeriesClass(TMetaClass::Of<THistogramSeries>(), "Histogram", "Stats", 1);
}

void UnregisterHistogramSeriesType()
{
    // Takes the class back out of that registration.
    UnregisterChartSeriesClasses({TMetaClass::Of<THistogramSeries>()});
}
