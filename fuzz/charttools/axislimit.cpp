// The axis limit a user types into the limit dialog: a number, or a date and a time of day, the
// time alone. Promises checked: a text either gives a finite value or raises EConvertError,
// never another exception; a number read back from its own general text is the same number.
#include "chart/tools/axismaxmin.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exceptions.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    if (Size == 0)
        return 0;
    const int Mode = Data[0] % 3;
    const std::string Text = InputText(Data + 1, Size - 1);
    const std::size_t Split = Text.find('|');
    const std::string First = Text.substr(0, Split);
    const std::string Second = Split == std::string::npos ? std::string() : Text.substr(Split + 1);
    double Value = 0;
    try {
        Value = ReadAxisLimit(Mode != 0, Mode == 1, First, Second);
    } catch (const EConvertError&) {
        return 0;
    }
    if (!std::isfinite(Value))
        std::abort();
    if (Mode == 0 && ReadAxisLimit(false, true, FloatToStr(Value), "") != Value &&
        std::fabs(ReadAxisLimit(false, true, FloatToStr(Value), "") - Value) >
            std::fabs(Value) * 1e-14)
        std::abort();
    return 0;
}
