// tests/chart/tools/pagetestinput.h: what the editor page tests do as a user: click a control
// with the mouse, type into the focused one, and act on a modal dialog once it is up.
#pragma once

#include "platform/ui/input.h"
#include "platform/ui/screen.h"
#include "tests/platform/forms/formstest.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>

namespace PageTestInput {

// A left click in the middle of Control's left part (where a box or button reacts).
inline void Click(TWinControl* Control)
{
    const int X = std::min(8, Control->Width() / 2);
    const int Y = Control->Height() / 2;
    InjectMouseButton(Control->Handle(), 0, true, X, Y);
    InjectMouseButton(Control->Handle(), 0, false, X, Y);
    Pump();
}

// Replaces Edit's text by typing Text into it and pressing nothing else.
template <class TEditLike>
void TypeInto(TEditLike* Edit, const std::string& Text)
{
    Edit->SetFocus();
    Edit->SelectAll();
    Pump();
    for (char C : Text) {
        int Key = C;
        if (std::isalnum(static_cast<unsigned char>(C)))
            Key = std::toupper(static_cast<unsigned char>(C));
        else if (C == '-')
            Key = VK_OEM_MINUS;
        else if (C == '.')
            Key = VK_OEM_PERIOD;
        InjectKeyPress(Key, std::string(1, C));
    }
    Pump();
}

// While it lives, runs Act once on the first modal form of class T that becomes active.
template <class T>
class TWhenModal {
public:
    TWhenModal(TTestApplication& App, std::function<void(T&)> Act) : FApp(App)
    {
        FApp.OnIdle = [this, Act](TObject*, bool& Done) {
            Done = false;
            auto* Dialog = dynamic_cast<T*>(Screen->ActiveForm());
            if (Dialog == nullptr || !Dialog->Modal() || Dialog == FLast)
                return;
            FLast = Dialog;
            ++Seen;
            Act(*Dialog);
            if (Dialog->ModalResult() == mrNone)
                Dialog->SetModalResult(mrCancel);
        };
    }
    ~TWhenModal() { FApp.OnIdle = nullptr; }
    int Seen = 0;

private:
    TTestApplication& FApp;
    T* FLast = nullptr;
};

} // namespace PageTestInput
