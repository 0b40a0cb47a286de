/*
 * Selects chart pens, brushes and fonts into the attached class-library canvas, which does the
 * drawing itself, and projects rectangles for the depth surface. Monochrome output turns brush
 * fills white and font colours black. Printing is passed on to the choice of pen. Every method
 * here goes through FCanvas, which SetReferenceCanvas must set first.
 */
#include "chart/core/teecanvas.h"

#include "chart/core/chartpenselect.h"
#include "platform/gfx/bitmap.h"

#include <algorithm>

void TTeeCanvas::SetReferenceCanvas(TCanvas* Canvas)
{
    // Only the pointer changes: Pen, Brush and Font read through it, so they become the new
    // canvas's own objects at once.
    FCanvas = Canvas;
}

void TTeeCanvas::ResetState()
{
    Pen()->SetAlternate(false);
    Pen()->SetColor(clBlack);
    Pen()->SetStyle(psSolid);
    Pen()->SetWidth(1);
    Pen()->SetMode(pmCopy);
    Brush()->SetPattern(nullptr);
    Brush()->SetColor(clWhite);
    Brush()->SetStyle(bsSolid);
    Font()->SetColor(clBlack);
    Font()->SetSize(10);
    FCanvas->SetBkColor(clWhite);
    FCanvas->SetBkMode(TRANSPARENT);
    FCanvas->SetTextAlign(0);
}

void TTeeCanvas::AssignBrush(const TChartBrush* Brush, TColor Fill)
{
    // With no background colour given, the chart brush's own colour is used.
    AssignBrush(Brush, Fill, Brush->Color());
}

void TTeeCanvas::AssignBrush(const TChartBrush* Brush, TColor Fill, TColor Back)
{
    // Only the fill changes in monochrome; the background colour is kept.
    if (GetMonochrome())
        Fill = clWhite;
    TBrush* Target = FCanvas->Brush();
    // An image brush is copied row by row into a pattern of Width times Height pixels. The brush
    // style is set to bsClear and the pattern is attached, and the text colour gets the fill
    // colour.
    if (Brush->HasImage()) {
        auto Pattern = std::make_shared<TBrushPattern>();
        TGraphic* Graphic = Brush->Image()->Graphic();
        TBitmap Bitmap;
        Bitmap.SetSize(Graphic->Width(), Graphic->Height());
        Bitmap.Canvas()->Draw(0, 0, Graphic);
        Pattern->Width = Bitmap.Width();
        Pattern->Height = Bitmap.Height();
        for (int Y = 0; Y < Pattern->Height; ++Y)
            for (int X = 0; X < Pattern->Width; ++X)
                Pattern->Pixels.push_back(Bitmap.Canvas()->Pixels(X, Y));
        Target->SetStyle(bsClear);
        Target->SetPattern(std::move(Pattern));
        FCanvas->SetTextColor(Fill);
    } else {
        // Clearing the pattern keeps an earlier image brush from showing through a plain one.
        Target->SetPattern(nullptr);
        Target->SetColor(Fill);
        Target->SetStyle(Brush->Style());
    }
    // Both kinds of brush end with an opaque background in Back.
    FCanvas->SetBkMode(OPAQUE);
    FCanvas->SetBkColor(Back);
}

void TTeeCanvas::AssignVisiblePen(const TChartPen* Pen)
{
    AssignVisiblePenColor(Pen, Pen->Color());
}

void TTeeCanvas::AssignVisiblePenColor(const TChartPen* Pen, TColor Color)
{
    // ChooseChartPen takes the colour, the monochrome state and the printing flag into account
    // before the pen is applied.
    ApplyChartPen(FCanvas, ChooseChartPen(*Pen, Color, GetMonochrome(), FPrinting));
}

void TTeeCanvas::AssignFont(TTeeFont* Font)
{
    // The surface's resolution goes into the font quietly: selecting a font changes nothing
    // its owner would repaint for.
    const int Ppi = FCanvas->Font()->PixelsPerInch();
    if (Font->PixelsPerInch() != Ppi) {
        // OnChange is moved out and put back so that changing the resolution sends no
        // notification. This happens only when the resolution differs.
        TNotifyEvent Keep = std::move(Font->OnChange);
        Font->OnChange = nullptr;
        Font->SetPixelsPerInch(Ppi);
        Font->OnChange = std::move(Keep);
    }
    FCanvas->Font()->Assign(Font);
    // Applied after Assign, so monochrome output overrides the font's own colour.
    if (GetMonochrome())
        FCanvas->Font()->SetColor(clBlack);
    FCanvas->SetTextCharacterExtra(Font->InterCharSize());
    // The font and the surface each record the other: the font notes what selected it, and
    // ChartFont returns the font.
    Font->SetSelectedBy(this);
    FChartFont = Font;
}

int TTeeCanvas::FontHeight()
{
    return TextHeight("W");
}

TRect TCanvas3D::RectToScreen(const TRect& R, int Z)
{
    // Only two corners are projected and kept in order, so the result need not be normalised.
    const TPoint A = ProjectPoint(R.Left, R.Top, Z);
    const TPoint B = ProjectPoint(R.Right, R.Bottom, Z);
    return Rect(A.X, A.Y, B.X, B.Y);
}

TRect TCanvas3D::RectAroundScreen(const TRect& R, int Z)
{
    const TPoint Corners[] = {ProjectPoint(R.Left, R.Top, Z), ProjectPoint(R.Right, R.Top, Z),
                              ProjectPoint(R.Right, R.Bottom, Z),
                              ProjectPoint(R.Left, R.Bottom, Z)};
    // Projecting all four corners gives a box that still holds the rectangle when the view is
    // turned.
    return InclusiveBoundsOf(Corners, 4);
}
