// The frame: a scrolling container on a form that owns what is put on it and frees it with
// itself, and whose scroll range follows its children.
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/rtl/classregistry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts its own destruction in the caller's counter, so a test can see how many owned components
// were freed.
class TWatched : public TComponent {
public:
    TWatched(TComponent* AOwner, int& Freed) : TComponent(AOwner), FFreed(Freed) {}
    ~TWatched() override { ++FFreed; }

private:
    int& FFreed;
};

} // namespace

TEST(Frame, OwnsItsComponentsAndFreesThemWithItself)
{
    auto Form = std::make_unique<TForm>(nullptr);
    auto* Frame = new TFrame(Form.get());
    Frame->SetParent(Form.get());
    int Freed = 0;
    // The pointers are not kept: only ownership by Frame frees these components.
    new TWatched(Frame, Freed);
    new TWatched(Frame, Freed);
    EXPECT_EQ(Frame->ComponentCount(), 2);
    // Deleting the frame frees both watched components. The form is then left with no component
    // and no control, so the frame has also left both lists.
    delete Frame;
    EXPECT_EQ(Freed, 2);
    EXPECT_EQ(Form->ComponentCount(), 0);
    EXPECT_EQ(Form->ControlCount(), 0);
}

TEST(Frame, AcceptsControlsAndScrollsToThem)
{
    auto Form = std::make_unique<TForm>(nullptr);
    auto* Frame = new TFrame(Form.get());
    Frame->SetParent(Form.get());
    EXPECT_EQ(Frame->Width(), 320);
    EXPECT_EQ(Frame->Height(), 240);
    EXPECT_TRUE(Frame->ControlStyle().Contains(csAcceptsControls));
    EXPECT_TRUE(Frame->AutoScroll());

    auto* Far = new TWinControl(Frame);
    Far->SetParent(Frame);
    // The child's bottom edge is at 600 + 50 = 650, so the vertical scroll range has to reach at
    // least that.
    Far->SetBounds(0, 600, 50, 50);
    EXPECT_GE(Frame->VertScrollBar()->Range(), 650);
}

TEST(Frame, IsARegisteredClass)
{
    TFrame Frame(nullptr);
    // The class can be found by its name in the class registry.
    EXPECT_EQ(GetClass("TFrame"), TMetaClass::Of<TFrame>());
    EXPECT_TRUE(Frame.InheritsFrom(TMetaClass::Of<TScrollingWinControl>()));
}
