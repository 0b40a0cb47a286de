// The FROM list of any SQL text read for the field list, and the fields of the tables it
// names added under unique keys: the reading ends, every table has a name and an alias made of
// the text's own characters, and the keys stay unique.
#include "dataaware/dialogs/wwfilterfromlist.h"
#include "fuzz/fuzzinput.h"
#include "platform/rtl/strings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 4096)
        return 0;
    const std::string Text = InputText(Data, Size);
    const std::vector<TwwSQLTable> Tables = ReadSQLFromTables({Text});
    Check(Tables.size() <= Text.size());
    TwwDBFieldInfoList List;
    for (const TwwSQLTable& Table : Tables) {
        Check(!Table.Name.empty() || Text.find("\"\"") != std::string::npos ||
              Text.find("''") != std::string::npos);
        Check(Table.Name.size() <= Text.size() && Table.Alias.size() <= Text.size());
        AddTableFields(List, Table.Alias,
                       {{Table.Name, ftString, 1, ""}, {"ID", ftInteger, 0, ""}});
    }
    for (std::size_t I = 0; I < List.size(); ++I)
        for (std::size_t J = I + 1; J < List.size(); ++J)
            Check(!SameText(List[I]->FieldName, List[J]->FieldName));
    TwwDBFieldInfo Field;
    ReadFieldInfoLine(Text, Field);
    return 0;
}
