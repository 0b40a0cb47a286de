// dataaware/base/wwcommon_libprops.h: the library's own settings read and written by name on
// datasets and controls that may publish them: the filter options, the edit frame and the
// button effects.
#pragma once

#include "dataaware/base/wwtypes.h"

class TObject;
class TwwButtonEffects;
class TwwEditFrame;

namespace wwcommon {

// "OnFilterOptions"; without it, [ofoEnabled] when the dataset is Filtered, else [].
TwwOnFilterOptions ReadFilterOptions(const TObject* DataSet);
// Adds or removes ofoEnabled through the "OnFilterOptions" setter; nothing without one.
void SetFilterEnabledOption(TObject* DataSet, bool Enabled);
// "Frame", else "EditFrame"; nil without either.
TwwEditFrame* ReadFrameProperty(const TObject* Control);
TwwButtonEffects* ReadButtonEffectsProperty(const TObject* Control);

} // namespace wwcommon
