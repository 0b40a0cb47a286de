/*
 * Builds the borderless options panel for the metafile export. Its one check box starts checked,
 * so enhanced output is chosen unless unchecked.
 */
#include "chart/tools/teeemfoptions.h"

#include "platform/stdctrls/checkbox.h"

TEMFOptions::TEMFOptions(TComponent* AOwner) : TForm(AOwner)
{
    SetName("EMFOptions");
    SetBorderStyle(bsNone);
    SetClientWidth(160);
    SetClientHeight(40);
    CBEnhanced = new TCheckBox(this);
    CBEnhanced->SetName("CBEnhanced");
    CBEnhanced->SetParent(this);
    CBEnhanced->SetBounds(8, 10, 140, 17);
    CBEnhanced->SetCaption("&Enhanced");
    CBEnhanced->SetChecked(true);
}
