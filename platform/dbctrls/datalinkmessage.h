// platform/dbctrls/datalinkmessage.h: CM_GETDATALINK, by which a control tells who asks (a grid
// column, an action) the data link it is bound through.
#pragma once

#include "platform/ui/wintypes.h"

class TControl;
class TDataLink;

// A control's CM_GETDATALINK handler answers with its link (nil: none).
void AnswerDataLink(TMessage& Message, TDataLink* Link);
// The link Control answers CM_GETDATALINK with; nil when it has none.
TDataLink* GetDataLink(TControl* Control);
