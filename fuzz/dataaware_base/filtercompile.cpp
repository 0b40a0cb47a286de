// Feeds any text to the filter compiler over a table of every filter type: it answers nothing,
// raises EConvertError for a constant its field's type does not take, or gives a blob the
// engine takes onto a cursor of that table, which reads back into a tree that selects the same
// rows run as SQL by SQLite as evaluated on the records.
#include "dataaware/base/wwfiltercompiler.h"

#include "fuzz/db/filterfuzz.h"
#include "platform/db/engineops.h"
#include "platform/rtl/exceptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<TFilterField> FieldsOf(const TTableDesc& Desc)
{
    std::vector<TFilterField> Fields;
    for (const TFieldDesc& Field : Desc.Fields)
        Fields.push_back({Field.Name, Field.Type.FieldType, Field.Type.Size});
    return Fields;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    FilterFuzz::TFixture& Fixture = FilterFuzz::Fixture();
    static TEngineCursor Cursor(Fixture.File, "orders");
    static const TFormatSettings Settings = TFormatSettings::EnglishUS();
    TFilterCompilation Compilation(FieldsOf(Fixture.Desc), Settings);
    std::optional<std::vector<std::uint8_t>> Blob;
    try {
        Blob = Compilation.Compile(InputText(Data, Size));
    } catch (const EConvertError&) {
        return 0;
    }
    if (!Blob)
        return 0;
    Check(Blob->size() <= 0xFFFF);
    TFilterHandle Handle = 0;
    Check(dbAddFilter(&Cursor, 0, 1, false, &*Blob, {}, Handle) == 0 && Handle != 0);
    Check(dbDropFilter(&Cursor, Handle) == 0);
    TFilterExpr Tree;
    Check(ReadFilterBlob(Blob->data(), Blob->size(), Tree) == fbeNone);
    Fixture.CheckAgreement(*Tree);
    return 0;
}
