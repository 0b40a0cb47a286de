// Types any keys and pastes into a picture-masked text, as the edit does: a key the mask takes
// leaves a text the mask still matches (complete or incomplete), a key refused leaves the text
// as it was, and a key is left to plain editing at the end of the text only when the mask cannot
// judge it (a malformed mask, an empty match) or the length limit decides.
#include "dataaware/base/wwpicturevalidator.h"
#include "dataaware/edit/wwpicturetyping.h"

#include "fuzz/fuzzinput.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const char* const Masks[] = {
    "(###)###-####", "##-##",  "{##/##/####}", "&&-#",     "*#[-##]", "[##",
    "{Yes,No}",      "!##:##", "#[#][#]{.##}", "@@@;-###", ""};

const char* const Keys[] = {"0", "5", "9", "a", "Z", " ", "-",        "(",
                            ")", "/", ".", ":", ",", ";", "\xC3\xA9", "\xE2\x82\xAC",
                            "Y", "N", "e", "s"};

bool Matches(const std::string& Mask, const std::string& Text)
{
    std::string Copy = Text;
    TwwPictureValidator Validator(Mask, false);
    return Validator.ApplyPicture(Copy, false) != pmError;
}

// Back to the start of the character at Pos.
int Boundary(const std::string& S, int Pos)
{
    while (Pos > 0 && Pos < static_cast<int>(S.size()) &&
           (static_cast<unsigned char>(S[static_cast<std::size_t>(Pos)]) & 0xC0) == 0x80)
        --Pos;
    return Pos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TByteReader In(Data, Size);
    const std::string Mask = Masks[In.Pick(0, std::size(Masks) - 1)];
    const bool AutoFill = In.Byte() % 2 == 0;
    const int MaxLength = In.Pick(0, 20);
    std::string Text;
    int SelStart = 0, SelLength = 0;
    int Steps = 0;
    while (In.More() && ++Steps < 200) {
        const int Op = In.Pick(0, 9);
        if (Op == 0) { // select somewhere
            const int Size0 = static_cast<int>(Text.size());
            SelStart = Boundary(Text, In.Pick(0, std::max(Size0, 0)));
            const int SelEnd = Boundary(Text, std::min(SelStart + In.Pick(0, Size0), Size0));
            SelLength = std::max(SelEnd - SelStart, 0);
            continue;
        }
        if (Op == 1) { // paste: plain editing, then the mask with auto-fill
            std::string Pasted;
            for (int N = In.Pick(0, 6); N > 0; --N)
                Pasted += Keys[In.Pick(0, std::size(Keys) - 1)];
            Text = Text.substr(0, static_cast<std::size_t>(SelStart)) + Pasted +
                   Text.substr(static_cast<std::size_t>(SelStart + SelLength));
            if (!Mask.empty()) {
                TwwPictureValidator Validator(Mask, AutoFill);
                Validator.ApplyPicture(Text, AutoFill);
            }
            SelStart = static_cast<int>(Text.size());
            SelLength = 0;
            continue;
        }
        TwwPictureKey Key;
        Key.Text = Text;
        Key.SelStart = SelStart;
        Key.SelLength = SelLength;
        Key.Key = Keys[In.Pick(0, std::size(Keys) - 1)];
        Key.Mask = Mask;
        Key.AutoFill = AutoFill;
        Key.MaxLength = MaxLength;
        const TwwPictureKeyOutcome Out = TypePictureKey(Key);
        const bool AtEnd = SelStart + SelLength >= static_cast<int>(Text.size());
        switch (Out.Action) {
        case TwwPictureKeyOutcome::kaTake:
            Check(Out.Result == pmComplete || Out.Result == pmIncomplete);
            Check(Matches(Mask, Out.Text));
            Check(Out.Caret >= 0 && Out.Caret <= static_cast<int>(Out.Text.size()));
            Check(Boundary(Out.Text, Out.Caret) == Out.Caret);
            Text = Out.Text;
            SelStart = Out.Caret;
            SelLength = 0;
            break;
        case TwwPictureKeyOutcome::kaRefuse:
            Check(AtEnd && Out.Result == pmError);
            break;
        case TwwPictureKeyOutcome::kaLeave:
            Check(!AtEnd || Out.Result == pmEmpty || Out.Result == pmSyntax ||
                  (MaxLength > 0 && !Out.FireCheck));
            // Plain editing inserts the key.
            Text = Text.substr(0, static_cast<std::size_t>(SelStart)) + Key.Key +
                   Text.substr(static_cast<std::size_t>(SelStart + SelLength));
            SelStart += static_cast<int>(Key.Key.size());
            SelLength = 0;
            break;
        }
    }
    return 0;
}
