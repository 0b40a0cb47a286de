// desktop/pgtray95tip.h: shows a docked tray icon's tip in the hint window once the pointer has
// rested on the icon for the application's hint pause, and hides it when the pointer leaves.
#pragma once

#include "platform/forms/hintwindow.h"
#include "platform/rtl/component.h"
#include "platform/rtl/geometry.h"

#include <string>

class TTimer;

class TPGTrayTip : public TComponent {
public:
    // Takes over the notification area's tip hooks while it lives.
    explicit TPGTrayTip(TComponent* AOwner);
    ~TPGTrayTip() override;

    // The pointer came over the icon (Icon its bounds; empty: only the pointer is known).
    void Enter(const std::string& Tip, const TPoint& At, const TRect& Icon = TRect{});
    void Leave();
    // Whether the tip is up, and its text (tests).
    bool Showing() const;
    const std::string& Text() const { return FTip; }
    THintWindow* Window() const { return FWindow; }

private:
    void Show(TObject* Sender);

    TTimer* FTimer = nullptr;
    THintWindow* FWindow = nullptr;
    std::string FTip;
    TPoint FAt;
    TRect FIcon;
};

// Where a tip of that size goes for an icon at Icon with the pointer at At: below the icon, or
// above it where the work area has no room below (a tray on the bottom edge), starting at the
// pointer's column, inside the work area, and never over the icon, so never under the pointer
// (which would take the tip away at once). An empty Icon stands for the pointer alone.
TRect PlaceTrayTip(const TPoint& Size, const TPoint& At, const TRect& Icon, const TRect& Work);
