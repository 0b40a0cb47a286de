// Computes every chart function over a source built from the input: values among them NaN,
// infinities and huge numbers, with financial lists; periods 0, 0.3, tiny and huge, by count
// and by range, alignments, styles, weights, deviations, degrees and point ranges from the
// input. Promises checked: each computation ends, and the only exceptions are the functions'
// own refusals (a negative period, a weight outside 0 .. 1, a degree outside 1 .. 20, a fit
// that cannot be processed).
//
// Input: a byte of source flags, a byte of the point count, the points (X, Y and the four
// financial values), then per function type a block of settings, to the end.
#include "chart/core/arithmeticfunctions.h"
#include "chart/core/bollingerfunction.h"
#include "chart/core/chart.h"
#include "chart/core/chartexception.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/core/curvefitting.h"
#include "chart/core/deviationfunctions.h"
#include "chart/core/functiontypes.h"
#include "chart/core/macdfunction.h"
#include "chart/core/momentumfunctions.h"
#include "chart/core/movingaverages.h"
#include "chart/core/teeseriestypes.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/classregistry.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// A source with the financial lists no series type of the program has.
class TFuzzSource : public TChartSeries {
public:
    explicit TFuzzSource(TComponent* AOwner) : TChartSeries(AOwner)
    {
        Open = new TChartValueList(this, "OPEN");
        High = new TChartValueList(this, "HIGH");
        Low = new TChartValueList(this, "LOW");
        Close = new TChartValueList(this, "CLOSE");
    }
    TChartValueList* Open;
    TChartValueList* High;
    TChartValueList* Low;
    TChartValueList* Close;
};

double Value(TByteReader& In)
{
    switch (const int Kind = In.Byte()) {
    case 250:
        return std::numeric_limits<double>::quiet_NaN();
    case 251:
        return std::numeric_limits<double>::infinity();
    case 252:
        return -std::numeric_limits<double>::infinity();
    case 253:
        return 1e300;
    case 254:
        return -1e300;
    case 255:
        return 1e9 + In.Byte();
    default:
        return Kind - 100 + In.Byte() / 256.0;
    }
}

double Period(TByteReader& In)
{
    switch (const int Kind = In.Byte() % 8) {
    case 0:
        return 0;
    case 1:
        return 0.3;
    case 2:
        return 1e-9;
    case 3:
        return 1e12;
    case 4:
        return -1;
    default:
        return Kind - 4 + In.Byte() % 20;
    }
}

const char* const FunctionClasses[] = {
    "TAddTeeFunction",        "TSubtractTeeFunction", "TMultiplyTeeFunction",
    "TDivideTeeFunction",     "THighTeeFunction",     "TLowTeeFunction",
    "TAverageTeeFunction",    "TCumulative",          "TCountTeeFunction",
    "TMovingAverageFunction", "TExpMovAveFunction",   "TExpAverageFunction",
    "TRSIFunction",           "TMomentumFunction",    "TMomentumDivFunction",
    "TStdDeviationFunction",  "TRMSFunction",         "TMACDFunction",
    "TStochasticFunction",    "TBollingerFunction",   "TCurveFittingFunction",
    "TTrendFunction",         "TExpTrendFunction"};

bool Allowed(const std::string& Message)
{
    return Message == "Function Period should be >= 0" ||
           Message == "ExpAverage Weight must be between 0 and 1" ||
           Message == "Polynomial degree must be between 1 and 20" ||
           Message == "Cannot process fitting";
}

// The settings of one function from the input; a refusal leaves the old value.
void Configure(TTeeFunction* F, TByteReader& In, double Span)
{
    const double P = Period(In);
    const int Style = In.Byte();
    // Range periods walk the span step by step: keep their number bounded.
    const bool Range = (Style & 1) && P > 0 && std::isfinite(Span) && Span / P < 1e5;
    F->SetPeriodStyle(Range ? psRange : psNumPoints);
    F->SetPeriodAlign(static_cast<TFunctionPeriodAlign>((Style >> 1) % 3));
    try {
        F->SetPeriod(P);
    } catch (const ChartException& E) {
        Check(Allowed(E.Message()));
    }
    const int Flags = In.Byte();
    if (auto* A = dynamic_cast<TAverageTeeFunction*>(F))
        A->SetIncludeNulls(Flags & 1);
    if (auto* M = dynamic_cast<TMovingAverageFunction*>(F)) {
        M->SetWeighted(Flags & 1);
        M->SetWeightedIndex(Flags & 2);
    }
    if (auto* E = dynamic_cast<TExpAverageFunction*>(F))
        E->SetWeight((In.Byte() - 20) / 200.0);
    if (auto* R = dynamic_cast<TRSIFunction*>(F))
        R->SetStyle(Flags & 1 ? rsiClose : rsiOpenClose);
    if (auto* S = dynamic_cast<TStdDeviationFunction*>(F))
        S->SetComplete(Flags & 1);
    if (auto* R = dynamic_cast<TRMSFunction*>(F))
        R->SetComplete(Flags & 1);
    if (auto* M = dynamic_cast<TMACDFunction*>(F))
        M->SetPeriod2(Period(In));
    if (auto* B = dynamic_cast<TBollingerFunction*>(F)) {
        B->SetExponential(Flags & 1);
        B->SetDeviation(In.Byte() - 128);
    }
    if (auto* C = dynamic_cast<TCustomFittingFunction*>(F)) {
        C->SetPolyDegree(In.Byte() % 23);
        C->SetFirstPoint(In.Byte() - 2);
        C->SetLastPoint(In.Byte() - 2);
        C->SetFirstCalcPoint(In.Byte() - 2);
        C->SetLastCalcPoint(In.Byte() - 2);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const bool Registered = [] {
        RegisterClasses<TFuzzSource>();
        RegisterArithmeticFunctions();
        RegisterCumulativeFunction();
        RegisterCountFunction();
        RegisterStatisticalFunctions();
        RegisterCurveFittingFunctions();
        return true;
    }();
    (void)Registered;
    TByteReader In(Data, Size);
    TChart Panel(nullptr);
    auto* Source = new TFuzzSource(&Panel);
    Source->SetParentChart(&Panel);
    const int SourceFlags = In.Byte();
    if (SourceFlags & 1)
        Source->XValues()->SetOrder(loNone);
    const int Points = In.Pick(0, 60);
    double Lowest = 0;
    double Highest = 0;
    for (int P = 0; P < Points && In.More(); ++P) {
        const double X = (SourceFlags & 2) ? Value(In) : P;
        Source->Open->SetPendingValue(Value(In));
        Source->High->SetPendingValue(Value(In));
        Source->Low->SetPendingValue(Value(In));
        Source->Close->SetPendingValue(Value(In));
        if ((SourceFlags & 4) && P % 7 == 3)
            Source->AddNullPoint(X, Value(In));
        else
            Source->AddXY(X, Value(In));
        Lowest = P == 0 ? X : std::fmin(Lowest, X);
        Highest = P == 0 ? X : std::fmax(Highest, X);
    }
    auto* Second = new TChartSeries(&Panel);
    Second->SetParentChart(&Panel);
    for (int P = In.Pick(0, 10); P > 0 && In.More(); --P)
        Second->Add(Value(In));

    while (In.More()) {
        const int Which = In.Byte();
        auto* Result = new TChartSeries(&Panel);
        Result->SetParentChart(&Panel);
        try {
            Result->SetDataSource(Source);
            if (Which & 0x80)
                Result->AddSource(Second);
            const TMetaClass* Class = FindClass(FunctionClasses[Which % 23]);
            auto* F = dynamic_cast<TTeeFunction*>(Class->Create(&Panel));
            Check(F != nullptr);
            F->SuspendRecalculation();
            Configure(F, In, Highest - Lowest);
            F->ResumeRecalculation();
            F->SetParentSeries(Result);
            Result->RefreshFromSource();
            // The source changes under the function.
            Source->BeginUpdate();
            if (Source->Count() > 0)
                Source->DeletePoint(0);
            Source->EndUpdate();
            delete F;
        } catch (const Exception& E) {
            Check(Allowed(E.Message()));
        }
        delete Result;
    }
    return 0;
}
