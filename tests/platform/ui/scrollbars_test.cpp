// Window scroll bars: the information kept and clamped, bars that hide or show disabled, and the
// requests clicks, held buttons and thumb drags send; one bar drawn headless against a picture.
#include "tests/platform/ui/nonclienttest.h"

#include "platform/gfx/pngformat.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/loop/virtualtime.h"
#include "platform/rtl/clock.h"
#include "platform/ui/backbuffer.h"
#include "platform/ui/headless/headlessdriver.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windowdc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// One WM_VSCROLL request as the window procedure saw it. The defaulted equality compares all four
// fields, so a test that does not check timing must zero Time on both sides first.
struct TRequest {
    UINT Code;
    int Pos;      // the high word of WParam, as sent
    int TrackPos; // what GetScrollInfo told while the request was handled
    // The tick count while the request was handled, used to measure the delays between repeats.
    std::uint32_t Time;
    bool operator==(const TRequest&) const = default;
};

// Records the WM_VSCROLL requests of a framed child.
void RecordRequests(TFramedChild& W, std::vector<TRequest>& Requests)
{
    // Replaces the child's handler. WM_VSCROLL is answered with 0 without reaching DefWindowProc,
    // so the bar's position moves only where a test moves it. Requests is captured by reference
    // and must outlive every message sent to W.
    W.OnMessage = [&Requests](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        if (Msg == WM_VSCROLL) {
            TScrollInfo Info;
            // Only the track position is asked for. During a drag it holds the full 32-bit
            // position that the 16-bit word of WParam cannot carry.
            Info.fMask = SIF_TRACKPOS;
            GetScrollInfo(Wnd, SB_VERT, Info);
            // The low word is the request code, and the high word is the position cut to 16 bits.
            Requests.push_back(TRequest{LoWord(WParam), static_cast<int>(HiWord(WParam)),
                                        Info.nTrackPos, GetTickCount()});
            return 0;
        }
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    };
}

// Keeps only the request codes, for tests that compare just the order of requests.
std::vector<UINT> CodesOf(const std::vector<TRequest>& Requests)
{
    std::vector<UINT> Codes;
    for (const TRequest& R : Requests)
        Codes.push_back(R.Code);
    return Codes;
}

// Sets range, page and position in one call and redraws the bar. Extra adds more SIF_ flags, such
// as SIF_DISABLENOSCROLL.
void SetVertBar(HWND Wnd, int Min, int Max, UINT Page, int Pos, UINT Extra = 0)
{
    TScrollInfo Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | Extra;
    Info.nMin = Min;
    Info.nMax = Max;
    Info.nPage = Page;
    Info.nPos = Pos;
    SetScrollInfo(Wnd, SB_VERT, Info, true);
}

} // namespace

// The page is cut to the range size Max - Min + 1. The position is kept within Min to Max - (Page
// - 1), or Min to Max when the page is 0.
TEST(ScrollBars, ThePositionAndPageStayWithinTheRange)
{
    struct TCase {
        int Min, Max;
        UINT Page;
        int Pos;
        UINT PageKept;
        int PosKept;
    };
    // Worked cases: {0, 100, 10, 95} keeps 100 - 9 = 91. {-50, 50, 20, 40} keeps 50 - 19 = 31. {0,
    // 10, 20, 5} cuts the page to 11, which leaves 0 as the only position.
    const std::vector<TCase> Cases = {
        {0, 100, 0, 50, 0, 50},    {0, 100, 0, 150, 0, 100},
        {0, 100, 0, -5, 0, 0},     {0, 100, 10, 95, 10, 91},
        {0, 99, 10, 90, 10, 90},   {10, 20, 5, 0, 5, 10},
        {-50, 50, 20, 40, 20, 31}, {0, 10, 20, 5, 11, 0},
        {5, 5, 0, 9, 0, 5},        {0, 100000, 1000, 200000, 1000, 99001},
    };
    TFramedChild W(WS_VSCROLL, 0);
    for (const TCase& C : Cases) {
        TScrollInfo Info;
        Info.fMask = SIF_ALL;
        Info.nMin = C.Min;
        Info.nMax = C.Max;
        Info.nPage = C.Page;
        Info.nPos = C.Pos;
        // SetScrollInfo returns the position it kept, not the one asked for.
        EXPECT_EQ(SetScrollInfo(W.Handle, SB_VERT, Info, false), C.PosKept)
            << C.Max << "/" << C.Pos;
        TScrollInfo Back;
        Back.fMask = SIF_ALL;
        ASSERT_TRUE(GetScrollInfo(W.Handle, SB_VERT, Back));
        EXPECT_EQ(Back.nMin, C.Min);
        EXPECT_EQ(Back.nMax, C.Max);
        EXPECT_EQ(Back.nPage, C.PageKept) << C.Max << "/" << C.Page;
        EXPECT_EQ(Back.nPos, C.PosKept);
        EXPECT_EQ(Back.nTrackPos, C.PosKept) << "no drag runs";
    }
    // The older calls on the same state.
    SetVertBar(W.Handle, 0, 0, 0, 0);
    // With no page, SetScrollPos returns the previous position and clamps to the range. So 70
    // becomes 40, and the next call would return 40.
    EXPECT_TRUE(SetScrollRange(W.Handle, SB_VERT, 0, 40, false));
    EXPECT_EQ(SetScrollPos(W.Handle, SB_VERT, 30, false), 0);
    EXPECT_EQ(SetScrollPos(W.Handle, SB_VERT, 70, false), 30);
    EXPECT_EQ(GetScrollPos(W.Handle, SB_VERT), 40);
    int Min = -1, Max = -1;
    EXPECT_TRUE(GetScrollRange(W.Handle, SB_VERT, Min, Max));
    EXPECT_EQ(Min, 0);
    EXPECT_EQ(Max, 40);
    TScrollInfo None;
    // An unknown window handle makes GetScrollInfo fail.
    EXPECT_FALSE(GetScrollInfo(0x7FFFFFF, SB_VERT, None)) << "no such window";
}

TEST(ScrollBars, ABarHidesWhenNothingScrollsUnlessAskedToShowDisabled)
{
    TFramedChild W(WS_VSCROLL, 0);
    auto ClientWidth = [&] {
        TRect R;
        GetClientRect(W.Handle, R);
        return R.Width();
    };
    // The bar counts as shown while WS_VSCROLL is set in the style.
    auto Shown = [&] { return (GetWindowLong(W.Handle, GWL_STYLE) & WS_VSCROLL) != 0; };
    EXPECT_TRUE(Shown());
    // The child is 120 pixels wide and the bar takes 16 of them.
    EXPECT_EQ(ClientWidth(), 104);

    W.Messages.clear();
    // A range of one position scrolls nothing, so the bar hides and the client area widens to 120.
    SetScrollRange(W.Handle, SB_VERT, 0, 0, true);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(ClientWidth(), 120);
    // Hiding the bar resizes the client area and sends exactly one WM_SIZE. Its LParam packs the
    // new width 120 and height 100.
    ASSERT_EQ(W.Only({WM_SIZE}).size(), 1u);
    EXPECT_EQ(W.Only({WM_SIZE})[0].LParam, MakeLParam(120, 100));

    SetVertBar(W.Handle, 0, 50, 10, 0);
    EXPECT_TRUE(Shown()) << "a range that scrolls shows the bar again";
    EXPECT_EQ(ClientWidth(), 104);
    // A page of 51 covers all 51 positions of 0..50, so nothing can scroll.
    SetVertBar(W.Handle, 0, 50, 51, 0);
    EXPECT_FALSE(Shown()) << "a page larger than the range";

    // Shown disabled: there, but a click on its arrow sends nothing.
    SetVertBar(W.Handle, 0, 50, 51, 0, SIF_DISABLENOSCROLL);
    EXPECT_TRUE(Shown());
    std::vector<TRequest> Requests;
    RecordRequests(W, Requests);
    // x 110 and y 5 lie on the up arrow, because the bar spans x 104..120.
    W.InjectButton(true, 110, 5);
    W.InjectButton(false, 110, 5);
    PumpPending();
    EXPECT_TRUE(Requests.empty());

    // ShowScrollBar and EnableScrollBar.
    EXPECT_TRUE(ShowScrollBar(W.Handle, SB_BOTH, true));
    EXPECT_EQ(GetWindowLong(W.Handle, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL),
              LONG_PTR(WS_HSCROLL | WS_VSCROLL));
    TRect Client;
    GetClientRect(W.Handle, Client);
    EXPECT_EQ(Client, Rect(0, 0, 104, 84));
    // A range that scrolls, with position 20 leaving room both ways, so both arrows would be
    // active without the next call.
    SetVertBar(W.Handle, 0, 50, 10, 20);
    // ESB_DISABLE_RTDN disables only the down arrow. Repeating the call changes nothing and
    // returns false.
    EXPECT_TRUE(EnableScrollBar(W.Handle, SB_VERT, ESB_DISABLE_RTDN));
    EXPECT_FALSE(EnableScrollBar(W.Handle, SB_VERT, ESB_DISABLE_RTDN)) << "no change";
    // y 80 sits just above the horizontal bar that starts at y 84.
    W.InjectButton(true, 110, 80); // the down arrow, disabled
    W.InjectButton(false, 110, 80);
    W.InjectButton(true, 110, 5); // the up arrow still works
    W.InjectButton(false, 110, 5);
    PumpPending();
    // Only the up arrow sends requests, and its release adds SB_ENDSCROLL.
    EXPECT_EQ(CodesOf(Requests), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL}));
}

TEST(ScrollBars, AHeldArrowRepeatsAfterADelayUntilReleased)
{
    // Under TVirtualTime the tick counts read by RecordRequests are expected to differ by exact
    // delays.
    TVirtualTime Clock;
    TFramedChild W(WS_VSCROLL, 0, 100, 120); // the bar: x 84..100, arrows y 0..16 and 104..120
    // Range 0..99 with page 10, so the position can reach 90 and four line-downs from 0 never hit
    // the end.
    SetVertBar(W.Handle, 0, 99, 10, 0);
    std::vector<TRequest> Requests;
    RecordRequests(W, Requests);
    // The recording handler is held by value: W outlives this body's locals and still sends
    // messages while it is destroyed.
    W.OnMessage = [&, Record = W.OnMessage](HWND Wnd, UINT Msg, WPARAM WParam,
                                            LPARAM LParam) -> LRESULT {
        // The recorder runs first, so the request is stored before the position moves or the
        // release is injected.
        const LRESULT Result = Record(Wnd, Msg, WParam, LParam);
        if (Msg == WM_VSCROLL && LoWord(WParam) == SB_LINEDOWN) {
            // The bar keeps the mouse captured for as long as the arrow is held.
            EXPECT_EQ(GetCapture(), Wnd) << "the bar holds the mouse";
            // The recorder never moves the position, so each line-down here adds one and redraws.
            SetScrollPos(Wnd, SB_VERT, GetScrollPos(Wnd, SB_VERT) + 1, true);
            // The release is injected from inside the fourth request, so no fifth repeat comes
            // before SB_ENDSCROLL.
            if (Requests.size() == 4)
                W.InjectButton(false, 90, 110);
        }
        return Result;
    };
    // x 90 lies in the bar's x 84..100, and y 110 on the down arrow at 104..120. PumpPending keeps
    // the loop and its repeat timer running until the release is handled.
    W.InjectButton(true, 90, 110);
    PumpPending();

    EXPECT_EQ(CodesOf(Requests), (std::vector<UINT>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN,
                                                    SB_LINEDOWN, SB_ENDSCROLL}));
    ASSERT_EQ(Requests.size(), 5u);
    // 350 ticks pass before the first repeat and 50 between each later one.
    EXPECT_EQ(Requests[1].Time - Requests[0].Time, 350u) << "the first repeat waits longer";
    EXPECT_EQ(Requests[2].Time - Requests[1].Time, 50u);
    EXPECT_EQ(Requests[3].Time - Requests[2].Time, 50u);
    // Four line-downs from 0 give 4.
    EXPECT_EQ(GetScrollPos(W.Handle, SB_VERT), 4);
    // The capture ends with the release.
    EXPECT_EQ(GetCapture(), 0u);
}

TEST(ScrollBars, TrackClicksPageTowardsTheMouse)
{
    TFramedChild W(WS_VSCROLL, 0, 100,
                   120);                 // track y 16..104; thumb 8 pixels at 16 + pos * 80 / 90
    // Position 45 gives 16 + 45 * 80 / 90 = 56.
    SetVertBar(W.Handle, 0, 99, 10, 45); // thumb at y 56..64
    std::vector<TRequest> Requests;
    RecordRequests(W, Requests);
    // y 90 is below the thumb, y 30 above it, and y 5 on the up arrow. The recorder never moves
    // the position, so the thumb stays at 56..64 for every click.
    W.InjectButton(true, 90, 90);
    W.InjectButton(false, 90, 90);
    W.InjectButton(true, 90, 30);
    W.InjectButton(false, 90, 30);
    W.InjectButton(true, 90, 5);
    W.InjectButton(false, 90, 5);
    PumpPending();
    EXPECT_EQ(CodesOf(Requests), (std::vector<UINT>{SB_PAGEDOWN, SB_ENDSCROLL, SB_PAGEUP,
                                                    SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL}));
    EXPECT_EQ(GetScrollPos(W.Handle, SB_VERT), 45) << "the procedure moves the position itself";
}

TEST(ScrollBars, DraggingTheThumbTracksAndEndsWithThePosition)
{
    struct TCase {
        const char* Name;
        int Max;
        UINT Page;
        std::vector<int> MovesTo; // y in the window
        int ReleaseAt;
        std::vector<int> Tracked; // the 32-bit positions
    };
    // The track is y 16..104 (88 pixels); the thumb taken at y 20 is 4 pixels into it.
    const std::vector<TCase> Cases = {
        {"small range", 99, 10, {60, 61, 300}, 300, {45, 46, 90}},
        {"back to the top", 99, 10, {60, 10}, 10, {45, 0}},
        {"beyond 16 bits", 200000, 2000, {300}, 300, {198001}},
        {"released where no move went", 99, 10, {}, 300, {90}},
    };
    for (const TCase& Case : Cases) {
        TFramedChild W(WS_VSCROLL, 0, 100, 120);
        // A fresh window per case, starting at position 0 with the thumb at y 16..24.
        SetVertBar(W.Handle, 0, Case.Max, Case.Page, 0);
        std::vector<TRequest> Requests;
        RecordRequests(W, Requests);
        // y 20 falls on the thumb, which starts a drag and not a page request.
        W.InjectButton(true, 90, 20);
        for (int Y : Case.MovesTo)
            W.InjectMove(90, Y);
        // A release with no move before it still tracks to where it happened, so that case reports
        // 90.
        W.InjectButton(false, 90, Case.ReleaseAt);
        PumpPending();

        std::vector<TRequest> Expected;
        for (int Pos : Case.Tracked)
            Expected.push_back(TRequest{SB_THUMBTRACK, Pos & 0xFFFF, Pos, 0});
        // SB_THUMBPOSITION repeats the last tracked position.
        Expected.push_back(
            TRequest{SB_THUMBPOSITION, Case.Tracked.back() & 0xFFFF, Case.Tracked.back(), 0});
        // After SB_THUMBPOSITION the track position is read as 0, the kept position, because the
        // recorder never applied the drag.
        Expected.push_back(TRequest{SB_ENDSCROLL, 0, 0, 0});
        // Times are cleared so that only codes and positions are compared.
        for (TRequest& R : Requests)
            R.Time = 0;
        EXPECT_EQ(Requests, Expected) << Case.Name;
        // The drag itself never changes the kept position; only the procedure could.
        EXPECT_EQ(GetScrollPos(W.Handle, SB_VERT), 0) << Case.Name;
    }
}

namespace {

// Rewriting the golden picture happens only when the variable is exactly "1".
bool Regenerating()
{
    const char* Value = std::getenv("TARNWICK_UPDATE_GOLDEN");
    return Value != nullptr && std::string(Value) == "1";
}

// Copies the device into a 24-bit bottom-up image: device row Y goes to image row Height - 1 - Y,
// and each pixel is stored as blue, green, red.
TDibImage ImageOf(const TRasterDevice& D)
{
    TDibImage Image;
    Image.Width = D.Width();
    Image.Height = D.Height();
    Image.BitCount = 24;
    // The buffer starts zeroed, so any bytes of a row past Width * 3 within Stride stay 0 and the
    // byte comparison below does not depend on them.
    Image.Bits.assign(static_cast<std::size_t>(Image.Stride()) * Image.Height, 0);
    for (int Y = 0; Y < D.Height(); ++Y)
        for (int X = 0; X < D.Width(); ++X) {
            const TColor C = D.Pixel(X, Y);
            std::uint8_t* P =
                &Image.Bits[static_cast<std::size_t>(D.Height() - 1 - Y) * Image.Stride() +
                            static_cast<std::size_t>(X) * 3];
            P[0] = static_cast<std::uint8_t>(GetBValue(C));
            P[1] = static_cast<std::uint8_t>(GetGValue(C));
            P[2] = static_cast<std::uint8_t>(GetRValue(C));
        }
    return Image;
}

} // namespace

TEST(ScrollBars, AFramedChildIsDrawnWithItsEdgeAndBars)
{
    const std::string Path = std::string(TARNWICK_FIXTURES) + "/ui/scrollbars-client-edge.png";
    // Both bars and a client edge on a 120 by 100 child, drawn into a 140 by 120 device attached
    // to the top window.
    TFramedChild W(WS_HSCROLL | WS_VSCROLL, WS_EX_CLIENTEDGE, 120, 100);
    SetVertBar(W.Handle, 0, 99, 25, 40);
    // Disabling both arrows of the horizontal bar puts its disabled look into the picture.
    EnableScrollBar(W.Handle, SB_HORZ, ESB_DISABLE_BOTH);
    TRasterDevice Device(140, 120);
    SetWindowDevice(W.Top.Handle, &Device);
    // RDW_FRAME includes the edge and the bars, not only the client area.
    RedrawWindow(W.Handle, nullptr, RDW_INVALIDATE | RDW_FRAME);
    PumpPending();
    SetWindowDevice(W.Top.Handle, nullptr);

    const std::string Png = WritePng(ImageOf(Device));
    // Regenerating writes the new picture and skips the comparison.
    if (Regenerating()) {
        std::ofstream(Path, std::ios::binary) << Png;
        return;
    }
    std::ifstream In(Path, std::ios::binary);
    // Without a golden picture the test fails instead of passing silently.
    ASSERT_TRUE(In) << "missing golden " << Path;
    const std::string Golden((std::istreambuf_iterator<char>(In)),
                             std::istreambuf_iterator<char>());
    const TDibImage Want =
        ReadPng(reinterpret_cast<const std::uint8_t*>(Golden.data()), Golden.size());
    // Pixels are compared after decoding, so the PNG encoder's bytes need not match byte for byte.
    const TDibImage Have = ImageOf(Device);
    ASSERT_EQ(Want.Width, Have.Width);
    ASSERT_EQ(Want.Height, Have.Height);
    ASSERT_EQ(Want.BitCount, 24);
    EXPECT_TRUE(Want.Bits == Have.Bits) << "differs; TARNWICK_UPDATE_GOLDEN=1 rewrites it";
}

TEST(ScrollBars, ABarSetManyTimesIsDrawnOnceWhenTheLoopNextPaints)
{
    // PumpPending runs first so that no paint left from creation lands in Device.
    TFramedChild W(WS_VSCROLL, 0, 120, 100);
    SetVertBar(W.Handle, 0, 99, 25, 0);
    PumpPending();
    TRasterDevice Device(400, 400);
    SetWindowDevice(W.Top.Handle, &Device);
    // The pixels of the bar: the right edge of the child (10, 20)-(130, 120) in the top window.
    auto Pixels = [&Device] {
        std::vector<std::uint32_t> Out;
        for (int Y = 20; Y < 120; ++Y)
            for (int X = 130 - GetSystemMetrics(SM_CXVSCROLL); X < 130; ++X)
                Out.push_back(static_cast<std::uint32_t>(Device.GetPixel(X, Y)));
        return Out;
    };
    const std::vector<std::uint32_t> Before = Pixels();
    // Forty SetVertBar calls, each asking for a redraw.
    for (int Pos = 1; Pos <= 40; ++Pos)
        SetVertBar(W.Handle, 0, 99, 25, Pos);
    // Setting the bar only marks it for painting, so the device still holds the same pixels.
    EXPECT_TRUE(Pixels() == Before) << "nothing drawn before the loop paints";

    PumpPending();
    const std::vector<std::uint32_t> Drawn = Pixels();
    // The loop's one paint drew the bar at its last position, 40.
    EXPECT_FALSE(Drawn == Before);
    // The same picture as the whole frame drawn at the last position.
    RedrawWindow(W.Handle, nullptr, RDW_INVALIDATE | RDW_FRAME);
    PumpPending();
    EXPECT_TRUE(Pixels() == Drawn);
    SetWindowDevice(W.Top.Handle, nullptr);
}

TEST(ScrollBars, ABarRedrawnAloneShowsOnlyItsOwnPixels)
{
    TFramedChild W(WS_VSCROLL | WS_HSCROLL, 0, 120, 100);
    SetVertBar(W.Handle, 0, 99, 25, 0);
    PumpPending();
    // The dynamic_cast to a reference throws if the display driver is not a THeadlessDriver.
    const auto* Native = dynamic_cast<THeadlessDriver&>(DisplayDriver()).Find(W.Top.Handle);
    ASSERT_NE(Native, nullptr);
    auto Shown = [&W](int X, int Y) { return ShownPixel(W.Top.Handle, X, Y); };
    // A mark in the buffer beside the bars that nothing presents: it reaches the display only
    // if a redraw of a bar shows more than the bar.
    const std::uint32_t Mark = MarkUnpresented(W.Top.Handle, Rect(20, 30, 40, 50));
    // The mark must not be on the display before the redraw, or the check below would prove
    // nothing.
    ASSERT_NE(Shown(25, 35), Mark);
    // The present count is read first, so the check below sees at least one new present.
    const int Presents = Native->Presents;

    SetVertBar(W.Handle, 0, 99, 25, 60);
    PumpPending();
    // The bar's redraw reached the display.
    EXPECT_GT(Native->Presents, Presents);
    // The present covered the bar and not the marked area beside it.
    EXPECT_NE(Shown(25, 35), Mark);
    // Every pixel of the vertical bar (the child's right edge above the horizontal bar) shows
    // what the buffer holds.
    const TRasterDevice& Kept = WindowBackBuffer(W.Top.Handle)->Raster();
    const int Right = 130, Left = Right - GetSystemMetrics(SM_CXVSCROLL);
    // Stops above the horizontal bar, so only the vertical bar's pixels are checked.
    const int Bottom = 120 - GetSystemMetrics(SM_CYHSCROLL);
    for (int Y = 20; Y < Bottom; ++Y)
        for (int X = Left; X < Right; ++X)
            ASSERT_EQ(Shown(X, Y), Kept.ScanLine(Y)[X]) << X << "," << Y;
}

TEST(ScrollBars, TheHorizontalBarSendsItsRequestsAsWmHScroll)
{
    TFramedChild W(WS_HSCROLL, 0); // the bar: y 84..100, arrows x 0..16 and 104..120
    TScrollInfo Info;
    Info.fMask = SIF_ALL;
    Info.nMax = 99;
    Info.nPage = 10;
    SetScrollInfo(W.Handle, SB_HORZ, Info, true); // thumb at x 16..24
    std::vector<std::pair<UINT, UINT>> Requests;
    // Both scroll messages are recorded, so a request sent as WM_VSCROLL by mistake would show up.
    W.OnMessage = [&](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        if (Msg == WM_HSCROLL || Msg == WM_VSCROLL)
            Requests.emplace_back(Msg, LoWord(WParam));
        return DefWindowProc(Wnd, Msg, WParam, LParam);
    };
    // x 110 is on the right arrow, and x 60 on the track right of the thumb at x 16..24.
    W.InjectButton(true, 110, 90);
    W.InjectButton(false, 110, 90);
    W.InjectButton(true, 60, 92);
    W.InjectButton(false, 60, 92);
    PumpPending();
    const std::vector<std::pair<UINT, UINT>> Expected = {{WM_HSCROLL, SB_LINERIGHT},
                                                         {WM_HSCROLL, SB_ENDSCROLL},
                                                         {WM_HSCROLL, SB_PAGERIGHT},
                                                         {WM_HSCROLL, SB_ENDSCROLL}};
    EXPECT_EQ(Requests, Expected);
}
