/*
 * Registers the colour classes' published properties once and implements the colour pair. A pair
 * fires OnColorChange only when a colour really changes, and tracks whether both colours are still
 * the defaults given at construction. TOvcEfColors builds three such pairs and copies from another
 * set pair by pair.
 */
#include "controls/entry/ovccolor.h"

#include "platform/rtl/filer.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/reader.h"

namespace {

void PublishColors()
{
    // The lambda runs once per process, on the first pair built, so the colour identifiers and
    // both classes' properties are registered a single time however many pairs exist.
    static const bool Done = [] {
        RegisterColorIdents();
        TPublished<TOvcColors>()
            .Property("BackColor", &TOvcColors::BackColor, &TOvcColors::SetBackColor, "TColor")
            .Property("TextColor", &TOvcColors::TextColor, &TOvcColors::SetTextColor, "TColor");
        TPublished<TOvcEfColors>()
            .Property("Disabled", &TOvcEfColors::Disabled)
            .Property("Error", &TOvcEfColors::Error)
            .Property("Highlight", &TOvcEfColors::Highlight);
        return true;
    }();
    (void)Done;
}

} // namespace

TOvcColors::TOvcColors(TColor FGDefault, TColor BGDefault)
    : FBackColor(BGDefault), FTextColor(FGDefault), FBackDefault(BGDefault), FTextDefault(FGDefault)
{
    PublishColors();
}

void TOvcColors::DefineProperties(TFiler* Filer)
{
    TPersistent::DefineProperties(Filer);
    // The stored Boolean is consumed so reading can continue past it; with no writer given, it is
    // never written back.
    Filer->DefineProperty(
        "UseDefault", [](TReader* Reader) { Reader->ReadBoolean(); }, nullptr, false);
}

void TOvcColors::Assign(const TPersistent* Source)
{
    // Only the two current colours are copied. The defaults, UseDefault and OnColorChange stay
    // this object's, and no change is signalled.
    if (const auto* Other = dynamic_cast<const TOvcColors*>(Source)) {
        FBackColor = Other->FBackColor;
        FTextColor = Other->FTextColor;
        return;
    }
    TPersistent::Assign(Source);
}

void TOvcColors::Changed()
{
    if (OnColorChange)
        OnColorChange();
}

void TOvcColors::SetBackColor(TColor Value)
{
    if (Value == FBackColor)
        return;
    FBackColor = Value;
    // Returning to the default does not set the flag again: with default clWindow, setting clRed
    // clears it and a later clWindow leaves it cleared.
    if (Value != FBackDefault)
        FUseDefault = false;
    Changed();
}

void TOvcColors::SetTextColor(TColor Value)
{
    if (Value == FTextColor)
        return;
    FTextColor = Value;
    if (Value != FTextDefault)
        FUseDefault = false;
    Changed();
}

void TOvcColors::SetUseDefault(bool Value)
{
    FUseDefault = Value;
    if (!Value)
        return;
    FBackColor = FBackDefault;
    FTextColor = FTextDefault;
    Changed();
}

TOvcEfColors::TOvcEfColors()
    : FDisabled(std::make_unique<TOvcColors>(clGrayText, clWindow)),
      FError(std::make_unique<TOvcColors>(clBlack, clRed)),
      FHighlight(std::make_unique<TOvcColors>(clHighlightText, clHighlight))
{
}

TOvcEfColors::~TOvcEfColors() = default;

void TOvcEfColors::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TOvcEfColors*>(Source)) {
        FDisabled->Assign(Other->FDisabled.get());
        FError->Assign(Other->FError.get());
        FHighlight->Assign(Other->FHighlight.get());
        return;
    }
    TPersistent::Assign(Source);
}
