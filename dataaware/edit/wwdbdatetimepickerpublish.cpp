// dataaware/edit/wwdbdatetimepickerpublish.cpp: what TwwDBDateTimePicker publishes, with its
// defaults.
#include "dataaware/edit/wwdbdatetimepicker.h"

#include "platform/db/datasource.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

// Registers the picker's enumerations and published properties with their streaming defaults, then
// registers the TwwDBDateTimePicker class. The function-local static runs the lambda on the first
// call only, so later calls do nothing. The properties are chained on one TPublished builder,
// where each Default or Stored call qualifies the Property just before it.
void PublishDBDateTimePicker()
{
    // C++ runs a function-local static's initializer once, even when several threads make the
    // first call together; the returned true only gives the static a value.
    static const bool Done = [] {
        using C = TwwDBCustomDateTimePicker;
        // The names follow the order of the enum's values, so a name's position in the list is its
        // value: "wwDTEdtDate" is 1.
        RegisterEnumeration<TwwDTEditDataType>({"wwDTEdtDateTime", "wwDTEdtDate", "wwDTEdtTime"});
        RegisterEnumeration<TDTDateFormat>({"dfShort", "dfLong"});
        // Properties with no Default after them, such as DataField, Epoch or DisplayFormat, get no
        // default here. ButtonGlyph is written only when IsButtonGlyphStored says so, which in the
        // picker means the style is cbsCustom.
        TPublished<C>()
            .Property("Controller", &C::Controller, &C::SetController)
            .Property("DisableThemes", &C::DisableThemes, &C::SetDisableThemes)
            .Default(false)
            .Property("ParentColor", &C::ParentColor, &C::SetParentColor)
            .Default(false)
            .Property("AutoFillDateAndTime", &C::AutoFillDateAndTime, &C::SetAutoFillDateAndTime)
            .Default(false)
            .Property("CalendarAttributes", &C::CalendarAttributes, &C::SetCalendarAttributes)
            .Property("ButtonStyle", &C::ButtonStyle, &C::SetButtonStyle)
            .Default(cbsDownArrow)
            .Property("DataField", &C::DataField, &C::SetDataField)
            .Property("DateFormat", &C::DateFormat, &C::SetDateFormat)
            .Default(dfShort)
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("Epoch", &C::Epoch, &C::SetEpoch)
            .Property("ButtonEffects", &C::ButtonEffects, &C::SetButtonEffects)
            .Property("Frame", &C::Frame, &C::SetFrame)
            .Property("ButtonWidth", &C::ButtonWidth, &C::SetButtonWidth)
            .Default(0)
            .Property("ButtonGlyph", &C::ButtonGlyph, &C::SetButtonGlyph)
            .Stored([](const C& Picker) { return Picker.IsButtonGlyphStored(); })
            .Property("MaxDate", &C::MaxDate, &C::SetMaxDate)
            .Default(0.0)
            .Property("MinDate", &C::MinDate, &C::SetMinDate)
            .Default(0.0)
            .Property("Interval", &C::Interval, &C::SetInterval)
            .Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly)
            .Default(false)
            .Property("ShowButton", &C::ShowButton, &C::SetShowButton)
            .Default(true)
            .Property("UnboundDataType", &C::UnboundDataType, &C::SetUnboundDataType)
            .Default(wwDTEdtDateTime)
            .Property("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat);
        // The published class is the one registered, while the properties above name the accessors
        // of its custom base.
        RegisterClass<TwwDBDateTimePicker>();
        return true;
    }();
    (void)Done;
}
