// desktop/pgtray95tip.cpp: the tray icon's tip in the hint window.
#include "desktop/pgtray95tip.h"

#include "platform/loop/ttimer.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"
#include "platform/ui/shellnotify.h"
#include "platform/ui/window.h"

#include <algorithm>

TPGTrayTip::TPGTrayTip(TComponent* AOwner) : TComponent(AOwner)
{
    FTimer = new TTimer(this);
    FTimer->SetEnabled(false);
    FTimer->OnTimer = [this](TObject* S) { Show(S); };
    // A HintWindowClass that has been set chooses the window class; otherwise a plain THintWindow
    // is used.
    FWindow = HintWindowClass != nullptr ? HintWindowClass(this) : new THintWindow(this);
    NotifyTipHooks().Enter = [this](const std::string& Tip, const TPoint& At, const TRect& Icon) {
        Enter(Tip, At, Icon);
    };
    NotifyTipHooks().Leave = [this] { Leave(); };
}

TPGTrayTip::~TPGTrayTip()
{
    // The hooks are reset wholesale, so after this tip is gone, pointer entries reach no tip.
    NotifyTipHooks() = TNotifyTipHooks();
}

// Each call restarts the wait, so a pointer that moves over the icon puts the tip off by another
// full pause. An empty tip is stored but starts no wait.
void TPGTrayTip::Enter(const std::string& Tip, const TPoint& At, const TRect& Icon)
{
    FTip = Tip;
    FAt = At;
    FIcon = Icon;
    FTimer->SetEnabled(false);
    if (Tip.empty())
        return;
    const int Pause = Application != nullptr ? Application->HintPause() : 500;
    // A pause of zero or less becomes 1 ms, so the tip comes up at once.
    FTimer->SetInterval(static_cast<Cardinal>(Pause > 0 ? Pause : 1));
    FTimer->SetEnabled(true);
}

void TPGTrayTip::Leave()
{
    FTimer->SetEnabled(false);
    if (FWindow->HandleAllocated())
        ShowWindow(FWindow->Handle(), SW_HIDE);
}

void TPGTrayTip::Show(TObject*)
{
    FTimer->SetEnabled(false);
    // The text wraps at 300 pixels.
    const TRect Text = FWindow->CalcHintRect(300, FTip, nullptr);
    // ActivateHint adds its frame's 4 pixels below the text.
    const TPoint Size{Text.Width(), Text.Height() + 4};
    const TRect Work = Screen != nullptr ? Screen->WorkAreaRect() : TRect{0, 0, 1 << 16, 1 << 16};
    TRect R = PlaceTrayTip(Size, FAt, FIcon, Work);
    // The frame's 4 pixels come off here because ActivateHint adds them back, so the window ends
    // exactly where it was placed.
    R.Bottom -= 4;
    FWindow->ActivateHint(R, FTip);
}

// Size 100x20, Icon {500,740,516,756}, pointer (505,745), Work {0,0,1024,768}: Left is 505. Below
// would run to 778 and pass 768, so Top is 740-2-20=718, giving {505,718,605,738}.
TRect PlaceTrayTip(const TPoint& Size, const TPoint& At, const TRect& Icon, const TRect& Work)
{
    // Where the pointer alone is known, clear of the pointer's own picture below it.
    const bool Known = Icon.Right > Icon.Left && Icon.Bottom > Icon.Top;
    const TRect Keep = Known ? Icon : TRect{At.X, At.Y - 1, At.X + 1, At.Y + 20};
    constexpr int Gap = 2;
    const int Left = std::max(Work.Left, std::min(At.X, Work.Right - Size.X));
    const int Below = Keep.Bottom + Gap;
    const int Above = Keep.Top - Gap - Size.Y;
    int Top = Below;
    if (Below + Size.Y > Work.Bottom)
        // No room below: above, or as high as the work area allows.
        Top = Above >= Work.Top ? Above : std::max(Work.Top, Work.Bottom - Size.Y);
    return TRect{Left, Top, Left + Size.X, Top + Size.Y};
}

bool TPGTrayTip::Showing() const
{
    return FWindow->HandleAllocated() && IsWindowVisible(FWindow->Handle());
}
