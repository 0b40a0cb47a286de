// controls/entry/ovclabel.h: TOvcLabelInfo, where a control's attached label sits and whether
// it has one, and TOvcAttachedLabel, the label that belongs to a control and follows it.
#pragma once

#include "platform/stdctrls/attachedlabel.h"
#include "platform/stdctrls/label.h"

#include <functional>

class TOvcAttachedLabel;

// Where a control's attached label sits and whether the control has one.
class TOvcLabelInfo : public TAttachedLabelInfo {
public:
    // The offsets are stored with a form only while the label is shown.
    bool OffsetsStored() const { return Visible(); }

    TOvcAttachedLabel* ALabel = nullptr; // not owned
    // Set by the owning control: Visible changed.
    std::function<void()> OnVisibleChange;

protected:
    void VisibleChanged() override;
};

class TOvcAttachedLabel : public TLabel {
public:
    explicit TOvcAttachedLabel(TComponent* AOwner);
    // Also makes Control the label's FocusControl.
    TOvcAttachedLabel(TComponent* AOwner, TWinControl* Control);

    TWinControl* Control() const { return FAttachment.Control(); }
    void SetControl(TWinControl* Value) { FAttachment.SetControl(Value); }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Loaded() override;

private:
    // Tells the control it has this label and should take its present place as the offsets.
    TLabelAttachment FAttachment;
};
