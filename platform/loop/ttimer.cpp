/*
 * TTimer maps its enabled flag and interval onto one timer, id 1, in the loop's table, under an
 * owner it allocates at construction and frees at destruction. The owner runs Tick when the timer
 * falls due, and Tick fires OnTimer through Timer.
 */
#include "platform/loop/ttimer.h"

#include "platform/loop/pump.h"
#include "platform/loop/timers.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner)
{
    FTimerOwner = looptimers::AllocateOwner([this] { Tick(); });
    UpdateTimer();
}

TTimer::~TTimer()
{
    FEnabled = false;
    looptimers::FreeOwner(FTimerOwner);
}

void TTimer::SetEnabled(bool Value)
{
    if (Value != FEnabled) {
        FEnabled = Value;
        UpdateTimer();
    }
}

void TTimer::SetInterval(Cardinal Value)
{
    if (Value != FInterval) {
        FInterval = Value;
        UpdateTimer();
    }
}

void TTimer::UpdateTimer()
{
    // Start sets a running timer's period anew; only one that stops is killed.
    if (!FEnabled || FInterval == 0) {
        looptimers::Kill(FTimerOwner, 1);
        return;
    }
    // Reached only when the owner could not be allocated and the timer should run.
    if (FTimerOwner == 0)
        throw EOutOfResources("Not enough timers available");
    looptimers::Start(FTimerOwner, 1, FInterval);
}

void TTimer::Timer()
{
    if (OnTimer)
        OnTimer(this);
}

void TTimer::Tick()
{
    try {
        Timer();
    } catch (const Exception&) {
        // Rethrows when no handler is set, or when the handler declines the exception.
        if (!PumpHooks().HandleException || !PumpHooks().HandleException(this))
            throw;
    }
}
