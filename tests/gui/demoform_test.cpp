// The demonstration form on an X server as a person and the desktop see it: its window's class
// and title, its picture, clicks and keys reaching the control under the pointer or with the
// focus, the default button, typed and selected text on the desktop's clipboard.
#include "tests/gui/demofixture.h"

#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/ui/input.h"
#include "platform/ui/windowdc.h"

#include <memory>
#include <string>
#include <vector>

using guitest::PumpUntil;
using guitest::RunTool;

namespace {

struct TPress {
    TObject* Sender;
    int X, Y;
};

class DemoForm : public guitest::DemoFormTest {
protected:
    std::vector<TPress> Presses;
    std::vector<UINT> Crossings;
};

// The class and the caption are read back from the X server with xprop on the form's window id, so
// the test sees what the desktop sees rather than the form's own fields.
TEST_F(DemoForm, ShowsUnderItsWindowClassAndCaption)
{
    const auto Props = RunTool(Display, {"xprop", "-id", Id, "WM_CLASS", "_NET_WM_NAME"});
    ASSERT_EQ(Props.Status, 0);
    EXPECT_NE(Props.Output.find("WM_CLASS(STRING) = \"TDemoForm\", \"TDemoForm\""),
              std::string::npos)
        << Props.Output;
    EXPECT_NE(Props.Output.find("_NET_WM_NAME(UTF8_STRING) = \"Tarnwick\""), std::string::npos)
        << Props.Output;

    // Renaming after the window exists must update _NET_WM_NAME, including a non-ASCII character,
    // without recreating the window.
    Form->SetCaption("Tarnwick \xc3\xbc");
    const auto Renamed = RunTool(Display, {"xprop", "-id", Id, "_NET_WM_NAME"});
    EXPECT_NE(Renamed.Output.find("\"Tarnwick \xc3\xbc\""), std::string::npos) << Renamed.Output;
}

TEST_F(DemoForm, ScreenshotShowsTheBackBufferBeforeAndAfterRepainting)
{
    ExpectScreenShowsBackBuffer();
    // The button and the edit repaint their parts (caption, focus), presented piece by piece.
    ClickAt(Form->Button, TPoint{20, 10});
    // The button changes its caption when clicked, which repaints part of the form; the screenshot
    // is compared with the back buffer again after that.
    ASSERT_TRUE(PumpUntil([&] { return Form->Clicks() == 1; }));
    EXPECT_EQ(Form->Button->Caption(), "Clicked once");
    ExpectScreenShowsBackBuffer();
}

TEST_F(DemoForm, ClicksReachTheControlUnderThePointerAtItsClientCoordinates)
{
    const std::vector<TControl*> Controls = {Form, Form->Intro, Form->Button, Form->Prompt,
                                             Form->Edit};
    // Every control gets the same handler, so a click that lands on a parent or a neighbour shows
    // up as a wrong Sender rather than as no press at all.
    for (TControl* C : Controls)
        C->OnMouseDown = [this](TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
            Presses.push_back(TPress{Sender, X, Y});
        };
    struct TCase {
        TControl* Control;
        TPoint At;
    };
    // Each point is in the control's own client coordinates, and the handler must report it back
    // unchanged.
    const std::vector<TCase> Cases = {
        {Form, TPoint{100, 76}},      {Form->Intro, TPoint{40, 7}},  {Form->Button, TPoint{12, 9}},
        {Form->Prompt, TPoint{5, 3}}, {Form->Edit, TPoint{100, 14}},
    };
    for (const TCase& Case : Cases) {
        // Cleared per case, so that a size of exactly 1 shows the press went to one control only,
        // not to it and its parent too.
        Presses.clear();
        ClickAt(Case.Control, Case.At);
        ASSERT_TRUE(PumpUntil([&] { return !Presses.empty(); })) << Case.Control->ClassName();
        EXPECT_EQ(Presses.size(), 1u);
        EXPECT_EQ(Presses[0].Sender, Case.Control) << Case.Control->ClassName();
        EXPECT_EQ(Presses[0].X, Case.At.X) << Case.Control->ClassName();
        EXPECT_EQ(Presses[0].Y, Case.At.Y) << Case.Control->ClassName();
    }
    // Of the five clicks, only the one on Form->Button counts, so Clicks ends at 1; the last
    // click, on the edit, leaves it focused.
    EXPECT_EQ(Form->Clicks(), 1);
    EXPECT_TRUE(Form->Edit->Focused());
}

TEST_F(DemoForm, KeysGoToTheFocusedEditEnterClicksTheDefaultButtonCtrlCCopiesTheSelection)
{
    std::vector<Word> EditKeys, ButtonKeys;
    Form->Edit->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { EditKeys.push_back(Key); };
    Form->Button->OnKeyDown = [&](TObject*, Word& Key, TShiftState) { ButtonKeys.push_back(Key); };
    ClickAt(Form->Edit, TPoint{10, 10});
    ASSERT_TRUE(PumpUntil([&] { return Form->Edit->Focused(); }));

    // A keyboard whose keys carry the accented letter, which Backspace takes back whole.
    ASSERT_EQ(RunTool(Display, {"setxkbmap", "-layout", "fr"}).Status, 0);
    // Two é, then Backspace, which removes a whole accented letter and not a single byte of it, so
    // the text ends as h, é, i; Return then presses the default button.
    Keys({"h", "eacute", "eacute", "BackSpace", "i", "Return"});
    ASSERT_TRUE(PumpUntil([&] { return Form->Clicks() == 1; })) << Form->Edit->Text();
    EXPECT_EQ(Form->Edit->Text(), "h\xc3\xa9i");
    EXPECT_EQ(Form->Button->Caption(), "Clicked once");
    // OnKeyDown receives key codes, not characters: on the fr layout é comes from the key reported
    // as '2', and Return does not appear here.
    const std::vector<Word> Typed = {'H', '2', '2', VK_BACK, 'I'};
    EXPECT_EQ(EditKeys, Typed);
    // The button never sees a key, even Return: the default button is clicked while the focus
    // stays in the edit.
    EXPECT_TRUE(ButtonKeys.empty());

    // Home then Shift+End selects the whole line, and Ctrl+C puts it on the desktop clipboard,
    // which xclip reads back.
    Keys({"Home", "shift+End", "ctrl+c"});
    const auto Copied = RunTool(Display, {"xclip", "-o", "-selection", "clipboard"});
    EXPECT_EQ(Copied.Status, 0);
    EXPECT_EQ(Copied.Output, "h\xc3\xa9i");
}

TEST_F(DemoForm, PointerLeavingTheWindowLeavesTheControlUnderIt)
{
    // The previous WindowProc is kept and called last, so the button still handles every message
    // it handled before.
    const TWndMethod Inherited = Form->Button->WindowProc;
    Form->Button->WindowProc = [this, Inherited](TMessage& Message) {
        if (Message.Msg == CM_MOUSEENTER || Message.Msg == CM_MOUSELEAVE)
            Crossings.push_back(Message.Msg);
        Inherited(Message);
    };
    MoveTo(Form->Button, TPoint{20, 10});
    ASSERT_TRUE(PumpUntil([&] { return !Crossings.empty(); }));
    EXPECT_EQ(Crossings, std::vector<UINT>{CM_MOUSEENTER});
    // Negative client coordinates of the form put the pointer outside the window, so the button
    // must get CM_MOUSELEAVE.
    MoveTo(Form, TPoint{-40, -40});
    ASSERT_TRUE(PumpUntil([&] { return Crossings.size() == 2; }));
    EXPECT_EQ(Crossings.back(), UINT(CM_MOUSELEAVE));
}

} // namespace
