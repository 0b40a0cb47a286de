// dataaware/dialogs/wwfilterdialogtypes.h: the filter dialog's option sets, settings and
// events, which its parts and its form share.
#pragma once

#include "dataaware/dialogs/wwfiltervalues.h"
#include "platform/rtl/object.h"
#include "platform/rtl/sets.h"

#include <functional>
#include <string>
#include <vector>

// Forward declarations are enough here, because these types appear only as pointers in the event
// signatures.
class TDataSet;
class TList;
class TQuery;
class TStrings;
class TwwFilterDlg;

// Form options. fdCaseSensitive sets the initial case check, and the fdShow members decide which
// panels, buttons, tabs and checks the form shows. fdSizeable gives a sizeable border, fdTabsAtTop
// moves both tab sets to the top, fdHidePartialAnywhere removes the anywhere match item, and
// fdDisableDateTimePicker keeps plain edits for date fields.
enum TwwFilterDialogOption {
    fdCaseSensitive,
    fdShowCaseSensitive,
    fdShowOKCancel,
    fdShowViewSummary,
    fdShowFieldOrder,
    fdShowValueRangeTab,
    fdShowNonMatching,
    fdSizeable,
    fdTabsAtTop,
    fdHidePartialAnywhere,
    fdDisableDateTimePicker
};
using TwwFilterDialogOptions = TSet<TwwFilterDialogOption>;

// fdSortByFieldName makes the form's field list sorted (FieldOrder item 0).
enum TwwFilterDialogSort { fdSortByFieldNo, fdSortByFieldName };
// fdMatchStart, fdMatchAny or fdMatchExact.
using TwwDefaultMatchType = TwwFilterMatchType;
// Under fdSmartFilter, a field without a criterion gets its page from its field type.
enum TwwDefaultFilterBy { fdSmartFilter, fdFilterByRange, fdFilterByValue };
enum TwwFilterFieldsFetchType { fmUseTTable, fmUseSQL, fmUseTFields };
enum TwwFilterOptimization { fdNone, fdUseAllIndexes, fdUseActiveIndex };
enum TwwFilterRoundingMethod { fdrmFixed, fdrmRelative };
enum TwwOnFilterPropertyOption { fdClearWhenNoCriteria, fdClearWhenCloseDataSet };
using TwwOnFilterPropertyOptions = TSet<TwwOnFilterPropertyOption>;

// The criteria as a list the summary handler reads: TwwFieldInfo objects in order.
using TwwFilterDialogSummaryEvent = std::function<void(
    TObject* Sender, const std::vector<TwwFieldInfo*>& AFieldInfo, bool& DoDefault)>;
using TwwOnInitFilterDlgEvent = std::function<void(TwwFilterDlg* Dialog)>;
using TwwOnExecuteSQLEvent = std::function<void(TwwFilterDlg* Dialog, TQuery* Query)>;
using TwwOnSelectFilterField = std::function<void(TObject* Sender, const std::string& FieldName,
                                                  std::string& PictureMask, TStrings* ComboList)>;
using TwwOnInitTempDataSetEvent =
    std::function<void(TObject* Sender, TDataSet* OrigDataSet, TDataSet* TempDataSet)>;
using TwwOnAcceptFilterRecord =
    std::function<void(TObject* Sender, TDataSet* DataSet, bool& Accept, bool& DefaultFiltering)>;

// Rounding: the tolerance of float ranges.
class TwwFilterDialogRounding : public TPersistent {
public:
    TwwFilterDialogRounding();
    void Assign(const TPersistent* Source) override;
    double Epsilon() const { return FEpsilon; }
    void SetEpsilon(double Value) { FEpsilon = Value; }
    TwwFilterRoundingMethod RoundingMethod() const { return FRoundingMethod; }
    void SetRoundingMethod(TwwFilterRoundingMethod Value) { FRoundingMethod = Value; }

private:
    // These initial values are also the published defaults in RegisterFilterDialogTypes.
    double FEpsilon = 0.0001;
    TwwFilterRoundingMethod FRoundingMethod = fdrmFixed;
};

// Runs once per process; both TwwFilterDialogRounding's constructor and RegisterFilterDialog call
// it.
void RegisterFilterDialogTypes();
