#include "dataaware/base/wwrichobjectitems.h"

#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichlinks.h"
#include "platform/forms/menus.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

#include <vector>

struct TwwRichObjectItems::TState {
    std::vector<TMenuItem*> Added;
};

TwwRichObjectItems::~TwwRichObjectItems()
{
    delete FState;
}

int TwwRichObjectItems::AddedCount() const
{
    return FState != nullptr ? static_cast<int>(FState->Added.size()) : 0;
}

void TwwRichObjectItems::Clear()
{
    if (FState == nullptr)
        return;
    for (TMenuItem* Item : FState->Added)
        delete Item;
    FState->Added.clear();
}

void TwwRichObjectItems::Rebuild(TPopupMenu*)
{
    Clear();
}

// ---- the control's side

TPopupMenu* TwwCustomRichEdit::GetPopupMenu()
{
    TPopupMenu* Menu = PopupMenu();
    if (Menu == nullptr)
        return nullptr;
    Menu->SetPopupComponent(this);
    if (FOleOptions.Contains(reoAdjustPopupMenu) && RichEditOle() != nullptr)
        FObjectItems->Rebuild(Menu);
    return Menu;
}

void TwwCustomRichEdit::DoContextPopup(TPoint MousePos, bool& Handled)
{
    TCustomRichEdit::DoContextPopup(MousePos, Handled);
    if (!Handled)
        GetPopupMenu();
}

bool TwwCustomRichEdit::InsertObject()
{
    return false;
}

bool TwwCustomRichEdit::ShowObjectProperties()
{
    return false;
}

// The press and release of a right click's caret move: a link under it is not followed.
void TwwCustomRichEdit::ClickWithoutLinks(int X, int Y)
{
    const LPARAM At = MakeLParam(X, Y);
    SendMessage(WindowHandle(), WM_LBUTTONDOWN, MK_LBUTTON, At);
    FLinks->Disarm();
    SendMessage(WindowHandle(), WM_LBUTTONUP, 0, At);
    FLinks->Disarm();
}
