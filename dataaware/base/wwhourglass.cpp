// dataaware/base/wwhourglass.cpp: the hourglass over a scope.
#include "dataaware/base/wwhourglass.h"

#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"

// No screen (a program without windows): nothing to show.
TwwHourGlass::TwwHourGlass()
{
    if (Screen != nullptr)
        Screen->SetCursor(crHourGlass);
}

TwwHourGlass::~TwwHourGlass()
{
    if (Screen != nullptr)
        Screen->SetCursor(crDefault);
}
