/*
 * Creates series and functions from their classes, gives each a unique name, and replaces one
 * series by another of a different class. Replacement copies the old series' settings and event
 * handlers, points its dependants at the new series, gives it the old chart position, component
 * index and name, and then deletes the old series. SwitchSeriesClass uses this to change a series'
 * class in place and hands the caller the new pointer.
 */
#include "chart/core/seriesfactory.h"

#include "chart/core/axispanel.h"
#include "chart/core/chartexception.h"
#include "chart/core/chartseries.h"
#include "chart/core/chartserieslist.h"
#include "chart/core/teefunction.h"
#include "platform/rtl/classregistry.h"

#include <algorithm>
#include <vector>

namespace {

TComponent* CreateOfClass(const TMetaClass* Class, TComponent* Owner)
{
    return Class->Create(Owner);
}

bool ChartOwnsOneOfItsSeries(const TCustomAxisPanel* Chart)
{
    for (int I = 0; I < Chart->SeriesCount(); ++I)
        if (Chart->Series(I)->Owner() == Chart)
            return true;
    return false;
}

} // namespace

std::string MakeUniqueComponentName(const TComponent* Owner, const std::string& BaseName)
{
    // The first free name wins, counting from 1: with Series1 and Series2 taken, the result is
    // Series3. Without an owner the result is always BaseName1.
    for (long long N = 1;; ++N) {
        std::string Name = BaseName + std::to_string(N);
        if (Owner == nullptr || Owner->FindComponent(Name) == nullptr)
            return Name;
    }
}

TChartSeries* MakeSeriesOfClass(TComponent* Owner, TCustomAxisPanel* Chart,
                                TChartSeriesClass SeriesClass, TTeeFunctionClass FunctionClass)
{
    // The chart becomes the owner when none is given, or when it already owns one of its series,
    // so new series follow that chart's ownership. With no chart and no owner, Owner stays null.
    if (Owner == nullptr || (Chart != nullptr && ChartOwnsOneOfItsSeries(Chart)))
        Owner = Chart;
    TComponent* Made = CreateOfClass(SeriesClass, Owner);
    auto* Series = dynamic_cast<TChartSeries*>(Made);
    // A class that makes a non-series object is deleted before the exception is thrown, so nothing
    // stays alive.
    if (Series == nullptr) {
        delete Made;
        throw ChartException("Class " + SeriesClass->ClassName() + " is not a series class");
    }
    Series->SetName(MakeUniqueComponentName(Owner, "Series"));
    if (Chart != nullptr)
        Series->SetParentChart(Chart);
    if (FunctionClass != nullptr)
        MakeFunctionForSeries(Series, FunctionClass);
    return Series;
}

TTeeFunction* MakeFunctionForSeries(TChartSeries* Series, TTeeFunctionClass FunctionClass)
{
    TComponent* Owner = Series->Owner();
    TComponent* Made = CreateOfClass(FunctionClass, Owner);
    auto* Function = dynamic_cast<TTeeFunction*>(Made);
    if (Function == nullptr) {
        delete Made;
        throw ChartException("Class " + FunctionClass->ClassName() + " is not a function class");
    }
    Function->SetName(MakeUniqueComponentName(Owner, "TTeeFunction"));
    Function->SetParentSeries(Series);
    return Function;
}

TChartSeries* DuplicateSeries(TChartSeries* Series)
{
    TTeeFunction* Function = Series->FunctionType();
    TChartSeries* Copy =
        MakeSeriesOfClass(Series->Owner(), Series->ParentChart(), Series->ClassType(),
                          Function != nullptr ? Function->ClassType() : nullptr);
    // The function's settings are copied first, then the series copy brings all other settings
    // across.
    if (Function != nullptr)
        Copy->FunctionType()->Assign(Function);
    Copy->Assign(Series);
    return Copy;
}

void PutSeriesInPlaceOf(TChartSeries* OldSeries, TChartSeries* NewSeries)
{
    NewSeries->Assign(OldSeries);
    NewSeries->AfterDrawValues = OldSeries->AfterDrawValues;
    NewSeries->BeforeDrawValues = OldSeries->BeforeDrawValues;
    NewSeries->OnAfterAdd = OldSeries->OnAfterAdd;
    NewSeries->OnBeforeAdd = OldSeries->OnBeforeAdd;
    NewSeries->OnClearValues = OldSeries->OnClearValues;
    NewSeries->OnClick = OldSeries->OnClick;
    NewSeries->OnDblClick = OldSeries->OnDblClick;
    NewSeries->OnGetMarkText = OldSeries->OnGetMarkText;

    // Dependants read the new series instead, each source keeping its place.
    for (TChartSeries* Dependant : OldSeries->Dependants()) {
        // A copy of the sources is taken because removing them changes the live list; removing all
        // and adding them back in order keeps each source's position with NewSeries in OldSeries'
        // place.
        std::vector<TComponent*> Sources = Dependant->DataSources();
        for (TComponent* Source : Sources)
            Dependant->RemoveSource(Source);
        for (TComponent*& Source : Sources)
            if (Source == OldSeries)
                Source = NewSeries;
        for (TComponent* Source : Sources)
            Dependant->AddSource(Source);
        Dependant->RefreshFromSource();
    }

    TCustomAxisPanel* Chart = OldSeries->ParentChart();
    if (Chart != nullptr && NewSeries->ParentChart() == Chart) {
        TChartSeriesList* List = Chart->SeriesList();
        const int OldIndex = List->IndexOfSeries(OldSeries);
        const int NewIndex = List->IndexOfSeries(NewSeries);
        // The move is made only when both series are in the same chart's list.
        if (OldIndex >= 0 && NewIndex >= 0)
            List->Move(NewIndex, OldIndex);
    }
    if (OldSeries->Owner() != nullptr && OldSeries->Owner() == NewSeries->Owner())
        NewSeries->SetComponentIndex(OldSeries->ComponentIndex());

    // The name is read before the delete, and set only after it, so the two series never share a
    // name at once.
    const std::string Name = OldSeries->Name();
    delete OldSeries;
    NewSeries->SetName(Name);
    if (Chart != nullptr)
        Chart->Invalidate();
    // At design time a series without a data source gets sample values so it still shows
    // something.
    if (NewSeries->ComponentState().Contains(csDesigning) && NewSeries->DataSource() == nullptr)
        NewSeries->FillSampleValues(NewSeries->NumSampleValues());
    NewSeries->RefreshFromSource();
}

void SwitchSeriesClass(TChartSeries*& Series, TChartSeriesClass NewClass)
{
    // A series already of NewClass is left untouched and keeps its pointer.
    if (Series->ClassType() == NewClass)
        return;
    TChartSeries* Made =
        MakeSeriesOfClass(Series->Owner(), Series->ParentChart(), NewClass, nullptr);
    PutSeriesInPlaceOf(Series, Made);
    // OldSeries was deleted inside PutSeriesInPlaceOf, so the caller's pointer must be replaced
    // here.
    Series = Made;
}
