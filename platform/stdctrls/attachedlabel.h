// platform/stdctrls/attachedlabel.h: a label attached to a control, which sits at offsets from
// the control and follows it. TAttachedLabelInfo holds the offsets and whether the control has
// a label; TLabelAttachment is the label's side (its control, and reporting to it);
// TAttachedLabelSide is the control's side (its label, placed at the offsets). Each family of
// controls adds when labels are made and the numbers of the messages a label sends.
#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/rtl/component.h"
#include "platform/rtl/object.h"
#include "platform/stdctrls/label.h"
#include "platform/ui/messages.h"

#include <functional>
#include <memory>

// The label's left stands OffsetX from the control's left, its bottom OffsetY from the
// control's top.
class TAttachedLabelInfo : public TPersistent {
public:
    int OffsetX() const { return FOffsetX; }
    void SetOffsetX(int Value) { SetOffsets(Value, FOffsetY); }
    int OffsetY() const { return FOffsetY; }
    void SetOffsetY(int Value) { SetOffsets(FOffsetX, Value); }
    // Both at once: OnPositionChange fires once, and only when either differs.
    void SetOffsets(int X, int Y);
    // Records the offsets without OnPositionChange.
    void StoreOffsets(int X, int Y);
    bool Visible() const { return FVisible; }
    // A change calls VisibleChanged.
    void SetVisible(bool Value);
    // Records Value without VisibleChanged (the control was given a label, or lost it).
    void StoreVisible(bool Value) { FVisible = Value; }

    // Set by the owning control.
    std::function<void()> OnPositionChange;

protected:
    virtual void VisibleChanged() = 0;

private:
    int FOffsetX = 0;
    int FOffsetY = 0;
    bool FVisible = false;
};

// What a label tells its control: that it has this label (AssignMessage, sent, the label in the
// long parameter), and to take the label's present place as the offsets (RecordMessage, posted).
class TLabelAttachment {
public:
    TLabelAttachment(TCustomLabel* Label, UINT AssignMessage, UINT RecordMessage);

    TWinControl* Control() const { return FControl; }
    void SetControl(TWinControl* Value);
    // Only while the label is neither loading nor being destroyed, and when the control is one of
    // the components of the label's form (or, without one, of its owner). True when it told it.
    bool Report();

private:
    TCustomLabel* FLabel;
    UINT FAssignMessage;
    UINT FRecordMessage;
    TComponentRef<TWinControl> FControl;
};

// The control's side: its info, and its label, held so that a label that goes is forgotten
// (unless its form is being destroyed the control then has none).
template <class TLabelClass, class TInfo>
class TAttachedLabelSide {
public:
    explicit TAttachedLabelSide(TWinControl* Control)
        : FControl(Control), FInfo(std::make_unique<TInfo>())
    {
    }
    TAttachedLabelSide(const TAttachedLabelSide&) = delete;
    TAttachedLabelSide& operator=(const TAttachedLabelSide&) = delete;

    TWinControl* Control() const { return FControl; }
    TInfo* Info() const { return FInfo.get(); }
    TLabelClass* Label() const { return FLabel; }
    // Takes Label (nil: none) as the control's label.
    void Adopt(TLabelClass* Label)
    {
        FLabel = Label;
        FInfo->ALabel = Label;
    }
    // Forgets the label and frees it.
    void FreeLabel()
    {
        TLabelClass* Label = FLabel;
        Adopt(nullptr);
        delete Label;
    }
    // Puts the label at the stored offsets (when it is shown, exists, has a parent and the
    // control is not loading).
    void PositionLabel()
    {
        TLabelClass* Label = FLabel;
        if (!FInfo->Visible() || Label == nullptr || Label->Parent() == nullptr || Loading())
            return;
        Label->SetBounds(FControl->Left() + FInfo->OffsetX(),
                         FControl->Top() + FInfo->OffsetY() - Label->Height(), Label->Width(),
                         Label->Height());
    }
    // The control moved: the label follows unless it stands at the offsets already.
    void FollowControl()
    {
        TLabelClass* Label = FLabel;
        if (!FInfo->Visible() || Label == nullptr || Label->Parent() == nullptr || Loading())
            return;
        if (Label->Left() - FControl->Left() != FInfo->OffsetX() ||
            Label->Top() + Label->Height() - FControl->Top() != FInfo->OffsetY())
            PositionLabel();
    }
    // The label's present place becomes the offsets.
    void RecordPosition()
    {
        TLabelClass* Label = FLabel;
        FInfo->SetOffsets(Label->Left() - FControl->Left(),
                          Label->Top() + Label->Height() - FControl->Top());
    }
    bool Loading() const { return FControl->ComponentState().Contains(csLoading); }

private:
    void Forget()
    {
        FInfo->ALabel = nullptr;
        const TCustomForm* Form = GetParentForm(FControl);
        if (Form == nullptr || !Form->ComponentState().Contains(csDestroying))
            FInfo->StoreVisible(false);
    }

    TWinControl* FControl;
    std::unique_ptr<TInfo> FInfo;
    TComponentRef<TLabelClass> FLabel{FControl, [this] { Forget(); }};
};
