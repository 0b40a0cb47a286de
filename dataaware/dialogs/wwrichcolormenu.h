// dataaware/dialogs/wwrichcolormenu.h: the editor window's colour menu: its items (name,
// caption, colour), and how one owner-drawn item is measured and painted: a colour swatch with
// the caption beside it.
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/rtl/geometry.h"

#include <string>

struct TwwRichColorEntry {
    const char* Name;
    const char* Caption;
    TColor Color; // blue in the high byte, red in the low byte
};

// The sixteen colours in menu order; "Automatic" follows them.
constexpr TwwRichColorEntry RichColorEntries[] = {
    {"Black1", "Black", 0},          {"Green1", "Maroon", 128},
    {"Red1", "Green", 32768},        {"Blue1", "Olive", 32896},
    {"Yellow1", "Navy", 8388608},    {"Purple1", "Purple", 8388736},
    {"Teal1", "Teal", 8421376},      {"Gray1", "Gray", 8421504},
    {"Silver1", "Silver", 12632256}, {"Red2", "Red", 255},
    {"Lime1", "Lime", 65280},        {"Yellow2", "Yellow", 65535},
    {"Blue2", "Blue", 16711680},     {"Fuchsia1", "Fuchsia", 16711935},
    {"Aqua1", "Aqua", 16776960},     {"White1", "White", 16777215},
};

// Height: the caption's text height + 2; width: its text width + 45 (room for the swatch).
void MeasureRichColorItem(TCanvas* Canvas, const std::string& Caption, int& Width, int& Height);
// The item's background, its swatch from (left + 3, top + 2) to (left + 43, bottom - 2) and the
// caption 3 pixels right of it, centred on one line.
void DrawRichColorItem(TCanvas* Canvas, const TRect& Rect, const std::string& Caption, TColor Color,
                       bool Selected);
