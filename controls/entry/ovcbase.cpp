/*
 * Implements the shared behaviour of the entry controls: an optional label created on the parent
 * form and kept beside the control, enter and exit events delayed by posting custom messages, a
 * library wheel event, and linking TOvcCustomControlEx to a TOvcController found on its form.
 * Window messages reach the handlers through ClassMessageMap. Focus and bounds changes post OM_
 * messages, so the follow-up work runs after the current message has finished. Label state lives
 * in FLabelSide, and LabelInfo's callbacks lead back into LabelVisibleChange and PositionLabel.
 * FAssigningLabel stops a new label from being created while OMAssignLabel adopts one that already
 * exists.
 */
#include "controls/entry/ovcbase.h"

#include "controls/entry/ovccontroller.h"
#include "controls/entry/ovcexcpt.h"
#include "controls/entry/ovcmisc.h"
#include "controls/entry/ovcmsgs.h"
#include "controls/entry/ovcsrmgr.h"
#include "platform/forms/form.h"
#include "platform/rtl/properties.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

namespace {

void PublishBaseControls()
{
    // The static initializer runs the registration once per process, however many controls are
    // constructed; the value of Done carries no information.
    static const bool Done = [] {
        TPublished<TOvcLabelInfo>()
            .Property("OffsetX", &TOvcLabelInfo::OffsetX, &TOvcLabelInfo::SetOffsetX)
            .Stored(&TOvcLabelInfo::OffsetsStored)
            .Property("OffsetY", &TOvcLabelInfo::OffsetY, &TOvcLabelInfo::SetOffsetY)
            .Stored(&TOvcLabelInfo::OffsetsStored)
            .Property("Visible", &TOvcLabelInfo::Visible, &TOvcLabelInfo::SetVisible)
            .Default(false);
        TPublished<TOvcAttachedLabel>().Property("Control", &TOvcAttachedLabel::Control,
                                                 &TOvcAttachedLabel::SetControl);
        TPublished<TOvcCustomControl>()
            .Property("About", &TOvcCustomControl::About, &TOvcCustomControl::SetAbout)
            .Stored(false)
            .Property("LabelInfo", &TOvcCustomControl::LabelInfo)
            .Field("AfterEnter", &TOvcCustomControl::AfterEnter, "TNotifyEvent")
            .Field("AfterExit", &TOvcCustomControl::AfterExit, "TNotifyEvent");
        TPublished<TOvcCustomControlEx>().Property("Controller", &TOvcCustomControlEx::Controller,
                                                   &TOvcCustomControlEx::SetController);
        return true;
    }();
    (void)Done;
}

} // namespace

TOvcCustomControl::TOvcCustomControl(TComponent* AOwner) : TCustomControl(AOwner)
{
    PublishBaseControls();
    // Visibility changes made through LabelInfo create or free the label, and offset changes
    // reposition it, both on this control.
    LabelInfo()->OnVisibleChange = [this] { LabelVisibleChange(); };
    LabelInfo()->OnPositionChange = [this] { PositionLabel(); };
}

TOvcCustomControl::~TOvcCustomControl()
{
    // The label is hidden through LabelInfo first, so its Visible flag no longer reports a label,
    // and is then freed directly.
    LabelInfo()->SetVisible(false);
    FLabelSide.FreeLabel();
}

TOvcAttachedLabel* TOvcCustomControl::AttachedLabel() const
{
    if (!LabelInfo()->Visible())
        throw Exception(LibraryString(30244));
    return LabelInfo()->ALabel;
}

void TOvcCustomControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // PostMessage needs a window handle; the label moves only when the posted message is handled,
    // after the new bounds are in place.
    if (HandleAllocated())
        PostMessage(Handle(), OM_POSITIONLABEL, 0, 0);
}

void TOvcCustomControl::DoMouseWheel(TShiftState Shift, Word Delta, Word XPos, Word YPos)
{
    if (OnMouseWheel)
        OnMouseWheel(this, Shift, Delta, XPos, YPos);
}

void TOvcCustomControl::LabelVisibleChange()
{
    // OMAssignLabel sets this flag while it marks an adopted label as visible, so no second label
    // is created in its place.
    if (FAssigningLabel)
        return;
    if (LabelInfo()->Visible())
        CreateLabel();
    else
        FLabelSide.FreeLabel();
}

void TOvcCustomControl::CreateLabel()
{
    // No label is made while the control is being loaded, or before it sits on a form, because the
    // form becomes the label's owner.
    if (Loading())
        return;
    TCustomForm* Form = GetParentForm(this);
    if (Form == nullptr)
        return;
    // Any earlier label is released before the new one is adopted, so the control never holds two.
    FLabelSide.FreeLabel();
    auto* Label = new TOvcAttachedLabel(Form, this);
    FLabelSide.Adopt(Label);
    Label->SetParent(Parent());
    // A control named Edit1 gets Edit1Label unless that name is already taken on the form.
    const std::string Name = UniqueComponentName(Form, this->Name() + "Label");
    Label->SetName(Name);
    Label->SetCaption(Name);
    // Resetting the stored offsets to zero makes PositionLabel place the new label from zero
    // offsets rather than from values left by an earlier label.
    LabelInfo()->StoreOffsets(0, 0);
    PositionLabel();
    Label->BringToFront();
    Label->SetAutoSize(true);
}

const TMessageMap& TOvcCustomControl::ClassMessageMap()
{
    // The handlers are sorted at compile time, and the map links to TCustomControl's map as its
    // parent.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TOvcCustomControl::WMSetFocus>(WM_SETFOCUS),
        OnMessage<&TOvcCustomControl::WMKillFocus>(WM_KILLFOCUS),
        OnMessage<&TOvcCustomControl::WMMouseWheel>(WM_MOUSEWHEEL),
        OnMessage<&TOvcCustomControl::CMVisibleChanged>(CM_VISIBLECHANGED),
        OnMessage<&TOvcCustomControl::OMAfterEnter>(OM_AFTERENTER),
        OnMessage<&TOvcCustomControl::OMAfterExit>(OM_AFTEREXIT),
        OnMessage<&TOvcCustomControl::OMPositionLabel>(OM_POSITIONLABEL),
        OnMessage<&TOvcCustomControl::OMRecordLabelPosition>(OM_RECORDLABELPOSITION),
        OnMessage<&TOvcCustomControl::OMAssignLabel>(OM_ASSIGNLABEL),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomControl::ClassMessageMap};
    return Map;
}

void TOvcCustomControl::WMSetFocus(TMessage& Message)
{
    Inherited(Message);
    // AfterEnter runs from the posted OM_AFTERENTER, after the focus change has finished.
    PostMessage(Handle(), OM_AFTERENTER, 0, 0);
}

void TOvcCustomControl::WMKillFocus(TMessage& Message)
{
    Inherited(Message);
    // The post is skipped when the window has no handle.
    if (HandleAllocated())
        PostMessage(Handle(), OM_AFTEREXIT, 0, 0);
}

void TOvcCustomControl::WMMouseWheel(TMessage& Message)
{
    Inherited(Message);
    // The low word of WParam holds the key flags and its high word the wheel delta; the low and
    // high words of LParam are X and Y, so LParam 0x00C80064 gives X 100 and Y 200.
    DoMouseWheel(KeysToShiftState(LoWord(Message.WParam)),
                 static_cast<Word>(HiWord(Message.WParam)),
                 static_cast<Word>(LoWord(static_cast<std::uintptr_t>(Message.LParam))),
                 static_cast<Word>(HiWord(static_cast<std::uintptr_t>(Message.LParam))));
}

void TOvcCustomControl::CMVisibleChanged(TMessage& Message)
{
    Inherited(Message);
    // The label follows the control's visibility only when one is shown and exists, and not while
    // loading.
    if (LabelInfo()->Visible() && LabelInfo()->ALabel != nullptr && !Loading())
        LabelInfo()->ALabel->SetVisible(Visible());
}

void TOvcCustomControl::OMAfterEnter(TMessage&)
{
    if (AfterEnter)
        AfterEnter(this);
}

void TOvcCustomControl::OMAfterExit(TMessage&)
{
    if (AfterExit)
        AfterExit(this);
}

void TOvcCustomControl::OMPositionLabel(TMessage&)
{
    FLabelSide.FollowControl();
}

void TOvcCustomControl::OMRecordLabelPosition(TMessage&)
{
    if (FLabelSide.Label() != nullptr)
        FLabelSide.RecordPosition();
}

void TOvcCustomControl::OMAssignLabel(TMessage& Message)
{
    // LParam carries the pointer to the label that the sender has already created.
    auto* Label = reinterpret_cast<TOvcAttachedLabel*>(Message.LParam);
    if (Label != FLabelSide.Label())
        FLabelSide.Adopt(Label);
    // The label exists already: only record that it is shown.
    FAssigningLabel = true;
    LabelInfo()->SetVisible(true);
    FAssigningLabel = false;
}

void TOvcCustomControlEx::SetController(TOvcController* Value)
{
    if (Value == FController)
        return;
    FController = Value;
}

void TOvcCustomControlEx::CreateWnd()
{
    TCustomForm* Form = GetParentForm(this);
    // The search for a controller happens only when none is set and the form has finished loading.
    if (FController == nullptr && Form != nullptr && !Form->ComponentState().Contains(csLoading)) {
        for (int I = 0; I < Form->ComponentCount(); ++I)
            if (auto* C = dynamic_cast<TOvcController*>(Form->Components(I))) {
                SetController(C);
                break;
            }
        // At design time a missing controller is tolerated; at run time window creation fails with
        // ENoControllerAssigned.
        if (FController == nullptr && !Form->ComponentState().Contains(csDesigning))
            throw ENoControllerAssigned();
    }
    TOvcCustomControl::CreateWnd();
}

void TOvcCustomControlEx::Notification(TComponent* AComponent, TOperation Operation)
{
    TOvcCustomControl::Notification(AComponent, Operation);
    // A TOvcController inserted later is taken only while no controller is set yet.
    if (Operation == opInsert && FController == nullptr)
        if (auto* C = dynamic_cast<TOvcController*>(AComponent))
            SetController(C);
}
