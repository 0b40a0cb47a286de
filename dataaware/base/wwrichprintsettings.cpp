/*
 * Registers the published properties of the print margins and the header/footer settings, with
 * their defaults, the first time either class is constructed. The margins default to 1.0 each, the
 * header/footer's VertMargin to 0.5 and LineSeparator to false. Each Assign copies every field
 * from a source of the same class and ignores a source of any other class. The header/footer keeps
 * a font of its own, which Assign fills from the source's font.
 */
#include "dataaware/base/wwrichprintsettings.h"

#include "platform/rtl/properties.h"

void PublishRichPrintSettings()
{
    // A static local is initialized only once, on the first call; C++ makes that first
    // initialization thread-safe.
    static const bool Done = [] {
        TPublished<TwwPrintMargins>()
            .Property("Top", &TwwPrintMargins::Top, &TwwPrintMargins::SetTop)
            .Default(1.0)
            .Property("Bottom", &TwwPrintMargins::Bottom, &TwwPrintMargins::SetBottom)
            .Default(1.0)
            .Property("Left", &TwwPrintMargins::Left, &TwwPrintMargins::SetLeft)
            .Default(1.0)
            .Property("Right", &TwwPrintMargins::Right, &TwwPrintMargins::SetRight)
            .Default(1.0);
        TPublished<TwwRTFHeaderFooter>()
            .Property("VertMargin", &TwwRTFHeaderFooter::VertMargin,
                      &TwwRTFHeaderFooter::SetVertMargin)
            .Default(0.5)
            .Property("LeftText", &TwwRTFHeaderFooter::LeftText, &TwwRTFHeaderFooter::SetLeftText)
            .Property("CenterText", &TwwRTFHeaderFooter::CenterText,
                      &TwwRTFHeaderFooter::SetCenterText)
            .Property("RightText", &TwwRTFHeaderFooter::RightText,
                      &TwwRTFHeaderFooter::SetRightText)
            .Property("Font", &TwwRTFHeaderFooter::Font, &TwwRTFHeaderFooter::SetFont)
            .Property("LineSeparator", &TwwRTFHeaderFooter::LineSeparator,
                      &TwwRTFHeaderFooter::SetLineSeparator)
            .Default(false);
        // The value only exists so the registration can live in a static initializer.
        return true;
    }();
    (void)Done;
}

TwwPrintMargins::TwwPrintMargins()
{
    // Called by both constructors, so whichever class is made first triggers the one registration.
    PublishRichPrintSettings();
}

void TwwPrintMargins::Assign(const TPersistent* Source)
{
    const auto* Other = dynamic_cast<const TwwPrintMargins*>(Source);
    // A source of another class leaves every field as it was.
    if (Other == nullptr)
        return;
    FTop = Other->FTop;
    FBottom = Other->FBottom;
    FLeft = Other->FLeft;
    FRight = Other->FRight;
}

// Each object makes its own font here, and Assign later copies into it rather than sharing the
// source's font.
TwwRTFHeaderFooter::TwwRTFHeaderFooter() : FFont(std::make_unique<TFont>())
{
    PublishRichPrintSettings();
}

TwwRTFHeaderFooter::~TwwRTFHeaderFooter() = default;

void TwwRTFHeaderFooter::Assign(const TPersistent* Source)
{
    const auto* Other = dynamic_cast<const TwwRTFHeaderFooter*>(Source);
    if (Other == nullptr)
        return;
    FVertMargin = Other->FVertMargin;
    FLeftText = Other->FLeftText;
    FCenterText = Other->FCenterText;
    FRightText = Other->FRightText;
    // Font contents are copied into this object's own TFont, not the pointer.
    FFont->Assign(Other->FFont.get());
    FLineSeparator = Other->FLineSeparator;
}
