// dataaware/base/wwrichprintsettings.h: what a rich edit prints with: TwwPrintMargins (the four
// margins in the control's measurement units) and TwwRTFHeaderFooter (a header or footer line of
// up to three texts, its font, its distance from the page edge and a separator line).
#pragma once

#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/object.h"

#include <memory>
#include <string>

class TwwPrintMargins : public TPersistent {
public:
    TwwPrintMargins();
    virtual ~TwwPrintMargins() = default;

    // From another TwwPrintMargins; any other source is ignored.
    void Assign(const TPersistent* Source) override;

    double Top() const { return FTop; }
    void SetTop(double Value) { FTop = Value; }
    double Bottom() const { return FBottom; }
    void SetBottom(double Value) { FBottom = Value; }
    double Left() const { return FLeft; }
    void SetLeft(double Value) { FLeft = Value; }
    double Right() const { return FRight; }
    void SetRight(double Value) { FRight = Value; }

private:
    double FTop = 1.0;
    double FBottom = 1.0;
    double FLeft = 1.0;
    double FRight = 1.0;
};

class TwwRTFHeaderFooter : public TPersistent {
public:
    TwwRTFHeaderFooter();
    ~TwwRTFHeaderFooter() override;

    // From another TwwRTFHeaderFooter; any other source is ignored.
    void Assign(const TPersistent* Source) override;

    // Inches from the page's top to the header's top, or from the footer's bottom to the
    // page's bottom.
    double VertMargin() const { return FVertMargin; }
    void SetVertMargin(double Value) { FVertMargin = Value; }
    const std::string& LeftText() const { return FLeftText; }
    void SetLeftText(const std::string& Value) { FLeftText = Value; }
    const std::string& CenterText() const { return FCenterText; }
    void SetCenterText(const std::string& Value) { FCenterText = Value; }
    const std::string& RightText() const { return FRightText; }
    void SetRightText(const std::string& Value) { FRightText = Value; }
    TFont* Font() const { return FFont.get(); }
    // Copies Value.
    void SetFont(const TFont* Value) { FFont->Assign(Value); }
    bool LineSeparator() const { return FLineSeparator; }
    void SetLineSeparator(bool Value) { FLineSeparator = Value; }

private:
    double FVertMargin = 0.5;
    std::string FLeftText;
    std::string FCenterText;
    std::string FRightText;
    std::unique_ptr<TFont> FFont;
    bool FLineSeparator = false;
};

// Both classes' published properties; idempotent.
void PublishRichPrintSettings();
