// tests/chart/drawntexts.h: the texts a drawing put on a recording device, each with the box
// its characters cover on the device (from the ascent above the base line to the descent below
// it, over the sum of the pen steps; texts turned by a quarter turn or a half turn turn the box
// with them, other angles keep it unturned).
#pragma once

#include "platform/gfx/fontengine.h"
#include "platform/gfx/recordingdevice.h"
#include "platform/rtl/geometry.h"

#include <ostream>
#include <string>
#include <vector>

struct TDrawnText {
    std::string Text;
    TRect Box;
};

inline std::vector<TDrawnText> DrawnTexts(const TRecordingDevice& Device)
{
    std::vector<TDrawnText> Result;
    for (const auto& Call : Device.Calls()) {
        if (Call.Name != "TextOut")
            continue;
        int Width = 0;
        for (const int Advance : Call.DeviceText.Advances)
            Width += Advance;
        const auto Font = TFontInstance::Get(Call.State.Font);
        const TPoint O = Call.DeviceText.Origin;
        const int Up = Font->Metrics().tmAscent;
        const int Down = Font->Metrics().tmDescent;
        TRect Box{O.X, O.Y - Up, O.X + Width, O.Y + Down};
        switch (((Call.State.Font.Escapement % 3600) + 3600) % 3600) {
        case 900: // running up, the glyphs' tops to the left
            Box = TRect{O.X - Up, O.Y - Width, O.X + Down, O.Y};
            break;
        case 1800:
            Box = TRect{O.X - Width, O.Y - Down, O.X, O.Y + Up};
            break;
        case 2700: // running down, the glyphs' tops to the right
            Box = TRect{O.X - Down, O.Y, O.X + Up, O.Y + Width};
            break;
        default:
            break;
        }
        Result.push_back({Call.Text, Box});
    }
    return Result;
}

// Whether two boxes come closer than Gap pixels to each other, across or along.
inline bool Crowded(const TRect& A, const TRect& B, int Gap)
{
    return A.Left < B.Right + Gap && B.Left < A.Right + Gap && A.Top < B.Bottom + Gap &&
           B.Top < A.Bottom + Gap;
}

inline bool Inside(const TRect& Box, const TRect& Bounds)
{
    return Box.Left >= Bounds.Left && Box.Top >= Bounds.Top && Box.Right <= Bounds.Right &&
           Box.Bottom <= Bounds.Bottom;
}

inline std::ostream& operator<<(std::ostream& Out, const TDrawnText& T)
{
    return Out << '"' << T.Text << "\" at " << T.Box.Left << ',' << T.Box.Top << '-' << T.Box.Right
               << ',' << T.Box.Bottom;
}
