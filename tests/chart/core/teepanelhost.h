// tests/chart/core/teepanelhost.h: a chart panel whose scene is the test's: it paints its
// background and then what the test asks, and counts its frames and its invalidations.
#pragma once

#include "chart/core/teepanel.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

#include <functional>
#include <string>
#include <vector>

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

// Every published property of Instance, and of the persistents it publishes, set to the value
// it has: the names of those whose setter invalidated the panel.
inline void SetEachToItself(TPersistent* Instance, TTestTeePanel& Panel, const std::string& Path,
                            std::vector<std::string>& Noisy, int Depth = 0)
{
    if (Depth > 6)
        return;
    for (const TPropInfo* Info : GetPropList(Instance)) {
        const std::string Name = Path + Info->Name;
        if (Info->Kind == tkClass) {
            if (auto* Nested = dynamic_cast<TPersistent*>(Info->GetObject(Instance)))
                if (dynamic_cast<TComponent*>(Nested) == nullptr)
                    SetEachToItself(Nested, Panel, Name + ".", Noisy, Depth + 1);
            continue;
        }
        if (Info->Kind == tkMethod || !Info->IsWritable())
            continue;
        const int Before = Panel.Invalidations;
        SetPropValue(Instance, Info, GetPropValue(Instance, Info));
        if (Panel.Invalidations != Before)
            Noisy.push_back(Name);
    }
}
