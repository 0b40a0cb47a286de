// chart/core/teepanel.h: TCustomTeePanel, the window control under every chart. A facade over
// its parts: the chart rectangle and margins, the background, the printing, the listeners and
// the zoom and panning state, with the 3-D canvas that runs the frame and keeps its picture.
#pragma once

#include "chart/core/chartrectangle.h"
#include "chart/core/panelbackground.h"
#include "chart/core/panellisteners.h"
#include "chart/core/panelprinting.h"
#include "chart/core/teecanvas3d.h"
#include "chart/core/teezoom.h"
#include "chart/core/view3doptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/metafile.h"
#include "platform/stdctrls/panel.h"

#include <memory>

// A panel whose caption is not filled from its name.
class TCustomPanelNoCaption : public TCustomPanel {
public:
    explicit TCustomPanelNoCaption(TComponent* AOwner);
};

class TCustomTeePanel : public TCustomPanelNoCaption {
public:
    explicit TCustomTeePanel(TComponent* AOwner);
    ~TCustomTeePanel() override;

    // Buffered drawing, print margins and detail, PrintProportional, margins, Monochrome,
    // View3D, View3DOptions, Chart3DPercent and Color of another panel.
    void Assign(const TPersistent* Source) override;
    // To a picture: a bitmap of the client rectangle on the panel colour.
    void AssignTo(TPersistent* Dest) const override;

    TTeeCanvas3D* ChartCanvas() const { return FCanvas.get(); }
    int Chart3DPercent() const { return FChart3DPercent; }
    // 1 to 100; another value raises and leaves it.
    void SetChart3DPercent(int Value);
    int MarginLeft() const { return FRect.Margin(TChartRectangle::miLeft); }
    void SetMarginLeft(int Value) { SetMargin(TChartRectangle::miLeft, Value); }
    int MarginTop() const { return FRect.Margin(TChartRectangle::miTop); }
    void SetMarginTop(int Value) { SetMargin(TChartRectangle::miTop, Value); }
    int MarginRight() const { return FRect.Margin(TChartRectangle::miRight); }
    void SetMarginRight(int Value) { SetMargin(TChartRectangle::miRight, Value); }
    int MarginBottom() const { return FRect.Margin(TChartRectangle::miBottom); }
    void SetMarginBottom(int Value) { SetMargin(TChartRectangle::miBottom, Value); }
    void SetMargin(int Index, int Value);
    bool Monochrome() const { return FCanvas->GetMonochrome(); }
    void SetMonochrome(bool Value) { FCanvas->SetMonochrome(Value); }
    bool View3D() const { return FView3D; }
    void SetView3D(bool Value);
    TView3DOptions* View3DOptions() const { return FView3DOptions.get(); }
    void SetView3DOptions(TView3DOptions* Value) { FView3DOptions->Assign(Value); }
    bool BufferedDrawing() const { return FCanvas->GetBuffered(); }
    void SetBufferedDrawing(bool Value) { FCanvas->SetBuffered(Value); }

    // Printing.
    TRect PrintMargins() const { return FPrinting.PrintMargins(); }
    void SetPrintMargins(const TRect& Value);
    bool PrintProportional() const { return FPrinting.PrintProportional(); }
    void SetPrintProportional(bool Value);
    int PrintResolution() const { return FPrinting.PrintResolution(); }
    void SetPrintResolution(int Value) { FPrinting.SetPrintResolution(Value); }
    bool Printing() const { return FPrinting.Printing(); }
    // The print preview draws the panel as it prints: the panel and its canvas both printing.
    void SetPrinting(bool Value);
    // How large the drawing is seen against how it is drawn: below 1 while a preview shrinks
    // it, so that what must stay a pixel apart keeps more room. 1 unless set; not stored.
    double ShownScale() const { return FShownScale; }
    void SetShownScale(double Value) { FShownScale = Value > 0 ? Value : 1.0; }
    // On the printer's canvas; a print job must be open.
    void PrintInRect(const TRect& R);
    void PrintPartialCanvas(TCanvas* Canvas, const TRect& R);
    // The printer page less the print margins (proportional ones first when PrintProportional).
    TRect MarginsToPrinterRect();
    TRect ProportionalPrintMargins();

    // The frame's rectangles.
    const TRect& ChartBounds() const { return FRect.Bounds(); }
    const TRect& ChartRect() const { return FRect.ChartRect(); }
    void SetChartRect(const TRect& R) { FRect.SetChartRect(R); }
    int ChartWidth() const { return FRect.Width(); }
    int ChartHeight() const { return FRect.Height(); }
    int ChartXCenter() const { return FRect.XCenter(); }
    int ChartYCenter() const { return FRect.YCenter(); }
    // The depth and height of the 3-D effect in pixels (the axis panel computes them).
    int Width3D() const { return FWidth3D; }
    void SetWidth3D(int Value) { FWidth3D = Value; }
    int Height3D() const { return FHeight3D; }
    void SetHeight3D(int Value) { FHeight3D = Value; }

    // Invalidation is ignored while it is off.
    bool AutoRepaint() const { return FAutoRepaint; }
    void SetAutoRepaint(bool Value) { FAutoRepaint = Value; }
    bool CancelMouse() const { return FListeners.CancelMouse(); }
    void SetCancelMouse(bool Value) { FListeners.SetCancelMouse(Value); }
    // False when the canvas turns its scene all round.
    bool ClippingAllowed() const { return !FCanvas->HasFullRotation(); }

    int AddListener(IChartEventSink* Listener) { return FListeners.Add(Listener); }
    int RemoveListener(IChartEventSink* Listener) { return FListeners.Remove(Listener); }
    bool BroadcastEvent(TTeeEvent* Event) { return FListeners.Broadcast(Event); }
    TTeeEventListeners* Listeners() { return FListeners.List(); }

    TZoomPanning* Panning() { return &FPanning; }
    // The cursor the panel takes back when the mouse leaves it.
    TCursor OriginalCursor() const { return FSavedCursor; }
    void SetOriginalCursor(TCursor Value) { FSavedCursor = Value; }

    // The colour behind the chart.
    virtual TColor ChartBackColor() { return Color(); }
    // The frame on Canvas in R.
    virtual void Draw(TCanvas* Canvas, const TRect& R);
    virtual TRect GetRectangle() { return ClientRect(); }
    // The panel's repaint; the change callback of what it owns.
    virtual void ChangeNotify() { Invalidate(); }
    void Invalidate() override;

    // Drawn with buffering off on another canvas (a metafile, a bitmap, the printer).
    void DrawToOutsideCanvas(TCanvas* Canvas, const TRect& R);
    // A picture of R's size, filled with BackColor first unless that is white.
    std::unique_ptr<TBitmap> RenderToBitmap(TColor BackColor, const TRect& R,
                                            TPixelFormat Format = pf24bit);
    // A metafile one pixel narrower and lower than R (at least 1), drawn through a metafile
    // canvas on the reference screen.
    std::unique_ptr<TMetafile> RenderToMetafile(bool Enhanced, const TRect& R);

    // Streaming: "PrintMargins" as a list of four integers, when they are not 15 all round.
    void DefineProperties(TFiler* Filer) override;

protected:
    // The scene in the bounds rectangle; the axis panel and the chart draw here.
    virtual void InternalDraw(const TRect& UserRectangle) = 0;
    void Paint() override;
    void Loaded() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    // What the messages do.
    void AnswerDialogCode(TMessage& Message);
    void SkipBackgroundErase(TMessage& Message);
    // The control's own leaving (its parent is told), then the cursor saved after loading is back
    // and a pan ends.
    void LeaveControl(TMessage& Message);

    void WMGetDlgCode(TMessage& Message) { AnswerDialogCode(Message); }
    void WMEraseBkgnd(TMessage& Message) { SkipBackgroundErase(Message); }
    void WMSysColorChange(TMessage&) { Invalidate(); }
    void CMMouseLeave(TMessage& Message) { LeaveControl(Message); }
    TW_MESSAGE_MAP();

    TChartRectangle FRect;
    TPanelPrinting FPrinting;
    TPanelListeners FListeners;
    TZoomPanning FPanning;

private:
    void ReadPrintMargins(TReader* Reader);
    void WritePrintMargins(TWriter* Writer);

    int FChart3DPercent = 15;
    bool FAutoRepaint = true;
    bool FView3D = true;
    double FShownScale = 1.0;
    int FWidth3D = 0;
    int FHeight3D = 0;
    TCursor FSavedCursor = crDefault;
    std::unique_ptr<TView3DOptions> FView3DOptions;
    std::unique_ptr<TTeeCanvas3D> FCanvas;
};

class TCustomTeePanelExtended : public TCustomTeePanel {
public:
    explicit TCustomTeePanelExtended(TComponent* AOwner);
    ~TCustomTeePanelExtended() override;
    // The back image, its place and mode, the gradient, panning and zoom, then the panel's.
    void Assign(const TPersistent* Source) override;

    TPanningMode AllowPanning() const { return FAllowPanning; }
    void SetAllowPanning(TPanningMode Value) { FAllowPanning = Value; }
    TPicture* BackImage() const { return FBackground.BackImage(); }
    void SetBackImage(TPicture* Value) { FBackground.BackImage()->Assign(Value); }
    bool BackImageInside() const { return FBackground.BackImageInside(); }
    void SetBackImageInside(bool Value);
    TTeeBackImageMode BackImageMode() const { return FBackground.BackImageMode(); }
    void SetBackImageMode(TTeeBackImageMode Value);
    TChartGradient* Gradient() const { return FBackground.Gradient(); }
    void SetGradient(TChartGradient* Value) { FBackground.Gradient()->Assign(Value); }
    TTeeZoom* Zoom() const { return FZoom.get(); }
    void SetZoom(TTeeZoom* Value) { FZoom->Assign(Value); }
    bool Zoomed() const { return FZoomed; }
    void SetZoomed(bool Value) { FZoomed = Value; }
    const TPanelBackground& Background() const { return FBackground; }
    // The back image's palette when it holds a bitmap, else none.
    HPALETTE GetPalette() const;

    // Fires OnUndoZoom, repaints and clears the zoomed flag.
    virtual void UndoZoom();
    // What the background needs of the panel now.
    TPanelLook Look() const;
    virtual void FillPanelBackground(const TRect& R);
    virtual void DrawPanelBackground(const TRect& R);
    // The zoom rectangle from (X0, Y0) to (X1, Y1), xor-drawn: twice erases it.
    void DrawZoomRectangle();

    TNotifyEvent OnAfterDraw;
    TNotifyEvent OnScroll;
    TNotifyEvent OnUndoZoom;
    TNotifyEvent OnZoom;

    // Also the legacy zoom names "AllowZoom", "AnimatedZoom" and "AnimatedZoomSteps".
    void DefineProperties(TFiler* Filer) override;

private:
    TPanningMode FAllowPanning = pmBoth;
    TPanelBackground FBackground;
    std::unique_ptr<TTeeZoom> FZoom;
    bool FZoomed = false;
};
