// chart/tools/teeexportform.h: TTeeExportForm, "Export Chart": a panel as a picture, as a
// native chart file or as series data, copied, saved or mailed. Its Tag holds the panel; it is
// shown modally or embedded in the chart editor.
#pragma once

#include "chart/tools/exportdialogrules.h"
#include "platform/forms/form.h"
#include "platform/rtl/component.h"

#include <memory>
#include <vector>

class TButton;
class TChartSeries;
class TCheckBox;
class TComboBox;
class TCustomTeePanel;
class TEdit;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TRadioGroup;
class TSaveDialog;
class TSeriesData;
class TTabSheet;
class TTeeExportFormat;
class TUpDown;

class TTeeExportForm : public TForm {
public:
    explicit TTeeExportForm(TComponent* AOwner);
    ~TTeeExportForm() override;

    TPageControl* PageControl1;
    TTabSheet* TabPicture;
    TRadioGroup* RGFormat;
    TPageControl* PageOptions;
    TTabSheet* TabOptions;
    TTabSheet* TabSize;
    TLabel* Label1;
    TEdit* EWidth;
    TUpDown* UDWidth;
    TLabel* Label2;
    TEdit* EHeight;
    TUpDown* UDHeight;
    TCheckBox* CBAspect;
    TTabSheet* TabNative;
    TCheckBox* CBNativeData;
    TCheckBox* CBFileSize;
    TLabel* LabelSize;
    TTabSheet* TabData;
    TLabel* Label3;
    TComboBox* CBSeries;
    TRadioGroup* RGText;
    TLabel* Label4;
    TComboBox* CBDelim;
    TEdit* ECustom;
    TGroupBox* GroupBox1;
    TCheckBox* CBIndex;
    TCheckBox* CBLabels;
    TCheckBox* CBHeader;
    TPanel* Panel1;
    TButton* BCopy;
    TButton* BSave;
    TButton* BSend;
    TButton* BClose;
    TSaveDialog* SaveDialogPicture;
    TSaveDialog* SaveDialogData;
    TSaveDialog* SaveDialogNative;

    // The exported panel (from Tag at FormShow).
    TCustomTeePanel* ExportPanel() const { return FPanel.Get(); }
    // The format chosen in RGFormat; nil when there is none.
    TTeeExportFormat* SelectedFormat() const;
    TExportPage CurrentPage() const;

    void UpdateExportButtons();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void RGFormatClick(TObject* Sender);
    void RGTextClick(TObject* Sender);
    void CBDelimChange(TObject* Sender);
    void EWidthChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void CBFileSizeClick(TObject* Sender);
    void CBNativeDataClick(TObject* Sender);
    void BCopyClick(TObject* Sender);
    void BSaveClick(TObject* Sender);
    void BSendClick(TObject* Sender);

private:
    void BuildPicturePage();
    void BuildNativePage();
    void BuildDataPage();
    void BuildButtons();
    void FreeFormats();
    std::unique_ptr<TSeriesData> MakeDataExporter();
    void PreparePictureFormat();
    // The file a Save of the current page writes, under FileName (chart ".tee" rule aside).
    void WriteCurrentPage(const std::string& FileName);
    bool ChartWithSeries() const;
    void ForgetPanel();
    void ListSeries();
    void ForgetSeries(TChartSeries* Series);

    std::vector<std::unique_ptr<TTeeExportFormat>> FFormats;
    // Cleared, with the formats' panel, when the panel goes while the dialog is up.
    TComponentRef<TCustomTeePanel> FPanel{this, [this] { ForgetPanel(); }};
    // The series CBSeries offers: an entry goes when its series is freed while the dialog is up.
    std::vector<std::unique_ptr<TComponentRef<TChartSeries>>> FListed;
    double FRatio = 0;
    bool FAspectGuard = false;
};
