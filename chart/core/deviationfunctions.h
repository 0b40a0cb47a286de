// chart/core/deviationfunctions.h: the standard deviation and the root mean square of a range,
// or of one point across several sources.
#pragma once

#include "chart/core/teefunction.h"

class TStdDeviationFunction : public TTeeFunction {
public:
    explicit TStdDeviationFunction(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override;

    // Of the whole population (n) rather than a sample (n - 1).
    bool Complete() const { return FComplete; }
    void SetComplete(bool Value);

private:
    bool FComplete = false;
};

class TRMSFunction : public TTeeFunction {
public:
    explicit TRMSFunction(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override;

    bool Complete() const { return FComplete; }
    void SetComplete(bool Value);

private:
    bool FComplete = false;
};

void PublishDeviationFunctions();
