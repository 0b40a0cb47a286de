// tests/support/productkey.h: the registry key under which the program keeps its settings.
#pragma once

#include <string>

namespace TestSupport {

inline const std::string ProductKey = "Software\\Ombrel Corporation\\Tarnwick\\10";

} // namespace TestSupport
