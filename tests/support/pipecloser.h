// tests/support/pipecloser.h: the deleter of a popen pipe held in a std::unique_ptr.
#pragma once

#include <cstdio>

namespace TestSupport {

struct TPipeCloser {
    void operator()(FILE* F) const { ::pclose(F); }
};

} // namespace TestSupport
