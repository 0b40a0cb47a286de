// Chart elements: their brush and pen repaint the parent chart, the change routines repaint
// only on a real change, and streamed elements are written inside their chart and attached to
// it again when read.
#include "chart/core/chartelement.h"
#include "chart/core/teepanel.h"
#include "platform/gfx/bitmap.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/streamdump.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A chart as far as its elements see it: it counts its repaints and hands out the elements it
// draws as its children when written.
class TElementChart : public TCustomTeePanel {
public:
    // The chart is created without an owner, so nothing else frees it.
    explicit TElementChart(TComponent* AOwner) : TCustomTeePanel(AOwner) {}
    // Repaints are counted instead of drawn. Each case in the tests resets Repaints to zero, makes
    // one change and compares the count, so a change that repaints twice would show up as 2.
    void Invalidate() override { ++Repaints; }
    // Adds the chart's elements to what the stream writes as this chart's children.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    int Repaints = 0;

protected:
    // Draws nothing, because these tests only count repaints and never look at pixels.
    void InternalDraw(const TRect&) override {}
};

// An element with a field of each kind its change routines store.
class TSampleElement : public TCustomChartElement {
public:
    // Each setter goes through the change routine for its field's type, so whether the chart
    // repaints depends only on those routines.
    explicit TSampleElement(TComponent* AOwner) : TCustomChartElement(AOwner) {}
    void SetFlag(bool Value) { ChangeBooleanField(Flag, Value); }
    void SetCount(int Value) { ChangeIntegerField(Count, Value); }
    void SetShade(TColor Value) { ChangeColorField(Shade, Value); }
    void SetRatio(double Value) { ChangeDoubleField(Ratio, Value); }
    void SetTitle(const std::string& Value) { ChangeStringField(Title, Value); }
    // These starting values are exactly what the "same" cases pass (false, 0, 0, 0.0 and the empty
    // string), so those calls must repaint nothing.
    bool Flag = false;
    int Count = 0;
    TColor Shade = 0;
    double Ratio = 0;
    std::string Title;
};

// The panel's own children are handed out first. Then each component owned by Root that is a chart
// element attached to this chart is handed out. An element owned by Root but attached to another
// chart, or to none, is skipped.
void TElementChart::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    TCustomTeePanel::GetChildren(Proc, Root);
    for (int I = 0; I < Root->ComponentCount(); ++I)
        if (auto Element = dynamic_cast<TCustomChartElement*>(Root->Components(I)))
            if (Element->ParentChart() == this)
                Proc(Element);
}

namespace ChartElementTest {

// Registers both classes so that reading a stream can create the chart and its elements from the
// class names written in it.
void RegisterSamples()
{
    RegisterClasses<TElementChart, TSampleElement>();
}

TEST(ChartElement, AFreshElementIsActiveWithTheOwnersColourAndNoChart)
{
    TSampleElement Element(nullptr);
    EXPECT_TRUE(Element.Active());
    EXPECT_EQ(Element.Brush()->Color(), clTeeColor);
    EXPECT_TRUE(Element.Pen()->Visible());
    EXPECT_EQ(Element.ParentChart(), nullptr);
    EXPECT_EQ(Element.GetParentComponent(), nullptr);
    EXPECT_TRUE(Element.HasParent());
    EXPECT_EQ(Element.GetEditorClassName(), "");
    // Without a chart a change repaints nothing and raises nothing.
    Element.SetActive(false);
    Element.Brush()->SetColor(clRed);
    Element.InvalidateChart();
}

// The cases run in order and share one element, so each "same" case compares against the state the
// earlier cases left. For example, "active, same" passes true while the element is still active,
// and only the next case turns it off.
TEST(ChartElement, BrushPenAndFieldsRepaintTheChartOnlyWhenTheyChange)
{
    TElementChart Chart(nullptr);
    TSampleElement Element(nullptr);
    Element.SetParentChart(&Chart);
    const struct {
        const char* What;
        std::function<void()> Change;
        int Repaints;
    } Cases[] = {
        {"active, same", [&] { Element.SetActive(true); }, 0},
        {"active, other", [&] { Element.SetActive(false); }, 1},
        {"brush colour, same", [&] { Element.Brush()->SetColor(clTeeColor); }, 0},
        {"brush colour, other", [&] { Element.Brush()->SetColor(clBlue); }, 1},
        {"pen width, same", [&] { Element.Pen()->SetWidth(1); }, 0},
        {"pen width, other", [&] { Element.Pen()->SetWidth(3); }, 1},
        {"pen visible, same", [&] { Element.Pen()->SetVisible(true); }, 0},
        {"pen visible, other", [&] { Element.Pen()->SetVisible(false); }, 1},
        {"boolean, same", [&] { Element.SetFlag(false); }, 0},
        {"boolean, other", [&] { Element.SetFlag(true); }, 1},
        {"integer, same", [&] { Element.SetCount(0); }, 0},
        {"integer, other", [&] { Element.SetCount(-4); }, 1},
        {"colour, same", [&] { Element.SetShade(0); }, 0},
        {"colour, other", [&] { Element.SetShade(clTeeColor); }, 1},
        {"double, same", [&] { Element.SetRatio(0.0); }, 0},
        {"double, other", [&] { Element.SetRatio(0.1 + 0.2); }, 1},
        {"double, near but not equal", [&] { Element.SetRatio(0.3); }, 1},
        {"string, same", [&] { Element.SetTitle(""); }, 0},
        {"string, other", [&] { Element.SetTitle("Sales"); }, 1},
        {"string, same content", [&] { Element.SetTitle(std::string("Sa") + "les"); }, 0},
    };
    // Repaints is reset before every case, so each count covers only that case's change.
    for (const auto& Case : Cases) {
        Chart.Repaints = 0;
        Case.Change();
        EXPECT_EQ(Chart.Repaints, Case.Repaints) << Case.What;
    }
    // The last values stay in place. Ratio ends at 0.3, not at 0.1 + 0.2: in binary doubles that
    // sum is 0.30000000000000004, which is why the "near but not equal" case counted as a change.
    EXPECT_FALSE(Element.Active());
    EXPECT_EQ(Element.Ratio, 0.3);
    EXPECT_EQ(Element.Title, "Sales");
}

// Reads each published property and writes the same value back. No write may reach the chart,
// because the value never changes.
TEST(ChartElement, APublishedSetterGivenItsCurrentValueRepaintsNothing)
{
    TElementChart Chart(nullptr);
    TSampleElement Element(nullptr);
    Element.SetParentChart(&Chart);
    // Name and Tag are given values first, so the round trip writes back real values rather than
    // only defaults.
    static_cast<TComponent&>(Element).SetName("Element1");
    Element.SetTag(7);
    // Setting the name and tag may already have repainted, so the count is cleared before the
    // round trip.
    Chart.Repaints = 0;
    // Only the inherited Name and Tag: the series publish the rest under their own names.
    std::vector<std::string> Names;
    for (const TPropInfo* Info : GetPropList(&Element)) {
        Names.push_back(Info->Name);
        SetPropValue(&Element, Info, GetPropValue(&Element, Info));
        EXPECT_EQ(Chart.Repaints, 0) << Info->Name;
    }
    EXPECT_EQ(Names, (std::vector<std::string>{"Name", "Tag"}));
}

// A non-chart parent or nullptr is ignored when no chart is attached. Once a chart is attached,
// giving a non-chart component as the parent leaves that chart in place.
TEST(ChartElement, OnlyAChartBecomesTheParent)
{
    TElementChart Chart(nullptr);
    TComponent Other(nullptr);
    TSampleElement Element(nullptr);
    Element.SetParentComponent(&Other);
    EXPECT_EQ(Element.ParentChart(), nullptr);
    Element.SetParentComponent(nullptr);
    EXPECT_EQ(Element.ParentChart(), nullptr);
    Element.SetParentComponent(&Chart);
    EXPECT_EQ(Element.ParentChart(), &Chart);
    EXPECT_EQ(Element.GetParentComponent(), &Chart);
    Element.SetParentComponent(&Other);
    EXPECT_EQ(Element.ParentChart(), &Chart);
}

// The chart is destroyed inside the block. The later SetActive must not reach it, because the
// element no longer points at it.
TEST(ChartElement, AChartFreedFirstLeavesItsElementsWithoutOne)
{
    TSampleElement Element(nullptr);
    {
        TElementChart Chart(nullptr);
        Element.SetParentChart(&Chart);
    }
    EXPECT_EQ(Element.ParentChart(), nullptr);
    Element.SetActive(false);
    // And an element freed first leaves the chart nothing to tell it.
    TElementChart Chart(nullptr);
    auto Gone = std::make_unique<TSampleElement>(nullptr);
    Gone->SetParentChart(&Chart);
    // The element is destroyed first. The chart still exists and is destroyed at the end of the
    // test.
    Gone.reset();
}

// Assign copies Active, the brush, the pen and Tag. It leaves the name, the Title field and the
// target's own chart as they were. Assigning from a component that is not an element throws
// EConvertError.
TEST(ChartElement, AssignCopiesActiveBrushPenAndTag)
{
    TSampleElement From(nullptr);
    static_cast<TComponent&>(From).SetName("From");
    From.SetActive(false);
    From.Brush()->SetColor(clGreen);
    From.Brush()->SetStyle(bsCross);
    From.Pen()->SetColor(clRed);
    From.Pen()->SetWidth(2);
    From.Pen()->SetVisible(false);
    From.SetTag(42);
    From.SetTitle("not copied");
    TElementChart Chart(nullptr);
    TSampleElement To(nullptr);
    To.SetParentChart(&Chart);
    To.Assign(&From);
    EXPECT_FALSE(To.Active());
    EXPECT_EQ(To.Brush()->Color(), clGreen);
    EXPECT_EQ(To.Brush()->Style(), bsCross);
    EXPECT_EQ(To.Pen()->Color(), clRed);
    EXPECT_EQ(To.Pen()->Width(), 2);
    EXPECT_FALSE(To.Pen()->Visible());
    EXPECT_EQ(To.Tag(), 42);
    EXPECT_EQ(To.Name(), "");
    EXPECT_EQ(To.Title, "");
    EXPECT_EQ(To.ParentChart(), &Chart);
    TComponent Plain(nullptr);
    EXPECT_THROW(To.Assign(&Plain), EConvertError);
}

// Both elements are owned by the chart and attached to it, so the chart's GetChildren writes them
// as nested objects. Series2's Tag of 3 appears indented under its header.
TEST(ChartElement, StreamedElementsGoInsideTheirChartAndComeBackAttached)
{
    RegisterSamples();
    TElementChart Chart(nullptr);
    Chart.SetName("Chart1");
    auto* First = new TSampleElement(&Chart);
    static_cast<TComponent*>(First)->SetName("Series1");
    First->SetParentChart(&Chart);
    auto* Second = new TSampleElement(&Chart);
    static_cast<TComponent*>(Second)->SetName("Series2");
    Second->SetParentChart(&Chart);
    Second->SetTag(3);
    const std::string Dump = DumpComponentStream(TestSupport::ComponentStream(&Chart));
    EXPECT_NE(Dump.find("object Series1: TSampleElement\n"), std::string::npos) << Dump;
    EXPECT_NE(Dump.find("object Series2: TSampleElement\n    Tag = 3\n"), std::string::npos)
        << Dump;
    EXPECT_TRUE(TestSupport::StreamRoundTrip(&Chart));

    // Reading into a fresh chart creates the elements from their registered class names. Because
    // they are read as the chart's children, each one comes back attached to Read.
    TElementChart Read(nullptr);
    TStringStream In(TestSupport::ComponentStream(&Chart));
    In.ReadComponent(&Read);
    auto* ReadSecond = dynamic_cast<TSampleElement*>(Read.FindComponent("Series2"));
    ASSERT_NE(ReadSecond, nullptr);
    EXPECT_EQ(ReadSecond->ParentChart(), &Read);
    EXPECT_EQ(ReadSecond->Tag(), 3);
}

// With no picture for the class, LoadClassBitmap returns false and the bitmap keeps its 5 by 4
// size.
TEST(ChartElement, AClassWithoutAPictureLeavesTheBitmapAlone)
{
    TSampleElement Element(nullptr);
    TBitmap Bitmap;
    Bitmap.SetSize(5, 4);
    EXPECT_FALSE(Element.LoadClassBitmap(&Bitmap));
    EXPECT_EQ(Bitmap.Width(), 5);
    EXPECT_EQ(Bitmap.Height(), 4);
}

} // namespace ChartElementTest
