// tests/chart/core/teepanelhost.h: a chart panel whose scene is the test's: it paints its
// background and then what the test asks, and counts its frames and its invalidations.
#pragma once

#include "chart/core/teepanel.h"
#include "platform/rtl/classregistry.h"

#include <functional>

class TTestTeePanel : public TCustomTeePanelExtended {
public:
    explicit TTestTeePanel(TComponent* AOwner = nullptr) : TCustomTeePanelExtended(AOwner)
    {
        static const bool Done = [] {
            RegisterClass<TTestTeePanel>();
            return true;
        }();
        (void)Done;
    }

    void Invalidate() override
    {
        ++Invalidations;
        TCustomTeePanelExtended::Invalidate();
    }

    using TCustomTeePanelExtended::MouseDown;
    using TCustomTeePanelExtended::MouseMove;
    using TCustomTeePanelExtended::MouseUp;

    // Drawn after the background, in the frame's bounds.
    std::function<void(TTestTeePanel& Panel, const TRect& Bounds)> Scene;
    int Frames = 0;
    int Invalidations = 0;

protected:
    void InternalDraw(const TRect& Bounds) override
    {
        ++Frames;
        DrawPanelBackground(Bounds);
        if (Scene)
            Scene(*this, Bounds);
    }
};
