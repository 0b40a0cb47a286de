// tests/dataaware/base/searchtable.h: the small table the search tests walk: names in mixed case
// and beyond ASCII, numbers that are equal in value but not in text, Booleans, dates, time
// stamps that share a date, memos and nulls.
#pragma once

#include "platform/db/dbfile.h"
#include "platform/db/tabledesc.h"

#include <string>

namespace SearchTest {

inline TIndexDesc Index(const std::string& Name, std::vector<TIndexField> Fields,
                        TIndexOptions Options = {})
{
    TIndexDesc Result;
    Result.Name = Name;
    Result.Fields = std::move(Fields);
    Result.Options = Options;
    for (const TIndexField& Field : Result.Fields) {
        if (Field.Descending)
            Result.Options.Include(ixDescending);
        if (Field.CaseInsensitive)
            Result.Options.Include(ixCaseInsensitive);
    }
    return Result;
}

// people: Id (primary), Name (ByName without case, ByNameCase with it, ByNameDown descending),
// City and Name (ByCityName), Amount, Active, Born, Stamp, Notes.
inline TTableDesc PeopleTable()
{
    TTableDesc Table;
    Table.Name = "people";
    Table.Fields = {{"Id", {ftInteger, 0, 0}, true},      {"Name", {ftString, 10, 0}, false},
                    {"City", {ftString, 20, 0}, false},   {"Amount", {ftFloat, 0, 0}, false},
                    {"Active", {ftBoolean, 0, 0}, false}, {"Born", {ftDate, 0, 0}, false},
                    {"Stamp", {ftDateTime, 0, 0}, false}, {"Notes", {ftMemo, 0, 0}, false}};
    Table.Indexes = {Index("", {{"Id", false, false}}, TIndexOptions{ixPrimary, ixUnique}),
                     Index("ByName", {{"Name", false, true}}),
                     Index("ByNameCase", {{"Name", false, false}}),
                     Index("ByNameDown", {{"Name", true, false}}),
                     Index("ByCityName", {{"City", false, false}, {"Name", false, false}})};
    return Table;
}

inline void MakePeople(const std::string& FileName)
{
    TDBFile File;
    File.Open(FileName);
    File.CreateTable(PeopleTable());
    File.Execute(
        "INSERT INTO people VALUES "
        "(1, 'Adams', 'Oslo', 3.5, 1, '1960-05-01', '2001-02-03 04:05:06', 'first note'),"
        "(2, 'baker', 'Bergen', 3.50, 0, '1970-01-02', '2001-02-03 23:00:00', 'Second NOTE'),"
        "(3, 'Smith', 'Oslo', 12.25, 1, NULL, '2002-03-04 10:00:00', NULL),"
        "(4, 'Salter', 'Alta', NULL, 0, '1980-12-31', NULL, 'third'),"
        "(5, 'Zoë', 'Ålesund', -1, 1, '1990-06-15', '2003-01-01 00:00:00', 'ÜBER alles'),"
        "(6, NULL, 'Oslo', 7, NULL, NULL, NULL, NULL)");
}

} // namespace SearchTest
