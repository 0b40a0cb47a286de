// dataaware/dialogs/wwrecordviewpublish.cpp: what TwwRecordViewDialog publishes, with its
// defaults (each the constructor's value, so a stored dialog reads back as it was: a navigator
// flat by default is written only when not flat).
#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwtypes.h"
#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wweditspacing.h"
#include "dataaware/dialogs/wwmargin.h"
#include "dataaware/dialogs/wwnavbutton.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "platform/db/datasource.h"
#include "platform/forms/menus.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"

// The function-local static runs the lambda once, so later calls do nothing. Each name list
// follows the declaration order of its enumeration in wwrecordviewtypes.h.
void RegisterRecordViewTypes()
{
    static const bool Done = [] {
        RegisterEnumeration<TwwRecordViewStyle>({"rvsVertical", "rvsHorizontal"});
        RegisterEnumeration<TwwRecordViewOption>(
            {"rvoHideReadOnly", "rvoHideCalculated", "rvoHideNavigator", "rvoUseCustomControls",
             "rvoShortenEditBox", "rvoModalForm", "rvoStayOnTopForm", "rvoConsistentEditWidth",
             "rvoEnterToTab", "rvoConfirmCancel", "rvoCloseIsCancel", "rvoMaximizeMemoWidth",
             "rvoSetControlMinWidth", "rvoUseDateTimePicker", "rvoLabelsBeneathControl"});
        RegisterEnumeration<TwwRecordViewControlOption>(
            {"rvcTransparentLabels", "rvcTransparentButtons", "rvcFlatButtons"});
        RegisterEnumeration<TwwRecordViewOKCancelOption>(
            {"rvokShowOKCancel", "rvokAutoPostRec", "rvokAutoCancelRec"});
        // TNavigateBtn names are registered here as well, next to the record view's own
        // enumerations.
        RegisterEnumeration<TNavigateBtn>({"nbFirst", "nbPrior", "nbNext", "nbLast", "nbInsert",
                                           "nbDelete", "nbEdit", "nbPost", "nbCancel",
                                           "nbRefresh"});
        return true;
    }();
    (void)Done;
}

void PublishRecordViewDialog()
{
    // Also runs once. It registers the enumerations and the margin, spacing and nav-button types
    // before the dialog's properties, which refer to them.
    static const bool Done = [] {
        RegisterRecordViewTypes();
        RegisterWwTypes();
        PublishMargin();
        PublishEditSpacing();
        PublishWwNavButton();
        using C = TwwRecordViewDialog;
        // The NavigatorButtons default is built by including each style listed in
        // wwnav::DefaultButtons.
        TwwNavButtonNavStylesEx DefaultButtons;
        for (TwwNavButtonStyle Style : wwnav::DefaultButtons)
            DefaultButtons.Include(Style);
        // A property with a Default is written only when its value differs from that default. Most
        // defaults here equal the dialog's field initializers: rvsVertical, "Record View",
        // bsSizeable, 2 memo lines, clInactiveCaptionText, and true for the two dataset flags and
        // NavigatorFlat. Owned objects, component links and events carry no default.
        TPublished<C>()
            .Property("DataSource", &C::DataSource, &C::SetDataSource)
            .Property("Selected", &C::Selected, &C::SetSelected)
            .Property("Style", &C::Style, &C::SetStyle)
            .Default(rvsVertical)
            .Property("Options", &C::Options, &C::SetOptions)
            .Default(wwDefaultRecordViewOptions)
            .Property("ControlOptions", &C::ControlOptions, &C::SetControlOptions)
            .Default(TwwRecordViewControlOptions{})
            .Property("OKCancelOptions", &C::OKCancelOptions, &C::SetOKCancelOptions)
            .Default(wwDefaultRecordViewOKCancelOptions)
            .Property("Caption", &C::Caption, &C::SetCaption)
            .Default(std::string("Record View"))
            .Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle)
            .Default(bsSizeable)
            .Property("FormPosition", &C::FormPosition, &C::SetFormPosition)
            .Property("Margin", &C::Margin, &C::SetMargin)
            .Property("EditSpacing", &C::EditSpacing, &C::SetEditSpacing)
            .Property("LinesPerMemoControl", &C::LinesPerMemoControl, &C::SetLinesPerMemoControl)
            .Default(2)
            .Property("Font", &C::Font, &C::SetFont)
            .Property("LabelFont", &C::LabelFont, &C::SetLabelFont)
            .Property("ReadOnlyColor", &C::ReadOnlyColor, &C::SetReadOnlyColor, "TColor")
            .Default(clInactiveCaptionText)
            .Property("EditFrame", &C::EditFrame, &C::SetEditFrame)
            .Property("Controller", &C::Controller, &C::SetController)
            .Property("ControlType", &C::ControlType, &C::SetControlType)
            .Property("PictureMasks", &C::PictureMasks, &C::SetPictureMasks)
            .Property("ControlInfoInDataset", &C::ControlInfoInDataset, &C::SetControlInfoInDataset)
            .Default(true)
            .Property("PictureMaskFromDataSet", &C::PictureMaskFromDataSet,
                      &C::SetPictureMaskFromDataSet)
            .Default(true)
            .Property("Navigator", &C::Navigator, &C::SetNavigator)
            .Property("NavigatorButtons", &C::NavigatorButtons, &C::SetNavigatorButtons)
            .Default(DefaultButtons)
            .Property("NavigatorFlat", &C::NavigatorFlat, &C::SetNavigatorFlat)
            .Default(true)
            .Property("NavigatorVisibleButtons", &C::NavigatorVisibleButtons,
                      &C::SetNavigatorVisibleButtons)
            .Stored(false)
            .Property("Menu", &C::Menu, &C::SetMenu)
            .Field("OnBeforeCreateControl", &C::OnBeforeCreateControl)
            .Field("OnAfterCreateControl", &C::OnAfterCreateControl)
            .Field("OnSetControlEffects", &C::OnSetControlEffects)
            .Field("OnInitDialog", &C::OnInitDialog)
            .Field("OnCloseDialog", &C::OnCloseDialog)
            .Field("OnResizeDialog", &C::OnResizeDialog)
            .Field("OnCancelWarning", &C::OnCancelWarning);
        // Registers the dialog class with the class registry after its properties are published.
        RegisterClass<C>();
        return true;
    }();
    (void)Done;
}
