// Series marks: their defaults and class registration, the remembered and the user-moved
// positions (ArrowFix), hit tests with DrawEvery (below 1 acting as 1), null points without
// marks, and a moved mark that keeps its place while the data change.
#include "chart/core/axispanel.h"
#include "chart/core/chartaxis.h"
#include "chart/core/chartseries.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/seriesmarks.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/classregistry.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/core/seriestesthost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using SeriesTest::TRecordingSeries;

namespace SeriesMarksTest {

// Builds a Width by Height box at (X, Y) with a vertical arrow running from 8 below the box's
// bottom edge up to that edge's centre. For example, At(10, 40) gives ArrowTo (20, 50) and
// ArrowFrom (20, 58).
TSeriesMarkPosition At(int X, int Y, int Width = 20, int Height = 10)
{
    TSeriesMarkPosition P;
    P.LeftTop = TPoint{X, Y};
    P.Width = Width;
    P.Height = Height;
    P.ArrowFrom = TPoint{X + Width / 2, Y + Height + 8};
    P.ArrowTo = TPoint{X + Width / 2, Y + Height};
    return P;
}

class SeriesMarksDrawn : public testing::Test {
protected:
    void SetUp() override
    {
        // The font metrics setting is global, so its previous value is saved here and restored in
        // TearDown.
        FWasDeterministic = DeterministicFontMetrics();
        SetDeterministicFontMetrics(true);
        // The panel owns the series, so resetting Panel in TearDown frees both before the font
        // setting is restored.
        Panel = std::make_unique<TTestAxisPanel>();
        Panel->SetBounds(0, 0, 400, 250);
        Panel->SetView3D(false);
        Series = new TRecordingSeries(Panel.get());
        Series->SetParentChart(Panel.get());
        // Six points at X 0 to 5 with Y 10 to 15.
        for (int I = 0; I < 6; ++I)
            Series->AddXY(I, 10 + I);
        Series->Marks()->SetVisible(true);
    }
    void TearDown() override
    {
        Panel.reset();
        SetDeterministicFontMetrics(FWasDeterministic);
    }
    void Draw()
    {
        TRecordingDevice Device(400, 250);
        TCanvas Canvas(&Device);
        Panel->Draw(&Canvas, TRect{0, 0, 400, 250});
    }
    // The indexes that have a remembered position.
    std::vector<int> Remembered() const
    {
        std::vector<int> R;
        // Positions may hold empty slots, so only the non-null entries count as remembered.
        for (int I = 0; I < Series->Marks()->Positions()->Count(); ++I)
            if (Series->Marks()->Positions()->Get(I) != nullptr)
                R.push_back(I);
        return R;
    }

    std::unique_ptr<TTestAxisPanel> Panel;
    TRecordingSeries* Series = nullptr;

private:
    bool FWasDeterministic = false;
};

} // namespace SeriesMarksTest

using SeriesMarksTest::At;
using SeriesMarksTest::SeriesMarksDrawn;

TEST(SeriesMarks, DefaultsAndTheClassRegistry)
{
    TRecordingSeries S;
    TSeriesMarks* M = S.Marks();
    EXPECT_FALSE(M->Visible());
    EXPECT_EQ(M->Style(), smsLabel);
    EXPECT_EQ(M->ArrowLength(), 8);
    EXPECT_EQ(M->DrawEvery(), 1);
    EXPECT_EQ(M->BackColor(), static_cast<TColor>(0x80000018));
    EXPECT_EQ(M->ShadowSize(), 1);
    EXPECT_EQ(M->ShadowColor(), static_cast<TColor>(0x808080));
    EXPECT_EQ(M->Gradient()->Direction(), gdRightLeft);
    EXPECT_EQ(M->Gradient()->StartColor(), clSilver);
    EXPECT_EQ(M->Gradient()->EndColor(), clWhite);
    // The class is looked up by name in the registry, and the object made through it must really
    // be a TSeriesMarks.
    const TMetaClass* Class = GetClass("TSeriesMarks");
    ASSERT_NE(Class, nullptr);
    std::unique_ptr<TPersistent> Made(Class->CreatePersistent());
    EXPECT_NE(dynamic_cast<TSeriesMarks*>(Made.get()), nullptr);
}

TEST(SeriesMarks, AssignCopiesTheMarksOwnSettingsAndTheShape)
{
    TRecordingSeries A;
    TRecordingSeries B;
    A.Marks()->SetAngle(90);
    A.Marks()->SetArrowLength(3);
    A.Marks()->SetClip(true);
    A.Marks()->SetDrawEvery(2);
    A.Marks()->SetStyle(smsXY);
    A.Marks()->SetMultiLine(true);
    A.Marks()->SetTransparent(true);
    A.Marks()->SetVisible(true);
    B.Marks()->Assign(A.Marks());
    EXPECT_EQ(B.Marks()->Angle(), 90);
    EXPECT_EQ(B.Marks()->ArrowLength(), 3);
    EXPECT_TRUE(B.Marks()->Clip());
    EXPECT_EQ(B.Marks()->DrawEvery(), 2);
    EXPECT_EQ(B.Marks()->Style(), smsXY);
    EXPECT_TRUE(B.Marks()->MultiLine());
    EXPECT_TRUE(B.Marks()->Transparent());
    EXPECT_TRUE(B.Marks()->Visible());
}

TEST(SeriesMarks, UsePositionRemembersOrKeepsTheUsersPlace)
{
    TRecordingSeries S;
    TSeriesMarks* M = S.Marks();
    TSeriesMarkPosition Computed = At(100, 50);
    // The first call stores the computed place under index 3 only; index 2 gets no entry.
    M->UsePosition(3, &Computed);
    ASSERT_NE(M->Positions()->Get(3), nullptr);
    EXPECT_EQ(M->Positions()->Get(3)->LeftTop, (TPoint{100, 50}));
    EXPECT_EQ(M->Positions()->Get(2), nullptr);

    TSeriesMarkPosition* Stored = M->Positions()->Get(3);
    // Marking the stored place Custom makes it the user's place: later computed positions are
    // replaced by it instead of replacing it.
    Stored->Custom = true;
    Stored->LeftTop = TPoint{7, 8};
    Stored->ArrowFrom = TPoint{1, 1};
    struct Case {
        bool ArrowFix;
        TPoint From;
    };
    // With ArrowFix the arrow still starts at the point just computed.
    for (const Case& C : {Case{false, TPoint{1, 1}}, Case{true, At(200, 90).ArrowFrom}}) {
        TSeriesMarkPosition Next = At(200, 90);
        Next.ArrowFix = C.ArrowFix;
        M->UsePosition(3, &Next);
        EXPECT_EQ(Next.LeftTop, (TPoint{7, 8})) << C.ArrowFix;
        EXPECT_EQ(Next.ArrowFrom, C.From) << C.ArrowFix;
        EXPECT_EQ(M->Positions()->Get(3)->LeftTop, (TPoint{7, 8}));
    }
}

TEST(SeriesMarks, ApplyArrowLengthLiftsTheBox)
{
    TRecordingSeries S;
    S.Marks()->SetArrowLength(5);
    TSeriesMarkPosition P = At(10, 40);
    // With length 5, At(10, 40) has its box lifted from (10, 40) to (10, 35) and its arrow tip
    // from (20, 50) to (20, 45), while the arrow start stays at (20, 58).
    S.Marks()->ApplyArrowLength(&P);
    EXPECT_EQ(P.LeftTop, (TPoint{10, 35}));
    EXPECT_EQ(P.ArrowTo, (TPoint{20, 45}));
    EXPECT_EQ(P.ArrowFrom, (TPoint{20, 58}));
}

TEST(SeriesMarks, HitTestsSkipWhatDrawEveryLeavesOut)
{
    TRecordingSeries S;
    TSeriesMarks* M = S.Marks();
    for (int I = 0; I < 4; ++I) {
        TSeriesMarkPosition P = At(I * 30, 0);
        // Four 20 by 10 boxes at X 0, 30, 60 and 90, all at Y 0.
        M->Positions()->Put(I, &P);
    }
    struct Case {
        int DrawEvery;
        int X, Y;
        int Index;
    };
    // With DrawEvery 2 only indexes 0 and 2 are hit, so box 1 at X 35 misses. With 3 only indexes
    // 0 and 3 are hit. The values 0 and -4 act as 1, so (95, 9) hits box 3 inside its last row.
    const std::vector<Case> Cases = {
        {1, 5, 5, 0},   {1, 35, 5, 1},  {1, 20, 5, -1}, // the right edge is outside
        {1, 5, 10, -1},                                 // and the bottom edge
        {2, 35, 5, -1}, {2, 65, 5, 2},  {0, 35, 5, 1},   {-4, 95, 9, 3},
        {3, 95, 5, 3},  {3, 65, 5, -1}, {1, 500, 5, -1},
    };
    for (const Case& C : Cases) {
        M->SetDrawEvery(C.DrawEvery);
        EXPECT_EQ(M->HitTestMarks(C.X, C.Y), C.Index) << C.DrawEvery << " at " << C.X << "," << C.Y;
        // The stored value stays exactly as set, even below 1; only its use acts as 1.
        EXPECT_EQ(M->DrawEvery(), C.DrawEvery);
    }
}

TEST_F(SeriesMarksDrawn, EveryPointGetsAMarkButNullPoints)
{
    // Point 2 is made a null point by giving it the null colour, so it gets no mark.
    Series->SetPointColor(2, clTeeNullPoint);
    Draw();
    EXPECT_EQ(Remembered(), (std::vector<int>{0, 1, 3, 4, 5}));
    // A mark in the middle of the plot stands centred above its point (those at the plot's ends
    // move inside it).
    const TSeriesMarkPosition* P = Series->Marks()->Positions()->Get(3);
    EXPECT_EQ(P->ArrowTo, (TPoint{Series->CalcXPos(3), Series->CalcYPos(3)}));
    EXPECT_EQ(P->LeftTop.X, P->ArrowTo.X - P->Width / 2);
    // The box's bottom row, LeftTop.Y + Height − 1, lies on the point's Y.
    EXPECT_EQ(P->LeftTop.Y, P->ArrowTo.Y - P->Height + 1);
}

TEST_F(SeriesMarksDrawn, DrawEveryBelowOneActsAsOne)
{
    for (int Every : {2, 0, -1}) {
        // Positions are cleared on each pass so that Remembered() shows only that draw's marks.
        Series->Marks()->Positions()->Clear();
        Series->Marks()->SetDrawEvery(Every);
        EXPECT_NO_THROW(Draw()) << Every;
        EXPECT_EQ(Remembered(),
                  Every == 2 ? (std::vector<int>{0, 2, 4}) : (std::vector<int>{0, 1, 2, 3, 4, 5}))
            << Every;
        EXPECT_EQ(Series->Marks()->DrawEvery(), Every);
    }
}

TEST_F(SeriesMarksDrawn, AMovedMarkKeepsItsPlaceWhileTheDataChange)
{
    Draw();
    TSeriesMarkPosition* Moved = Series->Marks()->Positions()->Get(1);
    ASSERT_NE(Moved, nullptr);
    // Custom on index 1 pins its place. New Y values (100, 93, 86, …) and a seventh point then
    // move point 3's computed mark, but not index 1.
    Moved->Custom = true;
    Moved->LeftTop = TPoint{12, 34};
    const TPoint Before = Series->Marks()->Positions()->Get(3)->LeftTop;
    for (int I = 0; I < Series->Count(); ++I)
        Series->YValues()->SetValue(I, 100 - 7 * I);
    Series->AddXY(6, 3);
    Draw();
    EXPECT_EQ(Series->Marks()->Positions()->Get(1)->LeftTop, (TPoint{12, 34}));
    EXPECT_TRUE(Series->Marks()->Positions()->HasCustomPositions());
    EXPECT_NE(Series->Marks()->Positions()->Get(3)->LeftTop, Before);
    // (13, 35) lies just inside the box pinned at (12, 34), so the hit test uses the moved place.
    EXPECT_EQ(Series->Marks()->HitTestMarks(13, 35), 1);
}

TEST_F(SeriesMarksDrawn, EachMarkDrawsItsArrowBoxAndTextLines)
{
    Series->Marks()->SetStyle(smsLabelValue);
    Series->Marks()->SetMultiLine(true);
    Series->SetPointLabel(0, "first");
    Panel->SetBufferedDrawing(false); // the calls reach the device, not a picture of them
    // The texts drawn, and whether point 0's two mark lines came one after the other.
    auto DrawnTexts = [&] {
        TRecordingDevice Device(400, 250);
        TCanvas Canvas(&Device);
        Panel->Draw(&Canvas, TRect{0, 0, 400, 250});
        std::vector<std::string> Texts;
        for (const TRecordingDevice::TCall& Call : Device.Calls())
            if (Call.Name == "TextOut")
                Texts.push_back(Call.Text);
        return Texts;
    };
    // With smsLabelValue in MultiLine, the label and the value come out as two TextOut calls in a
    // row.
    const std::vector<std::string> Pair{"first", "10"};
    const std::vector<std::string> Boxed = DrawnTexts();
    EXPECT_NE(std::search(Boxed.begin(), Boxed.end(), Pair.begin(), Pair.end()), Boxed.end());
    const TSeriesMarkPosition* P = Series->Marks()->Positions()->Get(0);
    ASSERT_NE(P, nullptr);
    // The two-line box is at least two font lines high.
    EXPECT_GE(P->Height, 2 * Panel->ChartCanvas()->FontHeight());

    // Transparent marks still draw their text.
    Series->Marks()->SetTransparent(true);
    const std::vector<std::string> Bare = DrawnTexts();
    EXPECT_NE(std::search(Bare.begin(), Bare.end(), Pair.begin(), Pair.end()), Bare.end());
}
