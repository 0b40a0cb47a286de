// tests/support/xkeys.h: keys of their own for the characters a gui test types with xdotool.
#pragma once

#include <string>

namespace guitest {

// xdotool types a character that no key of the keyboard map carries by binding it to a spare key
// for a moment; a program that reads that key late, as on a loaded machine, finds the next
// character's binding there. Each character of Text beyond ASCII that the map lacks is bound to a
// spare key of its own on the server DisplayName, where it stays, so that the map stands still
// while the text is typed. Returns false when the server can't be reached or has too few spare
// keys.
bool GiveKeysTo(const std::string& DisplayName, const std::string& Text);

} // namespace guitest
