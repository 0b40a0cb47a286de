// dataaware/grid/wwpopupgrid.cpp: the lookup combo's drop-down: a bordered tool window on the
// desktop that paints as focused while the combo keeps the focus.
#include "dataaware/grid/wwdblookuplist.h"

#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/forms/messagemap.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

TwwPopupGrid::TwwPopupGrid(TComponent* AOwner, TwwLookupListHost* Host)
    : TwwDBLookupList(AOwner, Host)
{
    SetControlStyle(ControlStyle() + TControlStyle{csNoDesignVisible, csReplicatable});
    SetTabStop(false);
    SetTakesFocus(false);
}

bool TwwPopupGrid::CanEdit()
{
    TDataSource* Source = Host()->HostDataSource();
    if (Source == nullptr || Host()->HostLinkEditing())
        return true;
    if (!Host()->HostLinkedLookup())
        return false;
    TDataSet* Set = Source->DataSet();
    return (Set != nullptr && (Set->State() == dsEdit || Set->State() == dsInsert)) ||
           Source->AutoEdit();
}

void TwwPopupGrid::LinkActive(bool Active)
{
    if (Parent() == nullptr)
        return;
    TwwCustomDBGrid::LinkActive(Active);
    if (!DataLink()->Active())
        return;
    if (ValueField(0) == nullptr)
        UpdateLookupFields(true);
    if (!Host()->HostCustomSearchRunning()) {
        SetValue("");
        Host()->DataChange();
    }
}

void TwwPopupGrid::CreateParams(TCreateParams& Params)
{
    TwwDBLookupList::CreateParams(Params);
    Params.Style |= WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | (Params.ExStyle & WS_EX_RIGHT);
    Params.WindowClass.Style |= CS_SAVEBITS;
}

void TwwPopupGrid::CreateWnd()
{
    TwwDBLookupList::CreateWnd();
    if (ComponentState().Contains(csDesigning))
        return;
    ::SetParent(Handle(), 0);
    // Painted as focused: the focus itself stays with the combo.
    DefWindowProc(Handle(), WM_SETFOCUS, 0, 0);
    // Made again while dropping down (scroll bars changed): the edit keeps what was typed.
    if (!Host()->HostDroppingDown())
        Host()->DataChange();
}

void TwwPopupGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    Host()->EditDataSet();
    TwwDBLookupList::MouseDown(Button, Shift, X, Y);
}

void TwwPopupGrid::WMLButtonUp(TMessage& Message)
{
    Inherited(Message);
    Host()->CloseUp(true);
}

void TwwPopupGrid::WMMouseActivate(TMessage& Message)
{
    // A click in the list leaves the form active and the focus in the combo.
    Message.Result = MA_NOACTIVATE;
}

const TMessageMap& TwwPopupGrid::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwPopupGrid::WMLButtonUp>(WM_LBUTTONUP),
        OnMessage<&TwwPopupGrid::WMMouseActivate>(WM_MOUSEACTIVATE),
    });
    static constexpr TMessageMap Map{Handlers, &TwwDBLookupList::ClassMessageMap};
    return Map;
}
