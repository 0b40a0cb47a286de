// Typed date text through the date edit's reader: under every field order, the required-field
// sets and a few Epochs (the extremes included) any text gives a valid date or
// EEssentialsError, nothing else; a date read is formatted again.
#include "controls/decor/esedcal.h"
#include "controls/decor/esutil.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/datetime.h"
#include "tests/support/locales.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static const TFormatSettings US = TFormatSettings::EnglishUS();
    static const TFormatSettings Dotted = TestSupport::DottedSettings();
    static const int Epochs[] = {0, 1950, 2000, -1, INT_MAX, INT_MIN, 99};
    static const TEsRequiredFields Required[] = {
        {}, {rfMonth, rfDay}, {rfYear, rfMonth, rfDay}, {rfYear}};
    const std::string Text = InputText(Data, Size);
    for (int Order = 0; Order <= 3; ++Order)
        for (int Epoch : Epochs)
            for (const TEsRequiredFields& Fields : Required) {
                esedcal::TDateParseOptions Options;
                Options.DateOrder = Order;
                Options.RequiredFields = Fields;
                Options.Epoch = Epoch;
                Options.TodayYear = 2026;
                Options.TodayMonth = 12;
                Options.TodayDay = 11;
                Options.Settings = Order == 1 ? &Dotted : &US;
                try {
                    const TDateTime Date = esedcal::ParseDateText(Text, Options);
                    Check(Date >= MinDateTime && Date <= MaxDateTime);
                    esedcal::FormatDateText(Date, Epoch % 2 == 0, *Options.Settings);
                } catch (const EEssentialsError&) {
                }
            }
    return 0;
}
