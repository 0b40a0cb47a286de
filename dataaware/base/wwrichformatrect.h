// dataaware/base/wwrichformatrect.h: where a library rich edit lays out its text: across the
// printer page's width less the margins (so the screen shows the printed line breaks), or inside
// the window less the gutter, the frame and the edges that a grid or an inspector host leaves.
#pragma once

#include "dataaware/base/wwrichprint.h"
#include "platform/rtl/geometry.h"

class TwwCustomRichEdit;

// The printed width: ThumbWidth is 0 without a vertical scroll bar, else its thumb's width.
TRect PrinterWidthFormatRect(const TwwPrintPage& Page, double MarginInches, int ScreenDpi,
                             int GutterWidth, int ThumbWidth);
// Rich's formatting rectangle for its EditWidth.
TRect RichFormatRect(TwwCustomRichEdit* Rich, int ScreenDpi);
