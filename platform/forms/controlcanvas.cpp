/*
 * Gives a control a canvas over a device context in one of two ways: SetHandle hands it a painting
 * context, or Prepare fetches one. Prepare takes the control's own window context or, for a
 * control without a window, a sub-context of its parent's cut to its bounds. Fetched contexts are
 * listed process-wide so FreeDeviceContexts can release them all at once. FreeHandle leaves that
 * list and releases the contexts, and it runs before a new control or handle is set and on
 * destruction.
 */
#include "platform/forms/controlcanvas.h"

#include "platform/forms/wincontrol.h"
#include "platform/ui/windowdc.h"

#include <algorithm>
#include <vector>

namespace {

// The canvases holding a device context outside painting, for FreeDeviceContexts.
std::vector<TControlCanvas*>& HeldCanvases()
{
    // Never freed, as the window objects are (windowstate.cpp): windows go as the process ends.
    static std::vector<TControlCanvas*>& List = *new std::vector<TControlCanvas*>;
    return List;
}

} // namespace

void FreeDeviceContexts()
{
    // Copied, because each FreeHandle erases its canvas from the list being walked.
    const auto Held = HeldCanvases();
    for (TControlCanvas* Canvas : Held)
        Canvas->FreeHandle();
}

TControlCanvas::TControlCanvas()
{
    OnChange = [this](TObject*) { Drawn(); };
}

TControlCanvas::~TControlCanvas()
{
    FreeHandle();
}

void TControlCanvas::SetControl(TControl* Value)
{
    FreeHandle();
    FControl = Value;
}

void TControlCanvas::SetHandle(HDC DC)
{
    FreeHandle();
    FPainting = DC != nullptr;
    SetDevice(DC != nullptr ? DC->Device() : nullptr);
    if (DC == nullptr)
        return;
    TRegion Clip;
    // The clip region is copied only when GetClipRgn reports one (1), and the origins only in
    // MM_TEXT mapping.
    if (DC->GetClipRgn(Clip) == 1)
        SelectClipRgn(&Clip);
    if (DC->MapMode() == MM_TEXT) {
        SetWindowOrgEx(DC->WindowOrg().X, DC->WindowOrg().Y);
        SetViewportOrgEx(DC->ViewportOrg().X, DC->ViewportOrg().Y);
    }
}

void TControlCanvas::Prepare()
{
    // Nothing to do while painting, while a context is already held, or without a control.
    if (FPainting || FOwnDC != nullptr || FControl == nullptr)
        return;
    if (auto* Win = dynamic_cast<TWinControl*>(FControl)) {
        if (!Win->HandleAllocated())
            return;
        FOwnDC = GetDC(Win->Handle());
        if (FOwnDC != nullptr)
            SetDevice(FOwnDC->Device());
    } else if (FControl->Parent() != nullptr && FControl->Parent()->HandleAllocated()) {
        FOwnDC = GetDC(FControl->Parent()->Handle());
        if (FOwnDC != nullptr)
            FSubDC = GetSubDC(FOwnDC, FControl->BoundsRect());
        if (FSubDC != nullptr)
            SetDevice(FSubDC->Device());
    }
    // Neither path gave a device, for example a parent context with no sub-context, so whatever
    // was fetched is released.
    if (Device() == nullptr) {
        FreeHandle();
        return;
    }
    TRegion Clip;
    if ((FSubDC != nullptr ? FSubDC : FOwnDC)->GetClipRgn(Clip) == 1)
        SelectClipRgn(&Clip);
    // Listed only once a device is in place.
    HeldCanvases().push_back(this);
}

void TControlCanvas::FreeHandle()
{
    if (FOwnDC == nullptr && !FPainting)
        return;
    auto& Held = HeldCanvases();
    Held.erase(std::remove(Held.begin(), Held.end(), this), Held.end());
    SetDevice(nullptr);
    FPainting = false;
    // The sub-context goes before the context it was cut from.
    if (FSubDC != nullptr)
        ReleaseDC(0, FSubDC);
    if (FOwnDC != nullptr)
        ReleaseDC(0, FOwnDC);
    FSubDC = nullptr;
    FOwnDC = nullptr;
}

void TControlCanvas::Drawn()
{
    if (FOwnDC != nullptr)
        FlushDC(FOwnDC);
}
