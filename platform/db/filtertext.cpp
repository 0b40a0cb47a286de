/*
 * Reads a filter text into a TFilterExpr tree with a recursive-descent parser that keeps one token
 * of lookahead. Next() lexes the token at FPos into FToken, and each Parse level consumes tokens
 * in precedence order: OR, AND, NOT, then a comparison, IS or LIKE, then sums, terms and
 * primaries. Binary and Unary build the nodes and carry depth and node counts upward, checked
 * against MaxFilterNesting and MaxFilterNodes, while FNesting bounds the parser's own recursion.
 * Field names are resolved against the field list as they are read, and a constant beside a field
 * is retyped to that field's type.
 */
#include "platform/db/filtertext.h"

#include "platform/db/datetext.h"
#include "platform/db/dberrors.h"
#include "platform/rtl/strings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Only ftkWord tokens are tested as keywords, so a bracketed or double-quoted name such as [AND]
// is always a field name, never an operator.
enum TTokenKind {
    ftkEnd,
    ftkName,   // bare, [bracketed] or "double-quoted": Text is the name
    ftkWord,   // a bare word that may be a keyword: Text as written
    ftkString, // 'text': Text without the quotes
    ftkNumber, // Text as written
    ftkSymbol, // = <> != > < >= <= + - * / ( )
};

// Start and End bound the token's source text, End exclusive, so FailAt can quote it exactly as
// written, quotes included.
struct TToken {
    TTokenKind Kind = ftkEnd;
    std::string Text;
    std::size_t Start = 0; // byte offset in the filter text
    std::size_t End = 0;
};

// Any byte at or above 0x80 counts, so a UTF-8 name is taken whole without decoding. Digits count,
// but a word that starts with one is lexed as a number first.
bool IsNameChar(unsigned char C)
{
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_' ||
           C == '$' || C == '#' || C >= 0x80;
}

bool IsNumberDigit(char C)
{
    return C >= '0' && C <= '9';
}

// Nesting and Nodes describe the subtree, so Binary and Unary can check the limits without walking
// the tree; a leaf counts 1 for each.
struct TParsed {
    TFilterExpr Node;
    int Nesting = 1;
    int Nodes = 1;
};

// How deep the parser itself may recurse: parentheses around parentheses nest no tree, yet
// each takes a level.
constexpr int MaxRecursion = 64;

// FText and FFields are references, so the text and field list must outlive the parser. The
// constructor reads the first token so that FToken always holds the current lookahead.
class TFilterParser {
public:
    TFilterParser(const std::string& Text, const TFilterFields& Fields)
        : FText(Text), FFields(Fields)
    {
        Next();
    }

    TFilterExpr Parse()
    {
        // An empty or all-blank text fails here, before any parse level runs.
        if (FToken.Kind == ftkEnd)
            Fail("an empty filter");
        TParsed Result = ParseOr();
        // A token left over after a full OR expression fails here. For example, "A = 1 )" reports
        // ")" with "an operator or the end".
        if (FToken.Kind != ftkEnd)
            Fail("an operator or the end");
        return std::move(Result.Node);
    }

private:
    // The character position (from 1) of a byte offset.
    std::size_t CharPosition(std::size_t Offset) const
    {
        // Each decoded character, and each byte that does not decode, counts as one. For example,
        // in "é = x" the "=" at byte offset 3 gets position 3, because "é" takes two bytes.
        std::size_t Chars = 0, I = 0;
        char32_t Code;
        while (I < Offset && I < FText.size()) {
            if (!DecodeUtf8At(FText, I, Code))
                ++I;
            ++Chars;
        }
        return Chars + 1;
    }

    [[noreturn]] void FailAt(const TToken& Token, const std::string& Expected) const
    {
        // At end of text the message says so; otherwise it quotes the token's raw slice, so a
        // string token shows with its quotes.
        std::string Found = Token.Kind == ftkEnd
                                ? "end of text"
                                : "'" + FText.substr(Token.Start, Token.End - Token.Start) + "'";
        DatabaseError("Filter expression: " + Expected + " expected at position " +
                      std::to_string(CharPosition(Token.Start)) + ", found " + Found);
    }
    [[noreturn]] void Fail(const std::string& Expected) const { FailAt(FToken, Expected); }

    void SkipBlanks()
    {
        // Only these four ASCII blanks separate tokens; any other control character reaches the
        // symbol branch and fails as "an operand".
        while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t' ||
                                       FText[FPos] == '\r' || FText[FPos] == '\n'))
            ++FPos;
    }

    // Text up to the closing Quote, doubled quotes undoubled; false when it is not closed.
    bool Quoted(char Quote, std::string& Result)
    {
        // Entered with FPos on the opening quote and leaves it just past the closing one. For
        // example, 'O''Brien' yields O'Brien.
        ++FPos;
        while (FPos < FText.size()) {
            char C = FText[FPos++];
            if (C == Quote) {
                if (FPos < FText.size() && FText[FPos] == Quote) {
                    Result += Quote;
                    ++FPos;
                    continue;
                }
                return true;
            }
            Result += C;
        }
        return false;
    }

    void Next()
    {
        SkipBlanks();
        FToken = TToken();
        FToken.Start = FPos;
        if (FPos >= FText.size()) {
            FToken.End = FPos;
            return;
        }
        char C = FText[FPos];
        // An unclosed token is marked as running to the end of the text, so the message quotes
        // everything after the opening character; Fail does not return.
        auto Unclosed = [this](const char* What) {
            FToken.Kind = ftkSymbol;
            FToken.End = FText.size();
            Fail(What);
        };
        if (C == '\'') {
            FToken.Kind = ftkString;
            if (!Quoted('\'', FToken.Text))
                Unclosed("a closing quote");
        } else if (C == '"') {
            FToken.Kind = ftkName;
            if (!Quoted('"', FToken.Text))
                Unclosed("a closing double quote");
        } else if (C == '[') {
            FToken.Kind = ftkName;
            // A bracketed name has no escape, so the first "]" closes it.
            std::size_t Close = FText.find(']', FPos + 1);
            if (Close == std::string::npos)
                Unclosed("a closing bracket");
            FToken.Text = FText.substr(FPos + 1, Close - FPos - 1);
            FPos = Close + 1;
        } else if (IsNumberDigit(C) ||
                   (C == '.' && FPos + 1 < FText.size() && IsNumberDigit(FText[FPos + 1]))) {
            // A number is digits with an optional fraction, and ".5" is accepted. An exponent is
            // taken only when digits follow "e", so "1e" lexes as 1 followed by the word e, which
            // then fails as an unexpected token. The sign is not part of the token: ParsePrimary
            // handles a leading "-".
            FToken.Kind = ftkNumber;
            std::size_t I = FPos;
            while (I < FText.size() && IsNumberDigit(FText[I]))
                ++I;
            if (I < FText.size() && FText[I] == '.') {
                ++I;
                while (I < FText.size() && IsNumberDigit(FText[I]))
                    ++I;
            }
            if (I < FText.size() && (FText[I] == 'e' || FText[I] == 'E')) {
                std::size_t J = I + 1;
                if (J < FText.size() && (FText[J] == '+' || FText[J] == '-'))
                    ++J;
                if (J < FText.size() && IsNumberDigit(FText[J])) {
                    while (J < FText.size() && IsNumberDigit(FText[J]))
                        ++J;
                    I = J;
                }
            }
            FToken.Text = FText.substr(FPos, I - FPos);
            FPos = I;
        } else if (IsNameChar(static_cast<unsigned char>(C))) {
            // "." is not a name character, so a dotted name such as T.F fails at the ".".
            FToken.Kind = ftkWord;
            std::size_t I = FPos;
            while (I < FText.size() && IsNameChar(static_cast<unsigned char>(FText[I])))
                ++I;
            FToken.Text = FText.substr(FPos, I - FPos);
            FPos = I;
        } else {
            FToken.Kind = ftkSymbol;
            std::string Two = FText.substr(FPos, 2);
            // Two-character operators are tried first, so "<=" is not read as "<" then "=".
            if (Two == "<>" || Two == "!=" || Two == ">=" || Two == "<=") {
                FToken.Text = Two;
                FPos += 2;
            } else if (std::string("=<>+-*/()").find(C) != std::string::npos) {
                FToken.Text = std::string(1, C);
                ++FPos;
            } else {
                // One character, whole when it is UTF-8, for the message.
                std::size_t I = FPos;
                char32_t Code;
                if (!DecodeUtf8At(FText, I, Code))
                    ++I;
                FToken.End = I;
                Fail("an operand");
            }
        }
        FToken.End = FPos;
    }

    bool IsKeyword(const char* Word) const
    {
        // Keywords match without regard to case through SameText.
        return FToken.Kind == ftkWord && SameText(FToken.Text, Word);
    }
    bool IsSymbol(const char* Symbol) const
    {
        return FToken.Kind == ftkSymbol && FToken.Text == Symbol;
    }
    void Expect(const char* Symbol, const char* What)
    {
        if (!IsSymbol(Symbol))
            Fail(What);
        Next();
    }

    TParsed Binary(TFilterOperator Operator, TParsed Left, TParsed Right, const TToken& At) const
    {
        TParsed Result;
        // A left operand adds no level when ContinuesRun holds for the operator and the left node;
        // the right operand always adds one. Limits are checked before the node is built, so an
        // error names the operator token At.
        Result.Nesting = std::max(Left.Nesting + (ContinuesRun(Operator, *Left.Node) ? 0 : 1),
                                  Right.Nesting + 1);
        Result.Nodes = Left.Nodes + Right.Nodes + 1;
        if (Result.Nesting > MaxFilterNesting)
            FailAt(At, "a shallower expression");
        if (Result.Nodes > MaxFilterNodes)
            FailAt(At, "a shorter expression");
        Result.Node = TFilterNode::Binary(Operator, std::move(Left.Node), std::move(Right.Node));
        return Result;
    }

    TParsed Unary(TFilterOperator Operator, TParsed Operand, const TToken& At) const
    {
        TParsed Result;
        // Each NOT, ISNULL, Upper or Lower wrapper adds one level and one node.
        Result.Nesting = Operand.Nesting + 1;
        Result.Nodes = Operand.Nodes + 1;
        if (Result.Nesting > MaxFilterNesting)
            FailAt(At, "a shallower expression");
        if (Result.Nodes > MaxFilterNodes)
            FailAt(At, "a shorter expression");
        Result.Node = TFilterNode::Unary(Operator, std::move(Operand.Node));
        return Result;
    }

    TParsed ParseOr()
    {
        // A left-associative loop: "a OR b OR c" builds OR(OR(a, b), c). The operator token is
        // saved before Next() so that a limit error can point at it.
        TParsed Left = ParseAnd();
        while (IsKeyword("OR")) {
            TToken At = FToken;
            Next();
            Left = Binary(fxOR, std::move(Left), ParseAnd(), At);
        }
        return Left;
    }

    TParsed ParseAnd()
    {
        TParsed Left = ParseNot();
        while (IsKeyword("AND")) {
            TToken At = FToken;
            Next();
            Left = Binary(fxAND, std::move(Left), ParseNot(), At);
        }
        return Left;
    }

    TParsed ParseNot()
    {
        if (IsKeyword("NOT")) {
            TToken At = FToken;
            // Unary checks depth only after the recursive call returns, so without this counter a
            // long run of NOTs would recurse unchecked; FNesting stops it at MaxRecursion.
            if (++FNesting > MaxRecursion)
                FailAt(At, "a shallower expression");
            Next();
            TParsed Operand = ParseNot();
            --FNesting;
            return Unary(fxNOT, std::move(Operand), At);
        }
        return ParsePredicate();
    }

    static TFilterOperator ComparisonOf(const std::string& Symbol)
    {
        if (Symbol == "=")
            return fxEQ;
        if (Symbol == "<>" || Symbol == "!=")
            return fxNE;
        if (Symbol == ">")
            return fxGT;
        if (Symbol == "<")
            return fxLT;
        if (Symbol == ">=")
            return fxGE;
        if (Symbol == "<=")
            return fxLE;
        // fxNone marks a symbol that is no comparison, such as "+" or ")".
        return fxNone;
    }

    TParsed ParsePredicate()
    {
        // At most one comparison is read here, so "a = b = c" leaves the second "=" unread, and
        // Parse then fails on it.
        TParsed Left = ParseSum();
        if (FToken.Kind == ftkSymbol && ComparisonOf(FToken.Text) != fxNone) {
            TToken At = FToken;
            TFilterOperator Operator = ComparisonOf(FToken.Text);
            Next();
            // "= NULL" and "<> NULL" test for a blank field.
            if (IsKeyword("NULL") && (Operator == fxEQ || Operator == fxNE)) {
                Next();
                TParsed Test = Unary(fxISNULL, std::move(Left), At);
                // "<> NULL" becomes NOT(ISNULL(x)), which costs two levels of nesting.
                return Operator == fxEQ ? std::move(Test) : Unary(fxNOT, std::move(Test), At);
            }
            TParsed Right = ParseSum();
            // Both operands are retyped, so a constant may stand on either side of the field.
            TypeConstants(*Left.Node, *Right.Node);
            return Binary(Operator, std::move(Left), std::move(Right), At);
        }
        if (IsKeyword("IS")) {
            TToken At = FToken;
            Next();
            bool Negated = false;
            if (IsKeyword("NOT")) {
                Negated = true;
                Next();
            }
            if (!IsKeyword("NULL"))
                Fail("NULL");
            Next();
            TParsed Test = Unary(fxISNULL, std::move(Left), At);
            return Negated ? Unary(fxNOT, std::move(Test), At) : std::move(Test);
        }
        bool Negated = false;
        TToken At = FToken;
        // At is taken before NOT so that a NOT LIKE node reports from NOT. A NOT here must be
        // followed by LIKE, so "a NOT b" fails with "LIKE".
        if (IsKeyword("NOT")) {
            Next();
            if (!IsKeyword("LIKE"))
                Fail("LIKE");
            Negated = true;
        }
        if (IsKeyword("LIKE")) {
            Next();
            TParsed Pattern = ParseSum();
            TParsed Like = Binary(fxLIKE, std::move(Left), std::move(Pattern), At);
            if (IsKeyword("ESCAPE")) {
                Next();
                // The escape character is stored on the LIKE node itself, before any NOT wraps it.
                Like.Node->LikeEscape = EscapeCharacter();
            }
            return Negated ? Unary(fxNOT, std::move(Like), At) : std::move(Like);
        }
        return Left;
    }

    // The text after ESCAPE: one character, as SQL takes it.
    char32_t EscapeCharacter()
    {
        std::size_t I = 0;
        char32_t Code = 0;
        if (FToken.Kind != ftkString || FToken.Text.empty() ||
            !DecodeUtf8At(FToken.Text, I, Code) || I != FToken.Text.size() || Code == 0)
            Fail("one character in quotes");
        Next();
        return Code;
    }

    TParsed ParseSum()
    {
        TParsed Left = ParseTerm();
        // TypeConstants runs at each step, so with a float field Price, "Price + 1" makes the 1 a
        // double. In "(Price + 1) + 2", the 2 sits beside an ADD node and keeps its type.
        while (IsSymbol("+") || IsSymbol("-")) {
            TToken At = FToken;
            TFilterOperator Operator = FToken.Text == "+" ? fxADD : fxSUB;
            Next();
            TParsed Right = ParseTerm();
            TypeConstants(*Left.Node, *Right.Node);
            Left = Binary(Operator, std::move(Left), std::move(Right), At);
        }
        return Left;
    }

    TParsed ParseTerm()
    {
        TParsed Left = ParseFactor();
        while (IsSymbol("*") || IsSymbol("/")) {
            TToken At = FToken;
            TFilterOperator Operator = FToken.Text == "*" ? fxMUL : fxDIV;
            Next();
            TParsed Right = ParseFactor();
            TypeConstants(*Left.Node, *Right.Node);
            Left = Binary(Operator, std::move(Left), std::move(Right), At);
        }
        return Left;
    }

    static TParsed Leaf(TFilterExpr Node)
    {
        TParsed Result;
        Result.Node = std::move(Node);
        return Result;
    }

    TParsed Number(const std::string& Text, bool Negative) const
    {
        // The sign is joined to the text before conversion, so "-2147483648" fits fvInteger and is
        // never negated out of range. "3000000000" becomes fvLargeint. An integer beyond 64 bits
        // sets errno and falls through to strtod as a double.
        std::string Signed = (Negative ? "-" : "") + Text;
        bool Integral = Text.find_first_of(".eE") == std::string::npos;
        if (Integral) {
            errno = 0;
            long long Value = std::strtoll(Signed.c_str(), nullptr, 10);
            if (errno == 0 && Value >= std::numeric_limits<int>::min() &&
                Value <= std::numeric_limits<int>::max())
                return Leaf(TFilterNode::Constant(fvInteger, static_cast<int>(Value)));
            // SQLite keeps integers in 64 bits: a wider one stays exact.
            if (errno == 0)
                return Leaf(TFilterNode::Constant(fvLargeint, Value));
        }
        double Value = std::strtod(Signed.c_str(), nullptr);
        // Text such as "1e400" converts to infinity and is rejected.
        if (!std::isfinite(Value))
            Fail("a number in range");
        return Leaf(TFilterNode::Constant(fvDouble, Value));
    }

    TParsed ParseFactor()
    {
        // Parentheses build no node, so "((((x))))" never reaches the Binary or Unary limits; this
        // counter stops such nesting at 64 levels.
        if (++FNesting > MaxRecursion)
            Fail("a shallower expression");
        TParsed Result = ParsePrimary();
        --FNesting;
        return Result;
    }

    TParsed ParsePrimary()
    {
        TToken At = FToken;
        if (IsSymbol("(")) {
            Next();
            TParsed Inner = ParseOr();
            Expect(")", "a closing parenthesis");
            return Inner;
        }
        if (IsSymbol("-")) {
            Next();
            // A number right after "-" folds into a negative constant. Anything else becomes 0 -
            // operand: "-(x)" gives SUB(0, x), and "- -1" gives SUB(0, -1).
            if (FToken.Kind == ftkNumber) {
                std::string Text = FToken.Text;
                Next();
                return Number(Text, true);
            }
            TParsed Operand = ParseFactor();
            return Binary(fxSUB, Leaf(TFilterNode::Constant(fvInteger, 0)), std::move(Operand), At);
        }
        switch (FToken.Kind) {
        case ftkNumber: {
            std::string Text = FToken.Text;
            Next();
            return Number(Text, false);
        }
        case ftkString: {
            std::string Text = FToken.Text;
            Next();
            return Leaf(TFilterNode::Constant(fvString, Text));
        }
        case ftkName: {
            std::string Name = FToken.Text;
            Next();
            return Leaf(FieldNode(Name));
        }
        case ftkWord: {
            std::string Word = FToken.Text;
            Next();
            // Only Upper and Lower may be called, and each takes a full OR expression as its
            // argument. Any other word followed by "(" fails at that word.
            bool Call = IsSymbol("(");
            if (Call && (SameText(Word, "Upper") || SameText(Word, "Lower"))) {
                Next();
                TParsed Operand = ParseOr();
                Expect(")", "a closing parenthesis");
                return Unary(SameText(Word, "Upper") ? fxUPPER : fxLOWER, std::move(Operand), At);
            }
            if (Call)
                FailAt(At, "an operand");
            if (SameText(Word, "TRUE") || SameText(Word, "FALSE"))
                return Leaf(TFilterNode::Constant(fvBoolean, SameText(Word, "TRUE")));
            // Reserved words cannot stand as operands, so a bare NULL outside "= NULL" or "IS
            // NULL" fails. Every other word is a field name.
            if (SameText(Word, "AND") || SameText(Word, "OR") || SameText(Word, "NOT") ||
                SameText(Word, "IS") || SameText(Word, "NULL") || SameText(Word, "LIKE"))
                FailAt(At, "an operand");
            return Leaf(FieldNode(Word));
        }
        default:
            // Reached for a symbol that cannot start an operand, such as ")" or "*", and for the
            // end of the text.
            Fail("an operand");
        }
    }

    const TFilterField* FindField(const std::string& Name) const
    {
        // Names compare without regard to case through AnsiSameText, and the first match in list
        // order wins.
        for (const TFilterField& Field : FFields)
            if (AnsiSameText(Field.Name, Name))
                return &Field;
        return nullptr;
    }

    TFilterExpr FieldNode(const std::string& Name) const
    {
        const TFilterField* Field = FindField(Name);
        if (Field == nullptr)
            DatabaseErrorFmt(DBConsts::SFieldNotFound, Name);
        // The node takes the list's spelling of the name, so a typed "name" is stored as "Name".
        return TFilterNode::Field(Field->Name);
    }

    // A constant beside a field takes the field's type: a text a date of a date field, a
    // number a BCD of a BCD field, and so on.
    void TypeConstants(TFilterNode& Left, TFilterNode& Right) const
    {
        TypeConstant(Left, Right);
        TypeConstant(Right, Left);
    }

    void TypeConstant(const TFilterNode& Field, TFilterNode& Constant) const
    {
        // Only a field and a constant that are direct siblings qualify. In "Price = 1 + 2", the
        // right side is an ADD node, so neither constant changes type.
        if (Field.Kind != fnField || Constant.Kind != fnConstant)
            return;
        const TFilterField* Desc = FindField(Field.FieldName);
        if (Desc == nullptr)
            return;
        TFilterValueType Type = FilterValueTypeOf(Desc->Type);
        switch (Type) {
        case fvDate:
        case fvTime:
        case fvTimeStamp:
            if (Constant.ValueType == fvString) {
                // The text is read by the field's own type; per filtertext.h, a text that is no
                // date raises EDBEngineError.
                TDateTime Value = DateTextToDateTime(Constant.Value.AsString(), Desc->Type);
                Constant.ValueType = Type;
                Constant.Value = Variant::FromDateTime(Value);
            }
            break;
        case fvBCD:
            if (Constant.ValueType == fvInteger || Constant.ValueType == fvLargeint ||
                Constant.ValueType == fvDouble) {
                // The number is held as a double, and BCDPlaces takes the field's Size, which is
                // the BCD field's scale.
                Constant.ValueType = fvBCD;
                Constant.Value = Constant.Value.AsDouble();
                Constant.BCDPlaces = Desc->Size;
            }
            break;
        case fvDouble:
            if (Constant.ValueType == fvInteger) {
                Constant.ValueType = fvDouble;
                Constant.Value = Constant.Value.AsDouble();
            }
            break;
        case fvSmallint:
            // A constant outside the 16-bit range keeps fvInteger.
            if (Constant.ValueType == fvInteger && Constant.Value.AsInteger() >= -32768 &&
                Constant.Value.AsInteger() <= 32767)
                Constant.ValueType = fvSmallint;
            break;
        default:
            break;
        }
    }

    const std::string& FText;
    const TFilterFields& FFields;
    std::size_t FPos = 0;
    TToken FToken;
    int FNesting = 0;
};

} // namespace

TFilterFields FilterFieldsOf(const TTableDesc& Table)
{
    TFilterFields Fields;
    // One entry per table field, in table order, holding its name, type and size.
    for (const TFieldDesc& Field : Table.Fields)
        Fields.push_back({Field.Name, Field.Type.FieldType, Field.Type.Size});
    return Fields;
}

// Options is unnamed and unused; the parse depends only on the text and the field list.
TFilterExpr ParseFilterText(const std::string& Text, const TFilterFields& Fields, TFilterOptions)
{
    return TFilterParser(Text, Fields).Parse();
}

TFilterExpr ParseFilterText(const std::string& Text, const TTableDesc& Table,
                            TFilterOptions Options)
{
    return ParseFilterText(Text, FilterFieldsOf(Table), Options);
}
