// chart/core/teefunction.h: TTeeFunction, what computes the points of a series (its parent)
// from the points of its source series, period by period; and TTeeMovingFunction, whose window
// of Period points slides along the source. The concrete functions override ValueOfRange or
// ValueOfSources.
#pragma once

#include "chart/core/functionperiods.h"
#include "platform/rtl/component.h"

#include <string>
#include <vector>

class TChartSeries;
class TChartValueList;

class TTeeFunction : public TComponent {
public:
    explicit TTeeFunction(TComponent* AOwner);
    ~TTeeFunction() override;

    // From another function: Period, PeriodStyle and PeriodAlign.
    void Assign(const TPersistent* Source) override;

    // 0 = the whole source at once. Negative, not a number or infinite raises ChartException
    // "Function Period should be >= 0" and keeps the old one.
    double Period() const { return FPeriod; }
    void SetPeriod(double Value);
    TFunctionPeriodAlign PeriodAlign() const { return FPeriodAlign; }
    void SetPeriodAlign(TFunctionPeriodAlign Value);
    TFunctionPeriodStyle PeriodStyle() const { return FPeriodStyle; }
    void SetPeriodStyle(TFunctionPeriodStyle Value);

    TChartSeries* ParentSeries() const { return FParent; }
    // The series takes this function over (and frees the one it had); the old parent only lets
    // go of it.
    void SetParentSeries(TChartSeries* Value);
    bool RecalculationSuspended() const { return FUpdating; }

    // The parent refills itself from its source, unless suspended or without a parent.
    void Recalculate();
    void SuspendRecalculation() { FUpdating = true; }
    // Recalculates once when it was suspended.
    void ResumeRecalculation();

    // Adds one result point over the source points FirstIndex..LastIndex; its index.
    virtual int CalculatePeriod(TChartSeries* Source, int FirstIndex, int LastIndex,
                                double Position);
    // The whole source as one point (or a level line for a parent drawn as a line).
    virtual void CalculateAllPoints(TChartSeries* Source, TChartValueList* PositionList);
    // One result per period.
    virtual void CalculateByPeriod(TChartSeries* Source, TChartValueList* PositionList);
    // By period when Period is not 0, else the whole source.
    virtual void AddPoints(TChartSeries* Source, TChartValueList* PositionList);
    // The value over the source points FirstIndex..LastIndex (-1, -1: all); 0 here.
    virtual double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex);
    // The value over point ValueIndex of several sources; 0 here.
    virtual double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex);
    // The parent series' points computed again from Source (the parent cleared them).
    virtual void RecomputeFrom(TChartSeries* Source);

    // The list of Source the function reads: the one named by the parent's main list's
    // ValueSource, else Source's main values.
    TChartValueList* InputList(TChartSeries* Source) const;
    // Adds (Position, Value) to the parent, or (Value, Position) for a horizontal source.
    void EmitPoint(bool SourceIsVertical, double Position, double Value);

    // Streaming: written inside its series and attached to it again when read.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;

protected:
    // Period stored without recalculating.
    void InitPeriod(double Value) { FPeriod = Value; }

private:
    friend class TChartSeries;
    // The series' side of the link: it set this function, or let it go.
    void LinkParent(TChartSeries* Series);

    double FPeriod = 0;
    TFunctionPeriodStyle FPeriodStyle = psNumPoints;
    TFunctionPeriodAlign FPeriodAlign = TFunctionPeriodAlign::paCenter;
    TChartSeries* FParent = nullptr;
    bool FUpdating = false;
};

class TTeeMovingFunction : public TTeeFunction {
public:
    explicit TTeeMovingFunction(TComponent* AOwner);

    // One result at each point from the Period-th on, over the Period points up to it.
    void AddPoints(TChartSeries* Source, TChartValueList* PositionList) override;
};

void PublishTeeFunction();
