// The list of installed font families that fontconfig gives, and their pitch.
#include "platform/gfx/fontengine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Needs each listed family that FontFamilyInstalled accepts to appear, the list to be in strictly
// rising std::string order (char by char), and each name to be non-empty and accepted back.
TEST(FontFamilies, EveryInstalledFamilyOnceInByteOrder)
{
    const std::vector<std::string> Families = InstalledFontFamilies();
    for (const char* Family : {"Liberation Sans", "DejaVu Sans"}) {
        // GTEST_SKIP ends the whole test at the first missing family, so the order and name checks
        // below then do not run either.
        if (!FontFamilyInstalled(Family))
            GTEST_SKIP() << Family << " is not installed";
        EXPECT_NE(std::find(Families.begin(), Families.end(), Family), Families.end()) << Family;
    }
    EXPECT_TRUE(std::adjacent_find(Families.begin(), Families.end(),
                                   [](const std::string& A, const std::string& B) {
                                       // adjacent_find stops at the first pair that is not
                                       // strictly rising, so a repeated "X","X" or a falling
                                       // "b","a" fails the test; finding no such pair means the
                                       // list has no duplicates.
                                       return !(A < B);
                                   }) == Families.end());
    for (const std::string& Family : Families) {
        EXPECT_FALSE(Family.empty());
        EXPECT_TRUE(FontFamilyInstalled(Family)) << Family;
    }
}

namespace {

// Restores the metrics mode a test switched.
class DeterministicMetrics {
public:
    // The mode is read before it is switched, so the destructor restores it even after a failed
    // ASSERT or an early return, and no other test inherits it.
    explicit DeterministicMetrics(bool Value) : FSaved(DeterministicFontMetrics())
    {
        SetDeterministicFontMetrics(Value);
    }
    ~DeterministicMetrics() { SetDeterministicFontMetrics(FSaved); }

private:
    bool FSaved;
};

// Keeps the order of Families, so the result compares element by element with
// InstalledFontFamilies.
std::vector<std::string> NamesOf(const std::vector<TFontFamilyPitch>& Families)
{
    std::vector<std::string> Names;
    for (const TFontFamilyPitch& Family : Families)
        Names.push_back(Family.Name);
    return Names;
}

int PitchOf(const std::vector<TFontFamilyPitch>& Families, const std::string& Name)
{
    for (const TFontFamilyPitch& Family : Families)
        if (Family.Name == Name)
            return Family.Pitch;
    // A name absent from Families yields DEFAULT_PITCH instead of a matched pitch.
    return DEFAULT_PITCH;
}

} // namespace

TEST(FontFamilies, ScreenFamiliesCarryFontconfigSpacingAsPitch)
{
    // Real metrics are needed because under deterministic metrics every family reports
    // FIXED_PITCH, which would fail the variable-pitch cases.
    DeterministicMetrics Real(false);
    struct TCase {
        const char* Family;
        int Pitch;
    };
    const std::vector<TCase> Cases = {
        {"DejaVu Sans Mono", FIXED_PITCH},
        {"Liberation Mono", FIXED_PITCH},
        {"DejaVu Sans", VARIABLE_PITCH},
        {"Liberation Serif", VARIABLE_PITCH},
    };
    const std::vector<TFontFamilyPitch> Families = ScreenFontFamilies();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Family);
        // continue, not GTEST_SKIP, so the remaining cases still run.
        if (!FontFamilyInstalled(Case.Family))
            continue;
        EXPECT_EQ(PitchOf(Families, Case.Family), Case.Pitch);
    }
}

TEST(FontFamilies, ScreenFamiliesAreTheInstalledOnesInTheSameStableOrder)
{
    for (bool Mode : {false, true}) {
        SCOPED_TRACE(Mode ? "deterministic" : "real");
        // The guard restores the previous mode at the end of each pass.
        DeterministicMetrics Metrics(Mode);
        const std::vector<TFontFamilyPitch> First = ScreenFontFamilies();
        EXPECT_EQ(NamesOf(First), InstalledFontFamilies());
        // Whole-vector equality, so a repeated call must give the same names, pitches and order.
        EXPECT_EQ(ScreenFontFamilies(), First);
    }
}

TEST(FontFamilies, UnderDeterministicMetricsEveryFamilyIsFixed)
{
    DeterministicMetrics Metrics(true);
    const std::vector<TFontFamilyPitch> Families = ScreenFontFamilies();
    // ASSERT because an empty list would let the loop pass without checking anything.
    ASSERT_FALSE(Families.empty());
    for (const TFontFamilyPitch& Family : Families)
        EXPECT_EQ(Family.Pitch, FIXED_PITCH) << Family.Name;
}

TEST(FontFamilies, TextFamiliesAreAnsiAndFacesFindTheirFamilysCharset)
{
    const std::vector<TFontFamilyPitch> Families = ScreenFontFamilies();
    for (const char* Name : {"DejaVu Sans", "Liberation Sans"}) {
        SCOPED_TRACE(Name);
        if (!FontFamilyInstalled(Name))
            continue;
        for (const TFontFamilyPitch& Family : Families) {
            if (Family.Name == Name) {
                EXPECT_EQ(Family.Charset, ANSI_CHARSET);
            }
        }
        // 77 is only the fallback, so getting ANSI_CHARSET back shows that the face was found.
        EXPECT_EQ(CharsetForFace(Name, 77), ANSI_CHARSET);
    }
    // A Windows face name finds the family it stands for.
    if (FontFamilyInstalled("Liberation Sans")) {
        EXPECT_EQ(CharsetForFace("arial", 77), ANSI_CHARSET);
    }
    // No such family: the caller's own character set.
    EXPECT_EQ(CharsetForFace("No Such Face 123", 77), 77);
    // An empty name matches no family and returns the caller's 5.
    EXPECT_EQ(CharsetForFace("", 5), 5);
}
