// dataaware/dialogs/wwrichrulerlink.cpp: the editor window's calls into its ruler.
#include "dataaware/dialogs/wwrich.h"

#include "dataaware/base/wwriched.h"

void TwwRichEditForm::RulerFromParagraph() {}

void TwwRichEditForm::RulerFromPrinter() {}

void TwwRichEditForm::RulerToWindow(int Width)
{
    if (FRuler != nullptr)
        FRuler->SetWidth(Width);
}

void TwwRichEditForm::RulerRightMarkerDragged()
{
    if (FRuler != nullptr)
        FRuler->Invalidate();
}
