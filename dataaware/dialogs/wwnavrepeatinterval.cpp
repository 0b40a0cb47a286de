/*
 * Holds two millisecond settings and publishes them, with their defaults, to the property system.
 */
#include "dataaware/dialogs/wwnavrepeatinterval.h"

#include "platform/rtl/properties.h"

TwwNavRepeatInterval::TwwNavRepeatInterval()
{
    // The static initializer registers both properties once, on the first construction, however
    // many objects are made.
    static const bool Done = [] {
        TPublished<TwwNavRepeatInterval>()
            .Property("InitialDelay", &TwwNavRepeatInterval::InitialDelay,
                      &TwwNavRepeatInterval::SetInitialDelay)
            .Default(500)
            .Property("Interval", &TwwNavRepeatInterval::Interval,
                      &TwwNavRepeatInterval::SetInterval)
            .Default(100);
        return true;
    }();
    (void)Done;
}

void TwwNavRepeatInterval::Assign(const TPersistent* Source)
{
    // Another TwwNavRepeatInterval is copied field by field; any other source goes to
    // TPersistent::Assign.
    if (auto* Other = dynamic_cast<const TwwNavRepeatInterval*>(Source)) {
        FInitialDelay = Other->FInitialDelay;
        FInterval = Other->FInterval;
        return;
    }
    TPersistent::Assign(Source);
}
