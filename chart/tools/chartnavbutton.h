// chart/tools/chartnavbutton.h: TChartNavButton, one flat button of a chart navigator: it knows
// its index, repeats its click while held (after 400 ms, then every 100 ms) and shows the
// navigator's focus mark.
#pragma once

#include "platform/loop/ttimer.h"
#include "platform/stdctrls/speedbutton.h"

#include <memory>

class TCustomChartNavigator;

inline constexpr unsigned NavInitialRepeat = 400;
inline constexpr unsigned NavRepeat = 100;

class TChartNavButton : public TSpeedButton {
public:
    explicit TChartNavButton(TComponent* AOwner);
    ~TChartNavButton() override;

    int Index() const { return FIndex; }
    void SetIndex(int Value) { FIndex = Value; }
    // Nil until the first press.
    TTimer* RepeatTimer() const { return FRepeatTimer.get(); }

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Paint() override;

private:
    void TimerExpired(TObject* Sender);

    int FIndex = 0;
    std::unique_ptr<TTimer> FRepeatTimer;
};
