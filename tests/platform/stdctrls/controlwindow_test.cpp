// The messages the window classes answer alike (TFrameMessages): each goes to the handler of its
// usual name in whichever of its shapes the class has, with what the message carries; a class
// without the handler gets no answer, so that its own procedure answers.
#include "tests/platform/stdctrls/stdctrlstest.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/stdctrls/controlwindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// What a window's handler wrote down: its name and what it was given.
struct TFrameNotes {
    // Base of the fake windows: holds the handle that the dispatcher may use, and Called keeps
    // what the last handler noted.
    explicit TFrameNotes(HWND AWnd) : Wnd(AWnd) {}

    // Writes "Name Given" into Called and returns Answer unchanged, so a test sees which handler
    // ran, with what value, and that its result is what the dispatcher returns.
    LRESULT Note(const std::string& Name, long long Given, LRESULT Answer)
    {
        Called = Name + " " + std::to_string(Given);
        return Answer;
    }

    HWND Wnd;
    std::string Called;
};

// Each handler answers a number of its own.
class TFrameFirstShapes : public TFrameNotes {
    // The handlers are private, so only the dispatcher, as a friend, can call them.
    friend struct ::TFrameMessages;

public:
    using TFrameNotes::TFrameNotes;

private:
    LRESULT WMCreate(UINT, WPARAM WParam, LPARAM) { return Note("WMCreate", WParam, 11); }
    LRESULT WMDestroy(UINT, WPARAM WParam, LPARAM) { return Note("WMDestroy", WParam, 12); }
    LRESULT WMSize(UINT, WPARAM, LPARAM LParam) { return Note("WMSize", LParam, 13); }
    void Paint(HDC, const TRect& Area) { Note("Paint", Area.Width(), 0); }
    LRESULT WMEnable(WPARAM Enabled) { return Note("WMEnable", Enabled, 14); }
    // One handler for both focus messages, told apart by Gained: 1 for WM_SETFOCUS and 0 for
    // WM_KILLFOCUS.
    LRESULT WMFocus(bool Gained) { return Note("WMFocus", Gained, 15); }
    LRESULT WMCancelMode() { return Note("WMCancelMode", 0, 16); }
    LRESULT WMSetFont(WPARAM Font) { return Note("WMSetFont", Font, 17); }
    LRESULT KeyDown(WPARAM Key) { return Note("KeyDown", Key, 18); }
    // Takes a byte, so WM_CHAR with 0x141 arrives as 0x41, noted as 65.
    LRESULT Char(unsigned char C) { return Note("Char", C, 19); }
    LRESULT WMMouseMove(LPARAM Where) { return Note("WMMouseMove", Where, 20); }
    LRESULT WMLButtonUp() { return Note("WMLButtonUp", 0, 21); }
    LRESULT WMCaptureChanged() { return Note("WMCaptureChanged", 0, 22); }
    LRESULT WMTimer(WPARAM Timer) { return Note("WMTimer", Timer, 23); }
    LRESULT WMMouseWheel(WPARAM Delta) { return Note("WMMouseWheel", Delta, 24); }
    LRESULT WMVScroll(WPARAM Code) { return Note("WMVScroll", Code, 25); }
    LRESULT WMHScroll(WPARAM Code) { return Note("WMHScroll", Code, 26); }
};

// The other shapes some classes give the same handlers.
class TFrameSecondShapes : public TFrameNotes {
    friend struct ::TFrameMessages;

public:
    using TFrameNotes::TFrameNotes;

private:
    void Paint(HDC) { Note("Paint", 0, 0); }
    LRESULT WMEnable() { return Note("WMEnable", 0, 31); }
    LRESULT WMSetFocus() { return Note("WMSetFocus", 0, 32); }
    LRESULT WMKillFocus() { return Note("WMKillFocus", 0, 33); }
    LRESULT WMSetFont(WPARAM, LPARAM Redraw) { return Note("WMSetFont", Redraw, 34); }
    // This shape is given the new capture window from LParam, noted as 4 in the cases.
    LRESULT WMCaptureChanged(LPARAM NewCapture) { return Note("WMCaptureChanged", NewCapture, 35); }
    // Not the shapes looked for: these stay with the class's own procedure.
    LRESULT KeyDown(WPARAM Key, LPARAM KeyData) { return Note("KeyDown", Key + KeyData, 36); }
    LRESULT WMTimer(UINT Msg, WPARAM, LPARAM) { return Note("WMTimer", Msg, 37); }
};

// No handlers at all.
struct TFrameBare : TFrameNotes {
    using TFrameNotes::TFrameNotes;
};

struct TFrameCase {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    // nullopt means the dispatcher gave no answer.
    std::optional<LRESULT> Answer;
    std::string Called; // empty: no handler
};

// Each case gets a new window with a null handle, so nothing noted in one case carries into the
// next.
template <class TWindow>
void CheckFrame(const std::vector<TFrameCase>& Cases)
{
    for (const TFrameCase& Case : Cases) {
        TWindow Window(0);
        const std::optional<LRESULT> Answer =
            TFrameMessages::Answer(Window, Case.Msg, Case.WParam, Case.LParam);
        EXPECT_EQ(Answer, Case.Answer) << "message " << Case.Msg;
        EXPECT_EQ(Window.Called, Case.Called) << "message " << Case.Msg;
    }
}

} // namespace

TEST(FrameMessages, EachGoesToTheHandlerOfItsUsualName)
{
    // WM_ERASEBKGND is answered 1 without any handler being called. WM_CAPTURECHANGED is noted 0
    // here because this shape takes no value, and the button-down and dialog-code messages have no
    // handler shape and are left unanswered.
    CheckFrame<TFrameFirstShapes>({
        {WM_ERASEBKGND, 0, 0, 1, ""},
        {WM_CREATE, 5, 0, 11, "WMCreate 5"},
        {WM_DESTROY, 6, 0, 12, "WMDestroy 6"},
        {WM_SIZE, 0, 7, 13, "WMSize 7"},
        {WM_ENABLE, 1, 0, 14, "WMEnable 1"},
        {WM_SETFOCUS, 0, 0, 15, "WMFocus 1"},
        {WM_KILLFOCUS, 0, 0, 15, "WMFocus 0"},
        {WM_CANCELMODE, 0, 0, 16, "WMCancelMode 0"},
        {WM_SETFONT, 8, 1, 17, "WMSetFont 8"},
        {WM_KEYDOWN, VK_LEFT, 0, 18, "KeyDown " + std::to_string(VK_LEFT)},
        {WM_CHAR, 0x141, 0, 19, "Char 65"}, // the low byte only
        {WM_MOUSEMOVE, 0, 9, 20, "WMMouseMove 9"},
        {WM_LBUTTONUP, 0, 0, 21, "WMLButtonUp 0"},
        {WM_CAPTURECHANGED, 0, 4, 22, "WMCaptureChanged 0"},
        {WM_TIMER, 3, 0, 23, "WMTimer 3"},
        {WM_MOUSEWHEEL, 120, 0, 24, "WMMouseWheel 120"},
        {WM_VSCROLL, 2, 0, 25, "WMVScroll 2"},
        {WM_HSCROLL, 1, 0, 26, "WMHScroll 1"},
        {WM_LBUTTONDOWN, 0, 0, std::nullopt, ""},
        {WM_GETDLGCODE, 0, 0, std::nullopt, ""},
    });
}

TEST(FrameMessages, OtherShapesOfAHandlerAndShapesNotLookedFor)
{
    // The argument-free WMEnable notes 0 even though WParam is 1; the two-argument WMSetFont gets
    // the redraw flag from LParam. WM_CREATE and WM_SIZE have no handler in this class.
    CheckFrame<TFrameSecondShapes>({
        {WM_ENABLE, 1, 0, 31, "WMEnable 0"},
        {WM_SETFOCUS, 0, 0, 32, "WMSetFocus 0"},
        {WM_KILLFOCUS, 0, 0, 33, "WMKillFocus 0"},
        {WM_SETFONT, 8, 1, 34, "WMSetFont 1"},
        {WM_CAPTURECHANGED, 0, 4, 35, "WMCaptureChanged 4"},
        {WM_KEYDOWN, VK_LEFT, 0, std::nullopt, ""},
        {WM_TIMER, 3, 0, std::nullopt, ""},
        {WM_CREATE, 0, 0, std::nullopt, ""},
        {WM_SIZE, 0, 0, std::nullopt, ""},
    });
    // With no handlers at all, only the background erase is answered.
    CheckFrame<TFrameBare>({
        {WM_ERASEBKGND, 0, 0, 1, ""},
        {WM_PAINT, 0, 0, std::nullopt, ""},
        {WM_CREATE, 0, 0, std::nullopt, ""},
        {WM_SETFOCUS, 0, 0, std::nullopt, ""},
        {WM_MOUSEMOVE, 0, 0, std::nullopt, ""},
    });
}

// Painting into a given canvas: Paint gets it, and the whole client area where it takes an area.
TEST(FrameMessages, PaintGetsTheCanvasAndTheClientArea)
{
    TTestApplication App;
    // A shown form gives a real client rect, which the handler that takes an area receives.
    TForm* Form = ShownForm(&App, 120, 80);
    TRect Client;
    GetClientRect(Form->Handle(), Client);
    TRasterDevice Device(10, 10);
    TCanvas Canvas(&Device);
    const auto Given = reinterpret_cast<WPARAM>(&Canvas);

    TFrameFirstShapes WithArea(Form->Handle());
    EXPECT_EQ(TFrameMessages::Answer(WithArea, WM_PAINT, Given, 0), 0);
    // The area is the form's client width, not the 10 px of the device behind the canvas; the
    // answer is 0.
    EXPECT_EQ(WithArea.Called, "Paint " + std::to_string(Client.Width()));

    TFrameSecondShapes CanvasOnly(Form->Handle());
    EXPECT_EQ(TFrameMessages::Answer(CanvasOnly, WM_PAINT, Given, 0), 0);
    // The shape without an area notes 0, yet WM_PAINT is still answered 0.
    EXPECT_EQ(CanvasOnly.Called, "Paint 0");
    delete Form;
}
