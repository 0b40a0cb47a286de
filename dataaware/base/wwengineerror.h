// dataaware/base/wwengineerror.h: the engine's result codes as the library shows and raises
// them.
#pragma once

#include <string>

// The engine's text for Code.
std::string EngineErrorText(int Code);
// Raises EDBEngineError with Code and its text; nothing for 0.
void CheckEngineResult(int Code);
