/*
 * Paints what sits behind a chart panel: a gradient or a solid colour, an optional back image
 * stretched, tiled or centred, then the outer bevel, the border and the inner bevel, each drawn
 * inward from the edge. TPanelBackground owns the gradient and the picture and gives both the
 * panel's change callback. Everything else it needs about the panel arrives as a TPanelLook for
 * each drawing. A process-wide flag decides whether a panel drawn for printing keeps its colour
 * and its frame.
 */
#include "chart/core/panelbackground.h"

#include "chart/core/teecanvas3d.h"
#include "platform/stdctrls/panel.h"

namespace {

// Shared by every panel in the process and read through PrintTeePanel.
bool GPrintTeePanel = false;

// The rings of a bevel of Cut inside R; R shrinks by Width.
void BevelRings(TTeeCanvas3D* Canvas, TRect& R, int Cut, int Width)
{
    // bvNone draws nothing and leaves R unchanged.
    if (Cut == bvNone)
        return;
    TColor Top = clBtnHighlight;
    TColor Bottom = clBtnShadow;
    // A lowered cut swaps the light and dark edges; any cut other than raised or lowered draws
    // both edges in the highlight colour.
    if (Cut == bvLowered)
        std::swap(Top, Bottom);
    else if (Cut != bvRaised)
        Bottom = Top;
    Canvas->DrawBevelFrame(R, Top, Bottom, Width);
    // Shrinking R lets the next ring or the border draw just inside this one.
    InflateRect(R, -Width, -Width);
}

} // namespace

bool PrintTeePanel()
{
    return GPrintTeePanel;
}

void SetPrintTeePanel(bool Value)
{
    GPrintTeePanel = Value;
}

TPanelBackground::TPanelBackground(TNotifyEvent Changed)
    : FGradient(std::make_unique<TChartGradient>(Changed)), FBackImage(std::make_unique<TPicture>())
{
    // Changed is moved from only after the gradient has received it, so both the gradient and the
    // picture notify the panel.
    FBackImage->OnChange = std::move(Changed);
}

TPanelBackground::~TPanelBackground() = default;

bool TPanelBackground::SetBackImageInside(bool Value)
{
    // Returns whether anything changed, so the caller knows whether to repaint.
    if (FBackImageInside == Value)
        return false;
    FBackImageInside = Value;
    return true;
}

bool TPanelBackground::SetBackImageMode(TTeeBackImageMode Value)
{
    if (FBackImageMode == Value)
        return false;
    FBackImageMode = Value;
    return true;
}

bool TPanelBackground::HasBackImage() const
{
    return FBackImage->Graphic() != nullptr;
}

void TPanelBackground::Fill(TTeeCanvas3D* Canvas, const TRect& R, const TPanelLook& Look) const
{
    // A visible gradient replaces the colour entirely and ignores the printing switch.
    if (FGradient->Visible()) {
        Canvas->DrawGradient(R, *FGradient);
        return;
    }
    if (Look.Color == clNone || (Look.Printing && !PrintTeePanel()))
        return;
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Look.Color);
    Canvas->FillRect(R);
}

void TPanelBackground::Draw(TTeeCanvas3D* Canvas, const TRect& R, const TPanelLook& Look) const
{
    Fill(Canvas, R, Look);
    if (HasBackImage() && !FBackImageInside)
        DrawBackImage(Canvas, R, 0, Look);
    // The frame is skipped on a fully rotating canvas or when printing with the switch off; the
    // back image above is still drawn in both cases.
    if (Canvas->HasFullRotation() || (Look.Printing && !PrintTeePanel()))
        return;
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    Canvas->Pen()->SetMode(pmCopy);
    Canvas->Brush()->SetStyle(bsClear);
    // Ring is a working copy that each step shrinks. Example: with BevelWidth 1 and BorderWidth 2,
    // the outer bevel takes the edge pixel, the border the next two, and the inner bevel starts 3
    // pixels in.
    TRect Ring = R;
    BevelRings(Canvas, Ring, Look.BevelOuter, Look.BevelWidth);
    if (Look.BorderWidth > 0) {
        Canvas->DrawBevelFrame(Ring, Look.Color, Look.Color, Look.BorderWidth);
        InflateRect(Ring, -Look.BorderWidth, -Look.BorderWidth);
    }
    BevelRings(Canvas, Ring, Look.BevelInner, Look.BevelWidth);
}

void TPanelBackground::DrawBackImage(TTeeCanvas3D* Canvas, const TRect& Area, int Z,
                                     const TPanelLook& Look) const
{
    TGraphic* Picture = FBackImage->Graphic();
    // At a non-zero depth in a perspective 3D view, the image is not drawn.
    if (Picture == nullptr || (Z != 0 && Look.Is3D && !Look.Orthogonal))
        return;
    auto Project = [&](TRect R) {
        // Only a positive Z is projected; in 2D the projected rectangle's top also moves down one
        // pixel.
        if (Z > 0) {
            R = Canvas->RectToScreen(R, Z);
            if (!Look.Is3D)
                ++R.Top;
        }
        return R;
    };
    // Stretch returns before any clip is set, so it needs no ReleaseClip.
    if (FBackImageMode == pbmStretch) {
        Canvas->StretchGraphic(Project(Area), Picture);
        return;
    }
    if (Look.ClippingAllowed) {
        if (Z > 0)
            Canvas->ClipBox3D(Area, 0, Z);
        else
            Canvas->ClipToRect(Area);
    }
    const TRect R = Project(Area);
    const int W = Picture->Width();
    const int H = Picture->Height();
    // Tiles start at the top-left corner and step by the picture's size; the last row and column
    // may run past R and are cut only when clipping is allowed. A zero-sized picture draws no
    // tiles.
    if (FBackImageMode == pbmTile) {
        if (W > 0 && H > 0)
            for (int Y = R.Top; Y < R.Bottom; Y += H)
                for (int X = R.Left; X < R.Right; X += W)
                    Canvas->DrawGraphic(X, Y, Picture);
    } else {
        // The centred picture is drawn over a fresh fill. Example: a 40x20 picture in a 100x50
        // rectangle at 0,0 lands at 30,15.
        Fill(Canvas, R, Look);
        Canvas->DrawGraphic(R.Left + (R.Width() - W) / 2, R.Top + (R.Height() - H) / 2, Picture);
    }
    if (Look.ClippingAllowed)
        Canvas->ReleaseClip();
}
