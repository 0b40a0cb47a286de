/*
 * Shows tasks as a point series. X is a task's start and Y its row, while two extra value lists
 * hold each task's end and the index of its successor (-1 for none). AddTask hands the end over as
 * a pending value and AddPoint hands over a -1 successor before the base add. AddPoint and
 * DeletePoint then renumber the successor links so they keep pointing at the same tasks. DrawValue
 * draws each bar from start to end with the pointer's shape, and DrawConnector draws the elbow to
 * the successor.
 */
#include "chart/core/ganttseries.h"

#include "chart/core/axispanel.h"
#include "chart/core/ganttgeometry.h"
#include "chart/core/seriesmarkpositions.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teeseriestypes.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/properties.h"

#include <algorithm>

// Both extra lists are created with this series as owner.
TGanttSeries::TGanttSeries(TComponent* AOwner)
    : TPointSeries(AOwner), FEndValues(new TChartValueList(this, "End")),
      FNextTask(new TChartValueList(this, "NextTask"))
{
    PublishGanttSeries();
    SetHorizontalOrientation();
    SetClickableLine(false);
    SetClipToVisibleByOrder(false);
    // The X values serve as the start dates.
    XValues()->SetName("Start");
    XValues()->SetDateTime(true);
    FEndValues->SetDateTime(true);
    SetColorEachPoint(true);
    Pointer()->SetStyle(psRectangle);
}

void TGanttSeries::Assign(const TPersistent* Source)
{
    if (auto* Other = dynamic_cast<const TGanttSeries*>(Source))
        SetConnectingPen(Other->ConnectingPen());
    TPointSeries::Assign(Source);
}

void TGanttSeries::SetEndValues(TChartValueList* Value)
{
    // The values are copied; the series keeps its own list object.
    FEndValues->Assign(Value);
    RepaintChart();
}

void TGanttSeries::SetNextTask(TChartValueList* Value)
{
    FNextTask->Assign(Value);
    RepaintChart();
}

int TGanttSeries::AddTask(double Start, double End, double Y, const std::string& Label)
{
    return AddTaskWithColor(Start, End, Y, Label, clTeeSeriesColor);
}

int TGanttSeries::AddTaskWithColor(double Start, double End, double Y, const std::string& Label,
                                   TColor Color)
{
    // The end must be pending before AddPoint adds the point it belongs to.
    FEndValues->SetPendingValue(End);
    return AddPoint(Start, Y, Label, Color);
}

int TGanttSeries::AddPoint(double X, double Y, const std::string& Label, TColor Color)
{
    // Every new point starts without a successor.
    FNextTask->SetPendingValue(-1);
    const int Index = TPointSeries::AddPoint(X, Y, Label, Color);
    // Tasks are kept in order of their start: one placed before others moves them up, and the
    // links to them follow.
    if (Index >= 0)
        for (int I = 0; I < Count(); ++I)
            if (I != Index && FNextTask->Value(I) >= Index)
                FNextTask->SetValue(I, FNextTask->Value(I) + 1);
    // Example: a task inserted at 2 turns a link to 3 into 4 and a link to 2 into 3. A -1 link
    // stays, being below any index.
    return Index;
}

void TGanttSeries::DeletePoint(int Index)
{
    TPointSeries::DeletePoint(Index);
    // Links to the deleted task end; those to the tasks after it move down with them.
    for (int I = 0; I < Count(); ++I) {
        const double Next = FNextTask->Value(I);
        // The links still count the tasks from before the delete, hence Count() + 1. Deleting 2
        // sets a link to 2 to -1 and turns a link to 5 into 4.
        if (GanttNextTask(Next, Count() + 1) == Index)
            FNextTask->SetValue(I, -1);
        else if (Next > Index)
            FNextTask->SetValue(I, Next - 1);
    }
}

bool TGanttSeries::IsValidSourceOf(const TChartSeries* Series) const
{
    // Only another Gantt series can be a source, and never this one.
    return Series != this && dynamic_cast<const TGanttSeries*>(Series) != nullptr;
}

bool TGanttSeries::PointInPointer(int ValueIndex, int PointX, int PointY, int X, int Y)
{
    // The click is tested along the whole bar, from the start X to the end's X.
    return GanttBarContains(PointX, PointY, CalcXPosValue(FEndValues->Value(ValueIndex)),
                            Pointer()->VertSize(), X, Y);
}

double TGanttSeries::HighestX() const
{
    const double Highest = TPointSeries::HighestX();
    // The ends are included, so the axis reaches the end of the last bar. They are read only when
    // there are points.
    return Count() > 0 ? std::max(Highest, FEndValues->MaxValue()) : Highest;
}

void TGanttSeries::DrawValue(int ValueIndex)
{
    TCustomAxisPanel* Chart = ParentChart();
    if (Chart == nullptr || !Pointer()->Visible())
        return;
    // In 3-D the connector leaves from inside the bar: drawn first, the bar's faces cover that
    // part of it (and the successor's bar, drawn later, the part inside it).
    const bool Is3D = Chart->View3D();
    // In 2-D the connector is drawn after the bar, so it lies on top of it.
    if (Is3D)
        DrawConnector(ValueIndex);
    TTeeCanvas3D* C = Chart->ChartCanvas();
    const TColor Color = GetPointColor(ValueIndex);
    Pointer()->ApplyPenAndBrush(C, Color);
    const int X0 = PointScreenX(ValueIndex);
    const int X1 = CalcXPosValue(FEndValues->Value(ValueIndex));
    const int Y = PointScreenY(ValueIndex);
    const TGanttBar Bar = GanttBar(X0, X1);
    // A per-point style from OnGetPointerStyle overrides the pointer's own.
    const TSeriesPointerStyle Style =
        OnGetPointerStyle ? OnGetPointerStyle(this, ValueIndex) : Pointer()->Style();
    // The bar is the pointer shape centred between start and end, Bar.HalfWidth across and
    // VertSize up and down.
    Pointer()->DrawMarkShape(C, Is3D, Style, Color, Pointer()->VertSize(), Bar.HalfWidth,
                             Bar.CenterX, Y, StartZ(), EndZ());
    if (!Is3D)
        DrawConnector(ValueIndex);
}

void TGanttSeries::DrawConnector(int ValueIndex)
{
    if (!ConnectingPen()->Visible())
        return;
    // A missing or out-of-range successor draws no connector.
    const int Next = GanttNextTask(FNextTask->Value(ValueIndex), Count());
    if (Next < 0)
        return;
    TTeeCanvas3D* C = ParentChart()->ChartCanvas();
    C->AssignVisiblePen(ConnectingPen());
    C->Brush()->SetStyle(bsClear);
    const auto Elbow =
        GanttConnector(CalcXPosValue(FEndValues->Value(ValueIndex)), PointScreenY(ValueIndex),
                       PointScreenX(Next), PointScreenY(Next));
    const int Z = MiddleZ();
    C->MoveTo3D(Elbow[0].X, Elbow[0].Y, Z);
    for (std::size_t I = 1; I < Elbow.size(); ++I)
        C->LineTo3D(Elbow[I].X, Elbow[I].Y, Z);
}

void TGanttSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition* Position)
{
    // The mark sits in the middle of the bar.
    Position->LeftTop.X +=
        (CalcXPosValue(FEndValues->Value(ValueIndex)) - Position->ArrowFrom.X) / 2;
    Position->LeftTop.Y += Position->Height / 2;
    TPointSeries::DrawMark(ValueIndex, Text, Position);
}

void TGanttSeries::PrepareForGallery(bool Enabled)
{
    TPointSeries::PrepareForGallery(Enabled);
    SetColorEachPoint(Enabled);
    // Gallery previews use thin bars, 3 pixels up and down.
    Pointer()->SetVertSize(3);
}

void TGanttSeries::AddSampleValues(int NumValues)
{
    static const char* const Labels[] = {"Design",      "Prototyping", "Development", "Sales",
                                         "Marketing",   "Testing",     "Manufac.",    "Debugging",
                                         "New Version", "Banking"};
    // The loop runs 0..N inclusive, so it adds N + 1 tasks.
    const int N = std::min(NumValues, 10 + Random(20));
    const double Today = Date();
    for (int B = 0; B <= N; ++B) {
        // Starts are spaced 3 apart plus a random offset, so tasks overlap.
        const double Start = Today + 3 * B + Random(5);
        const double End = Start + 9 + Random(16);
        // Rows and labels cycle through ten values.
        const int Task = AddTask(Start, End, B % 10, Labels[B % 10]);
        std::vector<double> Ends;
        std::vector<double> Next;
        for (int I = 0; I < Count(); ++I) {
            // Here the new task gets its own Start as end and 0 as successor, so GanttPredecessor
            // never picks the task itself.
            Ends.push_back(I == Task ? Start : FEndValues->Value(I));
            Next.push_back(I == Task ? 0 : FNextTask->Value(I));
        }
        // The first earlier task that has no successor and ends before this start is linked to the
        // new task.
        const int Before = GanttPredecessor(Ends, Next, Start);
        if (Before >= 0)
            FNextTask->SetValue(Before, Task);
    }
}

void PublishGanttSeries()
{
    static const bool Done = [] {
        // The point series' properties are published first.
        PublishPointSeries();
        using G = TGanttSeries;
        TPublished<G>()
            .Property("ColorEachPoint", &G::ColorEachPoint, &G::SetColorEachPoint)
            .Default(true)
            .Property("ConnectingPen", &G::ConnectingPen, &G::SetConnectingPen)
            .Property("EndValues", &G::EndValues, &G::SetEndValues)
            .Property("NextTask", &G::NextTask, &G::SetNextTask)
            .Property("StartValues", &G::StartValues, &G::SetStartValues);
        // Registering the class lets streamed charts recreate Gantt series.
        RegisterClass<TGanttSeries>();
        return true;
    }();
    (void)Done;
}

void RegisterGanttSeriesType()
{
    RegisterChartSeriesClass(TMetaClass::Of<TGanttSeries>(), "Gantt", "Standard", 1);
}
