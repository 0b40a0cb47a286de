/*
 * A series that draws one shape from exactly two points, with optional lines of text inside it.
 * ShapeBounds turns the points into a screen rectangle according to XYStyle. DrawValue normalises
 * that rectangle, skips it when it misses the chart area, and hands it to PaintShape and then
 * DrawText. HitTestPoint tests clicks against the same bounds. PaintShape has a 3-D path at the
 * series' depth and a flat one for pixel shapes, 2-D charts and the legend. Changes to the font,
 * the gradient or the text repaint the chart through callbacks set in the constructor.
 */
#include "chart/core/shapeseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teeseriestypes.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/properties.h"

#include <cmath>

TChartShape::TChartShape(TComponent* AOwner)
    : TChartSeries(AOwner), FFont(std::make_unique<TTeeFont>([this](TObject*) { RepaintChart(); })),
      FGradient(std::make_unique<TChartGradient>([this](TObject*) { RepaintChart(); })),
      FText(std::make_unique<TStringList>())
{
    PublishChartShape();
    // Text edits made directly on the list repaint the chart as well.
    FText->OnChange = [this](TObject*) { RepaintChart(); };
    SetClipToVisibleByOrder(false);
    // The brush starts white and the series colour is taken from it. The overridden SetSeriesColor
    // writes it back, keeping the brush and the series colour equal.
    Brush()->SetColor(clWhite);
    SetSeriesColor(Brush()->Color());
    // A new shape always starts with its two points, (0,0) and (100,100).
    AddPoint(0, 0);
    AddPoint(100, 100);
}

TChartShape::~TChartShape() = default;

void TChartShape::Assign(const TPersistent* Source)
{
    // The shape's own fields are copied only from another TChartShape. The font, gradient and text
    // are copied into the objects this shape owns.
    if (auto* Other = dynamic_cast<const TChartShape*>(Source)) {
        FAlignment = Other->FAlignment;
        FFont->Assign(Other->FFont.get());
        FGradient->Assign(Other->FGradient.get());
        FRoundRectangle = Other->FRoundRectangle;
        FStyle = Other->FStyle;
        FText->Assign(Other->FText.get());
        FTransparent = Other->FTransparent;
        FVertAlign = Other->FVertAlign;
        FXYStyle = Other->FXYStyle;
    }
    TChartSeries::Assign(Source);
}

void TChartShape::SetText(TStrings* Value)
{
    FText->Assign(Value);
    RepaintChart();
}

double TChartShape::PointValue(const TChartValueList* List, int Index)
{
    // A missing point reads as 0, so X0 through Y1 on a cleared shape give 0 instead of failing.
    return Index < List->Count() ? List->Value(Index) : 0;
}

void TChartShape::SetPointValue(TChartValueList* List, int Index, double Value)
{
    // A shape emptied by Clear takes its two points back when given a value.
    while (Count() < 2)
        AddPoint(0, 0);
    List->SetValue(Index, Value);
    RepaintChart();
}

void TChartShape::SetSeriesColor(TColor Value)
{
    // Each colour change is mirrored into the brush, keeping the two equal.
    TChartSeries::SetSeriesColor(Value);
    Brush()->SetColor(SeriesColor());
}

bool TChartShape::IsValidSourceOf(const TChartSeries* Series) const
{
    // Only another shape series can feed this one; the series itself is refused.
    return Series != this && dynamic_cast<const TChartShape*>(Series) != nullptr;
}

void TChartShape::AssignDepthOrder()
{
    if (NeedsAxes())
        TChartSeries::AssignDepthOrder();
}

TRect TChartShape::ShapeBounds()
{
    // Fewer than two points give an empty rectangle.
    if (Count() < 2)
        return {};
    switch (FXYStyle) {
    case xysPixels:
        // In pixel mode the four values are screen coordinates, truncated and clamped.
        return TRect{TruncatePixel(X0()), TruncatePixel(Y0()), TruncatePixel(X1()),
                     TruncatePixel(Y1())};
    case xysAxisOrigin: {
        // Only the first point goes through the axes, and X1 and Y1 are added as pixel offsets. A
        // first point at screen (200,150) with X1 = 40 and Y1 = 30 gives (200,150,240,180).
        const int Left = PointScreenX(0);
        const int Top = PointScreenY(0);
        return TRect{Left, Top, TruncatePixel(Left + X1()), TruncatePixel(Top + Y1())};
    }
    default:
        // Both points go through the axes. The rectangle may be reversed, for example on a
        // bottom-up vertical axis.
        return TRect{PointScreenX(0), PointScreenY(0), PointScreenX(1), PointScreenY(1)};
    }
}

// Drawing

void TChartShape::DrawValue(int Index)
{
    TCustomAxisPanel* Chart = ParentChart();
    // The whole shape is drawn once, for index 0, and only when there are exactly two points.
    if (Index != 0 || Count() != 2 || Chart == nullptr)
        return;
    const TRect Bounds = ShapeBounds();
    const TRect R = NormalizeShapeRect(Bounds);
    TRect Shown;
    if (!IntersectRect(Shown, R, Chart->ChartRect()))
        return;
    // Pixel shapes stay flat even in a 3-D chart.
    const bool Is3D = FXYStyle != xysPixels && Chart->View3D();
    // chasLine gets the raw bounds so a falling line stays falling; every other style gets the
    // normalised rectangle.
    PaintShape(Is3D, FStyle == chasLine ? Bounds : R);
    DrawText(R);
}

void TChartShape::PaintGradient(bool Is3D, const TRect& R)
{
    // A transparent shape or a hidden gradient leaves the brush fill to the shape call that
    // follows.
    if (FTransparent || !FGradient->Visible())
        return;
    TTeeCanvas3D* C = ParentChart()->ChartCanvas();
    // In 3-D the rectangle is projected at the middle depth, the same depth the flat 3-D shapes
    // use.
    const TRect Area = Is3D ? C->RectToScreen(R, MiddleZ()) : R;
    if (FStyle == chasCircle) {
        // A circle's gradient is clipped to the ellipse so the corners stay unpainted.
        C->ClipToEllipse(Area);
        C->DrawGradient(Area, *FGradient);
        C->ReleaseClip();
    } else
        C->DrawGradient(Area, *FGradient);
    // The brush is cleared so the outline drawn next does not fill over the gradient.
    C->Brush()->SetStyle(bsClear);
}

void TChartShape::PaintShape(bool Is3D, const TRect& R)
{
    TTeeCanvas3D* C = ParentChart()->ChartCanvas();
    const int CX = (R.Left + R.Right) / 2;
    const int CY = (R.Top + R.Bottom) / 2;
    const int Z = MiddleZ();
    // Pen and brush are set before any style draws. A transparent shape gets a clear brush, so
    // only outlines show.
    C->AssignVisiblePen(Pen());
    if (FTransparent)
        C->Brush()->SetStyle(bsClear);
    else
        C->AssignBrush(Brush(), SeriesColor());
    C->SetBackgroundMode(TRANSPARENT);
    const std::vector<TPoint> Corners = ShapePolygon(FStyle, R);
    // Last is the index of the final corner, the form Polygon and Polygon3D take here. It is -1
    // for styles that have no corners.
    const int Last = static_cast<int>(Corners.size()) - 1;
    // In 3-D the cube and pyramids are solids spanning StartZ to EndZ; the other styles are drawn
    // flat at the middle depth Z.
    if (Is3D) {
        auto Cross = [&] {
            C->VertLine3D(CX, R.Top, R.Bottom, Z);
            C->HorizLine3D(R.Left, R.Right, CY, Z);
        };
        auto Diagonals = [&] {
            C->Line3D(R.Left, R.Top, R.Right, R.Bottom, Z);
            C->Line3D(R.Left, R.Bottom, R.Right, R.Top, Z);
        };
        switch (FStyle) {
        case chasRectangle:
            PaintGradient(true, R);
            C->Rectangle3D(R, Z);
            break;
        case chasCircle:
            PaintGradient(true, R);
            C->Ellipse3D(R.Left, R.Top, R.Right, R.Bottom, Z);
            break;
        case chasVertLine:
            C->VertLine3D(CX, R.Top, R.Bottom, Z);
            break;
        case chasHorizLine:
            C->HorizLine3D(R.Left, R.Right, CY, Z);
            break;
        case chasTriangle:
        case chasInvertTriangle:
        case chasDiamond:
            C->Polygon3D(Corners, Last, Z);
            break;
        case chasLine:
            C->Line3D(R.Left, R.Top, R.Right, R.Bottom, Z);
            break;
        case chasCube:
            C->Box3D(R.Left, R.Right, R.Top, R.Bottom, StartZ(), EndZ(), !FTransparent);
            break;
        case chasCross:
            Cross();
            break;
        case chasDiagCross:
            Diagonals();
            break;
        case chasStar:
            Cross();
            Diagonals();
            break;
        case chasPyramid:
            C->Pyramid3D(true, R.Left, R.Top, R.Right, R.Bottom, StartZ(), EndZ(), !FTransparent);
            break;
        case chasInvertPyramid:
            C->Pyramid3D(true, R.Left, R.Bottom, R.Right, R.Top, StartZ(), EndZ(), !FTransparent);
            break;
        }
        return;
    }
    // Flat lines end one pixel past R.Right and R.Bottom, as the flat rectangle does.
    auto Cross = [&] {
        C->VertLine(CX, R.Top, R.Bottom + 1);
        C->HorizLine(R.Left, R.Right + 1, CY);
    };
    auto Diagonals = [&] {
        C->DrawLine(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
        C->DrawLine(R.Left, R.Bottom, R.Right + 1, R.Top - 1);
    };
    switch (FStyle) {
    case chasRectangle:
        // A round rectangle gets no gradient; its corners take a 12 by 12 ellipse.
        if (FRoundRectangle)
            C->RoundRect(R.Left, R.Top, R.Right, R.Bottom, 12, 12);
        else {
            PaintGradient(false, R);
            C->Rectangle(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
        }
        break;
    case chasCircle:
        PaintGradient(false, R);
        C->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
        break;
    case chasVertLine:
        C->VertLine(CX, R.Top, R.Bottom);
        break;
    case chasHorizLine:
        C->HorizLine(R.Left, R.Right + 1, CY);
        break;
    case chasTriangle:
    // Flat, the pyramids are drawn as the triangles with the same corners.
    case chasPyramid:
    case chasInvertTriangle:
    case chasInvertPyramid:
    case chasDiamond:
        C->Polygon(Corners, Last);
        break;
    case chasLine:
        C->DrawLine(R.Left, R.Top, R.Right, R.Bottom);
        break;
    case chasCube:
        // Flat, a cube is drawn as a plain rectangle.
        C->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        break;
    case chasCross:
        Cross();
        break;
    case chasDiagCross:
        Diagonals();
        break;
    case chasStar:
        Cross();
        Diagonals();
        break;
    }
}

void TChartShape::DrawText(const TRect& R)
{
    const int Lines = FText->Count();
    if (Lines == 0)
        return;
    TTeeCanvas3D* C = ParentChart()->ChartCanvas();
    C->AssignFont(FFont.get());
    // Text in the colour of the brush under it would not show.
    if (C->Brush()->Color() == C->Font()->Color())
        C->Font()->SetColor(C->Font()->Color() == clBlack ? clWhite : clBlack);
    // Lines are stacked H apart from the top ShapeTextTop gives. Three lines of 14, centred in a
    // rectangle from 0 to 100, start at 50 - 21 = 29.
    const int H = C->FontHeight();
    int Y = ShapeTextTop(FVertAlign, R, Lines, H);
    const int PenWidth = Pen()->Width();
    C->SetTextAlign(TA_LEFT | TA_TOP);
    C->SetBackgroundMode(TRANSPARENT);
    for (int I = 0; I < Lines; ++I) {
        const std::string& Line = FText->Strings(I);
        const int X = ShapeTextLeft(FAlignment, R, PenWidth, C->TextWidth(Line));
        // Shapes placed by the axes put their text at the front depth StartZ; pixel shapes use
        // plain TextOut.
        if (FXYStyle != xysPixels)
            C->TextOut3D(X, Y, StartZ(), Line);
        else
            C->TextOut(X, Y, Line);
        Y += H;
    }
}

void TChartShape::PaintLegendShape(int Line, const TRect& R)
{
    (void)Line;
    TCustomAxisPanel* Chart = ParentChart();
    // The legend needs a chart with a canvas. The shape is drawn flat into R, whichever line is
    // asked for.
    if (Chart == nullptr || Chart->ChartCanvas() == nullptr)
        return;
    PaintShape(false, R);
}

int TChartShape::HitTestPoint(int X, int Y)
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr || Count() != 2)
        return -1;
    // The click is unprojected at the front depth before it is compared with the screen rectangle
    // from ShapeBounds.
    if (Chart->ChartCanvas() != nullptr)
        Chart->ChartCanvas()->UnprojectPoint(X, Y, StartZ());
    // A hit returns 0, the first point's index; a miss returns -1.
    return ShapeContainsPoint(FStyle, ShapeBounds(), TPoint{X, Y}) ? 0 : -1;
}

// Gallery and samples

void TChartShape::AddSampleValues(int NumValues)
{
    (void)NumValues;
    // A shape always gets two points, whatever NumValues asks for. They sit an eighth of the width
    // in from each edge: with XMin 0 and XMax 80, the Xs are 10 and 70.
    const TSampleBounds Bounds = SampleBounds(1);
    const double Step = Bounds.XMax - Bounds.XMin;
    // A zero-width range falls back to the default points (0,0) and (100,100).
    if (Step == 0) {
        AddPoint(0, 0);
        AddPoint(100, 100);
        return;
    }
    const int Span = static_cast<int>(std::lround(Bounds.YMax - Bounds.YMin));
    const double Y = Bounds.YMin + Random(Span);
    AddPoint(Bounds.XMin + Step / 8, Y / 2);
    AddPoint(Bounds.XMin + Step - Step / 8, Y + Random(Span));
}

void TChartShape::PrepareForGallery(bool Enabled)
{
    TChartSeries::PrepareForGallery(Enabled);
    FFont->SetColor(clWhite);
    FFont->SetSize(14);
    FText->Clear();
    const TCustomAxisPanel* Chart = ParentChart();
    // The chart's second series becomes a circle reading "abc"; any other shape becomes a triangle
    // reading "123". A disabled gallery entry uses Silver.
    const bool Second = Chart != nullptr && Chart->SeriesCount() > 1 && Chart->Series(1) == this;
    const TColor Silver = static_cast<TColor>(0xC0C0C0);
    if (Second) {
        SetStyle(chasCircle);
        SetSeriesColor(Enabled ? static_cast<TColor>(0xFF0000) : Silver);
        FText->Add("abc");
    } else {
        SetStyle(chasTriangle);
        SetSeriesColor(Enabled ? static_cast<TColor>(0x0000FF) : Silver);
        FText->Add("123");
    }
}

void TChartShape::ListGalleryStyles(const std::function<void(const std::string&)>& Callback)
{
    TChartSeries::ListGalleryStyles(Callback);
    // Fourteen names follow those of the base class, in the order ApplyGalleryStyle reads them.
    for (const char* Name :
         {"Rectangle", "Vert.Line", "Horiz.Line", "Ellipse", "Down Tri.", "Line", "Diamond", "Cube",
          "Cross", "Diag.Cross", "Star", "Pyramid", "Inv. Pyramid", "Hollow"})
        Callback(Name);
}

void TChartShape::ApplyGalleryStyle(int Index)
{
    static const TChartShapeStyle Styles[] = {
        chasRectangle, chasVertLine, chasHorizLine,    chasCircle, chasInvertTriangle,
        chasLine,      chasDiamond,  chasCube,         chasCross,  chasDiagCross,
        chasStar,      chasPyramid,  chasInvertPyramid};
    // Indexes 1 to 13 pick from Styles in the order ListGalleryStyles names them, and 14,
    // "Hollow", toggles Transparent. Any other index goes to the base class.
    if (Index >= 1 && Index <= 13)
        SetStyle(Styles[Index - 1]);
    else if (Index == 14)
        SetTransparent(!FTransparent);
    else
        TChartSeries::ApplyGalleryStyle(Index);
}

void PublishChartShape()
{
    // The local static runs the registration on the first call only. The series' base properties
    // are published before the shape's own.
    static const bool Done = [] {
        PublishChartSeries();
        RegisterEnumeration<TAlignment>({"taLeftJustify", "taRightJustify", "taCenter"});
        RegisterEnumeration<TChartShapeStyle>(
            {"chasRectangle", "chasCircle", "chasVertLine", "chasHorizLine", "chasTriangle",
             "chasInvertTriangle", "chasLine", "chasDiamond", "chasCube", "chasCross",
             "chasDiagCross", "chasStar", "chasPyramid", "chasInvertPyramid"});
        RegisterEnumeration<TChartShapeXYStyle>({"xysPixels", "xysAxis", "xysAxisOrigin"});
        RegisterEnumeration<TTeeVertAlign>({"vaTop", "vaCenter", "vaBottom"});
        using S = TChartShape;
        TPublished<S>()
            .Property("Alignment", &S::Alignment, &S::SetAlignment)
            .Default(taCenter)
            .Property("Brush", &S::Brush, &S::SetBrush)
            .Property("Font", &S::Font, &S::SetFont)
            .Property("Gradient", &S::Gradient, &S::SetGradient)
            .Property("Pen", &S::Pen, &S::SetPen)
            .Property("RoundRectangle", &S::RoundRectangle, &S::SetRoundRectangle)
            .Default(false)
            .Property("Style", &S::Style, &S::SetStyle)
            .Default(chasCircle)
            .Property("Text", &S::Text, &S::SetText)
            .Property("Transparent", &S::Transparent, &S::SetTransparent)
            .Default(false)
            .Property("VertAlign", &S::VertAlign, &S::SetVertAlign)
            .Default(vaCenter)
            .Property("X0", &S::X0, &S::SetX0)
            .Property("X1", &S::X1, &S::SetX1)
            .Property("XYStyle", &S::XYStyle, &S::SetXYStyle)
            .Default(xysAxis)
            .Property("Y0", &S::Y0, &S::SetY0)
            .Property("Y1", &S::Y1, &S::SetY1);
        // The class is registered after its properties, once with them.
        RegisterClass<TChartShape>();
        return true;
    }();
    (void)Done;
}

void RegisterShapeSeriesType()
{
    RegisterChartSeriesClass(TMetaClass::Of<TChartShape>(), "Shape", "Standard", 2);
}
