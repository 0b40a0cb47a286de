/*
 * Keeps the six month-calendar colours in one array whose index is also the colour index sent to
 * the window. Every change goes through SetColor, which sends the colour to the owner's window
 * first when the owner is a TwwMonthCalendar and then stores it. Assign and ApplyAll are loops
 * over SetColor.
 */
#include "dataaware/edit/wwdatetimecolors.h"

#include "dataaware/edit/wwmonthcalendar.h"
#include "platform/rtl/exceptions.h"
#include "platform/stdctrls/monthcalwindow.h"

#include <string>

TwwDateTimeColors::TwwDateTimeColors(TComponent* AOwner)
    : FOwner(AOwner), FColors{clWindow, clWindowText, clActiveCaption,
                              clWhite,  clWhite,      clInactiveCaptionText}
{
}

void TwwDateTimeColors::Assign(const TPersistent* Source)
{
    const auto* From = dynamic_cast<const TwwDateTimeColors*>(Source);
    if (From == nullptr) // not even through the source's AssignTo
        throw EConvertError("Cannot assign a " +
                            (Source != nullptr ? Source->ClassName() : std::string("nil")) +
                            " to a " + ClassName());
    // Copies indices 1 to 5 through SetColor, so each copied colour also reaches this owner's
    // calendar window.
    for (int I = 1; I < 6; ++I)
        SetColor(I, From->FColors[I]);
}

void TwwDateTimeColors::SetColor(int Index, TColor Value)
{
    // The index goes unchanged as the MCM_SETCOLOR wParam, and the colour is converted to RGB.
    // With any other owner, or none, the colour is only stored.
    if (auto* Calendar = dynamic_cast<TwwMonthCalendar*>(FOwner))
        Calendar->Perform(MCM_SETCOLOR, static_cast<WPARAM>(Index), ColorToRGB(Value));
    FColors[Index] = Value;
}

void TwwDateTimeColors::ApplyAll()
{
    // Resends all six stored colours, index 0 included, so a newly made calendar window matches
    // the stored colours.
    for (int I = 0; I < 6; ++I)
        SetColor(I, FColors[I]);
}
