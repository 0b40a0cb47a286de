// tests/platform/db/dbtesttables.h: tables the engine's tests build.
#pragma once

#include "platform/db/tabledesc.h"

#include <string>

namespace DBTest {

// Builds one index term; with the defaults the term is ascending and minds case.
inline TIndexField Key(const std::string& Name, bool Descending = false,
                       bool CaseInsensitive = false)
{
    return TIndexField{Name, Descending, CaseInsensitive};
}

inline TIndexDesc IndexOf(const std::string& Name, std::vector<TIndexField> Fields,
                          TIndexOptions Options = {})
{
    TIndexDesc Index;
    Index.Name = Name;
    Index.Fields = std::move(Fields);
    Index.Options = Options;
    // Each descending or case-insensitive term adds the matching flag to the whole index on top of
    // the given options; for example ByIdDown, whose only term is descending, ends up with
    // ixDescending beside ixUnique.
    for (const TIndexField& Field : Index.Fields) {
        if (Field.Descending)
            Index.Options.Include(ixDescending);
        if (Field.CaseInsensitive)
            Index.Options.Include(ixCaseInsensitive);
    }
    return Index;
}

// People: Id (primary), Name, City, Born, with indexes by name without case, by city and name,
// and by Id descending.
inline TTableDesc PeopleTable()
{
    TTableDesc Table;
    Table.Name = "people";
    Table.Fields = {{"Id", {ftInteger, 0, 0}, true},
                    {"Name", {ftString, 30, 0}, false},
                    {"City", {ftString, 20, 0}, false},
                    {"Born", {ftDate, 0, 0}, false}};
    // The primary index has the empty name, which is what the cursor tests select with
    // SetIndexName("") to walk in Id order.
    Table.Indexes = {IndexOf("", {Key("Id")}, TIndexOptions{ixPrimary, ixUnique}),
                     IndexOf("ByName", {Key("Name", false, true)}),
                     IndexOf("ByCityName", {Key("City"), Key("Name")}),
                     IndexOf("ByIdDown", {Key("Id", true)}, TIndexOptions{ixUnique})};
    return Table;
}

} // namespace DBTest
