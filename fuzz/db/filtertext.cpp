// Feeds any text to the dataset Filter parser: it reads it or raises EDatabaseError (a date
// that is none EDBEngineError); a tree read means the same run by SQLite as evaluated on the
// records, and goes through the engine's blob and back.
#include "platform/db/filtertext.h"

#include "fuzz/db/filterfuzz.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FilterFuzz::TFixture& Fixture = FilterFuzz::Fixture();
    const std::string Text = InputText(Data, Size);
    TFilterExpr Tree;
    try {
        Tree = ParseFilterText(Text, Fixture.Desc);
    } catch (const EDatabaseError&) {
        return 0;
    }
    Check(Tree != nullptr && Tree->Nesting() <= MaxFilterNesting);
    Fixture.CheckAgreement(*Tree);
    FilterFuzz::TFixture::CheckBlobRoundTrip(*Tree);
    return 0;
}
