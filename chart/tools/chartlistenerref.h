// chart/tools/chartlistenerref.h: a tool control's reference to the chart it follows: setting
// it leaves the old chart's listener list and joins the new one's; a chart being freed is left
// alone (its list goes with it) and the reference becomes nil.
#pragma once

#include "chart/core/teepanel.h"
#include "platform/rtl/component.h"

#include <functional>

template <class TChartClass>
class TChartListenerRef {
public:
    // OnRelease runs when the chart is freed, before the reference becomes nil.
    TChartListenerRef(TComponent* Holder, IChartEventSink* Listener,
                      std::function<void()> OnRelease = {})
        : FListener(Listener), FRef(Holder, std::move(OnRelease))
    {
    }
    ~TChartListenerRef() { Set(nullptr); }
    TChartListenerRef(const TChartListenerRef&) = delete;
    TChartListenerRef& operator=(const TChartListenerRef&) = delete;

    TChartClass* Get() const { return FRef.Get(); }
    operator TChartClass*() const { return FRef.Get(); }
    TChartClass* operator->() const { return FRef.Get(); }

    void Set(TChartClass* Value)
    {
        TChartClass* Old = FRef.Get();
        if (Old == Value)
            return;
        if (Old != nullptr && !Old->ComponentState().Contains(csDestroying))
            Old->RemoveListener(FListener);
        FRef = Value;
        if (Value != nullptr)
            Value->AddListener(FListener);
    }

private:
    IChartEventSink* FListener;
    TComponentRef<TChartClass> FRef;
};
