// chart/core/chartvaluelist.h: TChartValueList, one dimension of a series' data (its X, its Y,
// a pie's values...) as a growing array of doubles, kept in order when asked to, with its
// lowest, highest and total values computed once per change.
#pragma once

#include "chart/core/chartvaluelists.h"
#include "chart/core/chartvalues.h"
#include "platform/rtl/object.h"

#include <span>
#include <string>
#include <vector>

enum TChartListOrder { loNone, loAscending, loDescending };

class TChartValueList : public TPersistent {
public:
    // Joins Owner's lists (when there is an owner) under Name.
    TChartValueList(IChartValueListOwner* Owner, const std::string& Name);
    ~TChartValueList() override;
    TChartValueList(const TChartValueList&) = delete;
    TChartValueList& operator=(const TChartValueList&) = delete;

    // Copies Order, DateTime and ValueSource from another value list; name, values and owner
    // stay.
    void Assign(const TPersistent* Source) override;

    // Published.
    bool DateTime() const { return FDateTime; }
    void SetDateTime(bool Value);
    const std::string& Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    TChartListOrder Order() const { return FOrder; }
    void SetOrder(TChartListOrder Value) { FOrder = Value; }
    const std::string& ValueSource() const { return FValueSource; }
    void SetValueSource(const std::string& Value);

    IChartValueListOwner* Owner() const { return FOwner; }
    int Count() const { return FCount; }
    // Raise EListError for an index outside 0..Count - 1.
    double Value(int Index) const
    {
        CheckIndex(Index);
        return FValues[static_cast<std::size_t>(Index)];
    }
    void SetValue(int Index, double Value);
    // All Count values at once, for arithmetic over ranges; valid until the list changes.
    std::span<const double> Values() const
    {
        return {FValues.data(), static_cast<std::size_t>(FCount)};
    }
    double First() const;
    double Last() const;
    // The value the series parks here before it adds a point.
    double PendingValue() const { return FPendingValue; }
    void SetPendingValue(double Value) { FPendingValue = Value; }

    // Where Value now stands: appended, or in order after every equal value.
    virtual int AddValue(double Value);
    virtual void ClearValues();
    // Index from 0 to Count; EListError otherwise.
    virtual void InsertValue(int Index, double Value);
    virtual void DeleteValue(int Index);
    // The first index holding exactly Value, or -1.
    int IndexOfValue(double Value) const;
    void SwapValues(int Index1, int Index2);
    // Every value becomes its own index: 0, 1, 2...
    void FillWithIndexes();
    // -1, 0 or 1 as the value at Index1 sorts before, with or after the one at Index2.
    int CompareAt(int Index1, int Index2) const;
    // Sorts the series' points by this list in its Order (nothing for loNone).
    void SortByOrder();
    // The first value goes last, the others one place down.
    void RotateFirstToLast();

    double MinValue() const;
    double MaxValue() const;
    double Total() const;
    double TotalABS() const;
    // Lowers the kept total of absolute values by Amount until the list next changes (a pie's
    // other slice must not count twice in its percentages).
    void LowerTotalABS(double Amount);
    double ValueRange() const { return MaxValue() - MinValue(); }
    void RecalcStatistics() const;

    // How much room the array has: it grows 1000 values at a time.
    std::size_t Capacity() const { return FValues.size(); }

protected:
    void DefineProperties(TFiler* Filer) override;

private:
    friend class TChartValueLists;
    void Grow();
    void CheckIndex(int Index) const
    {
        if (Index < 0 || Index >= FCount)
            IndexOutOfBounds(Index);
    }
    [[noreturn]] static void IndexOutOfBounds(int Index);
    void Changed()
    {
        FStale = true;
        FTotalsStale = true;
    }
    void RecalcLimits() const;
    void RecalcTotals() const;
    void ReadMultiplier(class TReader* Reader);

    bool FDateTime = false;
    mutable double FMaxValue = 0;
    mutable double FMinValue = 0;
    std::string FName;
    TChartListOrder FOrder = loNone;
    IChartValueListOwner* FOwner;
    TChartValueLists* FLists = nullptr; // the owner's lists while this one is in them
    double FPendingValue = 0;
    mutable double FTotal = 0;
    mutable double FTotalABS = 0;
    std::string FValueSource;
    TChartValues FValues; // its length may exceed the count in use
    int FCount = 0;
    mutable bool FStale = true;       // the limits
    mutable bool FTotalsStale = true; // the sums
};

// Publishes the value list's properties; the classes that hold one call it first.
void PublishChartValueList();
