// chart/tools/teepreviewpanel.cpp: TTeePreviewPanel, TTeePanelsList and TPreviewChartPen.
#include "chart/tools/teepreviewpanel.h"

#include "chart/tools/screencursor.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/previewpage.h"
#include "platform/rtl/convert.h"
#include "platform/ui/printers.h"
#include "platform/ui/screen.h"

#include <algorithm>

// The margin-line pen: dotted with small dots, and any change to it runs ChangedEvent, which
// repaints the panel.
TPreviewChartPen::TPreviewChartPen(TNotifyEvent ChangedEvent) : TChartPen(nullptr)
{
    SetStyle(psDot);
    SetSmallDots(true);
    OnChange = std::move(ChangedEvent);
}

// Linear search; returns -1 when Panel is not listed.
int TTeePanelsList::IndexOf(const TCustomTeePanel* Panel) const
{
    const auto It = std::find(FItems.begin(), FItems.end(), Panel);
    return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

namespace {

bool HasPrinter()
{
    return Printer()->Printers()->Count() > 0;
}

} // namespace

TTeePreviewPanel::TTeePreviewPanel(TComponent* AOwner)
    : TCustomTeePanelExtended(AOwner),
      FMargins(std::make_unique<TPreviewChartPen>([this](TObject*) { Invalidate(); }))
{
    SetBounds(Left(), Top(), 432, 312);
}

TTeePreviewPanel::~TTeePreviewPanel()
{
    // Marking the panel as destroying first keeps Notification from invalidating; dropping the
    // free notifications stops the listed panels from calling back into it.
    Destroying();
    for (int i = 0; i < FPanels.Count(); ++i)
        FPanels.Items(i)->RemoveFreeNotification(this);
}

void TTeePreviewPanel::SetAsBitmap(bool Value)
{
    if (FAsBitmap == Value)
        return;
    FAsBitmap = Value;
    Invalidate();
}

void TTeePreviewPanel::SetShowImage(bool Value)
{
    if (FShowImage == Value)
        return;
    FShowImage = Value;
    Invalidate();
}

void TTeePreviewPanel::SetPaperColor(TColor Value)
{
    if (FPaperColor == Value)
        return;
    FPaperColor = Value;
    Invalidate();
}

void TTeePreviewPanel::SetShadowColor(TColor Value)
{
    if (FShadowColor == Value)
        return;
    FShadowColor = Value;
    Invalidate();
}

void TTeePreviewPanel::SetShadowSize(int Value)
{
    if (FShadowSize == Value)
        return;
    FShadowSize = Value;
    Invalidate();
}

void TTeePreviewPanel::SetOrientation(TTeePreviewPanelOrientation Value)
{
    if (FOrientation == Value)
        return;
    FOrientation = Value;
    Invalidate();
}

TCustomTeePanel* TTeePreviewPanel::Panel() const
{
    return FPanels.Count() > 0 ? FPanels.Items(0) : nullptr;
}

void TTeePreviewPanel::SetPanel(TCustomTeePanel* Value)
{
    // Setting the current first panel again, or the previewer itself, does nothing. Because a null
    // Value returns here when the list is empty, the null branch always has an item 0.
    if (Value == Panel() || Value == this)
        return;
    if (Value == nullptr) {
        TCustomTeePanel* First = FPanels.Items(0);
        FPanels.Delete(0);
        // The free notification stays while the same panel is still listed further on.
        if (FPanels.IndexOf(First) < 0)
            First->RemoveFreeNotification(this);
    } else if (FPanels.IndexOf(Value) < 0) {
        // A new panel is appended and watched, and bitmap mode follows whether its canvas has full
        // rotation.
        FPanels.Add(Value);
        Value->FreeNotification(this);
        SetAsBitmap(Value->ChartCanvas()->HasFullRotation());
    }
    Invalidate();
}

void TTeePreviewPanel::Notification(TComponent* AComponent, TOperation Operation)
{
    TCustomTeePanelExtended::Notification(AComponent, Operation);
    if (Operation != opRemove)
        return;
    // Any listed panel that goes leaves the list, so none is drawn after it was freed.
    for (int i = FPanels.Count() - 1; i >= 0; --i)
        if (FPanels.Items(i) == AComponent) {
            FPanels.Delete(i);
            if (!ComponentState().Contains(csDestroying))
                Invalidate();
        }
}

void TTeePreviewPanel::ApplyOrientation()
{
    if (!HasPrinter() || FOrientation == ppoDefault)
        return;
    // ppoDefault leaves the printer as it is, and the orientation is never changed while a job is
    // printing.
    const TPrinterOrientation Wanted = FOrientation == ppoPortrait ? poPortrait : poLandscape;
    if (!Printer()->Printing() && Printer()->Orientation() != Wanted)
        Printer()->SetOrientation(Wanted);
}

void TTeePreviewPanel::ComputePaper()
{
    ApplyOrientation();
    int W = 0;
    int H = 0;
    // The paper's proportions come from the printer page, or from the screen when there is no
    // printer; with neither, PreviewPaperRect gets 0 by 0.
    if (HasPrinter()) {
        W = Printer()->PageWidth();
        H = Printer()->PageHeight();
    } else if (Screen != nullptr) {
        W = Screen->Width();
        H = Screen->Height();
    }
    FP = PreviewPaperRect(ClientWidth(), ClientHeight(), W, H);
}

TRect TTeePreviewPanel::PanelPrintRect(TCustomTeePanel* APanel)
{
    // Without a panel, each margin is 15.
    TRect Margins{15, 15, 15, 15};
    if (APanel != nullptr) {
        // Proportional margins are recomputed and written back into the panel every time the
        // rectangle is asked for.
        if (APanel->PrintProportional() && HasPrinter())
            APanel->SetPrintMargins(APanel->ProportionalPrintMargins());
        Margins = APanel->PrintMargins();
    }
    return PreviewPrintRect(FP, Margins);
}

TRect TTeePreviewPanel::PaperRect()
{
    ComputePaper();
    return FP;
}

TRect TTeePreviewPanel::PrintRect()
{
    // While a drag is in progress FR is the rectangle the mouse set; recomputing it from the
    // margins would undo the drag.
    if (FDrag.Hit != phNone)
        return FR;
    ComputePaper();
    FR = PanelPrintRect(Panel());
    return FR;
}

namespace {

// The size a panel is drawn at for its picture: its client less the print resolution's share.
TRect PanelPictureSize(TCustomTeePanel* APanel)
{
    const int cw = APanel->ClientWidth();
    const int ch = APanel->ClientHeight();
    const int d = APanel->PrintResolution();
    // With a client 400 wide and a print resolution of 10, the picture is 400 - 40 = 360 wide.
    return TRect{0, 0, cw - MulDiv(cw, d, 100), ch - MulDiv(ch, d, 100)};
}

} // namespace

std::unique_ptr<TBitmap> TTeePreviewPanel::PanelBitmap(TCustomTeePanel* APanel)
{
    return APanel->RenderToBitmap(FPaperColor, PanelPictureSize(APanel));
}

void TTeePreviewPanel::DrawPanelPicture(TCustomTeePanel* APanel, const TRect& R)
{
    TTeeCanvas3D* C = ChartCanvas();
    if (FAsBitmap) {
        // As it prints: the panel's bitmap stretched over its rectangle.
        std::unique_ptr<TBitmap> Picture = PanelBitmap(APanel);
        C->StretchGraphic(R, Picture.get());
        return;
    }
    // The page as it prints, made smaller: the panel laid out and drawn once at the printer's
    // size, each pixel of R the average of the printed ones it covers. Drawn at R's own size
    // the panel would set its texts at a few pixels' height, in other widths and places. Its
    // thin lines are drawn over whole pixels of R, as the paper shows them at a glance.
    if (R.Width() <= 0 || R.Height() <= 0)
        return;
    const TRect Printed = APanel->MarginsToPrinterRect();
    // A printed rectangle with no width still gives a 1-pixel page, and larger sizes are capped at
    // MaxPrintedPicture.
    const int W = std::max(1, std::min(Printed.Width(), MaxPrintedPicture));
    const int H = std::max(1, std::min(Printed.Height(), MaxPrintedPicture));
    TPreviewPageDevice Page(TSize{W, H}, TSize{R.Width(), R.Height()}, ColorToRGB(FPaperColor));
    TCanvas PageCanvas(&Page);
    APanel->PrintPartialCanvas(&PageCanvas, TRect{0, 0, W, H});
    TCanvas* Target = C->ReferenceCanvas();
    // HALFTONE averages the source pixels while shrinking; the previous mode is restored
    // afterwards.
    const int OldMode = Target->SetStretchBltMode(HALFTONE);
    Target->StretchBlt(R.Left, R.Top, R.Width(), R.Height(), &PageCanvas, 0, 0, W, H, SRCCOPY);
    Target->SetStretchBltMode(OldMode);
}

void TTeePreviewPanel::DrawMarginLines(TCanvas* Canvas)
{
    if (!FMargins->Visible())
        return;
    Canvas->Pen()->Assign(FMargins.get());
    // With pmNotXor, drawing the same lines twice erases them, which MouseMove relies on to remove
    // the old lines before moving FR.
    Canvas->Pen()->SetMode(pmNotXor);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Brush()->SetColor(FPaperColor);
    Canvas->SetBkMode(TRANSPARENT);
    // Each line spans the paper from edge to edge along one side of FR, with the left and top
    // lines one pixel outside it.
    Canvas->MoveTo(FR.Left - 1, FP.Top + 1);
    Canvas->LineTo(FR.Left - 1, FP.Bottom);
    Canvas->MoveTo(FR.Right, FP.Top + 1);
    Canvas->LineTo(FR.Right, FP.Bottom);
    Canvas->MoveTo(FP.Left + 1, FR.Top - 1);
    Canvas->LineTo(FP.Right, FR.Top - 1);
    Canvas->MoveTo(FP.Left + 1, FR.Bottom);
    Canvas->LineTo(FP.Right, FR.Bottom);
    Canvas->SetBkMode(OPAQUE);
    Canvas->Pen()->SetMode(pmCopy);
}

void TTeePreviewPanel::InternalDraw(const TRect& UserRectangle)
{
    TTeeCanvas3D* C = ChartCanvas();
    DrawPanelBackground(UserRectangle);
    C->SetProjectionCentre(100, ChartRect());
    C->ResetState();
    ComputePaper();
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetWidth(1);
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(FPaperColor);
    C->Rectangle(FP.Left, FP.Top, FP.Right, FP.Bottom);
    C->Brush()->SetColor(FShadowColor);
    C->Pen()->SetStyle(psClear);
    // The shadow is a strip below the paper and a strip to its right, both offset by FShadowSize.
    C->FillRect(
        TRect{FP.Left + FShadowSize, FP.Bottom, FP.Right + FShadowSize, FP.Bottom + FShadowSize});
    C->FillRect(
        TRect{FP.Right, FP.Top + FShadowSize, FP.Right + FShadowSize, FP.Bottom + FShadowSize});
    // FR follows the margins except during a drag, when MouseMove owns it.
    if (FDrag.Hit == phNone)
        FR = PanelPrintRect(Panel());
    for (int i = 0; i < FPanels.Count(); ++i) {
        TCustomTeePanel* Each = FPanels.Items(i);
        // Only the first panel is drawn at FR, so a drag moves its picture; the others use their
        // own print rectangles.
        const TRect R = i == 0 ? FR : PanelPrintRect(Each);
        // The picture is the printed one: what does not print (the panel's background while
        // the print-panel switch is off) does not show either.
        Each->SetPrinting(true);
        C->ClipToRect(Each->ClippingAllowed() ? R : FP);
        // If drawing throws, the clip and the printing flag are reset before the exception
        // continues.
        try {
            if (FShowImage)
                DrawPanelPicture(Each, R);
        } catch (...) {
            C->ReleaseClip();
            Each->SetPrinting(false);
            throw;
        }
        C->ReleaseClip();
        Each->SetPrinting(false);
    }
    // The margin lines go last, over the pictures.
    DrawMarginLines(C->ReferenceCanvas());
    C->ResetState();
}

void TTeePreviewPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomTeePanelExtended::MouseDown(Button, Shift, X, Y);
    // The hit part, the press point and the rectangle at the press are what PreviewDragTo works
    // from during the drag.
    FDrag.Hit = PreviewHitTest(FR, X, Y, FAllowResize, FAllowMove);
    FDrag.Down = TPoint{X, Y};
    FDrag.DownR = FR;
}

void TTeePreviewPanel::MouseMove(TShiftState Shift, int X, int Y)
{
    TCustomTeePanelExtended::MouseMove(Shift, X, Y);
    // Moves outside the paper are ignored, also during a drag.
    if (!(X >= FP.Left && X < FP.Right && Y >= FP.Top && Y < FP.Bottom))
        return;
    if (FDrag.Hit == phNone) {
        SetCursor(PreviewHitCursor(PreviewHitTest(FR, X, Y, FAllowResize, FAllowMove)));
        return;
    }
    // Without the drag image, the lines are drawn directly: first erasing the old ones, and after
    // FR moves drawing the new ones.
    const bool Lines = !FDragImage && HandleAllocated();
    if (Lines)
        DrawMarginLines(Canvas());
    FR = PreviewDragTo(FDrag, FP, FR, X, Y);
    TRect NewMargins = PreviewMarginsOf(FP, FR);
    if (TCustomTeePanel* First = Panel()) {
        // Dragging turns proportional printing off for the first panel and gives it the new
        // margins.
        First->SetPrintProportional(false);
        First->SetPrintMargins(NewMargins);
    }
    if (OnChangeMargins)
        OnChangeMargins(this, true, NewMargins);
    if (FDragImage)
        Invalidate();
    else if (Lines)
        DrawMarginLines(Canvas());
}

void TTeePreviewPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    TCustomTeePanelExtended::MouseUp(Button, Shift, X, Y);
    if (FDrag.Hit == phNone)
        return;
    // Ends the drag; without the drag image the pictures are only redrawn now, at the new
    // rectangle.
    FDrag.Hit = phNone;
    if (!FDragImage)
        Invalidate();
}

void TTeePreviewPanel::Print()
{
    // With no panels listed, no print job is started.
    if (FPanels.Count() == 0)
        return;
    TScreenCursorScope HourGlass(crHourGlass);
    TPrinter* P = Printer();
    if (HasPrinter() && FOrientation != ppoDefault)
        P->SetOrientation(FOrientation == ppoPortrait ? poPortrait : poLandscape);
    if (!FTitle.empty())
        P->SetTitle(FTitle);
    else if (!FPanels.Items(0)->Name().empty())
        P->SetTitle(FPanels.Items(0)->Name());
    P->BeginDoc();
    // Any exception while printing aborts the job and is then passed on.
    try {
        for (int i = 0; i < FPanels.Count(); ++i) {
            TCustomTeePanel* Each = FPanels.Items(i);
            // Every panel goes onto the same page of one document, each in its own margins
            // rectangle.
            const TRect R = Each->MarginsToPrinterRect();
            if (FAsBitmap) {
                std::unique_ptr<TBitmap> Picture = PanelBitmap(Each);
                P->Canvas()->StretchDraw(R, Picture.get());
            } else {
                Each->PrintInRect(R);
            }
        }
        P->EndDoc();
    } catch (...) {
        P->Abort();
        throw;
    }
}
