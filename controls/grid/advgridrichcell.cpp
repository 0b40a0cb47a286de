// Rich-text cells through the grid's two rich edits: loading and saving a cell's text, plain
// text, the size the text asks for, and drawing through the edit's format-range request.
#include "controls/grid/advgridrichcell.h"

#include "controls/grid/advgrid.h"
#include "controls/grid/advrichedit.h"
#include "platform/gfx/device.h"
#include "platform/richtext/richedit.h"
#include "platform/richtext/rtfreader.h"
#include "platform/rtl/stream.h"
#include "platform/stdctrls/richeditstrings.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The value is at least 1, so ToTwips never divides by zero when the device reports no resolution.
int Dpi(TCanvas* Canvas, int Index)
{
    return std::max(1, GetDeviceCaps(Canvas->Handle(), Index));
}

int ToTwips(int Pixels, int PerInch)
{
    // 1440 twips make an inch, and the 64-bit product cannot overflow. For example, 600 pixels at
    // 96 per inch give 9000 twips, truncated toward zero.
    return static_cast<int>(static_cast<long long>(Pixels) * 1440 / PerInch);
}

} // namespace

TGridRichCells::TGridRichCells(TAdvStringGrid* Grid)
    : FGrid(Grid), FRenderer(new TAdvRichEdit(Grid)), FEditor(new TAdvRichEdit(Grid))
{
    // Both edits start hidden, and the editor also starts disabled; the destructor deletes both.
    FRenderer->SetVisible(false);
    FEditor->SetVisible(false);
    FEditor->SetEnabled(false);
}

TGridRichCells::~TGridRichCells()
{
    delete FEditor;
    delete FRenderer;
}

void TGridRichCells::Load(TAdvRichEdit* Edit, const std::string& Text)
{
    // An empty text clears the edit instead of reading an empty stream.
    if (Text.empty()) {
        Edit->Clear();
        return;
    }
    TStringStream Stream(Text);
    const bool Plain = Edit->PlainText();
    // PlainText is switched off for the load so the stream is read as rich text, then restored.
    Edit->SetPlainText(false);
    Edit->RichLines()->LoadFromStream(&Stream);
    Edit->SetPlainText(Plain);
}

std::string TGridRichCells::Save(TAdvRichEdit* Edit)
{
    TStringStream Stream;
    const bool Plain = Edit->PlainText();
    Edit->SetPlainText(false);
    Edit->RichLines()->SaveToStream(&Stream);
    Edit->SetPlainText(Plain);
    std::string Text = Stream.DataString();
    // Everything from the first zero byte on is dropped.
    const auto Zero = Text.find('\0');
    if (Zero != std::string::npos)
        Text.erase(Zero);
    return Text;
}

bool TGridRichCells::PrepareRenderer()
{
    if (FRenderer->HandleAllocated())
        return true;
    // A grid with neither a parent nor a window cannot host the edit's window.
    if (FGrid->Parent() == nullptr && !FGrid->HandleAllocated())
        return false;
    FRenderer->SetParent(FGrid);
    FRenderer->SetVisible(false);
    FRenderer->SetBorderStyle(bsNone);
    // Zero bounds keep the window out of sight even though it is a child of the grid.
    FRenderer->SetBounds(0, 0, 0, 0);
    FRenderer->HandleNeeded();
    return FRenderer->HandleAllocated();
}

bool TGridRichCells::LoadRenderer(const std::string& Text)
{
    if (!PrepareRenderer())
        return false;
    Load(FRenderer, Text);
    return true;
}

std::string TGridRichCells::PlainText(const std::string& Text)
{
    std::string Plain;
    if (LoadRenderer(Text))
        Plain = FRenderer->Text();
    else {
        // No window yet (a grid without a parent): the same reading without the edit.
        TRichDocument Doc;
        // A text that does not read as rich text comes back as it is.
        Plain = ReadRtf(Text, Doc) == rrOk ? Doc.Text("\r\n") : Text;
    }
    // The document's last paragraph end is no line of the cell.
    while (Plain.size() >= 2 && Plain.compare(Plain.size() - 2, 2, "\r\n") == 0)
        Plain.resize(Plain.size() - 2);
    return Plain;
}

void TGridRichCells::SelectionFont(TFont* Font) const
{
    TTextAttributes* Sel = FRenderer->SelAttributes();
    Font->SetName(Sel->Name());
    Font->SetSize(Sel->Size());
    Font->SetStyle(Sel->Style());
}

TPoint TGridRichCells::RequestedSize(int Width)
{
    FRenderer->SetWidth(Width);
    // A height of 2 is below any text's own, so the size the edit asks for comes from its content.
    FRenderer->SetHeight(2);
    FRenderer->SetWordWrap(true);
    FRenderer->SetWordWrap(false);
    FRenderer->Perform(EM_REQUESTRESIZE, 0, 0);
    return TPoint{FRenderer->ReqWidth(), FRenderer->ReqHeight()};
}

void TGridRichCells::Draw(TCanvas* Canvas, const TRect& Cell, TColor SelectedColor)
{
    if (SelectedColor != clNone) {
        // The colour is written into the loaded text itself and stays until the text is loaded
        // again.
        FRenderer->SelectAll();
        FRenderer->SelAttributes()->SetColor(SelectedColor);
    }
    // The 2-pixel inset scales with resolution: 4 pixels at 192 per inch, 3 at 144. A cell no
    // wider or taller than both insets draws nothing.
    const int InX = 2 * Dpi(Canvas, LOGPIXELSX) / 96;
    const int InY = 2 * Dpi(Canvas, LOGPIXELSY) / 96;
    const TRect Area{Cell.Left + InX, Cell.Top + InY, Cell.Right - InX, Cell.Bottom - InY};
    if (Area.Right <= Area.Left || Area.Bottom <= Area.Top)
        return;
    // The clip covers the whole cell rather than just the inset area, and RestoreDC takes it off
    // again.
    const int Saved = Canvas->SaveDC();
    Canvas->IntersectClipRect(Cell.Left, Cell.Top, Cell.Right, Cell.Bottom);
    Render(Canvas, Area);
    Canvas->RestoreDC(Saved);
}

void TGridRichCells::Print(TCanvas* Canvas, const TRect& Area)
{
    TPoint Corners[2] = {TPoint{Area.Left, Area.Top}, TPoint{Area.Right, Area.Bottom}};
    // Corners go to device pixels; min and max are needed because a mapping with a flipped axis
    // swaps them.
    Canvas->LPtoDP(Corners, 2);
    const TRect Device{std::min(Corners[0].X, Corners[1].X), std::min(Corners[0].Y, Corners[1].Y),
                       std::max(Corners[0].X, Corners[1].X), std::max(Corners[0].Y, Corners[1].Y)};
    if (Device.Right <= Device.Left || Device.Bottom <= Device.Top)
        return;
    const int Saved = Canvas->SaveDC();
    // In MM_TEXT with both origins at zero, logical units are device pixels, which is what Render
    // expects.
    Canvas->SetMapMode(MM_TEXT);
    Canvas->SetWindowOrgEx(0, 0);
    Canvas->SetViewportOrgEx(0, 0);
    Canvas->IntersectClipRect(Device.Left, Device.Top, Device.Right, Device.Bottom);
    Render(Canvas, Device);
    Canvas->RestoreDC(Saved);
}

int TGridRichCells::PrintHeight(TCanvas* Canvas, int Width)
{
    // The width in device pixels is taken as the difference of two mapped points, which is
    // independent of the origin.
    const int Pixels =
        std::abs(Canvas->LPtoDP(TPoint{Width, 0}).X - Canvas->LPtoDP(TPoint{0, 0}).X);
    const int DpiY = Dpi(Canvas, LOGPIXELSY);
    FORMATRANGE Range;
    Range.hdc = Canvas->Handle();
    Range.hdcTarget = Canvas->Handle();
    // As tall as any cell's text gets: every line is placed.
    Range.rc = TRect{0, 0, ToTwips(Pixels, Dpi(Canvas, LOGPIXELSX)), 1440 * 1000};
    Range.rcPage = Range.rc;
    Range.chrg.cpMin = 0;
    Range.chrg.cpMax = -1;
    const int OldMode = Canvas->SetMapMode(MM_TEXT);
    // A wParam of 0 formats without drawing, and Range.rc is left holding the height the text
    // used; the second call frees the cached layout.
    FRenderer->Perform(EM_FORMATRANGE, 0, reinterpret_cast<LPARAM>(&Range));
    FRenderer->Perform(EM_FORMATRANGE, 0, 0);
    Canvas->SetMapMode(OldMode);
    const int Height =
        static_cast<int>((static_cast<long long>(Range.rc.Height()) * DpiY + 1439) / 1440);
    return std::abs(Canvas->DPtoLP(TPoint{0, Height}).Y - Canvas->DPtoLP(TPoint{0, 0}).Y);
}

void TGridRichCells::Render(TCanvas* Canvas, const TRect& Area)
{
    const int DpiX = Dpi(Canvas, LOGPIXELSX);
    const int DpiY = Dpi(Canvas, LOGPIXELSY);
    FORMATRANGE Range;
    Range.hdc = Canvas->Handle();
    Range.hdcTarget = Canvas->Handle();
    // The area is turned into twips at the canvas's own resolution, so the edit lays the text out
    // for that device.
    Range.rc = TRect{ToTwips(Area.Left, DpiX), ToTwips(Area.Top, DpiY), ToTwips(Area.Right, DpiX),
                     ToTwips(Area.Bottom, DpiY)};
    Range.rcPage = Range.rc;
    Range.chrg.cpMin = 0;
    Range.chrg.cpMax = -1;
    const int OldMode = Canvas->SetMapMode(MM_TEXT);
    // A wParam of 1 draws the formatted range.
    FRenderer->Perform(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&Range));
    Canvas->SetMapMode(OldMode);
    // The cached layout belongs to this canvas only.
    FRenderer->Perform(EM_FORMATRANGE, 0, 0);
}

// ---- the grid's side ------------------------------------------------------------------------

void TAdvStringGrid::CellToRichEdit(int ACol, int ARow, TAdvRichEdit* Edit)
{
    // The renderer needs a window before text can be loaded into it; the text is loaded whether or
    // not one could be made.
    if (FRichCells && Edit == FRichCells->Renderer())
        FRichCells->PrepareRenderer();
    TGridRichCells::Load(Edit, Cells(ACol, ARow));
}

void TAdvStringGrid::RichEditToCell(int ACol, int ARow, TAdvRichEdit* Edit)
{
    SetCells(ACol, ARow, TGridRichCells::Save(Edit));
}

std::string TAdvStringGrid::RichTextToPlain(const std::string& Text)
{
    // Without the rich cell helper the result is an empty string.
    return FRichCells ? FRichCells->PlainText(Text) : std::string();
}
