#include "platform/db/filtertext.h"

#include "platform/db/dberrors.h"

TFilterFields FilterFieldsOf(const TTableDesc& Table)
{
    TFilterFields Fields;
    for (const TFieldDesc& Field : Table.Fields)
        Fields.push_back({Field.Name, Field.Type.FieldType, Field.Type.Size});
    return Fields;
}

TFilterExpr ParseFilterText(const std::string&, const TFilterFields&, TFilterOptions)
{
    DatabaseError("not yet");
}

TFilterExpr ParseFilterText(const std::string& Text, const TTableDesc& Table,
                            TFilterOptions Options)
{
    return ParseFilterText(Text, FilterFieldsOf(Table), Options);
}
