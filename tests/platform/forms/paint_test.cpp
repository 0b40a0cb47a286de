// The paint pipeline: update areas, WM_PAINT in its place in the queue, BeginPaint's clip and
// offset, controls painting into their form's back buffer.
#include "tests/platform/forms/formstest.h"

#include "platform/gfx/recordingdevice.h"
#include "platform/loop/virtualtime.h"
#include "platform/ui/displaydriver.h"
#include "platform/ui/headless/headlessdriver.h"
#include "platform/ui/timers.h"
#include "platform/ui/windowdc.h"

#include <gtest/gtest.h>

namespace {

// A raw window that logs the messages it gets and validates on WM_PAINT.
struct TPaintLog {
    // Each entry pairs a window with a message, in order of arrival; only WM_PAINT, WM_USER and
    // WM_TIMER are kept, so other traffic can't upset the expected sequences.
    std::vector<std::pair<HWND, UINT>> Seen;
    // The class is registered only on the first call, because GetClassInfo finds it afterwards.
    // The lambda holds this, so the log must outlive every window it makes.
    HWND Make(DWORD Style, HWND Parent, const TRect& R)
    {
        TWndClass Class;
        if (!GetClassInfo("TPaintLogWindow", Class)) {
            Class.ClassName = "TPaintLogWindow";
            RegisterClass(Class);
        }
        const HWND Wnd = CreateWindowEx(0, "TPaintLogWindow", "", Style, R.Left, R.Top, R.Width(),
                                        R.Height(), Parent);
        SetWindowProc(Wnd, [this](HWND W, UINT Msg, WPARAM WP, LPARAM LP) -> LRESULT {
            if (Msg == WM_PAINT || Msg == WM_USER || Msg == WM_TIMER)
                Seen.emplace_back(W, Msg);
            // Logging never replaces the default handling: every message, the logged ones
            // included, goes on to DefWindowProc.
            return DefWindowProc(W, Msg, WP, LP);
        });
        return Wnd;
    }
};

// Dispatches until PeekMessage finds nothing left, so all that is queued, posted, due or invalid
// is handled before it returns.
void PumpQueue()
{
    TMsg Msg;
    while (PeekMessage(Msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(Msg);
}

// Gathers a pointer to each recorded call, so the tests can loop over them and read their clips,
// points and state.
std::vector<const TRecordingDevice::TCall*> Drawing(const TRecordingDevice& Device)
{
    std::vector<const TRecordingDevice::TCall*> Calls;
    for (const auto& Call : Device.Calls())
        Calls.push_back(&Call);
    return Calls;
}

// Edges are inclusive: an Inner equal to Outer counts as inside.
bool Inside(const TRect& Inner, const TRect& Outer)
{
    return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
           Inner.Bottom <= Outer.Bottom;
}

} // namespace

TEST(Paint, PaintComesAfterPostedMessagesAndBeforeTimersParentsFirst)
{
    TVirtualTime Time;
    TTestApplication App;
    TPaintLog Log;
    const HWND Top = Log.Make(WS_POPUP | WS_VISIBLE, 0, Bounds(0, 0, 100, 100));
    const HWND Child = Log.Make(WS_CHILD | WS_VISIBLE, Top, Bounds(10, 10, 20, 20));
    // Drops the messages caused by creating and showing the windows, so only what follows is
    // compared.
    PumpQueue();
    Log.Seen.clear();

    // The timer is due after 1 ms; Time.Advance(5) below makes it due without real waiting.
    SetTimer(Top, 1, 1);
    // The child is invalidated before its parent, yet Expected puts Top's WM_PAINT first: parents
    // paint before children, whatever the order of invalidation.
    InvalidateRect(Child, nullptr, true);
    InvalidateRect(Top, nullptr, true);
    // Posted after both invalidations, yet expected first: posted messages come before WM_PAINT,
    // and WM_TIMER comes last.
    PostMessage(Top, WM_USER, 0, 0);
    Time.Advance(5);
    PumpQueue();
    const std::vector<std::pair<HWND, UINT>> Expected = {
        {Top, WM_USER}, {Top, WM_PAINT}, {Child, WM_PAINT}, {Top, WM_TIMER}};
    EXPECT_EQ(Log.Seen, Expected);
    KillTimer(Top, 1);
    DestroyWindow(Top);
}

TEST(Paint, UpdateAreaAddsAndSubtractsRectangles)
{
    TTestApplication App;
    TPaintLog Log;
    const HWND Wnd = Log.Make(WS_POPUP, 0, Bounds(0, 0, 100, 100));
    // Empties the update area, so the box below comes from A and B alone.
    ValidateRect(Wnd, nullptr);
    const TRect A = Rect(10, 10, 50, 50), B = Rect(30, 30, 200, 60), Cut = Rect(0, 0, 100, 40);
    InvalidateRect(Wnd, &A, false);
    InvalidateRect(Wnd, &B, false); // clipped to the client area
    TRect Box;
    ASSERT_TRUE(GetUpdateRect(Wnd, &Box));
    EXPECT_EQ(Box, Rect(10, 10, 100, 60));
    ValidateRect(Wnd, &Cut);
    ASSERT_TRUE(GetUpdateRect(Wnd, &Box));
    // The union of A and the clipped B, (10,10,100,60), loses every row above 40. That leaves
    // (10,40,50,50) from A and (30,40,100,60) from B, whose outer box is checked here.
    EXPECT_EQ(Box, Rect(10, 40, 100, 60));
    int Area = 0;
    for (const TRect& R : GetUpdateRects(Wnd))
        Area += R.Width() * R.Height();
    // The area is 400 + 1400, less the 200 of (30,40,50,50) that both pieces hold, giving 1600.
    EXPECT_EQ(Area, 40 * 10 + 70 * 20 - 20 * 10); // no piece counted twice
    // A hidden window gets no WM_PAINT; showing it makes the whole of it invalid.
    TMsg Msg;
    EXPECT_FALSE(PeekMessage(Msg, Wnd, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    ShowWindow(Wnd, SW_SHOWNA);
    ASSERT_TRUE(GetUpdateRect(Wnd, &Box));
    EXPECT_EQ(Box, Rect(0, 0, 100, 100));
    // Paints at once, so no update area is left.
    UpdateWindow(Wnd);
    EXPECT_FALSE(GetUpdateRect(Wnd, &Box));
    DestroyWindow(Wnd);
}

class TPaintForm : public TForm {
public:
    // A 200×100 form with a red, captioned box A at (10,10) of 50×20, a lime box B at (100,10),
    // and a 40×30 shape at (10,50).
    explicit TPaintForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetBounds(0, 0, 200, 100);
        A = Place<TTestBox>(this, 10, 10, 50, 20);
        B = Place<TTestBox>(this, 100, 10, 50, 20);
        Shape = Place<TTestShape>(this, 10, 50, 40, 30);
        A->SetColor(clRed);
        A->SetCaption("A");
        B->SetColor(clLime);
    }
    TTestBox* A;
    TTestBox* B;
    TTestShape* Shape;
};

TEST(Paint, InvalidatingOneControlRepaintsOnlyItClippedToItsArea)
{
    TTestApplication App;
    TPaintForm* Form = new TPaintForm(&App);
    TRecordingDevice Device(200, 100);
    // The recording device receives everything drawn into the form's window. It is detached at the
    // end of the test, before the form goes away with App.
    SetWindowDevice(Form->Handle(), &Device);
    Form->Show();
    Pump();
    EXPECT_EQ(Form->A->Paints, 1);
    EXPECT_EQ(Form->B->Paints, 1);
    EXPECT_EQ(Form->Shape->Paints, 1);

    struct TCase {
        const char* Name;
        std::function<void()> Invalidate;
        TRect Area; // where every call must stay, form coordinates
        int APaints, BPaints, ShapePaints;
    };
    // The cases run in order and paint counts add up, which is why A goes from 2 to 3. A's
    // (0,0,10,10) lands at (10,10,20,20), shifted by A's place in the form. The shape has no
    // window, so its area is the form's (10,50,50,80).
    const std::vector<TCase> Cases = {
        {"whole control", [&] { Form->A->Invalidate(); }, Rect(10, 10, 60, 30), 2, 1, 1},
        {"part of a control",
         [&] {
             const TRect R = Rect(0, 0, 10, 10);
             InvalidateRect(Form->A->Handle(), &R, false);
         },
         Rect(10, 10, 20, 20), 3, 1, 1},
        {"control without a window", [&] { Form->Shape->Invalidate(); }, Rect(10, 50, 50, 80), 3, 1,
         2},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Clears the record, so only this case's calls are checked against its area.
        Device.Clear();
        Case.Invalidate();
        Pump();
        EXPECT_EQ(Form->A->Paints, Case.APaints);
        EXPECT_EQ(Form->B->Paints, Case.BPaints);
        EXPECT_EQ(Form->Shape->Paints, Case.ShapePaints);
        ASSERT_FALSE(Device.Calls().empty());
        for (const auto* Call : Drawing(Device)) {
            ASSERT_FALSE(Call->ClipRects.empty()) << Call->Line;
            for (const TRect& Clip : Call->ClipRects)
                EXPECT_TRUE(Inside(Clip, Case.Area)) << Call->Line;
        }
    }
    // The control's own drawing lands at its offset in the form's buffer.
    Device.Clear();
    Form->A->Invalidate();
    Pump();
    // A's fill covers its client area, (0,0) to (50,20). Shifted by (10,10), that gives the form
    // points checked below.
    bool SawFill = false;
    for (const auto* Call : Drawing(Device))
        if (Call->Name == "FillRect" && Call->State.Brush.Color == clRed) {
            SawFill = true;
            ASSERT_EQ(Call->Points.size(), 2u);
            EXPECT_EQ(Call->Points[0], Point(10, 10));
            EXPECT_EQ(Call->Points[1], Point(60, 30));
        }
    EXPECT_TRUE(SawFill);
    SetWindowDevice(Form->Handle(), nullptr);
}

// Two small areas far apart are painted without the controls between them: such a control,
// transparent, would read its last picture back as what lies under it.
TEST(Paint, AControlOutsideTheUpdateAreaIsNotPaintedThoughInsideItsBounds)
{
    TTestApplication App;
    TForm* Form = new TForm(&App);
    Form->SetClientWidth(200);
    Form->SetClientHeight(100);
    auto* First = Place<TTestShape>(Form, 0, 0, 20, 20);
    auto* Between = Place<TTestShape>(Form, 80, 40, 40, 20);
    auto* Last = Place<TTestShape>(Form, 180, 80, 20, 20);
    Form->Show();
    Pump();
    // The count is taken rather than assumed, since showing may paint more than once.
    const int Before = Between->Paints;
    First->Invalidate();
    Last->Invalidate();
    Pump();
    EXPECT_EQ(First->Paints, 2);
    EXPECT_EQ(Last->Paints, 2);
    EXPECT_EQ(Between->Paints, Before);
    // Any part of it in the area paints it.
    const TRect Corner = Rect(119, 59, 121, 61);
    // Corner overlaps only the pixel (119,59), Between's bottom-right one (80+40−1, 40+20−1).
    InvalidateRect(Form->Handle(), &Corner, true);
    Pump();
    EXPECT_EQ(Between->Paints, Before + 1);
}

TEST(Paint, TheBackBufferIsPresentedAndFollowsTheWindowSize)
{
    TTestApplication App;
    // Only the headless driver exposes native pixels; under any other driver the test stops here.
    auto* Driver = dynamic_cast<THeadlessDriver*>(&DisplayDriver());
    ASSERT_NE(Driver, nullptr);
    TPaintForm* Form = new TPaintForm(&App);
    Form->Show();
    Pump();
    const THeadlessDriver::TNativeWindow* Native = Driver->Find(Form->Handle());
    ASSERT_NE(Native, nullptr);
    ASSERT_EQ(Native->Width, 200);
    ASSERT_EQ(Native->Height, 100);
    // Native is captured by reference, so once it is looked up again after the resize, the lambda
    // reads the new buffer. The mask drops the top byte, leaving RGB.
    auto PixelAt = [&](int X, int Y) {
        return Native->Pixels[static_cast<std::size_t>(Y * Native->Width + X)] & 0xFFFFFF;
    };
    // (40,25) lies in A's span (10..60, 10..30) and (140,25) in B's (100..150); (10,50) is the
    // shape's top-left corner.
    EXPECT_EQ(PixelAt(40, 25), 0xFF0000u);  // box A, red
    EXPECT_EQ(PixelAt(140, 25), 0x00FF00u); // box B, lime
    EXPECT_EQ(PixelAt(10, 50), 0x000000u);  // the shape's frame
    Form->SetBounds(0, 0, 260, 120);
    Pump();
    Native = Driver->Find(Form->Handle());
    EXPECT_EQ(Native->Width, 260);
    EXPECT_EQ(Native->Height, 120);
    EXPECT_EQ(PixelAt(40, 25), 0xFF0000u);
}

TEST(Paint, ScrollWindowMovesPixelsAndInvalidatesWhatComesIntoView)
{
    TTestApplication App;
    TForm* Form = new TForm(&App);
    Form->SetBounds(0, 0, 100, 100);
    Form->Show();
    Pump();
    // Draws straight into the window, outside any WM_PAINT, so the blue square (0..10, 0..10)
    // exists only in its pixels.
    HDC DC = GetDC(Form->Handle());
    DC->Brush()->SetColor(clBlue);
    DC->FillRect(Rect(0, 0, 10, 10));
    ReleaseDC(Form->Handle(), DC);
    // Clears the update area, so afterwards it holds only what ScrollWindow invalidates.
    ValidateRect(Form->Handle(), nullptr);
    ScrollWindow(Form->Handle(), 20, 30, nullptr, nullptr);
    // The strips at the left and the top come into view: only they are to be painted.
    bool MiddleInvalid = false, CornerInvalid = false;
    for (const TRect& R : GetUpdateRects(Form->Handle())) {
        MiddleInvalid = MiddleInvalid || PtInRect(R, Point(50, 50));
        CornerInvalid = CornerInvalid || PtInRect(R, Point(5, 5));
    }
    EXPECT_FALSE(MiddleInvalid);
    EXPECT_TRUE(CornerInvalid);
    Pump();
    DC = GetDC(Form->Handle());
    // Scrolling by (20,30) moves the square to (20..30, 30..40), and (25,35) lies inside it. (5,5)
    // lies in the strip that came into view, which is repainted in the form's colour.
    EXPECT_EQ(DC->Pixels(25, 35), clBlue);
    EXPECT_EQ(DC->Pixels(5, 5), ColorToRGB(clBtnFace));
    ReleaseDC(Form->Handle(), DC);
}
