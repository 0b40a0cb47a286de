// tests/chart/functiontesthost.h: the small function the chart tests attach to series: the sum
// of the source values of a period, or of one point across several sources.
#pragma once

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/teefunction.h"
#include "platform/rtl/classregistry.h"

#include <vector>

class TSumTestFunction : public TTeeFunction {
public:
    explicit TSumTestFunction(TComponent* AOwner = nullptr) : TTeeFunction(AOwner)
    {
        // The lambda initializing a function-local static runs only on the first construction, so
        // the class is registered once however many instances the tests create.
        static const bool Done = [] {
            RegisterClass<TSumTestFunction>();
            return true;
        }();
        (void)Done;
    }

    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override
    {
        TChartValueList* List = InputList(Source);
        // A negative first index means the whole list, from 0 to Count - 1. For an empty list,
        // LastIndex becomes -1 and the sum is 0.
        if (FirstIndex < 0) {
            FirstIndex = 0;
            LastIndex = List->Count() - 1;
        }
        double Sum = 0;
        for (int I = FirstIndex; I <= LastIndex; ++I)
            Sum += List->Value(I);
        return Sum;
    }

    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override
    {
        double Sum = 0;
        // Components that are not series, and series with no point at ValueIndex, add nothing. For
        // series of 3 and 5 points, index 4 sums only the second series' value.
        for (TComponent* C : Sources)
            if (auto* S = dynamic_cast<TChartSeries*>(C); S && ValueIndex < S->Count())
                Sum += S->MainValues()->Value(ValueIndex);
        return Sum;
    }

    void RecomputeFrom(TChartSeries* Source) override
    {
        // Recomputed counts the calls so tests can check how often the function reran, while the
        // base call still performs the recomputation.
        ++Recomputed;
        TTeeFunction::RecomputeFrom(Source);
    }

    int Recomputed = 0;
};

// The same sum over a moving window.
class TMovingSumTestFunction : public TTeeMovingFunction {
public:
    explicit TMovingSumTestFunction(TComponent* AOwner = nullptr) : TTeeMovingFunction(AOwner)
    {
        static const bool Done = [] {
            RegisterClass<TMovingSumTestFunction>();
            return true;
        }();
        (void)Done;
    }

    // The range is summed exactly as passed, with no whole-list case for a negative first index.
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override
    {
        double Sum = 0;
        for (int I = FirstIndex; I <= LastIndex; ++I)
            Sum += InputList(Source)->Value(I);
        return Sum;
    }
};
