// platform/stdctrls/buttonlatch.h: what the windowless push buttons share: going down and staying
// down in a group (one down at a time, all up only with AllowAllUp), and the face a press, a drag
// and a release give. It changes no picture itself: each call says whether the face changed, and
// the button paints as it likes.
#pragma once

#include "platform/stdctrls/buttonglyph.h"

#include <cstdint>

class TControl;

class TButtonLatch {
public:
    // The setters say whether the value changed (the button then tells its group).
    int GroupIndex() const { return FGroupIndex; }
    bool SetGroupIndex(int Value) { return Replace(FGroupIndex, Value); }
    bool AllowAllUp() const { return FAllowAllUp; }
    bool SetAllowAllUp(bool Value) { return Replace(FAllowAllUp, Value); }
    bool Down() const { return FDown; }
    bool Dragging() const { return FDragging; }
    void StopDragging() { FDragging = false; }
    TButtonState State() const { return FState; }
    void SetState(TButtonState Value) { FState = Value; }

    // Only a button of a group goes down; a down button without AllowAllUp does not go up here
    // (another one of its group going down releases it). True when Down changed: the button
    // then tells its group (a button that went down) and paints.
    bool SetDown(bool Value);
    // Another button of the group went down: this one goes up when both are down. True when
    // this one went up. (The button takes the other's AllowAllUp afterwards.)
    bool OtherWentDown(bool OtherDown);

    // The left button pressed on an enabled button. True when the face changed.
    bool Press();
    // The mouse moved while pressed, Inside the button or not. True when the face changed.
    bool Drag(bool Inside);
    // What a release did.
    struct TRelease {
        bool Pressed = false;     // a press was going on: the face is settled
        bool Clicked = false;     // released Inside
        bool DownChanged = false; // a group's button went down or up
    };
    // The mouse released, Inside the button or not: a group's button goes down or up when
    // released inside (as SetDown allows).
    TRelease Release(bool Inside);

    // A disabled button shows the disabled face; an enabled one leaves it for down or up.
    void Normalise(bool Enabled);

private:
    template <class T>
    static bool Replace(T& Field, T Value)
    {
        if (Field == Value)
            return false;
        Field = Value;
        return true;
    }

    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FDragging = false;
    TButtonState FState = bsUp;
};

// Where a button of Width x Height counts a release as a click (the bottom edge included).
bool InsideButton(int X, int Y, int Width, int Height);

// Sends Message (WParam the group, LParam the button) to every control of Button's parent, Button
// too, so that the other buttons of the group hear that it went down.
void TellGroupDown(TControl* Button, unsigned Message, int GroupIndex);
