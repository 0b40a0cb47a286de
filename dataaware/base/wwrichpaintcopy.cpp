// dataaware/base/wwrichpaintcopy.cpp: painting a bound rich edit as an image.
#include "dataaware/base/wwrichpaintcopy.h"

#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwriched.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/forms/controlcanvas.h"
#include "platform/richtext/formatrangescope.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/convert.h"
#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace {

// What the window draws past its formatting rectangle: a line that does not wrap runs on to
// the right, and the last line may show in part below the client area.
constexpr int UnwrappedExtra = 51;
constexpr int BottomExtra = 25;

} // namespace

TwwRichPaintCopy::TwwRichPaintCopy(TwwDBRichEdit* Control) : FControl(Control) {}

TwwRichPaintCopy::~TwwRichPaintCopy() = default;

TControlCanvas* TwwRichPaintCopy::Canvas()
{
    // The canvas is made and bound to the control on first use only, so every later call shares
    // the same canvas.
    if (!FCanvas) {
        FCanvas = std::make_unique<TControlCanvas>();
        FCanvas->SetControl(FControl);
    }
    // Outside a painting the canvas draws on the window, once it has taken it.
    FCanvas->Prepare();
    return FCanvas.get();
}

TwwDBRichEdit* TwwRichPaintCopy::MakeDouble()
{
    // Made once; later paints reuse it. It is created with the control as owner, so nothing here
    // deletes it.
    if (FDouble != nullptr)
        return FDouble;
    FDouble = new TwwDBRichEdit(FControl);
    // Hidden and given the application's window as parent before its handle is taken on the next
    // lines.
    FDouble->SetVisible(false);
    if (Application != nullptr)
        FDouble->SetParentWindow(Application->Handle());
    const HWND Wnd = FDouble->Handle();
    // WS_EX_TRANSPARENT is added to whatever extended style the window already has.
    SetWindowLong(Wnd, GWL_EXSTYLE, GetWindowLong(Wnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
    return FDouble;
}

void TwwRichPaintCopy::Paint(HDC DC)
{
    MakeDouble();
    TwwDBRichEdit* Target = FControl;
    // With a bound field the hidden double is drawn instead: gutter, bounds and font are copied so
    // its layout matches the control's. A blob field loads its stored content; any other field
    // gives its display text. Without a field the control draws itself.
    if (TField* Field = FControl->GetBoundField()) {
        Target = FDouble;
        Target->SetGutterWidth(FControl->GutterWidth());
        Target->SetBounds(FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height());
        Target->Font()->Assign(FControl->Font());
        if (auto* Blob = dynamic_cast<TBlobField*>(Field))
            Target->LoadFromBlobField(Blob);
        else
            Target->SetText(Field->DisplayText());
    }
    Render(Target, DC);
    // The frame is drawn after the text, so its edges lie over it. The paint scope ties the canvas
    // to DC only while the scope lives.
    if (FControl->Frame()->IsEditFrameInEffect()) {
        TControlCanvas::TPaintScope Scope(Canvas(), DC);
        DrawFrameEdges(FControl, FControl->Frame(), Canvas(), false);
    }
}

void TwwRichPaintCopy::Render(TwwDBRichEdit* Target, HDC DC)
{
    const HWND TargetWnd = Target->Handle();
    TPoint Corner{0, 0};
    // The character under the client point (0,0) is the first visible one, so drawing starts where
    // the target is scrolled to.
    const auto First = static_cast<LONG>(
        SendMessage(TargetWnd, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&Corner)));
    TRect Area;
    SendMessage(FControl->Handle(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&Area));
    const int Dpi = FControl->ScreenPixelsPerInch();
    // Example at 96 dpi: 100 pixels become MulDiv(100, 1440, 96) = 1500 twips.
    const auto Twips = [Dpi](int Pixels) { return MulDiv(Pixels, 1440, Dpi); };
    // Example: Area.Right 200 without word wrap gives 200 - 1 + 51 = 250 pixels; with wrap it
    // gives 199.
    const int Right = Area.Right - 1 + (FControl->WordWrap() ? 0 : UnwrappedExtra);
    FORMATRANGE Range;
    Range.hdc = DC;
    Range.hdcTarget = DC;
    Range.rc = TRect{Twips(Area.Left), Twips(Area.Top), Twips(Right),
                     Twips(FControl->ClientHeight() + BottomExtra)};
    Range.rcPage = Range.rc;
    Range.chrg.cpMin = First;
    // cpMax -1 formats to the end of the text. Whatever falls outside rc is not drawn.
    Range.chrg.cpMax = -1;
    TFormatRangeScope Scope(TargetWnd, DC);
    // wParam 1 renders into hdc rather than only measuring.
    SendMessage(TargetWnd, EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&Range));
}

void TwwRichPaintCopy::DrawFrame(bool Focused)
{
    if (FControl->Frame()->IsEditFrameInEffect())
        DrawFrameEdges(FControl, FControl->Frame(), Canvas(), Focused);
    // The handle is let go after every call, so the canvas does not keep the window's device
    // context between frame drawings.
    Canvas()->FreeHandle();
}

void TwwRichPaintCopy::OutlineClient()
{
    TCanvas* C = Canvas();
    const TRect Client = FControl->ClientRect();
    // FrameRect draws with the brush, so the brush carries the highlight colour as well as the
    // pen.
    C->Brush()->SetColor(clHighlight);
    C->Pen()->SetColor(clHighlight);
    C->FrameRect(Client);
    C->Font()->SetColor(clHighlightText);
    C->SetBkColor(clHighlight);
    C->DrawFocusRect(Client);
}
