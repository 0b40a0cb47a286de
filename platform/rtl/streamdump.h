// platform/rtl/streamdump.h: a component stream as readable text, for tests and failure
// reports: a line per property, each component a nested "object ... end" block.
#pragma once

#include <string>

// The whole stream, signature included. Raises EReadError where the stream is not well formed
// (the same checks as the reader's, without creating anything).
std::string DumpComponentStream(const std::string& Bytes);
