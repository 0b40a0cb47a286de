/*
 * Holds four offsets for a windowed control and, when any of them changes at design time, resends
 * WM_SIZE with the control's client size so it lays itself out again. Assign copies all four
 * values before one relayout. PublishMargin registers the offsets as streamed properties with
 * default 5, once per process.
 */
#include "dataaware/dialogs/wwmargin.h"

#include "platform/forms/wincontrol.h"
#include "platform/rtl/properties.h"
#include "platform/ui/messages.h"

void RelayoutDesignedControl(TWinControl* Control)
{
    // Only a designing control whose window handle exists is touched. At run time, or before the
    // handle exists, a new offset is only stored.
    if (Control == nullptr || !Control->ComponentState().Contains(csDesigning) ||
        !Control->HandleAllocated())
        return;
    const TRect R = Control->ClientRect();
    // The width and height are packed into lParam the way WM_SIZE carries them.
    Control->Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(R.Width(), R.Height()));
}

TwwMargin::TwwMargin(TWinControl* AControl) : FControl(AControl)
{
    // Every construction asks for publishing, but the static in PublishMargin registers only the
    // first time.
    PublishMargin();
}

void TwwMargin::Assign(const TPersistent* Source)
{
    if (const auto* Other = dynamic_cast<const TwwMargin*>(Source)) {
        FBottomOffset = Other->FBottomOffset;
        FTopOffset = Other->FTopOffset;
        FLeftOffset = Other->FLeftOffset;
        FRightOffset = Other->FRightOffset;
        RelayoutDesignedControl(FControl);
        return;
    }
    // Any other kind of source falls through to the base Assign.
    TPersistent::Assign(Source);
}

void TwwMargin::Store(int& Field, int Value)
{
    Field = Value;
    RelayoutDesignedControl(FControl);
}

void TwwMargin::SetBottomOffset(int Value)
{
    Store(FBottomOffset, Value);
}

void TwwMargin::SetTopOffset(int Value)
{
    Store(FTopOffset, Value);
}

void TwwMargin::SetLeftOffset(int Value)
{
    Store(FLeftOffset, Value);
}

void TwwMargin::SetRightOffset(int Value)
{
    Store(FRightOffset, Value);
}

void PublishMargin()
{
    // This static initialiser runs once, and C++ makes its first run thread-safe.
    static const bool Done = [] {
        using C = TwwMargin;
        TPublished<C>()
            .Property("BottomOffset", &C::BottomOffset, &C::SetBottomOffset)
            .Default(5)
            .Property("TopOffset", &C::TopOffset, &C::SetTopOffset)
            .Default(5)
            .Property("LeftOffset", &C::LeftOffset, &C::SetLeftOffset)
            .Default(5)
            .Property("RightOffset", &C::RightOffset, &C::SetRightOffset)
            .Default(5);
        return true;
    }();
    (void)Done;
}
