/*
 * Computes a series' points from a source series. RecomputeFrom either combines several sources
 * point by point or calls AddPoints, which cuts the source positions into periods (by count or
 * range, with calendar steps on exact date-time axes) or reduces the whole source at once. Each
 * result goes through EmitPoint into the parent series, swapping coordinates for a horizontal
 * source. The parent link is kept on both sides: SetParentSeries asks the series to take the
 * function, and the series answers through LinkParent. The period setters refresh the parent
 * unless recalculation is suspended.
 */
#include "chart/core/teefunction.h"

#include "chart/core/chartaxis.h"
#include "chart/core/chartexception.h"
#include "chart/core/chartseries.h"
#include "chart/core/teedatetimestep.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <cmath>

void PublishTeeFunction()
{
    // Runs once per process, on the first function constructed.
    static const bool Done = [] {
        RegisterEnumeration<TFunctionPeriodStyle>({"psNumPoints", "psRange"});
        RegisterEnumeration<TFunctionPeriodAlign>({"paFirst", "paCenter", "paLast"});
        using F = TTeeFunction;
        TPublished<F>()
            .Property("Period", &F::Period, &F::SetPeriod)
            .Property("PeriodAlign", &F::PeriodAlign, &F::SetPeriodAlign)
            .Default(TFunctionPeriodAlign::paCenter)
            .Property("PeriodStyle", &F::PeriodStyle, &F::SetPeriodStyle)
            .Default(psNumPoints);
        // A moving window starts at one point, so that is what goes unwritten.
        using M = TTeeMovingFunction;
        TPublished<M>().Property("Period", &M::Period, &M::SetPeriod).Default(1.0);
        return true;
    }();
    (void)Done;
}

TTeeFunction::TTeeFunction(TComponent* AOwner) : TComponent(AOwner)
{
    PublishTeeFunction();
}

TTeeFunction::~TTeeFunction()
{
    Destroying();
    // FParent is cleared before the series is told, so calls made back into this function during
    // the release see no parent.
    if (FParent != nullptr) {
        TChartSeries* Parent = FParent;
        FParent = nullptr;
        Parent->ReleaseFunction(this);
        // The series goes back to copying its source.
        if (!Parent->ComponentState().Contains(csDestroying))
            Parent->RefreshFromSource();
    }
}

void TTeeFunction::Assign(const TPersistent* Source)
{
    if (auto Other = dynamic_cast<const TTeeFunction*>(Source)) {
        FPeriod = Other->FPeriod;
        FPeriodStyle = Other->FPeriodStyle;
        FPeriodAlign = Other->FPeriodAlign;
    }
}

void TTeeFunction::SetPeriod(double Value)
{
    // The negated test also rejects NaN, which fails every comparison.
    if (!(Value >= 0) || std::isinf(Value))
        throw ChartException("Function Period should be >= 0");
    if (FPeriod == Value)
        return;
    FPeriod = Value;
    Recalculate();
}

void TTeeFunction::SetPeriodAlign(TFunctionPeriodAlign Value)
{
    if (FPeriodAlign == Value)
        return;
    FPeriodAlign = Value;
    Recalculate();
}

void TTeeFunction::SetPeriodStyle(TFunctionPeriodStyle Value)
{
    if (FPeriodStyle == Value)
        return;
    FPeriodStyle = Value;
    Recalculate();
}

void TTeeFunction::SetParentSeries(TChartSeries* Value)
{
    if (Value == FParent)
        return;
    // FParent is left for the series to set through LinkParent.
    if (FParent != nullptr) {
        TChartSeries* Old = FParent;
        FParent = nullptr;
        Old->ReleaseFunction(this);
    }
    if (Value != nullptr)
        Value->SetFunction(this);
}

void TTeeFunction::LinkParent(TChartSeries* Series)
{
    // Linking to a different series first releases the old one, as SetParentSeries does.
    if (FParent != nullptr && FParent != Series) {
        TChartSeries* Old = FParent;
        FParent = nullptr;
        Old->ReleaseFunction(this);
    }
    FParent = Series;
}

void TTeeFunction::Recalculate()
{
    if (!FUpdating && FParent != nullptr)
        FParent->RefreshFromSource();
}

void TTeeFunction::ResumeRecalculation()
{
    // Nothing happens when recalculation is not suspended, so a stray resume does not recalculate.
    if (!FUpdating)
        return;
    FUpdating = false;
    Recalculate();
}

TComponent* TTeeFunction::GetParentComponent() const
{
    return FParent;
}

void TTeeFunction::SetParentComponent(TComponent* Value)
{
    if (auto Series = dynamic_cast<TChartSeries*>(Value))
        SetParentSeries(Series);
}

TChartValueList* TTeeFunction::InputList(TChartSeries* Source) const
{
    // Without a parent, or with an empty or unknown ValueSource name, the source's main values are
    // read.
    const std::string Name =
        FParent != nullptr ? FParent->MainValues()->ValueSource() : std::string();
    if (Name.empty())
        return Source->MainValues();
    if (TChartValueList* Found = Source->FindValueList(Name))
        return Found;
    return Source->MainValues();
}

void TTeeFunction::EmitPoint(bool SourceIsVertical, double Position, double Value)
{
    if (FParent == nullptr)
        return;
    if (SourceIsVertical)
        FParent->AddPoint(Position, Value, {}, clTeeSeriesColor);
    else
        FParent->AddPoint(Value, Position, {}, clTeeSeriesColor);
}

int TTeeFunction::CalculatePeriod(TChartSeries* Source, int FirstIndex, int LastIndex,
                                  double Position)
{
    const double Value = ValueOfRange(Source, FirstIndex, LastIndex);
    EmitPoint(Source->VerticalValues(), Position, Value);
    // The new point is the parent's last, so its index is Count - 1.
    return FParent != nullptr ? FParent->Count() - 1 : -1;
}

void TTeeFunction::CalculateAllPoints(TChartSeries* Source, TChartValueList* PositionList)
{
    if (FParent == nullptr)
        return;
    const double Value = ValueOfRange(Source, -1, -1);
    // SinglePointResult gives one point midway: positions 2 to 10 put it at 6. Otherwise two
    // points at the lowest and highest positions carry the same value, forming a level line.
    const double Lowest = PositionList->MinValue();
    const double Highest = PositionList->MaxValue();
    if (FParent->SinglePointResult()) {
        const double Middle = Lowest + (Highest - Lowest) * 0.5;
        if (FParent->VerticalValues())
            FParent->AddPoint(Middle, Value, {}, clTeeSeriesColor);
        else
            FParent->AddPoint(Value, Middle, {}, clTeeSeriesColor);
        return;
    }
    EmitPoint(Source->VerticalValues(), Lowest, Value);
    EmitPoint(Source->VerticalValues(), Highest, Value);
}

void TTeeFunction::CalculateByPeriod(TChartSeries* Source, TChartValueList* PositionList)
{
    std::vector<double> X(static_cast<std::size_t>(PositionList->Count()));
    for (int I = 0; I < PositionList->Count(); ++I)
        X[static_cast<std::size_t>(I)] = PositionList->Value(I);
    TPeriodStepper Step;
    if (FPeriodStyle == psRange) {
        // Calendar stepping needs psRange, a Period matching a calendar step (30 finds dtOneMonth)
        // and an exact date-time horizontal axis; otherwise CutIntoPeriods gets the default
        // stepper.
        const int StepIndex = LocateDateTimeStep(FPeriod);
        TChartAxis* Axis = FParent != nullptr ? FParent->HorizAxisObject() : nullptr;
        const bool Calendar = Axis != nullptr && Axis->ExactDateTime() && Axis->IsDateTimeAxis() &&
                              StepIndex >= dtHalfMonth && StepIndex != dtNone;
        if (Calendar)
            Step = [this, StepIndex](double Start) {
                // Each period ends one calendar step after its start, so months of 28 and 31 days
                // each form one period.
                TDateTime Date = Start;
                StepDateTime(true, true, Date, StepIndex, FPeriod);
                return static_cast<double>(Date);
            };
    }
    const bool Vertical = Source->VerticalValues();
    CutIntoPeriods(X, FPeriod, FPeriodStyle, FPeriodAlign, Step, [&](const TFunctionPeriod& P) {
        // A period with no source points still adds a point, with value 0.
        if (P.Empty)
            EmitPoint(Vertical, P.Position, 0);
        else
            CalculatePeriod(Source, P.First, P.Last, P.Position);
    });
}

void TTeeFunction::AddPoints(TChartSeries* Source, TChartValueList* PositionList)
{
    if (FPeriod != 0)
        CalculateByPeriod(Source, PositionList);
    else
        CalculateAllPoints(Source, PositionList);
}

double TTeeFunction::ValueOfRange(TChartSeries*, int, int)
{
    return 0;
}

double TTeeFunction::ValueOfSources(const std::vector<TComponent*>&, int)
{
    return 0;
}

void TTeeFunction::RecomputeFrom(TChartSeries* Source)
{
    if (Source == nullptr || FParent == nullptr)
        return;
    const std::vector<TComponent*> Sources = FParent->DataSources();
    // With several sources, each index of Source gives one point, whose value is combined over
    // that index of every source and whose label is taken from Source.
    if (Sources.size() > 1) {
        const bool Vertical = Source->VerticalValues();
        for (int I = 0; I < Source->Count(); ++I) {
            const double Value = ValueOfSources(Sources, I);
            const double Position = Source->PositionValues()->Value(I);
            if (Vertical)
                FParent->AddPoint(Position, Value, Source->PointLabel(I), clTeeSeriesColor);
            else
                FParent->AddPoint(Value, Position, Source->PointLabel(I), clTeeSeriesColor);
        }
        return;
    }
    // An empty single source adds nothing.
    if (Source->Count() > 0)
        AddPoints(Source, Source->PositionValues());
}

// TTeeMovingFunction

TTeeMovingFunction::TTeeMovingFunction(TComponent* AOwner) : TTeeFunction(AOwner)
{
    // InitPeriod sets the one-point window without recalculating, as no parent is linked yet.
    InitPeriod(1);
}

void TTeeMovingFunction::AddPoints(TChartSeries* Source, TChartValueList* PositionList)
{
    const bool Vertical = Source->VerticalValues();
    // Each window's result is placed at the position of its last point.
    MovingWindows(PositionList->Count(), Period(), [&](int First, int Last) {
        EmitPoint(Vertical, PositionList->Value(Last), ValueOfRange(Source, First, Last));
    });
}
