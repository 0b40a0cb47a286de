// tests/dataaware/grid/memosteps.h: a script of the user's steps played while a memo window runs
// modally, each step when the innermost loop goes idle.
#pragma once

#include "dataaware/grid/wwmemodialog.h"
#include "platform/ui/application.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>

namespace MemoTest {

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

} // namespace MemoTest
