// dataaware/base/wwrichedpublish.cpp: what TwwDBRichEdit publishes, with its defaults.
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichstrings.h"
#include "platform/db/datasource.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/speedbutton.h"

#include <string>

void PublishDBRichEdit()
{
    // The lambda runs only on the first call, since a function-local static is initialised once;
    // later calls do nothing.
    static const bool Done = [] {
        // The enumerations and print settings are registered before the properties that use them.
        RegisterWwTypes();
        RegisterWwRichEditTypes();
        PublishRichPrintSettings();
        using R = TwwDBRichEdit;
        // Each Default follows the property it belongs to, and properties such as DataField,
        // DataSource, Frame and the print objects have none. Lines is read through
        // GetInheritedLines and never stored, because the text goes out formatted as Data. The
        // MSVersion default of 3 means LoadLibraryForWindow loads only RichEdit20LibraryName
        // unless it is raised to 4. The EditorCaption default matches the caption
        // MakeEditorRichEdit gives the editor's area. HighlightColor is named with the TColor
        // type, and the events are published as plain fields.
        TPublished<R>()
            .Property("ParentColor", &R::ParentColor, &R::SetParentColor)
            .Default(false)
            .Property("AutoSize", &R::AutoSize, &R::SetAutoSize)
            .Default(false)
            .Property("ScrollBars", &R::ScrollBars, &R::SetScrollBars)
            .Default(ssNone)
            .Property("MSVersion", &R::MSVersion, &R::SetMSVersion)
            .Default(3)
            .Property("Lines", &R::GetInheritedLines, &R::SetLines)
            // The text is stored formatted, as "Data".
            .Stored([](const R&) { return false; })
            .Property("Controller", &R::Controller, &R::SetController)
            .Property("AutoURLDetect", &R::AutoURLDetect, &R::SetAutoURLDetect)
            .Default(false)
            .Property("AutoDisplay", &R::AutoDisplay, &R::SetAutoDisplay)
            .Default(true)
            .Property("DataField", &R::DataField, &R::SetDataField)
            .Property("DataSource", &R::DataSource, &R::SetDataSource)
            .Property("Frame", &R::Frame, &R::SetFrame)
            .Property("GutterWidth", &R::GutterWidth, &R::SetGutterWidth)
            .Default(3)
            .Property("OleOptions", &R::OleOptions, &R::SetOleOptions)
            .Default(TwwRichEditOleOptions{reoAdjustPopupMenu})
            .Property("PrintPageSize", &R::PrintPageSize, &R::SetPrintPageSize)
            .Default(1)
            .Property("UserSpeedButton1", &R::UserSpeedButton1, &R::SetUserSpeedButton1)
            .Property("UserSpeedButton2", &R::UserSpeedButton2, &R::SetUserSpeedButton2)
            .Property("HighlightColor", &R::HighlightColor, &R::SetHighlightColor, "TColor")
            .Default(65535)
            .Property("Title", &R::Title, &R::SetTitle)
            .Property("PrintJobName", &R::PrintJobName, &R::SetPrintJobName)
            .Property("ReadOnly", &R::ReadOnly, &R::SetReadOnly)
            .Default(false)
            .Property("WantNavigationKeys", &R::WantNavigationKeys, &R::SetWantNavigationKeys)
            .Default(false)
            .Property("WordWrap", &R::WordWrap, &R::SetWordWrap)
            .Default(true)
            .Property("WantReturns", &R::WantReturns, &R::SetWantReturns)
            .Default(true)
            .Property("WantTabs", &R::WantTabs, &R::SetWantTabs)
            .Default(false)
            .Property("HideScrollBars", &R::HideScrollBars, &R::SetHideScrollBars)
            .Default(true)
            .Property("PopupOptions", &R::PopupOptions, &R::SetPopupOptions)
            .Default(DefaultRichPopupOptions)
            .Property("EditorOptions", &R::EditorOptions, &R::SetEditorOptions)
            .Default(DefaultRichEditorOptions)
            .Property("EditorCaption", &R::EditorCaption, &R::SetEditorCaption)
            .Default(std::string("Edit Rich Text"))
            .Property("EditorPosition", &R::EditorPosition, &R::SetEditorPosition)
            .Property("MeasurementUnits", &R::MeasurementUnits, &R::SetMeasurementUnits)
            .Default(muInches)
            .Property("PrintMargins", &R::PrintMargins, &R::SetPrintMargins)
            .Property("EditWidth", &R::EditWidth, &R::SetEditWidth)
            .Default(rewWindowSize)
            .Property("PrintHeader", &R::PrintHeader, &R::SetPrintHeader)
            .Property("PrintFooter", &R::PrintFooter, &R::SetPrintFooter)
            .Field("OnChange", &R::OnChange)
            .Field("OnClick", &R::OnClick)
            .Field("OnDblClick", &R::OnDblClick)
            .Field("OnEnter", &R::OnEnter)
            .Field("OnExit", &R::OnExit)
            .Field("OnKeyDown", &R::OnKeyDown)
            .Field("OnKeyPress", &R::OnKeyPress)
            .Field("OnKeyUp", &R::OnKeyUp)
            .Field("OnMouseDown", &R::OnMouseDown)
            .Field("OnMouseMove", &R::OnMouseMove)
            .Field("OnMouseUp", &R::OnMouseUp)
            .Field("OnResizeRequest", &R::OnResizeRequest)
            .Field("OnSelectionChange", &R::OnSelectionChange)
            .Field("OnProtectChange", &R::OnProtectChange)
            .Field("OnSaveClipboard", &R::OnSaveClipboard)
            .Field("OnURLOpen", &R::OnURLOpen)
            .Field("OnPrintHeader", &R::OnPrintHeader)
            .Field("OnPrintFooter", &R::OnPrintFooter);
        // The class is registered last, once every property is published.
        RegisterClass<TwwDBRichEdit>();
        return true;
    }();
    (void)Done;
}
