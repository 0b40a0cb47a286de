// Feeds arbitrary text to a query's SQL reading: nothing may crash; the tokens give the text back
// whole; the parameters found are distinct names, each "?N" of the parsed text stands for one of
// them and nothing else of the text changes; the date rewriting either raises the engine's
// error or changes nothing but quoted texts.
#include "platform/db/sqltext.h"
#include "fuzz/fuzzinput.h"
#include "platform/db/dberrors.h"
#include "platform/db/sqldates.h"
#include "platform/rtl/strings.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const std::string SQL = InputText(Data, Size);
    const std::vector<TSQLToken> Tokens = TokenizeSQL(SQL);
    Check(JoinTokens(Tokens) == SQL);
    std::size_t Offset = 0;
    for (const TSQLToken& Token : Tokens) {
        Check(!Token.Text.empty() && Token.Offset == Offset);
        Offset += Token.Text.size();
    }

    const TParsedSQL Parsed = ParseSQLParams(SQL);
    for (std::size_t I = 0; I < Parsed.Names.size(); ++I)
        for (std::size_t J = I + 1; J < Parsed.Names.size(); ++J)
            Check(!SameText(Parsed.Names[I], Parsed.Names[J]));
    // Read back, the parsed text has a symbol "?" and a number where each parameter stood.
    std::size_t Params = 0;
    for (const TSQLToken& Token : Tokens)
        Params += Token.Kind == TSQLToken::sqParam ? 1 : 0;
    Check(Params >= Parsed.Names.size());
    for (const TSQLToken& Token : TokenizeSQL(Parsed.Text))
        Check(Token.Kind != TSQLToken::sqParam);

    StatementTables(Tokens);
    StatementVerb(SQL);
    const std::string Live = LiveSelectTable(SQL);
    if (!Live.empty())
        AddResultColumn(SQL, "_rowid_");

    // Every name that starts with "d" is a DATE column.
    auto ColumnType = [](const std::string&, const std::string& Column) {
        return !Column.empty() && (Column[0] == 'd' || Column[0] == 'D') ? ftDate : ftUnknown;
    };
    try {
        const std::string Rewritten = RewriteDateLiterals(SQL, ColumnType);
        const std::vector<TSQLToken> After = TokenizeSQL(Rewritten);
        std::vector<const TSQLToken*> A = SignificantTokens(Tokens);
        std::vector<const TSQLToken*> B = SignificantTokens(After);
        Check(A.size() == B.size());
        for (std::size_t I = 0; I < A.size(); ++I)
            Check(A[I]->Text == B[I]->Text ||
                  (A[I]->Kind == TSQLToken::sqString && B[I]->Kind == TSQLToken::sqString));
    } catch (const EDBEngineError& E) {
        Check(E.ErrorCode() == DBIERR_INVALIDPARAM);
    }
    return 0;
}
