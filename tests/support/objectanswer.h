// tests/support/objectanswer.h: the answer of the object dialogs when the user picks a file.
#pragma once

#include "platform/ui/dialogservice.h"

#include <string>

namespace TestSupport {

// OK with the file at Path chosen, linked or embedded, shown as an icon or as its content.
inline TDialogAnswer ObjectChosen(const std::string& Path, bool Link, bool AsIcon)
{
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    Answer.Object.Path = Path;
    Answer.Object.Link = Link;
    Answer.Object.AsIcon = AsIcon;
    return Answer;
}

} // namespace TestSupport
