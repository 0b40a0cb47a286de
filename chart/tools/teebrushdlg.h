// chart/tools/teebrushdlg.h: TBrushDialog, the modal editor of a chart brush (style or pattern,
// colour, image), and ShowBrushDialog. Cancel puts the brush back as it was.
#pragma once

#include "platform/forms/form.h"

#include <memory>

class TButton;
class TButtonColor;
class TChartBrush;
class TGroupBox;
class TImage;
class TListBox;

class TBrushDialog : public TForm {
public:
    explicit TBrushDialog(TComponent* AOwner);
    ~TBrushDialog() override;

    TListBox* LStyle;
    TButtonColor* BColor;
    TGroupBox* GroupBox2;
    TButton* Button1;
    TImage* Image1;
    TButton* Button2;
    TButton* Button3;

    // The edited brush, set before the dialog shows (not owned).
    TChartBrush* TheBrush = nullptr;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void LStyleClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void LStyleDrawItem(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State);

private:
    void RefreshImage();
    void EnableColor();

    std::unique_ptr<TChartBrush> FBackup;
};

// Shows a brush dialog owned by OwnerForm on Brush, modally, and frees it.
void ShowBrushDialog(TComponent* OwnerForm, TChartBrush* Brush);
