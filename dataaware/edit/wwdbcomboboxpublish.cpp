// dataaware/edit/wwdbcomboboxpublish.cpp: what TwwDBComboBox publishes, with its defaults.
#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/edit/wwpublishparts.h"

#include "platform/db/datasource.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/properties.h"

// Registers TwwDBComboBox with the component stream: first the data-aware edit's published set,
// the history list type and the two enumerations its properties use, then its own properties in
// the order written with their defaults, its events, and last the class itself. All of it runs in
// the initializer of a function-local static, so only the first call does the work, C++ makes
// concurrent first calls wait for it, and every later call returns at once.
void PublishDBComboBox()
{
    static const bool Done = [] {
        using C = TwwDBComboBox;
        // The edit's set and the history list are published before the combo's own list, which
        // names the history list type as a property.
        PublishDBEdit();
        RegisterWwHistoryList();
        // Both enumerations are registered before Style and ButtonStyle, the properties that take
        // them.
        RegisterEnumeration<TwwComboButtonStyle>({"cbsEllipsis", "cbsDownArrow", "cbsCustom"});
        RegisterEnumeration<TComboBoxStyle>({"csDropDown", "csSimple", "csDropDownList",
                                             "csOwnerDrawFixed", "csOwnerDrawVariable"});
        TPublished<C> Published;
        wwpublishparts::ThemeProperties(Published);
        // Each Default attaches to the Property just before it; ShowButton, DataField, DataSource,
        // HistoryList, Items and Picture get none.
        Published.Property("ParentColor", &C::ParentColor, &C::SetParentColor)
            .Default(false)
            .Property("ShowButton", &C::ShowButton, &C::SetShowButton)
            .Property("Style", &C::Style, &C::SetStyle)
            .Default(csDropDown)
            .Property("MapList", &C::MapList, &C::SetMapList)
            .Default(false)
            .Property("AllowClearKey", &C::AllowClearKey, &C::SetAllowClearKey)
            .Default(false)
            .Property("AutoDropDown", &C::AutoDropDown, &C::SetAutoDropDown)
            .Default(false)
            .Property("ShowMatchText", &C::ShowMatchText, &C::SetShowMatchText)
            .Default(false)
            .Property("AutoFillDate", &C::AutoFillDate, &C::SetAutoFillDate)
            .Default(true)
            .Property("ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle)
            .Default(cbsDownArrow)
            .Property("Column1Width", &C::Column1Width, &C::SetColumn1Width)
            .Default(0)
            .Property("DataField", &C::DataField, &C::SetDataField)
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("DisableDropDownList", &C::DisableDropDownList, &C::SetDisableDropDownList)
            .Default(false)
            .Property("DropDownCount", &C::DropDownCount, &C::SetDropDownCount)
            .Default(8)
            .Property("DropDownWidth", &C::DropDownWidth, &C::SetDropDownWidth)
            .Default(0);
        // The shared combo-button properties sit between DropDownWidth and HistoryList, so they
        // keep that place in the published order.
        wwpublishparts::ComboButtonProperties(Published);
        Published.Property("HistoryList", &C::HistoryList, &C::SetHistoryList)
            .Property("ItemHeight", &C::ItemHeight, &C::SetItemHeight)
            .Default(0)
            .Property("Items", &C::Items, &C::SetItems)
            .Property("ItemIndex", &C::ItemIndex, &C::SetItemIndex)
            .Default(-1)
            .Property("LimitEditRect", &C::LimitEditRect, &C::SetLimitEditRect)
            .Default(false)
            .Property("Picture", &C::Picture, &C::SetPicture)
            .Stored([](const C& Combo) {
                // Picture is stored unless it comes from the data set with an empty mask: from the
                // data set with mask "#" it is stored, from the data set with no mask it is not.
                return !Combo.Picture()->IsFromDataSet() || !Combo.Picture()->PictureMask().empty();
            })
            .Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(false)
            .Property("Sorted", &C::Sorted, &C::SetSorted)
            .Default(false)
            .Property("UnboundDataType", &C::UnboundDataType, &C::SetUnboundDataType)
            .Default(wwDefault)
            .Property("UsePictureMask", &C::UsePictureMask, &C::SetUsePictureMask)
            .Default(true)
            .Property("UnboundAlignment", &C::UnboundAlignment, &C::SetUnboundAlignment)
            .Default(taLeftJustify)
            .Property("TwoColumnDisplay", &C::TwoColumnDisplay, &C::SetTwoColumnDisplay)
            .Default(false)
            .Field("OnAddHistoryItem", &C::OnAddHistoryItem)
            .Field("OnChange", &C::OnChange)
            .Field("OnCheckValue", &C::OnCheckValue)
            .Field("OnClick", &C::OnClick)
            .Field("OnDblClick", &C::OnDblClick)
            .Field("OnDropDown", &C::OnDropDown)
            .Field("OnCloseUp", &C::OnCloseUp)
            .Field("OnDrawItem", &C::OnDrawItem)
            .Field("OnMeasureItem", &C::OnMeasureItem);
        wwpublishparts::FocusAndKeyEvents(Published);
        // The class is registered only after all its properties and events are in place.
        RegisterClass<C>();
        return true;
    }();
    (void)Done;
}
