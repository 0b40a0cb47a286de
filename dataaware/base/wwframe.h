// dataaware/base/wwframe.h: TwwEditFrame, the flat frame, transparency and unfocused look that
// the library's edit-like controls publish as Frame (or EditFrame): its settings, its geometry
// (text offsets, edit margins, auto-size height) and how it repaints and draws its control.
#pragma once

#include "platform/gfx/color.h"
#include "platform/rtl/component.h"
#include "platform/rtl/geometry.h"
#include "platform/rtl/sets.h"

class TWinControl;
class TCanvas;

enum TwwEditFrameEnabledType { efLeftBorder, efTopBorder, efRightBorder, efBottomBorder };
using TwwEditFrameEnabledSet = TSet<TwwEditFrameEnabledType>;

enum TwwEditFocusStyle {
    efsFrameBox,
    efsFrameSunken,
    efsFrameRaised,
    efsFrameEtched,
    efsFrameBump,
    efsFrameSingle
};

class TwwEditFrame : public TPersistent {
public:
    // A windowed owner becomes the framed control.
    explicit TwwEditFrame(TComponent* AOwner);

    void Assign(const TPersistent* Source) override;
    // Enabled and Transparent always; the rest when Source is enabled or Force is set.
    void CopyFrom(const TwwEditFrame* Source, bool Force);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    int AutoSizeHeightAdjust() const { return FAutoSizeHeightAdjust; }
    void SetAutoSizeHeightAdjust(int Value) { FAutoSizeHeightAdjust = Value; }
    TwwEditFrameEnabledSet FocusBorders() const { return FFocusBorders; }
    void SetFocusBorders(TwwEditFrameEnabledSet Value);
    TwwEditFrameEnabledSet NonFocusBorders() const { return FNonFocusBorders; }
    void SetNonFocusBorders(TwwEditFrameEnabledSet Value);
    TwwEditFocusStyle FocusStyle() const { return FFocusStyle; }
    void SetFocusStyle(TwwEditFocusStyle Value) { FFocusStyle = Value; }
    TwwEditFocusStyle NonFocusStyle() const { return FNonFocusStyle; }
    void SetNonFocusStyle(TwwEditFocusStyle Value);
    int NonFocusTextOffsetX() const { return FNonFocusTextOffsetX; }
    void SetNonFocusTextOffsetX(int Value) { FNonFocusTextOffsetX = Value; }
    int NonFocusTextOffsetY() const { return FNonFocusTextOffsetY; }
    void SetNonFocusTextOffsetY(int Value) { FNonFocusTextOffsetY = Value; }
    // clNone ($1FFFFFFF): not set, the control keeps its own colour.
    TColor NonFocusTransparentFontColor() const { return FNonFocusTransparentFontColor; }
    void SetNonFocusTransparentFontColor(TColor Value) { FNonFocusTransparentFontColor = Value; }
    TColor NonFocusColor() const { return FNonFocusColor; }
    void SetNonFocusColor(TColor Value) { FNonFocusColor = Value; }
    TColor NonFocusFontColor() const { return FNonFocusFontColor; }
    void SetNonFocusFontColor(TColor Value) { FNonFocusFontColor = Value; }
    bool MouseEnterSameAsFocus() const { return FMouseEnterSameAsFocus; }
    void SetMouseEnterSameAsFocus(bool Value) { FMouseEnterSameAsFocus = Value; }

    // Nil when the owner was not a windowed control.
    TWinControl* Control() const { return FControl; }
    // Whether invalidating under a transparent control erases; only CopyFrom changes it.
    bool TransparentClearsBackground() const { return FTransparentClearsBackground; }
    // Set with Transparent; the control reads it when it makes its window, and clears it.
    bool CreateTransparent() const { return FCreateTransparent; }
    void SetCreateTransparent(bool Value) { FCreateTransparent = Value; }

    // Enabled, with a control whose parent is not a grid.
    bool IsEditFrameInEffect() const;
    // The styles drawn as a one-pixel line.
    static bool IsSinglePixelStyle(TwwEditFocusStyle Style);
    // Where the text of the control starts for the state.
    virtual void GetTextOffsets(bool Focused, int& Left, int& Top) const;
    // An edit's formatting rectangle for FocusStyle and FocusBorders.
    void GetEditMargins(int& Left, int& Top, int& Right) const;
    void AdjustControlHeight();
    void RecreateForTransparency();
    void InvalidateFrame();
    void PaintTransparentBackground(bool WholeClient, bool TextArea, bool Erase);
    // Paints the frame over the window of a check box or radio button: 1 when not in effect.
    int DrawWindowFrame(bool Focused, bool SkipClear, TCanvas* DC = nullptr);

private:
    bool IsEditControl() const;
    void InvalidateEdit();

    bool FEnabled = false;
    bool FTransparent = false;
    int FAutoSizeHeightAdjust = 0;
    TwwEditFrameEnabledSet FFocusBorders{efLeftBorder, efTopBorder, efRightBorder, efBottomBorder};
    TwwEditFrameEnabledSet FNonFocusBorders{efBottomBorder};
    TwwEditFocusStyle FFocusStyle = efsFrameBox;
    TwwEditFocusStyle FNonFocusStyle = efsFrameBox;
    int FNonFocusTextOffsetX = 0;
    int FNonFocusTextOffsetY = 0;
    TColor FNonFocusTransparentFontColor = clNone;
    TColor FNonFocusColor = clNone;
    TColor FNonFocusFontColor = clNone;
    bool FMouseEnterSameAsFocus = false;

    TWinControl* FControl = nullptr;
    bool FTransparentClearsBackground = false;
    bool FCreateTransparent = false;
};

// Frame is not nil and in effect.
inline bool IsEditFrameInEffect(const TwwEditFrame* Frame)
{
    return Frame != nullptr && Frame->IsEditFrameInEffect();
}

// The edge flags (EDGE_ and BF_MONO) and sides (BF_) a frame draws for the state.
struct TwwFrameEdge {
    unsigned Edge;
    unsigned Flags;
};
TwwFrameEdge FrameEdgeFor(const TwwEditFrame* Frame, bool Focused);

// The frame's edges on the control's client rectangle through its canvas, and on a window
// canvas of the whole control.
void DrawFrameEdges(TWinControl* Control, const TwwEditFrame* Frame, TCanvas* Canvas, bool Focused);
void DrawFrameEdgesOnDC(TWinControl* Control, const TwwEditFrame* Frame, TCanvas* DC, bool Focused);
