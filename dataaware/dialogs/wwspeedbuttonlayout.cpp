/*
 * Computes a speed button's layout from a TwwSpeedButtonState alone, with no control involved. It
 * picks the image within the glyph strip, then the face and the pressed offset. It then places the
 * image, and the caption beneath it, within the client area.
 */
#include "dataaware/dialogs/wwspeedbuttonlayout.h"

namespace {

TRect Moved(TRect R, int DX, int DY)
{
    return TRect{R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

// R shrunk equally on opposite sides to Width by Height (the surplus halved toward zero).
TRect Centred(const TRect& R, int Width, int Height)
{
    // Example: a width of 25 and an image of 16 gives DX 4, so the result is 17 wide, not 16.
    const int DX = (R.Width() - Width) / 2;
    const int DY = (R.Height() - Height) / 2;
    return TRect{R.Left + DX, R.Top + DY, R.Right - DX, R.Bottom - DY};
}

} // namespace

TwwSpeedButtonLayout LayOutSpeedButton(const TwwSpeedButtonState& S)
{
    TwwSpeedButtonLayout L;
    L.Image = S.ImageIndex;
    if (L.Image >= 0) {
        // The first matching state wins. Example: with ImageIndex 4 and NumGlyphs 3, pressed gives
        // 6, but hot keeps 4 because it needs 4 glyphs.
        if (!S.Enabled && S.NumGlyphs > 1)
            L.Image += 1;
        else if (S.Pressed && S.NumGlyphs > 2)
            L.Image += 2;
        else if (S.Hot && S.NumGlyphs > 3)
            L.Image += 3;
    }

    TRect R = S.Client;
    int PressOffset;
    if (S.Flat) {
        PressOffset = 1;
        if ((S.Hot && S.Enabled) || S.Designing)
            L.Face = S.Pressed ? TwwSpeedButtonFace::SunkenEdge : TwwSpeedButtonFace::RaisedEdge;
    } else {
        PressOffset = 2;
        L.Face = S.Pressed ? TwwSpeedButtonFace::PushedFrame : TwwSpeedButtonFace::PushFrame;
        R = TRect{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 2}; // inside the frame
    }
    if (S.Margin != -1)
        R = Moved(R, S.Margin, S.Margin);
    if (S.Pressed)
        R = Moved(R, PressOffset, PressOffset);

    TRect Q = S.Margin == -1 && S.HasImages ? Centred(R, S.ImageWidth, S.ImageHeight) : R;
    // The image always moves down 1, and right 1 when its box has an odd width.
    Q = Moved(Q, Q.Width() % 2 != 0 ? 1 : 0, 1);

    // Example: TextHeight 13 and Spacing 4 give 6 + 2 = 8, so a shown caption lifts the image 8
    // and a drawn image lowers the text 8.
    const int TextShift = S.TextHeight / 2 + S.Spacing / 2;
    if (S.ShowCaption)
        Q = Moved(Q, 0, -TextShift);
    TRect T = S.Margin == -1 ? Centred(R, S.TextWidth, S.TextHeight) : R;
    const bool DrawsImage = S.HasImages && L.Image != -1;
    if (DrawsImage)
        T = Moved(T, 0, TextShift);
    if (!DrawsImage)
        L.Image = -1;
    L.ImageAt = Q.TopLeft();
    L.TextRect = T;
    L.Embossed = !S.Enabled;
    return L;
}
