// dataaware/edit/wwcombobuttonglyph.h: TwwComboButtonGlyph, the glyph of a drop-down button: the
// source bitmap with up to four state pictures side by side, each built on demand into the
// program's shared image list of its size, and the layout of glyph and caption.
#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/rtl/events.h"
#include "platform/stdctrls/buttonglyph.h"

#include <array>
#include <memory>
#include <string>

class TGlyphList;

class TwwComboButtonGlyph : public TObject {
public:
    TwwComboButtonGlyph();
    ~TwwComboButtonGlyph() override;

    TBitmap* Glyph() const { return FOriginal.get(); }
    // A copy of Value; a width that is a whole multiple of the height (up to four) gives the
    // number of glyphs, five or more give one.
    void SetGlyph(const TBitmap* Value);
    TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    // Above 4 is 4.
    void SetNumGlyphs(TNumGlyphs Value);
    TColor TransparentColor() const { return FTransparentColor; }

    // The index of State's picture in GlyphList(), built when not yet there; -1 without a
    // bitmap.
    int CreateButtonGlyph(TButtonState State);
    // Frees the built pictures and gives the list back to the cache.
    void ReleaseImages();
    TGlyphList* GlyphList() const { return FGlyphList; }
    int ImageIndex(TButtonState State) const { return FIndexs[static_cast<std::size_t>(State)]; }
    TSize GlyphSize() const;

    // Where glyph and caption go in Client (moved by Offset); the caption is measured with word
    // breaks in the client width. RightToLeft swaps glyph left and right.
    TButtonGlyphLayout CalcButtonLayout(TCanvas* Canvas, const TRect& Client, const TPoint& Offset,
                                        const std::string& Caption, TButtonLayout Layout,
                                        int Margin, int Spacing, bool RightToLeft) const;
    // Draws glyph and caption; the caption's rectangle.
    TRect Draw(TCanvas* Canvas, const TRect& Client, const TPoint& Offset,
               const std::string& Caption, TButtonLayout Layout, int Margin, int Spacing,
               TButtonState State, bool Transparent, bool RightToLeft);

    // After a change of the bitmap or the glyph count (the button repaints).
    TNotifyEvent OnChange;

private:
    void GlyphChanged(TObject* Sender);
    void DrawButtonGlyph(TCanvas* Canvas, const TPoint& At, TButtonState State, bool Transparent);
    void DrawButtonText(TCanvas* Canvas, const std::string& Caption, TRect TextBounds,
                        TButtonState State);

    std::unique_ptr<TBitmap> FOriginal;
    TGlyphList* FGlyphList = nullptr;
    std::array<int, 4> FIndexs{-1, -1, -1, -1};
    TColor FTransparentColor = clOlive;
    TNumGlyphs FNumGlyphs = 1;
};
