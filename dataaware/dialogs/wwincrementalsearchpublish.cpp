// dataaware/dialogs/wwincrementalsearchpublish.cpp: what TwwIncrementalSearch publishes, with
// its defaults (each the constructor's value, so a stored box reads back as it was).
#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/edit/wwpublishparts.h"
#include "platform/db/datasource.h"
#include "platform/rtl/properties.h"

// The initializer lambda of the function-local static runs only on the first call, so registration
// happens once and later calls do nothing.
void PublishIncrementalSearch()
{
    static const bool Done = [] {
        using C = TwwIncrementalSearch;
        RegisterWwController();
        // The names are listed in the enum's declared order, so each name matches its value.
        RegisterEnumeration<TwwSearchCaseSensitivity>(
            {"wwcsAutoDetect", "wwcsCaseSensitive", "wwcsCaseInsensitive"});
        TPublished<C> Published;
        // Each Default mirrors a constructor value; DataSource, SearchField, PictureMask and Frame
        // are listed without one.
        Published.Property("ParentColor", &C::ParentColor, &C::SetParentColor)
            .Default(false)
            .Property("AutoSelect", &C::AutoSelect, &C::SetAutoSelect)
            .Default(true)
            .Property("HideSelection", &C::HideSelection, &C::SetHideSelection)
            .Default(true)
            .Property("MaxLength", &C::MaxLength, &C::SetMaxLength)
            .Default(0)
            .Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(false)
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("SearchField", &C::SearchField, &C::SetSearchField)
            .Property("ShowMatchText", &C::ShowMatchText, &C::SetShowMatchText)
            .Default(false)
            .Property("SearchDelay", &C::SearchDelay, &C::SetSearchDelay)
            .Default(0)
            .Property("CaseSensitivity", &C::CaseSensitivity, &C::SetCaseSensitivity)
            .Default(wwcsAutoDetect)
            .Property("PictureMask", &C::PictureMask, &C::SetPictureMask)
            .Property("PictureMaskAutoFill", &C::PictureMaskAutoFill, &C::SetPictureMaskAutoFill)
            .Default(true)
            .Property("PictureMaskFromField", &C::PictureMaskFromField, &C::SetPictureMaskFromField)
            .Default(false)
            .Property("Frame", &C::Frame, &C::SetFrame);
        // Theme properties and the focus and key events come from shared helpers, so every library
        // control publishes them alike.
        wwpublishparts::ThemeProperties(Published);
        Published.Field("OnAfterSearch", &C::OnAfterSearch)
            .Field("OnPerformCustomSearch", &C::OnPerformCustomSearch)
            .Field("OnChange", &C::OnChange);
        wwpublishparts::FocusAndKeyEvents(Published);
        // The class is registered after all its properties and events are listed.
        RegisterClass<C>();
        return true;
    }();
    (void)Done;
}
