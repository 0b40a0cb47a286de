#include "platform/rtl/component.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Holds two references and counts their releases; logs what it is told of.
class THolder : public TComponent {
public:
    THolder(TComponent* AOwner, const std::string& AName, std::vector<std::string>* ALog = nullptr)
        : TComponent(AOwner), Log(ALog)
    {
        SetName(AName);
    }

    int Releases = 0;
    TComponentRef<TComponent> First{this, [this] { ++Releases; }};
    TComponentRef<TComponent> Second{this, [this] { ++Releases; }};

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Log != nullptr && Operation == opRemove)
            Log->push_back(Name() + " told of " + AComponent->Name());
    }

private:
    std::vector<std::string>* Log;
};

} // namespace

// Each case: links made by Setup, then the target (B) is freed; what A's references hold then.
struct TRefCase {
    const char* Name;
    std::function<void(THolder& A, THolder* B, THolder& C)> Setup;
    bool FirstIsNil;
    bool SecondIsNil;
    int Releases;
};

TEST(ComponentRef, ClearsWhenTheTargetIsFreed)
{
    const TRefCase Cases[] = {
        {"assigned", [](THolder& A, THolder* B, THolder&) { A.First = B; }, true, true, 1},
        {"reassigned before",
         [](THolder& A, THolder* B, THolder& C) {
             A.First = B;
             A.First = &C;
         },
         false, true, 0},
        {"assigned nil before",
         [](THolder& A, THolder* B, THolder&) {
             A.First = B;
             A.First = nullptr;
         },
         true, true, 0},
        {"in both references",
         [](THolder& A, THolder* B, THolder&) {
             A.First = B;
             A.Second = B;
         },
         true, true, 2},
        // The second reference still needs the link the first one let go of.
        {"in both, one reassigned",
         [](THolder& A, THolder* B, THolder& C) {
             A.First = B;
             A.Second = B;
             A.First = &C;
         },
         false, true, 1},
        // B's reference back to A uses the same link.
        {"referred back to, then let go",
         [](THolder& A, THolder* B, THolder& C) {
             A.First = B;
             B->First = &A;
             B->First = &C;
         },
         true, true, 1},
        {"assigned twice",
         [](THolder& A, THolder* B, THolder&) {
             A.First = B;
             A.First = B;
         },
         true, true, 1},
    };
    for (const TRefCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        THolder A(nullptr, "A");
        THolder C(nullptr, "C");
        auto* B = new THolder(nullptr, "B");
        Case.Setup(A, B, C);
        delete B;
        EXPECT_EQ(A.First.Get() == nullptr, Case.FirstIsNil);
        EXPECT_EQ(A.Second.Get() == nullptr, Case.SecondIsNil);
        EXPECT_EQ(A.Releases, Case.Releases);
    }
}

TEST(ComponentRef, HolderFreedFirstLeavesTheTargetToldAndUnharmed)
{
    std::vector<std::string> Log;
    THolder Target(nullptr, "Target", &Log);
    auto* Holder = new THolder(nullptr, "Holder", &Log);
    Holder->First = &Target;
    Holder->Second = &Target;
    Target.First = Holder;
    delete Holder;
    EXPECT_EQ(Log, (std::vector<std::string>{"Target told of Holder"}));
    EXPECT_EQ(Target.First.Get(), nullptr);
    EXPECT_EQ(Target.Releases, 1);
}

TEST(ComponentRef, SelfReferenceNeedsNoLink)
{
    auto* Holder = new THolder(nullptr, "Holder");
    Holder->First = Holder;
    EXPECT_EQ(Holder->First.Get(), Holder);
    Holder->First = nullptr;
    Holder->First = Holder;
    delete Holder; // the reference goes with its holder, nothing is told twice
}

// A target that only moves to another owner is let go of by its old owner's components, as the
// hand-written references did.
TEST(ComponentRef, ClearsWhenTheTargetLeavesTheHoldersOwner)
{
    THolder Form(nullptr, "Form");
    THolder Other(nullptr, "Other");
    auto* Holder = new THolder(&Form, "Holder");
    auto* Target = new THolder(&Form, "Target");
    Holder->First = Target;
    Other.InsertComponent(Target);
    EXPECT_EQ(Holder->First.Get(), nullptr);
    EXPECT_EQ(Holder->Releases, 1);
}

TEST(ComponentRef, OwnerFreeingBothNeedsNoOrder)
{
    for (bool HolderFirst : {false, true}) {
        SCOPED_TRACE(HolderFirst);
        auto* Form = new THolder(nullptr, "Form");
        THolder* Holder = nullptr;
        THolder* Target = nullptr;
        if (HolderFirst) {
            Target = new THolder(Form, "Target");
            Holder = new THolder(Form, "Holder"); // freed first: the last is freed first
        } else {
            Holder = new THolder(Form, "Holder");
            Target = new THolder(Form, "Target");
        }
        Holder->First = Target;
        Target->First = Holder;
        delete Form;
    }
}
