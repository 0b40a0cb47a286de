// dataaware/edit/wwpicturetyping.h: what a typed character does under a picture mask: the
// prospective text, the mask applied with auto-fill (a blank tried in place of a literal), and
// the caret afterwards. Positions are byte offsets on character boundaries; the key is one whole
// UTF-8 character.
#pragma once

#include "dataaware/base/wwpicturevalidator.h"

#include <string>

struct TwwPictureKey {
    std::string Text;
    int SelStart = 0;
    int SelLength = 0;
    std::string Key;
    std::string Mask;
    bool AutoFill = true;
    int MaxLength = 0; // characters; 0: none
};

struct TwwPictureKeyOutcome {
    enum TAction {
        kaLeave, // normal editing takes the key
        kaTake,  // the mask set Text; the key is swallowed
        kaRefuse // swallowed with a beep, no check event
    };
    TAction Action = kaLeave;
    std::string Text;
    int Caret = 0;
    TwwPictureResult Result = pmEmpty;
    // Whether OnCheckValue fires, and with what.
    bool FireCheck = false;
    bool Passed = false;
};

TwwPictureKeyOutcome TypePictureKey(const TwwPictureKey& In);

// Text passes: empty, no mask, or complete under the mask (no auto-fill).
bool PassesPictureMask(const std::string& Mask, const std::string& Text);
