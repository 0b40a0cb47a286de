// chart/tools/seriesgeneralpage.h: the "General" page of the series editor: legend, cursor,
// depth, value and percent formats, axes, date-time flags and sorting of one series.
#pragma once

#include <functional>

class TChartSeries;
class TCheckBox;
class TComboBox;
class TComponent;
class TEdit;
class TGroupBox;
class TLabel;
class TObject;
class TTabSheet;
class TUpDown;

class TSeriesGeneralPage {
public:
    // Controls owned by Owner on Sheet, editing the series Edited answers; the handlers write
    // only while Guarded answers false.
    TSeriesGeneralPage(TComponent* Owner, TTabSheet* Sheet, std::function<TChartSeries*()> Edited,
                       std::function<bool()> Guarded);

    TCheckBox* CBShowInLegend;
    TLabel* LabelCursor;
    TComboBox* CBCursor;
    TLabel* LabelDepth;
    TEdit* EDepth;
    TUpDown* UDDepth;
    TCheckBox* CBDepth;
    TComboBox* CBFormat;
    TEdit* EPercentFormat;
    TGroupBox* GBHorizAxis;
    TComboBox* CBHorizAxis;
    TCheckBox* CBXDateTime;
    TGroupBox* GBVertAxis;
    TComboBox* CBVertAxis;
    TCheckBox* CBYDateTime;
    TLabel* LabelSort;
    TComboBox* CBSort;

    // Shows the edited series.
    void Load();

    void CBShowInLegendClick(TObject* Sender);
    void EDepthChange(TObject* Sender);
    void CBDepthClick(TObject* Sender);
    void CBFormatChange(TObject* Sender);
    void EPercentFormatChange(TObject* Sender);
    void CBHorizAxisChange(TObject* Sender);
    void CBVertAxisChange(TObject* Sender);
    void CBXDateTimeClick(TObject* Sender);
    void CBYDateTimeClick(TObject* Sender);
    void CBSortChange(TObject* Sender);
    void CBCursorChange(TObject* Sender);

private:
    void FillAxisList(TComboBox* List, bool Horizontal);
    void FillCursors();

    // The series to write to: nil while loading or guarded.
    TChartSeries* Target() const;

    std::function<TChartSeries*()> Edited;
    std::function<bool()> Guarded;
    bool Loading = false;
};
