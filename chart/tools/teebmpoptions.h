// chart/tools/teebmpoptions.h: TBMPOptions, the options of the bitmap export: colour depth or
// monochrome.
#pragma once

#include "platform/forms/form.h"

class TCheckBox;
class TComboBox;
class TLabel;

class TBMPOptions : public TForm {
public:
    explicit TBMPOptions(TComponent* AOwner);

    TLabel* Label1;
    TComboBox* CBColors;
    TCheckBox* CBMono;

    // CBColors' index as the bitmap's pixel format (0: the device's).
    int PixelFormatIndex();
    bool Monochrome() const;

    void FormShow(TObject* Sender);
    void CBMonoClick(TObject* Sender);
};
