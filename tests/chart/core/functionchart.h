// tests/chart/core/functionchart.h: a chart with a source series and a result series that a
// function computes, for the function tests; and a source with "OPEN", "HIGH", "LOW" and
// "CLOSE" lists, which no series type of the program has, for the financial functions.
#pragma once

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/teefunction.h"
#include "platform/rtl/classregistry.h"
#include "tests/chart/axispanelhost.h"
#include "tests/chart/core/seriestesthost.h"

#include <utility>
#include <vector>

namespace FunctionChartTest {

using PointList = std::vector<std::pair<double, double>>;
using SeriesTest::PointsOf;

class TOHLCTestSeries : public SeriesTest::TRecordingSeries {
public:
    explicit TOHLCTestSeries(TComponent* AOwner = nullptr) : TRecordingSeries(AOwner)
    {
        Open = new TChartValueList(this, "OPEN");
        High = new TChartValueList(this, "HIGH");
        Low = new TChartValueList(this, "LOW");
        Close = new TChartValueList(this, "CLOSE");
    }
    // The close is the Y value too.
    int AddOHLC(double X, double O, double H, double L, double C)
    {
        Open->SetPendingValue(O);
        High->SetPendingValue(H);
        Low->SetPendingValue(L);
        Close->SetPendingValue(C);
        return AddXY(X, C);
    }
    TChartValueList* Open;
    TChartValueList* High;
    TChartValueList* Low;
    TChartValueList* Close;
};

// A series drawn as a line: a whole-source result is a level line.
class TLevelTestSeries : public SeriesTest::TRecordingSeries {
public:
    explicit TLevelTestSeries(TComponent* AOwner = nullptr) : TRecordingSeries(AOwner)
    {
        SetSinglePointResult(false);
    }
};

inline void RegisterFunctionChartClasses()
{
    static const bool Done = [] {
        RegisterClasses<SeriesTest::TRecordingSeries, TLevelTestSeries, TOHLCTestSeries,
                        TTestAxisPanel>();
        return true;
    }();
    (void)Done;
}

// Y values at X = 0, 1, 2, ...
inline PointList Indexed(const std::vector<double>& Y)
{
    PointList P;
    for (std::size_t I = 0; I < Y.size(); ++I)
        P.emplace_back(static_cast<double>(I), Y[I]);
    return P;
}

// A source series of the given points and a result series fed from it (a line-like one with
// Level); Attach gives the result series its function.
struct FunctionChart {
    explicit FunctionChart(const PointList& Values = {}, bool Level = false,
                           SeriesTest::TRecordingSeries* Custom = nullptr)
    {
        RegisterFunctionChartClasses();
        Source = Custom != nullptr ? Custom : new SeriesTest::TRecordingSeries(&Panel);
        if (Custom != nullptr)
            Panel.InsertComponent(Custom);
        Source->SetName("Source");
        Source->SetParentChart(&Panel);
        for (auto [X, Y] : Values)
            Source->AddXY(X, Y);
        Result = Level ? new TLevelTestSeries(&Panel) : new SeriesTest::TRecordingSeries(&Panel);
        Result->SetName("Result");
        Result->SetParentChart(&Panel);
        Result->SetDataSource(Source);
    }

    template <class F>
    F* Attach(double Period = -1)
    {
        auto* Function = new F(&Panel);
        Function->SetName("Function1");
        if (Period >= 0)
            Function->SetPeriod(Period);
        Function->SetParentSeries(Result);
        return Function;
    }

    std::vector<double> Y() const
    {
        std::vector<double> V;
        for (int I = 0; I < Result->Count(); ++I)
            V.push_back(Result->YValues()->Value(I));
        return V;
    }

    TTestAxisPanel Panel;
    SeriesTest::TRecordingSeries* Source = nullptr;
    SeriesTest::TRecordingSeries* Result = nullptr;
};

} // namespace FunctionChartTest
