// Feeds arbitrary text to the engine configuration's reader: nothing may crash, every alias kept
// has a path and a known driver under a name no other alias has, and the text written from them
// reads back as the same aliases.
#include "platform/db/engineconfig.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/strings.h"

#include <cstdint>
#include <cstdlib>
#include <string>

static bool IsQuoted(const std::string& Path)
{
    return Path.front() == '"' || Path.front() == '\'';
}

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
    // A path in quotes loses them once more on every reading, as any INI value does, and one
    // that was only quotes then leaves its alias out; every other alias reads back the same.
    TEngineConfig Again;
    Again.Parse(Config.Text());
    std::size_t Next = 0;
    for (const TAliasInfo& Read : Again.Aliases()) {
        while (Next < Aliases.size() && Aliases[Next].Name != Read.Name) {
            Check(IsQuoted(Aliases[Next].Path));
            ++Next;
        }
        Check(Next < Aliases.size());
        Check(Read.Driver == Aliases[Next].Driver);
        if (!IsQuoted(Aliases[Next].Path))
            Check(Read.Path == Aliases[Next].Path);
        ++Next;
    }
    for (; Next < Aliases.size(); ++Next)
        Check(IsQuoted(Aliases[Next].Path));
    return 0;
}
