// tests/support/streamcontents.h: everything a memory stream holds, as one string.
#pragma once

#include "platform/rtl/stream.h"

#include <string>

namespace TestSupport {

inline std::string ContentsOf(TCustomMemoryStream& Stream)
{
    return std::string(static_cast<const char*>(Stream.Memory()),
                       static_cast<std::size_t>(Stream.Size()));
}

inline std::string ContentsOf(TCustomMemoryStream* Stream)
{
    return ContentsOf(*Stream);
}

} // namespace TestSupport
