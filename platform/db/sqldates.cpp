// platform/db/sqldates.cpp: quoted texts compared with date columns, rewritten as ISO text.
#include "platform/db/sqldates.h"

#include "platform/db/datetext.h"
#include "platform/db/dberrors.h"
#include "platform/db/dbfile.h"
#include "platform/db/fieldvalues.h"
#include "platform/db/sqltext.h"
#include "platform/rtl/strings.h"

#include <optional>
#include <vector>

namespace {

bool IsComparison(const TSQLToken* Token)
{
    // Both "==" and "!=" are listed because SQLite accepts them as "=" and "<>".
    static const char* const Operators[] = {"=", "==", "<>", "!=", "<", "<=", ">", ">="};
    for (const char* Operator : Operators)
        if (Token->IsSymbol(Operator))
            return true;
    return false;
}

bool IsDateColumnType(TFieldType Type)
{
    return Type == ftDate || Type == ftTime || Type == ftDateTime;
}

class TDateRewriter {
public:
    // Both references are kept, not copied, so the tokens and ColumnType must outlive the
    // rewriter. In RewriteDateLiterals they are locals that do.
    TDateRewriter(const std::vector<const TSQLToken*>& Tokens, const TColumnTypeOf& ColumnType)
        : T(Tokens), FColumnType(ColumnType)
    {
    }

    // The type of the column a literal at K is compared with; ftUnknown when none.
    TFieldType TypeAround(std::size_t K) const
    {
        // The patterns are tried in order, and the first one that finds a column decides. Example:
        // in "[Shipped] = '3/4/2001'" the literal is at K=2, T[1] is "=", and ColumnEndingAt(0)
        // looks up Shipped.
        const std::size_t N = T.size();
        // column op 'text'
        if (K >= 2 && IsComparison(T[K - 1]))
            if (TFieldType Type = ColumnEndingAt(K - 2); Type != ftUnknown)
                return Type;
        // 'text' op column
        if (K + 2 < N && IsComparison(T[K + 1]))
            if (TFieldType Type = ColumnStartingAt(K + 2); Type != ftUnknown)
                return Type;
        // column BETWEEN 'text' AND 'text'
        if (K >= 2 && T[K - 1]->IsWord("BETWEEN"))
            return ColumnEndingAt(K - 2);
        // This is the second bound. In "d BETWEEN 'a' AND 'b'", with K at 'b', T[K-1] is AND,
        // T[K-3] is BETWEEN, and the column sits at K-4.
        if (K >= 4 && T[K - 1]->IsWord("AND") && T[K - 3]->IsWord("BETWEEN"))
            return ColumnEndingAt(K - 4);
        // column IN ('text', 'text')
        std::size_t J = K;
        // J walks back over commas and quoted texts to the start of the list. For "d IN ('a',
        // 'b')" with K at 'b', J stops just after "(", so T[J-1] is "(" and T[J-2] is IN.
        while (J > 0 && (T[J - 1]->IsSymbol(",") || T[J - 1]->Kind == TSQLToken::sqString))
            --J;
        if (J >= 3 && T[J - 1]->IsSymbol("(") && T[J - 2]->IsWord("IN")) {
            std::size_t End = J - 3;
            // In "d NOT IN (...)" the column comes before NOT.
            if (T[End]->IsWord("NOT") && End > 0)
                --End;
            return ColumnEndingAt(End);
        }
        return ftUnknown;
    }

private:
    TFieldType ColumnEndingAt(std::size_t E) const
    {
        // A qualifier is taken only when a name and "." come before the column, as in "o.Shipped".
        // Otherwise it is empty, and any table may answer.
        if (!T[E]->IsName())
            return ftUnknown;
        std::string Qualifier;
        if (E >= 2 && T[E - 1]->IsSymbol(".") && T[E - 2]->IsName())
            Qualifier = T[E - 2]->Name();
        return FColumnType(Qualifier, T[E]->Name());
    }

    TFieldType ColumnStartingAt(std::size_t S) const
    {
        if (!T[S]->IsName())
            return ftUnknown;
        // Read forward: "o.Shipped" asks for Shipped in o, and a lone name asks with no qualifier.
        if (S + 2 < T.size() && T[S + 1]->IsSymbol(".") && T[S + 2]->IsName())
            return FColumnType(T[S]->Name(), T[S + 2]->Name());
        return FColumnType("", T[S]->Name());
    }

    const std::vector<const TSQLToken*>& T;
    const TColumnTypeOf& FColumnType;
};

} // namespace

std::string RewriteDateLiterals(const std::string& SQL, const TColumnTypeOf& ColumnType,
                                const TFormatSettings& Settings)
{
    std::vector<TSQLToken> Tokens = TokenizeSQL(SQL);
    std::vector<const TSQLToken*> Significant = SignificantTokens(Tokens);
    TDateRewriter Rewriter(Significant, ColumnType);
    // One slot per significant token, and a slot is filled only for a literal that gets rewritten.
    std::vector<std::optional<std::string>> Replacements(Significant.size());
    bool Changed = false;
    for (std::size_t K = 0; K < Significant.size(); ++K) {
        if (Significant[K]->Kind != TSQLToken::sqString)
            continue;
        TFieldType Type = Rewriter.TypeAround(K);
        if (!IsDateColumnType(Type))
            continue;
        const std::string Text = Significant[K]->StringValue();
        // A text that does not read as a date raises an error here, which stops the whole rewrite.
        TDateTime Value = DateTextToDateTime(Text, Type, Settings);
        Replacements[K] = "'" + DateTimeToISOText(Value, Type) + "'";
        Changed = true;
    }
    // With no date literal, the statement comes back exactly as given.
    if (!Changed)
        return SQL;
    std::string Result;
    std::size_t K = 0;
    // The text is rebuilt from every token, so spacing and comments survive. K counts only
    // non-space tokens, which keeps it aligned with the Significant and Replacements indexes.
    for (const TSQLToken& Token : Tokens) {
        if (Token.Kind == TSQLToken::sqSpace) {
            Result += Token.Text;
            continue;
        }
        Result += Replacements[K] ? *Replacements[K] : Token.Text;
        ++K;
    }
    return Result;
}

std::string RewriteDateLiterals(TDBFile& File, const std::string& SQL,
                                const TFormatSettings& Settings)
{
    std::vector<TSQLToken> Tokens = TokenizeSQL(SQL);
    // Without a quoted text there is nothing to read the tables for.
    bool Quoted = false;
    // Without any quoted text the table descriptions are never read.
    for (const TSQLToken& Token : Tokens)
        Quoted = Quoted || Token.Kind == TSQLToken::sqString;
    if (!Quoted)
        return SQL;
    struct TKnown {
        TSQLTableRef Ref;
        TTableDesc Desc;
    };
    std::vector<TKnown> Tables;
    for (const TSQLTableRef& Ref : StatementTables(Tokens)) {
        // A table the file lacks is skipped, so its columns come out as ftUnknown and their
        // literals are left untouched.
        if (!File.TableExists(Ref.Name))
            continue;
        try {
            Tables.push_back({Ref, File.ReadTable(Ref.Name)});
        } catch (const EDatabaseError&) {
            // A table the engine cannot read is the statement's own error to raise.
        }
    }
    // The qualifier must match a table's alias or name, ignoring case. An unqualified column takes
    // its type from the first table, in statement order, that has it.
    auto ColumnType = [&](const std::string& Qualifier, const std::string& Column) {
        for (const TKnown& Table : Tables) {
            if (!Qualifier.empty() && !SameText(Qualifier, Table.Ref.Alias) &&
                !SameText(Qualifier, Table.Ref.Name))
                continue;
            int Index = Table.Desc.FieldIndex(Column);
            if (Index >= 0)
                return Table.Desc.Fields[static_cast<std::size_t>(Index)].Type.FieldType;
        }
        return ftUnknown;
    };
    return RewriteDateLiterals(SQL, ColumnType, Settings);
}
