// The panel's listener part on its own: the order of a mouse event, and the hand cursor it
// registers when it starts.
#include "chart/core/panellisteners.h"
#include "chart/core/teecursor.h"
#include "platform/rtl/component.h"
#include "platform/ui/screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PanelListenersTest {

// Records each event the panel passes on. From inside the broadcast it can also cancel the mouse
// event or run FreePanel. FPart refers to the caller's pointer, so it reaches the part through
// Raw.
class TLog : public IChartEventSink {
public:
    TLog(std::vector<std::string>& Into, TPanelListeners*& Part) : FInto(Into), FPart(Part) {}
    void ReceiveChartEvent(TTeeEvent* Event) override
    {
        auto* Mouse = dynamic_cast<TTeeMouseEvent*>(Event);
        // Logs the mouse event's kind as a number, or -1 for an event that is not a mouse event.
        FInto.push_back("listener " + std::to_string(Mouse != nullptr ? Mouse->Event : -1));
        if (CancelNext)
            FPart->SetCancelMouse(true);
        if (FreePanel)
            FreePanel();
    }
    bool CancelNext = false;
    std::function<void()> FreePanel;

private:
    std::vector<std::string>& FInto;
    TPanelListeners*& FPart;
};

TEST(PanelListeners, AMouseEventClearsTheFlagRunsTheControlThenTheListeners)
{
    TComponent Panel(nullptr);
    auto Part = std::make_unique<TPanelListeners>(&Panel);
    TPanelListeners* Raw = Part.get();
    std::vector<std::string> Log;
    TLog First(Log, Raw), Second(Log, Raw);
    Part->Add(&First);
    Part->Add(&Second);
    Part->SetCancelMouse(true);
    // Mouse clears the cancel flag set just before, then runs the control callback, which
    // therefore logs "control", and only then runs the listeners.
    EXPECT_TRUE(Part->Mouse(meDown, mbLeft, TShiftState{}, 1, 2, [&] {
        Log.push_back(Part->CancelMouse() ? "control, flag set" : "control");
    }));
    EXPECT_EQ(Log, (std::vector<std::string>{"control", "listener 0", "listener 0"}));

    // A listener that cancels stops the event there.
    Log.clear();
    First.CancelNext = true;
    // First cancels, so Second never sees the event.
    EXPECT_TRUE(Part->Mouse(meUp, mbLeft, TShiftState{}, 1, 2, nullptr));
    EXPECT_EQ(Log, (std::vector<std::string>{"listener 1"}));

    // A listener that frees the panel's list ends the broadcast.
    Log.clear();
    First.CancelNext = false;
    First.FreePanel = [&] { Part.reset(); };
    // The reset destroys the part during the broadcast. Mouse, called through Raw, then returns
    // false without reaching Second.
    EXPECT_FALSE(Raw->Mouse(meMove, mbLeft, TShiftState{}, 1, 2, nullptr));
    EXPECT_EQ(Log, (std::vector<std::string>{"listener 2"}));
}

TEST(PanelListeners, StartingRegistersTheHandCursor)
{
    TComponent Panel(nullptr);
    TPanelListeners Part(&Panel);
    TCursor Cursor = crDefault;
    // Constructing Part registered the hand cursor under this name.
    EXPECT_TRUE(ChartIdentToCursor("crTeeHand", Cursor));
    EXPECT_EQ(Cursor, crTeeHand);
    // Screen can be null, so the cursor handle is checked only when there is one.
    if (Screen != nullptr) {
        EXPECT_NE(Screen->Cursors(crTeeHand), HCURSOR{});
    }
}

} // namespace PanelListenersTest
