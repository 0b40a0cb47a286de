// The flat look of window scroll bars: properties only once it is laid on, the bars' thickness
// taken from it, its track colour and thumb drawn, and the page it sets kept from plain calls.
#include "tests/platform/ui/nonclienttest.h"

#include "platform/gfx/color.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/ui/flatscrollbars.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/scrollbars.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/windowdc.h"

#include <gtest/gtest.h>

namespace {

// Reads the client rectangle so a test can see how much room the scroll bars take from it.
TRect ClientOf(HWND Wnd)
{
    TRect R;
    GetClientRect(Wnd, R);
    return R;
}

// Sets range, page and position together, with the range's maximum at 127; Flat chooses between
// the flat-bar call and the plain one, so a test can compare what each path leaves behind.
void SetBarPage(HWND Wnd, int Bar, UINT Page, bool Flat)
{
    TScrollInfo Info;
    Info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    Info.nMax = 127;
    Info.nPage = Page;
    if (Flat)
        FlatSB_SetScrollInfo(Wnd, Bar, Info, true);
    else
        SetScrollInfo(Wnd, Bar, Info, true);
}

// The framed child drawn into a picture of its top-level window.
void Draw(TFramedChild& W, TRasterDevice& Device)
{
    // The child's frame is painted into its top-level window's picture, so the device is attached
    // there and detached again afterwards so later painting does not reach it.
    SetWindowDevice(W.Top.Handle, &Device);
    // RDW_FRAME is needed because the scroll bars sit in the non-client frame, which a plain
    // invalidation would not repaint.
    RedrawWindow(W.Handle, nullptr, RDW_INVALIDATE | RDW_FRAME);
    // The repaint only happens when its paint messages are dispatched, so they are pumped before
    // the device is detached.
    PumpPending();
    SetWindowDevice(W.Top.Handle, nullptr);
}

} // namespace

TEST(FlatScrollBars, PropertiesNeedTheLookLaidOn)
{
    TFramedChild W(WS_VSCROLL | WS_HSCROLL, 0);
    LONG_PTR Value = 0;
    // Before InitializeFlatSB, both setting and reading a property fail.
    EXPECT_FALSE(FlatSB_SetScrollProp(W.Handle, WSB_PROP_VSTYLE, FSB_FLAT_MODE, true));
    EXPECT_FALSE(FlatSB_GetScrollProp(W.Handle, WSB_PROP_VSTYLE, &Value));
    EXPECT_FALSE(InitializeFlatSB(0x7FFFFFF0));

    // Once the look is laid on, the defaults read back: regular mode, and the system's scroll-bar
    // width.
    ASSERT_TRUE(InitializeFlatSB(W.Handle));
    ASSERT_TRUE(FlatSB_GetScrollProp(W.Handle, WSB_PROP_VSTYLE, &Value));
    EXPECT_EQ(Value, FSB_REGULAR_MODE);
    ASSERT_TRUE(FlatSB_GetScrollProp(W.Handle, WSB_PROP_CXVSCROLL, &Value));
    EXPECT_EQ(Value, GetSystemMetrics(SM_CXVSCROLL));
    // The track colour starts as the system colour, and reading it reports failure rather than a
    // value.
    EXPECT_FALSE(FlatSB_GetScrollProp(W.Handle, WSB_PROP_VBKGCOLOR, &Value)) << "system colour";
    EXPECT_FALSE(FlatSB_SetScrollProp(W.Handle, WSB_PROP_HSTYLE, 7, true)) << "no such style";
    EXPECT_FALSE(FlatSB_SetScrollProp(W.Handle, WSB_PROP_CXHTHUMB, 5, true));

    struct TCase {
        UINT Index;
        LONG_PTR Value;
    };
    // Each property written must read back unchanged.
    for (const TCase& C : std::vector<TCase>{{WSB_PROP_VSTYLE, FSB_ENCARTA_MODE},
                                             {WSB_PROP_HSTYLE, FSB_FLAT_MODE},
                                             {WSB_PROP_VBKGCOLOR, clRed},
                                             {WSB_PROP_HBKGCOLOR, clLime},
                                             {WSB_PROP_CXVSCROLL, 25},
                                             {WSB_PROP_CYHSCROLL, 9}}) {
        EXPECT_TRUE(FlatSB_SetScrollProp(W.Handle, C.Index, C.Value, true));
        ASSERT_TRUE(FlatSB_GetScrollProp(W.Handle, C.Index, &Value));
        EXPECT_EQ(Value, C.Value);
    }
    EXPECT_TRUE(UninitializeFlatSB(W.Handle));
    // After UninitializeFlatSB the properties are gone again.
    EXPECT_FALSE(FlatSB_GetScrollProp(W.Handle, WSB_PROP_VSTYLE, &Value));
}

TEST(FlatScrollBars, TheBarsThicknessComesFromTheLook)
{
    TFramedChild W(WS_VSCROLL | WS_HSCROLL, 0, 120, 100);
    const int CX = GetSystemMetrics(SM_CXVSCROLL);
    const int CY = GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(ClientOf(W.Handle), (TRect{0, 0, 120 - CX, 100 - CY}));
    InitializeFlatSB(W.Handle);
    FlatSB_SetScrollProp(W.Handle, WSB_PROP_CXVSCROLL, 30, true);
    FlatSB_SetScrollProp(W.Handle, WSB_PROP_CYHSCROLL, 8, true);
    // With a 30-pixel vertical bar and an 8-pixel horizontal one, the 120 by 100 window keeps 120
    // - 30 = 90 by 100 - 8 = 92.
    EXPECT_EQ(ClientOf(W.Handle), (TRect{0, 0, 90, 92}));
    UninitializeFlatSB(W.Handle);
    EXPECT_EQ(ClientOf(W.Handle), (TRect{0, 0, 120 - CX, 100 - CY}));
}

TEST(FlatScrollBars, TheTrackTakesItsColourAndTheFlatThumbHasAPlainFrame)
{
    TFramedChild W(WS_VSCROLL, 0, 120, 100);
    SetBarPage(W.Handle, SB_VERT, 64, false); // thumb over the upper half of the track
    InitializeFlatSB(W.Handle);
    // The child sits at (10, 20) in its top-level window, so X is the bar's middle column there;
    // TrackY is 4 pixels above the down arrow, below the thumb, and ThumbY is 10 pixels under the
    // up arrow, inside the thumb.
    const int X = 10 + 120 - GetSystemMetrics(SM_CXVSCROLL) / 2; // the bar's middle, in Top
    const int TrackY = 20 + 100 - GetSystemMetrics(SM_CYVSCROLL) - 4;
    // The bar's leftmost column, where the thumb's outer edge is drawn.
    const int ThumbEdgeX = 10 + 120 - GetSystemMetrics(SM_CXVSCROLL);
    const int ThumbY = 20 + GetSystemMetrics(SM_CYVSCROLL) + 10;

    TRasterDevice Regular(140, 130);
    Draw(W, Regular);
    // Before the colour and the flat style are set, the track is not red.
    EXPECT_NE(ColorToRGB(Regular.Pixel(X, TrackY)), ColorToRGB(clRed));

    FlatSB_SetScrollProp(W.Handle, WSB_PROP_VBKGCOLOR, clRed, true);
    FlatSB_SetScrollProp(W.Handle, WSB_PROP_VSTYLE, FSB_FLAT_MODE, true);
    TRasterDevice Flat(140, 130);
    Draw(W, Flat);
    EXPECT_EQ(ColorToRGB(Flat.Pixel(X, TrackY)), ColorToRGB(clRed));
    // The flat thumb is framed in the button shadow colour.
    EXPECT_EQ(ColorToRGB(Flat.Pixel(ThumbEdgeX, ThumbY)), ColorToRGB(clBtnShadow));
    EXPECT_NE(ColorToRGB(Regular.Pixel(ThumbEdgeX, ThumbY)), ColorToRGB(clBtnShadow))
        << "the raised thumb's outer edge is light";
}

TEST(FlatScrollBars, APageSetThroughTheFlatBarsIsKeptFromPlainCalls)
{
    TFramedChild W(WS_VSCROLL, 0);
    InitializeFlatSB(W.Handle);
    SetBarPage(W.Handle, SB_VERT, 40, true);
    // A plain call asking for page 0 does not overwrite the page of 40 set through the flat bars.
    SetBarPage(W.Handle, SB_VERT, 0, false);
    TScrollInfo Info;
    Info.fMask = SIF_PAGE;
    ASSERT_TRUE(FlatSB_GetScrollInfo(W.Handle, SB_VERT, Info));
    EXPECT_EQ(Info.nPage, 40u);

    UninitializeFlatSB(W.Handle);
    // Once the look is removed, the same plain call does change the page.
    SetBarPage(W.Handle, SB_VERT, 0, false);
    GetScrollInfo(W.Handle, SB_VERT, Info);
    EXPECT_EQ(Info.nPage, 0u);
}
