// chart/tools/exportnative.h: the native output of any panel: a chart as the native chart file,
// another panel as a plain component stream.
#pragma once

#include <string>

class TCustomTeePanel;
class TStream;

// ForceVisible: the panel is written as visible (what a saved file needs), then restored.
void WritePanelNative(TCustomTeePanel* Panel, TStream* Stream, bool IncludeData, bool ForceVisible);
// Through the atomic rewrite; a chart's bare file name gets ".tee".
void SavePanelNative(TCustomTeePanel* Panel, const std::string& FileName, bool IncludeData);
