// tests/mail/messagetest.h: what the message tests share: the bytes an attachment holds.
#pragma once

#include "mail/msmsgattach.h"
#include "platform/rtl/stream.h"

#include <string>

inline std::string AttachmentBytes(const ZevAttItem* Item)
{
    return std::string(static_cast<const char*>(Item->Data()->Memory()),
                       static_cast<std::size_t>(Item->Data()->Size()));
}
