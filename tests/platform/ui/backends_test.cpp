// Tests of the back-end registries: which back end is chosen, what is said about the choice, that
// every back end built registers itself, and that TARNWICK_BACKEND reaches the choice.
#include "platform/ui/backends.h"

#include "platform/rtl/exceptions.h"
#include "platform/ui/displaydriver.h"
#include "platform/ui/headless/headlessdriver.h"
#include "platform/ui/sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A display back end that answers to the name it was registered by.
class TNamedDriver : public THeadlessDriver {
public:
    // Answers the name it was given, so a test can tell which registered entry made the driver.
    explicit TNamedDriver(std::string Name) : FName(std::move(Name)) {}
    std::string Name() const override { return FName; }

private:
    std::string FName;
};

using TDisplayRegistry = TBackEndRegistry<IDisplayDriver>;

// Builds an entry whose probe always answers Probe. With Starts false its Create gives nullptr,
// which the registry reports as not starting before it tries the next entry.
TDisplayRegistry::TBackEnd TestBackEnd(const std::string& Name, int Order, TProbeResult Probe,
                                       bool Starts = true)
{
    TDisplayRegistry::TBackEnd BackEnd;
    BackEnd.Name = Name;
    BackEnd.Order = Order;
    BackEnd.Probe = [Probe] { return Probe; };
    BackEnd.Create = [Name, Starts]() -> std::unique_ptr<IDisplayDriver> {
        if (!Starts)
            return nullptr;
        return std::make_unique<TNamedDriver>(Name);
    };
    return BackEnd;
}

// A default-built result is one that runs; the cases choose back ends probed with it.
const TProbeResult ProbeRuns{};
const TProbeResult ProbeAbsent{TProbeOutcome::Absent, "nothing to show on"};
const TProbeResult ProbeFailed{TProbeOutcome::Failed, "the server does not answer"};

struct TChoiceCase {
    const char* What;
    std::string Wanted;
    TProbeResult Alpha, Beta, Gamma; // registered in the order gamma, alpha, beta; tried a, b, g
    bool AlphaStarts;
    std::string Chosen; // "" for none
    std::string Said;
};

TEST(BackEndRegistry, ChoosesTheNamedBackEndElseTheFirstThatRuns)
{
    const std::string NoDelta =
        "tarnwick: there is no display back end \"delta\" (there are \"alpha\", \"beta\", "
        "\"gamma\")\n";
    // The wanted name is tried first, then the others by Order (alpha 10, beta 20, gamma 30),
    // without trying the wanted one twice: wanting gamma, both gamma and alpha fail and beta is
    // made. An unnamed absent back end says nothing, while a named absent one and every failing
    // one are reported. A closing line, naming the one used or saying none can run, follows only
    // where an earlier line was written.
    const std::vector<TChoiceCase> Cases = {
        {"each name", "alpha", ProbeRuns, ProbeRuns, ProbeRuns, true, "alpha", ""},
        {"each name", "beta", ProbeRuns, ProbeRuns, ProbeRuns, true, "beta", ""},
        {"each name", "gamma", ProbeRuns, ProbeRuns, ProbeRuns, true, "gamma", ""},
        {"a named one that is absent", "beta", ProbeRuns, ProbeAbsent, ProbeRuns, true, "alpha",
         "tarnwick: display back end \"beta\" cannot run here: nothing to show on\n"
         "tarnwick: using display back end \"alpha\"\n"},
        {"a named one that fails, after one that fails too", "gamma", ProbeFailed, ProbeRuns,
         ProbeFailed, true, "beta",
         "tarnwick: display back end \"gamma\" cannot run here: the server does not answer\n"
         "tarnwick: display back end \"alpha\" cannot run here: the server does not answer\n"
         "tarnwick: using display back end \"beta\"\n"},
        {"an unknown name", "delta", ProbeRuns, ProbeRuns, ProbeRuns, true, "alpha",
         NoDelta + "tarnwick: using display back end \"alpha\"\n"},
        {"an unknown name, the first absent", "delta", ProbeAbsent, ProbeRuns, ProbeRuns, true,
         "beta", NoDelta + "tarnwick: using display back end \"beta\"\n"},
        {"none named", "", ProbeRuns, ProbeRuns, ProbeRuns, true, "alpha", ""},
        {"none named, the first absent", "", ProbeAbsent, ProbeRuns, ProbeRuns, true, "beta", ""},
        {"none named, two absent", "", ProbeAbsent, ProbeAbsent, ProbeRuns, true, "gamma", ""},
        {"none named, the first failing", "", ProbeFailed, ProbeRuns, ProbeRuns, true, "beta",
         "tarnwick: display back end \"alpha\" cannot run here: the server does not answer\n"
         "tarnwick: using display back end \"beta\"\n"},
        {"none named, the first not starting", "", ProbeRuns, ProbeRuns, ProbeRuns, false, "beta",
         "tarnwick: display back end \"alpha\" cannot run here: it did not start\n"
         "tarnwick: using display back end \"beta\"\n"},
        {"none named, none runs", "", ProbeAbsent, ProbeAbsent, ProbeAbsent, true, "", ""},
        {"an unknown name, none runs", "delta", ProbeFailed, ProbeAbsent, ProbeAbsent, true, "",
         NoDelta +
             "tarnwick: display back end \"alpha\" cannot run here: the server does not answer\n"
             "tarnwick: no display back end can run here\n"},
    };
    for (const TChoiceCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.What) + ", wanted \"" + Case.Wanted + "\"");
        // Each case gets a fresh registry; "display" is the kind its messages name.
        TDisplayRegistry Registry("display");
        // Registered out of order: the order given decides, not the registration.
        Registry.Add(TestBackEnd("gamma", 30, Case.Gamma));
        Registry.Add(TestBackEnd("alpha", 10, Case.Alpha, Case.AlphaStarts));
        Registry.Add(TestBackEnd("beta", 20, Case.Beta));

        std::ostringstream Said;
        // Create writes its report to the stream it is given, so each case can compare the text.
        std::unique_ptr<IDisplayDriver> Made = Registry.Create(Case.Wanted, Said);
        EXPECT_EQ(Made ? Made->Name() : "", Case.Chosen);
        EXPECT_EQ(Said.str(), Case.Said);
    }
}

TEST(BackEndRegistry, SelectProbesWithoutMakingAnything)
{
    TDisplayRegistry Registry("display");
    int Made = 0;
    auto Counted = TestBackEnd("alpha", 10, ProbeRuns);
    Counted.Create = [&]() -> std::unique_ptr<IDisplayDriver> {
        ++Made;
        return nullptr;
    };
    Registry.Add(Counted);
    Registry.Add(TestBackEnd("beta", 20, ProbeAbsent));
    std::ostringstream Said;
    // Select makes the same choice and report as Create would with beta absent, but only returns
    // the chosen entry. The counting Create never runs, so alpha is chosen even though its Create
    // would give nullptr.
    const auto Chosen = Registry.Select("beta", Said);
    ASSERT_TRUE(Chosen.has_value());
    EXPECT_EQ(Chosen->Name, "alpha");
    EXPECT_EQ(Made, 0);
    EXPECT_EQ(Said.str(),
              "tarnwick: display back end \"beta\" cannot run here: nothing to show on\n"
              "tarnwick: using display back end \"alpha\"\n");
}

TEST(BackEndRegistry, ARegistrationLastsAsLongAsItsObjectAndReplacesItsName)
{
    TDisplayRegistry Registry("display");
    Registry.Add(TestBackEnd("alpha", 10, ProbeRuns));
    {
        // A registration adds its entry for the life of the object and removes it afterwards.
        // While both live, the names follow Order: early 5, alpha 10, late 50.
        const TBackEndRegistration<IDisplayDriver> Early(Registry,
                                                         TestBackEnd("early", 5, ProbeRuns));
        const TBackEndRegistration<IDisplayDriver> Late(Registry,
                                                        TestBackEnd("late", 50, ProbeRuns));
        EXPECT_EQ(Registry.Names(), (std::vector<std::string>{"early", "alpha", "late"}));
    }
    EXPECT_EQ(Registry.Names(), std::vector<std::string>{"alpha"});
    // A second "alpha" replaces the first instead of adding a name, and its Order of 60 puts it
    // after beta at 20.
    Registry.Add(TestBackEnd("alpha", 60, ProbeFailed));
    Registry.Add(TestBackEnd("beta", 20, ProbeRuns));
    EXPECT_EQ(Registry.Names(), (std::vector<std::string>{"beta", "alpha"}));
    std::ostringstream Said;
    // Beta is first by Order and its probe runs, so it is the one made.
    EXPECT_EQ(Registry.Create("", Said)->Name(), "beta");
    EXPECT_FALSE(Registry.Find("gamma").has_value());
}

std::vector<std::string> Split(const std::string& List)
{
    std::vector<std::string> Parts;
    std::istringstream In(List);
    // Empty parts are skipped, so doubled or trailing commas add no name.
    for (std::string Part; std::getline(In, Part, ',');)
        if (!Part.empty())
            Parts.push_back(Part);
    return Parts;
}

bool Contains(const std::vector<std::string>& Names, const std::string& Name)
{
    return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

// The back ends of the build register by their folder's name, though nothing refers to their
// registration: the linker took them in all the same.
TEST(BackEndRegistry, EveryBackEndBuiltRegistersItself)
{
    // A comma-separated list defined by the build, with one entry for each back-end folder built.
    const std::vector<std::string> Built = Split(TARNWICK_BUILT_BACKENDS);
    ASSERT_TRUE(Contains(Built, "headless"));
    const std::vector<std::string> Display = DisplayBackEnds().Names();
    const std::vector<std::string> Sound = SoundBackEnds().Names();
    for (const std::string& Folder : Built) {
        SCOPED_TRACE(Folder);
        EXPECT_TRUE(Contains(Display, Folder) || Contains(Sound, Folder));
    }
    // Every built folder was found above, so an equal count means no registered name is missing
    // from the build list and no name sits in both registries.
    EXPECT_EQ(Display.size() + Sound.size(), Built.size());
    // The headless display runs anywhere, so it is tried last.
    EXPECT_EQ(Display.back(), "headless");
}

// Sets an environment variable for the life of the object.
class TEnvironment {
public:
    TEnvironment(const char* Name, const char* Value) : FName(Name)
    {
        // The earlier value is kept only if the variable was set, so destruction either restores
        // it or unsets it.
        if (const char* Before = std::getenv(Name))
            FBefore = Before;
        Set(Value);
    }
    ~TEnvironment() { Set(FBefore ? FBefore->c_str() : nullptr); }
    // Copying is deleted, so the restore happens once, from a single object.
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

private:
    void Set(const char* Value)
    {
        // The third argument of 1 overwrites a value already set, and a null value unsets the
        // variable.
        if (Value != nullptr)
            setenv(FName.c_str(), Value, 1);
        else
            unsetenv(FName.c_str());
    }

    std::string FName;
    std::optional<std::string> FBefore;
};

// The driver chosen afresh at the next use, and again once the test is over.
class DisplayChoice : public ::testing::Test {
protected:
    // Dropping the driver in SetUp also discards one chosen by an earlier test under other
    // registrations or variables.
    void SetUp() override { SetDisplayDriver(nullptr); }
    void TearDown() override { SetDisplayDriver(nullptr); }
};

TEST_F(DisplayChoice, TarnwickBackendNamesTheDriver)
{
    // After the headless one: only its name can choose it.
    const TBackEndRegistration<IDisplayDriver> TestDisplay(
        DisplayBackEnds(), TestBackEnd("test-display", 5000, ProbeRuns));
    {
        // While the variable names test-display, that back end is chosen even though the headless
        // one, ordered before it, would run.
        const TEnvironment Backend("TARNWICK_BACKEND", "test-display");
        EXPECT_EQ(DisplayDriver().Name(), "test-display");
        // The driver is dropped inside the scope, so the next use chooses again under the
        // variable's next value.
        SetDisplayDriver(nullptr);
    }
    const TEnvironment Backend("TARNWICK_BACKEND", "headless");
    EXPECT_EQ(DisplayDriver().Name(), "headless");
}

TEST_F(DisplayChoice, UnsetTheFirstThatRunsDrives)
{
    // With Orders of -2 and -1 the two are tried first: the absent one is passed over and the one
    // that runs is made.
    const TBackEndRegistration<IDisplayDriver> Absentee(DisplayBackEnds(),
                                                        TestBackEnd("absentee", -2, ProbeAbsent));
    const TBackEndRegistration<IDisplayDriver> TestDisplay(
        DisplayBackEnds(), TestBackEnd("test-display", -1, ProbeRuns));
    // A null value unsets the variable, so no name steers the choice.
    const TEnvironment Backend("TARNWICK_BACKEND", nullptr);
    EXPECT_EQ(DisplayDriver().Name(), "test-display");
}

TEST_F(DisplayChoice, WithoutABackEndThatRunsThereIsNoDriver)
{
    // Every back end but a failing one is taken away for the test, and put back after it.
    std::vector<TDisplayRegistry::TBackEnd> Registered;
    // Each entry is copied before it is removed so it can be put back later; the range-for keeps
    // the vector Names returned for the whole loop.
    for (const std::string& Name : DisplayBackEnds().Names()) {
        Registered.push_back(*DisplayBackEnds().Find(Name));
        DisplayBackEnds().Remove(Name);
    }
    {
        const TBackEndRegistration<IDisplayDriver> Failing(DisplayBackEnds(),
                                                           TestBackEnd("failing", 1, ProbeFailed));
        const TEnvironment Backend("TARNWICK_BACKEND", nullptr);
        // The registry's report goes to stderr here, so it is captured to check its text.
        testing::internal::CaptureStderr();
        EXPECT_THROW(DisplayDriver(), EInvalidOperation);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "tarnwick: display back end \"failing\" cannot run here: the server does not "
                  "answer\n"
                  "tarnwick: no display back end can run here\n");
    }
    // The copies are moved back in once the failing registration has gone.
    for (auto& BackEnd : Registered)
        DisplayBackEnds().Add(std::move(BackEnd));
}

TEST(DisplayCapabilities, TheHeadlessDriverShowsNoWindows)
{
    THeadlessDriver Driver;
    // The headless driver shows no windows and does not share the clipboard, but it does place
    // windows.
    EXPECT_FALSE(Driver.CanShowWindows());
    EXPECT_EQ(Driver.Capabilities() & dcSharesClipboard, 0u);
    EXPECT_NE(Driver.Capabilities() & dcPlacesWindows, 0u);
}

} // namespace
