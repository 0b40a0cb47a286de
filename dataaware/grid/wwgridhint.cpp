// dataaware/grid/wwgridhint.cpp: the grid's cell hint window and its measuring.
#include "dataaware/grid/wwgridhint.h"

#include "platform/gfx/canvas.h"
#include "platform/gfx/textlayout.h"

#include <algorithm>

namespace {

// Measuring and painting share these flags. Ampersands are drawn as text, lines wrap only when
// asked, and tabs are expanded only when the text holds one.
unsigned TextFormat(bool WordWrap, const std::string& Text)
{
    unsigned Format = DT_NOPREFIX;
    if (WordWrap)
        Format |= DT_WORDBREAK;
    if (Text.find('\t') != std::string::npos)
        Format |= DT_EXPANDTABS;
    return Format;
}

} // namespace

TwwGridHintWindow::TwwGridHintWindow(TComponent* AOwner) : THintWindow(AOwner)
{
    SetColor(clInfoBk);
    Font()->SetColor(clInfoText);
}

TRect TwwGridHintWindow::MeasureHint(const std::string& Text, int MaxWidth, int MaxHeight)
{
    // DT_CALCRECT makes DrawText only compute the extent: R keeps the given width for wrapping and
    // grows to the text's size. The width is at least 1 after the 8-pixel margin is taken off.
    // Example: MaxWidth 200 and a 150x16 text give a 158x24 window, unless MaxHeight is smaller.
    TRect R{0, 0, std::max(1, MaxWidth - 8), 0};
    Canvas()->SetFont(Font());
    Canvas()->DrawText(Text, R, TextFormat(FWordWrap, Text) | DT_CALCRECT);
    return TRect{0, 0, std::min(MaxWidth, R.Width() + 8), std::min(MaxHeight, R.Height() + 8)};
}

void TwwGridHintWindow::Paint()
{
    TCanvas* C = Canvas();
    const TRect Client = ClientRect();
    // The fill is drawn first. The brush is then cleared so Rectangle draws only the black frame
    // over it.
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Color());
    C->FillRect(Client);
    C->Pen()->SetColor(clBlack);
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(Client);
    C->SetFont(Font());
    // The text sits inside the frame: 3 pixels in from the left and right, 4 from the top, 2 from
    // the bottom.
    TRect Text{Client.Left + 1 + 2, Client.Top + 2 + 2, Client.Right - 3, Client.Bottom - 2};
    unsigned Format = TextFormat(FWordWrap, FHintText);
    if (FAlignment == taRightJustify)
        Format |= DT_RIGHT;
    else if (FAlignment == taCenter)
        Format |= DT_CENTER;
    // A transparent background keeps the text from painting over the fill.
    C->SetBkMode(TRANSPARENT);
    C->DrawText(FHintText, Text, Format);
    // The brush goes back to solid for later drawing on this canvas.
    C->Brush()->SetStyle(bsSolid);
}

bool CellTextOverflows(TCanvas* Canvas, const std::string& Text, int CellWidth, int CellHeight,
                       bool WordWrap)
{
    // Empty text never overflows.
    if (Text.empty())
        return false;
    // The cell keeps 4 pixels for its margins. With WordWrap, long text wraps at that width and
    // shows up as extra height. Without it, a long line shows up as extra width.
    TRect R{0, 0, std::max(1, CellWidth - 4), 0};
    Canvas->DrawText(Text, R, TextFormat(WordWrap, Text) | DT_CALCRECT);
    return R.Width() > CellWidth - 4 || R.Height() > CellHeight;
}
