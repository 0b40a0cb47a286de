// tests/controls/decor/explbtntest.h: what the explorer button tests share: small pictures made
// in code, a button that counts its paints, and a script of steps run inside the popup's loop.
#pragma once

#include "controls/decor/explbtn.h"
#include "tests/platform/stdctrls/stdctrlstest.h"

#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A 16 x 16 picture on a fuchsia background (its pixel (0, 0)): a filled square of Fill with a
// dark outline and a white dot in the middle.
inline std::unique_ptr<TBitmap> SquarePicture(TColor Fill, int Size = 16)
{
    auto Picture = std::make_unique<TBitmap>();
    Picture->SetSize(Size, Size);
    TCanvas* C = Picture->Canvas();
    C->Brush()->SetColor(clFuchsia);
    C->FillRect(Rect(0, 0, Size, Size));
    C->Brush()->SetColor(Fill);
    C->Pen()->SetColor(clNavy);
    C->Rectangle(2, 2, Size - 2, Size - 2);
    C->SetPixels(Size / 2, Size / 2, clWhite);
    return Picture;
}

// A no-focus picture of its own: the same square in grey.
inline std::unique_ptr<TBitmap> GreySquarePicture(int Size = 16)
{
    return SquarePicture(clGray, Size);
}

class TCountingButton : public TExplorerButton {
public:
    explicit TCountingButton(TComponent* AOwner) : TExplorerButton(AOwner) {}
    int Paints = 0;

protected:
    void Paint() override
    {
        ++Paints;
        TExplorerButton::Paint();
    }
};

// Steps run one by one while the application's loop is idle: inside a popup's own loop, each
// step is the user's next move. A step that leaves the loop running finds the next step there.
class TIdleScript {
public:
    explicit TIdleScript(std::vector<std::function<void()>> Steps) : FSteps(std::move(Steps))
    {
        Application->OnIdle = [this](TObject*, bool& Done) {
            Done = false;
            if (FNext < FSteps.size()) {
                ++FNext;
                FSteps[FNext - 1]();
                return;
            }
            // Out of steps with a popup still down: close it rather than wait for ever.
            ADD_FAILURE() << "the popup's loop outlived the script";
            if (TExplorerPopup* Popup = explbtn::DroppedPopup())
                Popup->CloseUp();
        };
    }
    ~TIdleScript() { Application->OnIdle = nullptr; }
    TIdleScript(const TIdleScript&) = delete;
    TIdleScript& operator=(const TIdleScript&) = delete;

    std::size_t Done() const { return FNext; }

private:
    std::vector<std::function<void()>> FSteps;
    std::size_t FNext = 0;
};

// A window whose posted message runs a step: the way into loops that dispatch messages but do
// not go idle (the move loop).
class TPostedStep {
public:
    TPostedStep()
    {
        FWnd = AllocateHWnd([this](TMessage& Message) {
            if (Message.Msg == WM_USER + 7 && FStep) {
                auto Step = std::move(FStep);
                FStep = nullptr;
                Step();
            }
        });
    }
    ~TPostedStep() { DeallocateHWnd(FWnd); }
    TPostedStep(const TPostedStep&) = delete;
    TPostedStep& operator=(const TPostedStep&) = delete;

    void Post(std::function<void()> Step)
    {
        FStep = std::move(Step);
        PostMessage(FWnd, WM_USER + 7, 0, 0);
    }

private:
    HWND FWnd = 0;
    std::function<void()> FStep;
};

// The mouse moved to a screen point, told to Wnd (the capture takes it wherever it is).
inline void MouseMoveToScreen(HWND Wnd, TPoint P)
{
    ScreenToClient(Wnd, P);
    InjectMouseMove(Wnd, P.X, P.Y);
}

inline void MouseButtonAtScreen(HWND Wnd, TPoint P, bool Down)
{
    ScreenToClient(Wnd, P);
    InjectMouseButton(Wnd, 0, Down, P.X, P.Y);
}
