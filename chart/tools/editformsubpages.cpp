/*
 * Creates the Chart sub-page forms on demand and records them by index in FPages. Build checks the
 * index, the chart and that the sheet is still empty, makes the form through MakePage, then
 * parents and shows it inside the sheet. Page reads a built form back, and Update3D hands the
 * ChartMayRotate rule to the 3D page once it exists.
 */
#include "chart/tools/editformsubpages.h"

#include "chart/core/chart.h"
#include "chart/core/chartseries.h"
#include "chart/core/pieseries.h"
#include "chart/core/teecanvas3d.h"
#include "chart/tools/axispage.h"
#include "chart/tools/generalpage.h"
#include "chart/tools/legendpage.h"
#include "chart/tools/pagingpage.h"
#include "chart/tools/panelpage.h"
#include "chart/tools/titlepage.h"
#include "chart/tools/view3dpage.h"
#include "chart/tools/wallpage.h"
#include "platform/stdctrls/pagecontrol.h"

namespace {

// Build rejects index 0, and every index not listed falls to the 3D page. Axis, Title and Wall
// fall back to the chart's left axis, title and left wall when the caller gave none.
TCustomForm* MakePage(int Index, TComponent* Owner, const TSubPageTargets& T)
{
    TCustomChart* C = T.Chart;
    switch (Index) {
    case 1:
        return new TFormTeeGeneral(Owner, C);
    case 2:
        return new TFormTeeAxis(Owner, T.Axis != nullptr ? T.Axis : C->LeftAxis());
    case 3:
        return new TFormTeeTitle(Owner, T.Title != nullptr ? T.Title : C->Title(), C);
    case 4:
        return new TFormTeeLegend(Owner, C->Legend());
    case 5:
        return new TFormTeePanel(Owner, C);
    case 6:
        return new TFormTeePage(Owner, C);
    case 7:
        return new TFormTeeWall(Owner, T.Wall != nullptr ? T.Wall : C->LeftWall());
    default:
        return new TFormTee3D(Owner, C);
    }
}

} // namespace

TCustomForm* TEditFormSubPages::Build(int Index, TTabSheet* Sheet, const TSubPageTargets& Targets)
{
    // A sheet that already holds controls counts as built: nil is returned and FPages is left as
    // it is.
    if (Index < 1 || Index >= static_cast<int>(FPages.size()) || Targets.Chart == nullptr ||
        Sheet->ControlCount() > 0)
        return nullptr;
    TCustomForm* Form = MakePage(Index, FOwner, Targets);
    FPages[static_cast<std::size_t>(Index)] = Form;
    // These settings make the form a borderless, client-aligned part of the sheet rather than a
    // window of its own.
    Form->SetPosition(poDesigned);
    Form->SetBorderIcons(TBorderIcons{});
    Form->SetBorderStyle(bsNone);
    Form->SetAlign(alClient);
    Form->SetParent(Sheet);
    Form->Show();
    return Form;
}

TCustomForm* TEditFormSubPages::Page(int Index) const
{
    return Index >= 0 && Index < static_cast<int>(FPages.size())
               ? FPages[static_cast<std::size_t>(Index)]
               : nullptr;
}

bool ChartMayRotate(const TCustomChart* Chart)
{
    // Full rotation allows turning outright. Otherwise only the first active series decides: a pie
    // forbids it, any other type allows it, and with no active series it is allowed.
    if (Chart->ChartCanvas()->HasFullRotation())
        return true;
    for (int I = 0; I < Chart->SeriesCount(); ++I)
        if (Chart->Series(I)->Active())
            return dynamic_cast<const TPieSeries*>(Chart->Series(I)) == nullptr;
    return true;
}

void TEditFormSubPages::Update3D(TCustomChart* Chart)
{
    // Index 8 is the 3D page; until it is built this is null and nothing is updated.
    auto* Page = dynamic_cast<TFormTee3D*>(this->Page(8));
    if (Page == nullptr || Chart == nullptr)
        return;
    Page->AllowRotation = ChartMayRotate(Chart);
    Page->UpdateRotationControls();
}
