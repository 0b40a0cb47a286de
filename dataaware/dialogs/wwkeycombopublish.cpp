// dataaware/dialogs/wwkeycombopublish.cpp: what TwwKeyCombo publishes, with its defaults (each
// the constructor's value, so a stored combo reads back as it was).
#include "dataaware/dialogs/wwkeycombo.h"

#include "platform/gfx/bitmap.h"
#include "platform/rtl/properties.h"

void PublishKeyCombo()
{
    static const bool Done = [] {
        using C = TwwKeyCombo;
        PublishDBComboBox();
        TPublished<C>()
            .Property("ParentColor", &C::ParentColor, &C::SetParentColor)
            .Default(false)
            .Property("Style", &C::Style, &C::SetStyle)
            .Default(csDropDownList)
            .Property("DropDownCount", &C::DropDownCount, &C::SetDropDownCount)
            .Default(8)
            .Property("ItemHeight", &C::ItemHeight, &C::SetItemHeight)
            .Default(0)
            .Property("Sorted", &C::Sorted, &C::SetSorted)
            .Default(false)
            .Property("ButtonEffects", &C::ButtonEffects, &C::SetButtonEffects)
            .Property("Frame", &C::Frame, &C::SetFrame)
            .Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth)
            .Default(0)
            .Property("ButtonGlyph", &C::ButtonGlyph, &C::SetButtonGlyph)
            .Stored([](const C& Combo) { return Combo.IsButtonGlyphStored(); })
            .Property("ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle)
            .Default(cbsDownArrow)
            .Property("Controller", &C::Controller, &C::SetController)
            .Property("DisableThemes", &C::DisableThemes, &C::SetDisableThemes)
            .Default(false)
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("ShowAllIndexes", &C::ShowAllIndexes, &C::SetShowAllIndexes)
            .Default(false)
            .Property("PrimaryKeyName", &C::PrimaryKeyName, &C::SetPrimaryKeyName)
            .Default(std::string("PrimaryKey"))
            .Field("OnCloseUp", &C::OnCloseUp)
            .Field("OnChange", &C::OnChange)
            .Field("OnDropDown", &C::OnDropDown)
            .Field("OnEnter", &C::OnEnter)
            .Field("OnExit", &C::OnExit)
            .Field("OnKeyDown", &C::OnKeyDown)
            .Field("OnKeyPress", &C::OnKeyPress)
            .Field("OnKeyUp", &C::OnKeyUp);
        RegisterClass<C>();
        return true;
    }();
    (void)Done;
}
