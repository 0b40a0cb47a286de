// dataaware/dialogs/wwdblookupcombodlgpublish.cpp: what TwwDBLookupComboDlg publishes, with its
// defaults; GridOptions' default is the constructor's value, so a stored combo reads back with
// the options it was written with.
#include "dataaware/dialogs/wwdblookupcombodlg.h"

#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/properties.h"

// Registration happens once: a function-local static is initialised only on the first call, so
// later calls and later constructors do nothing.
void PublishLookupComboDlg()
{
    static const bool Done = [] {
        using C = TwwDBLookupComboDlg;
        PublishDBComboBox(); // the combos' enumerations
        // The grid's and dialog's option types, and the search option names, are registered before
        // the properties that use them.
        PublishDBGrid();
        RegisterLookupDlgOptions();
        RegisterEnumeration<TwwSeqSearchOption>({"ssoEnabled", "ssoCaseSensitive"});
        // Each Default or Stored call applies to the property just before it. The defaults match
        // the class's member initializers, such as MaxHeight 209, Caption "Lookup", GridColor
        // clWhite, GridOptions wwLookupComboDlgGridOptions and ButtonStyle cbsEllipsis, which the
        // constructor also sets, so a default and a freshly built combo agree. GridColor is named
        // with the type "TColor". The events are published as plain fields bound straight to the
        // public handler members.
        TPublished<C>()
            .Property("Picture", &C::Picture, &C::SetPicture)
            .Stored([](const C& Combo) {
                // The picture is stored unless it comes from the dataset with an empty mask, so a
                // dataset-supplied picture is written out only when it carries a mask of its own.
                return !Combo.Picture()->IsFromDataSet() || !Combo.Picture()->PictureMask().empty();
            })
            .Property("SearchDelay", &C::SearchDelay, &C::SetSearchDelay)
            .Default(0)
            .Property("Selected", &C::Selected, &C::SetSelected)
            .Property("DataField", &C::DataField, &C::SetDataField)
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("LookupTable", &C::LookupTable, &C::SetLookupTable)
            .Property("LookupField", &C::LookupField, &C::SetLookupField)
            .Property("SeqSearchOptions", &C::SeqSearchOptions, &C::SetSeqSearchOptions)
            .Default(TwwSeqSearchOptions{ssoEnabled})
            .Property("Style", &C::Style, &C::SetStyle)
            .Default(csDropDown)
            .Property("AutoSelect", &C::AutoSelect, &C::SetAutoSelect)
            .Default(true)
            .Property("ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle)
            .Default(cbsEllipsis)
            .Property("ButtonEffects", &C::ButtonEffects, &C::SetButtonEffects)
            .Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth)
            .Default(0)
            .Property("ButtonGlyph", &C::ButtonGlyph, &C::SetButtonGlyph)
            .Stored([](const C& Combo) { return Combo.IsButtonGlyphStored(); })
            .Property("Frame", &C::Frame, &C::SetFrame)
            .Property("Controller", &C::Controller, &C::SetController)
            .Property("DisableThemes", &C::DisableThemes, &C::SetDisableThemes)
            .Default(false)
            .Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(false)
            .Property("AutoDropDown", &C::AutoDropDown, &C::SetAutoDropDown)
            .Default(false)
            .Property("ShowButton", &C::ShowButton, &C::SetShowButton)
            .Property("OrderByDisplay", &C::OrderByDisplay, &C::SetOrderByDisplay)
            .Default(true)
            .Property("AllowClearKey", &C::AllowClearKey, &C::SetAllowClearKey)
            .Default(false)
            .Property("UseTFields", &C::UseTFields, &C::SetUseTFields)
            .Default(true)
            .Property("ShowMatchText", &C::ShowMatchText, &C::SetShowMatchText)
            .Default(false)
            .Property("CharCase", &C::CharCase, &C::SetCharCase)
            .Default(ecNormal)
            .Property("ParentColor", &C::ParentColor, &C::SetParentColor)
            .Default(false)
            .Property("Options", &C::Options, &C::SetOptions)
            .Default(wwDefaultLookupDlgOptions)
            .Property("GridOptions", &C::GridOptions, &C::SetGridOptions)
            .Default(wwLookupComboDlgGridOptions)
            .Property("GridColor", &C::GridColor, &C::SetGridColor, "TColor")
            .Default(clWhite)
            .Property("GridTitleAlignment", &C::GridTitleAlignment, &C::SetGridTitleAlignment)
            .Default(taLeftJustify)
            .Property("Caption", &C::Caption, &C::SetCaption)
            .Default(std::string("Lookup"))
            .Property("MaxWidth", &C::MaxWidth, &C::SetMaxWidth)
            .Default(0)
            .Property("MaxHeight", &C::MaxHeight, &C::SetMaxHeight)
            .Default(209)
            .Property("UserButton1Caption", &C::UserButton1Caption, &C::SetUserButton1Caption)
            .Property("UserButton2Caption", &C::UserButton2Caption, &C::SetUserButton2Caption)
            .Property("PictureMaskFromField", &C::PictureMaskFromField, &C::SetPictureMaskFromField)
            .Default(false)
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
            .Field("OnDropDown", &C::OnDropDown)
            .Field("OnCloseUp", &C::OnCloseUp)
            .Field("OnPerformCustomSearch", &C::OnPerformCustomSearch)
            .Field("OnChange", &C::OnChange)
            .Field("OnEnter", &C::OnEnter)
            .Field("OnExit", &C::OnExit)
            .Field("OnKeyDown", &C::OnKeyDown)
            .Field("OnKeyPress", &C::OnKeyPress)
            .Field("OnKeyUp", &C::OnKeyUp);
        // The class is registered only after all its properties are described.
        RegisterClass<C>();
        // The value only serves to initialise the static.
        return true;
    }();
    (void)Done;
}
