/*
 * An attached label: a TLabel set to size itself, take its parent's font and draw opaque, joined
 * to a control through an attachment built with two label messages. After loading and after each
 * change of bounds it reports itself through the attachment. The class registers itself by name as
 * the module starts, so stored forms can create it.
 */
#include "controls/entry/ovclabel.h"

#include "controls/entry/ovcmsgs.h"
#include "platform/forms/form.h"
#include "platform/rtl/classregistry.h"
#include "platform/ui/application.h"
#include "platform/ui/queue.h"

void TOvcLabelInfo::VisibleChanged()
{
    if (OnVisibleChange)
        OnVisibleChange();
}

TOvcAttachedLabel::TOvcAttachedLabel(TComponent* AOwner)
    : TLabel(AOwner), FAttachment(this, OM_ASSIGNLABEL, OM_RECORDLABELPOSITION)
{
    SetAutoSize(true);
    SetParentFont(true);
    SetTransparent(false);
}

TOvcAttachedLabel::TOvcAttachedLabel(TComponent* AOwner, TWinControl* Control)
    : TOvcAttachedLabel(AOwner)
{
    SetControl(Control);
    SetFocusControl(Control);
}

void TOvcAttachedLabel::Loaded()
{
    TLabel::Loaded();
    FAttachment.Report();
}

void TOvcAttachedLabel::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    TLabel::SetBounds(ALeft, ATop, AWidth, AHeight);
    // When Report returns true, pending messages are handled at once, before SetBounds returns.
    if (FAttachment.Report() && Application != nullptr)
        Application->ProcessMessages();
}

namespace {

// Forms can store attached labels: the class is known by name from the start.
const bool LabelClassRegistered = [] {
    if (GetClass("TOvcAttachedLabel") == nullptr)
        RegisterClass<TOvcAttachedLabel>();
    return true;
}();

} // namespace
