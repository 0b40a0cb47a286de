// platform/richtext/richfonts.h: the font a run's character format stands for at a canvas's
// resolution, for measuring (the shared font instance) and for drawing (the canvas's font set
// to the same request).
#pragma once

#include "platform/gfx/canvas.h"
#include "platform/gfx/fontengine.h"
#include "platform/richtext/richformat.h"

#include <memory>

// The font request of Format at DpiY pixels per inch. Links are underlined. Run texts are
// UTF-8 already, so a symbol character set asks for no byte table.
TFontRequest RichFontRequest(const TRichCharFormat& Format, int DpiY);
std::shared_ptr<TFontInstance> RichFont(const TRichCharFormat& Format, int DpiY);
// Puts the request on Canvas's font (whose mapping mode is MM_TEXT), so that its drawing uses
// the instance RichFont measures with.
void SelectRichFont(TCanvas* Canvas, const TRichCharFormat& Format, int DpiY);
