/*
 * Registers the library's two enumerations and TwwFormPosition's four properties with the property
 * registry once per process, copies one form position into another, and looks up the filter memo
 * size. The constructor calls the registration itself, so no object of these types reaches the
 * registry before its names are known.
 */
#include "dataaware/base/wwtypes.h"

#include "dataaware/base/wwintl.h"
#include "platform/rtl/properties.h"

void RegisterWwTypes()
{
    static const bool Done = [] {
        RegisterEnumeration<TwwEditAlignment>({"eaLeftAlignEditing", "eaRightAlignEditing"});
        RegisterEnumeration<TwwOnFilterOption>(
            {"ofoEnabled", "ofoShowHourGlass", "ofoCancelOnEscape"});
        TPublished<TwwFormPosition>()
            .Property("Left", &TwwFormPosition::Left, &TwwFormPosition::SetLeft)
            .Property("Top", &TwwFormPosition::Top, &TwwFormPosition::SetTop)
            .Property("Width", &TwwFormPosition::Width, &TwwFormPosition::SetWidth)
            .Property("Height", &TwwFormPosition::Height, &TwwFormPosition::SetHeight);
        return true;
    }();
    (void)Done;
}

TwwFormPosition::TwwFormPosition()
{
    // Every new position makes sure the types are registered; the registration runs only once.
    RegisterWwTypes();
}

void TwwFormPosition::Assign(const TPersistent* Source)
{
    // Only another TwwFormPosition is copied field by field; any other source goes to the base
    // Assign.
    if (const auto* Other = dynamic_cast<const TwwFormPosition*>(Source)) {
        FLeft = Other->FLeft;
        FTop = Other->FTop;
        FWidth = Other->FWidth;
        FHeight = Other->FHeight;
        return;
    }
    TPersistent::Assign(Source);
}

int GetFilterMemoSize()
{
    TwwIntl* Intl = DefaultIntl();
    // 65536 when there is no DefaultIntl.
    return Intl != nullptr ? Intl->FilterMemoSize() : 65536;
}
