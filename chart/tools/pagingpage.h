// chart/tools/pagingpage.h: TFormTeePage, the "Paging" page of the chart editor: points per
// page, the last page's scale, the legend of the current page, and a page navigator.
#pragma once

#include "chart/tools/pagebinding.h"
#include "platform/forms/form.h"

class TChartPageNavigator;
class TCheckBox;
class TCustomChart;
class TEdit;
class TLabel;
class TUpDown;

class TFormTeePage : public TForm {
public:
    TFormTeePage(TComponent* AOwner, TCustomChart* AChart);

    TCustomChart* Chart() const { return FChart; }

    TEdit* SEPointsPerPage;
    TUpDown* UDPointsPerPage;
    TCheckBox* CBScaleLast;
    TCheckBox* CBPageLegend;
    TLabel* LabelPages;
    TChartPageNavigator* ChartPageNavigator1;

    TPageBindings Bindings;

    void FormShow(TObject* Sender);
    // "Page %d of %d" with the chart's page and page count.
    void ShowPageText();

private:
    void BindProperties();

    TComponentRef<TCustomChart> FChart{this};
};
