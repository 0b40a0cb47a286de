// chart/tools/toolitemdraw.h: one row of the tools list and of the tools gallery: the tool
// class's picture and its description.
#pragma once

#include "platform/rtl/geometry.h"

#include <string>

class TCustomListBox;
class TTeeCustomTool;

// Draws a row of List in Rect: Tool's class picture on the highlight colour when Selected
// (else the list's colour) at the left, one pixel down, and Text beside it, 18 pixels in.
void DrawToolItem(TCustomListBox* List, const TRect& Rect, bool Selected,
                  const TTeeCustomTool* Tool, const std::string& Text);
