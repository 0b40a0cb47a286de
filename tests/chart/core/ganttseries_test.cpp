// Gantt series on a chart: the defaults, a task's bar, the connector's elbow and the
// successors that draw none, the click on a bar, the extent of the axis and the samples.
#include "chart/core/ganttseries.h"

#include "chart/core/chartaxis.h"
#include "chart/core/ganttgeometry.h"
#include "chart/core/seriesmarks.h"
#include "chart/core/teecanvas3d.h"
#include "platform/gfx/rasterdevice.h"
#include "tests/chart/core/seriestypeshost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace SeriesTypesTest {

// Bars and connectors get colours of their own so that the recorded draw calls can be picked out
// by pen or brush colour.
class GanttSeries : public SeriesTypes {
protected:
    static constexpr TColor Bar = static_cast<TColor>(0x3050C0);
    static constexpr TColor Connector = static_cast<TColor>(0x20A040);

    // Sets the connecting pen to the Connector colour, which ConnectorLines looks for. Marks are
    // hidden so they add no draw calls.
    TGanttSeries* Gantt()
    {
        auto* S = Add<TGanttSeries>();
        S->ConnectingPen()->SetColor(Connector);
        S->Marks()->SetVisible(false);
        return S;
    }

    // Keeps only the polylines drawn with the Connector pen, that is the segments of the
    // connectors.
    static std::vector<TRecordingDevice::TCall>
    ConnectorLines(const std::vector<TRecordingDevice::TCall>& Calls)
    {
        std::vector<TRecordingDevice::TCall> Result;
        for (const auto& C : Calls)
            if (C.Name == "Polyline" && C.State.Pen.Color == Connector)
                Result.push_back(C);
        return Result;
    }
};

TEST_F(GanttSeries, TheDefaults)
{
    TGanttSeries* S = Gantt();
    // The series' main values are its X values, which the geometry calls below use as task starts.
    EXPECT_EQ(S->MainValues(), S->XValues());
    EXPECT_EQ(S->StartValues()->Name(), "Start");
    EXPECT_TRUE(S->StartValues()->DateTime());
    EXPECT_EQ(S->EndValues()->Name(), "End");
    EXPECT_TRUE(S->EndValues()->DateTime());
    EXPECT_EQ(S->NextTask()->Name(), "NextTask");
    EXPECT_TRUE(S->ColorEachPoint());
    EXPECT_FALSE(S->ClickableLine());
    EXPECT_FALSE(S->ClipToVisibleByOrder());
    EXPECT_EQ(S->Pointer()->Style(), psRectangle);
    EXPECT_EQ(S->GetEditorClassName(), "TGanttSeriesEditor");
    // A point added any way has no successor.
    S->AddXY(3, 1);
    // -1 marks a task with no successor.
    EXPECT_EQ(S->NextTask()->Value(0), -1);
}

TEST_F(GanttSeries, ATaskIsABarFromItsStartToItsEndOnItsRow)
{
    TGanttSeries* S = Gantt();
    // The first task gets index 0, and the axis extent reaches its end at 15.
    EXPECT_EQ(S->AddTaskWithColor(10, 15, 2, "Design", Bar), 0);
    EXPECT_GE(S->HighestX(), 15);
    S->AddTask(12, 20, 4, "Testing");
    // The left axis runs 0 to 5, so rows 2 and 4 both lie inside it.
    Limits(Panel->LeftAxis(), 0, 5);
    std::vector<TRecordingDevice::TCall> Bars;
    for (const auto& C : DrawCalls())
        if (C.Name == "Rectangle" && C.State.Brush.Color == Bar)
            Bars.push_back(C);
    // Only the first task is drawn in the Bar colour, so exactly one rectangle must match.
    ASSERT_EQ(Bars.size(), 1u);
    const TRect Box = Bars[0].Shape.Box;
    const int X0 = S->CalcXPosValue(10);
    const int X1 = S->CalcXPosValue(15);
    const int Y = S->CalcYPosValue(2);
    EXPECT_EQ(Box.Left, X0);
    // The bar runs from the start's pixel to the end's pixel. Vertically it spans VertSize above
    // and below the row, within a pixel of rounding.
    EXPECT_NEAR(Box.Right, X1, 2);
    EXPECT_NEAR(Box.Top, Y - S->Pointer()->VertSize(), 1);
    EXPECT_NEAR(Box.Height(), 2 * S->Pointer()->VertSize(), 1);
}

TEST_F(GanttSeries, ATaskIsJoinedToItsSuccessorByAnElbow)
{
    TGanttSeries* S = Gantt();
    for (int I = 0; I < 4; ++I)
        S->AddTask(10 + 5 * I, 14 + 5 * I, I);
    S->NextTask()->SetValue(0, 3);
    const auto Lines = ConnectorLines(DrawCalls());
    // Task 0 leads to task 3, so the elbow has three segments: out, across and in.
    ASSERT_EQ(Lines.size(), 3u);
    // Goes from the end of task 0 (x at 14, row 0) to the start of task 3, turning halfway as the
    // geometry rules say.
    const auto Elbow =
        GanttConnector(S->CalcXPosValue(14), S->CalcYPos(0), S->CalcXPos(3), S->CalcYPos(3));
    for (std::size_t I = 0; I < 3; ++I) {
        EXPECT_EQ(Lines[I].Points.front(), Elbow[I]) << I;
        EXPECT_EQ(Lines[I].Points.back(), Elbow[I + 1]) << I;
    }
    // -1 means none, 4 equals the count and 100 is far past it. None of these names a task of the
    // series, so no connector is drawn.
    for (double None : {-1.0, 4.0, 100.0}) {
        S->NextTask()->SetValue(0, None);
        EXPECT_TRUE(ConnectorLines(DrawCalls()).empty()) << None;
    }
    S->NextTask()->SetValue(0, 3);
    // A hidden connecting pen draws no connector even for a valid successor.
    S->ConnectingPen()->SetVisible(false);
    EXPECT_TRUE(ConnectorLines(DrawCalls()).empty());
}

// In 3-D the connector runs at the middle depth: the part of it inside its task's bar stays
// behind the bar's faces instead of crossing them.
TEST_F(GanttSeries, In3DTheConnectorStaysBehindItsTasksBar)
{
    Panel->SetView3D(true);
    TGanttSeries* S = Gantt();
    S->SetColorEachPoint(false);
    S->SetSeriesColor(Bar);
    S->Pointer()->SetVertSize(8);
    // Task 1 starts at 14, before task 0 ends at 16, so the connector turns back at M, left of X1,
    // and runs inside task 0's bar.
    S->AddTask(10, 16, 0);
    S->AddTask(14, 20, 1);
    S->NextTask()->SetValue(0, 1);
    Limits(Panel->LeftAxis(), -1, 2);
    TRasterDevice Raster(400, 250, clWhite);
    TCanvas Screen(&Raster);
    Panel->Draw(&Screen, TRect{0, 0, 400, 250});
    TTeeCanvas3D* C = Panel->ChartCanvas();
    const int Z = S->MiddleZ();
    const int X1 = S->CalcXPosValue(16), Y = S->CalcYPos(0), NY = S->CalcYPos(1);
    const int M = GanttConnector(X1, Y, S->CalcXPos(1), NY)[1].X;
    ASSERT_LT(M + 4, X1);
    // Along row Y at the middle depth, the pixels between M and X1 lie within task 0's bar. A
    // 2-pixel margin is kept at each end, and none of them may show the connector's colour.
    for (int X = M + 2; X <= X1 - 2; ++X) {
        const TPoint At = C->ProjectPoint(X, Y, Z);
        EXPECT_NE(Raster.Pixel(At.X, At.Y), Connector) << "at " << At.X << "," << At.Y;
    }
    // Between the two bars it shows.
    const TPoint Between = C->ProjectPoint(M, (Y + NY) / 2, Z);
    EXPECT_EQ(Raster.Pixel(Between.X, Between.Y), Connector);
}

TEST_F(GanttSeries, LinksFollowTheirTasksWhenAnotherIsPlacedBeforeOrDeleted)
{
    TGanttSeries* S = Gantt();
    S->AddTask(10, 12, 0); // 0
    S->AddTask(20, 22, 1); // 1
    S->NextTask()->SetValue(0, 1);
    // A task that starts first takes index 0; the link still leads from 10 to 20.
    EXPECT_EQ(S->AddTask(1, 3, 2), 0);
    EXPECT_EQ(S->StartValues()->Value(1), 10);
    EXPECT_EQ(S->NextTask()->Value(1), 2);
    EXPECT_EQ(S->NextTask()->Value(0), -1);
    // Deleting index 0 shifts the rest back down, so the link points to 1 again.
    S->DeletePoint(0);
    EXPECT_EQ(S->NextTask()->Value(0), 1);
    // Deleting the successor itself leaves its predecessor with no successor.
    S->DeletePoint(1);
    EXPECT_EQ(S->NextTask()->Value(0), -1);
}

TEST_F(GanttSeries, AClickWithinVertSizeOfABarHitsItsTask)
{
    TGanttSeries* S = Gantt();
    S->AddTask(10, 20, 1);
    S->AddTask(12, 16, 3);
    Limits(Panel->LeftAxis(), 0, 4);
    // Positions come from a drawn chart, so the panel is drawn before any hit test.
    Draw();
    const int Middle = S->CalcXPosValue(15);
    const int Row = S->CalcYPos(0);
    const int V = S->Pointer()->VertSize();
    // A click V-1 pixels above or below the row hits task 0, while V+2 pixels away misses it.
    EXPECT_EQ(S->HitTestPoint(Middle, Row + V - 1), 0);
    EXPECT_EQ(S->HitTestPoint(Middle, Row - V + 1), 0);
    EXPECT_EQ(S->HitTestPoint(Middle, Row + V + 2), -1);
    // Task 1 spans 12 to 16 on its row, so x at 19 misses it and x at 14 hits it.
    EXPECT_EQ(S->HitTestPoint(S->CalcXPosValue(19), S->CalcYPos(1)), -1);
    EXPECT_EQ(S->HitTestPoint(S->CalcXPosValue(14), S->CalcYPos(1)), 1);
}

TEST_F(GanttSeries, SampleTasksChainWhereOneEndsBeforeTheNextStarts)
{
    TGanttSeries* S = Gantt();
    S->FillSampleValues(5);
    // FillSampleValues(5) must yield six tasks.
    ASSERT_EQ(S->Count(), 6);
    for (int I = 0; I < S->Count(); ++I) {
        const int Next = GanttNextTask(S->NextTask()->Value(I), S->Count());
        // A stored successor is either -1 or a valid index. It is never an out-of-range value that
        // GanttNextTask would turn into -1.
        EXPECT_EQ(Next == -1, S->NextTask()->Value(I) == -1) << I;
        if (Next >= 0) {
            // Each chained task ends before its successor starts, and every task ends after it
            // starts.
            EXPECT_LT(S->EndValues()->Value(I), S->StartValues()->Value(Next)) << I;
        }
        EXPECT_GT(S->EndValues()->Value(I), S->StartValues()->Value(I)) << I;
    }
}

} // namespace SeriesTypesTest
