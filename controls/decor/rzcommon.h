// controls/decor/rzcommon.h: what the raised label shares with its sibling controls: the text and
// frame styles, border, bevel and frame drawing, rotated fonts, and the one list of blinking
// controls that a single timer drives, so that they all change colour in step.
#pragma once

#include "platform/forms/control.h"
#include "platform/gfx/canvas.h"
#include "platform/loop/ttimer.h"
#include "platform/rtl/object.h"
#include "platform/rtl/sets.h"

#include "platform/rtl/types.h"
#include "platform/ui/messages.h"
#include <cmath>

#include <memory>
#include <vector>

enum TTextStyle { tsNormal, tsRaised, tsRecessed, tsShadow };
enum TFrameStyle {
    fsNone,
    fsFlat,
    fsGroove,
    fsBump,
    fsLowered,
    fsButtonDown,
    fsRaised,
    fsButtonUp,
    fsStatus,
    fsPopup
};

namespace rzcommon {

enum TSide { sdLeft, sdTop, sdRight, sdBottom };
using TSides = TSet<TSide>;
inline constexpr TSides AllSides{sdLeft, sdTop, sdRight, sdBottom};

// Rounds halves to the even neighbour, as the label's geometry does throughout.
inline int Rnd(double Value)
{
    return static_cast<int>(std::nearbyint(Value));
}

// The list asks each control whether it blinks (result 1 = yes) and tells a blinking one the new
// state (WParam 1 on, 0 off).
enum : UINT { CM_BLINKQUERY = CM_BASE + 100, CM_BLINKSTATE = CM_BASE + 101 };

// One-pixel lines on the chosen sides of Bounds, TopLeft on the left and top, BottomRight on the
// right and bottom; the rectangle inside them.
TRect DrawSides(TCanvas* Canvas, const TRect& Bounds, TColor TopLeft, TSides Sides,
                TColor BottomRight);
// Count nested rings of DrawSides; the rectangle inside the last.
TRect DrawBevel(TCanvas* Canvas, const TRect& Bounds, TColor TopLeft, TSides Sides, int Count,
                TColor BottomRight);
// A frame of Style in the system colours on the chosen sides; the rectangle inside it (1 pixel
// per side for the one-line styles, 2 for the others, unchanged for fsNone).
TRect DrawBorder(TCanvas* Canvas, const TRect& Bounds, TFrameStyle Style, TSides Sides);
// A copy of Font turned by Angle degrees (counter-clockwise), owned by the caller: weight bold or
// normal, orientation 0, the default character set.
std::unique_ptr<TFont> CreateRotatedFont(const TFont* Font, int Angle);

} // namespace rzcommon

// The controls that may blink and the one timer that switches them: on shows the blink colour
// for the on interval, off the normal colour for the off interval.
class TRzBlinkingControlsList : public TObject {
public:
    TRzBlinkingControlsList();
    ~TRzBlinkingControlsList() override;
    TRzBlinkingControlsList(const TRzBlinkingControlsList&) = delete;
    TRzBlinkingControlsList& operator=(const TRzBlinkingControlsList&) = delete;

    void AddControl(TControl* Control);
    void RemoveControl(TControl* Control);
    int Count() const { return static_cast<int>(FControls.size()); }
    // To be called when a control starts or stops blinking: the timer runs while one does.
    void BlinkingChanged();
    bool TimerRunning() const;
    bool BlinkState() const { return FBlinkState; }

    // Milliseconds; a new value takes effect at the next tick.
    Word BlinkIntervalOff = 500;
    Word BlinkIntervalOn = 500;

private:
    void TimerExpired(TObject* Sender);
    bool AnyBlinking() const;

    bool FBlinkState = true;
    std::unique_ptr<TTimer> FTimer;
    std::vector<TControl*> FControls; // not owned
};

namespace rzcommon {

// The program's list, or null while no control takes part.
TRzBlinkingControlsList* BlinkingControls();
// Adds Control, creating the list (and its timer) when there is none.
void JoinBlinkingControls(TControl* Control);
// Removes Control, freeing the list and its timer when it leaves the list empty.
void LeaveBlinkingControls(TControl* Control);

} // namespace rzcommon
