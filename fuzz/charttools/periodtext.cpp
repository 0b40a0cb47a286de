// A period typed into the period page: the text is read as a number or refused with the
// conversion error, never anything else; a number read is shown beside the Change button as
// a period of points or of time without failing; and the float text it is written back as
// reads back to the same number, so that the edit shows what the function keeps.
#include "chart/tools/periodtext.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/exceptions.h"

#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Text = InputText(Data, Size);
    double Period = 0;
    try {
        Period = ReadPeriodText(Text);
    } catch (const EConvertError&) {
        return 0;
    }
    Check(!Text.empty());
    Check(PeriodLabelText(Text, false) == PeriodLabelText(Text, false));
    (void)PeriodLabelText(Text, true);
    if (!std::isfinite(Period))
        return 0;
    const std::string Shown = FloatToStr(Period);
    const double Again = ReadPeriodText(Shown);
    Check(std::fabs(Again - Period) <= std::fabs(Period) * 1e-14);
    Check(FloatToStr(Again) == Shown);
    return 0;
}
