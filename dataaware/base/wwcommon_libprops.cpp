#include "dataaware/base/wwcommon_libprops.h"

#include "dataaware/base/wwbuttoneffects.h"
#include "dataaware/base/wwframe.h"
#include "platform/rtl/properties.h"

namespace wwcommon {

namespace {

const TPropInfo* Find(const TObject* Instance, const char* Name)
{
    return Instance == nullptr ? nullptr : GetPropInfo(Instance, Name);
}

TObject* ReadObject(const TObject* Instance, const char* Name)
{
    const TPropInfo* Info = Find(Instance, Name);
    return Info != nullptr && Info->Kind == tkClass ? GetObjectProp(Instance, Info) : nullptr;
}

bool IsFiltered(const TObject* DataSet)
{
    const TPropInfo* Info = Find(DataSet, "Filtered");
    return Info != nullptr && Info->Kind == tkEnumeration && GetOrdProp(DataSet, Info) != 0;
}

} // namespace

TwwOnFilterOptions ReadFilterOptions(const TObject* DataSet)
{
    const TPropInfo* Info = Find(DataSet, "OnFilterOptions");
    if (Info != nullptr && Info->Kind == tkSet)
        return TwwOnFilterOptions::FromBits(static_cast<std::uint64_t>(GetOrdProp(DataSet, Info)));
    return IsFiltered(DataSet) ? TwwOnFilterOptions{ofoEnabled} : TwwOnFilterOptions{};
}

void SetFilterEnabledOption(TObject* DataSet, bool Enabled)
{
    const TPropInfo* Info = Find(DataSet, "OnFilterOptions");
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
    if (auto* Frame = dynamic_cast<TwwEditFrame*>(ReadObject(Control, "Frame")))
        return Frame;
    return dynamic_cast<TwwEditFrame*>(ReadObject(Control, "EditFrame"));
}

TwwButtonEffects* ReadButtonEffectsProperty(const TObject* Control)
{
    return dynamic_cast<TwwButtonEffects*>(ReadObject(Control, "ButtonEffects"));
}

} // namespace wwcommon
