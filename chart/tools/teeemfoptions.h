// chart/tools/teeemfoptions.h: TEMFOptions, the option of the metafile export: enhanced or
// the older placeable form.
#pragma once

#include "platform/forms/form.h"

class TCheckBox;

class TEMFOptions : public TForm {
public:
    explicit TEMFOptions(TComponent* AOwner);

    TCheckBox* CBEnhanced;
};
