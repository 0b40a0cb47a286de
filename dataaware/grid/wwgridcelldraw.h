// dataaware/grid/wwgridcelldraw.h: the grid's special cells drawn onto a canvas: check boxes,
// pictures from bitmap blobs with their sizing and copy mode, and image-list images.
#pragma once

#include "dataaware/base/wwintl.h"
#include "platform/gfx/color.h"
#include "platform/rtl/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TCanvas;
class TCustomImageList;

// A column's control parameters: the parts between ";".
std::vector<std::string> SplitCellParams(const std::string& Params);
// The 10 x 10 box centred in Cell.
TRect CheckBoxRect(const TRect& Cell);
// The box (as CheckBoxRect gives it) in the style asked for: a system check box, flat or
// inactive, or an empty frame with a black X when on.
void DrawGridCheckBox(TCanvas* C, const TRect& Box, bool IsOn, bool ReadOnly,
                      TwwCheckBoxInGridStyle Style);
// The raster operation a copy-mode name stands for; SRCCOPY for an empty or unknown name.
std::uint32_t CellCopyMode(const std::string& Name);
// The picture of Blob (with or without its 8-byte header) into Cell, sized and copied as Params
// ("<sizing>;<copy mode>") says. False when the blob holds no picture (nothing drawn).
bool DrawBitmapCell(TCanvas* C, const TRect& Cell, std::string_view Blob,
                    const std::string& Params);
// Image Index of Images centred in Cell over Back, or stretched into it; a negative index
// draws nothing.
void DrawImageIndexCell(TCanvas* C, const TRect& Cell, TCustomImageList& Images, int Index,
                        TColor Back, bool ShrinkToFit);
