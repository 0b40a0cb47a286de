// Any text pasted into a date, a time and a date-time picker, each with limits: a paste leaves a
// value inside the limits (or none) and a text the picker would write for it; a text that is
// no value changes nothing.
#include "dataaware/edit/wwdbdatetimepicker.h"

#include "fuzz/fuzzinput.h"
#include "platform/forms/form.h"
#include "platform/gfx/fontengine.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

struct TPickers {
    TPickers()
    {
        // no font files: every glyph measures the same
        SetDeterministicFontMetrics(true);
        FormatSettings = TFormatSettings::EnglishUS();
        Application = &App;
        Form = new TForm(&App);
        Form->SetBounds(0, 0, 300, 200);
        const TwwDTEditDataType Kinds[] = {wwDTEdtDate, wwDTEdtTime, wwDTEdtDateTime};
        for (int I = 0; I < 3; ++I) {
            Pickers[I] = new TwwDBDateTimePicker(Form);
            Pickers[I]->SetParent(Form);
            Pickers[I]->SetBounds(10, 10 + 30 * I, 200, 21);
            Pickers[I]->SetUnboundDataType(Kinds[I]);
            Pickers[I]->SetMinDate(EncodeDate(1990, 1, 1));
            Pickers[I]->SetMaxDate(EncodeDate(2030, 12, 31));
            Pickers[I]->HandleNeeded();
        }
        Pickers[2]->SetDisplayFormat("dd/mm/yyyy hh:nn AMPM");
    }
    TApplication App{nullptr};
    TForm* Form = nullptr;
    TwwDBDateTimePicker* Pickers[3] = {};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static TPickers Set;
    TByteReader In(Data, Size);
    TwwDBDateTimePicker* Picker = Set.Pickers[In.Pick(0, 2)];
    std::string Text;
    while (In.More() && Text.size() < 80)
        Text += static_cast<char>(In.Byte());
    Picker->SetDateTime(EncodeDate(2001, 2, 3) + EncodeTime(4, 5, 6, 0));
    const std::string Before = Picker->Text();
    Clipboard()->SetAsText(Text);
    SendMessage(Picker->Handle(), WM_PASTE, 0, 0);
    const TDateTime Value = Picker->DateTime();
    Check(std::isfinite(Value));
    if (Value != 0 && !Picker->IsTimeOnly())
        Check(std::trunc(Value) >= std::trunc(Picker->MinDate()) &&
              std::trunc(Value) <= std::trunc(Picker->MaxDate()));
    Check(Picker->Text() == Picker->FormatValue(Value) || Picker->Text() == Before);
    return 0;
}
