/*
 * Builds the font of chart texts. Its default name and size come from resource texts, replaced on
 * a Japanese user language by the platform font's, and the stored-when rules compare against them
 * so that only changed values are streamed. Every construction calls the one-time property
 * registration, then applies these defaults.
 */
#include "chart/core/teefont.h"

#include "platform/gfx/fontengine.h"
#include "platform/rtl/properties.h"

#include <cstdlib>
#include <utility>

namespace {

// The resource texts of the default chart font.
constexpr const char* ChartFontNameText = "Arial";
constexpr const char* ChartFontSizeText = "8";

void PublishTeeFont()
{
    // The lambda runs on the first call only; later constructions skip it.
    static const bool Done = [] {
        PublishGraphicsObjects();
        PublishChartPens();
        TPublished<TTeeFont>()
            .Property("Charset", &TFont::Charset, &TFont::SetCharset, "TFontCharset")
            .Default(DEFAULT_CHARSET)
            .Property("Color", &TFont::Color, &TFont::SetColor, "TColor")
            .Stored(&TTeeFont::IsColorStored)
            .Property("Height", &TFont::Height, &TFont::SetHeight)
            .Stored(&TTeeFont::IsHeightStored)
            .Property("Name", &TFont::Name, &TFont::SetName, "TFontName")
            .Stored(&TTeeFont::IsNameStored)
            .Property("Style", &TFont::Style, &TFont::SetStyle, "TFontStyles")
            .Stored(&TTeeFont::IsStyleStored)
            .Property("InterCharSize", &TTeeFont::InterCharSize, &TTeeFont::SetInterCharSize)
            .Default(0)
            .Property("OutLine", &TTeeFont::OutLine, &TTeeFont::SetOutLine)
            .Property("Shadow", &TTeeFont::Shadow, &TTeeFont::SetShadow);
        return true;
    }();
    (void)Done;
}

} // namespace

int PrimaryLanguage()
{
    return PRIMARYLANGID(GetUserDefaultLangID());
}

std::string DefaultChartFontName()
{
    std::string Name = ChartFontNameText;
    // Only the built-in Arial default is replaced, so a changed resource text stays.
    if (PrimaryLanguage() == LANG_JAPANESE && Name == "Arial")
        Name = TFont().Name();
    return Name;
}

int GetDefaultChartFontSize()
{
    int Size = std::atoi(ChartFontSizeText);
    if (PrimaryLanguage() == LANG_JAPANESE && Size == 8)
        Size = -TFont().Height() * 72 / 96;
    return Size;
}

TTeeFont::TTeeFont(TNotifyEvent ChangedEvent)
    : FOutLine(std::make_unique<TChartHiddenPen>(ChangedEvent)),
      FShadow(std::make_unique<TTeeShadow>(ChangedEvent))
{
    PublishTeeFont();
    SetColor(clBlack);
    SetCharset(DEFAULT_CHARSET);
    SetName(DefaultChartFontName());
    SetSize(GetDefaultChartFontSize());
    OnChange = std::move(ChangedEvent);
}

TTeeFont::~TTeeFont() = default;

void TTeeFont::Assign(const TPersistent* Source)
{
    // A plain font source only reaches the base copy, and the chart parts keep their values.
    if (auto* Font = dynamic_cast<const TTeeFont*>(Source)) {
        FInterCharSize = Font->FInterCharSize;
        FOutLine->Assign(Font->FOutLine.get());
        FShadow->Assign(Font->FShadow.get());
    }
    TFont::Assign(Source);
}

void TTeeFont::SetInterCharSize(int Value)
{
    if (FInterCharSize == Value)
        return;
    FInterCharSize = Value;
    Changed();
}
