/*
 * Holds four indents, for a button and for text. Each setter stores the value and repaints the
 * owning window control, if there is one. Assign copies all four through the setters.
 */
#include "dataaware/edit/wwbuttonindents.h"

#include "platform/forms/wincontrol.h"
#include "platform/rtl/properties.h"

void PublishWinButtonIndents()
{
    static const bool Done = [] {
        using I = TwwWinButtonIndents;
        TPublished<I>()
            .Property("ButtonX", &I::ButtonX, &I::SetButtonX)
            .Default(0)
            .Property("ButtonY", &I::ButtonY, &I::SetButtonY)
            .Default(0)
            .Property("TextX", &I::TextX, &I::SetTextX)
            .Default(0)
            .Property("TextY", &I::TextY, &I::SetTextY)
            .Default(0);
        return true;
    }();
    (void)Done;
}

// An owner that is not a TWinControl leaves FControl null, so changes are stored without any
// repaint.
TwwWinButtonIndents::TwwWinButtonIndents(TComponent* AControl)
    : FControl(dynamic_cast<TWinControl*>(AControl))
{
    // The four properties are published once, on the first construction.
    PublishWinButtonIndents();
}

void TwwWinButtonIndents::Assign(const TPersistent* Source)
{
    const auto* From = dynamic_cast<const TwwWinButtonIndents*>(Source);
    if (From == nullptr) {
        // A source that is not a TwwWinButtonIndents is passed to TPersistent::Assign.
        TPersistent::Assign(Source);
        return;
    }
    // Going through the setters means an assign repaints the control up to four times.
    SetButtonX(From->FButtonX);
    SetButtonY(From->FButtonY);
    SetTextX(From->FTextX);
    SetTextY(From->FTextY);
}

void TwwWinButtonIndents::SetButtonX(int Value)
{
    Store(FButtonX, Value);
}

void TwwWinButtonIndents::SetButtonY(int Value)
{
    Store(FButtonY, Value);
}

void TwwWinButtonIndents::SetTextX(int Value)
{
    Store(FTextX, Value);
}

void TwwWinButtonIndents::SetTextY(int Value)
{
    Store(FTextY, Value);
}

void TwwWinButtonIndents::Store(int& Field, int Value)
{
    // The value is stored even when it is unchanged, and the control is repainted anyway.
    Field = Value;
    if (FControl != nullptr)
        Changed(FControl);
}

void TwwWinButtonIndents::Changed(TWinControl* AControl)
{
    AControl->Invalidate();
}
