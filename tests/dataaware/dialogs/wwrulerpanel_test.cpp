// The ruler over a rich edit: its scale in inches and centimetres on a window 600 pixels wide
// against golden pictures, and its markers dragged: stopped at MaxValue, no OnEndDrag without a
// move, 48 pixels kept between the indents, and a first line right of the left indent.
#include "dataaware/dialogs/wwrichparagraph.h"
#include "dataaware/dialogs/wwrulerpanel.h"
#include "dataaware/dialogs/wwtrackicon.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/dataaware/dialogs/wwrulertest.h"
#include "tests/support/goldensheet.h"

#include <gtest/gtest.h>

namespace WwRulerPanelTest {

using WwRulerTest::TRulerWindow;

// Deterministic fonts and the test application live for one test at a time.
class WwRulerPanel : public ::testing::Test {
protected:
    TDeterministicFonts Fonts;
    TTestApplication App;
};

// One window per unit, each captured at its ruler's bounds; the cells are stacked downward on one
// sheet and compared with a single golden picture.
TEST_F(WwRulerPanel, ScalesInInchesAndCentimetresMatchTheirPictures)
{
    TGoldenSheet Sheet(TGoldenSheet::Down);
    for (TwwMeasurementUnits Units : {muInches, muCentimeters}) {
        TRulerWindow W(&App, 600, Units);
        Sheet.AddCell(W.Form->Handle(), W.Ruler->BoundsRect());
    }
    Sheet.ExpectMatches("dataaware/wwrulerpanel_scales.png");
}

// On a 600 wide window the drawing runs from 6 to 586. Each 11 wide marker's limits lie 5 left of
// those edges: 1 and 581. The left and right indents start at the two limits, and the first line
// starts at 11.
TEST_F(WwRulerPanel, MarkersStartAtTheDrawingEdgesWithTheirPictures)
{
    TRulerWindow W(&App, 600, muInches);
    TwwTrackIcon* Left = W.Ruler->LeftIndentMarker();
    TwwTrackIcon* Right = W.Ruler->RightIndentMarker();
    TwwTrackIcon* First = W.Ruler->FirstLineMarker();
    EXPECT_EQ(Left->BitmapName(), "wwRulerUp");
    EXPECT_EQ(First->BitmapName(), "wwRulerDown");
    EXPECT_EQ(Left->Width(), 11);
    EXPECT_EQ(Left->Height(), 8);
    EXPECT_EQ(Left->MinValue(), 6 - 5);
    EXPECT_EQ(Left->MaxValue(), 586 - 5);
    EXPECT_EQ(Left->Left(), 1);
    EXPECT_EQ(Right->Left(), 581);
    EXPECT_EQ(First->Left(), 11);
    EXPECT_EQ(Left->Top(), 21 - 8 + 4);
    EXPECT_EQ(First->Top(), 2);
}

TEST_F(WwRulerPanel, ADragStopsAtMaxValue)
{
    TRulerWindow W(&App, 600, muInches);
    // Pressed at (5, 3) of the marker; the first-line marker is taken at a different y from the
    // indents.
    TwwTrackIcon* First = W.Ruler->FirstLineMarker();
    // To 584, past the limit.
    W.Drag(First, 5, 3, {100, 578});
    // Held at 581, then settled 48 left of where the right indent reads (577).
    EXPECT_EQ(First->Left(), 577 - 48);
}

// DragTo holds Left between MinValue and MaxValue: 5 becomes 10, 50 stays, 150 becomes 100. With
// MinValue 0, a drag to -20 is left at -20.
TEST_F(WwRulerPanel, DragToKeepsWithinTheLimits)
{
    TwwTrackIcon Marker(nullptr);
    Marker.SetMinValue(10);
    Marker.SetMaxValue(100);
    for (auto [To, Expected] : {std::pair{5, 10}, {50, 50}, {150, 100}}) {
        Marker.DragTo(To);
        EXPECT_EQ(Marker.Left(), Expected);
    }
    Marker.SetMinValue(0);
    Marker.DragTo(-20);
    EXPECT_EQ(Marker.Left(), -20);
}

TEST_F(WwRulerPanel, APressWithoutAMoveFiresNoEndDrag)
{
    TRulerWindow W(&App, 600, muInches);
    TwwTrackIcon* Left = W.Ruler->LeftIndentMarker();
    int Ends = 0;
    Left->OnEndDrag = [&](TObject*) { ++Ends; };
    // A press and a release with no move between them: no OnEndDrag, and the marker stays at 1.
    W.Drag(Left, 5, 4, {});
    EXPECT_EQ(Ends, 0);
    EXPECT_EQ(Left->Left(), 1);
    // A move to the x where it was pressed still ends no drag.
    W.Drag(Left, 5, 4, {5});
    EXPECT_EQ(Ends, 0);
    W.Drag(Left, 5, 4, {20});
    EXPECT_EQ(Ends, 1);
    // A move of 15 pixels gives one OnEndDrag and leaves the marker at 16.
    EXPECT_EQ(Left->Left(), 16);
}

TEST_F(WwRulerPanel, TheLeftIndentKeeps48PixelsFromTheRightIndent)
{
    TRulerWindow W(&App, 600, muInches);
    TwwTrackIcon* Left = W.Ruler->LeftIndentMarker();
    TwwTrackIcon* Right = W.Ruler->RightIndentMarker();
    // The right indent is dragged 200 left, from 581 toward 381.
    W.Drag(Right, 5, 4, {5 - 200});
    // 381 reads as 3.875 inches from the start: 373.
    EXPECT_EQ(Right->Left(), 1 + 372);
    // The left indent is dragged 500 right, past the right indent. It is held 48 pixels short of
    // it.
    W.Drag(Left, 5, 4, {5 + 500});
    EXPECT_EQ(Right->Left() - Left->Left(), 48);
    const PARAFORMAT2 Format = ReadRichParagraph(W.Form->Rich);
    // dxStartIndent + dxOffset is where the later lines start. At 96 pixels per inch a pixel is
    // 1440 / 96 = 15 twips, counted from the left limit 1.
    EXPECT_EQ(Format.dxStartIndent + Format.dxOffset, (Left->Left() - 1) * 15);
}

TEST_F(WwRulerPanel, AFirstLineRightOfTheLeftIndentGivesANegativeOffset)
{
    TRulerWindow W(&App, 600, muInches);
    TwwTrackIcon* Left = W.Ruler->LeftIndentMarker();
    TwwTrackIcon* First = W.Ruler->FirstLineMarker();
    // The left indent goes 48 right, which is half an inch; the first line goes to 96 from the
    // start, one inch.
    W.Drag(Left, 5, 4, {5 + 48});
    W.Drag(First, 5, 3, {5 + 96 - 10});
    EXPECT_EQ(Left->Left(), 1 + 48);
    EXPECT_EQ(First->Left(), 1 + 96);
    const PARAFORMAT2 Format = ReadRichParagraph(W.Form->Rich);
    // dxStartIndent is the first line: 96 pixels × 15 = 1440 twips. dxOffset brings the later
    // lines back to 48 pixels (720 twips), so it is negative.
    EXPECT_EQ(Format.dxStartIndent, 1440);
    EXPECT_EQ(Format.dxOffset, 720 - 1440);
    // Read back, the markers stay where they were dropped.
    W.Ruler->UpdateFromParagraph();
    EXPECT_EQ(Left->Left(), 1 + 48);
    EXPECT_EQ(First->Left(), 1 + 96);
}

TEST_F(WwRulerPanel, TheRightIndentComesFromTheRightMarker)
{
    TRulerWindow W(&App, 600, muInches);
    TwwTrackIcon* Right = W.Ruler->RightIndentMarker();
    W.Drag(Right, 5, 4, {5 - 96});
    const PARAFORMAT2 Format = ReadRichParagraph(W.Form->Rich);
    // The rich edit's width + half a marker - the gutter - the marker's left - 4.
    const int Pixels = 592 + 5 - W.Form->Rich->GutterWidth() - Right->Left() - 4;
    // 15 twips per pixel at 96 pixels per inch.
    EXPECT_EQ(Format.dxRightIndent, Pixels * 15);
}

TEST_F(WwRulerPanel, ARulerOutsideAHostFailsWithAnInvalidCast)
{
    // The ruler's owner is a plain form, not a TwwRulerHost, so asking the ruler for its rich edit
    // throws EInvalidCast.
    TForm* Form = ShownForm(&App);
    auto* Ruler = new TwwRulerPanel(Form);
    Ruler->SetParent(Form);
    EXPECT_THROW(Ruler->RichEdit(), EInvalidCast);
    // The form is not left to the application, so the test deletes it, and with it the ruler it
    // owns.
    delete Form;
}

TEST_F(WwRulerPanel, AMissingPictureLeavesTheMarkerEmpty)
{
    TwwTrackIcon Marker(nullptr);
    Marker.SetBounds(0, 0, 7, 7);
    // With no bitmap of that name, the bitmap stays empty and the width drops to 0, though the
    // bounds asked for 7.
    Marker.SetBitmapName("wwNoSuchPicture");
    EXPECT_TRUE(Marker.Bitmap()->Empty());
    EXPECT_EQ(Marker.Width(), 0);
}

} // namespace WwRulerPanelTest

namespace WwRulerPanelTest {

// A quit request is posted after the press is queued and before it is handled. The press must
// still end cleanly, and the quit must stay in the queue behind it.
TEST_F(WwRulerPanel, AQuitRequestEndsTheDragAndStaysQueued)
{
    TRulerWindow W(&App, 600, muInches);
    TwwTrackIcon* Left = W.Ruler->LeftIndentMarker();
    const TPoint P = InFormOf(Left, 5, 4);
    InjectMouseMove(W.Form->Handle(), P.X, P.Y);
    Pump();
    InjectMouseButton(W.Form->Handle(), 0, true, P.X, P.Y);
    PostQuitMessage(7);
    // The press by hand: the application's own loop would take the quit request itself.
    TMsg M;
    // Messages queued ahead of the press are dispatched until the press is reached; the quit
    // request after it stays queued.
    while (PeekMessage(M, 0, 0, 0, PM_REMOVE) && M.message != WM_LBUTTONDOWN)
        DispatchMessage(M);
    ASSERT_EQ(M.message, static_cast<UINT>(WM_LBUTTONDOWN));
    DispatchMessage(M);
    // No window holds the mouse capture once the press has been handled.
    EXPECT_EQ(GetCapture(), static_cast<HWND>(0));
    ASSERT_TRUE(PeekMessage(M, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(M.message, static_cast<UINT>(WM_QUIT));
    // The quit request keeps the exit code 7 it was posted with.
    EXPECT_EQ(M.wParam, 7u);
    // The marker has not moved from its starting left of 1.
    EXPECT_EQ(Left->Left(), 1);
}

} // namespace WwRulerPanelTest
