// The drop-down button in a component stream: its published values and glyph survive a write
// and a read, and every property keeps a value off its default.
#include "dataaware/edit/wwcombobutton.h"

#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace WwComboButtonStreamTest {

TEST(WwComboButtonStream, ChangedValuesAndTheGlyphRoundTrip)
{
    TwwComboButton Button(nullptr);
    Button.SetName("B");
    Button.SetFlat(true);
    Button.SetGroupIndex(2);
    Button.SetAllowAllUp(true);
    Button.SetDown(true);
    Button.SetLayout(blGlyphTop);
    Button.SetMargin(3);
    Button.SetSpacing(-1);
    Button.SetTransparent(false);
    Button.SetCaption("Go");
    auto Glyph = std::make_unique<TBitmap>();
    Glyph->SetSize(32, 16);
    Glyph->Canvas()->Brush()->SetColor(clTeal);
    Glyph->Canvas()->FillRect(Rect(4, 4, 12, 12));
    Button.SetGlyph(Glyph.get());
    ASSERT_EQ(Button.NumGlyphs(), 2);
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Button));
}

TEST(WwComboButtonStream, EveryPropertyKeepsItsValue)
{
    TwwComboButton Registers(nullptr);
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TwwComboButton>()));
}

} // namespace WwComboButtonStreamTest
