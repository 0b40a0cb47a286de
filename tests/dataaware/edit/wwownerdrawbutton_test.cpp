// The owner-drawn buttons' shared steps on a plain window: the window's styles with and without
// a transparent frame, a painted copy run through the button's painting, and the background left
// unerased where a copy is painted or the parent shows through.
#include "dataaware/edit/wwownerdrawbutton.h"

#include "dataaware/base/wwframe.h"
#include "platform/gfx/bitmap.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowstyles.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

namespace {

// A plain window control that carries a frame and the owner-drawn button part built on it; the
// frame is declared first because members are built in declaration order, so it exists when the
// part's constructor receives it.
class TPlainButton : public TWinControl {
public:
    explicit TPlainButton(TComponent* AOwner) : TWinControl(AOwner) {}
    TwwEditFrame Frame{this};
    TwwOwnerDrawButton Part{*this, Frame};
};

class WwOwnerDrawButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = ShownForm(&App, 200, 100);
        Button = new TPlainButton(Form);
        Button->SetParent(Form);
        Button->SetBounds(10, 10, 80, 20);
    }
    TTestApplication App;
    TForm* Form = nullptr;
    TPlainButton* Button = nullptr;
};

TEST_F(WwOwnerDrawButton, OwnerDrawnAndTransparentOnlyWithATransparentFrameInEffect)
{
    struct Case {
        bool Enabled, Transparent, ExTransparent;
    } Cases[] = {
        {false, false, false}, {false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& C : Cases) {
        Button->Frame.SetEnabled(C.Enabled);
        Button->Frame.SetTransparent(C.Transparent);
        // Fresh params on each round, with a check-box type and both redraw class bits set, so the
        // checks show AdjustParams replacing the type and clearing the bits rather than finding
        // them already so.
        TCreateParams Params;
        Params.Style = BS_CHECKBOX;
        Params.WindowClass.Style = CS_HREDRAW | CS_VREDRAW;
        Button->Part.AdjustParams(Params);
        EXPECT_EQ(Button->Part.TransparentInEffect(), C.ExTransparent);
        EXPECT_EQ((Params.ExStyle & WS_EX_TRANSPARENT) != 0, C.ExTransparent);
        EXPECT_EQ(Params.Style & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
        EXPECT_EQ(Params.WindowClass.Style & (CS_HREDRAW | CS_VREDRAW), 0u);
    }
}

TEST_F(WwOwnerDrawButton, OnlyACopyIsPaintedOnTheMessagesDeviceContext)
{
    TBitmap Picture;
    Picture.SetWidth(80);
    Picture.SetHeight(20);
    int Painted = 0;
    // The message's result starts at 7, so the 0 read back later shows PaintCopy wrote it.
    TMessage Message{WM_PAINT, reinterpret_cast<WPARAM>(Picture.Canvas()->Handle()), 0, 7};
    EXPECT_FALSE(Button->Part.PaintCopy(
        Message, [&] { ++Painted; }, true, false));
    EXPECT_EQ(Painted, 0) << "an ordinary paint is the class's own";
    // Only with csPaintCopy in the control state does PaintCopy run the painter once and report
    // the message as handled.
    Button->SetControlState(Button->ControlState() + TControlState{csPaintCopy});
    EXPECT_TRUE(Button->Part.PaintCopy(
        Message, [&] { ++Painted; }, true, false));
    EXPECT_EQ(Painted, 1);
    EXPECT_EQ(Message.Result, 0);
    // A zero WParam leaves nothing to paint on, so even with csPaintCopy set the message is left
    // to the class.
    Message.WParam = 0;
    EXPECT_FALSE(Button->Part.PaintCopy(
        Message, [&] { ++Painted; }, true, false))
        << "no device context to paint on";
}

TEST_F(WwOwnerDrawButton, TheBackgroundIsLeftForACopyOrWhereTheParentShows)
{
    TBitmap Picture;
    Picture.SetWidth(80);
    Picture.SetHeight(20);
    struct Case {
        bool Copy, ShowsParent, Left;
    } Cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const Case& C : Cases) {
        // A fresh message each round with result 7: LeaveUnerased sets it to 1 when it leaves the
        // background and otherwise does not touch it.
        TMessage Message{WM_ERASEBKGND, reinterpret_cast<WPARAM>(Picture.Canvas()->Handle()), 0, 7};
        EXPECT_EQ(Button->Part.LeaveUnerased(Message, C.Copy, C.ShowsParent), C.Left);
        EXPECT_EQ(Message.Result, C.Left ? 1 : 7);
    }
}

} // namespace
