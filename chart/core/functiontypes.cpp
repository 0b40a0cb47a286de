/*
 * Registers the function classes with the gallery's registry and takes them out again. Each
 * RegisterChartFunctionClass call gives the class, its gallery caption, its page and a number.
 * Each Unregister function must name the same classes its Register counterpart added, or those
 * classes stay registered.
 */
#include "chart/core/functiontypes.h"

#include "chart/core/arithmeticfunctions.h"
#include "chart/core/bollingerfunction.h"
#include "chart/core/countfunction.h"
#include "chart/core/cumulativefunction.h"
#include "chart/core/curvefitting.h"
#include "chart/core/deviationfunctions.h"
#include "chart/core/macdfunction.h"
#include "chart/core/momentumfunctions.h"
#include "chart/core/movingaverages.h"
#include "chart/core/teeseriestypes.h"
#include "chart/core/trendfunctions.h"
#include "platform/rtl/classregistry.h"

namespace {

// The page names are shared by every registration below.
const char* const Extended = "Extended";
const char* const Financial = "Financial";

// Shorthand for TMetaClass::Of, so the lists below stay readable.
template <class T>
const TMetaClass* Meta()
{
    return TMetaClass::Of<T>();
}

} // namespace

// These go through RegisterBasicFunctionClass with only a caption. There is no matching
// unregister.
void RegisterArithmeticFunctions()
{
    RegisterBasicFunctionClass(Meta<TAddTeeFunction>(), "Add");
    RegisterBasicFunctionClass(Meta<TSubtractTeeFunction>(), "Subtract");
    RegisterBasicFunctionClass(Meta<TMultiplyTeeFunction>(), "Multiply");
    RegisterBasicFunctionClass(Meta<TDivideTeeFunction>(), "Divide");
    RegisterBasicFunctionClass(Meta<THighTeeFunction>(), "High");
    RegisterBasicFunctionClass(Meta<TLowTeeFunction>(), "Low");
    RegisterBasicFunctionClass(Meta<TAverageTeeFunction>(), "Average");
}

void RegisterCumulativeFunction()
{
    RegisterChartFunctionClass(Meta<TCumulative>(), "Cumulative", Extended, 2);
}

void UnregisterCumulativeFunction()
{
    UnregisterChartFunctionClasses({Meta<TCumulative>()});
}

void RegisterCountFunction()
{
    RegisterBasicFunctionClass(Meta<TCountTeeFunction>(), "Count");
}

void UnregisterCountFunction()
{
    UnregisterChartFunctionClasses({Meta<TCountTeeFunction>()});
}

namespace {

// This list mirrors RegisterStatisticalFunctions class for class. A class added there must be
// added here too, or UnregisterStatisticalFunctions leaves it behind.
std::vector<const TMetaClass*> StatisticalFunctionClasses()
{
    return {
        Meta<TMovingAverageFunction>(), Meta<TExpMovAveFunction>(), Meta<TExpAverageFunction>(),
        Meta<TRSIFunction>(),           Meta<TMomentumFunction>(),  Meta<TMomentumDivFunction>(),
        Meta<TStdDeviationFunction>(),  Meta<TRMSFunction>(),       Meta<TMACDFunction>(),
        Meta<TStochasticFunction>(),    Meta<TBollingerFunction>()};
}

} // namespace

void RegisterStatisticalFunctions()
{
    // The captions are abbreviated gallery texts. Moving averages, RSI, momentum, MACD, Stochastic
    // and Bollinger go on Financial; the rest go on Extended.
    RegisterChartFunctionClass(Meta<TMovingAverageFunction>(), "Moving Avrg.", Financial, 1);
    RegisterChartFunctionClass(Meta<TExpMovAveFunction>(), "Exp.Mov.Avrg.", Financial, 1);
    RegisterChartFunctionClass(Meta<TExpAverageFunction>(), "Exp. Average", Extended, 1);
    RegisterChartFunctionClass(Meta<TRSIFunction>(), "R.S.I.", Financial, 1);
    RegisterChartFunctionClass(Meta<TMomentumFunction>(), "Momentum", Financial, 1);
    RegisterChartFunctionClass(Meta<TMomentumDivFunction>(), "Momentum Div", Financial, 1);
    RegisterChartFunctionClass(Meta<TStdDeviationFunction>(), "Std.Deviation", Extended, 1);
    RegisterChartFunctionClass(Meta<TRMSFunction>(), "Root Mean Sq.", Extended, 1);
    RegisterChartFunctionClass(Meta<TMACDFunction>(), "MACD", Financial, 1);
    RegisterChartFunctionClass(Meta<TStochasticFunction>(), "Stochastic", Financial, 1);
    RegisterChartFunctionClass(Meta<TBollingerFunction>(), "Bollinger", Financial, 1);
}

void UnregisterStatisticalFunctions()
{
    // The same eleven classes RegisterStatisticalFunctions added.
    UnregisterChartFunctionClasses(StatisticalFunctionClasses());
}

void RegisterCurveFittingFunctions()
{
    RegisterChartFunctionClass(Meta<TCurveFittingFunction>(), "Curve Fitting", Extended, 1);
    RegisterChartFunctionClass(Meta<TTrendFunction>(), "Trend", Extended, 1);
    RegisterChartFunctionClass(Meta<TExpTrendFunction>(), "Exp.Trend", Extended, 1);
}

void UnregisterCurveFittingFunctions()
{
    // These three classes match RegisterCurveFittingFunctions one for one.
    UnregisterChartFunctionClasses(
        {Meta<TCurveFittingFunction>(), Meta<TTrendFunction>(), Meta<TExpTrendFunction>()});
}
