/*
 * Draws a bitmap button's glyph and caption. PlaceButtonGlyph places both from the client size,
 * the caption's size, Layout, Margin and Spacing. CalcButtonLayout first measures the caption on
 * the canvas, and DrawButtonGlyph measures, places and then draws. The glyph bitmap is a strip of
 * NumGlyphs equal pictures side by side, and DrawGlyph copies the state's picture pixel by pixel,
 * skipping the transparent colour. When a disabled state has no picture of its own, DrawGlyph
 * embosses the first one.
 */
#include "platform/stdctrls/buttonglyph.h"

#include "platform/stdctrls/buttonwindow.h"

#include <algorithm>

namespace {

// One picture's size is the strip's width split NumGlyphs ways, with at least one way. For
// example, a 64 by 16 strip with 4 glyphs gives 16 by 16. A missing or empty bitmap gives 0 by 0,
// so DrawGlyph draws nothing and the layout leaves the glyph no room.
TSize GlyphSizeOf(TBitmap* Glyph, TNumGlyphs NumGlyphs)
{
    if (Glyph == nullptr || Glyph->Empty())
        return TSize{0, 0};
    return TSize{Glyph->Width() / std::max(1, NumGlyphs), Glyph->Height()};
}

void DrawGlyph(TCanvas* Canvas, const TPoint& At, TBitmap* Glyph, TNumGlyphs NumGlyphs,
               TButtonState State)
{
    const TSize Size = GlyphSizeOf(Glyph, NumGlyphs);
    if (Size.cx == 0 || Size.cy == 0)
        return;
    // A state beyond the pictures falls back to the first one. With NumGlyphs 2, bsDown (2) draws
    // picture 0, while bsDisabled (1) draws picture 1.
    const int Index = static_cast<int>(State) < NumGlyphs ? static_cast<int>(State) : 0;
    TCanvas* Source = Glyph->Canvas();
    // The transparent colour is the strip's bottom-left pixel, masked to its RGB bytes so
    // comparisons ignore the top byte.
    const TColor Clear = Source->Pixels(0, Size.cy - 1) & 0xFFFFFF;
    // Embossing only happens when bsDisabled had to fall back to picture 0, that is when NumGlyphs
    // is 1 or less.
    const bool Emboss = State == bsDisabled && Index == 0;
    for (int Y = 0; Y < Size.cy; ++Y)
        for (int X = 0; X < Size.cx; ++X) {
            const TColor C = Source->Pixels(Index * Size.cx + X, Y) & 0xFFFFFF;
            if (C == Clear)
                continue;
            if (!Emboss) {
                Canvas->SetPixels(At.X + X, At.Y + Y, C);
                continue;
            }
            // Dark pixels of the picture make the embossed shape.
            const int Light = GetRValue(C) * 30 + GetGValue(C) * 59 + GetBValue(C) * 11;
            // The weights add up to 100, so Light is a gray level times 100, and a pixel counts as
            // dark below gray 192. Mid-gray 128 gives 12800 and is embossed; gray 200 gives 20000
            // and is skipped.
            if (Light >= 100 * 192)
                continue;
            // The first pass lays the highlight one pixel down and to the right of each dark
            // pixel.
            Canvas->SetPixels(At.X + X + 1, At.Y + Y + 1, ColorToRGB(clBtnHighlight));
        }
    if (!Emboss)
        return;
    // The second pass paints the shadow over the pixels' own places, so only the highlight's
    // lower-right fringe stays visible. Reading column X with no offset is right because embossing
    // always uses picture 0.
    for (int Y = 0; Y < Size.cy; ++Y)
        for (int X = 0; X < Size.cx; ++X) {
            const TColor C = Source->Pixels(X, Y) & 0xFFFFFF;
            const int Light = GetRValue(C) * 30 + GetGValue(C) * 59 + GetBValue(C) * 11;
            if (C != Clear && Light < 100 * 192)
                Canvas->SetPixels(At.X + X, At.Y + Y, ColorToRGB(clBtnShadow));
        }
}

} // namespace

TButtonGlyphLayout CalcButtonLayout(TCanvas* Canvas, const TRect& Client, const TPoint& Offset,
                                    const std::string& Caption, TButtonLayout Layout, int Margin,
                                    int Spacing, const TSize& GlyphSize)
{
    // An empty caption takes no room, and PlaceButtonGlyph then drops Spacing.
    TSize TextSize{0, 0};
    if (!Caption.empty()) {
        TRect R = Rect(0, 0, Client.Width(), 0);
        // The caption is measured on one line; DT_CALCRECT only sets R's size and draws nothing.
        Canvas->DrawText(Caption, R, DT_CALCRECT | DT_SINGLELINE);
        TextSize = TSize{R.Width(), R.Height()};
    }
    return PlaceButtonGlyph(Client, Offset, TextSize, Layout, Margin, Spacing, GlyphSize);
}

TButtonGlyphLayout PlaceButtonGlyph(const TRect& Client, const TPoint& Offset,
                                    const TSize& TextSize, TButtonLayout Layout, int Margin,
                                    int Spacing, const TSize& GlyphSize)
{
    const TSize ClientSize{Client.Width(), Client.Height()};
    const bool Across = Layout == blGlyphLeft || Layout == blGlyphRight;
    TPoint GlyphPos;
    TPoint TextPos;
    if (Across) {
        // Centring rounds up: a 23-high client and a 16-high glyph give (23 - 16 + 1) / 2 = 4.
        GlyphPos.Y = (ClientSize.cy - GlyphSize.cy + 1) / 2;
        TextPos.Y = (ClientSize.cy - TextSize.cy + 1) / 2;
    } else {
        GlyphPos.X = (ClientSize.cx - GlyphSize.cx + 1) / 2;
        TextPos.X = (ClientSize.cx - TextSize.cx + 1) / 2;
    }
    // With no caption or no glyph there is no gap. This also turns a Spacing of -1 into 0, so
    // automatic spacing never applies then.
    if (TextSize.cx == 0 || GlyphSize.cx == 0)
        Spacing = 0;
    const int Glyph = Across ? GlyphSize.cx : GlyphSize.cy;
    const int Text = Across ? TextSize.cx : TextSize.cy;
    const int Room = Across ? ClientSize.cx : ClientSize.cy;
    // Take Room 75, glyph 16 and text 30. Both at -1 give Margin = Spacing = 29 / 3 = 9. Margin -1
    // with Spacing 4 centres the pair: (75 - 50 + 1) / 2 = 13. Spacing -1 with Margin 4 gives (75
    // - 20 - 30) / 2 = 12.
    if (Margin == -1) {
        if (Spacing == -1) {
            Margin = (Room - (Glyph + Text)) / 3;
            Spacing = Margin;
        } else {
            Margin = (Room - (Glyph + Spacing + Text) + 1) / 2;
        }
    } else if (Spacing == -1) {
        Spacing = (Room - (Margin + Glyph) - Text) / 2;
    }
    switch (Layout) {
    case blGlyphLeft:
        GlyphPos.X = Margin;
        TextPos.X = GlyphPos.X + GlyphSize.cx + Spacing;
        break;
    case blGlyphRight:
        // Right and bottom layouts measure Margin from the far edge and put the caption before the
        // glyph.
        GlyphPos.X = ClientSize.cx - Margin - GlyphSize.cx;
        TextPos.X = GlyphPos.X - Spacing - TextSize.cx;
        break;
    case blGlyphTop:
        GlyphPos.Y = Margin;
        TextPos.Y = GlyphPos.Y + GlyphSize.cy + Spacing;
        break;
    case blGlyphBottom:
        GlyphPos.Y = ClientSize.cy - Margin - GlyphSize.cy;
        TextPos.Y = GlyphPos.Y - Spacing - TextSize.cy;
        break;
    }
    // The client-relative positions move to canvas coordinates here.
    const int DX = Client.Left + Offset.X;
    const int DY = Client.Top + Offset.Y;
    TButtonGlyphLayout Result;
    Result.GlyphPos = TPoint{GlyphPos.X + DX, GlyphPos.Y + DY};
    Result.TextBounds = Bounds(TextPos.X + DX, TextPos.Y + DY, TextSize.cx, TextSize.cy);
    return Result;
}

void DrawButtonGlyph(TCanvas* Canvas, const TRect& Client, const TPoint& Offset,
                     const std::string& Caption, TButtonLayout Layout, int Margin, int Spacing,
                     TBitmap* Glyph, TNumGlyphs NumGlyphs, TButtonState State)
{
    // The size passed is one picture's, so the caption is laid out around the single picture that
    // gets drawn.
    const TButtonGlyphLayout Placed = CalcButtonLayout(
        Canvas, Client, Offset, Caption, Layout, Margin, Spacing, GlyphSizeOf(Glyph, NumGlyphs));
    DrawGlyph(Canvas, Placed.GlyphPos, Glyph, NumGlyphs, State);
    TRect Text = Placed.TextBounds;
    // A clear brush lets the caption draw over the background without filling it.
    Canvas->Brush()->SetStyle(bsClear);
    DrawButtonText(Canvas, Caption, Text, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                   State != bsDisabled);
}
