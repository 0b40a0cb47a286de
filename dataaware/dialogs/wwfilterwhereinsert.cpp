/*
 * Puts criteria lines into a query's SQL lines. ClauseKeywords tokenizes every line once, tracks
 * parenthesis depth across lines, and records where each top-level clause word starts.
 * InsertWhereLines uses the first of those words to choose one of three cases: append a WHERE,
 * insert one before that clause, or wrap the existing condition and add the criteria after it.
 * TBuilder collects the output with one flag per line, which keeps Lines and Inserted the same
 * length.
 */
#include "dataaware/dialogs/wwfilterwhereinsert.h"

#include "dataaware/base/wwfilterhelpers.h"
#include "platform/rtl/strings.h"

#include <array>
#include <cstddef>

namespace {

// A clause keyword at parenthesis depth 0: its line and its first character (from 0).
struct TKeyword {
    std::size_t Line = 0;
    std::size_t Column = 0;
    std::string Word;
};

bool IsClauseWord(const std::string& Token)
{
    static const std::array<const char*, 7> Words = {"WHERE", "GROUP", "HAVING", "UNION",
                                                     "PLAN",  "ORDER", "FOR"};
    for (const char* Word : Words)
        if (Token == Word)
            return true;
    return false;
}

std::vector<TKeyword> ClauseKeywords(const std::vector<std::string>& SQL)
{
    std::vector<TKeyword> Result;
    int Depth = 0;
    for (std::size_t L = 0; L < SQL.size(); ++L) {
        const std::string Upper = UpperCase(SQL[L]);
        // ReadSQLToken takes 1-based positions and is read here as leaving Position just past the
        // token, so the token's 0-based start is Position - 1 minus its length.
        int Position = 1;
        while (Position <= static_cast<int>(Upper.size())) {
            std::string Token;
            const int Before = Position;
            wwcommon::ReadSQLToken(Upper, Position, Token);
            // An open quote runs to the end of the line.
            if (Position <= Before || Token.empty())
                break;
            // Depth carries over from one line to the next and is held at zero on extra ")". A
            // stray closing parenthesis therefore cannot push later keywords below depth 0.
            if (Token == "(")
                ++Depth;
            else if (Token == ")")
                Depth = Depth > 0 ? Depth - 1 : 0;
            else if (Depth == 0 && IsClauseWord(Token))
                Result.push_back({L, static_cast<std::size_t>(Position - 1) - Token.size(), Token});
        }
    }
    return Result;
}

class TBuilder {
public:
    void Piece(const std::string& Text)
    {
        // Empty pieces are dropped, so a split at column 0 or at a line's end adds no blank line.
        // Whole, by contrast, keeps empty source lines.
        if (Text.empty())
            return;
        Out.Lines.push_back(Text);
        Out.Inserted.push_back(false);
    }
    void Added(const std::string& Text)
    {
        Out.Lines.push_back(Text);
        Out.Inserted.push_back(true);
    }
    void Added(const std::vector<std::string>& Lines)
    {
        for (const std::string& Line : Lines)
            Added(Line);
    }
    // Lines [From, To) whole, as they were (empty ones too).
    void Whole(const std::vector<std::string>& SQL, std::size_t From, std::size_t To)
    {
        for (std::size_t L = From; L < To && L < SQL.size(); ++L) {
            Out.Lines.push_back(SQL[L]);
            Out.Inserted.push_back(false);
        }
    }
    TwwWhereInsertion Out;
};

} // namespace

TwwWhereInsertion InsertWhereLines(const std::vector<std::string>& SQL,
                                   const std::vector<std::string>& Criteria)
{
    TBuilder Build;
    if (Criteria.empty()) {
        Build.Whole(SQL, 0, SQL.size());
        return Build.Out;
    }
    const std::vector<TKeyword> Keywords = ClauseKeywords(SQL);
    if (Keywords.empty()) {
        Build.Whole(SQL, 0, SQL.size());
        // When the text has no clause word, the WHERE and the criteria go after the whole text.
        Build.Added("Where");
        Build.Added(Criteria);
        return Build.Out;
    }
    const TKeyword& First = Keywords.front();
    // For example, "select * from t order by a" becomes "select * from t ", "Where", the criteria,
    // then "order by a".
    if (First.Word != "WHERE") {
        const std::string& Line = SQL[First.Line];
        Build.Whole(SQL, 0, First.Line);
        Build.Piece(Line.substr(0, First.Column));
        Build.Added("Where");
        Build.Added(Criteria);
        Build.Piece(Line.substr(First.Column));
        Build.Whole(SQL, First.Line + 1, SQL.size());
        return Build.Out;
    }
    // The condition runs from after WHERE to the next clause keyword.
    const TKeyword* End = nullptr;
    // Further WHERE words at depth 0 are passed over, so the condition runs up to the first clause
    // word of another kind.
    for (std::size_t I = 1; I < Keywords.size(); ++I)
        if (Keywords[I].Word != "WHERE") {
            End = &Keywords[I];
            break;
        }
    const std::size_t AfterWhere = First.Column + First.Word.size();
    Build.Whole(SQL, 0, First.Line);
    const std::string& WhereLine = SQL[First.Line];
    Build.Piece(WhereLine.substr(0, AfterWhere));
    // For example, "select * from t where a=1 or b=2 order by c" gives "select * from t where",
    // "(", " a=1 or b=2 ", ")", "And", the criteria, then "order by c".
    Build.Added("(");
    if (End != nullptr && End->Line == First.Line) {
        Build.Piece(WhereLine.substr(AfterWhere, End->Column - AfterWhere));
    } else {
        Build.Piece(WhereLine.substr(AfterWhere));
        // With no ending keyword, the condition runs to the last line.
        const std::size_t Last = End != nullptr ? End->Line : SQL.size();
        Build.Whole(SQL, First.Line + 1, Last);
        if (End != nullptr)
            Build.Piece(SQL[End->Line].substr(0, End->Column));
    }
    Build.Added(")");
    Build.Added("And");
    Build.Added(Criteria);
    if (End != nullptr) {
        Build.Piece(SQL[End->Line].substr(End->Column));
        Build.Whole(SQL, End->Line + 1, SQL.size());
    }
    return Build.Out;
}
