// platform/db/filtertext.h: a dataset's Filter text read into an expression tree. The forms:
//   names bare, in brackets ([Last Name]) or in double quotes ("Last Name");
//   texts in single quotes ('O''Brien'), numbers (12, -3.5, with "."), True and False;
//   = <> != > < >= <=, + - * /, AND, OR, NOT (SQL's precedence: NOT over AND over OR);
//   x IS NULL, x IS NOT NULL, x LIKE 'A%', x NOT LIKE ..., Upper(x), Lower(x);
//   x LIKE '100\%' ESCAPE '\' (the one character after ESCAPE makes the next one literal);
//   a text ending in "*" compared with = or <> is a partial compare ("begins with") unless
//   foNoPartialCompare is given;
//   a text compared with a DATE, TIME or TIMESTAMP field is a date (datetext.h), a number
//   compared with a BCD field a BCD constant, and so on by the field's type.
// Keywords ignore case. A text that does not read raises EDatabaseError naming the character
// position (from 1) and the token found there; a field the table lacks raises "Field 'X' not
// found"; a date that is none EDBEngineError naming it.
#pragma once

#include "platform/db/filterexpr.h"
#include "platform/db/tabledesc.h"

#include <string>
#include <vector>

struct TFilterField {
    std::string Name;
    TFieldType Type = ftString;
    int Size = 0; // the scale of a BCD field
};
using TFilterFields = std::vector<TFilterField>;

TFilterFields FilterFieldsOf(const TTableDesc& Table);

// Field names in the tree are as the field list spells them. Options do not change what is
// read: a partial compare is told from a plain one when the tree is run (filtersql.h).
TFilterExpr ParseFilterText(const std::string& Text, const TFilterFields& Fields,
                            TFilterOptions Options = {});
TFilterExpr ParseFilterText(const std::string& Text, const TTableDesc& Table,
                            TFilterOptions Options = {});
