// dataaware/edit/wwdatetimecolors.h: TwwDateTimeColors, the six colours of a month calendar,
// kept by the calendar itself or by a date-time picker for the calendar it drops down. Each
// index is also the window's colour index (MCSC_), so a change goes straight to a calendar's
// window.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/object.h"

class TComponent;

class TwwDateTimeColors : public TPersistent {
public:
    // Colours reach a window only when the owner is a TwwMonthCalendar.
    explicit TwwDateTimeColors(TComponent* AOwner);

    // Copies the five published colours; anything but another TwwDateTimeColors raises.
    void Assign(const TPersistent* Source) override;

    TComponent* Owner() const { return FOwner; }

    TColor BackColor() const { return FColors[0]; }
    void SetBackColor(TColor Value) { SetColor(0, Value); }
    TColor TextColor() const { return FColors[1]; }
    void SetTextColor(TColor Value) { SetColor(1, Value); }
    TColor TitleBackColor() const { return FColors[2]; }
    void SetTitleBackColor(TColor Value) { SetColor(2, Value); }
    TColor TitleTextColor() const { return FColors[3]; }
    void SetTitleTextColor(TColor Value) { SetColor(3, Value); }
    TColor MonthBackColor() const { return FColors[4]; }
    void SetMonthBackColor(TColor Value) { SetColor(4, Value); }
    TColor TrailingTextColor() const { return FColors[5]; }
    void SetTrailingTextColor(TColor Value) { SetColor(5, Value); }

    TColor Color(int Index) const { return FColors[Index]; }
    // Sends the colour (as RGB) to the owning calendar's window, making it if needed, then
    // stores it.
    void SetColor(int Index, TColor Value);
    // Every colour to the owning calendar's window (a new window).
    void ApplyAll();

private:
    TComponent* FOwner;
    TColor FColors[6];
};
