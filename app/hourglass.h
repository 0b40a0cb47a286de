// app/hourglass.h: the hourglass cursor for as long as a THourGlass lives, as the program shows
// it around file work; the cursor it replaced comes back even when the work raises.
#pragma once

#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"

class THourGlass {
public:
    THourGlass()
    {
        if (Screen != nullptr) {
            FOld = Screen->Cursor();
            Screen->SetCursor(crHourGlass);
        }
    }
    ~THourGlass()
    {
        if (Screen != nullptr)
            Screen->SetCursor(FOld);
    }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;

private:
    TCursor FOld = crDefault;
};
