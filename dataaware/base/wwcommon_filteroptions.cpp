/*
 * Reads and sets a dataset's OnFilterOptions through the property by name. Reading falls back to
 * the platform Filtered flag. Writing rereads the current options, toggles only ofoEnabled and
 * writes the whole set back.
 */
#include "dataaware/base/wwcommon_filteroptions.h"

#include "platform/db/dataset.h"
#include "platform/rtl/properties.h"

namespace wwcommon {

namespace {

constexpr const char* OptionsName = "OnFilterOptions";

} // namespace

TwwOnFilterOptions ReadFilterOptions(const TObject* DataSet)
{
    if (DataSet == nullptr)
        return {};
    if (GetPropInfo(DataSet, OptionsName) != nullptr)
        return TwwOnFilterOptions::FromBits(
            static_cast<std::uint64_t>(GetOrdProp(DataSet, OptionsName)));
    const auto* Plain = dynamic_cast<const TDataSet*>(DataSet);
    return Plain != nullptr && Plain->Filtered() ? TwwOnFilterOptions{ofoEnabled}
                                                 : TwwOnFilterOptions{};
}

void SetFilterEnabledOption(TObject* DataSet, bool Enabled)
{
    if (DataSet == nullptr || GetPropInfo(DataSet, OptionsName) == nullptr)
        return;
    TwwOnFilterOptions Options = ReadFilterOptions(DataSet);
    if (Enabled)
        Options.Include(ofoEnabled);
    else
        Options.Exclude(ofoEnabled);
    SetOrdProp(DataSet, OptionsName, static_cast<Int64>(Options.Bits()));
}

} // namespace wwcommon
