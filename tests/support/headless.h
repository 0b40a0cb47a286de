// tests/support/headless.h: the headless display driver the unit tests run on, asked for what
// only it knows: the pointer shape shown, a native window's bounds and state.
#pragma once

#include "platform/ui/displaydriver.h"
#include "platform/ui/headless/headlessdriver.h"

namespace TestSupport {

inline THeadlessDriver& Headless()
{
    return dynamic_cast<THeadlessDriver&>(DisplayDriver());
}

// The pointer shape shown now (a cr... cursor).
inline int ShownPointer()
{
    return Headless().Pointer();
}

} // namespace TestSupport
