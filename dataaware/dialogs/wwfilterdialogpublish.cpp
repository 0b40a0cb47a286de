// What TwwFilterDialog and its option objects publish, with the declared defaults: each the
// value the constructor gives.
#include "dataaware/dialogs/wwfilterdialog.h"

#include "platform/db/datasource.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"

// Registers the enumeration names and Rounding's published properties. The static is initialised
// only on the first call, so later calls do nothing. Each name list follows its enum's declaration
// order in wwfilterdialogtypes.h; keep the two in step when an enum changes.
void RegisterFilterDialogTypes()
{
    static const bool Done = [] {
        // The filter info types are registered before the dialog's own enumerations.
        RegisterFilterInfoTypes();
        RegisterEnumeration<TwwFilterDialogOption>(
            {"fdCaseSensitive", "fdShowCaseSensitive", "fdShowOKCancel", "fdShowViewSummary",
             "fdShowFieldOrder", "fdShowValueRangeTab", "fdShowNonMatching", "fdSizeable",
             "fdTabsAtTop", "fdHidePartialAnywhere", "fdDisableDateTimePicker"});
        RegisterEnumeration<TwwFilterDialogSort>({"fdSortByFieldNo", "fdSortByFieldName"});
        RegisterEnumeration<TwwDefaultFilterBy>(
            {"fdSmartFilter", "fdFilterByRange", "fdFilterByValue"});
        RegisterEnumeration<TwwFilterFieldsFetchType>({"fmUseTTable", "fmUseSQL", "fmUseTFields"});
        RegisterEnumeration<TwwFilterOptimization>(
            {"fdNone", "fdUseAllIndexes", "fdUseActiveIndex"});
        RegisterEnumeration<TwwFilterRoundingMethod>({"fdrmFixed", "fdrmRelative"});
        RegisterEnumeration<TwwOnFilterPropertyOption>(
            {"fdClearWhenNoCriteria", "fdClearWhenCloseDataSet"});
        using R = TwwFilterDialogRounding;
        // Epsilon 0.0001 and fdrmFixed repeat the initialisers of FEpsilon and FRoundingMethod;
        // change both places together.
        TPublished<R>()
            .Property("Epsilon", &R::Epsilon, &R::SetEpsilon)
            .Default(0.0001)
            .Property("RoundingMethod", &R::RoundingMethod, &R::SetRoundingMethod)
            .Default(fdrmFixed);
        return true;
    }();
    (void)Done;
}

// Constructing a Rounding object registers the shared types, so they are registered even when no
// dialog has registered yet.
TwwFilterDialogRounding::TwwFilterDialogRounding()
{
    RegisterFilterDialogTypes();
}

// Copies both settings from another Rounding; any other source goes to the base Assign.
void TwwFilterDialogRounding::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwFilterDialogRounding*>(Source)) {
        FEpsilon = Other->FEpsilon;
        FRoundingMethod = Other->FRoundingMethod;
        return;
    }
    TPersistent::Assign(Source);
}

// Registers the dialog's published properties and then its class, once per process, after the
// shared types. Event handlers are published as plain fields, and the rest through getter and
// setter pairs.
void RegisterFilterDialog()
{
    static const bool Done = [] {
        RegisterFilterDialogTypes();
        using D = TwwFilterDialog;
        // The Options and OnFilterPropertyOptions sets are written out again here, so any change
        // to the initial sets in the header must be repeated. UpperRangePadChar is published as a
        // "Word" with default 122, the code of the 'z' that FUpperRangePadChar starts with.
        // DlgHeight's default 267 is also the highest value SetDlgHeight ignores.
        TPublished<D>()
            .Property("DataSource", &D::DataSource, &D::SetDataSource)
            .Field("OnDialogSummary", &D::OnDialogSummary)
            .Property("Options", &D::Options, &D::SetOptions)
            .Default(TwwFilterDialogOptions{fdShowCaseSensitive, fdShowOKCancel, fdShowViewSummary,
                                            fdShowFieldOrder, fdShowValueRangeTab})
            .Property("SortBy", &D::SortBy, &D::SetSortBy)
            .Default(fdSortByFieldNo)
            .Property("Caption", &D::Caption, &D::SetCaption)
            .Property("FilterMethod", &D::FilterMethod, &D::SetFilterMethod)
            .Default(fdByFilter)
            .Property("DefaultMatchType", &D::DefaultMatchType, &D::SetDefaultMatchType)
            .Default(fdMatchStart)
            .Property("DefaultFilterBy", &D::DefaultFilterBy, &D::SetDefaultFilterBy)
            .Default(fdSmartFilter)
            .Property("DefaultField", &D::DefaultField, &D::SetDefaultField)
            .Property("FieldsFetchMethod", &D::FieldsFetchMethod, &D::SetFieldsFetchMethod)
            .Default(fmUseTTable)
            .Property("FieldOperators", &D::FieldOperators, &D::SetFieldOperators)
            .Property("Rounding", &D::Rounding, &D::SetRounding)
            .Property("FilterPropertyOptions", &D::FilterPropertyOptions,
                      &D::SetFilterPropertyOptions)
            .Property("OnFilterPropertyOptions", &D::OnFilterPropertyOptions,
                      &D::SetOnFilterPropertyOptions)
            .Default(TwwOnFilterPropertyOptions{fdClearWhenNoCriteria, fdClearWhenCloseDataSet})
            .Property("SelectedFields", &D::SelectedFields, &D::SetSelectedFields)
            .Property("FilterOptimization", &D::FilterOptimization, &D::SetFilterOptimization)
            .Default(fdNone)
            .Property("UpperRangePadChar", &D::UpperRangePadChar, &D::SetUpperRangePadChar, "Word")
            .Default(122)
            .Property("DlgHeight", &D::DlgHeight, &D::SetDlgHeight)
            .Default(267)
            .Property("QueryFormatDateMode", &D::QueryFormatDateMode, &D::SetQueryFormatDateMode)
            .Default(qfdMonthDayYear)
            .Property("SQLTables", &D::SQLTables, &D::SetSQLTables)
            .Property("SQLUpperString", &D::SQLUpperString, &D::SetSQLUpperString)
            .Property("SQLPropertyName", &D::SQLPropertyName, &D::SetSQLPropertyName)
            .Field("OnInitDialog", &D::OnInitDialog)
            .Field("OnExecuteSQL", &D::OnExecuteSQL)
            .Field("OnEncodeValue", &D::OnEncodeValue)
            .Field("OnEncodeDateTime", &D::OnEncodeDateTime)
            .Field("OnSelectField", &D::OnSelectField)
            .Field("OnInitTempDataSet", &D::OnInitTempDataSet)
            .Field("OnAcceptFilterRecord", &D::OnAcceptFilterRecord);
        // The class is registered only after all of its properties.
        RegisterClass<D>();
        return true;
    }();
    (void)Done;
}
