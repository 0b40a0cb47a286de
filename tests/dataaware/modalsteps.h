// tests/dataaware/modalsteps.h: a script of the user's steps played while a window runs
// modally. Each step runs once, in order, when the innermost modal loop goes idle; a loop still
// waiting long after the last step fails the test instead of hanging.
#pragma once

#include "platform/ui/application.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>

namespace DataAwareTest {

class TSteps {
public:
    TSteps()
    {
        Application->OnIdle = [this](TObject*, bool& Done) {
            Done = false;
            if (FSteps.empty()) {
                if (++FIdle > 1000)
                    throw std::runtime_error("the window waits for a step that never comes");
                return;
            }
            FIdle = 0;
            const std::function<void()> Step = FSteps.front();
            FSteps.pop_front();
            Step();
        };
    }
    ~TSteps() { Application->OnIdle = nullptr; }
    TSteps(const TSteps&) = delete;
    TSteps& operator=(const TSteps&) = delete;
    void Then(std::function<void()> Step) { FSteps.push_back(std::move(Step)); }

private:
    std::deque<std::function<void()>> FSteps;
    int FIdle = 0;
};

} // namespace DataAwareTest
