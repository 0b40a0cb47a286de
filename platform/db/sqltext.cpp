// platform/db/sqltext.cpp: a small SQL tokenizer and what the queries read from its tokens.
#include "platform/db/sqltext.h"

#include "platform/rtl/strings.h"

#include <cctype>

namespace {

bool IsSQLNameStart(char Ch)
{
    auto U = static_cast<unsigned char>(Ch);
    // Bytes from 0x80 up count as letters, so a UTF-8 name stays one word.
    return std::isalpha(U) || Ch == '_' || U >= 0x80;
}

bool IsSQLNameChar(char Ch)
{
    auto U = static_cast<unsigned char>(Ch);
    // A "$" may continue a name but never start one.
    return std::isalnum(U) || Ch == '_' || Ch == '$' || U >= 0x80;
}

// The end of a quoted run starting at Start (the quote), past a doubled closing quote.
std::size_t QuotedEnd(const std::string& SQL, std::size_t Start, char Close)
{
    // A doubled closing quote is skipped, so "'it''s'" is one run. Brackets do not double, so
    // "[a]]" ends at the first "]". An unterminated run extends to the end of the text.
    std::size_t I = Start + 1;
    while (I < SQL.size()) {
        if (SQL[I] == Close) {
            if (Close != ']' && I + 1 < SQL.size() && SQL[I + 1] == Close) {
                I += 2;
                continue;
            }
            return I + 1;
        }
        ++I;
    }
    return SQL.size();
}

bool IsDigitAt(const std::string& SQL, std::size_t At)
{
    return At < SQL.size() && std::isdigit(static_cast<unsigned char>(SQL[At]));
}

// The end of a number as SQLite reads one: hexadecimal, or digits with a point and an exponent.
std::size_t NumberEnd(const std::string& SQL, std::size_t Start)
{
    std::size_t J = Start;
    // Hex needs a digit after "0x". "0xG" reads as the number "0" followed by the word "xG".
    if (SQL[J] == '0' && J + 2 < SQL.size() && (SQL[J + 1] == 'x' || SQL[J + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(SQL[J + 2]))) {
        J += 2;
        while (J < SQL.size() && std::isxdigit(static_cast<unsigned char>(SQL[J])))
            ++J;
        return J;
    }
    while (IsDigitAt(SQL, J))
        ++J;
    if (J < SQL.size() && SQL[J] == '.') {
        ++J;
        while (IsDigitAt(SQL, J))
            ++J;
    }
    // The exponent is taken only when digits follow. "1.5e-3" is one number, while "1e" is the
    // number "1" followed by the word "e".
    if (J < SQL.size() && (SQL[J] == 'e' || SQL[J] == 'E')) {
        std::size_t K = J + 1;
        if (K < SQL.size() && (SQL[K] == '+' || SQL[K] == '-'))
            ++K;
        if (IsDigitAt(SQL, K)) {
            J = K;
            while (IsDigitAt(SQL, J))
                ++J;
        }
    }
    return J;
}

// Only the word JOIN introduces a table. For "LEFT JOIN t" the table is read after JOIN, while
// LEFT itself is a stop word.
const char* const Joiners[] = {"JOIN"};

} // namespace

std::string TSQLToken::Name() const
{
    // Unquoted names come back exactly as written.
    if (Kind != sqQuotedName)
        return Text;
    if (Text.size() < 2)
        return std::string();
    char Close = Text.front() == '[' ? ']' : '"';
    // An unterminated quoted name keeps everything after the opening quote.
    std::string Inner = Text.substr(1, Text.back() == Close ? Text.size() - 2 : Text.size() - 1);
    if (Close == '"') {
        std::string Result;
        for (std::size_t I = 0; I < Inner.size(); ++I) {
            Result += Inner[I];
            // A doubled quote becomes one, so "a""b" gives a"b. Bracketed names are returned
            // without unescaping.
            if (Inner[I] == '"' && I + 1 < Inner.size() && Inner[I + 1] == '"')
                ++I;
        }
        return Result;
    }
    return Inner;
}

std::string TSQLToken::StringValue() const
{
    std::string Result;
    // Example: "'it''s'" gives it's. An unterminated string keeps everything after its opening
    // quote.
    std::size_t End = Text.size() >= 2 && Text.back() == '\'' ? Text.size() - 1 : Text.size();
    for (std::size_t I = 1; I < End; ++I) {
        Result += Text[I];
        if (Text[I] == '\'' && I + 1 < End && Text[I + 1] == '\'')
            ++I;
    }
    return Result;
}

bool TSQLToken::IsWord(const char* Keyword) const
{
    return Kind == sqWord && SameText(Text, Keyword);
}

std::vector<TSQLToken> TokenizeSQL(const std::string& SQL)
{
    std::vector<TSQLToken> Tokens;
    std::size_t I = 0;
    auto Push = [&](TSQLToken::TKind Kind, std::size_t End) {
        Tokens.push_back({Kind, SQL.substr(I, End - I), I});
        I = End;
    };
    // Every character lands in exactly one token, in order, so JoinTokens gives back the original
    // text.
    while (I < SQL.size()) {
        char Ch = SQL[I];
        char Next = I + 1 < SQL.size() ? SQL[I + 1] : '\0';
        std::size_t J = I;
        if (std::isspace(static_cast<unsigned char>(Ch))) {
            while (J < SQL.size() && std::isspace(static_cast<unsigned char>(SQL[J])))
                ++J;
            Push(TSQLToken::sqSpace, J);
        } else if (Ch == '-' && Next == '-') {
            // A line comment stops before its newline, which then starts the next space token.
            J = SQL.find('\n', I);
            Push(TSQLToken::sqSpace, J == std::string::npos ? SQL.size() : J);
        } else if (Ch == '/' && Next == '*') {
            J = SQL.find("*/", I + 2);
            Push(TSQLToken::sqSpace, J == std::string::npos ? SQL.size() : J + 2);
        } else if (Ch == '\'') {
            Push(TSQLToken::sqString, QuotedEnd(SQL, I, '\''));
        } else if (Ch == '"') {
            Push(TSQLToken::sqQuotedName, QuotedEnd(SQL, I, '"'));
        } else if (Ch == '[') {
            Push(TSQLToken::sqQuotedName, QuotedEnd(SQL, I, ']'));
        } else if (Ch == ':' && IsSQLNameStart(Next)) {
            J = I + 1;
            while (J < SQL.size() && IsSQLNameChar(SQL[J]))
                ++J;
            Push(TSQLToken::sqParam, J);
        } else if (IsSQLNameStart(Ch)) {
            while (J < SQL.size() && IsSQLNameChar(SQL[J]))
                ++J;
            Push(TSQLToken::sqWord, J);
        } else if (Ch == '?') {
            // A numbered parameter mark, as SQLite reads one.
            J = I + 1;
            while (J < SQL.size() && std::isdigit(static_cast<unsigned char>(SQL[J])))
                ++J;
            Push(TSQLToken::sqSymbol, J);
        } else if (std::isdigit(static_cast<unsigned char>(Ch)) ||
                   (Ch == '.' && std::isdigit(static_cast<unsigned char>(Next)))) {
            Push(TSQLToken::sqNumber, NumberEnd(SQL, I));
        } else {
            // These two-character operators form one symbol. Any other character is a symbol by
            // itself.
            static const char* const Pairs[] = {"<=", ">=", "<>", "!=", "==", "||"};
            std::size_t Length = 1;
            for (const char* Pair : Pairs)
                if (Ch == Pair[0] && Next == Pair[1])
                    Length = 2;
            Push(TSQLToken::sqSymbol, I + Length);
        }
    }
    return Tokens;
}

std::string JoinTokens(const std::vector<TSQLToken>& Tokens)
{
    std::string Result;
    for (const TSQLToken& Token : Tokens)
        Result += Token.Text;
    return Result;
}

std::vector<const TSQLToken*> SignificantTokens(const std::vector<TSQLToken>& Tokens)
{
    // The pointers refer into Tokens, so they stay valid only while that vector is alive and
    // unchanged.
    std::vector<const TSQLToken*> Result;
    for (const TSQLToken& Token : Tokens)
        if (Token.Kind != TSQLToken::sqSpace)
            Result.push_back(&Token);
    return Result;
}

TParsedSQL ParseSQLParams(const std::string& SQL)
{
    TParsedSQL Result;
    // Each named parameter becomes a numbered mark. Names equal ignoring case share a number, and
    // the first spelling is kept. Example: "a = :x or b = :X and c = :y" gives "?1", "?1", "?2",
    // with Names x and y.
    for (const TSQLToken& Token : TokenizeSQL(SQL)) {
        if (Token.Kind != TSQLToken::sqParam) {
            Result.Text += Token.Text;
            continue;
        }
        std::string Name = Token.Text.substr(1);
        std::size_t Place = 0;
        while (Place < Result.Names.size() && !SameText(Result.Names[Place], Name))
            ++Place;
        if (Place == Result.Names.size())
            Result.Names.push_back(Name);
        Result.Text += "?" + std::to_string(Place + 1);
    }
    return Result;
}

std::vector<TSQLTableRef> StatementTables(const std::vector<TSQLToken>& Tokens)
{
    std::vector<const TSQLToken*> T = SignificantTokens(Tokens);
    std::vector<TSQLTableRef> Result;
    static const char* const Stops[] = {
        "WHERE", "GROUP", "HAVING", "ORDER",  "UNION", "INTERSECT", "EXCEPT", "LIMIT",
        "ON",    "USING", "JOIN",   "INNER",  "LEFT",  "RIGHT",     "CROSS",  "NATURAL",
        "OUTER", "SET",   "VALUES", "SELECT", "FULL",  "WINDOW",    "DEFAULT"};
    auto IsStop = [&](const TSQLToken* Token) {
        for (const char* Stop : Stops)
            if (Token->IsWord(Stop))
                return true;
        return false;
    };
    // Reads "name [AS] [alias]" at I; returns the position after it.
    auto ReadRef = [&](std::size_t I) {
        if (I >= T.size() || !T[I]->IsName() || IsStop(T[I]))
            return I;
        TSQLTableRef Ref;
        Ref.Name = T[I]->Name();
        ++I;
        // "schema.table"
        if (I + 1 < T.size() && T[I]->IsSymbol(".") && T[I + 1]->IsName()) {
            Ref.Name = T[I + 1]->Name();
            I += 2;
        }
        // The alias defaults to the table name. A following stop word such as WHERE is not taken
        // as an alias.
        Ref.Alias = Ref.Name;
        if (I < T.size() && T[I]->IsWord("AS"))
            ++I;
        if (I < T.size() && T[I]->IsName() && !IsStop(T[I])) {
            Ref.Alias = T[I]->Name();
            ++I;
        }
        Result.push_back(Ref);
        return I;
    };
    // Every FROM, JOIN, UPDATE and INTO is read, including those inside subqueries.
    for (std::size_t I = 0; I < T.size(); ++I) {
        bool Joined = false;
        for (const char* Joiner : Joiners)
            Joined = Joined || T[I]->IsWord(Joiner);
        if (T[I]->IsWord("FROM")) {
            std::size_t J = ReadRef(I + 1);
            // Example: "FROM a x, b" reads a with alias x, then b.
            while (J > I + 1 && J < T.size() && T[J]->IsSymbol(","))
                J = ReadRef(J + 1);
        } else if (Joined || T[I]->IsWord("UPDATE") || T[I]->IsWord("INTO")) {
            ReadRef(I + 1);
        }
    }
    return Result;
}

std::string StatementVerb(const std::string& SQL)
{
    // Comments are space tokens, so the verb is the first real token. A statement starting with
    // "(" or a number gives an empty verb.
    for (const TSQLToken& Token : TokenizeSQL(SQL))
        if (Token.Kind != TSQLToken::sqSpace)
            return Token.Kind == TSQLToken::sqWord ? UpperCase(Token.Text) : std::string();
    return std::string();
}

std::string LiveSelectTable(const std::string& SQL)
{
    std::vector<TSQLToken> Tokens = TokenizeSQL(SQL);
    std::vector<const TSQLToken*> T = SignificantTokens(Tokens);
    if (T.empty() || !T[0]->IsWord("SELECT"))
        return std::string();
    int Selects = 0;
    int Froms = 0;
    static const char* const Refused[] = {"DISTINCT",  "GROUP",  "HAVING", "UNION",
                                          "INTERSECT", "EXCEPT", "JOIN",   "WINDOW"};
    for (const TSQLToken* Token : T) {
        Selects += Token->IsWord("SELECT") ? 1 : 0;
        Froms += Token->IsWord("FROM") ? 1 : 0;
        for (const char* Keyword : Refused)
            if (Token->IsWord(Keyword))
                return std::string();
    }
    // Exactly one SELECT and one FROM are required, which rules out subqueries.
    if (Selects != 1 || Froms != 1)
        return std::string();
    std::vector<TSQLTableRef> Tables = StatementTables(Tokens);
    if (Tables.size() != 1)
        return std::string();
    // "FROM a, b" reads two.
    for (std::size_t I = 0; I < T.size(); ++I)
        if (T[I]->IsWord("FROM"))
            for (std::size_t J = I + 1; J < T.size() && !T[J]->IsWord("WHERE") &&
                                        !T[J]->IsWord("ORDER") && !T[J]->IsWord("LIMIT");
                 ++J)
                if (T[J]->IsSymbol(",") || T[J]->IsSymbol("("))
                    return std::string();
    // Example: "SELECT * FROM t WHERE x = 1" gives "t", the table name rather than its alias.
    return Tables[0].Name;
}

std::string AddResultColumn(const std::string& SQL, const std::string& Column)
{
    std::vector<TSQLToken> Tokens = TokenizeSQL(SQL);
    // Depth counts parentheses, so a FROM inside a subquery or function call is passed over.
    // Example: "SELECT a FROM t" with Column "rowid" gives "SELECT a , rowid FROM t". With no
    // top-level FROM, SQL comes back unchanged.
    int Depth = 0;
    for (std::size_t I = 0; I < Tokens.size(); ++I) {
        const TSQLToken& Token = Tokens[I];
        if (Token.IsSymbol("("))
            ++Depth;
        else if (Token.IsSymbol(")"))
            --Depth;
        else if (Depth == 0 && Token.IsWord("FROM"))
            return SQL.substr(0, Token.Offset) + ", " + Column + " " + SQL.substr(Token.Offset);
    }
    return SQL;
}
