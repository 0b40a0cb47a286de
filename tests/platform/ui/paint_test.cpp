// Tests of the update areas (every position of a cut against an invalid rectangle, moving the
// area), the canvases of windows clipped to them, and the back buffers of top-level windows.
#include "tests/platform/ui/uitest.h"

#include "platform/gfx/recordingdevice.h"
#include "platform/gfx/region.h"
#include "platform/ui/backbuffer.h"
#include "platform/ui/headless/headlessdriver.h"
#include "platform/ui/paint.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/windowdc.h"
#include "platform/ui/windowstyles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Every picture and every TPaintWindow uses these sizes, so the expected strings and the real
// client area line up pixel for pixel.
constexpr int ClientW = 40, ClientH = 30;

// A picture of the client area, one row per line: '#' where Inside holds.
std::string Picture(const std::function<bool(int, int)>& Inside)
{
    std::string Out;
    for (int Y = 0; Y < ClientH; ++Y) {
        for (int X = 0; X < ClientW; ++X)
            Out += Inside(X, Y) ? '#' : '.';
        Out += '\n';
    }
    return Out;
}

// An empty TRect gives an all-'.' picture, which the tests use for "nothing waits to be painted".
std::string Picture(const TRect& R)
{
    return Picture([&](int X, int Y) { return PtInRect(R, Point(X, Y)); });
}

// The update area as the pixels its rectangles cover; a pixel covered twice shows as '2'.
std::string UpdatePicture(HWND Wnd)
{
    // The pixels of each update rectangle are counted, not just marked. This way two rectangles
    // that overlap produce a '2', which Picture never writes, so overlapping rectangles fail the
    // comparison. A pixel outside the client area fails the test instead of being counted.
    std::vector<int> Count(static_cast<std::size_t>(ClientW * ClientH), 0);
    for (const TRect& R : GetUpdateRects(Wnd))
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (X >= 0 && Y >= 0 && X < ClientW && Y < ClientH)
                    ++Count[static_cast<std::size_t>(Y * ClientW + X)];
                else
                    ADD_FAILURE() << "outside the client area: " << X << "," << Y;
    std::string Out;
    for (int Y = 0; Y < ClientH; ++Y) {
        for (int X = 0; X < ClientW; ++X) {
            const int N = Count[static_cast<std::size_t>(Y * ClientW + X)];
            Out += N == 0 ? '.' : N == 1 ? '#' : '2';
        }
        Out += '\n';
    }
    return Out;
}

// A hidden top-level window with a ClientW x ClientH client area and nothing to paint.
struct TPaintWindow : TRecordingWindow {
    // The popup style has no frame, so sizing the window to ClientW x ClientH makes the client
    // area exactly that size, as the first test checks. The ValidateRect call clears whatever the
    // resize left waiting, so each test starts with an empty update area.
    explicit TPaintWindow(DWORD Style = WS_POPUP) : TRecordingWindow(Style)
    {
        SetWindowPos(Handle, 0, 0, 0, ClientW, ClientH, SWP_NOZORDER | SWP_NOACTIVATE);
        ValidateRect(Handle, nullptr);
    }
};

} // namespace

TEST(UpdateArea, EveryPositionOfACutAgainstAnInvalidRectangle)
{
    TPaintWindow W;
    TRect Client;
    GetClientRect(W.Handle, Client);
    ASSERT_EQ(Client, Rect(0, 0, ClientW, ClientH));

    // Every Cut in the table is placed relative to this rectangle, which spans columns 12 to 27
    // and rows 10 to 19.
    const TRect Invalid = Rect(12, 10, 28, 20);
    struct TCase {
        const char* Name;
        TRect Cut;
    };
    const std::vector<TCase> Cases = {
        {"left, apart", Rect(2, 12, 8, 18)},
        {"left, touching", Rect(6, 12, 12, 18)},
        {"over the left edge", Rect(8, 12, 16, 18)},
        {"right, apart", Rect(32, 12, 38, 18)},
        {"right, touching", Rect(28, 12, 34, 18)},
        {"over the right edge", Rect(24, 12, 32, 18)},
        {"above, apart", Rect(14, 2, 26, 6)},
        {"above, touching", Rect(14, 4, 26, 10)},
        {"over the top edge", Rect(14, 6, 26, 14)},
        {"below, apart", Rect(14, 24, 26, 28)},
        {"below, touching", Rect(14, 20, 26, 26)},
        {"over the bottom edge", Rect(14, 16, 26, 24)},
        {"over the top-left corner", Rect(8, 6, 16, 14)},
        {"over the top-right corner", Rect(24, 6, 32, 14)},
        {"over the bottom-left corner", Rect(8, 16, 16, 24)},
        {"over the bottom-right corner", Rect(24, 16, 32, 24)},
        {"touching a corner only", Rect(28, 20, 34, 26)},
        {"inside", Rect(16, 12, 24, 18)},
        {"covering", Rect(8, 6, 32, 24)},
        {"the same", Invalid},
        {"across, wider", Rect(8, 13, 32, 17)},
        {"down, taller", Rect(18, 6, 22, 24)},
        {"the left part, full height", Rect(12, 10, 18, 20)},
        {"the bottom part, full width", Rect(12, 15, 28, 20)},
        {"empty", Rect(16, 12, 16, 18)},
        {"past the client area", Rect(24, 16, 60, 50)},
    };
    // For each case the test validates the Cut from the invalid rectangle and expects their
    // difference. It then invalidates both and expects their union. For example, "over the left
    // edge" (8..16) leaves columns 16 to 27 of rows 10 to 19.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TRect Cut = Case.Cut;
        auto InInvalid = [&](int X, int Y) { return PtInRect(Invalid, Point(X, Y)); };
        auto InCut = [&](int X, int Y) { return PtInRect(Cut, Point(X, Y)); };

        InvalidateRect(W.Handle, &Invalid, false);
        ValidateRect(W.Handle, &Cut);
        const std::string Left =
            Picture([&](int X, int Y) { return InInvalid(X, Y) && !InCut(X, Y); });
        EXPECT_EQ(UpdatePicture(W.Handle), Left) << "validated";
        HRGN Area = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(W.Handle, Area);
        // The update region must cover exactly the same pixels as the list of update rectangles.
        EXPECT_EQ(Picture([&](int X, int Y) { return PtInRegion(Area, X, Y); }), Left);
        TRect Box;
        // GetUpdateRect reports whether anything is left. Its box is compared only then, and it
        // must equal the bounds of the region.
        const bool Any = GetUpdateRect(W.Handle, &Box);
        EXPECT_EQ(Any, Left.find('#') != std::string::npos);
        if (Any) {
            EXPECT_EQ(Box, Area->Bounds());
        }
        // The window is cleared after each half so that no case leaks into the next one.
        ValidateRect(W.Handle, nullptr);
        EXPECT_EQ(UpdatePicture(W.Handle), Picture(TRect()));

        InvalidateRect(W.Handle, &Invalid, false);
        InvalidateRect(W.Handle, &Cut, false);
        EXPECT_EQ(UpdatePicture(W.Handle),
                  Picture([&](int X, int Y) { return InInvalid(X, Y) || InCut(X, Y); }))
            << "invalidated";
        ValidateRect(W.Handle, nullptr);
        DeleteObject(Area);
    }
}

TEST(UpdateArea, RegionsGoInAndOutWhole)
{
    TPaintWindow W;
    // Ring is the 20x20 square minus its 10x10 middle. Bar is a full-width band over rows 12 and
    // 13, and it cuts through both sides of the ring.
    const TRegion Ring = TRegion::Diff(TRegion(Rect(5, 5, 25, 25)), TRegion(Rect(10, 10, 20, 20)));
    EXPECT_TRUE(InvalidateRgn(W.Handle, &Ring, true));
    EXPECT_EQ(UpdatePicture(W.Handle), Picture([&](int X, int Y) { return Ring.Contains(X, Y); }));
    const TRegion Bar(Rect(0, 12, 40, 14));
    EXPECT_TRUE(ValidateRgn(W.Handle, &Bar));
    EXPECT_EQ(UpdatePicture(W.Handle),
              Picture([&](int X, int Y) { return Ring.Contains(X, Y) && !Bar.Contains(X, Y); }));
    bool Erase = false;
    // TakeUpdateArea hands back the area together with the erase request from the InvalidateRgn
    // above, and leaves the window with nothing waiting.
    const TRegion Taken = TakeUpdateArea(W.Handle, Erase);
    EXPECT_TRUE(Erase);
    EXPECT_EQ(Taken, TRegion::Diff(Ring, Bar));
    EXPECT_EQ(UpdatePicture(W.Handle), Picture(TRect()));
    // With a null window handle, both calls return false.
    EXPECT_FALSE(InvalidateRgn(0, &Ring, false));
    EXPECT_FALSE(ValidateRgn(0, &Ring));
}

TEST(UpdateArea, ScrollingMovesThePartInsideAndKeepsTheRest)
{
    TPaintWindow W;
    const TRect Invalid = Rect(12, 10, 28, 20);
    struct TCase {
        const char* Name;
        int DX, DY;
        TRect Within;
    };
    const std::vector<TCase> Cases = {
        {"right and down", 5, 3, Rect(0, 0, ClientW, ClientH)},
        {"left and up", -4, -6, Rect(0, 0, ClientW, ClientH)},
        {"partly off the edge", 20, 0, Rect(0, 0, ClientW, ClientH)},
        {"within the left half", 6, 0, Rect(0, 0, 20, ClientH)},
        {"within a band", 0, 4, Rect(0, 12, ClientW, 22)},
        {"within a part that misses it", 3, 3, Rect(30, 0, 40, 30)},
    };
    // In "within the left half" (DX 6, Within columns 0..19), columns 12 to 17 lose their invalid
    // state because their sources, 6 to 11, were valid. Columns 18 and 19 take it from columns 12
    // and 13. Columns 20 to 27 lie outside Within and stay as they were. In "within a part that
    // misses it", nothing changes.
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        InvalidateRect(W.Handle, &Invalid, false);
        ScrollUpdateArea(W.Handle, Case.DX, Case.DY, Case.Within);
        // Outside Within the area stays; inside, a pixel is invalid when the pixel it came from
        // was invalid and inside Within.
        auto In = [](const TRect& R, int X, int Y) { return PtInRect(R, Point(X, Y)); };
        const std::string Expected = Picture([&](int X, int Y) {
            if (!In(Case.Within, X, Y))
                return In(Invalid, X, Y);
            const int FromX = X - Case.DX, FromY = Y - Case.DY;
            return In(Case.Within, FromX, FromY) && In(Invalid, FromX, FromY);
        });
        EXPECT_EQ(UpdatePicture(W.Handle), Expected);
        ValidateRect(W.Handle, nullptr);
    }
}

// Rectangles invalidated one after another leave their union, clipped to the client area, as the
// update area, however they lie: strips of one width stacked, overlapping, touching or apart (a
// list scrolled a row at a time), and rectangles anywhere, past the client area too.
TEST(UpdateArea, InvalidatedRectanglesLeaveTheirUnion)
{
    TPaintWindow W;
    // The fixed seed makes every round repeatable, so a reported round number can be replayed.
    std::mt19937 Random(20261216);
    const auto Between = [&](int Low, int High) {
        return std::uniform_int_distribution<int>(Low, High)(Random);
    };
    const TRegion Client(Rect(0, 0, ClientW, ClientH));
    for (int Round = 0; Round < 3000; ++Round) {
        ValidateRect(W.Handle, nullptr);
        // Even rounds stack strips that share one Left and Right. Odd rounds place free
        // rectangles. Each round invalidates 1 to 3 rectangles.
        const bool Strips = Round % 2 == 0;
        const int Left = Between(-4, ClientW), Right = Between(Left, ClientW + 4);
        TRegion Expected;
        // The first strip gets a random top and a height from 0 to 8. An empty rectangle is
        // allowed.
        TRect Last = Rect(Left, Between(-4, ClientH), Right, 0);
        Last.Bottom = Last.Top + Between(0, 8);
        for (int I = 0; I < 1 + Round % 3; ++I) {
            TRect R;
            if (Strips) {
                // The next strip starts between 6 rows above and 2 rows below the last bottom, so
                // it may overlap, touch or leave a gap. Half the time it is moved above the last
                // strip instead.
                R = Rect(Left, Last.Bottom + Between(-6, 2), Right, 0);
                if (Between(0, 1) == 0)
                    R.Top = Last.Top - Between(-2, 6) - Between(0, 8);
                R.Bottom = R.Top + Between(0, 8);
            } else {
                R.Left = Between(-4, ClientW + 4);
                R.Right = Between(R.Left, ClientW + 8);
                R.Top = Between(-4, ClientH + 4);
                R.Bottom = Between(R.Top, ClientH + 8);
            }
            InvalidateRect(W.Handle, &R, false);
            // The expected area is the running union of each rectangle clipped to the client area.
            Expected = TRegion::Union(Expected, TRegion::Intersect(TRegion(R), Client));
            Last = R;
        }
        // The exact list of rectangles is compared, not just the pixels. The update area must
        // break the union into the same rectangles as TRegion does.
        ASSERT_EQ(GetUpdateRects(W.Handle), Expected.Rects()) << "round " << Round;
    }
    ValidateRect(W.Handle, nullptr);
}

TEST(UpdateArea, ScrollWindowMovesTheAreaAndInvalidatesWhatComesIntoView)
{
    TPaintWindow W(WS_POPUP | WS_VISIBLE);
    // The window is shown and pending work runs before the area is cleared, so only the
    // invalidation below is waiting.
    PumpPending();
    ValidateRect(W.Handle, nullptr);
    const TRect Invalid = Rect(12, 10, 20, 16);
    InvalidateRect(W.Handle, &Invalid, false);
    ASSERT_TRUE(ScrollWindow(W.Handle, 6, 4, nullptr, nullptr));
    // The invalid rectangle moves by (6, 4). A 6-column strip on the left and a 4-row strip on top
    // come into view and are invalid as well.
    const TRect Moved = Rect(18, 14, 26, 20);
    EXPECT_EQ(UpdatePicture(W.Handle), Picture([&](int X, int Y) {
                  return X < 6 || Y < 4 || PtInRect(Moved, Point(X, Y));
              }));
    ValidateRect(W.Handle, nullptr);
}

TEST(UpdateArea, ScrollCopiesOfOneAreaAddUpToWhatEachWouldHaveShown)
{
    TPaintWindow W(WS_POPUP | WS_VISIBLE);
    PumpPending();
    ValidateRect(W.Handle, nullptr);
    // Each row gets its own colour, Y * 8, so a moved row can be recognised by its colour.
    auto RowColor = [](int Y) { return static_cast<TColor>(Y * 8); };
    HDC DC = GetDC(W.Handle);
    ASSERT_NE(DC, nullptr);
    for (int Y = 0; Y < ClientH; ++Y) {
        DC->Brush()->SetColor(RowColor(Y));
        DC->FillRect(Rect(0, Y, ClientW, Y + 1));
    }
    ReleaseDC(W.Handle, DC);

    // Up by 5, then down by 2: rows 2 to ClientH - 4 show what was 3 rows lower, the rest waits.
    ASSERT_TRUE(ScrollWindow(W.Handle, 0, -5, nullptr, nullptr));
    ASSERT_TRUE(ScrollWindow(W.Handle, 0, 2, nullptr, nullptr));
    EXPECT_EQ(UpdatePicture(W.Handle),
              Picture([](int, int Y) { return Y < 2 || Y >= ClientH - 3; }));
    // The rows that stay valid come from 3 rows lower in the back buffer. For example, row 2 must
    // hold the colour of row 5, which is 40.
    const TRasterDevice& Raster = WindowBackBuffer(W.Handle)->Raster();
    for (int Y = 2; Y < ClientH - 3; ++Y)
        for (int X : {0, ClientW / 2, ClientW - 1})
            EXPECT_EQ(Raster.GetPixel(X, Y), RowColor(Y + 3)) << X << "," << Y;
    ValidateRect(W.Handle, nullptr);

    // Three copies in a row reach the device as one, when the buffer is next used.
    TRecordingDevice Device(ClientW, ClientH);
    SetWindowDevice(W.Handle, &Device);
    for (int Step = 0; Step < 3; ++Step)
        ASSERT_TRUE(ScrollWindow(W.Handle, 0, -1, nullptr, nullptr));
    // The three copies reach the device only when the buffer is next asked for, and then as a
    // single StretchBlt.
    EXPECT_TRUE(Device.Calls().empty());
    WindowBackBuffer(W.Handle);
    ASSERT_EQ(Device.Calls().size(), 1u);
    EXPECT_EQ(Device.Calls().front().Name, "StretchBlt");
    SetWindowDevice(W.Handle, nullptr);
    ValidateRect(W.Handle, nullptr);
}

TEST(UpdateArea, ScrollWindowOverAnAreaThatAllWaitsCopiesNothingAndKeepsItWaiting)
{
    struct TCase {
        const char* Name;
        TRect Invalid;       // before the scroll
        const TRect* Scroll; // null: the whole client area
        bool Copies;         // the buffer's pixels move
    };
    const TRect Whole = Rect(0, 0, ClientW, ClientH);
    const TRect Band = Rect(0, 5, ClientW, 25);
    // Pixels are copied only when some part of the scrolled area is still valid. When all of it
    // waits, nothing reaches the device, and the update area stays as it was before the scroll.
    const std::vector<TCase> Cases = {
        {"all waits", Whole, nullptr, false},
        {"the scrolled band waits", Band, &Band, false},
        {"a column stays valid", Rect(1, 0, ClientW, ClientH), nullptr, true},
        {"the band waits but not the whole area", Band, nullptr, true},
    };
    for (const TCase& Case : Cases) {
        TPaintWindow W(WS_POPUP | WS_VISIBLE);
        PumpPending();
        ValidateRect(W.Handle, nullptr);
        InvalidateRect(W.Handle, &Case.Invalid, false);
        const std::string Before = UpdatePicture(W.Handle);
        TRecordingDevice Device(ClientW, ClientH);
        SetWindowDevice(W.Handle, &Device);
        // A null Case.Scroll is passed as both the scroll rectangle and the clip rectangle, which
        // means the whole client area.
        ASSERT_TRUE(ScrollWindow(W.Handle, 0, -3, Case.Scroll, Case.Scroll)) << Case.Name;
        WindowBackBuffer(W.Handle);
        EXPECT_EQ(!Device.Calls().empty(), Case.Copies) << Case.Name;
        if (!Case.Copies) {
            EXPECT_EQ(UpdatePicture(W.Handle), Before) << Case.Name;
        }
        SetWindowDevice(W.Handle, nullptr);
        ValidateRect(W.Handle, nullptr);
    }
}

// A child scrolled up moves what of its area shows and repaints the rest: what a window over it
// hid, what its parent's client area cut away, and the strip that comes into view. Each case
// puts one window (or the child itself) where it covers part of the area, or covers nothing.
TEST(UpdateArea, ScrollWindowRepaintsWhatWasHiddenAndMovesWhatShowed)
{
    // Hidden is the part of the child's client area that was covered before the scroll. A hidden
    // grandchild and a sibling placed behind the child cover nothing.
    enum TCover { None, Grandchild, HiddenGrandchild, SiblingInFront, SiblingBehind, ParentEdge };
    struct TCase {
        const char* Name;
        TCover Cover;
        TRect Hidden; // of the child's client area, before the scroll
    };
    const TRect Piece = Rect(10, 8, 20, 14);
    const std::vector<TCase> Cases = {
        {"nothing covers it", None, TRect()},
        {"a child of its own", Grandchild, Piece},
        {"a hidden child of its own", HiddenGrandchild, TRect()},
        {"a sibling in front", SiblingInFront, Piece},
        {"a sibling behind", SiblingBehind, TRect()},
        {"its parent's edge", ParentEdge, Rect(0, ClientH - 10, ClientW, ClientH)},
    };
    constexpr int Up = 3;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TPaintWindow W(WS_POPUP | WS_VISIBLE);
        TRecordingWindow Child(WS_CHILD | WS_VISIBLE, W.Handle);
        // With ParentEdge the child sits 10 rows lower. Its bottom 10 rows then fall outside the
        // parent's 30-row client area, which is the Hidden rectangle of that case.
        SetWindowPos(Child.Handle, 0, 0, Case.Cover == ParentEdge ? 10 : 0, ClientW, ClientH,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        std::unique_ptr<TRecordingWindow> Other;
        if (Case.Cover == Grandchild || Case.Cover == HiddenGrandchild)
            Other = std::make_unique<TRecordingWindow>(
                WS_CHILD | (Case.Cover == Grandchild ? DWORD(WS_VISIBLE) : DWORD(0)), Child.Handle);
        if (Case.Cover == SiblingInFront || Case.Cover == SiblingBehind)
            Other = std::make_unique<TRecordingWindow>(WS_CHILD | WS_VISIBLE, W.Handle);
        // HWND_BOTTOM puts the sibling behind the child. Every other window goes in front, over
        // Piece.
        if (Other)
            SetWindowPos(Other->Handle, Case.Cover == SiblingBehind ? HWND_BOTTOM : HWND_TOP,
                         Piece.Left, Piece.Top, Piece.Width(), Piece.Height(), SWP_NOACTIVATE);
        PumpPending();
        ValidateRect(W.Handle, nullptr);
        ValidateRect(Child.Handle, nullptr);
        const TRect Area = Rect(0, 0, ClientW, ClientH);
        ASSERT_TRUE(ScrollWindow(Child.Handle, 0, -Up, &Area, &Area));
        // A pixel keeps its picture only when the one that moved there showed.
        EXPECT_EQ(UpdatePicture(Child.Handle), Picture([&](int X, int Y) {
                      // With Up = 3 and Hidden = Piece (rows 8 to 13), rows 5 to 10 of columns 10
                      // to 19 must repaint, along with rows 27 to 29 that come into view.
                      return Y + Up >= ClientH || PtInRect(Case.Hidden, Point(X, Y + Up));
                  }));
    }
}

TEST(WindowCanvas, BeginPaintClipsToTheUpdateAreaOutsideVisibleChildren)
{
    TPaintWindow W(WS_POPUP | WS_VISIBLE);
    TRecordingWindow Child(WS_CHILD | WS_VISIBLE, W.Handle);
    // The child covers columns 20 to 29 and rows 5 to 14 of the parent, which is the ChildBox used
    // below.
    SetWindowPos(Child.Handle, 0, 20, 5, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
    PumpPending();
    TRecordingDevice Device(ClientW, ClientH);
    SetWindowDevice(W.Handle, &Device);
    ValidateRect(W.Handle, nullptr);
    const TRect A = Rect(2, 2, 26, 12), B = Rect(10, 20, 36, 28);
    InvalidateRect(W.Handle, &A, false);
    InvalidateRect(W.Handle, &B, false);

    TPaintStruct Paint;
    HDC DC = BeginPaint(W.Handle, Paint);
    ASSERT_NE(DC, nullptr);
    // rcPaint is the bounding box of A and B together, not their union.
    EXPECT_EQ(Paint.rcPaint, Rect(2, 2, 36, 28));
    EXPECT_EQ(UpdatePicture(W.Handle), Picture(TRect())) << "the window became valid";
    DC->Brush()->SetColor(clRed);
    DC->FillRect(Rect(0, 0, ClientW, ClientH));
    EndPaint(W.Handle, Paint);

    // The fill of the whole client area reaches the device as one call. Its clip rectangles must
    // cover A and B, minus the visible child.
    ASSERT_EQ(Device.Calls().size(), 1u);
    const auto& Call = Device.Calls().front();
    const TRect ChildBox = Rect(20, 5, 30, 15);
    auto In = [](const TRect& R, int X, int Y) { return PtInRect(R, Point(X, Y)); };
    EXPECT_EQ(
        Picture([&](int X, int Y) {
            for (const TRect& R : Call.ClipRects)
                if (In(R, X, Y))
                    return true;
            return false;
        }),
        Picture([&](int X, int Y) { return (In(A, X, Y) || In(B, X, Y)) && !In(ChildBox, X, Y); }));
    SetWindowDevice(W.Handle, nullptr);
}

TEST(BackBuffer, OnePerTopLevelWindowSizedToItAndFreedWithIt)
{
    // The window is made with new so that it can be deleted in the middle of the test, to check
    // that its buffer goes with it.
    auto* W = new TPaintWindow(WS_POPUP | WS_VISIBLE);
    TRecordingWindow Child(WS_CHILD, W->Handle);
    TBackBuffer* Buffer = WindowBackBuffer(W->Handle);
    ASSERT_NE(Buffer, nullptr);
    EXPECT_EQ(WindowBackBuffer(W->Handle), Buffer) << "one per window";
    // The child has no back buffer of its own, so the call returns nullptr.
    EXPECT_EQ(WindowBackBuffer(Child.Handle), nullptr) << "children draw into their top's";
    EXPECT_EQ(Buffer->Raster().Width(), ClientW);
    EXPECT_EQ(Buffer->Raster().Height(), ClientH);
    EXPECT_EQ(WindowDevice(W->Handle), Buffer->Device());
    // A fresh buffer starts filled with the face colour.
    EXPECT_EQ(Buffer->Raster().GetPixel(3, 3), ColorToRGB(clBtnFace));

    // Drawn pixels stay when the window grows; the new part is the face colour.
    HDC DC = GetDC(W->Handle);
    ASSERT_NE(DC, nullptr);
    DC->SetPixels(3, 3, clBlue);
    ReleaseDC(W->Handle, DC);
    SetWindowPos(W->Handle, 0, 0, 0, 50, 35, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(WindowBackBuffer(W->Handle), Buffer);
    EXPECT_EQ(Buffer->Raster().Width(), 50);
    EXPECT_EQ(Buffer->Raster().GetPixel(3, 3), clBlue);
    EXPECT_EQ(Buffer->Raster().GetPixel(45, 33), ColorToRGB(clBtnFace));

    TRecordingDevice Device(50, 35);
    SetWindowDevice(W->Handle, &Device);
    EXPECT_EQ(WindowDevice(W->Handle), &Device);
    // While another device is set, the buffer does not present. Setting nullptr makes it present
    // again.
    EXPECT_FALSE(Buffer->Presents());
    SetWindowDevice(W->Handle, nullptr);
    EXPECT_TRUE(Buffer->Presents());

    // The handle is saved before the delete so the lookups afterwards can show that both the
    // buffer and the device are gone.
    const HWND Gone = W->Handle;
    delete W;
    EXPECT_EQ(WindowBackBuffer(Gone), nullptr);
    EXPECT_EQ(WindowDevice(Gone), nullptr);
}

TEST(BackBuffer, TheDisplayShowsEveryPixelDrawnThroughRandomPaints)
{
    // A window and overlapping children with frames of every kind: each paint fills the update
    // area with a colour it never used, so a pixel drawn and not presented shows as a difference.
    std::mt19937 Random(20261216);
    auto Pick = [&Random](int Low, int High) {
        return std::uniform_int_distribution<int>(Low, High)(Random);
    };
    int Painted = 0;
    // Each paint takes the next value of Painted and keeps the low 24 bits of its product as the
    // colour. The fill is 400x400, larger than any window here, so only the clip set by BeginPaint
    // limits what is drawn.
    auto PaintNew = [&Painted](HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
        if (Msg != WM_PAINT)
            return DefWindowProc(Wnd, Msg, WParam, LParam);
        TPaintStruct Paint;
        HDC DC = BeginPaint(Wnd, Paint);
        ++Painted;
        DC->Brush()->SetColor(static_cast<TColor>((Painted * 0x2F1B37) & 0xFFFFFF));
        DC->FillRect(Rect(0, 0, 400, 400));
        EndPaint(Wnd, Paint);
        return 0;
    };
    TRecordingWindow Top(WS_POPUP | WS_VISIBLE);
    SetWindowPos(Top.Handle, 0, 0, 0, 160, 120, SWP_NOZORDER | SWP_NOACTIVATE);
    Top.OnMessage = PaintNew;
    std::vector<std::unique_ptr<TRecordingWindow>> Children;
    // The children cycle through four frame styles, and every even-numbered child also gets a
    // client edge.
    const DWORD Styles[] = {0, WS_BORDER, WS_VSCROLL, WS_BORDER | WS_HSCROLL | WS_VSCROLL};
    for (int I = 0; I < 5; ++I) {
        const TRect Box = Bounds(Pick(-10, 120), Pick(-10, 90), Pick(20, 90), Pick(20, 70));
        Children.push_back(std::make_unique<TRecordingWindow>(
            WS_CHILD | WS_VISIBLE | Styles[I % 4], Top.Handle, "TRecordingWindow", "", 0,
            I % 2 == 0 ? static_cast<DWORD>(WS_EX_CLIENTEDGE) : 0u, Box));
        Children.back()->OnMessage = PaintNew;
        TScrollInfo Info;
        // The range and page are set on both bars without a redraw, so the WS_VSCROLL and
        // WS_HSCROLL styles have something to draw.
        Info.fMask = SIF_RANGE | SIF_PAGE;
        Info.nMax = 99;
        Info.nPage = 10;
        SetScrollInfo(Children.back()->Handle, SB_VERT, Info, false);
        SetScrollInfo(Children.back()->Handle, SB_HORZ, Info, false);
    }
    PumpPending();
    // Native holds the pixels the headless driver shows for the top-level window. Kept is that
    // window's back buffer. After each step the two must match exactly.
    const auto* Native = dynamic_cast<THeadlessDriver&>(DisplayDriver()).Find(Top.Handle);
    ASSERT_NE(Native, nullptr);
    const TRasterDevice& Kept = WindowBackBuffer(Top.Handle)->Raster();
    auto RandomRect = [&Pick] {
        const int L = Pick(-5, 100), T = Pick(-5, 80);
        return Rect(L, T, L + Pick(1, 60), T + Pick(1, 50));
    };

    for (int Step = 0; Step < 300; ++Step) {
        // The top-level window is picked about once in six steps. Otherwise one of the five
        // children is picked.
        const HWND Wnd = Pick(0, 5) == 0 ? Top.Handle : Children[Pick(0, 4)]->Handle;
        const int Kind = Pick(0, 4);
        if (Kind == 0) {
            TRegion Area(RandomRect());
            for (int N = Pick(0, 3); N > 0; --N)
                Area = TRegion::Union(Area, TRegion(RandomRect()));
            InvalidateRgn(Wnd, &Area, Pick(0, 1) == 1);
        } else if (Kind == 1) {
            const TRect None{};
            // Kind 1 is a redraw request with an empty rectangle and the frame flag.
            RedrawWindow(Wnd, &None, RDW_INVALIDATE | RDW_FRAME);
        } else if (Kind == 2 || Kind == 3) {
            // Drawn at once through a canvas of the client area or of the whole window.
            HDC DC = Kind == 2 ? GetDC(Wnd) : GetWindowDC(Wnd);
            ASSERT_NE(DC, nullptr);
            DC->Brush()->SetColor(static_cast<TColor>(Pick(0, 0xFFFFFF)));
            DC->FillRect(RandomRect());
            DC->Ellipse(RandomRect());
            ReleaseDC(Wnd, DC);
        } else {
            TRect Client;
            GetClientRect(Wnd, Client);
            // The scroll moves the client area by up to 8 pixels each way, with no clip rectangle.
            ScrollWindow(Wnd, Pick(-8, 8), Pick(-8, 8), &Client, nullptr);
        }
        PumpPending();
        // The sizes are checked first so that the pixel index below stays within both buffers.
        ASSERT_EQ(Native->Width, Kept.Width());
        ASSERT_EQ(Native->Height, Kept.Height());
        for (int Y = 0; Y < Kept.Height(); ++Y)
            for (int X = 0; X < Kept.Width(); ++X)
                ASSERT_EQ(Native->Pixels[static_cast<std::size_t>(Y) * Native->Width + X],
                          Kept.ScanLine(Y)[X])
                    << "step " << Step << " kind " << Kind << " at " << X << "," << Y;
    }
    // More than 100 paints shows that the random steps really led to painting, so the comparisons
    // covered freshly painted pixels.
    EXPECT_GT(Painted, 100);
}
