// tests/app/modaldriver.h: drives modal windows headless: the user's part as a queue of steps,
// played one at a time while the innermost modal loop waits for input.
#pragma once

#include "platform/forms/form.h"
#include "platform/ui/application.h"

#include <deque>
#include <functional>
#include <stdexcept>
#include <utility>

// Each step runs once, in order, when the innermost loop goes idle. A loop still waiting after
// the last step fails the test instead of hanging. One script at a time: it owns OnIdle.
class TModalScript {
public:
    TModalScript()
    {
        Application->OnIdle = [this](TObject*, bool& Done) {
            Done = false;
            if (FSteps.empty()) {
                if (++FIdleWithoutStep > 1000)
                    throw std::runtime_error("a modal window waits for a step that never comes");
                return;
            }
            FIdleWithoutStep = 0;
            const std::function<void()> Step = FSteps.front();
            FSteps.pop_front();
            Step();
        };
    }
    ~TModalScript() { Application->OnIdle = nullptr; }
    TModalScript(const TModalScript&) = delete;
    TModalScript& operator=(const TModalScript&) = delete;

    void Then(std::function<void()> Step) { FSteps.push_back(std::move(Step)); }
    bool Done() const { return FSteps.empty(); }

private:
    std::deque<std::function<void()>> FSteps;
    int FIdleWithoutStep = 0;
};

// Shows Form modally with Act as the user's one step, and gives back how it closed.
template <class TModalForm>
TModalResult ShowModalWith(TModalForm* Form, std::function<void()> Act)
{
    TModalScript Script;
    Script.Then(std::move(Act));
    return Form->ShowModal();
}
