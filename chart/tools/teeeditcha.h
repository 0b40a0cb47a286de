// chart/tools/teeeditcha.h: TChartEditForm, the run-time editor of a whole chart: its series
// list with the series buttons, the chart's sub-pages (General, Axis, Titles, Legend, Panel,
// Paging, Walls, 3D) built when first shown, the series editor, and the Data, Tools, Export
// and Print pages. A facade over the sub-pages (editformsubpages), the other main pages
// (editformmainpages) and the rules of its start page and buttons (editformrules).
#pragma once

#include "chart/tools/editformrules.h"
#include "platform/forms/form.h"
#include "platform/rtl/component.h"

#include <memory>

class TButton;
class TChartAxis;
class TChartListBox;
class TChartSeries;
class TChartTitle;
class TChartWall;
class TCustomChart;
class TEditFormMainPages;
class TEditFormSubPages;
class TFormTeeSeries;
class TLabel;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class TTeeCustomTool;

class TChartEditForm : public TForm {
public:
    explicit TChartEditForm(TComponent* AOwner);
    ~TChartEditForm() override;

    TPageControl* MainPage;
    TTabSheet* TabChart;
    TPageControl* SubPage;
    TTabSheet* TabSeriesList;
    TTabSheet* TabGeneral;
    TTabSheet* TabAxis;
    TTabSheet* TabTitle;
    TTabSheet* TabLegend;
    TTabSheet* TabPanel;
    TTabSheet* TabPaging;
    TTabSheet* TabWalls;
    TTabSheet* Tab3D;
    TChartListBox* LBSeries;
    TPanel* PanRight;
    TSpeedButton* BMoveUP;
    TSpeedButton* BMoveDown;
    TButton* BAddSeries;
    TButton* BDeleteSeries;
    TButton* BRenameSeries;
    TButton* BCloneSeries;
    TButton* BChangeTypeSeries;
    TTabSheet* TabSeries;
    TTabSheet* TabData;
    TTabSheet* TabTools;
    TTabSheet* TabExport;
    TTabSheet* TabPrint;
    TPanel* PanBottom;
    TLabel* LabelWWW;
    TButton* ButtonHelp;
    TButton* BClose;

    TCustomChart* EditedChart() const { return FChart.Get(); }
    void SetEditedChart(TCustomChart* Value);

    // Set by the caller before the form shows; nil means the chart's own default.
    TChartAxis* EditedAxis() const { return FAxis; }
    void SetEditedAxis(TChartAxis* Value) { FAxis = Value; }
    TChartTitle* EditedTitle() const { return FTitle; }
    void SetEditedTitle(TChartTitle* Value) { FTitle = Value; }
    TChartWall* EditedWall() const { return FWall; }
    void SetEditedWall(TChartWall* Value) { FWall = Value; }
    TTeeCustomTool* SelectedTool() const { return FTool.Get(); }
    void SetSelectedTool(TTeeCustomTool* Value) { FTool = Value; }
    // The series opened in the series editor as the form shows.
    TChartSeries* OpenSeries() const { return FOpenSeries.Get(); }
    void SetOpenSeries(TChartSeries* Value) { FOpenSeries = Value; }

    int StartPage = -1;
    TChartEditorHiddenPages HiddenPages;
    TChartEditorSeriesButtons SeriesButtons = DefaultSeriesButtons;
    bool ShowPersistent = false;

    // Made on first use.
    TFormTeeSeries* SeriesEditor() const { return FSeriesEditor; }
    // A sub-page's form once built, by index (nil for "Series" and before it is built).
    TCustomForm* SubPageForm(int Index) const;
    TEditFormMainPages* MainPages() const { return FMainPages.get(); }

    void ShowSeriesPage();
    // The series buttons enabled for the list's selection.
    void UpdateSeriesButtons();

    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void MainPageChanging(TObject* Sender, bool& AllowChange);
    void MainPageChange(TObject* Sender);
    void SubPageChange(TObject* Sender);
    void BAddSeriesClick(TObject* Sender);
    void BDeleteSeriesClick(TObject* Sender);
    void BRenameSeriesClick(TObject* Sender);
    void BCloneSeriesClick(TObject* Sender);
    void BChangeTypeSeriesClick(TObject* Sender);
    void BMoveUPClick(TObject* Sender);
    void BMoveDownClick(TObject* Sender);
    void LBSeriesDblClickSeries(TChartListBox* Sender, int Index);
    void LBSeriesOtherItemsChange(TObject* Sender);
    void ButtonHelpClick(TObject* Sender);
    void LabelWWWClick(TObject* Sender);

private:
    void MakeSeriesList();
    void MakeBottom();
    void ForgetChart();
    void ApplyHiddenPages();
    void ActivateStartPage();
    // Builds the active sub-page when it has no controls yet, and updates "3D" when it shows.
    void ShowSubPage();
    // The series editor takes the list's selection after a delete or a retype.
    void EditorTakesSelection();

    TComponentRef<TCustomChart> FChart{this, [this] { ForgetChart(); }};
    TComponentRef<TChartSeries> FOpenSeries{this};
    TComponentRef<TTeeCustomTool> FTool{this};
    TChartAxis* FAxis = nullptr;
    TChartTitle* FTitle = nullptr;
    TChartWall* FWall = nullptr;
    TFormTeeSeries* FSeriesEditor = nullptr;
    std::unique_ptr<TEditFormSubPages> FSubPages;
    std::unique_ptr<TEditFormMainPages> FMainPages;
};
