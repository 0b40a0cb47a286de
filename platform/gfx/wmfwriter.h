// platform/gfx/wmfwriter.h: a metafile's recorded calls written as a placeable Windows
// metafile, the older file other programs read: the placeable header with the picture's size
// and its checksum, 16-bit coordinates, the drawing objects created, selected and deleted as
// the calls change them, clipping by rectangles, text in Windows-1252, copies as
// device-independent bitmaps.
#pragma once

#include "platform/gfx/metafileformat.h"
#include "platform/rtl/stream.h"

void WriteWindowsMetafile(TStream* Stream, const TMetafileContents& Contents);
