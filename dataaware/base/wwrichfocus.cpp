/*
 * While a framed rich edit is unfocused, shows the frame's NonFocusColor in place of its own
 * colour, which is kept in FSaved. Exit saves the colour and swaps it, Enter puts it back, and
 * WindowCreated colours a new unfocused window. Each swap happens only while Applies holds.
 */
#include "dataaware/base/wwrichfocus.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwriched.h"

bool TwwRichFocusColor::Applies() const
{
    const TwwEditFrame* Frame = FRich->Frame();
    return Frame->Enabled() && Frame->NonFocusColor() != clNone &&
           !FRich->IsTransparentFrameActive() && !wwcommon::IsPaintCopyInGrid(FRich) &&
           !wwcommon::IsInDesigner(FRich);
}

void TwwRichFocusColor::WindowCreated()
{
    if (FFocused || !Applies())
        return;
    // A colour already saved is kept, so the unfocused colour is never saved as the control's own.
    if (FSaved == clNone)
        FSaved = FRich->Color();
    FRich->SetColor(FRich->Frame()->NonFocusColor());
}

void TwwRichFocusColor::Enter()
{
    FFocused = true;
    if (Applies() && FSaved != clNone)
        FRich->SetColor(FSaved);
    if (FRich->Frame()->Enabled())
        FRich->Invalidate();
}

void TwwRichFocusColor::Exit()
{
    FFocused = false;
    if (Applies()) {
        FSaved = FRich->Color();
        FRich->SetColor(FRich->Frame()->NonFocusColor());
    }
    if (FRich->Frame()->Enabled())
        FRich->Invalidate();
}
