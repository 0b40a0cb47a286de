// dataaware/edit/wwdtinterval.h: TwwDTInterval, the picker's minute steps: how far Up and Down
// move the minutes, and whether the minutes are rounded to that step.
#pragma once

#include "platform/rtl/object.h"

class TwwDTInterval : public TPersistent {
public:
    TwwDTInterval();

    void Assign(const TPersistent* Source) override;

    int MinutesInterval() const { return FMinutesInterval; }
    void SetMinutesInterval(int Value) { FMinutesInterval = Value; }
    // The step the keys use: an interval below 1 counts as 1.
    int EffectiveMinutesInterval() const { return FMinutesInterval < 1 ? 1 : FMinutesInterval; }
    bool RoundMinutes() const { return FRoundMinutes; }
    void SetRoundMinutes(bool Value) { FRoundMinutes = Value; }

private:
    int FMinutesInterval = 1;
    bool FRoundMinutes = false;
};
