// tests/gui/dataaware_dialogs/modalsteps.h: the user's part inside a dialog's modal loop. A
// test cannot act while ShowModal holds the loop, so the steps run from a timer, which every
// loop turns: each acts once the one before it has shown its effect (Ready), and a step that
// never becomes ready fails the test and gives the dialog up (Abandon closes it) instead of
// hanging.
#pragma once

#include "platform/ui/messages.h"
#include "platform/ui/timers.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace guitest {

class TModalSteps {
public:
    struct TStep {
        std::function<bool()> Ready;
        std::function<void()> Act;
        // The step opens a modal loop of its own: the next steps run inside it.
        bool OpensLoop = false;
    };

    TModalSteps(std::vector<TStep> Steps, std::function<void()> Abandon)
        : FSteps(std::move(Steps)), FAbandon(std::move(Abandon))
    {
        FWnd = AllocateHWnd([this](TMessage& Message) {
            if (Message.Msg == WM_TIMER)
                Tick();
            else
                Message.Result = DefWindowProc(FWnd, Message.Msg, Message.WParam, Message.LParam);
        });
        SetTimer(FWnd, 1, 20);
    }
    ~TModalSteps() { DeallocateHWnd(FWnd); }
    TModalSteps(const TModalSteps&) = delete;
    TModalSteps& operator=(const TModalSteps&) = delete;

    // Every step has acted.
    bool Done() const { return FNext == FSteps.size(); }
    // The step waited for, for a message.
    std::size_t Waiting() const { return FNext; }

private:
    void Tick()
    {
        if (FActing || Done() || FStuck)
            return;
        if (std::chrono::steady_clock::now() > FDeadline) {
            FStuck = true;
            ADD_FAILURE() << "the dialog never showed what step " << FNext << " waits for";
            FAbandon();
            return;
        }
        TStep& Step = FSteps[FNext];
        if (!Step.Ready())
            return;
        ++FNext;
        FActing = !Step.OpensLoop;
        Step.Act();
        FActing = false;
        FDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    }

    HWND FWnd = 0;
    std::vector<TStep> FSteps;
    std::function<void()> FAbandon;
    std::size_t FNext = 0;
    bool FActing = false;
    bool FStuck = false;
    std::chrono::steady_clock::time_point FDeadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(20);
};

} // namespace guitest
