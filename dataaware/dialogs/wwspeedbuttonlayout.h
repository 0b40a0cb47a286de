// dataaware/dialogs/wwspeedbuttonlayout.h: where the glyph speed button draws what: which image
// of its strip, the face, and the image's and caption's places, from its state alone.
#pragma once

#include "platform/rtl/geometry.h"

enum class TwwSpeedButtonFace {
    None, // nothing of the face (a flat button not under the mouse)
    RaisedEdge,
    SunkenEdge,
    PushFrame, // the three-dimensional push button
    PushedFrame
};

struct TwwSpeedButtonState {
    TRect Client;
    bool Flat = false;
    bool Enabled = true;
    bool Pressed = false; // the left button went down on it and the mouse is still over it
    bool Hot = false;     // the mouse is over it
    bool Designing = false;
    int ImageIndex = -1;
    int NumGlyphs = 1;
    int Margin = -1;
    int Spacing = 4;
    bool HasImages = false;
    int ImageWidth = 0;
    int ImageHeight = 0;
    bool ShowCaption = false; // ShowText and a caption that is not empty
    int TextWidth = 0;
    int TextHeight = 0;
};

struct TwwSpeedButtonLayout {
    TwwSpeedButtonFace Face = TwwSpeedButtonFace::None;
    int Image = -1; // the image index drawn; -1: none
    TPoint ImageAt; // its top-left corner
    TRect TextRect; // the caption, centred in it on one line
    bool Embossed = false;
};

TwwSpeedButtonLayout LayOutSpeedButton(const TwwSpeedButtonState& S);
