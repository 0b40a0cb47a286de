/*
 * Implements the filled, framed boxes drawn behind chart texts, in three layers. The first holds
 * the brush, frame and visibility; the second adds bevel, colour, font, gradient, shadow, style
 * and transparency; the third adds an optional custom position. The change callback of every owned
 * sub-object invalidates the parent panel, so any edit repaints the chart. DrawRectRotated paints
 * the shadow, the fill or gradient, the outline and the bevel in that order, and Draw wraps it in
 * a blend when Transparency is set.
 */
#include "chart/core/teeshape.h"

#include "chart/core/teeblend.h"
#include "chart/core/teecanvas.h"
#include "chart/core/teepanel.h"
#include "platform/rtl/properties.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The whole table of a shape; the titles, legend, walls and marks that show a shape publish it
// through their own property of the shape's class.
void PublishShapes()
{
    // Runs once per process, at the first shape construction. Chart brushes and the two
    // enumerations are registered before the tables that use them, and Left and Top are streamed
    // only while CustomPosition is true.
    static const bool Done = [] {
        PublishChartBrushes();
        RegisterEnumeration<TChartObjectShapeStyle>({"fosRectangle", "fosRoundRectangle"});
        RegisterEnumeration<TBevelCut>({"bvNone", "bvLowered", "bvRaised", "bvSpace"});
        using B = TTeeCustomShapeBrushPen;
        TPublished<B>()
            .Property("Brush", &B::Brush, &B::SetBrush)
            .Property("Frame", &B::Frame, &B::SetFrame)
            .Property("Visible", &B::Visible, &B::SetVisible)
            .Default(true);
        using S = TTeeCustomShape;
        TPublished<S>()
            .Property("Bevel", &S::Bevel, &S::SetBevel)
            .Default(bvNone)
            .Property("BevelWidth", &S::BevelWidth, &S::SetBevelWidth, "TBevelWidth")
            .Default(2)
            .Property("Color", &S::Color, &S::SetColor, "TColor")
            .Default(clWhite)
            .Property("Font", &S::Font, &S::SetFont)
            .Property("Gradient", &S::Gradient, &S::SetGradient)
            .Property("ShadowColor", &S::ShadowColor, &S::SetShadowColor, "TColor")
            .Default(clBlack)
            .Property("ShadowSize", &S::ShadowSize, &S::SetShadowSize)
            .Default(3)
            .Property("ShapeStyle", &S::ShapeStyle, &S::SetShapeStyle)
            .Default(fosRectangle)
            .Property("Transparency", &S::Transparency, &S::SetTransparency)
            .Default(0)
            .Property("Transparent", &S::Transparent, &S::SetTransparent)
            .Default(false);
        using P = TTeeCustomShapePosition;
        TPublished<P>()
            .Property("CustomPosition", &P::CustomPosition, &P::SetCustomPosition)
            .Default(false)
            .Property("Left", &P::Left, &P::SetLeft)
            .Stored(&P::CustomPosition)
            .Property("Top", &P::Top, &P::SetTop)
            .Stored(&P::CustomPosition);
        return true;
    }();
    (void)Done;
}

} // namespace

TTeeCustomShapeBrushPen::TTeeCustomShapeBrushPen(TCustomTeePanel* AParent,
                                                 std::unique_ptr<TChartBrush> ABrush)
    : FBrush(std::move(ABrush)), FParentChart(AParent)
{
    PublishShapes();
    // A null brush argument is replaced by a default brush, so FBrush is never null after
    // construction. The brush, its image and the frame all get callbacks that invalidate the
    // parent.
    if (!FBrush)
        FBrush = std::make_unique<TChartBrush>();
    FBrush->OnChange = RepaintEvent();
    FBrush->Image()->OnChange = RepaintEvent();
    FFrame = std::make_unique<TChartPen>(RepaintEvent());
}

TTeeCustomShapeBrushPen::~TTeeCustomShapeBrushPen() = default;

TNotifyEvent TTeeCustomShapeBrushPen::RepaintEvent()
{
    // The lambda captures this, so it must not be called after the shape is gone; the objects it
    // is given to here are owned by the shape.
    return [this](TObject*) { Repaint(); };
}

void TTeeCustomShapeBrushPen::Repaint()
{
    // A shape without a parent panel repaints nothing.
    if (FParentChart != nullptr)
        FParentChart->Invalidate();
}

void TTeeCustomShapeBrushPen::Assign(const TPersistent* Source)
{
    if (auto* Other = dynamic_cast<const TTeeCustomShapeBrushPen*>(Source)) {
        FBrush->Assign(Other->FBrush.get());
        FFrame->Assign(Other->FFrame.get());
        FVisible = Other->FVisible;
        return;
    }
    TPersistent::Assign(Source);
}

TTeeCustomShape::TTeeCustomShape(TCustomTeePanel* AParent,
                                 std::unique_ptr<TChartGradient> AGradient)
    : TTeeCustomShapeBrushPen(AParent), FFont(std::make_unique<TTeeFont>(RepaintEvent())),
      FGradient(std::move(AGradient))
{
    if (!FGradient)
        FGradient = std::make_unique<TChartGradient>();
    FGradient->OnChange = RepaintEvent();
}

TTeeCustomShape::~TTeeCustomShape() = default;

void TTeeCustomShape::Assign(const TPersistent* Source)
{
    // The shape's own fields are copied only from another shape; the base then copies the brush,
    // frame and visibility, and passes any other source on to TPersistent::Assign.
    if (auto* Other = dynamic_cast<const TTeeCustomShape*>(Source)) {
        FBevel = Other->FBevel;
        FBevelWidth = Other->FBevelWidth;
        FColor = Other->FColor;
        FFont->Assign(Other->FFont.get());
        FGradient->Assign(Other->FGradient.get());
        FShapeStyle = Other->FShapeStyle;
        FShadowColor = Other->FShadowColor;
        FShadowSize = Other->FShadowSize;
        FTransparency = Other->FTransparency;
        FTransparent = Other->FTransparent;
    }
    TTeeCustomShapeBrushPen::Assign(Source);
}

void TTeeCustomShape::Draw()
{
    if (ParentChart() != nullptr)
        Draw(ParentChart()->ChartCanvas());
}

void TTeeCustomShape::Draw(TCanvas3D* Canvas)
{
    // With no transparency the shape is drawn directly. Otherwise a TTeeBlend is created over the
    // bounds before drawing, and DoBlend is called with FTransparency afterwards.
    if (FTransparency <= 0) {
        DrawRectRotated(Canvas, FShapeBounds);
        return;
    }
    TTeeBlend Blend(Canvas, FShapeBounds);
    DrawRectRotated(Canvas, FShapeBounds);
    Blend.DoBlend(FTransparency);
}

void TTeeCustomShape::Outline(TCanvas3D* Canvas, const TRect& R, int Angle, int Z) const
{
    // Angles below 1 draw an axis-aligned box. On a fully rotating canvas this is a 3-D rectangle
    // at depth Z; otherwise it is a round rectangle with 16-pixel corner ellipses or a plain
    // rectangle.
    if (Angle < 1) {
        if (Canvas->HasFullRotation())
            Canvas->Rectangle3D(R, Z);
        else if (FShapeStyle == fosRoundRectangle)
            Canvas->RoundRect(R.Left, R.Top, R.Right, R.Bottom, 16, 16);
        else
            Canvas->Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        return;
    }
    // Each corner is rotated about the integer centre by Angle degrees; on a y-down screen this
    // turns it counter-clockwise. Example: Angle 90 with R (0,0,10,10) gives centre (5,5), and
    // corner (0,0) has DX -5 and DY -5. X is -5*0 + -5*1 + 5 = 0 and Y is 5*1 + -5*0 + 5 = 10, so
    // the corner moves to (0,10).
    const double A = Angle * std::numbers::pi / 180;
    const double S = std::sin(A);
    const double C = std::cos(A);
    const int XC = (R.Left + R.Right) / 2;
    const int YC = (R.Top + R.Bottom) / 2;
    std::vector<TPoint> Points;
    for (TPoint Corner : {TPoint{R.Left, R.Top}, TPoint{R.Right, R.Top}, TPoint{R.Right, R.Bottom},
                          TPoint{R.Left, R.Bottom}}) {
        const double DX = Corner.X - XC;
        const double DY = Corner.Y - YC;
        Points.push_back(TPoint{static_cast<int>(std::lround(DX * C + DY * S)) + XC,
                                static_cast<int>(std::lround(-DX * S + DY * C)) + YC});
    }
    Canvas->Polygon3D(Points, 3, Z);
}

void TTeeCustomShape::DrawRectRotated(TCanvas3D* Canvas, const TRect& R, int Angle, int Z)
{
    // A transparent shape draws nothing at all: no shadow, fill, frame or bevel.
    if (FTransparent)
        return;
    // The shadow is the outline shifted by ShadowOffset on both axes, filled with ShadowColor and
    // drawn with no pen. It comes first so that the shape covers it, and it is skipped on a fully
    // rotating canvas.
    if (const int Size = ShadowOffset(); Size != 0 && !Canvas->HasFullRotation()) {
        Canvas->Pen()->SetStyle(psClear);
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(FShadowColor);
        Outline(Canvas, TRect{R.Left + Size, R.Top + Size, R.Right + Size, R.Bottom + Size}, Angle,
                Z);
    }
    // The gradient is used only for an unrotated shape. After it, the brush is cleared so the
    // outline drawn next leaves the gradient showing, and the brush is cleared even when the
    // canvas is not a TTeeCanvas3D.
    if (!FGradient->Visible() || Angle != 0) {
        Canvas->AssignBrush(Brush(), FColor);
    } else {
        auto* Canvas3D = dynamic_cast<TTeeCanvas3D*>(Canvas);
        if (Canvas3D != nullptr)
            Canvas3D->DrawGradient(R, *FGradient, FShapeStyle == fosRoundRectangle ? 16 : 0);
        Canvas->Brush()->SetStyle(bsClear);
    }
    Canvas->AssignVisiblePen(Frame());
    Outline(Canvas, R, Angle, Z);
    if (FBevel == bvNone)
        return;
    // Raised keeps the highlight on top and the shadow below, lowered swaps them, and space uses
    // the highlight for both.
    TColor Top = clBtnHighlight;
    TColor Bottom = clBtnShadow;
    if (FBevel == bvLowered)
        std::swap(Top, Bottom);
    else if (FBevel == bvSpace)
        Bottom = Top;
    TRect Inner = R;
    // The bevel is drawn one pixel inside the outline.
    InflateRect(Inner, -1, -1);
    Canvas->DrawBevelFrame(Inner, Top, Bottom, FBevelWidth);
}

int TTeeCustomShape::ShadowOffset() const
{
    // There is no shadow when the shape is transparent, its size is zero or its brush is clear. A
    // positive size grows by the frame width when the frame is visible, so size 3 with a 1-pixel
    // frame gives 4; a negative size is returned as it is.
    if (FTransparent || FShadowSize == 0 || Brush()->Style() == bsClear)
        return 0;
    if (FShadowSize > 0 && Frame()->Visible())
        return FShadowSize + Frame()->Width();
    return FShadowSize;
}

void TTeeCustomShapePosition::Assign(const TPersistent* Source)
{
    if (auto* Other = dynamic_cast<const TTeeCustomShapePosition*>(Source)) {
        // SetLeft and SetTop switch custom positioning on by themselves, so they are called only
        // when the source uses it; the shape's other fields then follow through
        // TTeeCustomShape::Assign.
        SetCustomPosition(Other->FCustomPosition);
        if (FCustomPosition) {
            SetLeft(Other->Left());
            SetTop(Other->Top());
        }
    }
    TTeeCustomShape::Assign(Source);
}

void TTeeCustomShapePosition::SetLeft(int Value)
{
    // Custom positioning is switched on even when the value is unchanged. Only the left edge
    // moves, so the width changes: bounds (10,0,50,20) with Left 30 become (30,0,50,20).
    SetCustomPosition(true);
    if (Left() == Value)
        return;
    TRect R = ShapeBounds();
    R.Left = Value;
    SetShapeBounds(R);
    Repaint();
}

void TTeeCustomShapePosition::SetTop(int Value)
{
    // As with SetLeft, only the top edge moves and the bottom stays, so the height changes.
    SetCustomPosition(true);
    if (Top() == Value)
        return;
    TRect R = ShapeBounds();
    R.Top = Value;
    SetShapeBounds(R);
    Repaint();
}
