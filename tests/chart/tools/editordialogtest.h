// tests/chart/tools/editordialogtest.h: driving the chart editor dialogs as a user does: a step
// played on a dialog once it is up modally, a colour or a font answered in the common dialog,
// and text typed into an edit.
#pragma once

#include "platform/stdctrls/edit.h"
#include "platform/ui/dialogservice.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace EditorDialogTest {

// While it lives, Act runs once on the first form of class T that is up modally and active; a
// dialog Act leaves open is then cancelled so that the test goes on.
template <class T>
class TWhenUp {
public:
    TWhenUp(TApplication& App, std::function<void(T& Dialog)> Act) : FApp(App), FAct(std::move(Act))
    {
        FApp.OnIdle = [this](TObject*, bool& Done) {
            auto* Dialog = Screen != nullptr ? dynamic_cast<T*>(Screen->ActiveForm()) : nullptr;
            if (Dialog == nullptr || !Dialog->Modal())
                return;
            Done = false;
            if (!FActed) {
                FActed = true;
                FAct(*Dialog);
                return;
            }
            if (Dialog->ModalResult() == mrNone)
                Dialog->SetModalResult(mrCancel);
        };
    }
    ~TWhenUp() { FApp.OnIdle = nullptr; }
    TWhenUp(const TWhenUp&) = delete;
    TWhenUp& operator=(const TWhenUp&) = delete;

    bool Acted() const { return FActed; }

private:
    TApplication& FApp;
    std::function<void(T&)> FAct;
    bool FActed = false;
};

// The colour dialog's answer: Color picked with OK.
inline TDialogAnswer PickedColor(TColor Color)
{
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    Answer.Color = Color;
    return Answer;
}

// Edit focused, its text selected and replaced by Text typed key by key.
inline void TypeInto(TEdit* Edit, const std::string& Text)
{
    Edit->SetFocus();
    Edit->SelectAll();
    for (char C : Text) {
        const int Key = C == '-' ? VK_OEM_MINUS : std::toupper(static_cast<unsigned char>(C));
        InjectKeyPress(Key, std::string(1, C));
    }
    Pump();
}

inline void PressKey(int Key)
{
    InjectKeyPress(Key);
    Pump();
}

} // namespace EditorDialogTest
