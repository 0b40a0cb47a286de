// platform/richtext/rtfwriter.h: a document, or a range of it, written as rich text in code
// page 1252 with \uN for the characters beyond it. The bytes end with a zero byte, as the
// control's stream gives them; callers that store text leave it out.
#pragma once

#include "platform/richtext/richdocument.h"

#include <string>

std::string WriteRtf(const TRichDocument& Doc);
std::string WriteRtf(const TRichDocument& Doc, int Start, int End);
