// dataaware/dialogs/wwrichrulerlink.cpp: the editor window's calls into its ruler.
#include "dataaware/dialogs/wwrich.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/dialogs/wwrulerpanel.h"
#include "dataaware/dialogs/wwtrackicon.h"

namespace {

// Null both when FRuler is null and when it is some other control, so each caller below skips the
// panel-only work.
TwwRulerPanel* AsRuler(TControl* Control)
{
    return dynamic_cast<TwwRulerPanel*>(Control);
}

} // namespace

void TwwRichEditForm::RulerFromParagraph()
{
    if (TwwRulerPanel* R = AsRuler(FRuler))
        R->UpdateFromParagraph();
}

void TwwRichEditForm::RulerFromPrinter()
{
    TwwRulerPanel* R = AsRuler(FRuler);
    if (R == nullptr)
        return;
    // Sets the width first so the markers' right limit matches the printed line. Then it places
    // the markers from the paragraph, and then runs the right marker's drop handler, which settles
    // that marker and writes its right indent back to the paragraph.
    R->SetWidthFromPrinter(FRichEdit1);
    R->UpdateFromParagraph();
    if (R->RightIndentMarker() != nullptr)
        R->MarkerDragEnded(R->RightIndentMarker());
}

void TwwRichEditForm::RulerToWindow(int Width)
{
    if (FRuler == nullptr)
        return;
    // Any control is resized; only a ruler panel recomputes its drawing rectangle.
    FRuler->SetWidth(Width);
    if (TwwRulerPanel* R = AsRuler(FRuler))
        R->ResetDrawingRect();
}

void TwwRichEditForm::RulerRightMarkerDragged()
{
    TwwRulerPanel* R = AsRuler(FRuler);
    if (R == nullptr) {
        // A ruler that is not a panel is only repainted.
        if (FRuler != nullptr)
            FRuler->Invalidate();
        return;
    }
    if (TwwTrackIcon* Right = R->RightIndentMarker())
        Right->SetLeft(R->DrawingRect().Right - Right->Width() / 2);
    R->Invalidate();
}
