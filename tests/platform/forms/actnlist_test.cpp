// Actions: a control follows its action's caption and enabled state, a click executes it, the
// action's end clears the control's Action, and checking one action of a group unchecks the rest.
#include "platform/forms/actnlist.h"
#include "platform/forms/controls.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TClickable : public TGraphicControl {
public:
    using TGraphicControl::Click;
    using TGraphicControl::TGraphicControl;
};

TEST(ActnList, ControlFollowsItsAction)
{
    TComponent Owner(nullptr);
    auto* Action = new TAction(&Owner);
    Action->SetCaption("Go");
    auto* Control = new TClickable(&Owner);
    Control->SetAction(Action);
    EXPECT_EQ(Control->Action(), Action);
    EXPECT_EQ(Control->Caption(), "Go");
    Action->SetEnabled(false);
    EXPECT_FALSE(Control->Enabled());
    Action->SetEnabled(true);
    int Runs = 0;
    Action->OnExecute = [&](TObject*) { ++Runs; };
    Control->Click();
    EXPECT_EQ(Runs, 1);
    delete Action;
    EXPECT_EQ(Control->Action(), nullptr);
    Control->Click(); // nothing left to run
    EXPECT_EQ(Runs, 1);
}

TEST(ActnList, GroupChecksOneAndListForgetsImages)
{
    TComponent Owner(nullptr);
    auto* List = new TActionList(&Owner);
    auto* A = new TAction(&Owner);
    auto* B = new TAction(&Owner);
    A->SetActionList(List);
    B->SetActionList(List);
    A->SetGroupIndex(1);
    B->SetGroupIndex(1);
    A->SetChecked(true);
    B->SetChecked(true);
    EXPECT_FALSE(A->Checked());
    EXPECT_TRUE(B->Checked());
    EXPECT_EQ(B->Index(), 1);
    auto* Images = new TImageList(&Owner);
    List->SetImages(Images);
    delete Images;
    EXPECT_EQ(List->Images(), nullptr);
    delete List;
    EXPECT_EQ(A->ActionList(), nullptr);
}

} // namespace
