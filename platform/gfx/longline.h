// platform/gfx/longline.h: a line of text longer than any screen shows, cut before it is laid
// out, so that drawing and measuring it cost what a screen's worth costs.
#pragma once

#include "platform/gfx/textlayout.h"

#include <cstddef>
#include <string>

// The most characters of one line that are laid out to be drawn or measured: more than a line
// shows on any screen at a size anyone reads, and more than a wrapped paragraph fills on one.
// A longer line is laid out as its first MaxLaidOutChars characters and "...".
constexpr std::size_t MaxLaidOutChars = 65536;

// Whether Text (read as Coding says) holds more than MaxLaidOutChars characters; then Cut
// receives what is laid out in its place and a Coding of tcAuto becomes the one the whole text
// reads in, which the cut form must be read in too. A text no longer in bytes is left at once.
bool CutLongLine(const std::string& Text, TTextCoding& Coding, std::string& Cut);
