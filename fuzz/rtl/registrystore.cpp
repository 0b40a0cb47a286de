// Feeds arbitrary text to the registry store's parser: it must never crash, what it writes must
// read back to the same text, and every value must be found by its own name, before and after
// values around it go.
#include "platform/rtl/registrystore.h"
#include "fuzz/fuzzinput.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

void CheckIndex(const TRegStoreKey& Key)
{
    Check(Key.ValueIndex.size() == Key.Values.size());
    for (const TRegStoreValue& Value : Key.Values)
        Check(TRegistryData::FindValue(Key, Value.Name) == &Value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TRegistryData First;
    First.Parse(InputText(Data, Size));
    std::string Text = First.Text();
    TRegistryData Second;
    Second.Parse(Text);
    Check(Second.Text() == Text);

    // The keys are walked through their subkeys, so that a deep key costs no more than its
    // text; a look-up by path, which costs the path's length, is checked near the top only.
    std::vector<std::pair<TRegStoreKey*, int>> Pending = {{First.FindKey(""), 0}};
    Check(Pending.back().first != nullptr);
    while (!Pending.empty()) {
        auto [Key, Depth] = Pending.back();
        Pending.pop_back();
        if (Depth <= 64)
            Check(First.FindKey(Key->Path()) == Key);
        CheckIndex(*Key);
        if (!Key->Values.empty()) {
            std::string Name = Key->Values.front().Name;
            Check(TRegistryData::DeleteValue(*Key, Name));
            Check(TRegistryData::FindValue(*Key, Name) == nullptr);
            CheckIndex(*Key);
        }
        for (auto& Entry : Key->SubKeys) {
            Check(Entry.second->Parent == Key);
            Pending.emplace_back(Entry.second.get(), Depth + 1);
        }
    }
    return 0;
}
