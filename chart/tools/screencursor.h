// chart/tools/screencursor.h: the screen cursor for a scope (the hour-glass while printing),
// back to the default when it ends, also on an exception; nothing without a screen object.
#pragma once

#include "platform/ui/screen.h"

inline void SetScreenCursor(TCursor Value)
{
    if (Screen != nullptr)
        Screen->SetCursor(Value);
}

class TScreenCursorScope {
public:
    explicit TScreenCursorScope(TCursor Value) { SetScreenCursor(Value); }
    ~TScreenCursorScope() { SetScreenCursor(crDefault); }
    TScreenCursorScope(const TScreenCursorScope&) = delete;
    TScreenCursorScope& operator=(const TScreenCursorScope&) = delete;
};
