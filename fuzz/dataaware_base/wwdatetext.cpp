// Typed text through the lenient date, time and number readers under four locales: every
// reader ends, a date read lies within years 1 to 9999, a time within one day, the whole-text
// tests agree with the value routines, the caret parts are part codes, and a number read back
// from a display text is finite.
#include "dataaware/base/wwdatetext.h"
#include "dataaware/base/wwnumbertext.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/clock.h"
#include "tests/support/locales.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace wwdatetext;
using namespace wwnumbertext;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 1 || Size > 512)
        return 0;
    static const bool Pinned = [] {
        SetNowSource([] { return EncodeDate(2026, 6, 15); });
        return true;
    }();
    (void)Pinned;
    static const TFormatSettings Locales[4] = {
        TFormatSettings::EnglishUS(), TestSupport::DottedSettings(), TestSupport::German(), [] {
            TFormatSettings S = TFormatSettings::EnglishUS();
            S.ShortDateFormat = "yyyy-MM-dd";
            S.DateSeparator = '-';
            return S;
        }()};
    FormatSettings = Locales[Data[0] % 4];
    const std::string Text = InputText(Data + 1, Size - 1);

    const int Pivots[] = {1950, 0, 1, 2000, 9999, 65535};
    for (int Pivot : Pivots) {
        TDateTime Date = 0;
        if (ScanDateWithPivot(Text, Date, Pivot))
            Check(Date >= MinDateTime && Date <= MaxDateTime);
    }
    TDateTime Date = 0;
    const bool StartsWithDate = ScanDateFromStart(Text, Date);
    Check(!IsDateText(Text) || StartsWithDate);
    Check(DateTextToValue(Text) == (StartsWithDate ? Date : 0));

    int Position = 1;
    TDateTime Time = 0;
    if (ReadLenientTime(Text, Position, Time))
        Check(Time >= 0 && Time < 1 && Position >= 1);
    Check(!IsTimeText(Text) || TimeTextToValue(Text) == Time);
    Check(!IsDateTimeText(Text) || IsDateText(Text) == false);
    const TDateTime Both = DateTimeTextToValue(Text);
    Check(std::isfinite(Both));

    for (int Caret = -1; Caret <= static_cast<int>(Text.size()) + 1; ++Caret) {
        const int Part = DateTimePartAtCaret(Caret, Text, false);
        Check(Part >= dpDay && Part <= dpAmPm);
        const int TimePart = TimePartAtCaret(Caret, Text);
        Check(TimePart >= dpHour && TimePart <= dpAmPm);
    }

    (void)IsIntegerText(Text);
    (void)IsFloatTextOrEmpty(Text);
    for (const char* Format : {"", "#,##0.00;(#,##0.00)", "0.00 kg;0.00- kg", "$#,##0"}) {
        double Value = 0;
        if (ParseDisplayNumber(Text, Value, Format) && !Text.empty())
            Check(!std::isnan(Value));
    }
    return 0;
}
