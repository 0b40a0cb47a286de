// dataaware/edit/wwdbdatetimepicker.cpp: the picker's making and unmaking, its window and its
// message map; each handler is one line into the part of the picker that does the job.
#include "dataaware/edit/wwdbdatetimepicker.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwframedraw.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/edit/wwcombogeometry.h"
#include "platform/db/datasource.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/forms/controlcanvas.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowstyles.h"

const TMessageMap& TwwDBCustomDateTimePicker::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwDBCustomDateTimePicker::WMPaint>(WM_PAINT),
        OnMessage<&TwwDBCustomDateTimePicker::WMPaste>(WM_PASTE),
        OnMessage<&TwwDBCustomDateTimePicker::WMCut>(WM_CUT),
        OnMessage<&TwwDBCustomDateTimePicker::WMSize>(WM_SIZE),
        OnMessage<&TwwDBCustomDateTimePicker::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TwwDBCustomDateTimePicker::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TwwDBCustomDateTimePicker::WMLButtonDown>(WM_LBUTTONDOWN),
        OnMessage<&TwwDBCustomDateTimePicker::WMLButtonDblClk>(WM_LBUTTONDBLCLK),
        OnMessage<&TwwDBCustomDateTimePicker::WMLButtonUp>(WM_LBUTTONUP),
        OnMessage<&TwwDBCustomDateTimePicker::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TwwDBCustomDateTimePicker::CMEnter>(CM_ENTER),
        OnMessage<&TwwDBCustomDateTimePicker::CMExit>(CM_EXIT),
        OnMessage<&TwwDBCustomDateTimePicker::CMCancelMode>(CM_CANCELMODE),
        OnMessage<&TwwDBCustomDateTimePicker::CMEnabledChanged>(CM_ENABLEDCHANGED),
        OnMessage<&TwwDBCustomDateTimePicker::CMMouseEnter>(CM_MOUSEENTER),
        OnMessage<&TwwDBCustomDateTimePicker::CMMouseLeave>(CM_MOUSELEAVE),
        OnMessage<&TwwDBCustomDateTimePicker::CMGetDataLink>(CM_GETDATALINK),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomEdit::ClassMessageMap};
    return Map;
}

TwwDBCustomDateTimePicker::TwwDBCustomDateTimePicker(TComponent* AOwner)
    : TCustomEdit(AOwner), FCalendarAttributes(std::make_unique<TwwCalendarOptions>(this)),
      FDataLink(std::make_unique<TFieldDataLink>()), FFrame(std::make_unique<TwwEditFrame>(this)),
      FInterval(std::make_unique<TwwDTInterval>())
{
    PublishDBDateTimePicker();
    DestroyCalendarMessage();
    SetControlStyle(ControlStyle() + TControlStyle{csReplicatable});
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TObject* Sender) { DataChange(Sender); };
    FDataLink->OnUpdateData = [this](TObject* Sender) { UpdateData(Sender); };

    FBtnParent = new TwwDTButtonHost(this);
    FBtnParent->SetPicker(this);
    FBtnParent->SetControlStyle(FBtnParent->ControlStyle() + TControlStyle{csReplicatable});
    FBtnParent->SetBounds(0, 0, DefaultComboContainerWidth(), 17);
    FBtnParent->SetVisible(true);
    FBtnParent->SetParent(this);
    FBtnParent->SetParentColor(true);

    FButton = new TwwDateComboButton(this);
    FButton->SetControlStyle(FButton->ControlStyle() + TControlStyle{csReplicatable});
    FButton->SetWidth(DefaultComboButtonWidth());
    FButton->SetParent(FBtnParent);
    FButton->OnClick = [this](TObject*) { ButtonClick(); };
    FButton->OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {};
    FButton->OnMouseUp = [](TObject*, TMouseButton, TShiftState, int, int) {};
    FButtonEffects = std::make_unique<TwwDTComboButtonEffects>(this, FButton);
    if (const TwwIntl* Intl = DefaultIntl())
        FEpoch = Intl->DefaultEpochYear();
    SetParentCtl3D(false);
    SetCtl3D(true);
    LayoutButton();
}

void TwwDBCustomDateTimePicker::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TCustomEdit::GetChildren(
        [this, &Proc](TComponent* Child) {
            if (Child != FBtnParent)
                Proc(Child);
        },
        Root);
}

TwwDBCustomDateTimePicker::~TwwDBCustomDateTimePicker()
{
    RemoveSharedMouseHook();
    if (FController != nullptr)
        LinkToController(FController, nullptr, this);
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

void TwwDBCustomDateTimePicker::Loaded()
{
    TCustomEdit::Loaded();
    if (FButtonWidth == 0)
        FButton->SetWidth(DefaultComboButtonWidth());
    if (Parent() != nullptr || Owner() != nullptr)
        LayoutButton();
}

void TwwDBCustomDateTimePicker::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomEdit::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    if (AComponent == DataSource())
        SetDataSource(nullptr);
    if (AComponent == FController)
        FController = nullptr;
    if (AComponent == FCalendar)
        FCalendar = nullptr;
}

void TwwDBCustomDateTimePicker::CreateParams(TCreateParams& Params)
{
    TCustomEdit::CreateParams(Params);
    Params.Style &= ~static_cast<DWORD>(ES_WANTRETURN | ES_AUTOVSCROLL);
    Params.Style |= WS_CLIPCHILDREN;
    if (BorderStyle() == bsNone)
        Params.Style |= ES_MULTILINE;
    if (FFrame->Transparent() && FFrame->IsEditFrameInEffect() && !FFocused)
        Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TwwDBCustomDateTimePicker::CreateWnd()
{
    TCustomEdit::CreateWnd();
    LayoutButton();
}

void TwwDBCustomDateTimePicker::WndProc(TMessage& Message)
{
    if (Message.Msg == DestroyCalendarMessage()) {
        if (!Focused() && FCalendar != nullptr) {
            delete FCalendar;
            FCalendar = nullptr;
        }
        return;
    }
    TCustomEdit::WndProc(Message);
}

void TwwDBCustomDateTimePicker::WMSize(TMessage& Message)
{
    Inherited(Message);
    LayoutButton();
}

void TwwDBCustomDateTimePicker::CMEnabledChanged(TMessage& Message)
{
    Inherited(Message);
    FButton->SetEnabled(Enabled());
}

void TwwDBCustomDateTimePicker::CMGetDataLink(TMessage& Message)
{
    Message.Result = reinterpret_cast<LRESULT>(FDataLink.get());
}

void TwwDBCustomDateTimePicker::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    DoMouseEnter();
}

void TwwDBCustomDateTimePicker::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    DoMouseLeave();
}

void TwwDBCustomDateTimePicker::DoMouseEnter()
{
    try {
        if (OnMouseEnter)
            OnMouseEnter(this);
    } catch (const std::exception&) {
        // the handler's failure is not the picker's
    }
}

void TwwDBCustomDateTimePicker::DoMouseLeave()
{
    try {
        if (OnMouseLeave)
            OnMouseLeave(this);
    } catch (const std::exception&) {
        // the handler's failure is not the picker's
    }
}

TwwDBDateTimePicker::TwwDBDateTimePicker(TComponent* AOwner) : TwwDBCustomDateTimePicker(AOwner) {}
