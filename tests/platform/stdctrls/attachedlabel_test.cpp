// Attached labels: the control's side forgets a label that goes and keeps it at the offsets; the
// label's side reports to its control and lets go of it when it goes.
#include "tests/platform/stdctrls/stdctrlstest.h"

#include "platform/stdctrls/attachedlabel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The label's attachment is built with these two numbers; TProbeControl treats a message of
// AssignMessage as a label reporting, with the label in LParam.
constexpr UINT AssignMessage = WM_USER + 1;
constexpr UINT RecordMessage = WM_USER + 2;

// Counts VisibleChanged calls, so a test can tell a stored change apart from a notified one.
class TProbeInfo : public TAttachedLabelInfo {
public:
    class TProbeLabel* ALabel = nullptr;
    int VisibleChanges = 0;

protected:
    void VisibleChanged() override { ++VisibleChanges; }
};

class TProbeLabel : public TLabel {
public:
    explicit TProbeLabel(TComponent* AOwner)
        : TLabel(AOwner), Attachment(this, AssignMessage, RecordMessage)
    {
        // Turning off auto size keeps the 30 x 10 bounds from MakeParts, which the offset
        // arithmetic relies on.
        SetAutoSize(false);
    }
    TLabelAttachment Attachment;
};

// Records the labels that report to it.
class TProbeControl : public TWinControl {
public:
    explicit TProbeControl(TComponent* AOwner) : TWinControl(AOwner) {}
    void WndProc(TMessage& Message) override
    {
        // The label is recorded before the message passes on to the base handling.
        if (Message.Msg == AssignMessage)
            Assigned.push_back(reinterpret_cast<TProbeLabel*>(Message.LParam));
        TWinControl::WndProc(Message);
    }

    TAttachedLabelSide<TProbeLabel, TProbeInfo> Side{this};
    std::vector<TProbeLabel*> Assigned;
};

struct TParts {
    TForm* Form;
    TProbeControl* Control;
    TProbeLabel* Label;
};

// The control sits at (50, 60), 80 x 20, and the label at (0, 0), 30 x 10, both on the same shown
// form.
TParts MakeParts(TApplication* App)
{
    TForm* Form = ShownForm(App);
    auto* Control = new TProbeControl(Form);
    Control->SetParent(Form);
    Control->SetBounds(50, 60, 80, 20);
    auto* Label = new TProbeLabel(Form);
    Label->SetParent(Form);
    Label->SetBounds(0, 0, 30, 10);
    return {Form, Control, Label};
}

} // namespace

TEST(AttachedLabel, AFreedLabelIsForgottenAndTheControlHasNone)
{
    TTestApplication App;
    const TParts P = MakeParts(&App);
    P.Control->Side.Adopt(P.Label);
    P.Control->Side.Info()->StoreVisible(true);
    // Freeing the label must clear the side's label, the info's ALabel and its visible flag, all
    // without a VisibleChanged call.
    delete P.Label;
    EXPECT_EQ(P.Control->Side.Label(), nullptr);
    EXPECT_EQ(P.Control->Side.Info()->ALabel, nullptr);
    EXPECT_FALSE(P.Control->Side.Info()->Visible());
    EXPECT_EQ(P.Control->Side.Info()->VisibleChanges, 0);
}

// The control took another label; the first one still refers to the control and must hear of
// its end.
TEST(AttachedLabel, ALabelTheControlLetGoOfStillLetsGoOfTheControl)
{
    TTestApplication App;
    const TParts P = MakeParts(&App);
    auto* Second = new TProbeLabel(P.Form);
    P.Label->Attachment.SetControl(P.Control);
    P.Control->Side.Adopt(P.Label);
    P.Control->Side.Adopt(Second);
    // The first label still points at the control after Adopt(Second), and freeing the control
    // must clear that pointer.
    delete P.Control;
    EXPECT_EQ(P.Label->Attachment.Control(), nullptr);
}

TEST(AttachedLabel, TheLabelStandsAtTheOffsetsAndTheyFollowIt)
{
    TTestApplication App;
    const TParts P = MakeParts(&App);
    TAttachedLabelSide<TProbeLabel, TProbeInfo>& Side = P.Control->Side;
    Side.Adopt(P.Label);
    Side.Info()->StoreVisible(true);
    Side.Info()->StoreOffsets(5, -2);
    Side.PositionLabel();
    // The label's left edge is the control's left plus OffsetX (50 + 5 = 55), and its bottom is
    // the control's top plus OffsetY (60 - 2), so its top is 60 - 2 - 10.
    EXPECT_EQ(P.Label->BoundsRect(), Bounds(55, 60 - 2 - 10, 30, 10));
    P.Control->SetBounds(70, 90, 80, 20);
    Side.FollowControl();
    EXPECT_EQ(P.Label->BoundsRect(), Bounds(75, 90 - 2 - 10, 30, 10));
    P.Label->SetBounds(60, 40, 30, 10);
    // Offsets are recovered from the moved label: X is 60 - 70 = -10, and Y is the label's bottom
    // 50 minus the control's top 90, which is -40.
    Side.RecordPosition();
    EXPECT_EQ(Side.Info()->OffsetX(), -10);
    EXPECT_EQ(Side.Info()->OffsetY(), 40 + 10 - 90);
}

TEST(AttachedLabel, ALabelReportsOnlyToAControlOfItsForm)
{
    TTestApplication App;
    const TParts P = MakeParts(&App);
    EXPECT_FALSE(P.Label->Attachment.Report()); // no control yet
    TProbeControl Stranger(nullptr);
    P.Label->Attachment.SetControl(&Stranger);
    // Stranger belongs to no form, so Report fails and sends it nothing.
    EXPECT_FALSE(P.Label->Attachment.Report());
    EXPECT_TRUE(Stranger.Assigned.empty());
    P.Label->Attachment.SetControl(P.Control);
    EXPECT_TRUE(P.Label->Attachment.Report());
    EXPECT_EQ(P.Control->Assigned, (std::vector<TProbeLabel*>{P.Label}));
}
