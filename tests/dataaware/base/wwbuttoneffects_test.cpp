// The button effects: Flat and Transparent pushed into the button's own properties by name, a
// transparent button drawn flat, and the change hook after each change.
#include "dataaware/base/wwbuttoneffects.h"

#include "platform/forms/controls.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"

#include <gtest/gtest.h>

namespace WwButtonEffectsTest {

class TEffectsButton : public TGraphicControl {
public:
    explicit TEffectsButton(TComponent* AOwner) : TGraphicControl(AOwner)
    {
        static const bool Done = [] {
            TPublished<TEffectsButton>()
                .Property("Flat", &TEffectsButton::Flat, &TEffectsButton::SetFlat)
                .Property("Transparent", &TEffectsButton::Transparent,
                          &TEffectsButton::SetTransparent);
            return true;
        }();
        (void)Done;
    }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value) { FFlat = Value; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value) { FTransparent = Value; }

private:
    bool FFlat = false;
    bool FTransparent = false;
};

// This subclass counts the EffectsChanged calls so each test can check when the hook fires.
class TCountingEffects : public TwwButtonEffects {
public:
    using TwwButtonEffects::TwwButtonEffects;
    int Changes = 0;

protected:
    void EffectsChanged() override { ++Changes; }
};

TEST(WwButtonEffects, TransparentMakesTheButtonTransparentAndFlat)
{
    TEffectsButton Button(nullptr);
    TCountingEffects Effects(nullptr, &Button);
    Effects.SetTransparent(true);
    EXPECT_TRUE(Button.Transparent());
    EXPECT_TRUE(Button.Flat());
    // Turning Transparent on also sets the button's Flat, and it counts as a single change.
    EXPECT_EQ(Effects.Changes, 1);
    // Not flat of its own, the transparent button stays flat.
    Effects.SetFlat(true);
    // Two more writes bring the count to 3. Flat is turned back off here, yet the button stays
    // flat because Transparent is still on.
    Effects.SetFlat(false);
    EXPECT_TRUE(Button.Flat());
    EXPECT_EQ(Effects.Changes, 3);
    // With Transparent off and the effects' own Flat off, the button loses both, and the count
    // goes to 4.
    Effects.SetTransparent(false);
    EXPECT_FALSE(Button.Transparent());
    EXPECT_FALSE(Button.Flat());
    // Writing the same value again changes nothing.
    Effects.SetTransparent(false);
    EXPECT_EQ(Effects.Changes, 4);
}

TEST(WwButtonEffects, WithoutAButtonOnlyTheValuesChange)
{
    // Nothing is bound here, so the count staying at 0 shows the hook only runs when there is a
    // button to update.
    TCountingEffects Effects(nullptr, nullptr);
    Effects.SetFlat(true);
    Effects.SetTransparent(true);
    EXPECT_TRUE(Effects.Flat());
    EXPECT_TRUE(Effects.Transparent());
    EXPECT_EQ(Effects.Changes, 0);
}

TEST(WwButtonEffects, AssignCopiesFlatThenTransparent)
{
    TEffectsButton Button(nullptr);
    TwwButtonEffects Source(nullptr, nullptr);
    Source.SetFlat(true);
    TwwButtonEffects Dest(nullptr, &Button);
    // Assign copies from another TwwButtonEffects and pushes the values to Dest's button; Source
    // has no button of its own.
    Dest.Assign(&Source);
    EXPECT_TRUE(Dest.Flat());
    EXPECT_FALSE(Dest.Transparent());
    EXPECT_TRUE(Button.Flat());
    TStringList Other;
    // A source of any other class is rejected with EConvertError.
    EXPECT_THROW(Dest.Assign(&Other), EConvertError);
}

} // namespace WwButtonEffectsTest
