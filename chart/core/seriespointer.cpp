/*
 * Draws the mark a series shows at each point and reports the margins that mark needs.
 * TSeriesPointer holds the mark's style, its half sizes and its 3-D flags. ApplyPenAndBrush loads
 * the canvas with the mark's pen and brush before DrawMarkShape draws, and PaintLegendMark runs
 * the two in that order for the legend box. PointerPolygon gives the corners of the triangle and
 * diamond styles. The first pointer constructed registers the style names and published
 * properties, once.
 */
#include "chart/core/seriespointer.h"

#include "chart/core/chartexception.h"
#include "chart/core/chartseries.h"
#include "chart/core/teecanvas.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <algorithm>

// Corners are listed around (X, Y). psTriangle has its apex at the smaller Y: X=10, Y=20, H=3, V=4
// gives (7,24), (13,24), (10,16). psDownTriangle mirrors this, and the diamond puts one corner on
// each side.
std::vector<TPoint> PointerPolygon(TSeriesPointerStyle Style, int X, int Y, int H, int V)
{
    switch (Style) {
    case psTriangle:
        return {{X - H, Y + V}, {X + H, Y + V}, {X, Y - V}};
    case psDownTriangle:
        return {{X - H, Y - V}, {X + H, Y - V}, {X, Y + V}};
    case psDiamond:
        return {{X - H, Y}, {X, Y - V}, {X + H, Y}, {X, Y + V}};
    default:
        return {};
    }
}

// ASeries may be null; the base then gets no chart, and FSeries is kept as given.
TSeriesPointer::TSeriesPointer(TChartSeries* ASeries)
    : TTeeCustomShapeBrushPen(ASeries != nullptr ? ASeries->ParentChart() : nullptr),
      FSeries(ASeries)
{
    PublishSeriesPointer();
}

// The pointer's own fields are copied only from another TSeriesPointer. The base Assign runs for
// any Source, so a different class reaches only the base state.
void TSeriesPointer::Assign(const TPersistent* Source)
{
    if (auto Other = dynamic_cast<const TSeriesPointer*>(Source)) {
        FDark3D = Other->FDark3D;
        FDraw3D = Other->FDraw3D;
        FHorizSize = Other->FHorizSize;
        FInflateMargins = Other->FInflateMargins;
        FStyle = Other->FStyle;
        FVertSize = Other->FVertSize;
    }
    TTeeCustomShapeBrushPen::Assign(Source);
}

namespace {

void CheckPointerSize(int Value)
{
    // The check runs before Change, so a rejected size leaves the old value in place.
    if (Value < 1)
        throw ChartException("Pointer size must be greater than zero");
}

} // namespace

void TSeriesPointer::SetHorizSize(int Value)
{
    CheckPointerSize(Value);
    Change(FHorizSize, Value);
}

void TSeriesPointer::SetVertSize(int Value)
{
    CheckPointerSize(Value);
    Change(FVertSize, Value);
}

// This only ever widens the margins. Each margin becomes at least the half size plus one: with
// HorizSize 4, A = 2 becomes 5, while A = 8 stays 8. A hidden pointer, or one with InflateMargins
// off, leaves both margins untouched.
void TSeriesPointer::HorizMargins(int& A, int& B) const
{
    if (Visible() && FInflateMargins) {
        A = std::max(A, FHorizSize + 1);
        B = std::max(B, FHorizSize + 1);
    }
}

void TSeriesPointer::VertMargins(int& A, int& B) const
{
    if (Visible() && FInflateMargins) {
        A = std::max(A, FVertSize + 1);
        B = std::max(B, FVertSize + 1);
    }
}

void TSeriesPointer::ApplyPenAndBrush(TCanvas3D* Canvas, TColor Color)
{
    // A visible pen set to the clTeeSeriesColor marker takes Color. Any other pen, or a hidden
    // one, goes to the canvas as it is.
    if (Pen()->Visible() && Pen()->Color() == clTeeSeriesColor)
        Canvas->AssignVisiblePenColor(Pen(), Color);
    else
        Canvas->AssignVisiblePen(Pen());
    TColor Fill = Brush()->Color();
    // A brush that follows the series is filled with Color when solid and with black for any other
    // brush style.
    if (Fill == clTeeSeriesColor)
        Fill = Brush()->Style() == bsSolid ? Color : clBlack;
    Canvas->AssignBrush(Brush(), Fill, Color);
}

void TSeriesPointer::DrawMarkShape(TCanvas3D* Canvas, bool Is3D, TSeriesPointerStyle Style,
                                   TColor Color, int V, int H, int X, int Y, int Z0, int Z1)
{
    // Zm is the middle of the depth band. It is used where a mark takes one depth only: the sphere
    // and the 3-D dot.
    const int Zm = (Z0 + Z1) / 2;
    auto Cross = [&] {
        // The line styles draw with the pen alone, so its colour is set to Color here, replacing
        // whatever ApplyPenAndBrush chose.
        Canvas->Pen()->SetColor(Color);
        if (Is3D) {
            // The far ends lie one pixel past Y + V and X + H, matching the flat rectangle's right
            // and bottom.
            Canvas->VertLine3D(X, Y - V, Y + V + 1, Z0);
            Canvas->HorizLine3D(X - H, X + H + 1, Y, Z0);
        } else {
            Canvas->VertLine(X, Y - V, Y + V + 1);
            Canvas->HorizLine(X - H, X + H + 1, Y);
        }
    };
    auto DiagCross = [&] {
        Canvas->Pen()->SetColor(Color);
        if (Is3D) {
            Canvas->Line3D(X - H, Y - V, X + H + 1, Y + V + 1, Z0);
            // The rising diagonal starts at the lower left and ends one pixel beyond the upper
            // right corner, mirroring the falling one.
            Canvas->Line3D(X - H, Y + V, X + H + 1, Y - V - 1, Z0);
        } else {
            Canvas->DrawLine(X - H, Y - V, X + H + 1, Y + V + 1);
            Canvas->DrawLine(X - H, Y + V, X + H + 1, Y - V - 1);
        }
    };
    switch (Style) {
    case psRectangle:
        // A solid box needs both a 3-D chart and Draw3D. Otherwise the mark is a flat rectangle,
        // drawn at the front depth Z0 in a 3-D chart.
        if (Is3D && FDraw3D)
            Canvas->Box3D(X - H, X + H, Y - V, Y + V, Z0, Z1, FDark3D);
        else if (Is3D)
            Canvas->Rectangle3D(TRect{X - H, Y - V, X + H + 1, Y + V + 1}, Z0);
        else
            Canvas->Rectangle(X - H, Y - V, X + H + 1, Y + V + 1);
        break;
    case psCircle:
        // A sphere also needs a canvas with full rotation, and its radius is H alone. Without
        // that, a 3-D chart falls back to a flat ellipse at Z0.
        if (Is3D && FDraw3D && Canvas->HasFullRotation())
            Canvas->Sphere3D(X, Y, Zm, H);
        else if (Is3D)
            Canvas->Ellipse3D(X - H, Y - V, X + H, Y + V, Z0);
        else
            Canvas->Ellipse(X - H, Y - V, X + H, Y + V);
        break;
    case psTriangle:
    case psDownTriangle:
        // The two Y values trade places between psTriangle and psDownTriangle, so the pyramid
        // points the other way. The polygon forms pass 2, the last corner index of the three
        // corners.
        if (Is3D && FDraw3D)
            Canvas->Pyramid3D(true, X - H, Style == psTriangle ? Y - V : Y + V, X + H,
                              Style == psTriangle ? Y + V : Y - V, Z0, Z1, FDark3D);
        else if (Is3D)
            Canvas->Polygon3D(PointerPolygon(Style, X, Y, H, V), 2, Z0);
        else
            Canvas->Polygon(PointerPolygon(Style, X, Y, H, V), 2);
        break;
    case psDiamond:
        // The diamond has no solid form and stays flat even with Draw3D; 3 is the index of its
        // fourth corner.
        if (Is3D)
            Canvas->Polygon3D(PointerPolygon(Style, X, Y, H, V), 3, Z0);
        else
            Canvas->Polygon(PointerPolygon(Style, X, Y, H, V), 3);
        break;
    case psCross:
        Cross();
        break;
    case psDiagCross:
        DiagCross();
        break;
    // A star is the upright cross drawn over the diagonal one.
    case psStar:
        Cross();
        DiagCross();
        break;
    case psSmallDot:
        // A single pixel in Color; H and V play no part.
        if (Is3D)
            Canvas->Pixel3D(X, Y, Color, Zm);
        else
            Canvas->SetPixel(X, Y, Color);
        break;
    case psNothing:
        break;
    }
}

void TSeriesPointer::PaintLegendMark(TCanvas3D* Canvas, TColor Color, const TRect& R,
                                     bool LineVisible)
{
    ApplyPenAndBrush(Canvas, Color);
    const int W = R.Right - R.Left;
    const int Hh = R.Bottom - R.Top;
    // With LineVisible the mark keeps to a third of the box, otherwise to half plus one, and the
    // set half size is the upper limit. For a 9×6 box with sizes 4, a visible line gives H =
    // min(4,3) = 3 and V = min(4,2) = 2; without it, H = min(4,5) = 4 and V = min(4,4) = 4.
    const int H = LineVisible ? std::min(FHorizSize, W / 3) : std::min(FHorizSize, W / 2 + 1);
    const int V = LineVisible ? std::min(FVertSize, Hh / 3) : std::min(FVertSize, Hh / 2 + 1);
    // The legend mark is always flat, centred in R, with a zero depth band.
    DrawMarkShape(Canvas, false, FStyle, Color, V, H, (R.Left + R.Right) / 2,
                  (R.Top + R.Bottom) / 2, 0, 0);
}

void PublishSeriesPointer()
{
    // The local static runs the registration on the first call only. Later calls, made by each new
    // pointer, do nothing.
    static const bool Done = [] {
        // The names are listed in the enum's declaration order.
        RegisterEnumeration<TSeriesPointerStyle>(
            {"psRectangle", "psCircle", "psTriangle", "psDownTriangle", "psCross", "psDiagCross",
             "psStar", "psDiamond", "psSmallDot", "psNothing"});
        using P = TSeriesPointer;
        // Every Default here repeats the field initialiser in the header. Visible is stored
        // through IsVisibleStored, that is only when it differs from the series type's default.
        TPublished<P>()
            .Property("Dark3D", &P::Dark3D, &P::SetDark3D)
            .Default(true)
            .Property("Draw3D", &P::Draw3D, &P::SetDraw3D)
            .Default(true)
            .Property("HorizSize", &P::HorizSize, &P::SetHorizSize)
            .Default(4)
            .Property("InflateMargins", &P::InflateMargins, &P::SetInflateMargins)
            .Default(true)
            .Property("Pen", &P::Pen, &P::SetPen)
            .Property("Style", &P::Style, &P::SetStyle)
            .Default(psRectangle)
            .Property("VertSize", &P::VertSize, &P::SetVertSize)
            .Default(4)
            .Property("Visible", &P::Visible, &P::SetVisible)
            .Stored(&P::IsVisibleStored);
        return true;
    }();
    (void)Done;
}
