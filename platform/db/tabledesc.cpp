// platform/db/tabledesc.cpp: looking up fields and indexes of a table.
#include "platform/db/tabledesc.h"

#include "platform/rtl/strings.h"

std::string TIndexDesc::FieldsText() const
{
    // The names are joined by ';' with no blanks, in key order: fields Last and First give
    // "Last;First", and no fields give "".
    std::string Result;
    for (const TIndexField& Field : Fields)
        Result += (Result.empty() ? "" : ";") + Field.Name;
    return Result;
}

int TTableDesc::FieldIndex(const std::string& FieldName) const
{
    // A linear scan with SameText in which the first match wins, so of two names that differ only
    // in case, the earlier field is found.
    for (std::size_t I = 0; I < Fields.size(); ++I)
        if (SameText(Fields[I].Name, FieldName))
            return static_cast<int>(I);
    return -1;
}

const TIndexDesc* TTableDesc::FindIndex(const std::string& IndexName) const
{
    for (const TIndexDesc& Index : Indexes)
        if (SameText(Index.Name, IndexName))
            return &Index;
    return nullptr;
}

std::vector<std::string> SplitFieldNames(const std::string& Fields)
{
    std::vector<std::string> Result;
    std::size_t Start = 0;
    // Start passes Fields.size() only after the last part. Empty parts from "A;;B" or a trailing
    // ";" are dropped, and "" gives an empty list.
    while (Start <= Fields.size()) {
        std::size_t End = Fields.find(';', Start);
        if (End == std::string::npos)
            End = Fields.size();
        std::string Name = Trim(Fields.substr(Start, End - Start));
        if (!Name.empty())
            Result.push_back(Name);
        Start = End + 1;
    }
    return Result;
}

std::string EngineTableName(const std::string& TableName)
{
    // Only the first dot splits the name: "a.b.db" gives "a", ".db" gives "", and a name with no
    // dot is returned whole.
    std::size_t Dot = TableName.find('.');
    return Dot == std::string::npos ? TableName : TableName.substr(0, Dot);
}
