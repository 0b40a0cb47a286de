/*
 * Builds the paging page in code and binds its three fields to the chart through Bindings. The
 * "Page x of y" caption is refreshed after every points-per-page write and every navigator click.
 * The constructor stores the chart before creating the navigator and the bindings. FormShow loads
 * the bound controls and the caption only when a chart is set.
 */
#include "chart/tools/pagingpage.h"

#include "chart/core/chart.h"
#include "chart/core/chartlegend.h"
#include "chart/tools/pagecontrols.h"
#include "chart/tools/teenavigator.h"
#include "platform/rtl/format.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/updown.h"

TFormTeePage::TFormTeePage(TComponent* AOwner, TCustomChart* AChart) : TForm(AOwner)
{
    SetName("FormTeePage");
    SetBorderStyle(bsNone);
    SetBorderIcons(TBorderIcons{});
    SetClientWidth(378);
    SetClientHeight(175);
    FChart = AChart;
    NewLabel(this, this, "LPointsPerPage", "P&oints per Page:", 8, 14);
    const TNumberField Points =
        NewNumber(this, this, "SEPointsPerPage", "UDPointsPerPage", 104, 10, 50);
    SEPointsPerPage = Points.Edit;
    UDPointsPerPage = Points.UpDown;
    CBScaleLast = NewCheck(this, this, "CBScaleLast", "&Scale Last Page", 8, 44, 150);
    CBPageLegend = NewCheck(this, this, "CBPageLegend", "&Current page Legend", 8, 66, 150);
    LabelPages = NewLabel(this, this, "LabelPages", "", 8, 100);
    LabelPages->SetAutoSize(false);
    LabelPages->SetWidth(362);
    LabelPages->SetAlignment(taCenter);
    ChartPageNavigator1 =
        NewControl<TChartPageNavigator>(this, this, "ChartPageNavigator1", 89, 124, 200, 33);
    ChartPageNavigator1->SetChart(AChart);
    // The navigator changes the chart's page, so the caption is rewritten after each of its
    // buttons.
    ChartPageNavigator1->OnButtonClicked = [this](TChartNavigateBtn) { ShowPageText(); };
    BindProperties();
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TFormTeePage::BindProperties()
{
    TPageBindings& B = Bindings;
    // Guard shared by both check boxes; it returns true while no chart is set.
    const TPageGuard NoChart = [this] { return !FChart; };
    // Range 0 to 32000 in steps of 1; unlike the check boxes, this field's guard also returns true
    // while the form is not showing.
    B.Number(
        SEPointsPerPage, UDPointsPerPage, {0, 32000, 1},
        [this] { return FChart->MaxPointsPerPage(); },
        [this](int V) {
            // An emptied field means no paging.
            FChart->SetMaxPointsPerPage(SEPointsPerPage->Text().empty() ? 0 : V);
            ShowPageText();
        },
        [this] { return !Showing() || !FChart; });
    B.Check(
        CBScaleLast, [this] { return FChart->ScaleLastPage(); },
        [this](bool V) { FChart->SetScaleLastPage(V); }, NoChart);
    B.Check(
        CBPageLegend, [this] { return FChart->Legend()->CurrentPage(); },
        [this](bool V) { FChart->Legend()->SetCurrentPage(V); }, NoChart);
}

void TFormTeePage::FormShow(TObject*)
{
    if (!FChart)
        return;
    // Show loads every bound control from the chart; the caption follows because the page count
    // depends on points per page.
    Bindings.Show();
    ShowPageText();
}

void TFormTeePage::ShowPageText()
{
    if (FChart)
        LabelPages->SetCaption(Format("Page %d of %d", FChart->Page(), FChart->NumPages()));
}
