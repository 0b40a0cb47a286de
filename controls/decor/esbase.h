// controls/decor/esbase.h: the caption label a library control carries and that follows it:
// TEsLabelInfo (offsets and visibility), TEsAttachedLabel (the effect label that knows its
// control) and TEsBase, the windowed control that owns such a label.
#pragma once

#include "controls/decor/eslabel.h"
#include "platform/forms/controls.h"
#include "platform/ui/messages.h"

#include <functional>
#include <memory>

class TEsAttachedLabel;

namespace esbase {

// Sent to the control's window: bring the label back to the stored offsets (posted by the
// control after its bounds change), take the label's place as the new offsets (posted by the
// label after it was loaded or moved), and this label is yours (sent by the label, the label in
// the long parameter).
constexpr UINT ES_POSITIONLABEL = WM_USER + 100;
constexpr UINT ES_RECORDLABELPOSITION = WM_USER + 101;
constexpr UINT ES_ASSIGNLABEL = WM_USER + 102;

// The unit's own wheel event, beside the class library's.
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, Word Delta, Word XPos, Word YPos)>;

} // namespace esbase

// Where a control's label sits (its left at OffsetX from the control's left, its bottom at
// OffsetY from the control's top) and whether the control has one.
class TEsLabelInfo : public TPersistent {
public:
    int OffsetX() const { return FOffsetX; }
    void SetOffsetX(int Value);
    int OffsetY() const { return FOffsetY; }
    void SetOffsetY(int Value);
    // Both at once: the position notification fires once, and only when either differs.
    void SetOffsets(int X, int Y);
    bool Visible() const { return FVisible; }
    // A change fires the visibility notification with the new value.
    void SetVisible(bool Value);
    // Records Value without the notification (the control was given a label, or lost it).
    void StoreVisible(bool Value) { FVisible = Value; }

    TEsAttachedLabel* ALabel = nullptr; // owned by the form
    // Set by the owning control.
    std::function<void()> OnPositionChange;
    std::function<void(bool Visible)> OnVisibleChange;

private:
    int FOffsetX = 0;
    int FOffsetY = 0;
    bool FVisible = false;
};

// An effect label that belongs to EsControl and tells it when it was loaded or moved.
class TEsAttachedLabel : public TEsCustomLabel {
public:
    explicit TEsAttachedLabel(TComponent* AOwner);
    TEsAttachedLabel(TComponent* AOwner, TWinControl* Control);

    TWinControl* EsControl() const { return FEsControl; }
    void SetEsControl(TWinControl* Value);

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Hands the label to its control (message 1126) and asks it to take the label's place as
    // the offsets (1125, posted).
    void ReportToControl();

    TWinControl* FEsControl = nullptr;
};

// A control's side of its attached label: creating and removing the label as its visibility
// changes, keeping it at the stored offsets and answering the label's three messages. TEsBase
// and the library's edit each hold one and forward their free notifications and messages.
class TEsLabelSide {
public:
    explicit TEsLabelSide(TWinControl* Control);
    // Removes the label (visibility False) and stops listening to it.
    ~TEsLabelSide();
    TEsLabelSide(const TEsLabelSide&) = delete;
    TEsLabelSide& operator=(const TEsLabelSide&) = delete;

    TEsLabelInfo* Info() const { return FInfo.get(); }
    // Puts the label at the stored offsets (when it is shown, exists, has a parent and the
    // control is not loading).
    void PositionLabel();
    // The control's free notification: a removed label is forgotten, and unless its form is
    // being destroyed the control no longer has one.
    void Notification(TComponent* AComponent, TOperation Operation);
    void ESPositionLabel();
    void ESRecordLabelPosition();
    void ESAssignLabel(TEsAttachedLabel* Label);

private:
    void VisibleChange(bool Visible);
    void RemoveLabel();
    bool Loading() const { return FControl->ComponentState().Contains(csLoading); }

    TWinControl* FControl;
    std::unique_ptr<TEsLabelInfo> FInfo;
};

// A windowed control of the library with an attached label above it.
class TEsBase : public TCustomControl {
public:
    explicit TEsBase(TComponent* AOwner);
    ~TEsBase() override;

    TEsLabelInfo* EsLabelInfo() const { return FLabelSide.Info(); }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    esbase::TMouseWheelEvent OnMouseWheel;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void PositionLabel() { FLabelSide.PositionLabel(); }

    void WMMouseWheel(TMessage& Message);
    void ESPositionLabel(TMessage& Message);
    void ESRecordLabelPosition(TMessage& Message);
    void ESAssignLabel(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TEsLabelSide FLabelSide{this};
};
