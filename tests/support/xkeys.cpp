// tests/support/xkeys.cpp: characters bound to spare keys of the server's keyboard map.
#include "tests/support/xkeys.h"

#include "platform/rtl/strings.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace guitest {

bool GiveKeysTo(const std::string& DisplayName, const std::string& Text)
{
    std::vector<KeySym> Wanted;
    for (std::size_t I = 0; I < Text.size();) {
        char32_t Code = 0;
        if (!DecodeUtf8At(Text, I, Code)) {
            ++I;
            continue;
        }
        // Unicode keysyms: what xdotool and Xutf8LookupString both read back as the character.
        const KeySym Sym = 0x01000000UL | Code;
        if (Code >= 0x80 && std::find(Wanted.begin(), Wanted.end(), Sym) == Wanted.end())
            Wanted.push_back(Sym);
    }
    if (Wanted.empty())
        return true;
    ::Display* X = XOpenDisplay(DisplayName.c_str());
    if (X == nullptr)
        return false;
    int Min = 0;
    int Max = 0;
    XDisplayKeycodes(X, &Min, &Max);
    int Per = 0;
    KeySym* Map = XGetKeyboardMapping(X, static_cast<KeyCode>(Min), Max - Min + 1, &Per);
    const auto Row = [&](int Key) { return Map + static_cast<std::ptrdiff_t>(Key - Min) * Per; };
    const auto Spare = [&](int Key) {
        return std::all_of(Row(Key), Row(Key) + Per, [](KeySym S) { return S == NoSymbol; });
    };
    bool Done = true;
    // From the top, where the spare keys are; xdotool keeps the lowest spare one for itself.
    int Key = Max;
    for (const KeySym Sym : Wanted) {
        if (std::find(Row(Min), Row(Max) + Per, Sym) != Row(Max) + Per)
            continue;
        while (Key >= Min && !Spare(Key))
            --Key;
        if (Key < Min) {
            Done = false;
            break;
        }
        KeySym Both[2] = {Sym, Sym};
        XChangeKeyboardMapping(X, Key, 2, Both, 1);
        std::fill(Row(Key), Row(Key) + Per, NoSymbol);
        std::copy(Both, Both + std::min(2, Per), Row(Key));
        --Key;
    }
    XFree(Map);
    XSync(X, False);
    XCloseDisplay(X);
    return Done;
}

} // namespace guitest
