/*
 * Implements the parts of the field list that touch no dataset. ReadSQLFromTables tokenizes the
 * SQL on upper-cased text while keeping each token's original spelling, then reads the table list
 * after the first FROM. AddTableFields turns a table's fields into dialog entries keyed by
 * UniqueFieldKey, so a second table's ID becomes ID_1. ReadFieldInfoLine parses one
 * semicolon-separated field description into a TwwDBFieldInfo.
 */
#include "dataaware/dialogs/wwfilterfromlist.h"

#include "dataaware/base/wwfilterhelpers.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/strings.h"

#include <array>

namespace {

struct TToken {
    std::string Upper;    // as ReadSQLToken reads the upper-cased text
    std::string Original; // the same characters as written
};

// Start is taken as the token ending just before the 1-based Position. For "FROM T", Position 5
// after FROM gives Start 4 - 4 = 0, which recovers the original text from Text.
std::vector<TToken> SQLTokens(const std::string& Text)
{
    std::vector<TToken> Result;
    const std::string Upper = UpperCase(Text);
    int Position = 1;
    while (Position <= static_cast<int>(Upper.size())) {
        const int Before = Position;
        std::string Token;
        wwcommon::ReadSQLToken(Upper, Position, Token);
        // Stopping on no progress or an empty token guarantees the loop ends even when the reader
        // cannot advance.
        if (Position <= Before || Token.empty())
            break;
        const std::size_t Start = static_cast<std::size_t>(Position - 1) - Token.size();
        Result.push_back({Token, Text.substr(Start, Token.size())});
    }
    return Result;
}

bool IsQuoted(const std::string& Token)
{
    return Token.size() >= 2 && (Token.front() == '"' || Token.front() == '\'') &&
           Token.back() == Token.front();
}

// Tested on the upper-cased text. A number, comma or "(" is no name, so for example a subquery
// after FROM yields no table.
bool IsName(const std::string& Token)
{
    if (Token.empty())
        return false;
    const char C = Token.front();
    return (C >= 'A' && C <= 'Z') || C == '_' || C == '$' || IsQuoted(Token);
}

// Words that end a table's entry rather than name its alias.
bool IsClauseWord(const std::string& Token)
{
    static const std::array<const char*, 20> Words = {
        "WHERE",   "GROUP", "HAVING", "UNION", "PLAN", "ORDER", "FOR",
        "JOIN",    "INNER", "LEFT",   "RIGHT", "FULL", "OUTER", "CROSS",
        "NATURAL", "ON",    "USING",  "LIMIT", "AS",   "SELECT"};
    for (const char* Word : Words)
        if (Token == Word)
            return true;
    return false;
}

// A doubled quote inside counts as one. 'A''B' becomes A'B: at I = 2 the quote is kept and the
// next one is skipped.
std::string Unquoted(const std::string& Token)
{
    if (!IsQuoted(Token))
        return Token;
    const char Quote = Token.front();
    std::string Result;
    for (std::size_t I = 1; I + 1 < Token.size(); ++I) {
        Result += Token[I];
        if (Token[I] == Quote && I + 2 < Token.size() && Token[I + 1] == Quote)
            ++I;
    }
    return Result;
}

} // namespace

std::vector<TwwSQLTable> ReadSQLFromTables(const std::vector<std::string>& SQL)
{
    std::string Text;
    for (const std::string& Line : SQL)
        Text += (Text.empty() ? "" : " ") + Line;
    const std::vector<TToken> Tokens = SQLTokens(Text);
    std::vector<TwwSQLTable> Result;
    std::size_t I = 0;
    // Only the first FROM in the text counts.
    while (I < Tokens.size() && Tokens[I].Upper != "FROM")
        ++I;
    if (I == Tokens.size())
        return Result;
    ++I;
    // "FROM Orders O, Customers WHERE" gives Orders aliased O, then Customers aliased Customers,
    // because WHERE is a clause word and cannot be an alias.
    while (I < Tokens.size() && IsName(Tokens[I].Upper) && !IsClauseWord(Tokens[I].Upper)) {
        TwwSQLTable Table;
        Table.Name = Unquoted(Tokens[I].Original);
        Table.Alias = Table.Name;
        ++I;
        // "T AS X" and "T X" give the same entry.
        if (I < Tokens.size() && Tokens[I].Upper == "AS")
            ++I;
        if (I < Tokens.size() && IsName(Tokens[I].Upper) && !IsClauseWord(Tokens[I].Upper)) {
            Table.Alias = Unquoted(Tokens[I].Original);
            ++I;
        }
        Result.push_back(std::move(Table));
        // Anything but a comma ends the list. In "FROM A JOIN B" only A is read.
        if (I < Tokens.size() && Tokens[I].Upper == ",")
            ++I;
        else
            break;
    }
    return Result;
}

// Appends rather than counts: ID, ID_1, ID_1_1. SameText makes "id" collide with "ID".
std::string UniqueFieldKey(const TwwDBFieldInfoList& List, const std::string& Name)
{
    std::string Key = Name;
    for (;;) {
        bool Taken = false;
        for (const auto& Field : List)
            if (SameText(Field->FieldName, Key)) {
                Taken = true;
                break;
            }
        if (!Taken)
            return Key;
        Key += "_1";
    }
}

// Each key is checked against the fields added so far, including this table's. SQLFieldName keeps
// the table's own name for the SQL.
void AddTableFields(TwwDBFieldInfoList& List, const std::string& Alias,
                    const std::vector<TwwTableField>& Fields)
{
    for (const TwwTableField& Field : Fields) {
        auto Info = std::make_unique<TwwDBFieldInfo>();
        Info->FieldName = UniqueFieldKey(List, Field.Name);
        Info->SQLFieldName = Field.Name;
        Info->TableAlias = Alias;
        Info->DataType = Field.DataType;
        Info->Size = Field.Size;
        Info->DisplayLabel = Field.DisplayLabel.empty() ? Field.Name : Field.DisplayLabel;
        List.push_back(std::move(Info));
    }
}

// Splits on every semicolon and keeps empty parts. A display label containing ";" gives seven
// parts and the line is rejected.
bool ReadFieldInfoLine(const std::string& Line, TwwDBFieldInfo& Field)
{
    std::vector<std::string> Parts;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t Semicolon = Line.find(';', Start);
        Parts.push_back(Line.substr(Start, Semicolon == std::string::npos ? std::string::npos
                                                                          : Semicolon - Start));
        if (Semicolon == std::string::npos)
            break;
        Start = Semicolon + 1;
    }
    if (Parts.size() != 6)
        return false;
    TFieldType Type = ftUnknown;
    int Size = 0;
    // Only the type and size are trimmed; the other four parts are stored as written. On false,
    // Field is left untouched.
    if (!FieldTypeByName(Trim(Parts[4]), Type) || !TryStrToInt(Trim(Parts[5]), Size))
        return false;
    Field.SQLFieldName = Parts[0];
    Field.FieldName = Parts[1];
    Field.TableAlias = Parts[2];
    Field.DisplayLabel = Parts[3];
    Field.DataType = Type;
    Field.Size = Size;
    return true;
}
