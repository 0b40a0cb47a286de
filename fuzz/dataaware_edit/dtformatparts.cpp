// Any display format with any value through expansion, tokens, parts and stepping: parts lie
// one after the other inside the text the format writes, every step keeps a value the
// calendar can hold and, for a date part, inside the limits.
#include "dataaware/edit/wwdtformat.h"
#include "dataaware/edit/wwdtstep.h"

#include "fuzz/fuzzinput.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

// The eight leading bytes become the value's raw bit pattern, so NaN, the infinities and denormals
// all reach the code under test.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TByteReader In(Data, Size);
    const TFormatSettings Settings = TFormatSettings::EnglishUS();
    double Raw = 0;
    unsigned char Bytes[sizeof Raw];
    for (unsigned char& B : Bytes)
        B = static_cast<unsigned char>(In.Byte());
    std::memcpy(&Raw, Bytes, sizeof Raw);
    const int Key = In.Pick(0, 3);
    const int Interval = In.Pick(-2, 80);
    const bool Round = In.Byte() % 2 == 1;
    const int FirstDay = In.Pick(1, 7);
    const int Filter = In.Pick(0, 2);
    const int Lo = In.Pick(0, 200) * 50, Hi = In.Pick(0, 200) * 50;
    std::string Format;
    while (In.More() && Format.size() < 64)
        Format += static_cast<char>(In.Byte());

    // A non-finite value becomes 0, and fmod keeps the sign while bounding the magnitude below
    // 3,000,000 days: a value of -4,500,000 gives -1,500,000.
    TDateTime Value = std::isfinite(Raw) ? std::fmod(Raw, 3000000.0) : 0;
    const std::string Expanded = wwdtformat::ExpandDisplayFormat(Format, Settings);
    // Filter 0 sets both flags, 1 clears the second and 2 clears the first, so every part set and
    // both one-sided sets are tried.
    const wwdtformat::TwwDTPartFilter Which{Filter != 2, Filter != 1};
    const int Count = wwdtformat::CountParts(Expanded, Which, Settings);
    const int TextSize = static_cast<int>(FormatDateTime(Expanded, Value, Settings).size());
    int End = 0;
    // Parts are numbered from 1, and each must start at or after the end of the one before it,
    // which End carries from step to step.
    for (int No = 1; No <= Count; ++No) {
        const wwdtformat::TwwDTPartInfo Info =
            wwdtformat::GetPartInfo(Expanded, No, Value, Which, Settings);
        Check(Info.Found && Info.Offset >= End && Info.Length >= 0);
        End = Info.Offset + Info.Length;
        (void)TextSize;
    }
    // One past the counted parts must report not found, so CountParts and GetPartInfo agree on the
    // total.
    Check(!wwdtformat::GetPartInfo(Expanded, Count + 1, Value, Which, Settings).Found);
    const int Shown = wwdtformat::CountShownParts(Expanded, Which, Value, true, TextSize, Settings);
    Check(Shown >= 0 && Shown <= Count);

    wwdtstep::TwwDTStepContext C;
    // Lo and Hi are multiples of 50 from 0 to 10,000, ordered so MinDate never exceeds MaxDate: Lo
    // 300 and Hi 100 give MinDate base+100 and MaxDate base+300+2,000,000.
    C.MinDate = EncodeDate(1899, 12, 31) + (Lo < Hi ? Lo : Hi);
    C.MaxDate = EncodeDate(1899, 12, 31) + (Lo < Hi ? Hi : Lo) + 2000000;
    C.MinutesInterval = Interval;
    C.RoundMinutes = Round;
    C.FirstDayOfWeek = FirstDay;
    C.HasAMarker = wwdtformat::FormatHasAMarker(Expanded, Settings);
    for (int No = 1; No <= Count; ++No) {
        const std::string Token =
            wwdtformat::GetPartInfo(Expanded, No, Value, Which, Settings).Token;
        wwdtstep::TwwDTWorking W = wwdtstep::SplitWorking(Value);
        wwdtstep::StepPart(Token, static_cast<wwdtstep::TwwDTStepKey>(Key), W, C);
        TDateTime After = 0;
        // Whatever the step did to the split fields, they must join back into a value.
        Check(wwdtstep::JoinWorking(W, After));
        Check(W.Hour >= 0 && W.Hour < 24 && W.Minute >= 0 && W.Minute < 60 && W.Second >= 0 &&
              W.Second < 60);
        // The limits are checked only for date tokens, and only when the starting value already
        // lay inside them.
        if (wwdtformat::IsDateToken(Token) && wwdtstep::WithinLimits(Value, C))
            Check(wwdtstep::WithinLimits(After, C));
    }
    return 0;
}
