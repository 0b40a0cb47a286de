// dataaware/dialogs/wwnavrepeatinterval.h: TwwNavRepeatInterval, how long a held moving button
// waits before it repeats, and how often it repeats then (milliseconds).
#pragma once

#include "platform/rtl/object.h"

class TwwNavRepeatInterval : public TPersistent {
public:
    TwwNavRepeatInterval();

    void Assign(const TPersistent* Source) override;

    int InitialDelay() const { return FInitialDelay; }
    void SetInitialDelay(int Value) { FInitialDelay = Value; }
    int Interval() const { return FInterval; }
    void SetInterval(int Value) { FInterval = Value; }

private:
    int FInitialDelay = 500;
    int FInterval = 100;
};
