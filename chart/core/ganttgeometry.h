// chart/core/ganttgeometry.h: the arithmetic of a Gantt chart: the bar of a task, the elbow that
// joins a task's end to its successor's start, the click on a bar and the successor a new task
// gives an earlier one (no canvas, no axes).
#pragma once

#include "platform/rtl/geometry.h"

#include <array>
#include <vector>

// The bar from X0 to X1 on row Y: its centre and its half width ((X1 - X0) div 2).
struct TGanttBar {
    int CenterX = 0;
    int HalfWidth = 0;
};
TGanttBar GanttBar(int X0, int X1);

// From a task's end (X1, Y) to its successor's start (NX, NY): along the row to halfway, down
// or up to the successor's row, along to its start.
std::array<TPoint, 4> GanttConnector(int X1, int Y, int NX, int NY);

// The successor index read from its value list: Index when it is a task of Count, else -1
// (none, or beyond the tasks).
int GanttNextTask(double Value, int Count);

// A click at (X, Y) on the bar from (X0, Y0) to X1, VertSize pixels up and down.
bool GanttBarContains(int X0, int Y0, int X1, int VertSize, int X, int Y);

// The earliest task without a successor that ends before Start, which the task that starts
// there follows; -1 when none does. Next holds each task's successor, -1 for none.
int GanttPredecessor(const std::vector<double>& Ends, const std::vector<double>& Next,
                     double Start);
