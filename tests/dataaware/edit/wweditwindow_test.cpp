// The edit's window styles and the keys it hands to a hosting grid.
#include "dataaware/edit/wweditwindow.h"
#include "platform/stdctrls/editwindow.h"
#include "platform/ui/input.h"
#include "platform/ui/windowstyles.h"

#include <gtest/gtest.h>

namespace {

// AdjustEditStyle rewrites the style and extended style in place from the settings. With every
// setting off, return and vertical-scroll flags and right alignment are removed, while
// ES_AUTOHSCROLL and WS_BORDER stay.
TEST(WwEditWindow, StylesFollowTheSettings)
{
    DWORD Style =
        DWORD{ES_AUTOHSCROLL} | DWORD{ES_WANTRETURN} | DWORD{ES_AUTOVSCROLL} | DWORD{WS_BORDER};
    DWORD ExStyle = WS_EX_RIGHT;
    TwwEditStyleIn In;
    AdjustEditStyle(In, Style, ExStyle);
    EXPECT_EQ(Style, DWORD{ES_AUTOHSCROLL} | DWORD{WS_BORDER});
    EXPECT_EQ(ExStyle, 0u);

    Style = DWORD{ES_AUTOHSCROLL} | DWORD{WS_BORDER};
    ExStyle = 0;
    // With word wrap, returns, scroll bar, a transparent frame and right alignment on, the edit
    // becomes multiline with a vertical scroll bar. ES_AUTOHSCROLL and WS_BORDER are dropped, and
    // the extended style gains right alignment and transparency.
    In.WordWrap = true;
    In.WantReturns = true;
    In.ShowVertScrollBar = true;
    In.FrameEnabled = true;
    In.FrameTransparent = true;
    In.RightAligned = true;
    AdjustEditStyle(In, Style, ExStyle);
    EXPECT_EQ(Style, DWORD{ES_MULTILINE} | DWORD{ES_AUTOVSCROLL} | DWORD{ES_WANTRETURN} |
                         DWORD{WS_VSCROLL});
    EXPECT_EQ(ExStyle, DWORD{WS_EX_RIGHT} | DWORD{WS_EX_TRANSPARENT});
}

// One key press as the hosting grid sees it: the key, shift state, whether the text was modified,
// whether the grid always shows its editor, the caret and selection, and whether the grid should
// take the key.
struct TGridKeyCase {
    Word Key;
    TShiftState Shift;
    bool Modified;
    bool AlwaysShowEditor;
    int SelStart, SelLength, TextLength;
    bool Handed;
};

class WwGridKeys : public ::testing::TestWithParam<TGridKeyCase> {};

TEST_P(WwGridKeys, HandsTheKeyOver)
{
    const TGridKeyCase& C = GetParam();
    TwwGridKeyIn In;
    In.Key = C.Key;
    In.Shift = C.Shift;
    In.Modified = C.Modified;
    In.AlwaysShowEditor = C.AlwaysShowEditor;
    In.SelStart = C.SelStart;
    In.SelLength = C.SelLength;
    In.TextLength = C.TextLength;
    EXPECT_EQ(HandsKeyToGrid(In), C.Handed);
}

// Escape goes to the grid only while nothing is modified, and Down only without Alt. Left and
// Right go to the grid only when the editor is always shown and the caret sits at the very start
// or the end of the text. Shift+Insert and plain Delete stay in the edit, while Ctrl+Delete goes
// to the grid.
INSTANTIATE_TEST_SUITE_P(
    Keys, WwGridKeys,
    ::testing::Values(TGridKeyCase{VK_ESCAPE, {}, false, false, 0, 0, 3, true},
                      TGridKeyCase{VK_ESCAPE, {}, true, false, 0, 0, 3, false},
                      TGridKeyCase{VK_DOWN, {}, false, false, 1, 0, 3, true},
                      TGridKeyCase{VK_DOWN, {ssAlt}, false, false, 1, 0, 3, false},
                      // Left at the start goes to the grid; in the middle it stays.
                      TGridKeyCase{VK_LEFT, {}, false, true, 0, 0, 3, true},
                      TGridKeyCase{VK_LEFT, {}, false, true, 1, 0, 3, false},
                      TGridKeyCase{VK_LEFT, {}, false, false, 0, 0, 3, false},
                      TGridKeyCase{VK_RIGHT, {}, false, true, 3, 0, 3, true},
                      TGridKeyCase{VK_RIGHT, {}, false, true, 1, 0, 3, false},
                      TGridKeyCase{VK_INSERT, {ssShift}, false, false, 0, 0, 3, false},
                      TGridKeyCase{VK_DELETE, {ssCtrl}, false, false, 0, 0, 3, true},
                      TGridKeyCase{VK_DELETE, {}, false, false, 0, 0, 3, false}));

} // namespace
