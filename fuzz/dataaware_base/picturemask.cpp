// A picture mask and a typed text (split at the first NUL) through the picture validator, with
// and without auto-fill: the answer is one of the five public results, a malformed mask is
// reported the same way by the constructor and by every text, and the three entry points
// agree with one another.
#include "dataaware/base/wwpicturevalidator.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 2048)
        return 0;
    const std::string Input = InputText(Data, Size);
    const std::size_t Split = Input.find('\0');
    const std::string Mask = Input.substr(0, Split);
    const std::string Typed = Split == std::string::npos ? std::string() : Input.substr(Split + 1);

    for (bool Fill : {false, true}) {
        TwwPictureValidator Validator(Mask, Fill);
        std::string Text = Typed;
        const TwwPictureResult R = Validator.ApplyPicture(Text, Fill);
        Check(R <= pmSyntax);
        Check((R == pmSyntax) == (Validator.Status() == 1));
        Check(R != pmEmpty || Typed.empty());
        if (R == pmSyntax || R == pmEmpty)
            Check(Text == Typed);
        std::string Checked = Typed;
        Check(Validator.CheckInput(Checked, false) == (R != pmError));
        Check(Checked == Text);
        std::string Plain = Typed;
        const TwwPictureResult NoFill = Validator.ApplyPicture(Plain, false);
        Check(Validator.IsCompleteInput(Typed) == (NoFill == pmComplete || NoFill == pmEmpty));
    }
    return 0;
}
