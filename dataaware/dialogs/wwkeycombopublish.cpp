// dataaware/dialogs/wwkeycombopublish.cpp: what TwwKeyCombo publishes, with its defaults (each
// the constructor's value, so a stored combo reads back as it was).
#include "dataaware/dialogs/wwkeycombo.h"
#include "dataaware/edit/wwpublishparts.h"

#include "platform/gfx/bitmap.h"
#include "platform/rtl/properties.h"

// Runs its registration once: the static's initializer executes on the first call, and later calls
// only read the flag.
void PublishKeyCombo()
{
    static const bool Done = [] {
        using C = TwwKeyCombo;
        // The base combo box's properties are published before this class's own, and the class is
        // registered only after all of them.
        PublishDBComboBox();
        TPublished<C> Published;
        Published.Property("ParentColor", &C::ParentColor, &C::SetParentColor)
            .Default(false)
            .Property("Style", &C::Style, &C::SetStyle)
            .Default(csDropDownList)
            .Property("DropDownCount", &C::DropDownCount, &C::SetDropDownCount)
            .Default(8)
            .Property("ItemHeight", &C::ItemHeight, &C::SetItemHeight)
            .Default(0)
            .Property("Sorted", &C::Sorted, &C::SetSorted)
            .Default(false);
        wwpublishparts::ComboButtonProperties(Published);
        Published.Property("ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle)
            .Default(cbsDownArrow);
        wwpublishparts::ThemeProperties(Published);
        // OnCloseUp, OnChange and OnDropDown are published as fields, bound to the std::function
        // members directly rather than through accessor pairs.
        Published.Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("ShowAllIndexes", &C::ShowAllIndexes, &C::SetShowAllIndexes)
            .Default(false)
            .Property("PrimaryKeyName", &C::PrimaryKeyName, &C::SetPrimaryKeyName)
            .Default(std::string("PrimaryKey"))
            .Field("OnCloseUp", &C::OnCloseUp)
            .Field("OnChange", &C::OnChange)
            .Field("OnDropDown", &C::OnDropDown);
        // The focus and key event group is added last, after the combo's own events.
        wwpublishparts::FocusAndKeyEvents(Published);
        RegisterClass<C>();
        return true;
    }();
    (void)Done;
}
