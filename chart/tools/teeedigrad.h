// chart/tools/teeedigrad.h: TTeeGradientEditor, the editor of a gradient (visibility,
// direction, start, middle and end colours), modal or as a page of the shape editor, and
// ShowGradientEditor.
#pragma once

#include "platform/forms/form.h"

#include <memory>

class TButton;
class TButtonColor;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TLabel;
class TCustomTeeGradient;

class TTeeGradientEditor : public TForm {
public:
    explicit TTeeGradientEditor(TComponent* AOwner);
    ~TTeeGradientEditor() override;

    TGroupBox* GB4;
    TCheckBox* CBVisible;
    TLabel* LDirection;
    TComboBox* CBDirection;
    TGroupBox* GroupBox1;
    TButton* BSwap;
    TButtonColor* BStart;
    TButtonColor* BMid;
    TButtonColor* BEnd;
    TCheckBox* CBMid;
    TButton* BOk;
    TButton* BCancel;

    // The gradient is always drawn: its visibility, end colour and swap are not offered.
    bool FixedMode = false;

    // Edits Gradient (nil: none) from now on, with a new backup for Cancel.
    void BindGradient(TCustomTeeGradient* Gradient);
    // For a page that holds the editor: without its OK and Cancel buttons, as wide and high as
    // its groups.
    void HideButtons();
    TCustomTeeGradient* Gradient() const { return FGradient; }

    void FormShow(TObject* Sender);
    void CBVisibleClick(TObject* Sender);
    void CBDirectionChange(TObject* Sender);
    void BSwapClick(TObject* Sender);
    void CBMidClick(TObject* Sender);
    void BMidClick(TObject* Sender);
    void BCancelClick(TObject* Sender);

private:
    void EnableColors();
    void EnableMiddle();

    TCustomTeeGradient* FGradient = nullptr;
    std::unique_ptr<TCustomTeeGradient> FBackup;
};

// Shows a gradient editor owned by OwnerForm on Gradient, modally, and frees it; in fixed mode
// without Visible, End and Swap.
void ShowGradientEditor(TComponent* OwnerForm, TCustomTeeGradient* Gradient,
                        bool FixedMode = false);
