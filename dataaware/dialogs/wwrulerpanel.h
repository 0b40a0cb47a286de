// dataaware/dialogs/wwrulerpanel.h: TwwRulerPanel, the ruler over the editor window's text: a
// scale in inches or centimetres and three markers (left indent and right indent below, first
// line above) that show and change the paragraph's indents. Its parent must be a window that is
// a TwwRulerHost; the host's rich edit gives units, margins, resolution and paragraph.
#pragma once

#include "dataaware/dialogs/wwrulerscale.h"
#include "dataaware/dialogs/wwtrackicon.h"
#include "platform/stdctrls/panel.h"

class TwwCustomRichEdit;

// The pictures of the markers.
inline constexpr const char* RulerUpBitmap = "wwRulerUp";
inline constexpr const char* RulerDownBitmap = "wwRulerDown";

class TwwRulerPanel : public TPanel {
public:
    explicit TwwRulerPanel(TComponent* AOwner);

    // Normally (6, 4, width - 6, height - 4).
    const TRect& DrawingRect() const { return FDrawingRect; }
    void SetDrawingRect(const TRect& Value);
    // (6, 4, width - 6, height - 4) for the current size.
    void ResetDrawingRect();

    // The markers, created by whoever builds the ruler (owned by it).
    TwwTrackIcon* LeftIndentMarker() const { return FLeftMarker; }
    TwwTrackIcon* RightIndentMarker() const { return FRightMarker; }
    TwwTrackIcon* FirstLineMarker() const { return FFirstMarker; }

    void SetMarkers(TwwTrackIcon* LeftIndent, TwwTrackIcon* RightIndent, TwwTrackIcon* FirstLine);
    // The three markers made (owned by Owner, on this ruler) at their first places, their
    // OnEndDrag bound to MarkerDragEnded.
    void CreateMarkers(TComponent* Owner);

    // The host's rich edit; EInvalidCast when the parent is no TwwRulerHost.
    TwwCustomRichEdit* RichEdit() const;
    TwwRulerScale Scale() const;

    // The width of the printed line at Edit's screen resolution, and the markers' limits.
    void SetWidthFromPrinter(TwwCustomRichEdit* Edit);
    // The markers at the indents of the paragraph of the selection.
    void UpdateFromParagraph();
    // A marker dropped: it settles on a division and the paragraph takes its indent.
    void MarkerDragEnded(TObject* Sender);

    int ScreenPixelsToTwips(int Pixels) const { return Scale().PixelsToTwips(Pixels); }
    int TwipsToScreenPixels(int Twips) const { return Scale().TwipsToPixels(Twips); }
    double PixelsToUnits(int X) const { return Scale().PixelsToUnits(X); }
    // The line's length in the rich edit's units.
    double LineLength() const;

protected:
    void Paint() override;

private:
    TRect FDrawingRect;
    TComponentRef<TwwTrackIcon> FLeftMarker{this};
    TComponentRef<TwwTrackIcon> FRightMarker{this};
    TComponentRef<TwwTrackIcon> FFirstMarker{this};
};
