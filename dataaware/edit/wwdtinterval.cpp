/*
 * Registers the MinutesInterval and RoundMinutes properties with their defaults once, the first
 * time any TwwDTInterval is built. Assign copies both settings from another TwwDTInterval and
 * hands any other source to TPersistent::Assign.
 */
#include "dataaware/edit/wwdtinterval.h"

#include "platform/rtl/properties.h"

namespace {

void PublishInterval()
{
    static const bool Done = [] {
        TPublished<TwwDTInterval>()
            .Property("MinutesInterval", &TwwDTInterval::MinutesInterval,
                      &TwwDTInterval::SetMinutesInterval)
            .Default(1)
            .Property("RoundMinutes", &TwwDTInterval::RoundMinutes, &TwwDTInterval::SetRoundMinutes)
            .Default(false);
        return true;
    }();
    (void)Done;
}

} // namespace

TwwDTInterval::TwwDTInterval()
{
    PublishInterval();
}

void TwwDTInterval::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwDTInterval*>(Source)) {
        FMinutesInterval = Other->FMinutesInterval;
        FRoundMinutes = Other->FRoundMinutes;
        return;
    }
    TPersistent::Assign(Source);
}
