// platform/rtl/flagscope.h: TFlagScope, a flag raised for as long as a scope runs.
#pragma once

// Sets Flag on construction and clears it however the scope ends, an exception included.
class TFlagScope {
public:
    explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
};
