// The window, key and mouse helpers and the arithmetic of the library's controls.
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwcommon_rects.h"
#include "platform/forms/form.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace wwcommon;

namespace wwinputtest {

// The test application sets the global Application while it lives and clears it afterwards. Each
// test declares it first, so it outlives the form and ProcessMessages has an application to run
// on.
class TTestApplication : public TApplication {
public:
    TTestApplication() : TApplication(nullptr) { Application = this; }
    ~TTestApplication() override { Application = nullptr; }
};

// A control that keeps the key messages and the keyboard state seen with them.
class TKeyRecorder : public TWinControl {
public:
    explicit TKeyRecorder(TComponent* AOwner) : TWinControl(AOwner) {}
    struct TSeen {
        UINT Msg;
        WPARAM Key;
        LPARAM Data;
    };
    std::vector<TSeen> Seen;

protected:
    // Recorded messages are still passed to the base WndProc, so the control keeps its normal
    // handling.
    void WndProc(TMessage& Message) override
    {
        if (Message.Msg == WM_KEYDOWN || Message.Msg == WM_KEYUP || Message.Msg == WM_LBUTTONUP)
            Seen.push_back({Message.Msg, Message.WParam, Message.LParam});
        TWinControl::WndProc(Message);
    }
};

} // namespace wwinputtest

using namespace wwinputtest;

TEST(WwCommonInput, TextEditingKeys)
{
    struct TCase {
        int Key;
        bool Editing;
    };
    // The codes are chosen at the edges of ranges: 45 is false but 46 is true, 47 is false, 111 is
    // true but 112 is false, and 145 is false but 146 is true.
    for (const TCase& Case : std::vector<TCase>{{8, true},
                                                {9, false},
                                                {13, false},
                                                {27, false},
                                                {32, true},
                                                {37, false},
                                                {45, false},
                                                {46, true},
                                                {47, false},
                                                {48, true},
                                                {65, true},
                                                {96, true},
                                                {111, true},
                                                {112, false},
                                                {145, false},
                                                {146, true},
                                                {186, true},
                                                {255, true}})
        EXPECT_EQ(IsTextEditingKey(Case.Key), Case.Editing) << Case.Key;
}

TEST(WwCommonInput, Arithmetic)
{
    EXPECT_EQ(LargerOf(2, 9), 9);
    EXPECT_EQ(SmallerOf(2, 9), 2);
    EXPECT_EQ(SmallerOf(-2, -9), -9);
    EXPECT_EQ(ClampValue(5, 10, 20), 10);
    EXPECT_EQ(ClampValue(15, 10, 20), 15);
    EXPECT_EQ(ClampValue(25, 10, 20), 20);
    EXPECT_EQ(ClampValue(5, 30, 20), 30); // low wins over a high below it
    EXPECT_EQ(ScaleByPixelsPerInch(10, 96), 10);
    // The scale is Value × PixelsPerInch / 96 in integers, so 10 × 120 = 1200, and 1200 / 96 =
    // 12.5, truncated to 12.
    EXPECT_EQ(ScaleByPixelsPerInch(10, 120), 12);
    EXPECT_EQ(ScaleByPixelsPerInch(7, 144), 10); // 1008 / 96, truncated
    // Width is Right minus Left, 50 − 10 = 40, and height is Bottom minus Top, 80 − 20 = 60.
    EXPECT_EQ(RectWidth(TRect{10, 20, 50, 80}), 40);
    EXPECT_EQ(RectHeight(TRect{10, 20, 50, 80}), 60);
}

TEST(WwCommonInput, WorkArea)
{
    TRect Area{};
    GetDesktopWorkArea(Area);
    TRect Expected{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &Expected, 0);
    EXPECT_EQ(Area, Expected);
    EXPECT_GT(Area.Width(), 0);
}

TEST(WwCommonInput, WindowsAndKeys)
{
    TTestApplication App;
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBounds(0, 0, 300, 200);
    auto* Box = new TKeyRecorder(Form.get());
    Box->SetParent(Form.get());
    Box->SetBounds(10, 10, 100, 100);
    auto* Child = new TKeyRecorder(Form.get());
    Child->SetParent(Box);
    Child->SetBounds(10, 10, 20, 20);
    Form->Show();

    // Clip children.
    SetWindowLong(Box->Handle(), GWL_STYLE,
                  GetWindowLong(Box->Handle(), GWL_STYLE) | LONG_PTR{WS_CLIPCHILDREN});
    RemoveClipChildren(Box);
    EXPECT_EQ(GetWindowLong(Box->Handle(), GWL_STYLE) & WS_CLIPCHILDREN, 0);

    // Children outside the client area.
    EXPECT_FALSE(HasChildOutsideClient(Box));
    // Box is 100 wide, so a child starting at x = 150 lies past the right edge.
    Child->SetBounds(150, 10, 20, 20);
    EXPECT_TRUE(HasChildOutsideClient(Box));
    // At x = −5, the child sticks out past the left edge even though most of it is inside.
    Child->SetBounds(-5, 10, 20, 20);
    EXPECT_TRUE(HasChildOutsideClient(Box));
    // A hidden child is ignored wherever it sits, and a null control gives false.
    Child->SetVisible(false);
    EXPECT_FALSE(HasChildOutsideClient(Box));
    EXPECT_FALSE(HasChildOutsideClient(nullptr));

    // A key posted with its modifier held; the keyboard state comes back as it was.
    std::array<Byte, 256> Before{};
    GetKeyboardState(Before.data());
    PostKeyWithModifier(Box->Handle(), 'A', VK_CONTROL);
    std::array<Byte, 256> After{};
    // The keyboard state is compared before and after, so PostKeyWithModifier must put back
    // whatever modifier state it changed.
    GetKeyboardState(After.data());
    EXPECT_EQ(Before, After);
    // The key messages are posted rather than sent, so nothing reaches Box until the queue is
    // pumped here.
    Application->ProcessMessages();
    ASSERT_EQ(Box->Seen.size(), 2u);
    EXPECT_EQ(Box->Seen[0].Msg, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(Box->Seen[1].Msg, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(Box->Seen[0].Key, static_cast<WPARAM>('A'));
    // For WM_KEYDOWN the low word of LParam is the repeat count, and here it is 1.
    EXPECT_EQ(Box->Seen[0].Data, 1);
    Form->Hide();
}

TEST(WwCommonInput, LButtonUpGoesToTheChildHoldingTheButton)
{
    TTestApplication App;
    auto Form = std::make_unique<TForm>(nullptr);
    auto* First = new TKeyRecorder(Form.get());
    First->SetParent(Form.get());
    auto* Second = new TKeyRecorder(Form.get());
    Second->SetParent(Form.get());
    Form->Show();
    Form->SetFocus();
    // This is asserted because the posted button-up is aimed at the screen's active form, so the
    // rest of the test needs this form to be active.
    ASSERT_EQ(Screen->ActiveForm(), Form.get());

    PostLButtonUpToActiveControl(); // nobody holds the button
    Application->ProcessMessages();
    EXPECT_TRUE(First->Seen.empty());
    EXPECT_TRUE(Second->Seen.empty());

    // Marking Second as holding the left button makes it the only receiver: First still sees
    // nothing, and Second sees exactly one WM_LBUTTONUP.
    Second->SetControlState(Second->ControlState() + TControlState{csLButtonDown});
    PostLButtonUpToActiveControl();
    Application->ProcessMessages();
    EXPECT_TRUE(First->Seen.empty());
    ASSERT_EQ(Second->Seen.size(), 1u);
    EXPECT_EQ(Second->Seen[0].Msg, static_cast<UINT>(WM_LBUTTONUP));
    Form->Hide();
}
