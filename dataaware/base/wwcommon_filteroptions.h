// dataaware/base/wwcommon_filteroptions.h: a dataset's published "OnFilterOptions" read and
// switched by name, so that any dataset with the property takes part.
#pragma once

#include "dataaware/base/wwtypes.h"

class TObject;

namespace wwcommon {

// The dataset's OnFilterOptions; without the property [ofoEnabled] when it is Filtered, else
// none.
TwwOnFilterOptions ReadFilterOptions(const TObject* DataSet);
// Adds or removes ofoEnabled through the property's setter; nothing without the property.
void SetFilterEnabledOption(TObject* DataSet, bool Enabled);

} // namespace wwcommon
