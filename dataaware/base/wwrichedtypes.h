// dataaware/base/wwrichedtypes.h: the option sets, units and events of the library's rich edit.
#pragma once

#include "platform/rtl/geometry.h"
#include "platform/rtl/sets.h"

#include <functional>
#include <string>

class TForm;
class TwwCustomRichEdit;

enum TwwRichEditPopupOption {
    rpoPopupEdit,
    rpoPopupCut,
    rpoPopupCopy,
    rpoPopupPaste,
    rpoPopupBold,
    rpoPopupItalic,
    rpoPopupUnderline,
    rpoPopupFont,
    rpoPopupBullet,
    rpoPopupParagraph,
    rpoPopupTabs,
    rpoPopupFind,
    rpoPopupReplace,
    rpoPopupInsertObject,
    rpoPopupMSWordSpellCheck
};
using TwwRichEditPopupOptions = TSet<TwwRichEditPopupOption>;

enum TwwRichEditOption {
    reoShowLoad,
    reoShowSaveAs,
    reoShowSaveExit,
    reoShowPrint,
    reoShowPageSetup,
    reoShowFormatBar,
    reoShowToolBar,
    reoShowStatusBar,
    reoShowHints,
    reoShowRuler,
    reoShowInsertObject,
    reoCloseOnEscape,
    reoFlatButtons,
    reoShowSpellCheck,
    reoShowMainMenuIcons,
    reoShowJustifyButton,
    reoUseBackColor,
    reoNoConfirmation
};
using TwwRichEditOptions = TSet<TwwRichEditOption>;

enum TwwRichEditOleOption { reoAdjustPopupMenu, reoDisableOLE };
using TwwRichEditOleOptions = TSet<TwwRichEditOleOption>;

enum TwwRichEditWidth { rewWindowSize, rewPrinterSize };
// What the selection holds (EM_SELECTIONTYPE): text, an object, several characters, several
// objects.
enum TwwRichSelectionType { rstText, rstObject, rstMultiChar, rstMultiObject };
using TwwRichSelectionTypes = TSet<TwwRichSelectionType>;
enum TwwMeasurementUnits { muInches, muCentimeters };

// Everything but bold, italic and underline.
constexpr TwwRichEditPopupOptions DefaultRichPopupOptions =
    TwwRichEditPopupOptions::FromBits(32655);
// Save-and-exit through the main menu's icons.
constexpr TwwRichEditOptions DefaultRichEditorOptions = TwwRichEditOptions::FromBits(32764);

using TwwURLOpenEvent =
    std::function<void(TwwCustomRichEdit* Sender, const std::string& URLLink, bool& UseDefault)>;
using TwwOnRichEditDlgEvent = std::function<void(TForm* Form)>;
using TwwRTFNotifyEvent =
    std::function<void(TForm* Form, TwwCustomRichEdit* RichEdit, bool& DoDefault)>;
using TwwRTFDrawHeaderFooter = std::function<void(
    TwwCustomRichEdit* Sender, const TRect& DrawRect, int PageNumber, std::string& LeftText,
    std::string& CenterText, std::string& RightText, bool& DoDefault)>;

// Centimetres per inch as the rich-text measures count them.
constexpr double RichCentimetresPerInch = 2.537;

// The enumerations above by name, for the property registry; idempotent.
void RegisterWwRichEditTypes();
