// platform/gfx/emfwriter.h: a metafile's recorded calls written as an enhanced metafile, the
// file other programs read: the header with the bounds in pixels and the frame in hundredths of
// a millimetre, the drawing objects created, selected and deleted as the calls change them,
// clipping regions, text in UTF-16 with each character's advance, copies as device-independent
// bitmaps.
#pragma once

#include "platform/gfx/metafileformat.h"
#include "platform/rtl/stream.h"

void WriteEnhancedMetafile(TStream* Stream, const TMetafileContents& Contents);
