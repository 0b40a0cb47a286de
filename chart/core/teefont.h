// chart/core/teefont.h: TTeeFont, the font of chart texts, with spacing between characters, an
// outline and a shadow; and the default chart font.
#pragma once

#include "chart/core/chartpens.h"
#include "chart/core/teeshadow.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/sysinfo.h"

#include <functional>
#include <memory>
#include <string>

class TTeeCanvas;

// The primary language of the user's language (LANG_JAPANESE is 17); tests set the user's
// language through SetUserDefaultLangID.
int PrimaryLanguage();

std::string DefaultChartFontName();
int GetDefaultChartFontSize();

class TTeeFont : public TFont {
public:
    explicit TTeeFont(TNotifyEvent ChangedEvent = nullptr);
    ~TTeeFont() override;
    // From a chart font: the spacing, outline and shadow, then the font itself.
    void Assign(const TPersistent* Source) override;

    int InterCharSize() const { return FInterCharSize; }
    void SetInterCharSize(int Value);
    TChartHiddenPen* OutLine() const { return FOutLine.get(); }
    void SetOutLine(TChartHiddenPen* Value) { FOutLine->Assign(Value); }
    TTeeShadow* Shadow() const { return FShadow.get(); }
    void SetShadow(TTeeShadow* Value) { FShadow->Assign(Value); }

    // Owners with another look (titles) set the value and the default together, so that the
    // stream leaves it out.
    TColor DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(TColor Value) { FDefaultColor = Value; }
    TFontStyles DefaultStyle() const { return FDefaultStyle; }
    void SetDefaultStyle(TFontStyles Value) { FDefaultStyle = Value; }

    // The chart canvas that selected it last (set by the canvas).
    TTeeCanvas* SelectedBy() const { return FCanvas; }
    void SetSelectedBy(TTeeCanvas* Value) { FCanvas = Value; }

    // The stored-when rules.
    bool IsColorStored() const { return Color() != FDefaultColor; }
    bool IsStyleStored() const { return Style() != FDefaultStyle; }
    bool IsHeightStored() const { return Size() != GetDefaultChartFontSize(); }
    bool IsNameStored() const { return Name() != DefaultChartFontName(); }

private:
    int FInterCharSize = 0;
    std::unique_ptr<TChartHiddenPen> FOutLine;
    std::unique_ptr<TTeeShadow> FShadow;
    TTeeCanvas* FCanvas = nullptr;
    TColor FDefaultColor = clBlack;
    TFontStyles FDefaultStyle;
};
