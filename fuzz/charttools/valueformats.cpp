// The number formats a user types into the editors' format boxes: shown in the locale's
// separators and stored in the chart's, then used to write values. Input: a byte choosing the
// locale's thousand and decimal separators, 8 bytes of a value, the typed format.
// Promises checked: storing and showing again gives back what was typed (for a locale whose
// separators differ and a text without the other notation's marks), storing and showing never
// change the length, and writing a value with the stored format never raises.
#include "chart/core/teenumberformat.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    TByteReader In(Data, Size);
    static const char Separators[] = {',', '.', '\'', ' ', '\xA0'};
    TFormatSettings Settings;
    const int Pick = In.Byte();
    Settings.ThousandSeparator = Separators[Pick % 5];
    Settings.DecimalSeparator = Separators[(Pick / 5) % 5];
    std::uint64_t Bits = 0;
    for (int I = 0; I < 8; ++I)
        Bits |= static_cast<std::uint64_t>(In.Byte()) << (8 * I);
    double Value;
    std::memcpy(&Value, &Bits, sizeof Value);
    const std::string Typed = Size > 9 ? InputText(Data + 9, Size - 9) : std::string();

    const std::string Stored = DelocalizeNumberFormat(Typed, Settings);
    const std::string Shown = LocalizeNumberFormat(Stored, Settings);
    Check(Stored.size() == Typed.size() && Shown.size() == Typed.size());
    const bool Distinct = Settings.ThousandSeparator != Settings.DecimalSeparator;
    const bool OwnMarksOnly = [&] {
        for (char C : Typed)
            if ((C == ',' || C == '.') && C != Settings.ThousandSeparator &&
                C != Settings.DecimalSeparator)
                return false;
        return true;
    }();
    if (Distinct && OwnMarksOnly)
        Check(Shown == Typed);

    try {
        FormatFloat(Stored, Value);
        FormatFloat(Shown, Value, Settings);
    } catch (const EConvertError&) {
        // A format the formatter refuses is an answer, not a fault.
    }
    return 0;
}
