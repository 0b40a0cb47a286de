// chart/core/arithmeticfunctions.h: the small functions that add, subtract, multiply or divide
// several sources point by point, and take the highest, lowest or average value of a range or
// across sources. Each only supplies the two value operations of TTeeFunction.
#pragma once

#include "chart/core/teefunction.h"

class TAddTeeFunction : public TTeeFunction {
public:
    explicit TAddTeeFunction(TComponent* AOwner = nullptr);
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override;
};

// The first source that has the point, combined with every later one that has it.
class TManySeriesTeeFunction : public TTeeFunction {
public:
    explicit TManySeriesTeeFunction(TComponent* AOwner = nullptr);
    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override;
    virtual double CombineValues(double Value, double SoFar) = 0;
};

// The first source minus all others.
class TSubtractTeeFunction : public TManySeriesTeeFunction {
public:
    explicit TSubtractTeeFunction(TComponent* AOwner = nullptr);
    double CombineValues(double Value, double SoFar) override { return SoFar - Value; }
};

class TMultiplyTeeFunction : public TManySeriesTeeFunction {
public:
    explicit TMultiplyTeeFunction(TComponent* AOwner = nullptr);
    double CombineValues(double Value, double SoFar) override { return SoFar * Value; }
};

// The first source divided by the others; a zero divisor is skipped.
class TDivideTeeFunction : public TManySeriesTeeFunction {
public:
    explicit TDivideTeeFunction(TComponent* AOwner = nullptr);
    double CombineValues(double Value, double SoFar) override
    {
        return Value != 0 ? SoFar / Value : SoFar;
    }
};

class THighTeeFunction : public TTeeFunction {
public:
    explicit THighTeeFunction(TComponent* AOwner = nullptr);
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override;
};

class TLowTeeFunction : public TTeeFunction {
public:
    explicit TLowTeeFunction(TComponent* AOwner = nullptr);
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override;
};

class TAverageTeeFunction : public TTeeFunction {
public:
    explicit TAverageTeeFunction(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    double ValueOfRange(TChartSeries* Source, int FirstIndex, int LastIndex) override;
    double ValueOfSources(const std::vector<TComponent*>& Sources, int ValueIndex) override;

    // Null points count (as their stored value) unless off.
    bool IncludeNulls() const { return FIncludeNulls; }
    void SetIncludeNulls(bool Value);

private:
    bool FIncludeNulls = true;
};

void PublishArithmeticFunctions();
