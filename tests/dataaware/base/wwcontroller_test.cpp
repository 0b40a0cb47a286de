// The controller: its owned frame and effects, the control list kept by LinkToController and
// by free notification, and the list read by name.
#include "dataaware/base/wwcontroller.h"

#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/rtl/properties.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwControllerTest {

// A graphic control that carries its own controller reference, which LinkToController reads and
// rewrites as it moves the control between lists.
class TLinkedControl : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    // Starts nil. Only LinkToController sets it in these tests, so it shows which controller's
    // list the control is in.
    TwwController* Controller = nullptr;
};

// Counts every list entry equal to the control's pointer, not just whether one exists, so a
// duplicate from linking twice would show up as 2. The list holds untyped pointers, so the control
// is compared as void*.
int CountOf(TwwController* Controller, TControl* Control)
{
    int Count = 0;
    for (int I = 0; I < Controller->ControlList()->Count(); ++I)
        Count += Controller->ControlList()->Items(I) == static_cast<void*>(Control);
    return Count;
}

TEST(WwController, OwnsAFrameOfNoControlAndEffectsOfNoButton)
{
    // Built with no owner; the frame and the button effects exist straight after construction and
    // are not yet tied to any control or button.
    TwwController Controller(nullptr);
    ASSERT_NE(Controller.Frame(), nullptr);
    EXPECT_EQ(Controller.Frame()->Control(), nullptr);
    ASSERT_NE(Controller.ButtonEffects(), nullptr);
    EXPECT_EQ(Controller.ButtonEffects()->Button(), nullptr);
    EXPECT_EQ(Controller.ControlList()->Count(), 0);
    EXPECT_EQ(ReadControlListProperty(&Controller), Controller.ControlList());
    // The property reader hands back the list only for a controller: a null component and a plain
    // TComponent both give null.
    EXPECT_EQ(ReadControlListProperty(nullptr), nullptr);
    TComponent Other(nullptr);
    EXPECT_EQ(ReadControlListProperty(&Other), nullptr);
}

TEST(WwController, LinkingMovesAControlBetweenLists)
{
    TComponent Owner(nullptr);
    // Owner owns both controllers and the control, so destroying Owner frees them all and the test
    // deletes nothing itself.
    auto* A = new TwwController(&Owner);
    auto* B = new TwwController(&Owner);
    auto* Control = new TLinkedControl(&Owner);

    // The control's own field is passed in so the call can update that reference as well as the
    // two lists.
    LinkToController(Control->Controller, A, Control);
    EXPECT_EQ(Control->Controller, A);
    EXPECT_EQ(CountOf(A, Control), 1);
    // Relinking drops the control from A's list before adding it to B, so A's count falls from 1
    // to 0.
    LinkToController(Control->Controller, B, Control);
    EXPECT_EQ(Control->Controller, B);
    EXPECT_EQ(CountOf(A, Control), 0);
    EXPECT_EQ(CountOf(B, Control), 1);
    // Again to B: nothing changes.
    LinkToController(Control->Controller, B, Control);
    EXPECT_EQ(CountOf(B, Control), 1);
    // Unlinking leaves the field nil.
    LinkToController(Control->Controller, nullptr, Control);
    EXPECT_EQ(Control->Controller, nullptr);
    EXPECT_EQ(B->ControlList()->Count(), 0);
}

TEST(WwController, AFreedControlLeavesTheList)
{
    // The controller outlives the inner block. First and Second are destroyed at its end and must
    // take themselves off the list, leaving only Kept.
    TwwController Controller(nullptr);
    TLinkedControl* Kept = nullptr;
    {
        TLinkedControl First(nullptr);
        TLinkedControl Second(nullptr);
        LinkToController(First.Controller, &Controller, &First);
        LinkToController(Second.Controller, &Controller, &Second);
        Kept = new TLinkedControl(nullptr);
        LinkToController(Kept->Controller, &Controller, Kept);
        EXPECT_EQ(Controller.ControlList()->Count(), 3);
    }
    ASSERT_EQ(Controller.ControlList()->Count(), 1);
    EXPECT_EQ(Controller.ControlList()->Items(0), static_cast<void*>(Kept));
    // Deleting the last linked control empties the list the same way.
    delete Kept;
    EXPECT_EQ(Controller.ControlList()->Count(), 0);
}

} // namespace WwControllerTest
