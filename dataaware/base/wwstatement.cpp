// dataaware/base/wwstatement.cpp: a query text run into a cursor.
#include "dataaware/base/wwstatement.h"

#include "dataaware/base/wwhourglass.h"

namespace {

// Returns the first nonzero engine code. For QBE, auxiliary tables are always set, to 0 or 1,
// while blanks are set only when BlanksAsZero is true.
DBIResult RunStatement(TEngineStatement* Statement, const std::string& Text,
                       const TwwStatementOptions& Options, std::unique_ptr<TEngineCursor>& Cursor)
{
    if (Options.Language == qrylangQBE) {
        if (DBIResult Result =
                dbSetStmtProp(Statement, stmtAUXTBLS, Options.AuxiliaryTables ? 1 : 0))
            return Result;
        if (Options.BlanksAsZero)
            if (DBIResult Result = dbSetStmtProp(Statement, stmtBLANKS, 1))
                return Result;
    }
    if (DBIResult Result = dbPrepareStmt(Statement, Text))
        return Result;
    // The hourglass covers execution only, not preparation.
    TwwHourGlass HourGlass;
    return dbExecStmt(Statement, Cursor);
}

} // namespace

DBIResult ExecuteQueryText(TDBFile* Database, const std::string& Text,
                           const TwwStatementOptions& Options,
                           std::unique_ptr<TEngineCursor>& Cursor)
{
    // The cursor is emptied first, so any early error leaves it nil.
    Cursor.reset();
    TStatementHandle Statement;
    if (DBIResult Result = dbAllocStmt(Database, Options.Language, Statement))
        return Result;
    DBIResult Result = DBIERR_NONE;
    // The statement is released on both paths: on an exception it is released before the exception
    // is rethrown, and otherwise after the result is taken.
    try {
        Result = RunStatement(Statement.get(), Text, Options, Cursor);
    } catch (...) {
        dbReleaseStmt(Statement);
        throw;
    }
    dbReleaseStmt(Statement);
    return Result;
}
