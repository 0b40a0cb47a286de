// platform/db/tabledesc.h: what the engine knows of a table: its fields with their types, and
// its indexes with their key fields, each ascending or descending, with or without case. The
// primary index has no name.
#pragma once

#include "platform/db/typemap.h"
#include "platform/rtl/sets.h"

#include <optional>
#include <string>
#include <vector>

enum TIndexOption {
    ixPrimary,
    ixUnique,
    ixDescending,
    ixCaseInsensitive,
    ixExpression,
    ixNonMaintained
};
using TIndexOptions = TSet<TIndexOption>;

struct TFieldDesc {
    std::string Name;
    TColumnType Type;
    bool Required = false;
    // The declared type as the file holds it, for a table read from one: SQLite's affinity of
    // the column follows from it, not from Type.
    std::optional<std::string> Declared = std::nullopt;
};

struct TIndexField {
    std::string Name; // empty for an expression
    bool Descending = false;
    bool CaseInsensitive = false;
};

struct TIndexDesc {
    std::string Name; // "" for the primary index
    std::vector<TIndexField> Fields;
    TIndexOptions Options;
    std::string Expression; // ixExpression: the key expression as written

    // "Last;First"
    std::string FieldsText() const;
};

struct TTableDesc {
    std::string Name;
    std::vector<TFieldDesc> Fields;
    std::vector<TIndexDesc> Indexes;

    // The field of that name, ignoring case; -1 when there is none.
    int FieldIndex(const std::string& FieldName) const;
    // The index of that name ("" the primary one), ignoring case; nil when there is none.
    const TIndexDesc* FindIndex(const std::string& IndexName) const;
};

// "A; B;C" as {"A", "B", "C"}: the ';' separated field lists of keys, master links,
// Locate and Lookup.
std::vector<std::string> SplitFieldNames(const std::string& Fields);

// The engine's table name of a dataset's TableName: what comes before its first "."
// ("customer.db" is "customer").
std::string EngineTableName(const std::string& TableName);
