// A chart panel's listeners: order, the cancel-mouse flag, and what happens when a listener
// removes another, adds one or frees the panel in the middle of a broadcast.
#include "chart/core/teeevents.h"
#include "chart/core/teelisteners.h"
#include "platform/rtl/component.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TeeListenersTest {

// What the panel keeps: its listeners, freed with it.
class TListeningPanel : public TComponent {
public:
    // The listener list is created with this panel as its owner, and every event it sends carries
    // the panel as Sender, as the order test checks.
    explicit TListeningPanel(TComponent* AOwner)
        : TComponent(AOwner), Listeners(std::make_unique<TTeeEventListeners>(this))
    {
    }
    // Destroying is called while Listeners still exists. A panel in that state sends nothing, as
    // APanelBeingDestroyedSendsNothing shows.
    ~TListeningPanel() override { Destroying(); }
    std::unique_ptr<TTeeEventListeners> Listeners;
};

// Writes its name into Log on every event, then runs Action.
class TRecorder : public IChartEventSink {
public:
    // Log is held by reference and shared by every recorder of a fixture, so it must outlive them.
    // The tests read the order of calls from it.
    TRecorder(std::string AName, std::string& ALog) : Name(std::move(AName)), Log(ALog) {}
    void ReceiveChartEvent(TTeeEvent* Event) override
    {
        Log += Name;
        LastSender = Event->Sender;
        // A mouse event is copied whole so that its fields can still be checked after the
        // broadcast.
        if (auto Mouse = dynamic_cast<TTeeMouseEvent*>(Event))
            LastMouse = *Mouse;
        // Action lets a test change the list or the panel from inside a broadcast.
        if (Action)
            Action(Event);
    }
    std::string Name;
    std::string& Log;
    std::function<void(TTeeEvent*)> Action;
    TComponent* LastSender = nullptr;
    TTeeMouseEvent LastMouse;
};

struct TFixture {
    TFixture() : Panel(std::make_unique<TListeningPanel>(nullptr))
    {
        // Recorders a to d are added in order and take indexes 0 to 3.
        for (const char* Name : {"a", "b", "c", "d"})
            Recorders.push_back(std::make_unique<TRecorder>(Name, Log));
        for (auto& Recorder : Recorders)
            List().Add(Recorder.get());
    }
    TTeeEventListeners& List() { return *Panel->Listeners; }
    TRecorder& R(int Index) { return *Recorders[static_cast<std::size_t>(Index)]; }
    bool SendView3D()
    {
        TTeeView3DEvent Event;
        return List().Broadcast(&Event);
    }

    // Log is declared first, so it is destroyed last, after the recorders that write into it.
    std::string Log;
    std::unique_ptr<TListeningPanel> Panel;
    std::vector<std::unique_ptr<TRecorder>> Recorders;
};

TEST(TeeListeners, AddRemoveAndGet)
{
    std::string Log;
    TListeningPanel Panel(nullptr);
    TTeeEventListeners& List = *Panel.Listeners;
    TRecorder A("a", Log);
    TRecorder B("b", Log);
    TRecorder Stranger("s", Log);
    EXPECT_EQ(List.Add(&A), 0);
    EXPECT_EQ(List.Add(&B), 1);
    // A null listener is refused with -1 and not counted.
    EXPECT_EQ(List.Add(nullptr), -1);
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Get(1), &B);
    EXPECT_EQ(List.Get(2), nullptr);
    EXPECT_EQ(List.Get(-1), nullptr);
    // One never added: -1 and the list as it was.
    EXPECT_EQ(List.Remove(&Stranger), -1);
    EXPECT_EQ(List.Count(), 2);
    // Remove returns the index the listener had, and the later listeners move down by one.
    EXPECT_EQ(List.Remove(&A), 0);
    EXPECT_EQ(List.Get(0), &B);
    EXPECT_EQ(List.Remove(&A), -1);
    EXPECT_EQ(List.Remove(&B), 0);
    EXPECT_EQ(List.Count(), 0);
    // A panel without listeners sends nothing and raises nothing.
    TTeeView3DEvent Event;
    EXPECT_TRUE(List.Broadcast(&Event));
    EXPECT_TRUE(List.BroadcastMouseEvent(meDown, mbLeft, {}, 1, 2));
    EXPECT_EQ(Log, "");
}

TEST(TeeListeners, EveryListenerGetsTheEventInOrderFromThePanel)
{
    TFixture F;
    // With no one cancelling, the mouse broadcast returns true and reaches all four listeners in
    // the order they were added.
    EXPECT_TRUE(F.List().BroadcastMouseEvent(meUp, mbRight, TShiftState{ssShift}, 17, 23));
    EXPECT_EQ(F.Log, "abcd");
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(F.R(I).LastSender, F.Panel.get());
        EXPECT_EQ(F.R(I).LastMouse.Event, meUp);
        EXPECT_EQ(F.R(I).LastMouse.Button, mbRight);
        EXPECT_EQ(F.R(I).LastMouse.Shift, TShiftState{ssShift});
        EXPECT_EQ(F.R(I).LastMouse.X, 17);
        EXPECT_EQ(F.R(I).LastMouse.Y, 23);
    }
}

TEST(TeeListeners, TheCancelFlagStopsMouseEventsOnly)
{
    TFixture F;
    F.R(1).Action = [&](TTeeEvent*) { F.List().SetCancelMouse(true); };
    EXPECT_TRUE(F.List().BroadcastMouseEvent(meDown, mbLeft, {}, 0, 0));
    // b sets the flag, so c and d miss this mouse event, and the flag stays set after the
    // broadcast ends.
    EXPECT_EQ(F.Log, "ab");
    EXPECT_TRUE(F.List().CancelMouse());
    F.Log.clear();
    // Set before the event: the first listener still gets it.
    EXPECT_TRUE(F.List().BroadcastMouseEvent(meMove, mbLeft, {}, 0, 0));
    // The flag is checked after each listener, so a alone ran.
    EXPECT_EQ(F.Log, "a");
    F.Log.clear();
    // A non-mouse event ignores the flag.
    EXPECT_TRUE(F.SendView3D());
    EXPECT_EQ(F.Log, "abcd");
}

TEST(TeeListeners, AListenerRemovedDuringABroadcastIsNotCalledAfterwards)
{
    // Listener Remover takes out the listeners named in Removed while it is called.
    const struct {
        int Remover;
        std::vector<int> Removed;
        const char* Expected;
        const char* Next;
    } Cases[] = {
        {0, {1}, "acd", "acd"},        // the next one
        {0, {3}, "abc", "abc"},        // the last one
        {2, {0}, "abcd", "bcd"},       // one already called
        {1, {1}, "abcd", "acd"},       // itself
        {1, {0, 1}, "abcd", "cd"},     // one before and itself
        {1, {2, 3}, "ab", "ab"},       // all after it
        {3, {0, 1, 2, 3}, "abcd", ""}, // everyone, last
        {0, {0, 1, 2, 3}, "a", ""},    // everyone, first
        {1, {3, 0}, "abc", "bc"},
    };
    // For example, in {1, {3, 0}} b removes d and then a. c still runs and d does not, giving abc,
    // and the next broadcast reaches only b and c. Removing a listener that was already called
    // changes only later broadcasts.
    for (const auto& Case : Cases) {
        TFixture F;
        F.R(Case.Remover).Action = [&](TTeeEvent*) {
            for (int Index : Case.Removed)
                F.List().Remove(&F.R(Index));
        };
        EXPECT_TRUE(F.SendView3D());
        EXPECT_EQ(F.Log, Case.Expected) << "removed by " << Case.Remover;
        // The Action is dropped before the second broadcast, so nothing more is removed.
        F.R(Case.Remover).Action = nullptr;
        F.Log.clear();
        F.SendView3D();
        EXPECT_EQ(F.Log, Case.Next) << "removed by " << Case.Remover;
    }
}

TEST(TeeListeners, AListenerAddedDuringABroadcastWaitsForTheNext)
{
    TFixture F;
    TRecorder Late("e", F.Log);
    F.R(1).Action = [&](TTeeEvent*) {
        F.List().Add(&Late);
        // Clearing its own Action means Late is added only once.
        F.R(1).Action = nullptr;
    };
    F.SendView3D();
    // Late, added during the broadcast, is not reached by that broadcast.
    EXPECT_EQ(F.Log, "abcd");
    F.Log.clear();
    F.SendView3D();
    EXPECT_EQ(F.Log, "abcde");
}

TEST(TeeListeners, ANestedBroadcastAndItsRemovalsKeepTheOuterOneInStep)
{
    TFixture F;
    int Depth = 0;
    F.R(1).Action = [&](TTeeEvent*) {
        // Depth keeps b from nesting more than once: on the inner call it returns at once.
        if (Depth++ > 0)
            return;
        F.Log += "(";
        F.SendView3D();
        F.Log += ")";
    };
    F.R(2).Action = [&](TTeeEvent*) { F.List().Remove(&F.R(3)); };
    // Trace: the outer broadcast reaches a and b. The inner one reaches a, b and c, and c removes
    // d. The outer one resumes with c and skips d.
    F.SendView3D();
    // The inner broadcast removes d, which the outer one then skips too.
    EXPECT_EQ(F.Log, "ab(abc)c");
}

TEST(TeeListeners, APanelFreedDuringABroadcastEndsIt)
{
    for (int Freer = 0; Freer < 4; ++Freer) {
        TFixture F;
        // Freeing the panel frees the listener list in the middle of its own broadcast.
        F.R(Freer).Action = [&](TTeeEvent*) { F.Panel.reset(); };
        // The broadcast returns false and stops right after the listener that freed the panel.
        EXPECT_FALSE(F.List().BroadcastMouseEvent(meDown, mbLeft, {}, 1, 1));
        EXPECT_EQ(F.Log, std::string("abcd").substr(0, static_cast<std::size_t>(Freer) + 1));
        EXPECT_EQ(F.Panel, nullptr);
    }
}

TEST(TeeListeners, APanelBeingDestroyedSendsNothing)
{
    TFixture F;
    // This marks the panel as being destroyed without freeing it.
    F.R(0).Action = [&](TTeeEvent*) { F.Panel->Destroying(); };
    EXPECT_TRUE(F.SendView3D());
    // Once the panel is marked, the current broadcast stops after a. Later broadcasts send nothing
    // but still return true.
    EXPECT_EQ(F.Log, "a");
    F.Log.clear();
    EXPECT_TRUE(F.SendView3D());
    EXPECT_EQ(F.Log, "");
}

TEST(TeeListeners, AListenerThatRaisesLeavesTheListWhole)
{
    TFixture F;
    F.R(1).Action = [](TTeeEvent*) { throw Exception("listener failed"); };
    // The exception leaves the broadcast after b, so c and d are not reached.
    EXPECT_THROW(F.List().BroadcastMouseEvent(meDown, mbLeft, {}, 0, 0), Exception);
    EXPECT_EQ(F.Log, "ab");
    F.R(1).Action = nullptr;
    // a is still at index 0, so the list kept its entries and their order through the throw.
    EXPECT_EQ(F.List().Remove(&F.R(0)), 0);
    F.Log.clear();
    EXPECT_TRUE(F.SendView3D());
    EXPECT_EQ(F.Log, "bcd");
}

} // namespace TeeListenersTest
