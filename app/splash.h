// app/splash.h: the start-up window: the product title over two picture panels. The first shows
// while the windows are being made; the main window then swaps in the second.
#pragma once

#include "platform/forms/form.h"

class TEsLabel;
class TImage;
class TPanel;

class TfrmSplash : public TForm {
public:
    explicit TfrmSplash(TComponent* AOwner);

    TEsLabel* lblTitle = nullptr;
    TPanel* pnlPicture1 = nullptr; // visible at creation
    TPanel* pnlPicture2 = nullptr; // hidden at creation
    TImage* imPicture1 = nullptr;
    TImage* imPicture2 = nullptr;

    // The second picture in place of the first, painted at once.
    void ShowSecondPicture();
};
