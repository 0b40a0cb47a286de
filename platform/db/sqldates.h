// platform/db/sqldates.h: the quoted dates of a statement. The texts the layers above write
// compare a DATE, TIME or TIMESTAMP column with a quoted text in the locale's order
// ("[Shipped] = '3/4/2001'"), while the file keeps ISO 8601 text; so a quoted text compared with
// such a column of the statement's tables (=, <>, <, <=, >, >=, BETWEEN ... AND ..., IN (...))
// is read as a date (datetext.h) and replaced by the ISO text the file keeps. A text that is no
// date raises EDBEngineError naming it.
#pragma once

#include "platform/db/fieldtypes.h"
#include "platform/rtl/formatsettings.h"

#include <functional>
#include <string>

class TDBFile;

// The type of a column by its qualifier (a table's name or alias, or empty) and name; ftUnknown
// for one the statement's tables do not have.
using TColumnTypeOf =
    std::function<TFieldType(const std::string& Qualifier, const std::string& Column)>;

// Rewrites SQL with ColumnType telling the columns' types.
std::string RewriteDateLiterals(const std::string& SQL, const TColumnTypeOf& ColumnType,
                                const TFormatSettings& Settings = FormatSettings);
// The same with the types of the columns of the statement's tables in File (a table the file
// lacks has none).
std::string RewriteDateLiterals(TDBFile& File, const std::string& SQL,
                                const TFormatSettings& Settings = FormatSettings);
