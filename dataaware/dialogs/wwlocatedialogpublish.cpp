// dataaware/dialogs/wwlocatedialogpublish.cpp: what TwwLocateDialog publishes, with its
// defaults (each the constructor's value, so a stored dialog reads back as it was).
#include "dataaware/dialogs/wwlocatedialog.h"

#include "platform/db/datasource.h"
#include "platform/rtl/properties.h"

// The constructor calls this, so only the first dialog pays for registration; later calls reach
// only the cached flag.
void PublishLocateDialog()
{
    static const bool Done = [] {
        using C = TwwLocateDialog;
        // Enumerations are registered before the properties that use them. Each name list is in
        // its enum's declared order, so adding an enumerator means adding its name here as well.
        RegisterEnumeration<TwwLocateMatchType>(
            {"mtExactMatch", "mtPartialMatchStart", "mtPartialMatchAny"});
        RegisterEnumeration<TwwFieldSortType>({"fsSortByFieldNo", "fsSortByFieldName"});
        RegisterEnumeration<TwwDefaultButtonType>({"dbFindFirst", "dbFindNext"});
        RegisterEnumeration<TwwFieldSelection>({"fsAllFields", "fsVisibleFields"});
        RegisterEnumeration<TwwLocateDlgOption>(
            {"ldoCaseSensitiveBelow", "ldoCloseOnMatch", "ldoPreserveSearchText"});
        // Each default equals the member initializer in the header. Options default to the set
        // holding only ldoCloseOnMatch. DataSource carries no default.
        TPublished<C>()
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("SearchField", &C::SearchField, &C::SetSearchField)
            .Property("MatchType", &C::MatchType, &C::SetMatchType)
            .Default(mtPartialMatchStart)
            .Property("CaseSensitive", &C::CaseSensitive, &C::SetCaseSensitive)
            .Default(false)
            .Property("SortFields", &C::SortFields, &C::SetSortFields)
            .Default(fsSortByFieldName)
            .Property("DefaultButton", &C::DefaultButton, &C::SetDefaultButton)
            .Default(dbFindNext)
            .Property("FieldSelection", &C::FieldSelection, &C::SetFieldSelection)
            .Default(fsAllFields)
            .Property("ShowMessages", &C::ShowMessages, &C::SetShowMessages)
            .Default(true)
            .Property("UseLocateMethod", &C::UseLocateMethod, &C::SetUseLocateMethod)
            .Default(false)
            .Property("Options", &C::Options, &C::SetOptions)
            .Default(TwwLocateDlgOptions{ldoCloseOnMatch})
            .Property("Caption", &C::Caption, &C::SetCaption)
            .Default(std::string("Locate Field Value"))
            .Field("OnInitDialog", &C::OnInitDialog)
            .Field("OnSelectField", &C::OnSelectField);
        // The class is registered only after every property and event field is declared.
        RegisterClass<C>();
        return true;
    }();
    (void)Done;
}
