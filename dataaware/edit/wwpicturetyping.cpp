// dataaware/edit/wwpicturetyping.cpp: a typed character under a picture mask.
#include "dataaware/edit/wwpicturetyping.h"

#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <algorithm>

namespace {

// A validator is built for each call from the mask and the auto-fill flag.
TwwPictureResult Apply(const std::string& Mask, std::string& Text, bool AutoFill)
{
    TwwPictureValidator Validator(Mask, AutoFill);
    return Validator.ApplyPicture(Text, AutoFill);
}

// Back to the start of the character Pos stands in.
int CharStart(const std::string& S, int Pos)
{
    // Walks back over UTF-8 continuation bytes. In "aé", byte 2 lies inside "é" and moves back to
    // 1.
    Pos = std::clamp(Pos, 0, static_cast<int>(S.size()));
    while (Pos > 0 && Pos < static_cast<int>(S.size()) && IsUtf8Continuation(S[Pos]))
        --Pos;
    return Pos;
}

} // namespace

bool PassesPictureMask(const std::string& Mask, const std::string& Text)
{
    if (Text.empty() || Mask.empty())
        return true;
    // A copy is passed because applying the picture can rewrite the text.
    std::string Copy = Text;
    return Apply(Mask, Copy, false) == pmComplete;
}

TwwPictureKeyOutcome TypePictureKey(const TwwPictureKey& In)
{
    TwwPictureKeyOutcome Out;
    const int Size = static_cast<int>(In.Text.size());
    // The selection is clamped to the text, and the key replaces it. For Text "12" with SelStart 1
    // and SelLength 5, SelEnd becomes 2.
    const int SelStart = std::clamp(In.SelStart, 0, Size);
    const int SelEnd = std::clamp(SelStart + In.SelLength, SelStart, Size);
    const std::string Before = In.Text.substr(0, static_cast<std::size_t>(SelStart));
    const std::string After = In.Text.substr(static_cast<std::size_t>(SelEnd));
    std::string Prospective = Before + In.Key + After;

    // Past the length limit the edit's own limit refuses the key, not the mask.
    if (In.MaxLength > 0 && Utf8Length(Prospective) > static_cast<std::size_t>(In.MaxLength) &&
        Prospective.size() > In.Text.size())
        return Out;

    std::string Result = Prospective;
    TwwPictureResult R = Apply(In.Mask, Result, In.AutoFill);
    // When the key errors with auto-fill on, a blank is tried in its place. If that passes, the
    // key is appended to what the mask made and the picture is applied again.
    if (R == pmError && In.AutoFill) {
        // A typed blank stands for the literal the mask expects there.
        std::string Blanked = Before + " " + After;
        if (Apply(In.Mask, Blanked, In.AutoFill) != pmError) {
            Blanked += In.Key;
            Result = Blanked;
            R = Apply(In.Mask, Result, In.AutoFill);
        }
    }
    Out.Result = R;

    const bool AllSelected = SelStart == 0 && SelEnd == Size && Size > 0;
    switch (R) {
    case pmComplete:
    case pmIncomplete: {
        const int Growth = static_cast<int>(Result.size()) - Size;
        int Caret;
        // With all selected the caret goes to the end. With no selection and grown text, it moves
        // past the whole growth: "12" plus "3" becoming "12-3" grows by 2, giving caret 4.
        // Otherwise it goes just past the key.
        if (AllSelected)
            Caret = static_cast<int>(Result.size());
        else if (SelEnd == SelStart && Growth > 0)
            Caret = SelStart + Growth;
        else
            Caret = SelStart + static_cast<int>(In.Key.size());
        Out.Action = TwwPictureKeyOutcome::kaTake;
        Out.Text = Result;
        Out.Caret = CharStart(Result, Caret);
        Out.FireCheck = true;
        Out.Passed = R == pmComplete;
        return Out;
    }
    case pmError:
        // An error in the middle leaves the key to normal editing but reports a failed check. An
        // error at the end is refused.
        if (SelEnd < Size) {
            Out.FireCheck = true; // in the middle the edit takes the key
            Out.Passed = false;
            return Out;
        }
        Out.Action = TwwPictureKeyOutcome::kaRefuse;
        return Out;
    default: // pmEmpty, pmSyntax
        Out.FireCheck = true;
        Out.Passed = true;
        return Out;
    }
}
