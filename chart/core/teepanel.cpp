/*
 * A chart panel control. TCustomTeePanel owns a 3D canvas, 3D view options, margins, printing
 * state and a listener list, and draws through Draw, which opens a canvas frame, drops repaint
 * requests during InternalDraw, and closes the frame. Printing, bitmaps and metafiles all pass
 * through DrawToOutsideCanvas, which turns buffering off and metafiling on around Draw. Mouse
 * input goes through the listener list before the base control's handlers. TCustomTeePanelExtended
 * adds the background image and gradient, panning and zoom. Both classes' property tables are
 * published once, from the first panel constructed.
 */
#include "chart/core/teepanel.h"

#include "chart/core/chart3dpercent.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/metafilecanvas.h"
#include "platform/gfx/referencescreen.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/writer.h"
#include "platform/ui/printers.h"

#include <algorithm>

namespace {

void PublishTeePanel()
{
    // Registers both classes' tables. An extended panel runs this base constructor first, so its
    // table is in place before its own constructor body runs.
    static const bool Done = [] {
        RegisterEnumeration<TTeeBackImageMode>({"pbmStretch", "pbmTile", "pbmCenter"});
        using P = TCustomTeePanel;
        TPublished<P>()
            .Property("Chart3DPercent", &P::Chart3DPercent, &P::SetChart3DPercent)
            .Default(15)
            .Property("MarginBottom", &P::MarginBottom, &P::SetMarginBottom)
            .Default(4)
            .Property("MarginLeft", &P::MarginLeft, &P::SetMarginLeft)
            .Default(3)
            .Property("MarginRight", &P::MarginRight, &P::SetMarginRight)
            .Default(3)
            .Property("MarginTop", &P::MarginTop, &P::SetMarginTop)
            .Default(4)
            .Property("Monochrome", &P::Monochrome, &P::SetMonochrome)
            .Default(false)
            .Property("PrintProportional", &P::PrintProportional, &P::SetPrintProportional)
            .Default(true)
            .Property("View3D", &P::View3D, &P::SetView3D)
            .Default(true)
            .Property("View3DOptions", &P::View3DOptions, &P::SetView3DOptions);
        using E = TCustomTeePanelExtended;
        TPublished<E>()
            .Property("AllowPanning", &E::AllowPanning, &E::SetAllowPanning)
            .Default(pmBoth)
            .Property("BackImage", &E::BackImage, &E::SetBackImage)
            .Property("BackImageInside", &E::BackImageInside, &E::SetBackImageInside)
            .Default(false)
            .Property("BackImageMode", &E::BackImageMode, &E::SetBackImageMode)
            .Default(pbmStretch)
            .Property("Gradient", &E::Gradient, &E::SetGradient)
            .Property("Zoom", &E::Zoom, &E::SetZoom)
            .Field("OnAfterDraw", &E::OnAfterDraw)
            .Field("OnScroll", &E::OnScroll)
            .Field("OnUndoZoom", &E::OnUndoZoom)
            .Field("OnZoom", &E::OnZoom);
        return true;
    }();
    (void)Done;
}

} // namespace

TCustomPanelNoCaption::TCustomPanelNoCaption(TComponent* AOwner) : TCustomPanel(AOwner)
{
    TControlStyle Style = ControlStyle();
    Style.Exclude(csSetCaption);
    SetControlStyle(Style);
}

const TMessageMap& TCustomTeePanel::ClassMessageMap()
{
    // The table is fixed at compile time. Messages not in it go on to TCustomPanel's map.
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TCustomTeePanel::WMGetDlgCode>(WM_GETDLGCODE),
        OnMessage<&TCustomTeePanel::WMEraseBkgnd>(WM_ERASEBKGND),
        OnMessage<&TCustomTeePanel::WMSysColorChange>(WM_SYSCOLORCHANGE),
        OnMessage<&TCustomTeePanel::CMMouseLeave>(CM_MOUSELEAVE),
    });
    static constexpr TMessageMap Map{Handlers, &TCustomPanel::ClassMessageMap};
    return Map;
}

TCustomTeePanel::TCustomTeePanel(TComponent* AOwner)
    : TCustomPanelNoCaption(AOwner), FListeners(this),
      FView3DOptions(std::make_unique<TView3DOptions>([this] { ChangeNotify(); })),
      FCanvas(std::make_unique<TTeeCanvas3D>(Canvas()))
{
    PublishTeePanel();
    FCanvas->OnRepaint = [this] { ChangeNotify(); };
    // Keeps the position and sets the starting size to 400 by 250.
    SetBounds(Left(), Top(), 400, 250);
    // Saved so that LeaveControl can restore the cursor. Loaded saves it again after streaming.
    FSavedCursor = Cursor();
}

TCustomTeePanel::~TCustomTeePanel() = default;

void TCustomTeePanel::Assign(const TPersistent* Source)
{
    auto* Other = dynamic_cast<const TCustomTeePanel*>(Source);
    if (Other == nullptr) {
        TCustomPanelNoCaption::Assign(Source);
        return;
    }
    SetBufferedDrawing(Other->BufferedDrawing());
    SetPrintMargins(Other->PrintMargins());
    SetPrintProportional(Other->PrintProportional());
    SetPrintResolution(Other->PrintResolution());
    // Margins are copied by index, 0 to 3, through the setter, so each change repaints.
    for (int I = 0; I < 4; ++I)
        SetMargin(I, Other->FRect.Margin(I));
    SetMonochrome(Other->Monochrome());
    SetView3D(Other->View3D());
    // SetView3D has just broadcast to this panel's listeners if the value changed.
    SetView3DOptions(Other->View3DOptions());
    SetChart3DPercent(Other->Chart3DPercent());
    SetColor(Other->Color());
}

void TCustomTeePanel::AssignTo(TPersistent* Dest) const
{
    auto* Picture = dynamic_cast<TPicture*>(Dest);
    if (Picture == nullptr) {
        TCustomPanelNoCaption::AssignTo(Dest);
        return;
    }
    // Rendering draws a frame, which the panel's state takes part in.
    auto* Self = const_cast<TCustomTeePanel*>(this);
    // The bitmap is filled with the panel's colour over the whole rectangle and then drawn on. It
    // is freed when this method returns.
    const std::unique_ptr<TBitmap> Bitmap =
        Self->RenderToBitmap(Color(), Self->GetRectangle(), pfDevice);
    Picture->SetGraphic(Bitmap.get());
}

void TCustomTeePanel::SetChart3DPercent(int Value)
{
    // The value is checked before the equality test, so it is checked even when unchanged.
    CheckChart3DPercent(Value);
    if (FChart3DPercent == Value)
        return;
    FChart3DPercent = Value;
    Invalidate();
}

void TCustomTeePanel::SetMargin(int Index, int Value)
{
    // FRect reports whether the margin changed, so an equal value causes no repaint.
    if (FRect.SetMargin(Index, Value))
        Invalidate();
}

void TCustomTeePanel::SetView3D(bool Value)
{
    if (FView3D == Value)
        return;
    FView3D = Value;
    Invalidate();
    TTeeView3DEvent Event;
    // Nothing follows the broadcast, so a false result (the list and panel freed by a listener)
    // needs no handling.
    FListeners.Broadcast(&Event);
}

void TCustomTeePanel::SetPrintMargins(const TRect& Value)
{
    if (FPrinting.SetPrintMargins(Value))
        Invalidate();
}

void TCustomTeePanel::SetPrintProportional(bool Value)
{
    if (FPrinting.SetPrintProportional(Value))
        Invalidate();
}

void TCustomTeePanel::SetPrinting(bool Value)
{
    // The printing helper and the canvas must both hold the flag.
    FPrinting.SetPrinting(Value);
    FCanvas->SetPrinting(Value);
}

void TCustomTeePanel::PrintInRect(const TRect& R)
{
    PrintPartialCanvas(Printer()->Canvas(), R);
}

void TCustomTeePanel::PrintPartialCanvas(TCanvas* Canvas, const TRect& R)
{
    // The two callbacks let FPrinting switch the canvas's printing mode and draw the panel scaled
    // into the target through DrawToOutsideCanvas.
    FPrinting.PrintPartialCanvas(
        Canvas, R, GetRectangle(), ClippingAllowed(), [this](bool On) { FCanvas->SetPrinting(On); },
        [this](TCanvas* Target, const TRect& Scaled) { DrawToOutsideCanvas(Target, Scaled); });
}

TRect TCustomTeePanel::MarginsToPrinterRect()
{
    // When PrintProportional is set, every call overwrites the stored margins with proportional
    // ones before they are converted.
    if (PrintProportional())
        SetPrintMargins(ProportionalPrintMargins());
    return TPanelPrinting::MarginsToRect(PrintMargins(), Printer()->PageWidth(),
                                         Printer()->PageHeight());
}

TRect TCustomTeePanel::ProportionalPrintMargins()
{
    TPrinter* P = Printer();
    return TPanelPrinting::ProportionalMargins(GetRectangle(), P->PageWidth(), P->PageHeight(),
                                               GetDeviceCaps(P->Handle(), LOGPIXELSX),
                                               GetDeviceCaps(P->Handle(), LOGPIXELSY));
}

void TCustomTeePanel::Invalidate()
{
    // Draw sets FAutoRepaint to false, so changes made while drawing neither mark the buffer dirty
    // nor queue another paint.
    if (!FAutoRepaint)
        return;
    if (FCanvas)
        FCanvas->MarkDirty();
    TCustomPanelNoCaption::Invalidate();
}

void TCustomTeePanel::Draw(TCanvas* Canvas, const TRect& R)
{
    // BeginFrame returns the rectangle to draw in. FRect records it along with the border and
    // control size.
    const TRect Bounds = FCanvas->BeginFrame(Canvas, FView3DOptions.get(), Color(), FView3D, R);
    FRect.Begin(Bounds, BorderWidth(), Width(), Height());
    const bool OldAutoRepaint = FAutoRepaint;
    FAutoRepaint = false;
    try {
        InternalDraw(Bounds);
    } catch (...) {
        // On failure the flag is restored and the frame is closed with no target. The canvas is
        // marked dirty so the next Paint draws again instead of reusing the buffer, and the
        // exception goes on.
        FAutoRepaint = OldAutoRepaint;
        // Back on the control's canvas, with nothing kept of the failed picture.
        FCanvas->EndFrame(nullptr, this->Canvas(), R);
        FCanvas->MarkDirty();
        throw;
    }
    FAutoRepaint = OldAutoRepaint;
    // The frame ends on the target canvas, with the control's canvas also given.
    FCanvas->EndFrame(Canvas, this->Canvas(), R);
}

void TCustomTeePanel::Paint()
{
    // No painting happens while printing. A still-valid buffer is reused without calling Draw.
    if (FPrinting.Printing() || FCanvas->TryReuseBuffer())
        return;
    Draw(Canvas(), GetRectangle());
}

void TCustomTeePanel::Loaded()
{
    TCustomPanelNoCaption::Loaded();
    FSavedCursor = Cursor();
}

void TCustomTeePanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    // The base handler is passed as a callback and is not called directly here.
    FListeners.Mouse(meDown, Button, Shift, X, Y,
                     [&] { TCustomPanelNoCaption::MouseDown(Button, Shift, X, Y); });
}

void TCustomTeePanel::MouseMove(TShiftState Shift, int X, int Y)
{
    // A move has no button of its own, so mbLeft is passed in its place.
    FListeners.Mouse(meMove, mbLeft, Shift, X, Y,
                     [&] { TCustomPanelNoCaption::MouseMove(Shift, X, Y); });
}

void TCustomTeePanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    FListeners.Mouse(meUp, Button, Shift, X, Y,
                     [&] { TCustomPanelNoCaption::MouseUp(Button, Shift, X, Y); });
}

void TCustomTeePanel::AnswerDialogCode(TMessage& Message)
{
    Inherited(Message);
    // Adding DLGC_WANTARROWS lets arrow keys reach the panel rather than serve dialog navigation.
    Message.Result |= DLGC_WANTARROWS;
}

void TCustomTeePanel::SkipBackgroundErase(TMessage& Message)
{
    // A nonzero result tells Windows the background is already erased, so nothing is erased before
    // Paint draws.
    Message.Result = 1;
}

void TCustomTeePanel::LeaveControl(TMessage& Message)
{
    Inherited(Message);
    // On leaving, the saved cursor returns and any panning stops.
    SetCursor(FSavedCursor);
    FPanning.Active = false;
}

void TCustomTeePanel::DrawToOutsideCanvas(TCanvas* Canvas, const TRect& R)
{
    // Both canvas settings are restored on the normal path and on the exception path.
    FCanvas->SetMetafiling(true);
    const bool OldBuffered = FCanvas->GetBuffered();
    FCanvas->SetBuffered(false);
    try {
        Draw(Canvas, R);
    } catch (...) {
        FCanvas->SetBuffered(OldBuffered);
        FCanvas->SetMetafiling(false);
        throw;
    }
    FCanvas->SetBuffered(OldBuffered);
    FCanvas->SetMetafiling(false);
}

std::unique_ptr<TBitmap> TCustomTeePanel::RenderToBitmap(TColor BackColor, const TRect& R,
                                                         TPixelFormat Format)
{
    auto Result = std::make_unique<TBitmap>();
    Result->SetPixelFormat(Format);
    // A negative width or height becomes a size of 0.
    Result->SetSize(std::max(0, R.Width()), std::max(0, R.Height()));
    // With a white BackColor nothing is filled, and the bitmap stays as TBitmap created it.
    if (BackColor != clWhite) {
        Result->Canvas()->Brush()->SetStyle(bsSolid);
        Result->Canvas()->Brush()->SetColor(BackColor);
        Result->Canvas()->FillRect(R);
    }
    DrawToOutsideCanvas(Result->Canvas(), R);
    return Result;
}

std::unique_ptr<TMetafile> TCustomTeePanel::RenderToMetafile(bool Enhanced, const TRect& R)
{
    auto Result = std::make_unique<TMetafile>();
    Result->SetEnhanced(Enhanced);
    // The panel draws in the reference screen's pixels, which the metafile canvas records at the
    // screen's resolution: its frame is the rectangle's pixels, so the picture fills whatever it
    // is stretched into, at any resolution of the screen.
    const int PixelsPerInch = std::max(1, ReferenceScreen().PixelsPerInch);
    // Sizes are in hundredths of a millimetre (2540 per inch). For a rectangle 401 pixels wide at
    // 96 pixels per inch: 400 × 2540 / 96 ≈ 10583.
    Result->SetMMWidth(MulDiv(std::max(1, R.Width() - 1), 2540, PixelsPerInch));
    Result->SetMMHeight(MulDiv(std::max(1, R.Height() - 1), 2540, PixelsPerInch));
    {
        // The canvas's scope ends before the metafile is returned, so its destruction finishes
        // first.
        TMetafileCanvas Canvas(Result.get(), nullptr);
        DrawToOutsideCanvas(&Canvas, R);
    }
    return Result;
}

void TCustomTeePanel::ReadPrintMargins(TReader* Reader)
{
    Reader->ReadListBegin();
    TRect Margins;
    // The order Left, Top, Right, Bottom matches WritePrintMargins.
    Margins.Left = Reader->ReadInteger();
    Margins.Top = Reader->ReadInteger();
    Margins.Right = Reader->ReadInteger();
    Margins.Bottom = Reader->ReadInteger();
    Reader->ReadListEnd();
    SetPrintMargins(Margins);
}

void TCustomTeePanel::WritePrintMargins(TWriter* Writer)
{
    const TRect& Margins = FPrinting.PrintMargins();
    Writer->WriteListBegin();
    for (int Value : {Margins.Left, Margins.Top, Margins.Right, Margins.Bottom})
        Writer->WriteInteger(Value);
    Writer->WriteListEnd();
}

void TCustomTeePanel::DefineProperties(TFiler* Filer)
{
    TCustomPanelNoCaption::DefineProperties(Filer);
    // Whether the margins are written at all is decided by FPrinting.
    Filer->DefineProperty(
        "PrintMargins", [this](TReader* Reader) { ReadPrintMargins(Reader); },
        [this](TWriter* Writer) { WritePrintMargins(Writer); }, FPrinting.IsPrintMarginsStored());
}

TCustomTeePanelExtended::TCustomTeePanelExtended(TComponent* AOwner)
    : TCustomTeePanel(AOwner), FBackground([this](TObject*) { ChangeNotify(); }),
      FZoom(std::make_unique<TTeeZoom>())
{
}

TCustomTeePanelExtended::~TCustomTeePanelExtended() = default;

void TCustomTeePanelExtended::Assign(const TPersistent* Source)
{
    // Extended settings are copied first, then the base ones. A source that is not extended goes
    // straight to the base Assign.
    if (auto* Other = dynamic_cast<const TCustomTeePanelExtended*>(Source)) {
        SetBackImage(Other->BackImage());
        SetBackImageInside(Other->BackImageInside());
        SetBackImageMode(Other->BackImageMode());
        SetGradient(Other->Gradient());
        SetAllowPanning(Other->AllowPanning());
        SetZoom(Other->Zoom());
    }
    TCustomTeePanel::Assign(Source);
}

void TCustomTeePanelExtended::SetBackImageInside(bool Value)
{
    if (FBackground.SetBackImageInside(Value))
        Invalidate();
}

void TCustomTeePanelExtended::SetBackImageMode(TTeeBackImageMode Value)
{
    if (FBackground.SetBackImageMode(Value))
        Invalidate();
}

HPALETTE TCustomTeePanelExtended::GetPalette() const
{
    // Only a bitmap back image supplies a palette; any other graphic gives nullptr.
    if (const auto* Bitmap = dynamic_cast<const TBitmap*>(BackImage()->Graphic()))
        return Bitmap->Palette();
    return nullptr;
}

void TCustomTeePanelExtended::UndoZoom()
{
    // The handler runs while FZoomed is still true, and before the repaint is requested.
    if (OnUndoZoom)
        OnUndoZoom(this);
    Invalidate();
    FZoomed = false;
}

TPanelLook TCustomTeePanelExtended::Look() const
{
    // A snapshot of the panel's look, handed to FBackground for filling and drawing.
    TPanelLook Look;
    Look.Color = Color();
    Look.BevelInner = BevelInner();
    Look.BevelOuter = BevelOuter();
    Look.BevelWidth = BevelWidth();
    Look.BorderWidth = BorderWidth();
    Look.Printing = Printing();
    Look.ClippingAllowed = ClippingAllowed();
    Look.Is3D = View3D();
    Look.Orthogonal = View3DOptions()->Orthogonal();
    return Look;
}

void TCustomTeePanelExtended::FillPanelBackground(const TRect& R)
{
    FBackground.Fill(ChartCanvas(), R, Look());
}

void TCustomTeePanelExtended::DrawPanelBackground(const TRect& R)
{
    FBackground.Draw(ChartCanvas(), R, Look());
}

void TCustomTeePanelExtended::DrawZoomRectangle()
{
    TCanvas* C = ChartCanvas()->ReferenceCanvas();
    // Colours are cut to 24 bits. With pmNotXor, the pen draws NOT((Pen ^ ~Back) ^ Back), which
    // equals Pen, so on a background of Back the rectangle shows in the zoom pen's colour. Drawing
    // it again restores the pixels. For a white Back the XOR term is 0, and the brush colour is
    // adjusted the same way.
    const TColor Back = ColorToRGB(ChartBackColor()) & 0xFFFFFF;
    const TColor Brush = ColorToRGB(FZoom->Brush()->Color()) & 0xFFFFFF;
    const TColor Pen = ColorToRGB(FZoom->Pen()->Color()) & 0xFFFFFF;
    C->Brush()->Assign(FZoom->Brush());
    C->Brush()->SetColor(Brush ^ (0xFFFFFF - Back));
    C->Pen()->Assign(FZoom->Pen());
    C->Pen()->SetMode(pmNotXor);
    C->Pen()->SetColor(Pen ^ (0xFFFFFF - Back));
    // A clear brush also switches the background mode to transparent, so gaps in the pen pattern
    // are not filled.
    if (FZoom->Brush()->Style() == bsClear)
        C->SetBkMode(TRANSPARENT);
    C->Rectangle(FZoom->X0, FZoom->Y0, FZoom->X1, FZoom->Y1);
}

void TCustomTeePanelExtended::DefineProperties(TFiler* Filer)
{
    TCustomTeePanel::DefineProperties(Filer);
    // These three are read when a stream contains them and forwarded to FZoom. No writer is given
    // and they are marked not stored, so they are never written.
    Filer->DefineProperty(
        "AllowZoom", [this](TReader* Reader) { FZoom->SetAllow(Reader->ReadBoolean()); }, nullptr,
        false);
    Filer->DefineProperty(
        "AnimatedZoom", [this](TReader* Reader) { FZoom->SetAnimated(Reader->ReadBoolean()); },
        nullptr, false);
    Filer->DefineProperty(
        "AnimatedZoomSteps",
        [this](TReader* Reader) { FZoom->SetAnimatedSteps(Reader->ReadInteger()); }, nullptr,
        false);
}
