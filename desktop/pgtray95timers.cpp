// desktop/pgtray95timers.cpp: TPGTimerManager and its items: one TTimer for all timed work of
// a tray icon.
#include "desktop/pgtray95.h"

#include "platform/loop/ttimer.h"
#include "platform/rtl/clock.h"

#include <algorithm>
#include <utility>

namespace {

// With every interval above this, an item is checked only once per tick and so fires up to one
// tick late: an interval of 1000 is first seen as passed at the seventh tick, about 1050 ms after
// its start.
constexpr int LongestTick = 150;
constexpr int ShortestInterval = 55;
constexpr int LongestInterval = 100000;

} // namespace

TPGTimerItem::TPGTimerItem(TComponent* AOwner) : TComponent(AOwner) {}

// Unlinks the item from its manager's list so that a later Tick never calls through a freed item.
// An item owned by anything other than a manager is in no list and has nothing to remove.
TPGTimerItem::~TPGTimerItem()
{
    if (TPGTimerManager* Owner = Manager())
        Owner->Remove(this);
}

TPGTimerManager* TPGTimerItem::Manager() const
{
    return dynamic_cast<TPGTimerManager*>(Owner());
}

// Reschedule restarts the measured time of every enabled item, not just this one, so switching any
// item on or off also delays the next firing of the others.
void TPGTimerItem::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (TPGTimerManager* Owner = Manager())
        Owner->Reschedule();
}

// The value is clamped before the comparison: 10 becomes 55, and a value that clamps to the
// current interval changes nothing. A disabled item plays no part in the tick, so it needs no
// reschedule.
void TPGTimerItem::SetInterval(int Value)
{
    Value = std::clamp(Value, ShortestInterval, LongestInterval);
    if (Value == FInterval)
        return;
    FInterval = Value;
    if (FEnabled)
        if (TPGTimerManager* Owner = Manager())
            Owner->Reschedule();
}

TPGTimerManager::TPGTimerManager(TComponent* AOwner) : TComponent(AOwner)
{
    // Both the timer and the manager start off; nothing ticks until SetEnabled(true).
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](TObject*) { Tick(); };
}

TPGTimerManager::~TPGTimerManager()
{
    FEnabled = false;
    FTimer->SetEnabled(false);
    // The items go with the other owned components; they need not find themselves in the list.
    FItems.clear();
}

// The fields are set directly, so at most one Reschedule happens, and only for an enabled item.
TPGTimerItem* TPGTimerManager::AddItem(bool AEnabled, int AInterval, TNotifyEvent ACallback)
{
    auto* Item = new TPGTimerItem(this);
    Item->FEnabled = AEnabled;
    Item->FInterval = std::clamp(AInterval, ShortestInterval, LongestInterval);
    Item->Callback = std::move(ACallback);
    FItems.push_back(Item);
    if (AEnabled)
        Reschedule();
    return Item;
}

void TPGTimerManager::Remove(TPGTimerItem* Item)
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
}

void TPGTimerManager::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    if (Value)
        Reschedule();
    else
        FTimer->SetEnabled(false);
}

// With items of 1000 and 60 ms enabled, the tick is 60 ms; with only the 1000 ms item, it is 150
// ms. With no enabled item, or a disabled manager, the timer stays off.
void TPGTimerManager::Reschedule()
{
    if (!FEnabled)
        return;
    FTimer->SetEnabled(false);
    int Tick = LongestTick;
    bool Any = false;
    const std::uint32_t Now = GetTickCount();
    for (TPGTimerItem* Item : FItems)
        if (Item->FEnabled) {
            Any = true;
            Item->FStartTick = Now;
            Tick = std::min(Tick, Item->FInterval);
        }
    if (Any) {
        FTimer->SetInterval(static_cast<Cardinal>(Tick));
        FTimer->SetEnabled(true);
    }
}

void TPGTimerManager::Tick()
{
    // A callback may add, change or free items: walk by position and look again each time.
    for (std::size_t I = 0; I < FItems.size(); ++I) {
        TPGTimerItem* Item = FItems[I];
        const std::uint32_t Now = GetTickCount();
        // Unsigned subtraction: the elapsed time is right across the tick count's wrap.
        const std::uint64_t Elapsed = static_cast<std::uint32_t>(Now - Item->FStartTick);
        if (Item->FEnabled && Item->Callback &&
            Elapsed >= static_cast<std::uint64_t>(Item->FInterval)) {
            // The start moves to the time of the check, not to start plus interval, so lateness is
            // never caught up: at a 150 ms tick, a 1000 ms item fires at about 1050 ms, then about
            // 2100 ms. An item without a callback keeps its start and stays due.
            Item->FStartTick = Now;
            Item->Callback(Item);
        }
    }
}

unsigned TPGTimerManager::TimerInterval() const
{
    return FTimer->Interval();
}

bool TPGTimerManager::TimerEnabled() const
{
    return FTimer->Enabled();
}
