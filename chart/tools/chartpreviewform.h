// chart/tools/chartpreviewform.h: TChartPreview, the print-preview dialog: printer, set-up,
// orientation, the four margins by number, detail, proportional sizing, the page navigator of a
// paged chart, and printing, around a TTeePreviewPanel.
#pragma once

#include "chart/tools/teenavigator.h"
#include "chart/tools/teepreviewpanel.h"
#include "platform/dialogs/printdialogs.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/trackbar.h"
#include "platform/stdctrls/updown.h"

class TChartPreview : public TForm {
public:
    explicit TChartPreview(TComponent* AOwner);
    ~TChartPreview() override;

    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label1 = nullptr;
    TComboBox* CBPrinters = nullptr;
    TButton* BSetupPrinter = nullptr;
    TButton* BPrint = nullptr;
    TButton* BClose = nullptr;
    TRadioGroup* Orientation = nullptr;
    TGroupBox* GBMargins = nullptr;
    TEdit* SETopMa = nullptr;
    TEdit* SELeftMa = nullptr;
    TEdit* SEBotMa = nullptr;
    TEdit* SERightMa = nullptr;
    TUpDown* UDTopMa = nullptr;
    TUpDown* UDLeftMa = nullptr;
    TUpDown* UDBotMa = nullptr;
    TUpDown* UDRightMa = nullptr;
    TPanel* PanelMargins = nullptr;
    TButton* BReset = nullptr;
    TCheckBox* ShowMargins = nullptr;
    TGroupBox* ChangeDetailGroup = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TTrackBar* Resolution = nullptr;
    TPanel* Panel4 = nullptr;
    TCheckBox* CBProp = nullptr;
    TTeePreviewPanel* TeePreviewPanel1 = nullptr;
    TChartPageNavigator* PageNavigator = nullptr;
    TPrinterSetupDialog* PrinterSetupDialog = nullptr;
    TPrintDialog* PrintDialog = nullptr;

    // The margins BReset returns to.
    const TRect& SavedMargins() const { return FSavedMargins; }

    // The handlers, public so that tests drive them as the controls would.
    void FormShow(TObject* Sender);
    void CBPrintersChange(TObject* Sender);
    void BSetupPrinterClick(TObject* Sender);
    void BPrintClick(TObject* Sender);
    void OrientationClick(TObject* Sender);
    void MarginFieldChange(TEdit* Field);
    // Left, a margin field shows the margin in force: text it refused does not stay shown.
    void MarginFieldExit(TEdit* Field);
    void BResetClick(TObject* Sender);
    void ShowMarginsClick(TObject* Sender);
    void TrackBar1Change(TObject* Sender);
    void CBPropClick(TObject* Sender);
    // The margin fields from Margins; DisableProportional unchecks CBProp too.
    void ChangeMargins(bool DisableProportional, const TRect& Margins);

private:
    void BuildControls();
    // Places what is shown of the top bar and the left column (a host may hide some).
    void ArrangeTopBar();
    void KeepLeastSize(int ColumnHeight);
    void StackLeftColumn();
    void ProportionalRefresh();
    void FillPrinters();
    void ShowPrinterOrientation();
    TUpDown* UpDownOf(TEdit* Field) const;
    // The margin of M that Field edits.
    int& MarginOf(TEdit* Field, TRect& M) const;

    TRect FSavedMargins{15, 15, 15, 15};
    bool FMarginsGuard = true;
    bool FPropGuard = false;
    bool FShown = false;
};
