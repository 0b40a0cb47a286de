// chart/tools/teependlg.h: TPenDialog, the modal editor of a pen (style, width, colour and, for
// a chart pen, visibility and small dots), and ShowPenDialog. Every change shows at once;
// Cancel puts the pen back as it was.
#pragma once

#include "chart/tools/teeeditroutines.h"
#include "platform/forms/form.h"

#include <memory>

class TButton;
class TButtonColor;
class TChartPen;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPen;
class TUpDown;

class TPenDialog : public TForm {
public:
    explicit TPenDialog(TComponent* AOwner);
    ~TPenDialog() override;

    TCheckBox* CBVisible;
    TLabel* LStyle;
    TComboBox* CBStyle;
    TButtonColor* BColor;
    TLabel* LWidth;
    TEdit* SEWidth;
    TUpDown* UDWidth;
    TButton* BOk;
    TButton* BCancel;

    // The edited pen, set before the dialog shows (a plain pen or a chart pen; not owned).
    TPen* ThePen = nullptr;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void SEWidthChange(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void BColorClick(TObject* Sender);
    void BCancelClick(TObject* Sender);
    void CBStyleDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);

private:
    TChartPen* ChartPen() const;
    bool SmallDotsOffered() const;
    void EnableWidth(bool Enabled);
    void ApplyWidthRule();

    std::unique_ptr<TChartPen> FBackup;
};

// Shows a pen dialog owned by Owner (may be nil) on Pen, modally, and frees it.
void ShowPenDialog(TComponent* Owner, TPen* Pen);
