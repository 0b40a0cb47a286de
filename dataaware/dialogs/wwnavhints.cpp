/*
 * Picks a button's hint text. It uses the button's own text, or the localized text found by
 * property name among the default intl object's navigator hints, with the page hints given their
 * record count.
 */
#include "dataaware/dialogs/wwnavhints.h"

#include "dataaware/base/wwintl.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"

namespace wwnav {

std::string FormatPageHint(const std::string& Hint, int MoveBy)
{
    // Only a text containing %d goes to Format. If Format throws, for example on an extra %s, the
    // text is returned unchanged.
    if (Hint.find("%d") == std::string::npos)
        return Hint;
    try {
        return Format(Hint, MoveBy);
    } catch (const Exception&) {
        return Hint;
    }
}

std::string IntlHint(TwwNavButtonStyle Style, int MoveBy)
{
    if (Style == nbsCustom)
        return "";
    const TObject* Hints = CreateDefaultIntl()->Navigator()->Hints();
    const TPropInfo* Info = GetPropInfo(Hints, StyleName(Style) + "Hint");
    // A missing property or one that is not a string gives an empty hint.
    if (Info == nullptr || Info->Kind != tkString)
        return "";
    const std::string Text = GetStrProp(Hints, Info);
    if (Style == nbsPriorPage || Style == nbsNextPage)
        return FormatPageHint(Text, MoveBy);
    return Text;
}

std::string ButtonHint(const std::string& OwnHint, bool UseInternationalText,
                       TwwNavButtonStyle Style, int MoveBy)
{
    // An empty own hint always falls through to the localized text, except for custom buttons.
    if (!OwnHint.empty() && !UseInternationalText)
        return OwnHint;
    if (Style == nbsCustom)
        return OwnHint;
    return IntlHint(Style, MoveBy);
}

} // namespace wwnav
