// dataaware/grid/wwibutton.cpp: the indicator button.
#include "dataaware/grid/wwibutton.h"

#include "dataaware/grid/wwcustomdbgrid.h"
#include "platform/rtl/properties.h"
#include "platform/stdctrls/speedbuttonprops.h"

TwwIButton::TwwIButton(TComponent* AOwner) : TSpeedButton(AOwner)
{
    // The function-local static makes the registration run only on the first construction.
    PublishIButton();
}

void TwwIButton::Loaded()
{
    TSpeedButton::Loaded();
    // Only a button loaded onto a grid becomes its indicator button. The indicator column is one
    // pixel narrower than the button.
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
    // The left edge is placed so the button's right edge lands at ClientWidth + 1.
    if (Grid != nullptr && Grid->BiDiMode() == bdRightToLeft)
        ALeft = Grid->ClientWidth() - AWidth + 1;
    // Compared before the base call, which changes Width and Height.
    const bool Sized = AWidth != Width() || AHeight != Height();
    TSpeedButton::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Skipped while loading, when Loaded sets the width. It also applies only to the grid's own
    // indicator button.
    if (Sized && Grid != nullptr && !ComponentState().Contains(csLoading) &&
        Grid->IndicatorButton() == this) {
        Grid->Layout()->SetIndicatorWidth(Width() - 1);
        Grid->LayoutChanged();
    }
}

void PublishIButton()
{
    // The lambda's result initialises a static, so later calls do nothing.
    static const bool Done = [] {
        using B = TwwIButton;
        TPublished<B> Published;
        PublishSpeedButtonFace(Published)
            .Property("ParentColor", &B::ParentColor, &B::SetParentColor)
            .Default(false)
            .Field("OnClick", &B::OnClick);
        RegisterClass<B>();
        return true;
    }();
    (void)Done;
}
