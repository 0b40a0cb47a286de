/*
 * Switches a gallery sample's appearance by setting its gradient, bevel, title font, 3-D rotation,
 * cursor, walls, axes and margins. The gradient's visibility doubles as the highlight flag:
 * SetHighlightLook turns it on, and SetPlainLook does nothing unless it is on, so a sample that
 * was never highlighted is left untouched. The 3-D choice reaches only the first series. The
 * cursor that SetSelectableLook chooses is also stored as the chart's original cursor, which
 * TGalleryChart::Selectable reads back.
 */
#include "chart/tools/gallerylooks.h"

#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/teefont.h"
#include "chart/core/teegradient.h"
#include "chart/tools/gallerychart.h"
#include "chart/tools/gallerygrid.h"
#include "platform/forms/form.h"
#include "platform/ui/window.h"

namespace {

constexpr TColor Grey = TColor(0x808080);
constexpr TColor Navy = TColor(0x800000);

void FirstSeriesView3D(TGalleryChart* Chart, bool View3D)
{
    // A chart without series has nothing to switch, so it is skipped.
    if (Chart->SeriesCount() > 0)
        Chart->Series(0)->SetChartView3D(View3D);
}

} // namespace

void SetHighlightLook(TGalleryChart* Chart, bool View3D)
{
    TCustomTeeGradient* Gradient = Chart->Gradient();
    Gradient->SetVisible(true);
    Gradient->SetDirection(gdFromTopLeft);
    Gradient->SetStartColor(TColor(0xC0C0C0));
    Gradient->SetEndColor(clWhite);
    Chart->View3DOptions()->SetRotation(345);
    FirstSeriesView3D(Chart, View3D);
    TFont* Font = Chart->Title()->Font();
    Font->SetStyle(TFontStyles{fsBold});
    Font->SetColor(clBlack);
    Font->SetSize(9);
    Chart->SetBevelOuter(bvRaised);
    // Focus is only requested when the chart is showing and can take it.
    if (Chart->Showing() && Chart->CanFocus())
        Chart->SetFocus();
}

void SetPlainLook(TGalleryChart* Chart, bool View3D)
{
    if (!Chart->Gradient()->Visible())
        return;
    Chart->Gradient()->SetVisible(false);
    Chart->SetBevelOuter(bvNone);
    TFont* Font = Chart->Title()->Font();
    Font->SetStyle(TFontStyles{});
    Font->SetColor(Navy);
    Font->SetSize(GetDefaultChartFontSize());
    Chart->View3DOptions()->SetRotation(335);
    FirstSeriesView3D(Chart, View3D);
}

void SetSelectableLook(TGalleryChart* Chart, bool Selectable)
{
    if (!Selectable) {
        Chart->SetCursor(crNoDrop);
        Chart->Title()->Font()->SetColor(Grey);
        Chart->LeftWall()->Pen()->SetColor(Grey);
        Chart->BottomWall()->Pen()->SetColor(Grey);
        for (TChartAxis* Axis : {Chart->LeftAxis(), Chart->BottomAxis()}) {
            Axis->Axis()->SetColor(clWhite);
            Axis->Axis()->SetWidth(1);
        }
    } else {
        Chart->SetCursor(crHandPoint);
    }
    // Selectable() compares this stored cursor with crHandPoint, so the stored cursor is the only
    // record of whether the sample can be chosen.
    Chart->SetOriginalCursor(Chart->Cursor());
}

void SetGalleryMargins(TGalleryChart* Chart)
{
    const int Percent = GalleryMarginPercent(Chart->View3D());
    Chart->SetMarginTop(Percent);
    Chart->SetMarginBottom(Percent);
    Chart->SetMarginLeft(Percent);
    Chart->SetMarginRight(Percent);
}

void UpdateGalleryAxisLabels(TGalleryChart* Chart)
{
    if (!Chart->AxisVisible())
        return;
    bool Maximised = false;
    // Without a form, or before the form has a window handle, the labels stay off.
    if (TCustomForm* Form = Chart->ParentForm(); Form != nullptr && Form->HandleAllocated()) {
        TWindowPlacement Placement;
        Maximised =
            GetWindowPlacement(Form->Handle(), Placement) && Placement.ShowCmd == SW_SHOWMAXIMIZED;
    }
    Chart->LeftAxis()->SetLabels(Maximised);
    // The bottom axis copies the left axis, so both axes show labels or neither does.
    Chart->BottomAxis()->SetLabels(Chart->LeftAxis()->Labels());
}
