/*
 * Registers the names of the rich edit's five enumerations with the property registry. Each list
 * is in declaration order, so a name's position matches its enumerator's value. The registration
 * runs once, through the initialiser of a function-local static, so repeated calls do nothing.
 * PublishDBRichEdit calls it before publishing the properties that use these types.
 */
#include "dataaware/base/wwrichedtypes.h"

#include "platform/rtl/properties.h"

void RegisterWwRichEditTypes()
{
    static const bool Done = [] {
        RegisterEnumeration<TwwRichEditPopupOption>(
            {"rpoPopupEdit", "rpoPopupCut", "rpoPopupCopy", "rpoPopupPaste", "rpoPopupBold",
             "rpoPopupItalic", "rpoPopupUnderline", "rpoPopupFont", "rpoPopupBullet",
             "rpoPopupParagraph", "rpoPopupTabs", "rpoPopupFind", "rpoPopupReplace",
             "rpoPopupInsertObject", "rpoPopupMSWordSpellCheck"});
        RegisterEnumeration<TwwRichEditOption>(
            {"reoShowLoad", "reoShowSaveAs", "reoShowSaveExit", "reoShowPrint", "reoShowPageSetup",
             "reoShowFormatBar", "reoShowToolBar", "reoShowStatusBar", "reoShowHints",
             "reoShowRuler", "reoShowInsertObject", "reoCloseOnEscape", "reoFlatButtons",
             "reoShowSpellCheck", "reoShowMainMenuIcons", "reoShowJustifyButton", "reoUseBackColor",
             "reoNoConfirmation"});
        RegisterEnumeration<TwwRichEditOleOption>({"reoAdjustPopupMenu", "reoDisableOLE"});
        RegisterEnumeration<TwwRichEditWidth>({"rewWindowSize", "rewPrinterSize"});
        RegisterEnumeration<TwwMeasurementUnits>({"muInches", "muCentimeters"});
        return true;
    }();
    (void)Done;
}
