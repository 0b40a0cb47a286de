// platform/dbctrls/datalinkmessage.cpp: the data-link message.
#include "platform/dbctrls/datalinkmessage.h"

#include "platform/forms/control.h"
#include "platform/ui/messages.h"

void AnswerDataLink(TMessage& Message, TDataLink* Link)
{
    // The link pointer travels as the message result, and GetDataLink casts Perform's return back,
    // so the two must stay paired.
    Message.Result = reinterpret_cast<LRESULT>(Link);
}

TDataLink* GetDataLink(TControl* Control)
{
    if (Control == nullptr)
        return nullptr;
    return reinterpret_cast<TDataLink*>(Control->Perform(CM_GETDATALINK, 0, 0));
}
