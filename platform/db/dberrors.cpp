// platform/db/dberrors.cpp: raising the layer's errors.
#include "platform/db/dberrors.h"

#include "platform/rtl/component.h"
#include "platform/rtl/format.h"

void DatabaseError(const std::string& Message)
{
    throw EDatabaseError(Message);
}

void DatabaseErrorFmt(const char* Message, const std::string& Arg)
{
    throw EDatabaseError(Format(Message, Arg));
}

void DatabaseError(const std::string& Message, const TComponent* Component)
{
    // The name prefix is added only when the component is given and has a name: "Table1: Record
    // not found", or the bare message otherwise.
    if (Component != nullptr && !Component->Name().empty())
        throw EDatabaseError(Component->Name() + ": " + Message);
    throw EDatabaseError(Message);
}
