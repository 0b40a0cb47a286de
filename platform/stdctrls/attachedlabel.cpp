/*
 * Keeps a label's offsets from its control and reports changes to them. It also lets a label tell
 * its control that it belongs to it. Offsets set through SetOffsets notify the owning control;
 * StoreOffsets does not. Report checks the label's state, then finds the control among its form's
 * components before sending anything.
 */
#include "platform/stdctrls/attachedlabel.h"

#include "platform/ui/queue.h"

void TAttachedLabelInfo::SetOffsets(int X, int Y)
{
    // If neither offset changed, nothing is stored or reported.
    if (X == FOffsetX && Y == FOffsetY)
        return;
    StoreOffsets(X, Y);
    if (OnPositionChange)
        OnPositionChange();
}

void TAttachedLabelInfo::StoreOffsets(int X, int Y)
{
    FOffsetX = X;
    FOffsetY = Y;
}

void TAttachedLabelInfo::SetVisible(bool Value)
{
    if (Value == FVisible)
        return;
    FVisible = Value;
    VisibleChanged();
}

TLabelAttachment::TLabelAttachment(TCustomLabel* Label, UINT AssignMessage, UINT RecordMessage)
    : FLabel(Label), FAssignMessage(AssignMessage), FRecordMessage(RecordMessage), FControl(Label)
{
}

void TLabelAttachment::SetControl(TWinControl* Value)
{
    if (Value != FControl)
        FControl = Value;
}

bool TLabelAttachment::Report()
{
    if (FControl == nullptr || FLabel->ComponentState().Contains(csLoading) ||
        FLabel->ComponentState().Contains(csDestroying))
        return false;
    TComponent* Form = GetParentForm(FLabel);
    if (Form == nullptr)
        Form = FLabel->Owner();
    if (Form == nullptr)
        return false;
    bool Found = false;
    // A linear search that stops at the first match.
    for (int I = 0; I < Form->ComponentCount() && !Found; ++I)
        Found = Form->Components(I) == FControl;
    if (!Found)
        return false;
    // The assign message is delivered at once through Perform. The record message is queued, so
    // the control takes the offsets only after the current message handling.
    FControl->Perform(FAssignMessage, 0, reinterpret_cast<LPARAM>(FLabel));
    PostMessage(FControl->Handle(), FRecordMessage, 0, 0);
    return true;
}
