/*
 * Reads the library's own settings by name from datasets and controls that may publish them. The
 * filter options need a set-typed OnFilterOptions, and writing them also needs a setter. The frame
 * and the button effects are object properties cast to the library's classes, giving nil for any
 * other type.
 */
#include "dataaware/base/wwcommon_libprops.h"

#include "dataaware/base/wwbuttoneffects.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwpropbyname.h"

namespace wwcommon {

using namespace wwpropbyname;

TwwOnFilterOptions ReadFilterOptions(const TObject* DataSet)
{
    const TPropInfo* Info = FindProp(DataSet, "OnFilterOptions");
    if (Info != nullptr && Info->Kind == tkSet)
        return TwwOnFilterOptions::FromBits(static_cast<std::uint64_t>(GetOrdProp(DataSet, Info)));
    // A dataset without a set-typed OnFilterOptions reports [ofoEnabled] only when its Filtered
    // reads true, and a missing Filtered counts as false.
    return ReadBooleanProp(DataSet, "Filtered", false) ? TwwOnFilterOptions{ofoEnabled}
                                                       : TwwOnFilterOptions{};
}

void SetFilterEnabledOption(TObject* DataSet, bool Enabled)
{
    const TPropInfo* Info = FindProp(DataSet, "OnFilterOptions");
    if (Info == nullptr || Info->Kind != tkSet || !Info->IsWritable())
        return;
    TwwOnFilterOptions Options = ReadFilterOptions(DataSet);
    if (Enabled)
        Options.Include(ofoEnabled);
    else
        Options.Exclude(ofoEnabled);
    SetOrdProp(DataSet, Info, static_cast<Int64>(Options.Bits()));
}

TwwEditFrame* ReadFrameProperty(const TObject* Control)
{
    if (auto* Frame = dynamic_cast<TwwEditFrame*>(ReadObjectProp(Control, "Frame")))
        return Frame;
    // A Frame that is missing or is not an edit frame falls through to EditFrame.
    return dynamic_cast<TwwEditFrame*>(ReadObjectProp(Control, "EditFrame"));
}

TwwButtonEffects* ReadButtonEffectsProperty(const TObject* Control)
{
    return dynamic_cast<TwwButtonEffects*>(ReadObjectProp(Control, "ButtonEffects"));
}

} // namespace wwcommon
