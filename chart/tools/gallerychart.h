// chart/tools/gallerychart.h: TGalleryChart, a small chart preset to show one sample of a series
// or function type in the gallery; it draws the sub-gallery marker when highlighted and a thin
// frame while the mouse is over it. Its Tag is the sub-style chosen for it (0: the plain one).
#pragma once

#include "chart/core/chart.h"

class TChartGalleryPanel;

class TGalleryChart : public TCustomChart {
public:
    explicit TGalleryChart(TComponent* AOwner);

    // The gallery panel the chart is on; nil elsewhere.
    TChartGalleryPanel* GalleryPanel() const;
    // The highlight look is on (the gradient is visible).
    bool Highlighted() const;
    // A sample that cannot be chosen shows the no-drop cursor (kept as the one the chart takes
    // back: the pointer over a series changes the current one).
    bool Selectable() const { return OriginalCursor() == crHandPoint; }
    // Whether the hover frame is drawn now.
    bool HoverFrameShown() const { return FHoverFrame; }

protected:
    void CMMouseEnter(TMessage& Message);
    void CMMouseLeave(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void DrawMarker(TObject* Sender);
    void DrawHoverFrame(bool Shown);

    bool FHoverFrame = false;
};
