/*
 * Splits a criterion value into its sub-values. Tokens turns the text into blank-separated words
 * and double-quoted phrases, and can also cut out a one-character operator. FindValueOperator
 * scans those tokens once to pick the value's single operator and its mode. NextValuePart
 * tokenizes again on every call and walks from a token index that the caller keeps between calls.
 * SplitFilterValue calls it until that index turns -1.
 */
#include "dataaware/dialogs/wwfiltervalue.h"

#include "platform/rtl/strings.h"

namespace {

// One piece of a value. Quoted marks a phrase that was in double quotes, and such a phrase is
// never taken as an operator word.
struct TToken {
    std::string Text;
    bool Quoted = false;
};

bool IsBlank(char C)
{
    return C == ' ' || C == '\t';
}

// The tokens of Value; every unquoted occurrence of a one-character Split word is a token of
// its own.
std::vector<TToken> Tokens(const std::string& Value, const std::string& Split)
{
    std::vector<TToken> Result;
    std::size_t I = 0;
    const std::size_t N = Value.size();
    while (I < N) {
        if (IsBlank(Value[I])) {
            ++I;
            continue;
        }
        // A quote with no closing quote takes the rest of the value as its phrase: `a "b c` gives
        // a and then b c.
        if (Value[I] == '"') {
            const std::size_t Close = Value.find('"', I + 1);
            const std::size_t End = Close == std::string::npos ? N : Close;
            Result.push_back({Value.substr(I + 1, End - I - 1), true});
            I = End == N ? N : End + 1;
            continue;
        }
        std::size_t End = I;
        while (End < N && !IsBlank(Value[End]) && Value[End] != '"')
            ++End;
        const std::string Word = Value.substr(I, End - I);
        I = End;
        if (Split.empty()) {
            Result.push_back({Word, false});
            continue;
        }
        // Split is matched exactly, character for character. With Split "|", "a|b" gives a, |, b
        // and "|a" gives |, a. After a match, P is set so that the loop's increment resumes right
        // after the split word.
        std::size_t Start = 0;
        for (std::size_t P = 0; P <= Word.size(); ++P) {
            if (P == Word.size() || Word.compare(P, Split.size(), Split) == 0) {
                if (P > Start)
                    Result.push_back({Word.substr(Start, P - Start), false});
                if (P == Word.size())
                    break;
                Result.push_back({Split, false});
                Start = P + Split.size();
                P = Start - 1;
            }
        }
    }
    return Result;
}

// The one-character words of Words, which split text written without blanks.
std::string SplitWordOf(const std::string& Operator)
{
    return Operator.size() == 1 ? Operator : std::string();
}

bool IsWord(const TToken& Token, const std::string& Word)
{
    return !Token.Quoted && !Word.empty() && SameText(Token.Text, Word);
}

} // namespace

std::string FindValueOperator(const std::string& Value, const TwwValueWords& Words, bool& IsOr)
{
    IsOr = false;
    // Both one-character words split; the first found decides.
    std::string Split = SplitWordOf(Words.OrChar);
    std::vector<TToken> List = Tokens(Value, Split);
    // Unquoted tokens hold no blanks or quotes, so tokenizing their text again only cuts it at the
    // one-character AndChar. Quoted phrases stay whole.
    if (!SplitWordOf(Words.AndChar).empty()) {
        std::vector<TToken> Again;
        for (const TToken& Token : List) {
            if (Token.Quoted) {
                Again.push_back(Token);
                continue;
            }
            for (TToken& Piece : Tokens(Token.Text, Words.AndChar))
                Again.push_back(Piece);
        }
        List = std::move(Again);
    }
    // Starting at 1 keeps a leading word from acting as an operator. "or a" keeps a single
    // sub-value, while "a or b" returns the or-word with IsOr set to true.
    for (std::size_t I = 1; I < List.size(); ++I) {
        if (IsWord(List[I], Words.OrChar)) {
            IsOr = true;
            return Words.OrChar;
        }
        if (IsWord(List[I], Words.AndChar))
            return Words.AndChar;
    }
    return {};
}

std::string NextValuePart(const std::string& Value, const std::string& Operator, int& Position)
{
    const std::vector<TToken> List = Tokens(Value, SplitWordOf(Operator));
    // A Position outside the tokens ends the walk with an empty part.
    if (Position < 0 || static_cast<std::size_t>(Position) >= List.size()) {
        Position = -1;
        return {};
    }
    std::string Part;
    std::size_t I = static_cast<std::size_t>(Position);
    // The first token is never an operator: the mode is decided from the second on.
    bool First = I == 0;
    for (; I < List.size(); ++I) {
        if (!First && IsWord(List[I], Operator))
            break;
        First = false;
        if (!Part.empty())
            Part += ' ';
        Part += List[I].Text;
    }
    // Position points past the operator that ended this part, so two operators in a row give an
    // empty part: "a or or b" gives a, empty, b.
    Position = I < List.size() ? static_cast<int>(I + 1) : -1;
    return Part;
}

TwwValueParts SplitFilterValue(const std::string& Value, const TwwValueWords& Words)
{
    TwwValueParts Result;
    const std::string Operator = FindValueOperator(Value, Words, Result.Alternatives);
    int Position = 0;
    while (Position >= 0) {
        std::string Part = NextValuePart(Value, Operator, Position);
        // A value that ends on an operator gets no empty last part, so "a or" gives only a. An
        // empty value yields one empty part, which is cleared below and leaves Parts empty.
        if (Position < 0 && Part.empty() && !Result.Parts.empty())
            break;
        Result.Parts.push_back(std::move(Part));
    }
    if (Result.Parts.size() == 1 && Result.Parts[0].empty())
        Result.Parts.clear();
    return Result;
}

bool IsNullValueWord(const std::string& Part, const TwwValueWords& Words)
{
    // The comparison ignores case, and an empty null word never matches.
    return !Words.NullChar.empty() && SameText(Part, Words.NullChar);
}
