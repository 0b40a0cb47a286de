// The effect label's settings, presets and colour schemes, and what a change of a single value
// does to them.
#include "controls/decor/eslabel.h"

#include "platform/rtl/properties.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eslabel {

namespace {

// The six values an appearance preset writes into the custom settings, kept apart so each can be
// compared on its own and a failure names the field that differs.
struct TLayers {
    TEsShadeDirection HighlightDirection;
    TEsShadeDirection ShadowDirection;
    int HighlightDepth;
    int ShadowDepth;
    TColor Highlight;
    TColor Shadow;
};

TLayers LayersOf(const TEsLabel& Label)
{
    // The aggregate below fills the fields in declaration order, so the getters must stay in the
    // same order as TLayers' fields.
    const TEsCustomSettings& S = *Label.CustomSettings();
    return TLayers{S.HighlightDirection(), S.ShadowDirection(), S.HighlightDepth(),
                   S.ShadowDepth(),        S.HighlightColor(),  S.ShadowColor()};
}

} // namespace

TEST(EsLabel, StartsAsARaisedWindowsTitleInTimesNewRoman)
{
    // With no owner the label can still be read and written; nothing here needs it painted.
    TEsLabel Label(nullptr);
    EXPECT_EQ(Label.Appearance(), apRaised);
    EXPECT_EQ(Label.ColorScheme(), csWindows);
    EXPECT_FALSE(Label.AutoSize());
    EXPECT_EQ(Label.Width(), 150);
    EXPECT_EQ(Label.Height(), 35);
    EXPECT_TRUE(Label.Transparent());
    EXPECT_TRUE(Label.WordWrap());
    EXPECT_EQ(Label.Font()->Name(), "Times New Roman");
    EXPECT_EQ(Label.Font()->Size(), 20);
    EXPECT_EQ(Label.Font()->Color(), TColor(0x808080));
    EXPECT_EQ(Label.Version(), "1.08");
    // The version is read-only in effect: writing "2.0" leaves "1.08" in place.
    Label.SetVersion("2.0");
    EXPECT_EQ(Label.Version(), "1.08");

    // These defaults are apRaised on csWindows: a white highlight one pixel up-left and a black
    // shadow one pixel down-right, both plain.
    const TEsCustomSettings& S = *Label.CustomSettings();
    EXPECT_EQ(S.GraduateFromColor(), TColor(0x808080));
    EXPECT_EQ(S.GraduateStyle(), gsNone);
    EXPECT_EQ(S.HighlightColor(), TColor(0xFFFFFF));
    EXPECT_EQ(S.HighlightDepth(), 1);
    EXPECT_EQ(S.HighlightDirection(), sdUpLeft);
    EXPECT_EQ(S.HighlightStyle(), ssPlain);
    EXPECT_EQ(S.ShadowColor(), TColor(0));
    EXPECT_EQ(S.ShadowDepth(), 1);
    EXPECT_EQ(S.ShadowDirection(), sdDownRight);
    EXPECT_EQ(S.ShadowStyle(), ssPlain);
}

TEST(EsLabel, EachAppearanceSetsTheLayersAndMakesTheSchemeCustom)
{
    struct TCase {
        TEsAppearance Appearance;
        TLayers Layers;
    };
    // On csText: highlight white, shadow gray.
    const std::vector<TCase> Cases = {
        {apNone, {sdNone, sdNone, 0, 0, 0xFFFFFF, 0x808080}},
        {apFlying, {sdDownRight, sdDownRight, 1, 5, 0x808080, 0x808080}},
        {apRaised, {sdUpLeft, sdDownRight, 1, 1, 0xFFFFFF, 0x808080}},
        {apSunken, {sdDownRight, sdUpLeft, 1, 1, 0xFFFFFF, 0x808080}},
        {apShadow, {sdNone, sdDownRight, 0, 2, 0xFFFFFF, 0x808080}},
    };
    // Each row starts from a fresh label, so no row depends on the one before.
    for (const TCase& C : Cases) {
        TEsLabel Label(nullptr);
        Label.SetColorScheme(csText);
        // First a different appearance, so the values checked below come from the appearance under
        // test and not from an earlier one; apRaised is the default, so its row goes through
        // apNone.
        Label.SetAppearance(C.Appearance == apRaised ? apNone : apRaised);
        // Going through csCustom means csText is chosen anew from another scheme just before the
        // appearance is set, so the colours in the table are csText's.
        Label.SetColorScheme(csCustom);
        Label.SetColorScheme(csText);
        // Only the apFlying row ends with a gray highlight: it draws both layers down-right at
        // depths 1 and 5 in the shadow's colour.
        Label.SetAppearance(C.Appearance);
        const TLayers L = LayersOf(Label);
        SCOPED_TRACE(static_cast<int>(C.Appearance));
        EXPECT_EQ(Label.Appearance(), C.Appearance);
        // Setting any of these appearances turns the scheme to csCustom, even though the colours
        // still equal csText's.
        EXPECT_EQ(Label.ColorScheme(), csCustom);
        EXPECT_EQ(L.HighlightDirection, C.Layers.HighlightDirection);
        EXPECT_EQ(L.ShadowDirection, C.Layers.ShadowDirection);
        EXPECT_EQ(L.HighlightDepth, C.Layers.HighlightDepth);
        EXPECT_EQ(L.ShadowDepth, C.Layers.ShadowDepth);
        EXPECT_EQ(L.Highlight, C.Layers.Highlight);
        EXPECT_EQ(L.Shadow, C.Layers.Shadow);
    }
}

TEST(EsLabel, ApCustomKeepsTheLayersAndStylesStayAsTheyAre)
{
    TEsLabel Label(nullptr);
    TEsCustomSettings& S = *Label.CustomSettings();
    S.SetShadowStyle(ssExtrude);
    S.SetShadowDepth(4);
    // The direction matches apShadow's own, so the direction check at the end says only that
    // apCustom kept it.
    S.SetShadowDirection(sdDownRight);
    S.SetGraduateStyle(gsVertical);
    // apShadow rewrites depths and directions (the shadow depth goes from 4 to 2) but leaves the
    // shade and graduation styles alone.
    Label.SetAppearance(apShadow);
    EXPECT_EQ(S.ShadowStyle(), ssExtrude);
    EXPECT_EQ(S.GraduateStyle(), gsVertical);
    EXPECT_EQ(S.ShadowDepth(), 2);
    // A depth written after a preset turns the appearance to apCustom.
    S.SetShadowDepth(4);
    EXPECT_EQ(Label.Appearance(), apCustom);
    // Choosing apCustom itself rewrites nothing: the depth 4 just written stays.
    Label.SetAppearance(apCustom);
    EXPECT_EQ(S.ShadowDepth(), 4);
    EXPECT_EQ(S.ShadowDirection(), sdDownRight);
}

TEST(EsLabel, EachSchemeSetsTheColoursAndMakesTheAppearanceCustom)
{
    struct TCase {
        TEsColorScheme Scheme;
        TColor Highlight;
        TColor Shadow;
        TColor Text;
    };
    const std::vector<TCase> Cases = {
        {csText, 0xFFFFFF, 0x808080, 0x000000},     {csWindows, 0xFFFFFF, 0x000000, 0x808080},
        {csEmbossed, 0xFFFFFF, 0x000000, 0xC0C0C0}, {csGold, 0x00FFFF, 0x000000, 0x008080},
        {csSteel, 0xFFFF00, 0x800000, 0x808000},
    };
    for (const TCase& C : Cases) {
        TEsLabel Label(nullptr);
        // Start from another scheme so the scheme under test is a real change; csText's row starts
        // from csGold.
        Label.SetColorScheme(C.Scheme == csText ? csGold : csText);
        // A named appearance, so the check below shows that choosing a scheme turns it to
        // apCustom.
        Label.SetAppearance(apRaised);
        Label.SetColorScheme(C.Scheme);
        SCOPED_TRACE(static_cast<int>(C.Scheme));
        EXPECT_EQ(Label.ColorScheme(), C.Scheme);
        EXPECT_EQ(Label.Appearance(), apCustom);
        EXPECT_EQ(Label.CustomSettings()->HighlightColor(), C.Highlight);
        EXPECT_EQ(Label.CustomSettings()->ShadowColor(), C.Shadow);
        // A scheme also sets the font colour, its third column.
        EXPECT_EQ(Label.Font()->Color(), C.Text);
        // csCustom now stands for this scheme's row.
        Label.SetColorScheme(csCustom);
        EXPECT_EQ(Label.SchemeColors(csCustom).Highlight, C.Highlight);
        EXPECT_EQ(Label.SchemeColors(csCustom).Shadow, C.Shadow);
        EXPECT_EQ(Label.SchemeColors(csCustom).Text, C.Text);
        // Switching to csCustom keeps the font colour, and csCustom's colours read back as the
        // scheme's row.
        EXPECT_EQ(Label.Font()->Color(), C.Text);
    }
}

TEST(EsLabel, WritingALayerColourMakesTheSchemeCustomAndAStyleTheAppearance)
{
    struct TCase {
        const char* What;
        std::function<void(TEsCustomSettings&)> Write;
        bool SchemeCustom;
        bool AppearanceCustom;
    };
    // Colour writes turn only the scheme custom; depths, directions and styles turn only the
    // appearance custom; writing the default depth 1 again changes neither.
    const std::vector<TCase> Cases = {
        {"highlight colour", [](TEsCustomSettings& S) { S.SetHighlightColor(clRed); }, true, false},
        {"shadow colour", [](TEsCustomSettings& S) { S.SetShadowColor(clOlive); }, true, false},
        {"graduation colour", [](TEsCustomSettings& S) { S.SetGraduateFromColor(clBlue); }, true,
         false},
        {"shadow depth", [](TEsCustomSettings& S) { S.SetShadowDepth(4); }, false, true},
        {"highlight depth", [](TEsCustomSettings& S) { S.SetHighlightDepth(3); }, false, true},
        {"shadow direction", [](TEsCustomSettings& S) { S.SetShadowDirection(sdDown); }, false,
         true},
        {"highlight direction", [](TEsCustomSettings& S) { S.SetHighlightDirection(sdUp); }, false,
         true},
        {"shadow style", [](TEsCustomSettings& S) { S.SetShadowStyle(ssExtrude); }, false, true},
        {"highlight style", [](TEsCustomSettings& S) { S.SetHighlightStyle(ssGraduated); }, false,
         true},
        {"graduation style", [](TEsCustomSettings& S) { S.SetGraduateStyle(gsHorizontal); }, false,
         true},
        {"the same value again", [](TEsCustomSettings& S) { S.SetShadowDepth(1); }, false, false},
    };
    for (const TCase& C : Cases) {
        TEsLabel Label(nullptr);
        // Each write lands on a fresh label in its defaults, apRaised on csWindows, which are what
        // remains when a preset is not turned custom.
        C.Write(*Label.CustomSettings());
        EXPECT_EQ(Label.ColorScheme(), C.SchemeCustom ? csCustom : csWindows) << C.What;
        EXPECT_EQ(Label.Appearance(), C.AppearanceCustom ? apCustom : apRaised) << C.What;
    }
}

TEST(EsLabel, WhileLoadingTheStoredPresetsAndSettingsStayAsTheyAre)
{
    TEsLabel Label(nullptr);
    // Between BeginLoading and EndLoading, settings are stored as given without turning either
    // preset custom.
    Label.BeginLoading();
    Label.CustomSettings()->SetShadowColor(clOlive);
    Label.CustomSettings()->SetShadowDepth(4);
    Label.CustomSettings()->SetShadowStyle(ssExtrude);
    // EndLoading does not apply the presets again: apRaised stays while the stored depth is 4
    // instead of raised's 1.
    Label.EndLoading();
    EXPECT_EQ(Label.Appearance(), apRaised);
    EXPECT_EQ(Label.ColorScheme(), csWindows);
    EXPECT_EQ(Label.CustomSettings()->ShadowDepth(), 4);
}

TEST(EsCustomSettings, UpdatesHoldTheNotificationsBackThenFireBothOnce)
{
    TEsCustomSettings S;
    std::vector<std::string> Log;
    S.OnColorChange = [&](TObject*) { Log.push_back("colour"); };
    S.OnStyleChange = [&](TObject*) { Log.push_back("style"); };
    // A colour write fires the colour notification and a depth change the style one; the repeated
    // depth 3 fires nothing, so the log holds two entries.
    S.SetShadowColor(clRed);
    S.SetShadowDepth(3);
    S.SetShadowDepth(3);
    EXPECT_EQ(Log, (std::vector<std::string>{"colour", "style"}));
    Log.clear();
    // Inside an update neither notification fires while values change.
    S.BeginUpdate();
    S.SetHighlightColor(clBlue);
    S.SetHighlightDepth(2);
    EXPECT_TRUE(Log.empty());
    // EndUpdate fires colour then style, once each, for two changes.
    S.EndUpdate();
    EXPECT_EQ(Log, (std::vector<std::string>{"colour", "style"}));
    Log.clear();
    // EndUpdate fires both even when nothing changed between the calls.
    S.BeginUpdate();
    S.EndUpdate();
    EXPECT_EQ(Log, (std::vector<std::string>{"colour", "style"}));
}

TEST(EsCustomSettings, AssignCopiesTheTenValuesSilently)
{
    TEsCustomSettings From;
    // Every one of the ten values differs from the defaults, so each copy shows in its own check.
    From.SetGraduateFromColor(clBlack);
    From.SetGraduateStyle(gsVertical);
    From.SetHighlightColor(clYellow);
    From.SetHighlightDepth(3);
    From.SetHighlightDirection(sdRight);
    From.SetHighlightStyle(ssGraduated);
    From.SetShadowColor(clOlive);
    From.SetShadowDepth(4);
    From.SetShadowDirection(sdDownLeft);
    From.SetShadowStyle(ssExtrude);
    TEsLabel Label(nullptr);
    // Copying the settings whole leaves the presets as they were, unlike the single writes in the
    // test before.
    Label.SetCustomSettings(&From);
    const TEsCustomSettings& S = *Label.CustomSettings();
    EXPECT_EQ(S.GraduateFromColor(), clBlack);
    EXPECT_EQ(S.GraduateStyle(), gsVertical);
    EXPECT_EQ(S.HighlightColor(), clYellow);
    EXPECT_EQ(S.HighlightDepth(), 3);
    EXPECT_EQ(S.HighlightDirection(), sdRight);
    EXPECT_EQ(S.HighlightStyle(), ssGraduated);
    EXPECT_EQ(S.ShadowColor(), clOlive);
    EXPECT_EQ(S.ShadowDepth(), 4);
    EXPECT_EQ(S.ShadowDirection(), sdDownLeft);
    EXPECT_EQ(S.ShadowStyle(), ssExtrude);
    EXPECT_EQ(Label.Appearance(), apRaised);
    EXPECT_EQ(Label.ColorScheme(), csWindows);
    TFont NotSettings;
    // Assign accepts only settings objects; a font raises EConvertError.
    EXPECT_THROW(Label.CustomSettings()->Assign(&NotSettings), EConvertError);
}

TEST(EsLabel, DirectionsStepByOnePixel)
{
    // Indexed by the direction's enum value from sdNone, with y growing downward: none, up,
    // up-right, right, down-right, down, down-left, left, up-left.
    const std::vector<std::pair<int, int>> Steps = {{0, 0}, {0, -1}, {1, -1}, {1, 0},  {1, 1},
                                                    {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
    // The loop indexes Steps by the enum value itself, so sdNone must be 0 and the nine directions
    // contiguous.
    for (int D = sdNone; D <= sdUpLeft; ++D) {
        EXPECT_EQ(DirectionDX(static_cast<TEsShadeDirection>(D)), Steps[D].first) << D;
        EXPECT_EQ(DirectionDY(static_cast<TEsShadeDirection>(D)), Steps[D].second) << D;
    }
}

TEST(EsLabel, PublishesItsPresetsSettingsAndVersion)
{
    TEsLabel Label(nullptr);
    for (const char* Name : {"Appearance", "ColorScheme", "CustomSettings", "Version"})
        EXPECT_TRUE(IsPublishedProp(&Label, Name)) << Name;
    // Enumerated properties read and write by their identifiers as strings.
    EXPECT_EQ(GetEnumProp(&Label, "Appearance"), "apRaised");
    SetEnumProp(&Label, "ColorScheme", "csGold");
    EXPECT_EQ(Label.ColorScheme(), csGold);
    EXPECT_EQ(GetEnumProp(Label.CustomSettings(), "ShadowDirection"), "sdDownRight");
}

} // namespace eslabel
