// dataaware/dialogs/wwmarkerdrag.h: the loop that drags a ruler marker: it holds the mouse for
// the marker's form and takes the messages from the queue itself until the button comes up.
#pragma once

#include "platform/rtl/geometry.h"

class TwwTrackIcon;

// Press is where the button went down, in the marker's client coordinates. Moves once the
// pointer left that point; True when it moved (OnEndDrag has run). A quit request ends the loop and
// stays queued.
bool RunMarkerDrag(TwwTrackIcon* Marker, const TPoint& Press);
