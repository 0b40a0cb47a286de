/*
 * Registers the effect label's enumerations and properties once, and implements its settings
 * object and its presets. TEsCustomSettings stores each changed layer or gradient value and
 * reports it through OnColorChange or OnStyleChange, which each label wires to its
 * SettingsColorChanged and SettingsStyleChanged. SetColorScheme and SetAppearance write several
 * settings between BeginUpdate and EndUpdate with a guard flag raised, so the preset just chosen
 * survives the notifications. A change from anywhere else turns the scheme into csCustom or the
 * appearance into apCustom.
 */
#include "controls/decor/eslabel.h"

#include "platform/rtl/properties.h"
#include "platform/ui/messages.h"

namespace eslabel {

namespace {

struct TStep {
    int DX;
    int DY;
};

// Indexed by TEsShadeDirection, so the order must match the enum; y grows downward, so sdUp is (0,
// -1) and sdDownRight, index 4, is (1, 1).
constexpr std::array<TStep, 9> Steps = {TStep{0, 0},  TStep{0, -1}, TStep{1, -1},
                                        TStep{1, 0},  TStep{1, 1},  TStep{0, 1},
                                        TStep{-1, 1}, TStep{-1, 0}, TStep{-1, -1}};

} // namespace

int DirectionDX(TEsShadeDirection Direction)
{
    return Steps[static_cast<std::size_t>(Direction)].DX;
}

int DirectionDY(TEsShadeDirection Direction)
{
    return Steps[static_cast<std::size_t>(Direction)].DY;
}

} // namespace eslabel

using namespace eslabel;

namespace {

void PublishEffectLabel()
{
    // The static's initialiser runs the registration once, when the first label is built; later
    // calls only read the flag.
    static const bool Done = [] {
        RegisterEnumeration("TEsAppearance",
                            {"apNone", "apCustom", "apFlying", "apRaised", "apSunken", "apShadow"});
        RegisterEnumeration("TEsColorScheme",
                            {"csCustom", "csText", "csWindows", "csEmbossed", "csGold", "csSteel"});
        RegisterEnumeration("TEsGraduateStyle", {"gsNone", "gsHorizontal", "gsVertical"});
        RegisterEnumeration("TEsShadeDirection",
                            {"sdNone", "sdUp", "sdUpRight", "sdRight", "sdDownRight", "sdDown",
                             "sdDownLeft", "sdLeft", "sdUpLeft"});
        RegisterEnumeration("TEsShadeStyle", {"ssPlain", "ssExtrude", "ssGraduated"});
        using S = TEsCustomSettings;
        TPublished<S>()
            .Property("GraduateFromColor", &S::GraduateFromColor, &S::SetGraduateFromColor,
                      "TColor")
            .Property("GraduateStyle", &S::GraduateStyle, &S::SetGraduateStyle, "TEsGraduateStyle")
            .Property("HighlightColor", &S::HighlightColor, &S::SetHighlightColor, "TColor")
            .Property("HighlightDepth", &S::HighlightDepth, &S::SetHighlightDepth, "TEsDepth")
            .Property("HighlightDirection", &S::HighlightDirection, &S::SetHighlightDirection,
                      "TEsShadeDirection")
            .Property("HighlightStyle", &S::HighlightStyle, &S::SetHighlightStyle, "TEsShadeStyle")
            .Property("ShadowColor", &S::ShadowColor, &S::SetShadowColor, "TColor")
            .Property("ShadowDepth", &S::ShadowDepth, &S::SetShadowDepth, "TEsDepth")
            .Property("ShadowDirection", &S::ShadowDirection, &S::SetShadowDirection,
                      "TEsShadeDirection")
            .Property("ShadowStyle", &S::ShadowStyle, &S::SetShadowStyle, "TEsShadeStyle");
        using L = TEsCustomLabel;
        TPublished<L>()
            .Property("Appearance", &L::Appearance, &L::SetAppearance, "TEsAppearance")
            .Property("ColorScheme", &L::ColorScheme, &L::SetColorScheme, "TEsColorScheme")
            .Property("CustomSettings", &L::CustomSettings)
            .Property("Version", &L::Version, &L::SetVersion)
            .Stored(false);
        return true;
    }();
    (void)Done;
}

// Highlight, shadow and text colour of each scheme, in the order of TEsColorScheme.
constexpr std::array<TEsCustomLabel::TSchemeColors, 6> SchemeTable = {
    TEsCustomLabel::TSchemeColors{0x00FFFFFF, 0x00000000, 0x00808080}, // csCustom at first
    TEsCustomLabel::TSchemeColors{0x00FFFFFF, 0x00808080, 0x00000000}, // csText
    TEsCustomLabel::TSchemeColors{0x00FFFFFF, 0x00000000, 0x00808080}, // csWindows
    TEsCustomLabel::TSchemeColors{0x00FFFFFF, 0x00000000, 0x00C0C0C0}, // csEmbossed
    TEsCustomLabel::TSchemeColors{0x0000FFFF, 0x00000000, 0x00008080}, // csGold
    TEsCustomLabel::TSchemeColors{0x00FFFF00, 0x00800000, 0x00808000}, // csSteel
};

} // namespace

// TEsCustomSettings

void TEsCustomSettings::Assign(const TPersistent* Source)
{
    // Any other source type goes to TPersistent::Assign. The fields are copied directly, bypassing
    // the setters, so neither change event fires.
    const auto* From = dynamic_cast<const TEsCustomSettings*>(Source);
    if (From == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    FGraduateFromColor = From->FGraduateFromColor;
    FGraduateStyle = From->FGraduateStyle;
    FHighlightColor = From->FHighlightColor;
    FHighlightDepth = From->FHighlightDepth;
    FHighlightDirection = From->FHighlightDirection;
    FHighlightStyle = From->FHighlightStyle;
    FShadowColor = From->FShadowColor;
    FShadowDepth = From->FShadowDepth;
    FShadowDirection = From->FShadowDirection;
    FShadowStyle = From->FShadowStyle;
}

void TEsCustomSettings::ColorChanged()
{
    // While an update runs the change is dropped, not queued; EndUpdate makes up for it by firing
    // both events.
    if (!FUpdating && OnColorChange)
        OnColorChange(this);
}

void TEsCustomSettings::StyleChanged()
{
    if (!FUpdating && OnStyleChange)
        OnStyleChange(this);
}

namespace {

// Stores Value into Field when it differs; true when it did.
template <class T>
bool Store(T& Field, T Value)
{
    // An equal value returns false, so setters stay silent: SetShadowDepth(1) on the default depth
    // of 1 fires nothing.
    if (Field == Value)
        return false;
    Field = Value;
    return true;
}

} // namespace

void TEsCustomSettings::SetGraduateFromColor(TColor Value)
{
    if (Store(FGraduateFromColor, Value))
        ColorChanged();
}

void TEsCustomSettings::SetGraduateStyle(TEsGraduateStyle Value)
{
    if (Store(FGraduateStyle, Value))
        StyleChanged();
}

void TEsCustomSettings::SetHighlightColor(TColor Value)
{
    if (Store(FHighlightColor, Value))
        ColorChanged();
}

void TEsCustomSettings::SetHighlightDepth(TEsDepth Value)
{
    // Depths, directions and styles report as style changes; only the three colours report as
    // colour changes.
    if (Store(FHighlightDepth, Value))
        StyleChanged();
}

void TEsCustomSettings::SetHighlightDirection(TEsShadeDirection Value)
{
    if (Store(FHighlightDirection, Value))
        StyleChanged();
}

void TEsCustomSettings::SetHighlightStyle(TEsShadeStyle Value)
{
    if (Store(FHighlightStyle, Value))
        StyleChanged();
}

void TEsCustomSettings::SetShadowColor(TColor Value)
{
    if (Store(FShadowColor, Value))
        ColorChanged();
}

void TEsCustomSettings::SetShadowDepth(TEsDepth Value)
{
    if (Store(FShadowDepth, Value))
        StyleChanged();
}

void TEsCustomSettings::SetShadowDirection(TEsShadeDirection Value)
{
    if (Store(FShadowDirection, Value))
        StyleChanged();
}

void TEsCustomSettings::SetShadowStyle(TEsShadeStyle Value)
{
    if (Store(FShadowStyle, Value))
        StyleChanged();
}

void TEsCustomSettings::BeginUpdate()
{
    FUpdating = true;
}

void TEsCustomSettings::EndUpdate()
{
    // The flag is a plain bool, so updates do not nest: the first EndUpdate ends them all. Both
    // events fire even when nothing changed.
    FUpdating = false;
    if (OnColorChange)
        OnColorChange(this);
    if (OnStyleChange)
        OnStyleChange(this);
}

// TEsCustomLabel

TEsCustomLabel::TEsCustomLabel(TComponent* AOwner)
    : TCustomLabel(AOwner), FCustomSettings(std::make_unique<TEsCustomSettings>()),
      FSchemes(SchemeTable)
{
    PublishEffectLabel();
    SetAutoSize(false);
    SetBounds(Left(), Top(), 150, 35);
    SetTransparent(true);
    Font()->SetName("Times New Roman");
    Font()->SetSize(20);
    // The text colour comes from the csWindows row, matching the default FColorScheme.
    Font()->SetColor(FSchemes[csWindows].Text);
    TCustomLabel::SetWordWrap(true);
    // The callbacks capture this; the destructor clears them so the settings object never calls
    // back into a label being destroyed.
    FCustomSettings->OnColorChange = [this](TObject* Sender) { SettingsColorChanged(Sender); };
    FCustomSettings->OnStyleChange = [this](TObject* Sender) { SettingsStyleChanged(Sender); };
}

TEsCustomLabel::~TEsCustomLabel()
{
    FCustomSettings->OnColorChange = nullptr;
    FCustomSettings->OnStyleChange = nullptr;
}

void TEsCustomLabel::SetWordWrap(bool Value)
{
    if (Value == WordWrap())
        return;
    TCustomLabel::SetWordWrap(Value);
    Invalidate();
}

void TEsCustomLabel::SettingsColorChanged(TObject*)
{
    // While the label streams in, settings changes neither repaint it nor turn its presets custom.
    if (Loading())
        return;
    Invalidate();
    // A change made by SetColorScheme itself keeps the scheme; any other colour change makes it
    // csCustom and sends CM_COLORCHANGED to the label.
    if (FInColorScheme)
        return;
    FColorScheme = csCustom;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TEsCustomLabel::SettingsStyleChanged(TObject*)
{
    if (Loading())
        return;
    Invalidate();
    // Likewise a style change from outside SetAppearance makes the appearance apCustom.
    if (FInAppearance)
        return;
    FAppearance = apCustom;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TEsCustomLabel::SetColorScheme(TEsColorScheme Value)
{
    if (Value == FColorScheme)
        return;
    // The guard must be up through EndUpdate, where the held-back notifications arrive; it is
    // lowered again if EndUpdate throws.
    FInColorScheme = true;
    FColorScheme = Value;
    const TSchemeColors Row = FSchemes[static_cast<std::size_t>(Value)];
    FCustomSettings->BeginUpdate();
    FCustomSettings->SetHighlightColor(Row.Highlight);
    // The text colour lives in the font, not in the settings, so it is set directly.
    Font()->SetColor(Row.Text);
    FCustomSettings->SetShadowColor(Row.Shadow);
    // Example: choosing csGold and then csCustom keeps the gold colours, because the csGold row
    // was copied into the csCustom slot.
    if (Value != csCustom)
        FSchemes[csCustom] = Row;
    try {
        FCustomSettings->EndUpdate();
    } catch (...) {
        FInColorScheme = false;
        throw;
    }
    FInColorScheme = false;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TEsCustomLabel::SetAppearance(TEsAppearance Value)
{
    if (Value == FAppearance)
        return;
    FInAppearance = true;
    FAppearance = Value;
    const TSchemeColors& Row = FSchemes[static_cast<std::size_t>(FColorScheme)];
    TEsCustomSettings& S = *FCustomSettings;
    S.BeginUpdate();
    // The highlight colour is reset to the scheme's first, because apFlying replaces it with the
    // scheme's shadow colour and another appearance would otherwise keep that.
    S.SetHighlightColor(Row.Highlight);
    struct TPreset {
        TEsShadeDirection HighlightDirection;
        TEsShadeDirection ShadowDirection;
        TEsDepth HighlightDepth;
        TEsDepth ShadowDepth;
    };
    auto Apply = [&S](const TPreset& P) {
        S.SetHighlightDirection(P.HighlightDirection);
        S.SetShadowDirection(P.ShadowDirection);
        S.SetHighlightDepth(P.HighlightDepth);
        S.SetShadowDepth(P.ShadowDepth);
    };
    // apCustom keeps the current directions and depths; the others set them: apRaised lights
    // up-left and shades down-right 1 pixel each, apSunken the reverse, apShadow only a 2-pixel
    // shadow.
    switch (Value) {
    case apNone:
        Apply(TPreset{sdNone, sdNone, 0, 0});
        break;
    case apCustom:
        break;
    case apFlying:
        // Flying puts both layers down-right, the highlight 1 pixel away in the shadow colour and
        // the shadow 5 pixels away.
        Apply(TPreset{sdDownRight, sdDownRight, 1, 5});
        S.SetHighlightColor(Row.Shadow);
        break;
    case apRaised:
        Apply(TPreset{sdUpLeft, sdDownRight, 1, 1});
        break;
    case apSunken:
        Apply(TPreset{sdDownRight, sdUpLeft, 1, 1});
        break;
    case apShadow:
        Apply(TPreset{sdNone, sdDownRight, 0, 2});
        break;
    }
    try {
        S.EndUpdate();
    } catch (...) {
        FInAppearance = false;
        throw;
    }
    FInAppearance = false;
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TEsCustomLabel::Paint()
{
    // An alignment other than right or centre draws left; a label without ShowAccelChar gets
    // DT_NOPREFIX, so an ampersand prints as itself.
    const unsigned Align = Alignment() == taRightJustify ? DT_RIGHT
                           : Alignment() == taCenter     ? DT_CENTER
                                                         : DT_LEFT;
    const unsigned Flags = Align | DT_EXPANDTABS | (WordWrap() ? DT_WORDBREAK : 0u) |
                           (ShowAccelChar() ? 0u : DT_NOPREFIX);
    PaintEffects(ClientRect(), Flags);
}

TEsLabel::TEsLabel(TComponent* AOwner) : TEsCustomLabel(AOwner) {}
