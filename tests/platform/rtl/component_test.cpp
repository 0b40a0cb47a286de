/*
 * Tests TComponent: freeing order between owners and what they own, insertion and removal notices
 * to an owner and its siblings, free-notification links across owners, name validity and
 * case-insensitive uniqueness, component indexes, loading and designing state, and Tag. TProbe
 * writes each notification it receives into a shared TLog as "<receiver> +<subject>" or
 * "<receiver> -<subject>", adding " destroying" when the receiver is itself being destroyed, and
 * writes "free <name>" when it is freed. Most tests compare that log's exact order. TProbe's
 * Notification also clears Link on removal, so tests can check that no pointer to a freed
 * component survives.
 */
#include "platform/rtl/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// Logs its notifications and its freeing; Link is a reference cleared by Notification.
class TProbe : public TComponent {
public:
    // SetName runs only after the base constructor has inserted the probe into its owner, so
    // insertion notices show an empty name, as in "Function +".
    TProbe(TComponent* AOwner, const std::string& AName, TLog* ALog) : TComponent(AOwner), Log(ALog)
    {
        SetName(AName);
    }
    // The destructor body logs before the base destructor runs, so "free X" appears before
    // anything X owns is freed.
    ~TProbe() override
    {
        if (Log != nullptr)
            Log->push_back("free " + Name());
    }

    TComponent* Link = nullptr;
    // When false, the inherited Notification is skipped; tests use this to show that unlinking
    // still happens without it.
    bool CallsInherited = true;

    // Both remembers the target and asks it for a notice when it is freed; a removal notice then
    // clears Link in Notification.
    void LinkTo(TComponent* Other)
    {
        Link = Other;
        Other->FreeNotification(this);
    }
    using TComponent::SetDesigning;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        if (CallsInherited)
            TComponent::Notification(AComponent, Operation);
        // Notices about the probe itself are not logged. A probe with a null Log logs nothing.
        if (Log != nullptr && AComponent != this)
            Log->push_back(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name() +
                           (ComponentState().Contains(csDestroying) ? " destroying" : ""));
        if (Operation == opRemove && AComponent == Link)
            Link = nullptr;
    }
    void Loaded() override
    {
        TComponent::Loaded();
        if (Log != nullptr)
            Log->push_back("loaded " + Name());
    }

private:
    TLog* Log;
};

// A probe whose class reacts only to components linked to it.
class TPartnerProbe : public TProbe {
public:
    TPartnerProbe(TComponent* AOwner, const std::string& AName, TLog* ALog)
        : TProbe(AOwner, AName, ALog)
    {
        HearOnlyOfPartners();
    }
};

} // namespace

// The form has no log, and clearing the log after construction drops the insertion notices. Panel,
// inserted last, is freed first. Both Inner and A carry " destroying", so each owned component is
// already marked as destroying when Panel is removed.
TEST(Component, OwnerFreesWhatItOwnsLastFirst)
{
    TLog Log;
    auto Form = new TProbe(nullptr, "Form", nullptr);
    new TProbe(Form, "A", &Log);
    auto Panel = new TProbe(Form, "Panel", &Log);
    new TProbe(Panel, "Inner", &Log);
    ASSERT_EQ(Form->ComponentCount(), 2);
    Log.clear();
    delete Form;
    // The panel goes first; what it owns hears of it, and is freed after the panel's own
    // destructor has run.
    EXPECT_EQ(Log, (TLog{"Inner -Panel destroying", "A -Panel destroying", "free Panel",
                         "free Inner", "free A"}));
}

// Only the form logs here, so the log holds only its notice about A. B then moves to index 0, and
// freeing the form frees B exactly once.
TEST(Component, ComponentFreedFirstLeavesItsOwner)
{
    TLog Log;
    auto Form = new TProbe(nullptr, "Form", &Log);
    auto A = new TProbe(Form, "A", nullptr);
    auto B = new TProbe(Form, "B", nullptr);
    Log.clear();
    delete A;
    EXPECT_EQ(Log, (TLog{"Form -A"}));
    ASSERT_EQ(Form->ComponentCount(), 1);
    EXPECT_EQ(Form->Components(0), B);
    EXPECT_EQ(Form->FindComponent("A"), nullptr);
    EXPECT_EQ(B->ComponentIndex(), 0);
    delete Form; // frees B only once
}

// The sibling A is told before the owner, both for insertion and for removal, and removal leaves B
// with no owner.
TEST(Component, InsertionAndRemovalReachTheOwnerAndEverySibling)
{
    TLog Log;
    TProbe Form(nullptr, "Form", &Log);
    new TProbe(&Form, "A", &Log);
    auto B = new TProbe(nullptr, "B", &Log);
    Log.clear();
    Form.InsertComponent(B);
    EXPECT_EQ(Log, (TLog{"A +B", "Form +B"}));
    Log.clear();
    Form.RemoveComponent(B);
    EXPECT_EQ(Log, (TLog{"A -B", "Form -B"}));
    EXPECT_EQ(B->Owner(), nullptr);
    delete B;
}

TEST(Component, InsertingAnOwnedComponentMovesIt)
{
    TLog Log;
    TProbe First(nullptr, "First", &Log);
    TProbe Second(nullptr, "Second", &Log);
    auto A = new TProbe(&First, "A", nullptr);
    Log.clear();
    // The old owner hears of the removal before the new owner hears of the insertion.
    Second.InsertComponent(A);
    EXPECT_EQ(Log, (TLog{"First -A", "Second +A"}));
    EXPECT_EQ(A->Owner(), &Second);
    EXPECT_EQ(First.ComponentCount(), 0);
    EXPECT_EQ(Second.ComponentCount(), 1);
}

TEST(Component, AnOwnerChainCannotLoop)
{
    TComponent Root(nullptr);
    auto Child = new TComponent(&Root);
    // Taking in one's own owner, or oneself, would form a loop, so both calls throw and Child
    // stays with Root.
    EXPECT_THROW(Child->InsertComponent(&Root), EComponentError);
    EXPECT_THROW(Child->InsertComponent(Child), EComponentError);
    EXPECT_EQ(Child->Owner(), &Root);
}

// Socket and Dialer have different owners, so only the free notification set up by LinkTo tells
// Socket that Dialer is gone.
TEST(Component, FreeNotificationClearsAReferenceAcrossOwners)
{
    TLog Log;
    auto FormA = new TProbe(nullptr, "FormA", nullptr);
    auto FormB = new TProbe(nullptr, "FormB", nullptr);
    auto Socket = new TProbe(FormA, "Socket", &Log);
    auto Dialer = new TProbe(FormB, "Dialer", nullptr);
    Socket->LinkTo(Dialer);
    delete FormB; // frees the dialer
    EXPECT_EQ(Socket->Link, nullptr);
    EXPECT_EQ(Log, (TLog{"Socket -Dialer"}));
    delete FormA;
}

TEST(Component, EitherSideFreedFirstLeavesNoDanglingLink)
{
    // Each way round: the survivor must not be told about, or keep, the freed one.
    for (bool FreeHolderFirst : {true, false}) {
        TLog Log;
        auto Holder = new TProbe(nullptr, "Holder", &Log);
        auto Target = new TProbe(nullptr, "Target", &Log);
        Holder->LinkTo(Target);
        Target->LinkTo(Holder);
        if (FreeHolderFirst) {
            delete Holder;
            EXPECT_EQ(Target->Link, nullptr);
            delete Target;
            EXPECT_EQ(Log, (TLog{"free Holder", "Target -Holder", "free Target"}));
        } else {
            delete Target;
            EXPECT_EQ(Holder->Link, nullptr);
            delete Holder;
            EXPECT_EQ(Log, (TLog{"free Target", "Holder -Target", "free Holder"}));
        }
    }
}

// The base must forget the freed target even though Holder's override never calls the inherited
// Notification; otherwise freeing Holder would notify a freed object.
TEST(Component, PartnerThatSkipsTheInheritedNotificationIsStillUnlinked)
{
    TLog Log;
    auto Holder = new TProbe(nullptr, "Holder", &Log);
    Holder->CallsInherited = false;
    auto Target = new TProbe(nullptr, "Target", &Log);
    Holder->LinkTo(Target);
    delete Target;
    delete Holder; // must not tell the freed target
    EXPECT_EQ(Log, (TLog{"free Target", "Holder -Target", "free Holder"}));
}

// After RemoveFreeNotification the holder is no longer told, so nothing is logged.
TEST(Component, RemovedFreeNotificationIsNotDelivered)
{
    TLog Log;
    TProbe Holder(nullptr, "Holder", &Log);
    auto Target = new TProbe(nullptr, "Target", nullptr);
    Target->FreeNotification(&Holder);
    Target->RemoveFreeNotification(&Holder);
    delete Target;
    EXPECT_TRUE(Log.empty());
}

// Grid could hear of Source both as a sibling and through the link, but exactly one notice must
// arrive.
TEST(Component, SiblingWithAFreeNotificationHearsOnce)
{
    // Through the owner and through the link, whether or not the handler calls the inherited one.
    for (bool CallsInherited : {true, false}) {
        TLog Log;
        TProbe Form(nullptr, "Form", nullptr);
        auto Grid = new TProbe(&Form, "Grid", &Log);
        Grid->CallsInherited = CallsInherited;
        auto Source = new TProbe(&Form, "Source", nullptr);
        Grid->LinkTo(Source);
        Log.clear();
        delete Source;
        EXPECT_EQ(Log, (TLog{"Grid -Source"}));
        EXPECT_EQ(Grid->Link, nullptr);
    }
}

TEST(Component, LinkOutlivesAChangeOfOwner)
{
    TLog Log;
    auto Form = new TProbe(nullptr, "Form", nullptr);
    auto Grid = new TProbe(Form, "Grid", &Log);
    // The grid leaves the form and still hears when the menu is freed with it.
    auto Menu = new TProbe(Form, "Menu", nullptr);
    Grid->LinkTo(Menu);
    // Once removed, Grid has no owner and must be freed by the test itself.
    Form->RemoveComponent(Grid);
    EXPECT_EQ(Grid->Link, Menu);
    Log.clear();
    delete Form;
    EXPECT_EQ(Log, (TLog{"Grid -Menu"}));
    EXPECT_EQ(Grid->Link, nullptr);
    delete Grid;
}

// B, inserted last, is freed first, and A hears of its removal. Unlike freeing the owner, the
// notice carries no " destroying".
TEST(Component, DestroyComponentsFreesEverythingOwned)
{
    TLog Log;
    TProbe Form(nullptr, "Form", nullptr);
    new TProbe(&Form, "A", &Log);
    new TProbe(&Form, "B", &Log);
    Log.clear();
    Form.DestroyComponents();
    EXPECT_EQ(Form.ComponentCount(), 0);
    EXPECT_EQ(Log, (TLog{"A -B", "free B", "free A"}));
}

TEST(Component, NamesMustBeIdentifiersOrEmpty)
{
    struct TCase {
        std::string Name;
        bool Valid;
    };
    // A valid name is empty or starts with a letter or underscore followed by letters, digits or
    // underscores; any other byte, including non-ASCII ones, is rejected. A rejected name leaves
    // the old name in place.
    const std::vector<TCase> Cases = {
        {"Button1", true},  {"_x", true},   {"frmMain", true}, {"", true},     {"1Button", false},
        {"my name", false}, {"a.b", false}, {"é", false},      {"a-b", false},
    };
    for (const auto& Case : Cases) {
        TComponent Component(nullptr);
        if (Case.Valid) {
            EXPECT_NO_THROW(Component.SetName(Case.Name)) << Case.Name;
            EXPECT_EQ(Component.Name(), Case.Name);
        } else {
            try {
                Component.SetName(Case.Name);
                ADD_FAILURE() << "accepted " << Case.Name;
            } catch (const EComponentError& E) {
                EXPECT_EQ(E.Message(), "'" + Case.Name + "' is not a valid component name");
            }
            EXPECT_EQ(Component.Name(), "");
        }
    }
}

// Names are compared without regard to case among the components of one owner. Renaming a
// component to a different case of its own name is allowed, and several components may stay
// unnamed. Inserting a stranger whose name clashes throws and leaves the stranger without an
// owner.
TEST(Component, NameIsUniqueAmongTheOwnersComponents)
{
    TComponent Form(nullptr);
    auto First = new TComponent(&Form);
    auto Second = new TComponent(&Form);
    First->SetName("Button1");
    try {
        Second->SetName("BUTTON1");
        FAIL() << "no exception";
    } catch (const EComponentError& E) {
        EXPECT_EQ(E.Message(), "A component named BUTTON1 already exists");
    }
    EXPECT_EQ(Second->Name(), "");
    First->SetName("button1"); // a change of case only
    EXPECT_EQ(First->Name(), "button1");
    new TComponent(&Form); // several unnamed components are fine

    auto Stranger = new TComponent(nullptr);
    Stranger->SetName("Button1");
    EXPECT_THROW(Form.InsertComponent(Stranger), EComponentError);
    EXPECT_EQ(Stranger->Owner(), nullptr);
    delete Stranger;
}

// Renaming frees the old name for others, moving a component moves its name to the new owner's
// lookup, and freeing it removes the name.
TEST(Component, NamesFollowRenamesAndRemovals)
{
    TComponent Form(nullptr);
    auto Edit = new TComponent(&Form);
    Edit->SetName("One");
    Edit->SetName("Two");
    EXPECT_EQ(Form.FindComponent("one"), nullptr);
    EXPECT_EQ(Form.FindComponent("TWO"), Edit);
    auto Other = new TComponent(&Form);
    Other->SetName("ONE"); // the old name is free again
    EXPECT_THROW(Other->SetName("two"), EComponentError);
    TComponent Dialog(nullptr);
    Dialog.InsertComponent(Edit);
    EXPECT_EQ(Form.FindComponent("Two"), nullptr);
    EXPECT_EQ(Dialog.FindComponent("Two"), Edit);
    Other->SetName("Two");
    delete Edit;
    EXPECT_EQ(Dialog.FindComponent("Two"), nullptr);
    EXPECT_EQ(Form.FindComponent("Two"), Other);
}

TEST(Component, AComponentOfPartnersOnlyHearsOfItsPartnersAndForWhatItOwns)
{
    TLog Log;
    TProbe Form(nullptr, "Form", nullptr);
    auto Series = new TPartnerProbe(&Form, "Series", &Log);
    auto Source = new TProbe(&Form, "Source", nullptr);
    auto Moved = new TProbe(&Form, "Moved", nullptr);
    Series->LinkTo(Source);
    Series->LinkTo(Moved);
    // Inserting and freeing an unlinked sibling produces nothing in Series' log.
    delete new TProbe(&Form, "Other", nullptr);
    EXPECT_EQ(Log, TLog{});
    // A partner leaving its owner and one freed are heard, each once.
    Form.RemoveComponent(Moved);
    delete Source;
    EXPECT_EQ(Log, (TLog{"Series -Moved", "Series -Source"}));
    delete Moved;
    // While it owns components they hear of everything their owner's owner does.
    new TProbe(Series, "Function", &Log);
    Log.clear();
    delete new TProbe(&Form, "Last", nullptr); // named once inserted
    // The owned Function hears before Series, both of the insertion and of the removal of Last.
    EXPECT_EQ(Log, (TLog{"Function +", "Series +", "Function -Last", "Series -Last"}));
}

TEST(Component, FindComponentIgnoresCase)
{
    TComponent Form(nullptr);
    auto Edit = new TComponent(&Form);
    Edit->SetName("edtServer");
    new TComponent(&Form);
    EXPECT_EQ(Form.FindComponent("EDTSERVER"), Edit);
    EXPECT_EQ(Form.FindComponent("edtServer"), Edit);
    EXPECT_EQ(Form.FindComponent("edtPort"), nullptr);
    // An empty name matches nothing, even though an unnamed component is present.
    EXPECT_EQ(Form.FindComponent(""), nullptr);
}

TEST(Component, ComponentsAreIndexed)
{
    TComponent Form(nullptr);
    auto A = new TComponent(&Form);
    auto B = new TComponent(&Form);
    auto C = new TComponent(&Form);
    EXPECT_EQ(C->ComponentIndex(), 2);
    // Moving C to the front shifts A and B up by one. A component without an owner has index -1.
    C->SetComponentIndex(0);
    EXPECT_EQ(Form.Components(0), C);
    EXPECT_EQ(Form.Components(1), A);
    EXPECT_EQ(Form.Components(2), B);
    EXPECT_EQ(Form.ComponentIndex(), -1);
    try {
        Form.Components(3);
        FAIL() << "no exception";
    } catch (const EListError& E) {
        EXPECT_EQ(E.Message(), "List index out of bounds (3)");
    }
    EXPECT_THROW(Form.Components(-1), EListError);
}

TEST(Component, LoadingEndsWithLoadedOwnerFirst)
{
    TLog Log;
    TProbe Form(nullptr, "Form", &Log);
    auto Tray = new TProbe(&Form, "Tray", &Log);
    new TProbe(&Form, "Menu", &Log);
    Log.clear();
    // BeginLoading marks owned components as loading and reading. EndLoading calls Loaded on the
    // owner first and then on each owned component in order, and leaves every state empty.
    Form.BeginLoading();
    EXPECT_TRUE(Tray->ComponentState().Contains(csLoading));
    EXPECT_TRUE(Tray->ComponentState().Contains(csReading));
    Form.EndLoading();
    EXPECT_EQ(Log, (TLog{"loaded Form", "loaded Tray", "loaded Menu"}));
    EXPECT_TRUE(Tray->ComponentState().Empty());
    EXPECT_TRUE(Form.ComponentState().Empty());
}

TEST(Component, DesigningPassesToComponentsInserted)
{
    TProbe Form(nullptr, "Form", nullptr);
    // Designing reaches components inserted later, and turning it off clears it on them too.
    Form.SetDesigning(true);
    auto Edit = new TComponent(&Form);
    EXPECT_TRUE(Edit->ComponentState().Contains(csDesigning));
    Form.SetDesigning(false);
    EXPECT_FALSE(Edit->ComponentState().Contains(csDesigning));
}

TEST(Component, TagHoldsAPointer)
{
    TComponent Component(nullptr);
    int Value = 0;
    // Tag holds a std::intptr_t, so a pointer stored in it comes back unchanged.
    Component.SetTag(reinterpret_cast<std::intptr_t>(&Value));
    EXPECT_EQ(reinterpret_cast<int*>(Component.Tag()), &Value);
}
