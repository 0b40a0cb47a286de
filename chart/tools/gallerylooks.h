// chart/tools/gallerylooks.h: how a gallery sample looks: highlighted or plain, enabled or
// greyed, its margins by its 3-D view and its axis labels by its form's window state.
#pragma once

class TGalleryChart;

// Gradient from silver, bold black title, raised bevel, rotation 345; takes the focus when
// showing.
void SetHighlightLook(TGalleryChart* Chart, bool View3D);
// Back to the plain look; only a highlighted chart changes.
void SetPlainLook(TGalleryChart* Chart, bool View3D);
// Greyed (no-drop cursor, grey title and walls, white axes) or choosable (hand cursor).
void SetSelectableLook(TGalleryChart* Chart, bool Selectable);
// Four margins of 4 percent in 3-D, 5 percent flat.
void SetGalleryMargins(TGalleryChart* Chart);
// With visible axes, labels exactly when the chart's form is maximised.
void UpdateGalleryAxisLabels(TGalleryChart* Chart);
