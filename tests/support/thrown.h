// tests/support/thrown.h: what a refused call says, for tests that check an exception's message.
#pragma once

#include <functional>
#include <string>

namespace TestSupport {

// The message of the TError that Action throws; "no exception" when it returns.
template <class TError>
std::string MessageOfThrown(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const TError& E) {
        return E.Message();
    }
    return "no exception";
}

} // namespace TestSupport
