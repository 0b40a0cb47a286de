// A panel and the controls in it inside a component stream: what a control publishes, the
// panel's declared defaults, and children written inside their parents.
#include "platform/stdctrls/panel.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/streamdump.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PanelStreamTest {

// Writes Root into a component stream and returns the stream's text form, which the tests search
// line by line.
std::string DumpOf(TComponent* Root)
{
    return DumpComponentStream(TestSupport::ComponentStream(Root));
}

// A fresh panel writes no other published property. Its four bounds lines appear even where the
// value is 0.
TEST(PanelStream, AFreshPanelWritesOnlyItsBounds)
{
    TPanel Panel(nullptr);
    Panel.SetName("P");
    EXPECT_EQ(DumpOf(&Panel), "object P: TPanel\n"
                              "  Left = 0\n"
                              "  Top = 0\n"
                              "  Width = 185\n"
                              "  Height = 41\n"
                              "end\n");
}

// Each case moves one property off its default and expects that property's line in the dump. Each
// case must also survive a write-and-read round trip.
TEST(PanelStream, PropertiesOffTheirDefaultsSurviveAStream)
{
    struct TCase {
        std::function<void(TPanel&)> Set;
        std::string Line;
    };
    // Setting a font style also clears ParentFont, which is why the same setter appears twice:
    // once for the Font.Style line and once for the ParentFont = False line.
    const std::vector<TCase> Cases = {
        {[](TPanel& P) { P.SetAlign(alClient); }, "  Align = alClient"},
        {[](TPanel& P) { P.SetAlignment(taLeftJustify); }, "  Alignment = taLeftJustify"},
        {[](TPanel& P) { P.SetBevelInner(bvLowered); }, "  BevelInner = bvLowered"},
        {[](TPanel& P) { P.SetBevelOuter(bvNone); }, "  BevelOuter = bvNone"},
        {[](TPanel& P) { P.SetBevelWidth(3); }, "  BevelWidth = 3"},
        {[](TPanel& P) { P.SetBorderWidth(2); }, "  BorderWidth = 2"},
        {[](TPanel& P) { P.SetBorderStyle(bsSingle); }, "  BorderStyle = bsSingle"},
        {[](TPanel& P) { P.SetCaption("Totals"); }, "  Caption = 'Totals'"},
        {[](TPanel& P) { P.SetCursor(crHandPoint); }, "  Cursor = crHandPoint"},
        {[](TPanel& P) { P.SetHint("Tip"); }, "  Hint = 'Tip'"},
        {[](TPanel& P) { P.SetShowHint(true); }, "  ShowHint = True"},
        {[](TPanel& P) { P.SetVisible(false); }, "  Visible = False"},
        {[](TPanel& P) { P.SetEnabled(false); }, "  Enabled = False"},
        {[](TPanel& P) { P.Font()->SetStyle({fsBold}); }, "  Font.Style = [fsBold]"},
        {[](TPanel& P) { P.Font()->SetStyle({fsBold}); }, "  ParentFont = False"},
        {[](TPanel& P) { P.SetColor(clRed); }, "  Color = clRed"},
        {[](TPanel& P) { P.SetParentColor(true); }, "  ParentColor = True"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Line);
        // A fresh panel for each case, so only the one property differs from its default.
        TPanel Panel(nullptr);
        C.Set(Panel);
        const std::string Dump = DumpOf(&Panel);
        EXPECT_NE(Dump.find(C.Line + "\n"), std::string::npos) << Dump;
        EXPECT_TRUE(TestSupport::StreamRoundTrip(&Panel));
    }
    // Taken from the parent, colour and font are left out.
    TPanel Panel(nullptr);
    // With the parent flags set, Color, Font and ShowHint come from the parent and none of them is
    // written. This holds even though ShowHint was set to true.
    Panel.SetParentColor(true);
    Panel.SetParentFont(true);
    Panel.SetShowHint(true);
    Panel.SetParentShowHint(true);
    const std::string Dump = DumpOf(&Panel);
    EXPECT_EQ(Dump.find("  Color ="), std::string::npos) << Dump;
    EXPECT_EQ(Dump.find("Font."), std::string::npos) << Dump;
    EXPECT_EQ(Dump.find("ShowHint"), std::string::npos) << Dump;
}

TEST(PanelStream, EveryPropertyKeepsItsValueThroughAStream)
{
    TPanel Panel(nullptr);
    // Checks every published property of TPanel through its metaclass, not just the cases listed
    // above.
    EXPECT_TRUE(TestSupport::StreamDefaultsHold(TMetaClass::Of<TPanel>()));
}

TEST(PanelStream, ChildControlsAreWrittenInsideTheirParents)
{
    TPanel Root(nullptr);
    Root.SetName("Root");
    // Outer and Inner are all owned by Root but parented in a chain. The writer follows the
    // parents, so Outer appears two spaces in and Inner four spaces in, inside Outer.
    auto* Outer = new TPanel(&Root);
    Outer->SetName("Outer");
    Outer->SetParent(&Root);
    Outer->SetBounds(4, 5, 100, 60);
    auto* Inner = new TPanel(&Root);
    Inner->SetName("Inner");
    Inner->SetParent(Outer);
    Inner->SetCaption("In");
    Inner->SetParentColor(true);
    auto* Loose = new TPanel(&Root); // no parent: a control is written only inside one
    Loose->SetName("Loose");

    const std::string Dump = DumpOf(&Root);
    const std::size_t OuterAt = Dump.find("  object Outer: TPanel\n");
    const std::size_t InnerAt = Dump.find("    object Inner: TPanel\n");
    ASSERT_NE(OuterAt, std::string::npos) << Dump;
    ASSERT_NE(InnerAt, std::string::npos) << Dump;
    // Outer's header comes before Inner's, so Inner is written inside Outer.
    EXPECT_LT(OuterAt, InnerAt);
    EXPECT_EQ(Dump.find("Loose"), std::string::npos) << Dump;

    // Reading rebuilds the parents from the nesting. Inner's ParentColor makes its colour equal to
    // Outer's.
    TPanel Read(nullptr);
    TStringStream In(TestSupport::ComponentStream(&Root));
    In.ReadComponent(&Read);
    auto* ReadOuter = dynamic_cast<TPanel*>(Read.FindComponent("Outer"));
    auto* ReadInner = dynamic_cast<TPanel*>(Read.FindComponent("Inner"));
    ASSERT_NE(ReadOuter, nullptr);
    ASSERT_NE(ReadInner, nullptr);
    EXPECT_EQ(ReadOuter->Parent(), &Read);
    EXPECT_EQ(ReadInner->Parent(), ReadOuter);
    EXPECT_EQ(ReadOuter->Left(), 4);
    EXPECT_EQ(ReadInner->Caption(), "In");
    EXPECT_EQ(ReadInner->Color(), ReadOuter->Color());

    // Loose is removed before the round trip, since the stream holds nothing of it.
    delete Loose;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Root));
}

} // namespace PanelStreamTest
