// dataaware/base/wwstatement.h: a query text run by the engine into a cursor, as the library's
// table (its Query) and its query-by-example dataset do: a statement allocated in the language
// of the text, its two properties set, prepared, run under the hourglass and released on every
// path.
#pragma once

#include "platform/db/dberrors.h"
#include "platform/db/enginecursor.h"
#include "platform/db/engineops.h"

#include <memory>
#include <string>

class TDBFile;

// The two properties are set for a query by example only; blanks as zero only when true.
struct TwwStatementOptions {
    int Language = qrylangSQL;
    bool AuxiliaryTables = false;
    bool BlanksAsZero = true;
};

// The engine's code; Cursor holds the answer (nil when there is none).
DBIResult ExecuteQueryText(TDBFile* Database, const std::string& Text,
                           const TwwStatementOptions& Options,
                           std::unique_ptr<TEngineCursor>& Cursor);
