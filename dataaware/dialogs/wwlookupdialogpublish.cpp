// dataaware/dialogs/wwlookupdialogpublish.cpp: what the lookup and search dialogs publish, with
// their defaults, each the constructor's value so that a stored dialog reads back as it was.
#include "dataaware/dialogs/wwlookupdialog.h"
#include "dataaware/dialogs/wwsearchdialog.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/rtl/properties.h"

void RegisterLookupDlgOptions()
{
    // The static initializer runs the registration on the first call only. Each later call finds
    // Done already set and does nothing.
    static const bool Done = [] {
        RegisterEnumeration<TwwDBLookupDlgOption>({"opShowOKCancel", "opShowSearchBy",
                                                   "opGroupControls", "opFixFirstColumn",
                                                   "opShowStatusBar", "opDisableReorderColumns"});
        RegisterEnumeration<TEditCharCase>({"ecNormal", "ecUpperCase", "ecLowerCase"});
        return true;
    }();
    (void)Done;
}

namespace {

// Publishes the properties and events both dialog classes share. Caption's default comes from the
// argument, so each class can declare the caption it is constructed with. The other defaults
// repeat TwwCustomLookupDialog's member initialisers. Changing one side without the other makes a
// stored value read back differently.
template <class C>
TPublished<C>& PublishCommon(TPublished<C>& P, const char* Caption)
{
    P.Property("Selected", &C::Selected, &C::SetSelected)
        .Property("GridTitleAlignment", &C::GridTitleAlignment, &C::SetGridTitleAlignment)
        .Default(taLeftJustify)
        .Property("GridColor", &C::GridColor, &C::SetGridColor, "TColor")
        .Default(clWhite)
        .Property("Options", &C::Options, &C::SetOptions)
        .Default(wwDefaultLookupDlgOptions)
        // The constructor's options are the default, so that they are never lost on reading.
        .Property("GridOptions", &C::GridOptions, &C::SetGridOptions)
        .Default(wwLookupDialogGridOptions)
        .Property("Caption", &C::Caption, &C::SetCaption)
        .Default(std::string(Caption))
        .Property("MaxWidth", &C::MaxWidth, &C::SetMaxWidth)
        .Default(0)
        .Property("MaxHeight", &C::MaxHeight, &C::SetMaxHeight)
        .Default(209)
        .Property("CharCase", &C::CharCase, &C::SetCharCase)
        .Default(ecNormal)
        .Property("PictureMaskFromField", &C::PictureMaskFromField, &C::SetPictureMaskFromField)
        .Default(false)
        .Property("UseTFields", &C::UseTFields, &C::SetUseTFields)
        .Default(true)
        .Property("UserButton1Caption", &C::UserButton1Caption, &C::SetUserButton1Caption)
        .Property("UserButton2Caption", &C::UserButton2Caption, &C::SetUserButton2Caption)
        .Property("ControlType", &C::ControlType, &C::SetControlType)
        .Property("PictureMasks", &C::PictureMasks, &C::SetPictureMasks)
        .Property("ControlInfoInDataSet", &C::ControlInfoInDataSet, &C::SetControlInfoInDataSet)
        .Default(true)
        .Property("PictureMaskFromDataset", &C::PictureMaskFromDataset,
                  &C::SetPictureMaskFromDataset)
        .Default(true)
        .Field("OnUserButton1Click", &C::OnUserButton1Click)
        .Field("OnUserButton2Click", &C::OnUserButton2Click)
        .Field("OnInitDialog", &C::OnInitDialog)
        .Field("OnCloseDialog", &C::OnCloseDialog)
        .Field("OnSortChange", &C::OnSortChange)
        .Field("OnPerformCustomSearch", &C::OnPerformCustomSearch);
    // Returns the same P, so each caller can chain its class's own properties onto the shared
    // ones.
    return P;
}

} // namespace

void PublishLookupDialogs()
{
    // The guarded block runs once per program. The grid's publishing and the option enumerations
    // are registered before the classes whose properties use them.
    static const bool Done = [] {
        PublishDBGrid();
        RegisterLookupDlgOptions();
        {
            using C = TwwLookupDialog;
            TPublished<C> P;
            // Only the lookup dialog publishes LookupTable. The class is registered after all its
            // properties are published.
            PublishCommon(P, "Lookup").Property("LookupTable", &C::LookupTable, &C::SetLookupTable);
            RegisterClass<C>();
        }
        {
            using C = TwwSearchDialog;
            TPublished<C> P;
            // The search dialog adds its two tables and OnSyncDataSets. The shared part leaves
            // this event out, even though the field lives on the common base.
            PublishCommon(P, "Search")
                .Property("SearchTable", &C::SearchTable, &C::SetSearchTable)
                .Property("ShadowSearchTable", &C::ShadowSearchTable, &C::SetShadowSearchTable)
                .Field("OnSyncDataSets", &C::OnSyncDataSets);
            RegisterClass<C>();
        }
        return true;
    }();
    (void)Done;
}
