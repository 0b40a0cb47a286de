/*
 * Computes a standard deviation or a root mean square, either over a range of one source series or
 * over one point taken across several sources. Each function has a Complete flag that is passed to
 * the math helpers. Changing the flag recalculates, and properties are published once, from either
 * constructor.
 */
#include "chart/core/deviationfunctions.h"

#include "chart/core/deviationmath.h"
#include "chart/core/functioninputs.h"
#include "platform/rtl/properties.h"

void PublishDeviationFunctions()
{
    static const bool Done = [] {
        using S = TStdDeviationFunction;
        // Only Complete of the standard deviation declares a default, false.
        TPublished<S>().Property("Complete", &S::Complete, &S::SetComplete).Default(false);
        using R = TRMSFunction;
        TPublished<R>().Property("Complete", &R::Complete, &R::SetComplete);
        return true;
    }();
    (void)Done;
}

TStdDeviationFunction::TStdDeviationFunction(TComponent* AOwner) : TTeeFunction(AOwner)
{
    PublishDeviationFunctions();
}

void TStdDeviationFunction::Assign(const TPersistent* Source)
{
    TTeeFunction::Assign(Source);
    // The base Assign runs first. Complete is copied only from the same type, and because it
    // bypasses SetComplete, no recalculation follows.
    if (auto Other = dynamic_cast<const TStdDeviationFunction*>(Source))
        FComplete = Other->FComplete;
}

void TStdDeviationFunction::SetComplete(bool Value)
{
    // An unchanged value returns early without recalculating.
    if (FComplete == Value)
        return;
    FComplete = Value;
    Recalculate();
}

double TStdDeviationFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    // RangeOf cuts the source's input values to FirstIndex through LastIndex.
    return StdDeviation(RangeOf(InputList(Source), FirstIndex, LastIndex), FComplete);
}

double TStdDeviationFunction::ValueOfSources(const std::vector<TComponent*>& Sources,
                                             int ValueIndex)
{
    return StdDeviation(PointAcrossSources(*this, Sources, ValueIndex), FComplete);
}

TRMSFunction::TRMSFunction(TComponent* AOwner) : TTeeFunction(AOwner)
{
    PublishDeviationFunctions();
}

void TRMSFunction::Assign(const TPersistent* Source)
{
    TTeeFunction::Assign(Source);
    // As in the standard deviation, the copy does not trigger a recalculation.
    if (auto Other = dynamic_cast<const TRMSFunction*>(Source))
        FComplete = Other->FComplete;
}

void TRMSFunction::SetComplete(bool Value)
{
    // An unchanged value returns early without recalculating.
    if (FComplete == Value)
        return;
    FComplete = Value;
    Recalculate();
}

double TRMSFunction::ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex)
{
    return RootMeanSquare(RangeOf(InputList(Source), FirstIndex, LastIndex), FComplete);
}

double TRMSFunction::ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex)
{
    return RootMeanSquare(PointAcrossSources(*this, Sources, ValueIndex), FComplete);
}
