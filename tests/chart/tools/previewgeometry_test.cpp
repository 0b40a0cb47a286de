// The print preview's arithmetic: both paper branches, print rectangle and margins, the hit
// test table with AllowResize and AllowMove off, and drags of each edge, corner and the body
// against every paper edge.
#include "chart/tools/previewgeometry.h"

#include "chart/core/teecursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace PreviewGeometryTest {

// Arguments are the client width and height, then the page width and height. First case: the paper
// is 432 − 2 × 43 = 346 wide and 346 × 2480 / 3508 ≈ 245 high, with a top of (312 − 245) / 2 ≈ 33.
// Second case: the height decides, 312 − 2 × 31 = 250 high, 250 × 2480 / 3508 ≈ 177 wide, with a
// left of (432 − 177) / 2 ≈ 127. Third case: 160 wide gives 160 × 3508 / 2480 ≈ 226 high, with a
// top of (600 − 226) / 2 = 187.
TEST(PreviewGeometry, PaperTakesThePageShapeInEitherBranch)
{
    // 432 x 312 client, landscape A4 page at 300 dpi (3508 x 2480): the width decides.
    EXPECT_EQ(PreviewPaperRect(432, 312, 3508, 2480), (TRect{43, 33, 389, 278}));
    // A portrait page in the same client: the control is relatively wider, the height decides.
    EXPECT_EQ(PreviewPaperRect(432, 312, 2480, 3508), (TRect{127, 31, 304, 281}));
    // A tall client: the width decides, the paper centred vertically.
    EXPECT_EQ(PreviewPaperRect(200, 600, 2480, 3508), (TRect{20, 187, 180, 413}));
    // No page: the whole client height.
    EXPECT_EQ(PreviewPaperRect(200, 600, 0, 0), (TRect{20, 0, 180, 600}));
}

TEST(PreviewGeometry, PrintRectangleAndMarginsGoBothWays)
{
    // Margins work as percentages of the paper. 15% of 352 is 52.8, giving 40 + 53 = 93 and 392 −
    // 53 = 339. 15% of 250 is 37.5, giving 31 + 38 = 69 and 281 − 38 = 243. PreviewMarginsOf turns
    // that rectangle back into 15 on each side, and zero margins return the paper itself.
    const TRect P{40, 31, 392, 281}; // 352 x 250
    const TRect R = PreviewPrintRect(P, TRect{15, 15, 15, 15});
    EXPECT_EQ(R, (TRect{93, 69, 339, 243}));
    EXPECT_EQ(PreviewMarginsOf(P, R), (TRect{15, 15, 15, 15}));
    EXPECT_EQ(PreviewPrintRect(P, TRect{0, 0, 0, 0}), P);
}

TEST(PreviewGeometry, HitTestTable)
{
    const TRect R{100, 100, 200, 180};
    struct TCase {
        int X, Y;
        TPreviewHit All, NoResize, Neither;
        int Cursor;
    };
    // In these cases the grab zone reaches 4 pixels either side of an edge. Around the right edge
    // at 200, x = 196 and x = 204 hit, while 195 is the body. Around the top-left corner, (96, 96)
    // hits and (95, 95) does not. An edge only needs its own coordinate in range, as (100, 400)
    // shows.
    const std::vector<TCase> Cases = {
        {102, 98, phTopLeft, phNone, phNone, crSizeNWSE},
        {96, 183, phBottomLeft, phNone, phNone, crSizeNESW},
        {204, 100, phTopRight, phNone, phNone, crSizeNESW},
        {199, 179, phBottomRight, phNone, phNone, crSizeNWSE},
        {100, 140, phLeft, phNone, phNone, crHSplit},
        {100, 400, phLeft, phNone, phNone, crHSplit}, // only the one coordinate counts
        {196, 140, phRight, phNone, phNone, crHSplit},
        {195, 140, phMove, phMove, phNone, crTeeHand},
        {150, 96, phTop, phNone, phNone, crVSplit},
        {150, 184, phBottom, phNone, phNone, crVSplit},
        {150, 140, phMove, phMove, phNone, crTeeHand},
        {105, 140, phMove, phMove, phNone, crTeeHand},
        {150, 175, phMove, phMove, phNone, crTeeHand},
        {300, 300, phNone, phNone, phNone, crDefault},
        {94, 94, phNone, phNone, phNone, crDefault},
        {95, 95, phNone, phNone, phNone, crDefault},
        {96, 96, phTopLeft, phNone, phNone, crSizeNWSE},
    };
    // Without AllowResize a point near an edge grabs nothing, even inside the rectangle.
    for (const TCase& C : Cases) {
        EXPECT_EQ(PreviewHitTest(R, C.X, C.Y, true, true), C.All) << C.X << "," << C.Y;
        EXPECT_EQ(PreviewHitTest(R, C.X, C.Y, false, true), C.NoResize) << C.X << "," << C.Y;
        EXPECT_EQ(PreviewHitTest(R, C.X, C.Y, false, false), C.Neither) << C.X << "," << C.Y;
        // The cursor is looked up from the hit with both permissions on. Opposite corners share a
        // diagonal cursor.
        EXPECT_EQ(PreviewHitCursor(C.All), C.Cursor) << C.X << "," << C.Y;
    }
    // With AllowMove off the body grabs nothing, edges still resize.
    EXPECT_EQ(PreviewHitTest(R, 150, 140, true, false), phNone);
    // With AllowMove off, the body point from above now grabs nothing, while the left edge still
    // resizes.
    EXPECT_EQ(PreviewHitTest(R, 100, 140, true, false), phLeft);
}

TEST(PreviewGeometry, DragsOfEdgesAndCornersStayOnThePaper)
{
    const TRect P{40, 30, 400, 280};
    const TRect R{100, 100, 200, 180};
    struct TCase {
        const char* Name;
        TPreviewHit Hit;
        int X, Y;
        TRect Expected;
    };
    // In these cases the dragged edge lands on the pointer coordinate itself. A result that would
    // leave the paper, or leave a width or height of zero, returns R unchanged instead of being
    // clamped: a left edge at 199 leaves a width of 1 and is kept, while 200 is refused. For a
    // corner, both coordinates must pass, so one coordinate off the paper refuses the whole drag.
    const std::vector<TCase> Cases = {
        {"left edge right", phLeft, 150, 0, {150, 100, 200, 180}},
        {"left edge to one before the right", phLeft, 199, 0, {199, 100, 200, 180}},
        {"left edge onto the right refused", phLeft, 200, 0, R},
        {"left edge to the paper", phLeft, 40, 0, {40, 100, 200, 180}},
        {"left edge off the paper refused", phLeft, 39, 0, R},
        {"right edge to the paper", phRight, 400, 0, {100, 100, 400, 180}},
        {"right edge off the paper refused", phRight, 401, 0, R},
        {"right edge onto the left refused", phRight, 100, 0, R},
        {"top edge to the paper", phTop, 0, 30, {100, 30, 200, 180}},
        {"top edge off the paper refused", phTop, 0, 29, R},
        {"bottom edge to the paper", phBottom, 0, 280, {100, 100, 200, 280}},
        {"bottom edge off the paper refused", phBottom, 0, 281, R},
        {"top-left corner", phTopLeft, 60, 50, {60, 50, 200, 180}},
        {"top-left corner half off refused", phTopLeft, 60, 20, R},
        {"top-right corner", phTopRight, 300, 50, {100, 50, 300, 180}},
        {"bottom-left corner", phBottomLeft, 60, 250, {60, 100, 200, 250}},
        {"bottom-right corner", phBottomRight, 400, 280, {100, 100, 400, 280}},
        {"bottom-right corner half off refused", phBottomRight, 401, 200, R},
    };
    for (const TCase& C : Cases) {
        TPreviewDrag D;
        D.Hit = C.Hit;
        D.Down = TPoint{0, 0};
        D.DownR = R;
        // Each case starts from a new drag whose rectangle at press time is R, so no case depends
        // on the one before it.
        EXPECT_EQ(PreviewDragTo(D, P, R, C.X, C.Y), C.Expected) << C.Name;
    }
}

TEST(PreviewGeometry, TheBodyMovesWithItsSizeKept)
{
    const TRect P{40, 30, 400, 280};
    const TRect R{100, 100, 200, 180};
    TPreviewDrag D;
    D.Hit = phMove;
    D.Down = TPoint{150, 140};
    D.DownR = R;
    struct TCase {
        const char* Name;
        int X, Y;
        TRect Expected;
    };
    // The move offset is the pointer minus Down, added to DownR: (160, 160) − (150, 140) = (10,
    // 20). Toward the left or top the rectangle is clamped to the paper with its size kept:
    // pointer x 0 would put the left at −50, so it stops at 40 and spans 40 to 140. Reaching the
    // paper's right at 400 or going past it returns R, while 349 gives 299 to 399.
    const std::vector<TCase> Cases = {
        {"by 10, 20", 160, 160, {110, 120, 210, 200}},
        {"against the left edge: stops there", 0, 140, {40, 100, 140, 180}},
        {"against the top edge: stops there", 150, 0, {100, 30, 200, 110}},
        {"to the right edge exactly: refused", 350, 140, R},
        {"past the right edge: refused", 500, 140, R},
        {"past the bottom edge: refused", 150, 500, R},
        {"one before the right edge", 349, 140, {299, 100, 399, 180}},
    };
    // D is the same for every call, so each result is measured from the press and not from an
    // earlier result.
    for (const TCase& C : Cases)
        EXPECT_EQ(PreviewDragTo(D, P, R, C.X, C.Y), C.Expected) << C.Name;
}

} // namespace PreviewGeometryTest
