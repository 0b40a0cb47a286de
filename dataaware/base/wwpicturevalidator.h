// dataaware/base/wwpicturevalidator.h: TwwPictureValidator, the picture-mask matcher of typed
// text (phone numbers, codes, lists of allowed words): how far the text matches, the text
// rewritten as the mask says (case, literals, a typed blank taken as the literal expected) and,
// on request, the literals that must come next appended.
#pragma once

#include "platform/rtl/object.h"
#include "platform/rtl/types.h"

#include <cstdint>
#include <string>

enum TwwPictureResult : std::uint8_t {
    pmComplete,
    pmIncomplete,
    pmEmpty,
    pmError,
    pmSyntax,
    pmAmbiguous,       // inside the matcher: complete, but more could be typed
    pmIncompleteNoFill // inside the matcher: incomplete, and auto-fill must not act
};

class TwwPictureValidator : public TObject {
public:
    // Options bit: auto-fill when CheckInput is asked.
    static constexpr Word poAutoFill = 1;

    TwwPictureValidator(const std::string& Picture, bool AutoFill);

    // 0: the mask is usable; 1: it breaks the syntax rules.
    Word Status() const { return FStatus; }
    Word Options() const { return FOptions; }
    const std::string& PictureText() const { return FPictureText; }

    // False only for pmError; Text comes back rewritten.
    virtual bool CheckInput(std::string& Text, bool SuppressFill);
    // pmComplete or pmEmpty.
    virtual bool IsCompleteInput(const std::string& Text);
    // Never pmAmbiguous nor pmIncompleteNoFill. Text is rewritten even on pmError.
    virtual TwwPictureResult ApplyPicture(std::string& Text, bool AutoFill);

private:
    Word FStatus = 0;
    Word FOptions = 0;
    std::string FPictureText;
};
