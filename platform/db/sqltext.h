// platform/db/sqltext.h: the SQL text of a query read as tokens, enough to find what the layer
// above it needs: the ":name" parameters (outside quotes and comments), the tables a statement
// names, and whether a SELECT reads one table only, so that its rows can be written back.
#pragma once

#include <string>
#include <vector>

struct TSQLToken {
    enum TKind {
        sqSpace,      // blanks and comments
        sqWord,       // a keyword or a plain name
        sqQuotedName, // "name" or [name]
        sqString,     // 'text'
        sqNumber,
        sqParam, // :name
        sqSymbol
    };
    TKind Kind = sqSpace;
    std::string Text; // as written
    std::size_t Offset = 0;

    // A name's own text: without its quotes or brackets, doubled quotes undone.
    std::string Name() const;
    // A string literal's value.
    std::string StringValue() const;
    bool IsWord(const char* Keyword) const;
    bool IsSymbol(const char* Symbol) const { return Kind == sqSymbol && Text == Symbol; }
    bool IsName() const { return Kind == sqWord || Kind == sqQuotedName; }
};

// Every token in order, comments and blanks included, so that joining the texts gives the
// statement back. An unterminated quote or comment runs to the end.
std::vector<TSQLToken> TokenizeSQL(const std::string& SQL);
std::string JoinTokens(const std::vector<TSQLToken>& Tokens);
// The statement's text with the tokens from Begin on, blanks and comments left out.
std::vector<const TSQLToken*> SignificantTokens(const std::vector<TSQLToken>& Tokens);

// The names of the ":name" parameters in order of first use (a name used twice counts once,
// ignoring case), and the text with each one replaced by "?N", N its place from 1 in Names.
struct TParsedSQL {
    std::vector<std::string> Names;
    std::string Text;
};
TParsedSQL ParseSQLParams(const std::string& SQL);

// A table a statement reads or writes, with the alias it is known by there (its own name when
// it has none).
struct TSQLTableRef {
    std::string Name;
    std::string Alias;
};
// The tables after FROM and JOIN (of every SELECT, subqueries included), after UPDATE and
// INTO.
std::vector<TSQLTableRef> StatementTables(const std::vector<TSQLToken>& Tokens);

// The first keyword, upper-cased ("SELECT", "WITH", "UPDATE" ...).
std::string StatementVerb(const std::string& SQL);

// The one table of a SELECT whose rows can be written back: a single SELECT (no UNION and the
// like, no subquery) over one table without joins, DISTINCT, GROUP BY or HAVING. Empty for any
// other statement.
std::string LiveSelectTable(const std::string& SQL);

// The SELECT with Column added as its last result column (before its FROM).
std::string AddResultColumn(const std::string& SQL, const std::string& Column);
