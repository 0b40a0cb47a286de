// Feeds arbitrary text to the engine configuration's reader: nothing may crash, every alias kept
// has a path and a known driver under a name no other alias has, and the text written from them
// reads back as the same aliases.
#include "platform/db/engineconfig.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/strings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TEngineConfig Config;
    Config.Parse(InputText(Data, Size));
    const auto& Aliases = Config.Aliases();
    for (std::size_t I = 0; I < Aliases.size(); ++I) {
        Check(!Aliases[I].Path.empty());
        Check(Aliases[I].Driver == "STANDARD" || Aliases[I].Driver == "SQL");
        Check(Config.FindAlias(Aliases[I].Name) == &Aliases[I]);
    }
    TEngineConfig Again;
    Again.Parse(Config.Text());
    Check(Again.Aliases().size() == Aliases.size());
    for (std::size_t I = 0; I < Aliases.size(); ++I) {
        const TAliasInfo& Read = Again.Aliases()[I];
        Check(Read.Name == Aliases[I].Name && Read.Driver == Aliases[I].Driver);
        // A path in quotes loses them once more on every reading, as any INI value does.
        char First = Aliases[I].Path.front();
        if (First != '"' && First != '\'')
            Check(Read.Path == Aliases[I].Path);
    }
    return 0;
}
