/*
 * Tests how a component hands an action to itself: ExecuteAction and UpdateAction reach the action
 * only when its HandlesTarget accepts that component, and they return whether it did. It also
 * checks that Execute and Update report whether an event is assigned and pass the action as
 * Sender. Finally it checks that an action drops its ActionComponent once that component is freed.
 */
#include "platform/rtl/action.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Handles the components named in Handled, and logs what it is asked to do.
class TLoggingAction : public TBasicAction {
public:
    using TBasicAction::TBasicAction;
    // Accepts only a TComponent whose Name equals Handled. The dynamic_cast yields null for any
    // other TObject, so such a target is refused rather than misread.
    bool HandlesTarget(TObject* Target) override
    {
        auto* Component = dynamic_cast<TComponent*>(Target);
        return Component != nullptr && Component->Name() == Handled;
    }
    void ExecuteTarget(TObject* Target) override
    {
        // Each call adds one entry to the log, so the final comparison shows exactly which calls
        // reached the action and in what order.
        Log.push_back("execute " + static_cast<TComponent*>(Target)->Name());
    }
    void UpdateTarget(TObject* Target) override
    {
        Log.push_back("update " + static_cast<TComponent*>(Target)->Name());
    }

    // The single component name this action accepts. It is empty until the test sets it.
    std::string Handled;
    std::vector<std::string> Log;
};

} // namespace

TEST(Action, AComponentCarriesOutOnlyTheActionsThatHandleIt)
{
    TComponent Owner(nullptr);
    // Grid, Edit and the action are created with Owner as their owner and are never deleted by the
    // test itself.
    auto* Grid = new TComponent(&Owner);
    Grid->SetName("Grid");
    auto* Edit = new TComponent(&Owner);
    Edit->SetName("Edit");
    auto* Action = new TLoggingAction(&Owner);
    Action->Handled = "Grid";

    // Grid is handled: execute and update both return true and each logs once.
    EXPECT_TRUE(Grid->ExecuteAction(Action));
    EXPECT_TRUE(Grid->UpdateAction(Action));
    // Edit is refused: both calls return false and log nothing.
    EXPECT_FALSE(Edit->ExecuteAction(Action));
    EXPECT_FALSE(Edit->UpdateAction(Action));
    // A null action is refused rather than dereferenced.
    EXPECT_FALSE(Grid->ExecuteAction(nullptr));
    EXPECT_EQ(Action->Log, (std::vector<std::string>{"execute Grid", "update Grid"}));

    // A plain TBasicAction handles no target, so a component refuses to execute it.
    TBasicAction Plain(nullptr);
    EXPECT_FALSE(Plain.HandlesTarget(Grid));
    EXPECT_FALSE(Grid->ExecuteAction(&Plain));
}

TEST(Action, ExecuteAndUpdateFireTheirEventsWhenAssigned)
{
    TBasicAction Action(nullptr);
    // With no event assigned, both calls report false.
    EXPECT_FALSE(Action.Execute());
    EXPECT_FALSE(Action.Update());

    std::vector<TObject*> Senders;
    Action.OnExecute = [&](TObject* Sender) { Senders.push_back(Sender); };
    Action.OnUpdate = [&](TObject* Sender) { Senders.push_back(Sender); };
    EXPECT_TRUE(Action.Execute());
    EXPECT_TRUE(Action.Update());
    // Both events receive the action itself as Sender.
    EXPECT_EQ(Senders, (std::vector<TObject*>{&Action, &Action}));
}

TEST(Action, TheActionComponentIsForgottenWhenItIsFreed)
{
    TBasicAction Action(nullptr);
    auto Button = std::make_unique<TComponent>(nullptr);
    Action.SetActionComponent(Button.get());
    EXPECT_EQ(Action.ActionComponent(), Button.get());
    // Freeing the component clears the action's pointer to it instead of leaving it dangling.
    Button.reset();
    EXPECT_EQ(Action.ActionComponent(), nullptr);
}
