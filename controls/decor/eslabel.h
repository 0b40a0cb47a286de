// controls/decor/eslabel.h: the effect label: a caption drawn over a highlight and a shadow layer
// (plain, extruded or graduated along one of nine directions) with an optional 16-band gradient
// fill of the text, and the appearance and colour-scheme presets that set the layers at once.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/events.h"
#include "platform/rtl/object.h"
#include "platform/rtl/types.h"
#include "platform/stdctrls/label.h"

#include <array>
#include <memory>
#include <string>

// The unit's own enumerations; EsCal and RzCommon declare some of the same names.
namespace eslabel {

enum TEsAppearance { apNone, apCustom, apFlying, apRaised, apSunken, apShadow };
enum TEsColorScheme { csCustom, csText, csWindows, csEmbossed, csGold, csSteel };
enum TEsGraduateStyle { gsNone, gsHorizontal, gsVertical };
enum TEsShadeDirection {
    sdNone,
    sdUp,
    sdUpRight,
    sdRight,
    sdDownRight,
    sdDown,
    sdDownLeft,
    sdLeft,
    sdUpLeft
};
enum TEsShadeStyle { ssPlain, ssExtrude, ssGraduated };
using TEsDepth = Byte;

// The unit step (dx, dy) of a direction.
int DirectionDX(TEsShadeDirection Direction);
int DirectionDY(TEsShadeDirection Direction);

} // namespace eslabel

using eslabel::TEsAppearance;
using eslabel::TEsColorScheme;
using eslabel::TEsDepth;
using eslabel::TEsGraduateStyle;
using eslabel::TEsShadeDirection;
using eslabel::TEsShadeStyle;

// The two layers and the text gradient of an effect label. Each setter stores a changed value
// and tells the owner (colour or style) unless an update is running.
class TEsCustomSettings : public TPersistent {
public:
    void Assign(const TPersistent* Source) override;

    TColor GraduateFromColor() const { return FGraduateFromColor; }
    void SetGraduateFromColor(TColor Value);
    TEsGraduateStyle GraduateStyle() const { return FGraduateStyle; }
    void SetGraduateStyle(TEsGraduateStyle Value);
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value);
    TEsDepth HighlightDepth() const { return FHighlightDepth; }
    void SetHighlightDepth(TEsDepth Value);
    TEsShadeDirection HighlightDirection() const { return FHighlightDirection; }
    void SetHighlightDirection(TEsShadeDirection Value);
    TEsShadeStyle HighlightStyle() const { return FHighlightStyle; }
    void SetHighlightStyle(TEsShadeStyle Value);
    TColor ShadowColor() const { return FShadowColor; }
    void SetShadowColor(TColor Value);
    TEsDepth ShadowDepth() const { return FShadowDepth; }
    void SetShadowDepth(TEsDepth Value);
    TEsShadeDirection ShadowDirection() const { return FShadowDirection; }
    void SetShadowDirection(TEsShadeDirection Value);
    TEsShadeStyle ShadowStyle() const { return FShadowStyle; }
    void SetShadowStyle(TEsShadeStyle Value);

    // Holds the notifications back; EndUpdate fires the colour and then the style one, always.
    void BeginUpdate();
    void EndUpdate();

    TNotifyEvent OnColorChange;
    TNotifyEvent OnStyleChange;

private:
    void ColorChanged();
    void StyleChanged();

    TColor FGraduateFromColor = 0x00808080;
    TEsGraduateStyle FGraduateStyle = eslabel::gsNone;
    TColor FHighlightColor = 0x00FFFFFF;
    TEsDepth FHighlightDepth = 1;
    TEsShadeDirection FHighlightDirection = eslabel::sdUpLeft;
    TEsShadeStyle FHighlightStyle = eslabel::ssPlain;
    TColor FShadowColor = 0x00000000;
    TEsDepth FShadowDepth = 1;
    TEsShadeDirection FShadowDirection = eslabel::sdDownRight;
    TEsShadeStyle FShadowStyle = eslabel::ssPlain;
    bool FUpdating = false;
};

class TEsCustomLabel : public TCustomLabel {
public:
    explicit TEsCustomLabel(TComponent* AOwner);
    ~TEsCustomLabel() override;

    TEsAppearance Appearance() const { return FAppearance; }
    void SetAppearance(TEsAppearance Value);
    TEsColorScheme ColorScheme() const { return FColorScheme; }
    void SetColorScheme(TEsColorScheme Value);
    TEsCustomSettings* CustomSettings() const { return FCustomSettings.get(); }
    void SetCustomSettings(const TEsCustomSettings* Value) { FCustomSettings->Assign(Value); }
    void SetWordWrap(bool Value);
    // Always "1.08"; writing it changes nothing.
    std::string Version() const { return "1.08"; }
    void SetVersion(const std::string&) {}

    // A scheme's highlight, shadow and text colour; the csCustom row takes the row of the last
    // other scheme chosen.
    struct TSchemeColors {
        TColor Highlight;
        TColor Shadow;
        TColor Text;
    };
    const TSchemeColors& SchemeColors(TEsColorScheme Scheme) const
    {
        return FSchemes[static_cast<std::size_t>(Scheme)];
    }

    // The least size that shows the caption on one line whole, glyphs and layers: its text
    // measured in the label's font, widened and heightened by the reach of the layers.
    TSize EffectExtent() const;

protected:
    void Paint() override;
    // The effect drawing of Text into R with DrawText Flags (eslabelpaint.cpp).
    void PaintEffects(const TRect& R, unsigned Flags);
    // Presets as values only, without the notifications that make them custom (for a class
    // that starts from other presets than this one).
    void StorePresets(TEsAppearance Appearance, TEsColorScheme Scheme)
    {
        FAppearance = Appearance;
        FColorScheme = Scheme;
    }

private:
    void SettingsColorChanged(TObject* Sender);
    void SettingsStyleChanged(TObject* Sender);
    bool Loading() const { return ComponentState().Contains(csLoading); }

    TEsAppearance FAppearance = eslabel::apRaised;
    TEsColorScheme FColorScheme = eslabel::csWindows;
    std::unique_ptr<TEsCustomSettings> FCustomSettings;
    std::array<TSchemeColors, 6> FSchemes;
    bool FInColorScheme = false;
    bool FInAppearance = false;
    // The last effect picture drawn and what it was drawn from, shown again while they hold.
    struct TEffectPicture;
    std::shared_ptr<TEffectPicture> FEffectPicture;
};

// The effect label of the windows' titles: transparent and word-wrapped by default.
class TEsLabel : public TEsCustomLabel {
public:
    explicit TEsLabel(TComponent* AOwner);
};
