// dataaware/grid/wwibutton.cpp: the indicator button.
#include "dataaware/grid/wwibutton.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/rtl/properties.h"

TwwIButton::TwwIButton(TComponent* AOwner) : TSpeedButton(AOwner)
{
    PublishIButton();
}

void TwwIButton::Loaded()
{
    TSpeedButton::Loaded();
    if (auto* Grid = dynamic_cast<TwwCustomDBGrid*>(Parent())) {
        Grid->SetIndicatorButton(this);
        Grid->Layout()->SetIndicatorWidth(Width() - 1);
    }
}

void TwwIButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    ALeft = std::min(ALeft, 0);
    ATop = std::min(ATop, 0);
    auto* Grid = dynamic_cast<TwwCustomDBGrid*>(Parent());
    if (Grid != nullptr && Grid->BiDiMode() == bdRightToLeft)
        ALeft = Grid->ClientWidth() - AWidth + 1;
    const bool Sized = AWidth != Width() || AHeight != Height();
    TSpeedButton::SetBounds(ALeft, ATop, AWidth, AHeight);
    if (Sized && Grid != nullptr && !ComponentState().Contains(csLoading) &&
        Grid->IndicatorButton() == this) {
        Grid->Layout()->SetIndicatorWidth(Width() - 1);
        Grid->LayoutChanged();
    }
}

void PublishIButton()
{
    static const bool Done = [] {
        RegisterEnumeration<TButtonLayout>(
            {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});
        using B = TwwIButton;
        TPublished<B>()
            .Property("AllowAllUp", &B::AllowAllUp, &B::SetAllowAllUp)
            .Default(false)
            .Property("GroupIndex", &B::GroupIndex, &B::SetGroupIndex)
            .Default(0)
            .Property("Down", &B::Down, &B::SetDown)
            .Default(false)
            .Property("Flat", &B::Flat, &B::SetFlat)
            .Default(false)
            .Property("Glyph", &B::Glyph, &B::SetGlyph)
            .Property("Layout", &B::Layout, &B::SetLayout)
            .Default(blGlyphLeft)
            .Property("Margin", &B::Margin, &B::SetMargin)
            .Default(-1)
            .Property("NumGlyphs", &B::NumGlyphs, &B::SetNumGlyphs)
            .Default(1)
            .Property("Spacing", &B::Spacing, &B::SetSpacing)
            .Default(4)
            .Property("ParentColor", &B::ParentColor, &B::SetParentColor)
            .Default(false)
            .Field("OnClick", &B::OnClick);
        RegisterClass<B>();
        return true;
    }();
    (void)Done;
}
