/*
 * Draws a small gallery chart with a fixed look. When the chart is highlighted and its gallery
 * panel's DisplaySub is on, it also draws a marker. A hover frame is drawn directly on its canvas
 * when the mouse enters and drawn over again when the mouse leaves.
 */
#include "chart/tools/gallerychart.h"

#include "chart/core/chartaxis.h"
#include "chart/core/teecanvas3d.h"
#include "chart/tools/teegallerypanel.h"
#include "platform/forms/messagemap.h"

#include <vector>

TGalleryChart::TGalleryChart(TComponent* AOwner) : TCustomChart(AOwner)
{
    Legend()->SetVisible(false);
    LeftAxis()->SetLabels(false);
    BottomAxis()->SetLabels(false);
    Title()->Font()->SetColor(TColor(0x800000));
    Zoom()->SetAnimated(true);
    View3DOptions()->SetOrthogonal(false);
    View3DOptions()->SetZoom(90);
    View3DOptions()->SetPerspective(55);
    View3DOptions()->SetRotation(335);
    View3DOptions()->SetElevation(350);
    SetChart3DPercent(100);
    SetClipPoints(false);
    Frame()->SetVisible(false);
    SetBevelWidth(2);
    SetBevelOuter(bvNone);
    for (TChartWall* Wall : {LeftWall(), BottomWall()}) {
        Wall->SetColor(TColor(0xFFFFFF));
        Wall->SetSize(4);
        Wall->Pen()->SetColor(TColor(0x808080));
    }
    OnAfterDraw = [this](TObject* Sender) { DrawMarker(Sender); };
}

TChartGalleryPanel* TGalleryChart::GalleryPanel() const
{
    // Returns null when the chart is not on a gallery panel, and DrawMarker then draws nothing.
    return dynamic_cast<TChartGalleryPanel*>(Parent());
}

bool TGalleryChart::Highlighted() const
{
    // A visible gradient marks the highlighted chart.
    return Gradient()->Visible();
}

void TGalleryChart::DrawMarker(TObject*)
{
    const TChartGalleryPanel* Panel = GalleryPanel();
    if (!Highlighted() || Panel == nullptr || !Panel->DisplaySub())
        return;
    TCanvas* C = ChartCanvas()->ReferenceCanvas();
    C->Brush()->SetColor(clBlack);
    C->Brush()->SetStyle(bsSolid);
    C->Pen()->SetStyle(psClear);
    // NotXor with a black brush and a clear pen fills only the triangle, inverting whatever lies
    // under it.
    C->Pen()->SetMode(pmNotXor);
    const int H = Height();
    // A downward-pointing triangle at the bottom left, 7 pixels wide and 4 pixels high.
    C->Polygon({Point(4, H - 8), Point(11, H - 8), Point(7, H - 4)});
    // Sets copy mode and a solid pen back for later drawing.
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetStyle(psSolid);
}

void TGalleryChart::DrawHoverFrame(bool Shown)
{
    // Records whether the frame is up, so that leaving redraws only a frame that was actually
    // drawn.
    FHoverFrame = Shown;
    TCanvas* C = Canvas();
    const TRect R = ClientRect();
    // When hidden, both sides are drawn in the button face color over the same lines.
    const TColor TopLeft = Shown ? clWhite : clBtnFace;
    const TColor BottomRight = Shown ? TColor(0x808080) : clBtnFace;
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetMode(pmCopy);
    C->Pen()->SetWidth(1);
    C->Pen()->SetColor(TopLeft);
    C->MoveTo(R.Left, R.Bottom - 1);
    C->LineTo(R.Left, R.Top);
    C->LineTo(R.Right - 1, R.Top);
    C->Pen()->SetColor(BottomRight);
    C->LineTo(R.Right - 1, R.Bottom - 1);
    C->LineTo(R.Left - 1, R.Bottom - 1);
}

void TGalleryChart::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    // Only selectable charts get the hover frame.
    if (Selectable())
        DrawHoverFrame(true);
}

void TGalleryChart::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (FHoverFrame)
        DrawHoverFrame(false);
}

const TMessageMap& TGalleryChart::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TGalleryChart::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TGalleryChart::CMMouseLeave>(CM_MOUSELEAVE),
    });
    // Messages not handled here fall through to TCustomChart's map.
    static constexpr TMessageMap Map{Handlers, &TCustomChart::ClassMessageMap};
    return Map;
}
