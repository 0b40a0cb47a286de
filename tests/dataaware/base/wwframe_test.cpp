// The edit frame: its settings and setters on edits, its geometry (text offsets, edit margins,
// auto-size height), the edges it draws for each style, and where it is not in effect.
#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwriched.h"

#include "platform/forms/form.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/rasterdevice.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "platform/ui/paint.h"
#include "platform/ui/sysmetrics.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The library's rich edit, counting the requests to make its window anew.
class TCountingRichEdit : public TwwCustomRichEdit {
public:
    using TwwCustomRichEdit::TwwCustomRichEdit;
    // Incremented for each CM_RECREATEWND this window receives, before the base class handles it;
    // the transparency test reads it to count recreations.
    int Recreated = 0;

protected:
    void WndProc(TMessage& Message) override
    {
        // Only counting happens here; every message is still passed to the base class, so the edit
        // behaves as the library's rich edit does.
        if (Message.Msg == CM_RECREATEWND)
            ++Recreated;
        TwwCustomRichEdit::WndProc(Message);
    }
};

namespace WwFrameTest {

// A pixel of Raster against a colour, system colours resolved.
bool PixelIs(const TRasterDevice& Raster, int X, int Y, TColor Color)
{
    // Masks the top byte on both sides so that only the red, green and blue bytes are compared;
    // ColorToRGB first resolves a system colour such as clWindow to its RGB value.
    return (Raster.Pixel(X, Y) & 0xFFFFFF) == (ColorToRGB(Color) & 0xFFFFFF);
}

// All four sides. This is the default focused set, and with it FrameEdgeFor asks for BF_RECT in
// the edge test.
const TwwEditFrameEnabledSet AllSides{efLeftBorder, efTopBorder, efRightBorder, efBottomBorder};

// Sets itself as the global Application while it lives and resets it to null on destruction, so
// one test never sees another's application.
class FrameApplication : public TApplication {
public:
    FrameApplication() : TApplication(nullptr) { Application = this; }
    ~FrameApplication() override { Application = nullptr; }
};

// Each test gets its own application and a shown 300 by 200 form. Deterministic font metrics keep
// heights measured from the font the same from run to run.
class WwEditFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Switched on before any control exists, so the frame's sizing and the test's own
        // measuring use the same metrics.
        SetDeterministicFontMetrics(true);
        Form = new TForm(&App);
        Form->SetBounds(0, 0, 300, 200);
        Form->Show();
    }
    // Returns a 120 by 21 edit at (10, 10) whose owner and parent is the form.
    TEdit* MakeEdit()
    {
        auto* Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 120, 21);
        return Edit;
    }

    // Declared before Form, so it is destroyed after the rest of the fixture.
    FrameApplication App;
    TForm* Form = nullptr;
};

// A fresh frame is disabled and opaque. It frames every side when focused and only the bottom when
// not, with the box style in both states, and the edit keeps its single border. A frame owned by a
// plain component has no control and is not in effect, even once enabled.
TEST_F(WwEditFrame, StartsWithItsDefaultsAndFramesOnlyAWindowedOwner)
{
    TEdit* Edit = MakeEdit();
    TwwEditFrame Frame(Edit);
    EXPECT_EQ(Frame.Control(), Edit);
    EXPECT_FALSE(Frame.Enabled());
    EXPECT_FALSE(Frame.Transparent());
    EXPECT_EQ(Frame.FocusBorders(), AllSides);
    EXPECT_EQ(Frame.NonFocusBorders(), TwwEditFrameEnabledSet{efBottomBorder});
    EXPECT_EQ(Frame.FocusStyle(), efsFrameBox);
    EXPECT_EQ(Frame.NonFocusStyle(), efsFrameBox);
    EXPECT_EQ(Frame.NonFocusColor(), 0x1FFFFFFF);
    EXPECT_EQ(Frame.NonFocusFontColor(), 0x1FFFFFFF);
    EXPECT_EQ(Frame.NonFocusTransparentFontColor(), 0x1FFFFFFF);
    EXPECT_EQ(Edit->BorderStyle(), bsSingle);

    // A bare TComponent is no windowed control, so Control() stays null for it.
    TComponent Plain(nullptr);
    TwwEditFrame Unframed(&Plain);
    EXPECT_EQ(Unframed.Control(), nullptr);
    Unframed.SetEnabled(true);
    EXPECT_FALSE(Unframed.IsEditFrameInEffect());
}

TEST_F(WwEditFrame, EnablingOnAnEditDropsItsBorderAndSizesItToTheFont)
{
    TEdit* Edit = MakeEdit();
    TwwEditFrame Frame(Edit);
    // Set before enabling, so the height computed when the frame is enabled already includes the
    // 3.
    Frame.SetAutoSizeHeightAdjust(3);
    Frame.SetEnabled(true);
    EXPECT_EQ(Edit->BorderStyle(), bsNone);
    // Measures the edit's own font on a separate canvas to get the line height the expected
    // heights are built from.
    TTextMetric Metrics{};
    TCanvas Measure;
    Measure.SetFont(Edit->Font());
    Measure.GetTextMetrics(Metrics);
    // No border now: six pixels, and the adjustment while the frame is enabled.
    EXPECT_EQ(Edit->Height(), Metrics.tmHeight + 6 + 3);
    EXPECT_TRUE(Frame.IsEditFrameInEffect());

    // Disabling keeps the border off; a bordered 3-D edit gets eight border heights.
    Frame.SetEnabled(false);
    // Disabling does not give the border back, so the test restores bsSingle by hand before
    // resizing.
    EXPECT_EQ(Edit->BorderStyle(), bsNone);
    Edit->SetBorderStyle(bsSingle);
    Frame.AdjustControlHeight();
    // The frame is disabled now, so the adjustment of 3 no longer counts. If SM_CYBORDER is 1 and
    // the font is 13 high, the edit becomes 13 + 8 = 21.
    EXPECT_EQ(Edit->Height(), Metrics.tmHeight + 8 * GetSystemMetrics(SM_CYBORDER));
}

TEST_F(WwEditFrame, TextOffsetsFollowTheStateBordersAndStyle)
{
    struct TCase {
        bool Focused;
        TwwEditFrameEnabledSet Borders;
        TwwEditFocusStyle Style;
        int Left;
        int Top;
    };
    // With a left side, box and single give a left offset of 2, and sunken and etched give 3;
    // without a left side the offset is 1. Without a top side the top offset is 2, and a bumped
    // top gives 3.
    const std::vector<TCase> Cases = {
        {true, AllSides, efsFrameBox, 2, 2},
        {true, AllSides, efsFrameSingle, 2, 2},
        {true, AllSides, efsFrameSunken, 3, 3},
        {true, AllSides, efsFrameEtched, 3, 3},
        {true, {efBottomBorder}, efsFrameRaised, 1, 2},
        {true, {efTopBorder}, efsFrameBump, 1, 3},
        {false, {efLeftBorder}, efsFrameBox, 2, 2},
        {false, {efBottomBorder}, efsFrameSunken, 1, 2},
    };
    for (const TCase& Case : Cases) {
        // No control is needed, because the offsets come from the frame's settings alone.
        TwwEditFrame Frame(nullptr);
        // Only the set and style for the state being asked about are changed, so the other state
        // keeps its defaults and cannot affect the result.
        if (Case.Focused) {
            Frame.SetFocusBorders(Case.Borders);
            Frame.SetFocusStyle(Case.Style);
        } else {
            Frame.SetNonFocusBorders(Case.Borders);
            Frame.SetNonFocusStyle(Case.Style);
        }
        int Left = 0;
        int Top = 0;
        Frame.GetTextOffsets(Case.Focused, Left, Top);
        // Streaming the style identifies the failing row.
        EXPECT_EQ(Left, Case.Left) << Case.Style;
        EXPECT_EQ(Top, Case.Top) << Case.Style;
        // The unfocused offsets are added in both states.
        Frame.SetNonFocusTextOffsetX(4);
        Frame.SetNonFocusTextOffsetY(-1);
        // The outputs are overwritten, not added to. With X 4 and Y -1, the focused sunken row (3,
        // 3) reads (7, 2) on this second call.
        Frame.GetTextOffsets(Case.Focused, Left, Top);
        EXPECT_EQ(Left, Case.Left + 4);
        EXPECT_EQ(Top, Case.Top - 1);
    }
}

TEST_F(WwEditFrame, EditMarginsFollowTheFocusStyle)
{
    struct TCase {
        TwwEditFocusStyle Style;
        TwwEditFrameEnabledSet Borders;
        int Left;
        int Top;
        int Right; // from 100
    };
    // Right starts at 100 and is narrowed in place. Box takes one pixel only when its right side
    // is framed, single takes none, and the 3-D styles take two even with only the top framed, as
    // the etched row shows. Raised gives a left margin of 2 where sunken and bump give 3.
    const std::vector<TCase> Cases = {
        {efsFrameBox, AllSides, 2, 2, 99},
        {efsFrameBox, {efLeftBorder, efTopBorder}, 2, 2, 100},
        {efsFrameSingle, AllSides, 2, 2, 100},
        {efsFrameSunken, AllSides, 3, 3, 98},
        {efsFrameBump, AllSides, 3, 3, 98},
        {efsFrameRaised, AllSides, 2, 3, 98},
        {efsFrameEtched, {efTopBorder}, 1, 3, 98},
    };
    for (const TCase& Case : Cases) {
        TwwEditFrame Frame(nullptr);
        Frame.SetFocusStyle(Case.Style);
        Frame.SetFocusBorders(Case.Borders);
        int Left = 0;
        int Top = 0;
        // Right goes in as the full extent to narrow, and Left and Top start at zero.
        int Right = 100;
        Frame.GetEditMargins(Left, Top, Right);
        EXPECT_EQ(Left, Case.Left) << Case.Style;
        EXPECT_EQ(Top, Case.Top) << Case.Style;
        EXPECT_EQ(Right, Case.Right) << Case.Style;
    }
}

// For every style in both states, FrameEdgeFor gives the edge kind and flags. Each frame is then
// drawn into a cell, and the twelve cells, focused ones first, are compared with a stored image.
TEST_F(WwEditFrame, EachStyleDrawsItsEdgeOnTheChosenSides)
{
    struct TCase {
        TwwEditFocusStyle Style;
        unsigned Edge;
        bool Mono;
    };
    // Box and single are the two monochrome styles, and single asks only for the outer sunken
    // border.
    const std::vector<TCase> Cases = {
        {efsFrameBox, EDGE_SUNKEN, true},     {efsFrameSunken, EDGE_SUNKEN, false},
        {efsFrameRaised, EDGE_RAISED, false}, {efsFrameEtched, EDGE_ETCHED, false},
        {efsFrameBump, EDGE_BUMP, false},     {efsFrameSingle, BDR_SUNKENOUTER, true},
    };
    TEdit* Edit = MakeEdit();
    Edit->SetBounds(0, 0, 40, 16);
    TGoldenSheet Sheet(TGoldenSheet::Rows, 6);
    for (bool Focused : {true, false})
        for (const TCase& Case : Cases) {
            TwwEditFrame Frame(Edit);
            Frame.SetFocusStyle(Case.Style);
            Frame.SetNonFocusStyle(Case.Style);
            // Unfocused, only the left and bottom are framed, so the side flags differ by state;
            // focused uses the default all-sides set.
            Frame.SetNonFocusBorders({efLeftBorder, efBottomBorder});
            const TwwFrameEdge Edge = FrameEdgeFor(&Frame, Focused);
            EXPECT_EQ(Edge.Edge, Case.Edge);
            EXPECT_EQ((Edge.Flags & BF_MONO) != 0, Case.Mono);
            // BF_RECT is the union of the four side bits, so the mask shows exactly which sides
            // are requested.
            EXPECT_EQ(Edge.Flags & BF_RECT,
                      Focused ? unsigned{BF_RECT} : unsigned{BF_LEFT | BF_BOTTOM});
            TRasterDevice Raster(44, 20, clWhite);
            TCanvas Canvas(&Raster);
            // Moving the window origin to (-2, -2) puts logical (0, 0) at pixel (2, 2), which
            // leaves a two-pixel white margin around the 40 by 16 edit in the 44 by 20 raster.
            Canvas.SetWindowOrgEx(-2, -2);
            DrawFrameEdgesOnDC(Edit, &Frame, &Canvas, Focused);
            Sheet.AddCell(Raster, TRect{0, 0, 44, 20});
        }
    Sheet.ExpectMatches("dataaware/wwframe_edges.png");
}

TEST_F(WwEditFrame, ATransparentFrameWithoutARightSideLeavesTwoPixels)
{
    TEdit* Edit = MakeEdit();
    Edit->SetBounds(0, 0, 40, 16);
    TwwEditFrame Frame(Edit);
    // Every side except the right.
    Frame.SetFocusBorders({efLeftBorder, efTopBorder, efBottomBorder});
    Frame.SetFocusStyle(efsFrameSunken);
    for (bool Transparent : {false, true}) {
        Frame.SetTransparent(Transparent);
        const TColor Bg = 0x345678; // no colour of the edges
        TRasterDevice Raster(40, 16, Bg);
        TCanvas Canvas(&Raster);
        DrawFrameEdgesOnDC(Edit, &Frame, &Canvas, true);
        // The bottom edge ends two pixels early when transparent.
        EXPECT_EQ(!PixelIs(Raster, 38, 15, Bg), !Transparent);
        // Pixel 36 of the bottom row is painted in both modes, so only the last two pixels depend
        // on Transparent.
        EXPECT_FALSE(PixelIs(Raster, 36, 15, Bg));
    }
    // An empty set of sides draws nothing at all.
    Frame.SetNonFocusBorders({});
    // An empty list of calls means no drawing call reached the device at all, not just that
    // nothing visible was drawn.
    TRecordingDevice Recording(40, 16);
    TCanvas Canvas(&Recording);
    DrawFrameEdgesOnDC(Edit, &Frame, &Canvas, false);
    EXPECT_TRUE(Recording.Calls().empty());
}

TEST_F(WwEditFrame, AFrameInAGridIsNotInEffectAndDrawsNothing)
{
    auto* Grid = new TStringGrid(Form);
    Grid->SetParent(Form);
    auto* Edit = new TEdit(Form);
    // The grid itself is the edit's parent, and this placement keeps the enabled frame out of
    // effect.
    Edit->SetParent(Grid);
    TwwEditFrame Frame(Edit);
    Frame.SetEnabled(true);
    EXPECT_FALSE(Frame.IsEditFrameInEffect());
    TRecordingDevice Recording;
    TCanvas Canvas(&Recording);
    // Returns 1 here and 0 below, where it does draw; the empty recording shows that the 1 case
    // makes no call.
    EXPECT_EQ(Frame.DrawWindowFrame(true, false, &Canvas), 1);
    EXPECT_TRUE(Recording.Calls().empty());

    // Out of the grid it paints its two outer rings in the control's colour, then the edges.
    TEdit* Plain = MakeEdit();
    Plain->SetColor(clYellow);
    TwwEditFrame Framed(Plain);
    Framed.SetEnabled(true);
    // The raster is as large as the edit, so (0, 0) is its outer corner.
    TRasterDevice Raster(Plain->Width(), Plain->Height(), clWhite);
    TCanvas On(&Raster);
    EXPECT_EQ(Framed.DrawWindowFrame(false, false, &On), 0);
    // (0, 0) and (1, 1) lie on the two outer rings, and a pixel five in on the bottom row is
    // covered by the edges, not by the control's colour.
    EXPECT_TRUE(PixelIs(Raster, 0, 0, clYellow));
    EXPECT_TRUE(PixelIs(Raster, 1, 1, clYellow));
    EXPECT_FALSE(PixelIs(Raster, 5, Plain->Height() - 1, clYellow));
}

// The source is disabled, so copying without force takes Transparent but leaves the focus style
// and the unfocused colour at their defaults. Forcing takes those too. Assign from an enabled
// source takes Enabled and the style.
TEST_F(WwEditFrame, CopyFromTakesTheRestOnlyFromAnEnabledSourceOrWhenForced)
{
    TwwEditFrame Source(nullptr);
    Source.SetTransparent(true);
    Source.SetFocusStyle(efsFrameEtched);
    Source.SetNonFocusColor(clRed);
    Source.SetNonFocusTextOffsetX(5);
    {
        TwwEditFrame Dest(nullptr);
        Dest.CopyFrom(&Source, false);
        EXPECT_TRUE(Dest.Transparent());
        EXPECT_EQ(Dest.FocusStyle(), efsFrameBox);
        EXPECT_EQ(Dest.NonFocusColor(), clNone);
        Dest.CopyFrom(&Source, true);
        EXPECT_EQ(Dest.FocusStyle(), efsFrameEtched);
        EXPECT_EQ(Dest.NonFocusColor(), clRed);
        EXPECT_EQ(Dest.NonFocusTextOffsetX(), 5);
    }
    Source.SetEnabled(true);
    TwwEditFrame Assigned(nullptr);
    Assigned.Assign(&Source);
    EXPECT_TRUE(Assigned.Enabled());
    EXPECT_EQ(Assigned.FocusStyle(), efsFrameEtched);
    TStringList NotAFrame;
    // Assigning anything that is not a frame raises EConvertError.
    EXPECT_THROW(Assigned.Assign(&NotAFrame), EConvertError);
}

// Writing Transparent on a rich edit recreates its window each time, even when the value does not
// change: the second write of true adds exactly one recreation.
TEST_F(WwEditFrame, ARichEditIsRecreatedOnEveryTransparentWrite)
{
    auto* Rich = new TCountingRichEdit(Form);
    Rich->SetParent(Form);
    // The handle exists before the frame is made, so the count covers recreations of a live
    // window.
    Rich->HandleNeeded();
    TwwEditFrame Frame(Rich);
    Frame.SetTransparent(true);
    EXPECT_TRUE(Frame.CreateTransparent());
    // Only a lower bound is checked, because the first write may recreate more than once.
    const int AfterFirst = Rich->Recreated;
    EXPECT_GE(AfterFirst, 1);
    Frame.SetTransparent(true);
    EXPECT_EQ(Rich->Recreated, AfterFirst + 1);
}

TEST_F(WwEditFrame, TransparencyRecreatesAControlWhoseParentClipsChildren)
{
    TEdit* Edit = MakeEdit();
    Edit->HandleNeeded();
    TwwEditFrame Frame(Edit);
    Frame.SetEnabled(true);
    // Kept for comparison, since a recreated window has a different handle.
    const HWND Before = Edit->Handle();
    // WS_CLIPCHILDREN is added to the form directly through the window API, and this style is what
    // makes turning transparency on recreate the edit.
    SetWindowLong(Form->Handle(), GWL_STYLE,
                  GetWindowLong(Form->Handle(), GWL_STYLE) | WS_CLIPCHILDREN);
    Frame.SetTransparent(true);
    EXPECT_NE(Edit->Handle(), Before);
}

TEST_F(WwEditFrame, ATransparentFrameRepaintsItsPlaceInTheParent)
{
    TEdit* Edit = MakeEdit();
    Edit->HandleNeeded();
    TwwEditFrame Frame(Edit);
    Frame.SetEnabled(true);
    Frame.SetTransparent(true);
    // Paints, then clears every pending update, so only what InvalidateFrame adds is left to
    // inspect.
    Form->Update();
    ValidateRect(Form->Handle(), nullptr);
    ValidateRect(Edit->Handle(), nullptr);
    Frame.InvalidateFrame();
    TRect Update;
    ASSERT_TRUE(GetUpdateRect(Form->Handle(), &Update, false));
    // BoundsRect is in the parent's client coordinates, as the form's update rectangle is. The
    // edit itself gets no update region while transparent.
    EXPECT_EQ(Update, Edit->BoundsRect());
    EXPECT_FALSE(GetUpdateRect(Edit->Handle(), &Update, false));

    // Not transparent: the control repaints itself.
    Frame.SetTransparent(false);
    ValidateRect(Form->Handle(), nullptr);
    ValidateRect(Edit->Handle(), nullptr);
    Frame.InvalidateFrame();
    EXPECT_TRUE(GetUpdateRect(Edit->Handle(), &Update, false));
    // The free function accepts null and reports the enabled frame on a plain edit as in effect.
    EXPECT_FALSE(IsEditFrameInEffect(nullptr));
    EXPECT_TRUE(IsEditFrameInEffect(&Frame));
}

} // namespace WwFrameTest
