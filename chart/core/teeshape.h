// chart/core/teeshape.h: the framed boxes of titles, the legend, walls, axis titles and marks:
// a styled object with brush, frame and visibility that repaints its chart; a box with colour,
// font, gradient, bevel, drop shadow, rounded corners and transparency that draws itself,
// rotated or at a depth; and a box whose position the user can fix in pixels.
#pragma once

#include "chart/core/chartbrush.h"
#include "chart/core/chartpen.h"
#include "chart/core/teeblend.h"
#include "chart/core/teefont.h"
#include "chart/core/teegradient.h"
#include "platform/stdctrls/panel.h"

#include <memory>

class TCanvas3D;
class TCustomTeePanel;

class TTeeCustomShapeBrushPen : public TPersistent {
public:
    // AParent: the chart repainted on a change (nil: none). ABrush: a brush of a descendant
    // class, nil for a plain chart brush.
    explicit TTeeCustomShapeBrushPen(TCustomTeePanel* AParent,
                                     std::unique_ptr<TChartBrush> ABrush = nullptr);
    ~TTeeCustomShapeBrushPen() override;
    // Brush, Frame and Visible of another shape.
    void Assign(const TPersistent* Source) override;

    TChartBrush* Brush() const { return FBrush.get(); }
    void SetBrush(TChartBrush* Value) { FBrush->Assign(Value); }
    TChartPen* Frame() const { return FFrame.get(); }
    void SetFrame(TChartPen* Value) { FFrame->Assign(Value); }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { Change(FVisible, Value); }
    TCustomTeePanel* ParentChart() const { return FParentChart; }
    void SetParentChart(TCustomTeePanel* Value) { FParentChart = Value; }

    // Invalidates the parent chart, when there is one.
    void Repaint();

protected:
    // Stores a changed value and repaints.
    template <class T>
    void Change(T& Field, const T& Value)
    {
        if (Field == Value)
            return;
        Field = Value;
        Repaint();
    }
    TNotifyEvent RepaintEvent();

private:
    std::unique_ptr<TChartBrush> FBrush;
    std::unique_ptr<TChartPen> FFrame;
    bool FVisible = true;
    TCustomTeePanel* FParentChart = nullptr;
};

enum TChartObjectShapeStyle { fosRectangle, fosRoundRectangle };

class TTeeCustomShape : public TTeeCustomShapeBrushPen {
public:
    explicit TTeeCustomShape(TCustomTeePanel* AParent,
                             std::unique_ptr<TChartGradient> AGradient = nullptr);
    ~TTeeCustomShape() override;
    // Bevel, BevelWidth, Color, Font, Gradient, ShapeStyle, ShadowColor, ShadowSize,
    // Transparency and Transparent, then brush, frame and visibility.
    void Assign(const TPersistent* Source) override;

    TBevelCut Bevel() const { return FBevel; }
    void SetBevel(TBevelCut Value) { Change(FBevel, Value); }
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int Value) { Change(FBevelWidth, Value); }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { Change(FColor, Value); }
    TTeeFont* Font() const { return FFont.get(); }
    void SetFont(TTeeFont* Value) { FFont->Assign(Value); }
    TChartGradient* Gradient() const { return FGradient.get(); }
    void SetGradient(TChartGradient* Value) { FGradient->Assign(Value); }
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value) { Change(FShadowColor, Value); }
    int ShadowSize() const { return FShadowSize; }
    void SetShadowSize(int Value) { Change(FShadowSize, Value); }
    TChartObjectShapeStyle ShapeStyle() const { return FShapeStyle; }
    void SetShapeStyle(TChartObjectShapeStyle Value) { Change(FShapeStyle, Value); }
    // Percent 0..100 of the background kept through the box.
    TTeeTransparency Transparency() const { return FTransparency; }
    void SetTransparency(TTeeTransparency Value) { Change(FTransparency, Value); }
    // Nothing of the box is drawn, only what goes on it.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { Change(FTransparent, Value); }
    // In panel pixels, set by the owner's layout.
    const TRect& ShapeBounds() const { return FShapeBounds; }
    void SetShapeBounds(const TRect& Value) { FShapeBounds = Value; }

    // The box in its rectangle on the parent chart's canvas, or on Canvas; blended with what
    // was there when Transparency is above 0.
    void Draw();
    void Draw(TCanvas3D* Canvas);
    // The box in R turned by Angle degrees about its centre, at depth Z.
    void DrawRectRotated(TCanvas3D* Canvas, const TRect& R, int Angle = 0, int Z = 0);
    // How far DrawRectRotated puts the shadow off the box, right and down (left and up when
    // negative); 0 when it draws none.
    int ShadowOffset() const;

private:
    void Outline(TCanvas3D* Canvas, const TRect& R, int Angle, int Z) const;

    TBevelCut FBevel = bvNone;
    int FBevelWidth = 2;
    TColor FColor = clWhite;
    std::unique_ptr<TTeeFont> FFont;
    std::unique_ptr<TChartGradient> FGradient;
    TColor FShadowColor = clBlack;
    int FShadowSize = 3;
    TChartObjectShapeStyle FShapeStyle = fosRectangle;
    TTeeTransparency FTransparency = 0;
    bool FTransparent = false;
    TRect FShapeBounds{};
};

class TTeeCustomShapePosition : public TTeeCustomShape {
public:
    using TTeeCustomShape::TTeeCustomShape;
    // CustomPosition and, when it is on, Left and Top, then the shape's.
    void Assign(const TPersistent* Source) override;

    bool CustomPosition() const { return FCustomPosition; }
    void SetCustomPosition(bool Value) { Change(FCustomPosition, Value); }
    // The rectangle's left and top; setting either fixes the position.
    int Left() const { return ShapeBounds().Left; }
    void SetLeft(int Value);
    int Top() const { return ShapeBounds().Top; }
    void SetTop(int Value);

private:
    bool FCustomPosition = false;
};
