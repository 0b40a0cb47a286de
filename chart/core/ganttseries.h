// chart/core/ganttseries.h: TGanttSeries, each task a horizontal bar from its start to its end
// date on its row, joined to the task it leads to by an elbow line. The arithmetic is in
// ganttgeometry.
#pragma once

#include "chart/core/pointseries.h"

class TGanttSeries : public TPointSeries {
public:
    explicit TGanttSeries(TComponent* AOwner = nullptr);

    // From another Gantt series also the connecting pen.
    void Assign(const TPersistent* Source) override;
    std::string GetEditorClassName() const override { return "TGanttSeriesEditor"; }

    // The task's index.
    int AddTask(double Start, double End, double Y, const std::string& Label = {});
    int AddTaskWithColor(double Start, double End, double Y, const std::string& Label,
                         TColor Color);

    TChartValueList* StartValues() const { return XValues(); }
    void SetStartValues(TChartValueList* Value) { SetXValues(Value); }
    TChartValueList* EndValues() const { return FEndValues; }
    void SetEndValues(TChartValueList* Value);
    // Each task's successor, -1 for none.
    TChartValueList* NextTask() const { return FNextTask; }
    void SetNextTask(TChartValueList* Value);
    TChartPen* ConnectingPen() const { return Pen(); }
    void SetConnectingPen(TChartPen* Value) { SetPen(Value); }

    // Every point added has no successor; the links to the tasks it moves up follow them.
    int AddPoint(double X, double Y, const std::string& Label = {},
                 TColor Color = clTeeSeriesColor) override;
    // The links to the tasks after it follow them down; those to it end.
    void DeletePoint(int Index) override;
    bool IsValidSourceOf(const TChartSeries* Series) const override;
    bool IsValidSeriesSource() const override { return true; }
    bool PointInPointer(int ValueIndex, int PointX, int PointY, int X, int Y) override;
    double HighestX() const override;
    void DrawValue(int ValueIndex) override;
    void DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition* Position) override;
    void PrepareForGallery(bool Enabled) override;
    void AddSampleValues(int NumValues) override;

protected:
    // A task's mark sits in the middle of its bar, not over its start.
    bool MarksStandOverPoints() const override { return false; }

private:
    // The elbow from the task's end to its successor, at the middle depth.
    void DrawConnector(int ValueIndex);

    TChartValueList* FEndValues; // owned by the series' value lists
    TChartValueList* FNextTask;
};

void PublishGanttSeries();
// The Gantt unit's start-up: "Gantt" on the "Standard" page; its shut-down leaves it there.
void RegisterGanttSeriesType();
