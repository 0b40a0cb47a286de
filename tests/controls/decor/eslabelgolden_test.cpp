// The effect label drawn headless with the deterministic font metrics (every character a solid
// block) and compared exactly with sheets under tests/fixtures/decor/; TARNWICK_UPDATE_GOLDEN=1
// writes them anew.
#include "controls/decor/eslabel.h"

#include "tests/controls/decor/labelsheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace eslabel {

namespace {

TEsLabel* Title(TForm* Form, const std::string& Caption, int Width = 150, int Height = 35)
{
    // The defaults 150 by 35 match a new label's own size.
    auto* Label = Place<TEsLabel>(Form, 10, 10, Width, Height);
    Label->SetCaption(Caption);
    return Label;
}

// The application's window titles: a navy caption over an extruded shadow of depth 4.
TEsLabel* AppTitle(TForm* Form, TColor Shadow, TEsShadeDirection Direction)
{
    // 180 by 40 leaves room for the caption plus four pixels of shadow.
    TEsLabel* Label = Title(Form, "Settings", 180, 40);
    Label->Font()->SetColor(clNavy);
    TEsCustomSettings& S = *Label->CustomSettings();
    // Depth 0 with no direction removes the highlight; these writes turn both the appearance and
    // the scheme to custom, as the first sheet entry checks.
    S.SetHighlightDepth(0);
    S.SetHighlightDirection(sdNone);
    S.SetShadowColor(Shadow);
    S.SetShadowStyle(ssExtrude);
    S.SetShadowDepth(4);
    S.SetShadowDirection(Direction);
    return Label;
}

} // namespace

// A row per colour scheme (csCustom as created, then csText to csSteel), a column per
// appearance (apNone to apShadow).
TEST(EsLabelLook, EveryAppearanceInEveryColourScheme)
{
    // Declared first, the deterministic fonts are in place before the application and sheet draw
    // anything and are removed after them.
    TDeterministicFonts Fonts;
    TTestApplication App;
    TLabelSheet Sheet(&App, 6);
    for (int Scheme = csCustom; Scheme <= csSteel; ++Scheme)
        for (int Appearance = apNone; Appearance <= apShadow; ++Appearance)
            Sheet.Add([&](TForm* Form) {
                TEsLabel* Label = Title(Form, "Ab", 60, 40);
                // The scheme first, then the appearance: the appearance turns the scheme to
                // csCustom but keeps its colours, so each row keeps its scheme's look.
                Label->SetColorScheme(static_cast<TEsColorScheme>(Scheme));
                Label->SetAppearance(static_cast<TEsAppearance>(Appearance));
                return Label;
            });
    Sheet.ExpectMatches("eslabel-appearances.png");
}

TEST(EsLabelLook, TheApplicationsTitles)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    TLabelSheet Sheet(&App, 1);
    Sheet.Add([](TForm* Form) {
        TEsLabel* Label = AppTitle(Form, clOlive, sdDownRight);
        EXPECT_EQ(Label->Appearance(), apCustom);
        EXPECT_EQ(Label->ColorScheme(), csCustom);
        EXPECT_EQ(Label->Font()->Name(), "Times New Roman");
        EXPECT_EQ(Label->Font()->Size(), 20);
        return Label;
    });
    // An extruded shadow without direction lies under the text, so this title shows the navy
    // caption alone.
    Sheet.Add([](TForm* Form) { return AppTitle(Form, clGray, sdNone); });
    Sheet.ExpectMatches("eslabel-titles.png");
}

TEST(EsLabelLook, GraduatedTextHorizontalVerticalAndRightAligned)
{
    TDeterministicFonts Fonts;
    TTestApplication App;
    TLabelSheet Sheet(&App, 1);
    struct TCase {
        TEsGraduateStyle Style;
        TAlignment Alignment;
        TEsAppearance Appearance;
    };
    const std::vector<TCase> Cases = {
        {gsHorizontal, taLeftJustify, apNone},  {gsVertical, taLeftJustify, apNone},
        {gsHorizontal, taRightJustify, apNone}, {gsHorizontal, taCenter, apRaised},
        {gsVertical, taRightJustify, apFlying},
    };
    for (const TCase& C : Cases)
        Sheet.Add([&](TForm* Form) {
            TEsLabel* Label = Title(Form, "Graduated", 200, 40);
            // The appearance is set before the graduation writes, which turn it to apCustom while
            // keeping the preset's layers.
            Label->SetAppearance(C.Appearance);
            Label->SetAlignment(C.Alignment);
            Label->Font()->SetColor(clBlue);
            Label->CustomSettings()->SetGraduateFromColor(clYellow);
            // The style is written after the start colour, so the graduation is drawn from yellow
            // to the blue text colour.
            Label->CustomSettings()->SetGraduateStyle(C.Style);
            return Label;
        });
    Sheet.ExpectMatches("eslabel-graduated.png");
}

} // namespace eslabel
