// chart/tools/teegallerypanel.h: TChartGalleryPanel, live samples of one gallery page of the
// series and function types in a grid, the selection highlighted and moved by the keyboard, and
// a pop-up sub-gallery of the selected type's sub-styles. A facade over the grid geometry
// (gallerygrid), the looks (gallerylooks) and the sub-gallery (gallerysubpopup). The unit's
// start registers the basic series types, so the registry is never empty here.
#pragma once

#include "chart/core/chartseries.h"
#include "chart/core/teepanel.h"
#include "chart/core/teeseriestypes.h"
#include "chart/tools/gallerychart.h"
#include "chart/tools/gallerygrid.h"
#include "platform/rtl/component.h"

#include <string>
#include <vector>

class TForm;

// The panel's samples in creation order; Clear frees them.
class TChartList {
public:
    TChartList() = default;
    ~TChartList() { Clear(); }
    TChartList(const TChartList&) = delete;
    TChartList& operator=(const TChartList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    TGalleryChart* Items(int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
    int IndexOf(const TGalleryChart* Chart) const;
    void Add(TGalleryChart* Chart) { FItems.push_back(Chart); }
    // A chart freed by someone else leaves the list.
    void Remove(const TGalleryChart* Chart);
    void Clear();

private:
    std::vector<TGalleryChart*> FItems;
};

class TChartGalleryPanel : public TCustomPanelNoCaption {
public:
    explicit TChartGalleryPanel(TComponent* AOwner);
    ~TChartGalleryPanel() override;

    bool DisplaySub() const { return FDisplaySub; }
    void SetDisplaySub(bool Value) { FDisplaySub = Value; }
    int NumRows() const { return FNumRows; }
    void SetNumRows(int Value);
    int NumCols() const { return FNumCols; }
    void SetNumCols(int Value);
    bool View3D() const { return FView3D; }
    void SetView3D(bool Value);

    TNotifyEvent OnSelectedChart;
    TNotifyEvent OnChangeChart;
    TNotifyEvent OnSubSelected;

    // Disable samples whose series cannot take values from the reference series.
    bool CheckSeries = false;
    // Function entries instead of series entries.
    bool FunctionsMode = false;
    // The series being replaced or selected by the caller; not owned.
    TChartSeries* ReferenceSeries() const { return FReferenceSeries; }
    void SetReferenceSeries(TChartSeries* Value) { FReferenceSeries = Value; }

    TChartList& Charts() { return FCharts; }
    TGalleryChart* SelectedChart() const { return FSelectedChart; }
    int CellWidth() const { return FCell.Width; }
    int CellHeight() const { return FCell.Height; }
    // The pop-up sub-gallery while it is shown, and its panel.
    TForm* SubGalleryForm() const { return FSubForm; }
    TChartGalleryPanel* SubPanel() const { return FSubPanel; }
    // In a sub panel: the panel that opened it.
    TChartGalleryPanel* MainPanel() const { return FMainPanel; }
    void SetMainPanel(TChartGalleryPanel* Value) { FMainPanel = Value; }
    // The pop-up and its panel while shown (nil: closed).
    void SetSubGallery(TForm* Form, TChartGalleryPanel* Panel);

    void LoadPage(const std::string& PageName);
    bool GetSelectedType(TChartSeriesClass& SeriesClass, TTeeFunctionClass& FunctionClass,
                         int& SubStyle) const;
    virtual void SelectChart(TGalleryChart* Chart);
    void ChooseChart(TGalleryChart* Chart);

    // The parts the sub-gallery and the dialog use.
    void CalcCellSize();
    void LayoutCharts();
    void PlaceChart(TGalleryChart* Chart, int Offset);
    TGalleryChart* CreateGalleryChart(const TTeeSeriesType& Entry);
    void HighlightSelected();
    void ShowSubGallery();
    void FillSubGallery(TChartGalleryPanel* Sub, TChartSeriesClass SeriesClass);
    void SubChartChosen(TObject* Sender);
    // Drops the samples and the selection.
    void ClearCharts();

    void KeyDown(Word& Key, TShiftState Shift) override;

protected:
    void Resize() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WMGetDlgCode(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    bool TypeMatches(const TTeeSeriesType& Entry) const;
    void SelectInitialChart();
    int Border() const;

    bool FDisplaySub = true;
    bool FSelecting = false;
    int FNumRows = 3;
    int FNumCols = 4;
    bool FView3D = true;
    TGalleryCellSize FCell;
    TForm* FSubForm = nullptr;
    TChartGalleryPanel* FSubPanel = nullptr;
    TChartGalleryPanel* FMainPanel = nullptr;
    TChartList FCharts;
    TGalleryChart* FSelectedChart = nullptr;
    TComponentRef<TChartSeries> FReferenceSeries{this};
};

// Runs once: the basic series types join the registry (the unit's start does it too).
void InitTeeGalleryPanel();
