// controls/decor/esbase.h: the caption label a library control carries and that follows it:
// TEsLabelInfo (offsets and visibility), TEsAttachedLabel (the effect label that knows its
// control) and TEsBase, the windowed control that owns such a label.
#pragma once

#include "controls/decor/eslabel.h"
#include "platform/forms/controls.h"
#include "platform/stdctrls/attachedlabel.h"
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

// Where a control's label sits and whether the control has one.
class TEsLabelInfo : public TAttachedLabelInfo {
public:
    TEsAttachedLabel* ALabel = nullptr; // owned by the form
    // Set by the owning control: a change of Visible, with the new value.
    std::function<void(bool Visible)> OnVisibleChange;

protected:
    void VisibleChanged() override;
};

// An effect label that belongs to EsControl and tells it when it was loaded or moved.
class TEsAttachedLabel : public TEsCustomLabel {
public:
    explicit TEsAttachedLabel(TComponent* AOwner);
    TEsAttachedLabel(TComponent* AOwner, TWinControl* Control);

    TWinControl* EsControl() const { return FAttachment.Control(); }
    void SetEsControl(TWinControl* Value) { FAttachment.SetControl(Value); }

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

protected:
    void Loaded() override;

private:
    // Hands the label to its control (message 1126) and asks it to take the label's place as
    // the offsets (1125, posted).
    TLabelAttachment FAttachment;
};

// A control's side of its attached label: creating and removing the label as its visibility
// changes, keeping it at the stored offsets and answering the label's three messages. TEsBase
// and the library's edit each hold one and forward their messages.
class TEsLabelSide : public TAttachedLabelSide<TEsAttachedLabel, TEsLabelInfo> {
public:
    explicit TEsLabelSide(TWinControl* Control);
    // Removes the label (visibility False) and stops listening to it.
    ~TEsLabelSide();

    void ESPositionLabel() { FollowControl(); }
    void ESRecordLabelPosition();
    void ESAssignLabel(TEsAttachedLabel* Label);

private:
    void VisibleChange(bool Visible);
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
    void PositionLabel() { FLabelSide.PositionLabel(); }

    void WMMouseWheel(TMessage& Message);
    void ESPositionLabel(TMessage& Message);
    void ESRecordLabelPosition(TMessage& Message);
    void ESAssignLabel(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TEsLabelSide FLabelSide{this};
};
