// chart/tools/formperiod.h: TFormPeriod, the "Options" page of a function: how many points or
// what range of values make one result, and where the result sits in its period.
#pragma once

#include "platform/forms/form.h"
#include "platform/rtl/component.h"

class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TRadioButton;
class TRadioGroup;
class TTeeFunction;

class TFormPeriod : public TForm {
public:
    explicit TFormPeriod(TComponent* AOwner);

    TLabel* LCalc;
    TRadioButton* RBNum;
    TEdit* ENum;
    TCheckBox* CBAll;
    TRadioButton* RBRange;
    TLabel* BLabel;
    TButton* BChange;
    TRadioGroup* RGAlign;

    // The period is a date-time quantity.
    bool IsDateTime = false;
    // The host editor's Apply button, enabled by every change here.
    TButton* ApplyButton = nullptr;
    TTeeFunction* TheFunction() const { return FFunction; }

    void BindFunction(TTeeFunction* Function);
    void RefreshPeriodText();
    // Writes the page into the function, with one recalculation.
    void ApplyPeriod();

    void FormShow(TObject* Sender);
    void RBNumClick(TObject* Sender);
    void RBRangeClick(TObject* Sender);
    void ENumChange(TObject* Sender);
    void CBAllClick(TObject* Sender);
    void RGAlignClick(TObject* Sender);
    void BChangeClick(TObject* Sender);

private:
    void SetNumberMode(bool On);
    void EnableApply();

    TComponentRef<TTeeFunction> FFunction{this};
    bool FBinding = false;
};
