/*
 * Parses a filter text by recursive descent, in the order Expression, Relation, Sum, Term and
 * Primary, into a tree of TNode objects. It checks that names on the left of operators are fields
 * and types the constant on their right by that field's type. It then translates the tree into
 * TFilterNode expressions and writes the engine's blob. The Peek and Accept pair reads FInput from
 * its front, and FLogical turns on recognition of AND and OR only while Expression looks for them.
 * FNodes collects operand and operator nodes as they are built, while FStrings holds the symbols
 * each rule reduces to. Compile is the entry point and runs the parse, the size limits, the
 * translation and the blob writing in order.
 */
#include "dataaware/base/wwfiltercompiler.h"

#include "platform/db/dberrors.h"
#include "platform/db/engineops.h"
#include "platform/db/filterblob.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// The size of each node in the blob; TranslateNode multiplies slot numbers by it.
constexpr std::size_t NodeBytes = 14;

bool IsBlank(char C)
{
    return C == ' ' || C == '\t';
}

bool IsRelational(char C)
{
    return C == '<' || C == '=' || C == '>';
}

// The identifier characters of the ANSI code page: ! # $ * + - / @ A-Z _ ` a-z and 146-255.
bool IsIdentifierCode(unsigned Code)
{
    return Code == 33 || Code == 35 || Code == 36 || Code == 42 || Code == 43 || Code == 45 ||
           Code == 47 || (Code >= 64 && Code <= 90) || (Code >= 95 && Code <= 122) ||
           (Code >= 146 && Code <= 255);
}

// The characters the ANSI code page keeps at 128-145 (none of them an identifier character).
bool IsLowAnsiPunctuation(char32_t Code)
{
    switch (Code) {
    case 0x20AC:
    case 0x201A:
    case 0x0192:
    case 0x201E:
    case 0x2026:
    case 0x2020:
    case 0x2021:
    case 0x02C6:
    case 0x2030:
    case 0x0160:
    case 0x2039:
    case 0x0152:
    case 0x017D:
    case 0x2018:
        return true;
    default:
        return false;
    }
}

// The length of the character at I: a UTF-8 sequence when one starts there, else one byte.
std::size_t CharLength(const std::string& S, std::size_t I, char32_t& Code)
{
    auto Byte = static_cast<unsigned char>(S[I]);
    std::size_t Next = I;
    // Bytes below 0x80, or bytes that do not start a valid UTF-8 sequence, count as one character
    // whose code is the byte itself.
    if (Byte >= 0x80 && DecodeUtf8At(S, Next, Code))
        return Next - I;
    Code = Byte;
    return 1;
}

bool IsIdentifierChar(const std::string& S, std::size_t I, std::size_t& Length)
{
    char32_t Code;
    Length = CharLength(S, I, Code);
    if (Length == 1)
        return IsIdentifierCode(static_cast<unsigned char>(S[I]));
    // A multi-byte character above 0xFF is an identifier character unless it is one of the
    // punctuation marks at 128-145 of the ANSI code page. Up to 0xFF, the ANSI rule of 146 and
    // above applies; "é" (U+00E9, 233) passes.
    return Code > 0xFF ? !IsLowAnsiPunctuation(Code) : Code >= 146;
}

// The first Limit characters of S (bytes of a text that is no UTF-8).
std::string CutToChars(const std::string& S, std::size_t Limit)
{
    std::size_t I = 0;
    char32_t Code;
    for (std::size_t Chars = 0; I < S.size() && Chars < Limit; ++Chars)
        I += CharLength(S, I, Code);
    return S.substr(0, I);
}

// An optional "-", digits, then the decimal separator and more digits when they follow.
std::size_t NumberLength(const std::string& S, char DecimalSeparator)
{
    // S must not be empty. With "." as separator, "-12.5x" gives 5, and "12." gives 2 because the
    // separator needs a digit after it.
    std::size_t Length = S[0] == '-' ? 1 : 0;
    while (Length < S.size() && IsAsciiDigit(S[Length]))
        ++Length;
    if (Length + 1 < S.size() && S[Length] == DecimalSeparator && IsAsciiDigit(S[Length + 1])) {
        ++Length;
        while (Length < S.size() && IsAsciiDigit(S[Length]))
            ++Length;
    }
    return Length;
}

std::string TrimBlanksRight(const std::string& S)
{
    std::size_t End = S.size();
    while (End > 0 && IsBlank(S[End - 1]))
        --End;
    return S.substr(0, End);
}

bool IsRelop(const std::string& Token)
{
    return Token == "<" || Token == "<>" || Token == "<=" || Token == ">=" || Token == "=" ||
           Token == ">";
}

TFilterOperator OperatorCode(const TNode& Node)
{
    const std::string Op = UpperCase(Node.Text);
    static const std::pair<const char*, TFilterOperator> Codes[] = {
        {"=", fxEQ},    {"<>", fxNE}, {">", fxGT},  {"<", fxLT},  {">=", fxGE}, {"<=", fxLE},
        {"AND", fxAND}, {"OR", fxOR}, {"+", fxADD}, {"-", fxSUB}, {"*", fxMUL}, {"/", fxDIV}};
    for (const auto& [Text, Code] : Codes)
        if (Op == Text)
            return Code;
    return fxNone;
}

[[noreturn]] void NotConvertible(const std::string& Text, const char* What)
{
    throw EConvertError("'" + Text + "' is not a valid " + What);
}

} // namespace

TFilterCompilation::TFilterCompilation(std::vector<TFilterField> Fields,
                                       const TFormatSettings& Settings)
    : FFields(std::move(Fields)), FSettings(Settings)
{
}

TFilterCompilation::~TFilterCompilation()
{
    ClearNodes();
}

void TFilterCompilation::ClearNodes()
{
    while (TNode* Node = FNodes.Pop())
        delete Node;
    while (FStrings.Count() > 0)
        FStrings.Pop();
}

void TFilterCompilation::SetInput(const std::string& Text)
{
    FInput = Text;
    FLogical = false;
}

// Returns the next token without consuming it, though leading blanks are removed from FInput for
// good. An empty result means no token can be read. That happens at the end of the text, at an
// unclosed quote or at a character that starts no token.
std::string TFilterCompilation::Peek()
{
    std::size_t Start = 0;
    while (Start < FInput.size() && IsBlank(FInput[Start]))
        ++Start;
    FInput.erase(0, Start);
    if (FInput.empty())
        return {};
    const std::string& S = FInput;
    const char C = S[0];
    std::size_t Length = 0;
    std::size_t CharLen;
    // AND and OR are tested before names only while FLogical is set. Elsewhere, a name beginning
    // with those letters reads whole.
    if (C == '(' || C == ')') {
        Length = 1;
    } else if (IsRelational(C)) {
        Length = S.size() > 1 && IsRelational(S[1]) ? 2 : 1;
    } else if (FLogical && UpperCase(S.substr(0, 3)) == "AND") {
        Length = 3;
    } else if (FLogical && UpperCase(S.substr(0, 2)) == "OR") {
        Length = 2;
    } else if (C == '-' && S.size() > 1 && IsAsciiDigit(S[1])) {
        // A negative number, read whole: as a name it would end at the decimal separator.
        Length = NumberLength(S, FSettings.DecimalSeparator);
    } else if (IsIdentifierChar(S, 0, CharLen)) {
        Length = CharLen;
        // Names may contain digits and blanks, so "Last Name" is one token; the blanks before an
        // operator are trimmed off below.
        while (Length < S.size()) {
            if (IsAsciiDigit(S[Length]) || S[Length] == ' ')
                ++Length;
            else if (IsIdentifierChar(S, Length, CharLen))
                Length += CharLen;
            else
                break;
        }
    } else if (IsAsciiDigit(C)) {
        Length = NumberLength(S, FSettings.DecimalSeparator);
    } else if (C == '"') {
        // A quoted constant runs to the next quote and keeps both quotes; Constant removes them
        // later.
        std::size_t Close = S.find('"', 1);
        if (Close == std::string::npos)
            return {};
        Length = Close + 1;
    } else {
        return {};
    }
    // The token is limited to MaxFilterTokenLength characters, counted as UTF-8 characters where
    // the text is valid UTF-8.
    return CutToChars(TrimBlanksRight(S.substr(0, Length)), MaxFilterTokenLength);
}

bool TFilterCompilation::Accept(const std::string& Token)
{
    std::size_t Start = 0;
    while (Start < FInput.size() && IsBlank(FInput[Start]))
        ++Start;
    FInput.erase(0, Start);
    // Accept compares with case against the raw input. It refuses an empty token, which is how
    // Primary and the ")" check report failure.
    if (Token.empty() || FInput.compare(0, Token.size(), Token) != 0)
        return false;
    FInput.erase(0, Token.size());
    FStrings.Push(Token);
    return true;
}

namespace {

// Each rule leaves one symbol on the string stack for the run it read.
void Reduce(TStackStr& Strings, int From, const char* Symbol)
{
    // Pops everything pushed since the rule began, so the stack holds one symbol per finished
    // rule.
    while (Strings.Count() > From)
        Strings.Pop();
    Strings.Push(Symbol);
}

} // namespace

// Relations joined by AND and OR are combined left to right with no precedence between the two. "a
// AND b OR c" builds (a AND b) OR c, because each BuildOperator pops the last two nodes.
bool TFilterCompilation::Expression()
{
    const int From = FStrings.Count();
    if (!Relation())
        return false;
    for (;;) {
        // AND and OR are recognised only for this one look-ahead, then switched off again for the
        // relation that follows.
        FLogical = true;
        const std::string Token = Peek();
        FLogical = false;
        const std::string Op = UpperCase(Token);
        if (Op != "AND" && Op != "OR")
            break;
        Accept(Token);
        if (!Relation() || !BuildOperator(nkLogical, Op))
            return false;
    }
    Reduce(FStrings, From, "E");
    return true;
}

bool TFilterCompilation::Relation()
{
    const int From = FStrings.Count();
    if (!Sum())
        return false;
    const std::string Token = Peek();
    // At most one comparison is read per relation.
    if (IsRelop(Token)) {
        Accept(Token);
        if (!Sum() || !BuildOperator(nkComparison, Token))
            return false;
    }
    Reduce(FStrings, From, "R");
    return true;
}

bool TFilterCompilation::Sum()
{
    const int From = FStrings.Count();
    if (!Term())
        return false;
    for (;;) {
        const std::string Token = Peek();
        if (Token != "+" && Token != "-")
            break;
        Accept(Token);
        if (!Term() || !BuildOperator(nkArithmetic, Token))
            return false;
    }
    Reduce(FStrings, From, "S");
    return true;
}

bool TFilterCompilation::Term()
{
    const int From = FStrings.Count();
    if (!Primary())
        return false;
    const std::string Token = Peek();
    if (Token == "*" || Token == "/") {
        Accept(Token);
        // Term calls itself for its right operand instead of looping as Sum does.
        if (!Term() || !BuildOperator(nkArithmetic, Token))
            return false;
    }
    Reduce(FStrings, From, "T");
    return true;
}

bool TFilterCompilation::Primary()
{
    const int From = FStrings.Count();
    const std::string Token = Peek();
    if (Token == "(") {
        Accept(Token);
        // After the inner expression, a ")" must follow; otherwise Accept("") fails.
        if (!Expression() || !Accept(Peek() == ")" ? ")" : ""))
            return false;
    } else if (Accept(Token)) {
        FNodes.Push(new TNode(nkOperand, Token));
    } else {
        return false;
    }
    Reduce(FStrings, From, "P");
    return true;
}

const TFilterField* TFilterCompilation::FindField(const std::string& Name) const
{
    for (const TFilterField& Field : FFields)
        if (AnsiSameText(Field.Name, Name))
            return &Field;
    return nullptr;
}

bool TFilterCompilation::BuildOperator(TNodeKind Kind, const std::string& Operator)
{
    // Right is popped before Left because it was pushed last; TNodePtr frees both if the build
    // fails.
    TNodePtr Right(FNodes.Pop());
    TNodePtr Left(FNodes.Pop());
    if (!Left || !Right)
        return false;
    // An operand on the left must name a field, so "5 = Qty" records "5" as the missing field. The
    // constant on the right takes the field's literal type, and a BCD constant also takes the
    // field's size as its number of decimal places. When the left side is itself an operator, the
    // right side is not typed here.
    if (Left->Kind == nkOperand) {
        const TFilterField* Field = FindField(Left->Text);
        if (Field == nullptr) {
            FMissingField = Left->Text;
            return false;
        }
        if (Right->Kind == nkOperand) {
            Right->LiteralType = LiteralTypeOf(Field->DataType);
            if (Field->DataType == ftBCD)
                Right->BCDPlaces = Field->Size;
        }
    }
    FNodes.Push(new TNode(Kind, Operator, std::move(Left), std::move(Right)));
    return true;
}

TNodePtr TFilterCompilation::Parse(const std::string& Text)
{
    ClearNodes();
    FMissingField.clear();
    SetInput(Text);
    if (!Expression()) {
        ClearNodes();
        return nullptr;
    }
    // The root is the last node pushed; ClearNodes frees any node still left on the stack.
    TNodePtr Root(FNodes.Pop());
    ClearNodes();
    return Root;
}

TFilterExpr TFilterCompilation::Constant(const TNode& Node) const
{
    std::string Text = Node.Text;
    switch (Node.LiteralType) {
    case ltString:
    case ltTimeStamp:
    case ltDate:
    case ltTime:
    case ltBoolean:
        // Quoted text loses its quotes, so "\"Smith\"" becomes Smith; unquoted text loses its
        // trailing blanks.
        if (!Text.empty() && Text[0] == '"')
            Text = Text.size() >= 2 ? Text.substr(1, Text.size() - 2) : std::string();
        else
            Text = TrimRight(Text);
        break;
    default:
        break;
    }
    switch (Node.LiteralType) {
    case ltString: {
        std::string Native;
        // The constant is converted to the engine's native character set with no length limit.
        dbAnsiToNative(Text, Native, std::numeric_limits<std::size_t>::max());
        return TFilterNode::Constant(fvString, Native);
    }
    case ltDouble: {
        double Value = StrToFloat(Text, FSettings);
        if (!std::isfinite(Value))
            NotConvertible(Text, "floating point value");
        return TFilterNode::Constant(fvDouble, Value);
    }
    case ltTimeStamp:
        // A text containing a blank is read as a date and a time; without one it is read as a date
        // alone, at midnight.
        return TFilterNode::Constant(fvTimeStamp,
                                     Variant::FromDateTime(Text.find(' ') != std::string::npos
                                                               ? StrToDateTime(Text, FSettings)
                                                               : StrToDate(Text, FSettings)));
    case ltDate:
        // The date is truncated to a whole day, which drops any time part.
        return TFilterNode::Constant(fvDate,
                                     Variant::FromDateTime(std::trunc(StrToDate(Text, FSettings))));
    case ltTime:
        return TFilterNode::Constant(fvTime, Variant::FromDateTime(StrToTime(Text, FSettings)));
    case ltBoolean:
        // Only a first letter of T or t gives true, so "yes" and "False" both give false.
        return TFilterNode::Constant(fvBoolean,
                                     !Text.empty() && (Text[0] == 'T' || Text[0] == 't'));
    case ltInteger:
        return TFilterNode::Constant(fvInteger, StrToInt(Text));
    case ltLargeint:
        return TFilterNode::Constant(fvLargeint, static_cast<long long>(StrToInt64(Text)));
    case ltSmallint: {
        // A 16-bit constant: a value outside would wrap into another one.
        int Value = StrToInt(Text);
        if (Value < -32768 || Value > 32767)
            NotConvertible(Text, "integer value");
        return TFilterNode::Constant(fvSmallint, Value);
    }
    case ltBCD: {
        double Value = StrToFloat(Text, FSettings);
        TEngineBcd Bcd;
        // The value must fit 32 digits with the field's decimal places; the engine's own
        // conversion decides this.
        if (!std::isfinite(Value) || dbDoubleToBcd(Value, 32, Node.BCDPlaces, Bcd) != 0)
            NotConvertible(Text, "BCD value");
        return TFilterNode::Constant(fvBCD, Value, Node.BCDPlaces);
    }
    // Field operands are not constants, so null comes back for them.
    case ltField:
        break;
    }
    return nullptr;
}

TFilterExpr TFilterCompilation::TranslateNode(TNode& Node, int& Slot)
{
    TFilterExpr Result;
    if (Node.Kind == nkOperand) {
        // Field names are checked again here, because an operand that was not on the left of an
        // operator was never checked.
        if (Node.LiteralType == ltField) {
            if (FindField(Node.Text) == nullptr)
                return nullptr;
            Result = TFilterNode::Field(Node.Text);
        } else {
            Result = Constant(Node);
        }
    } else {
        if (!Node.Left || !Node.Right)
            return nullptr;
        // The children are translated before their parent.
        TFilterExpr Left = TranslateNode(*Node.Left, Slot);
        if (!Left)
            return nullptr;
        TFilterExpr Right = TranslateNode(*Node.Right, Slot);
        const TFilterOperator Code = OperatorCode(Node);
        if (!Right || Code == fxNone)
            return nullptr;
        Result = TFilterNode::Binary(Code, std::move(Left), std::move(Right));
    }
    // Slots count down from the number of nodes, so the root ends at offset 0. For a root with two
    // leaves (three nodes), the left leaf gets slot 2 (offset 28), the right leaf slot 1 (offset
    // 14) and the root slot 0.
    --Slot;
    Node.NodeOffset = static_cast<int>(static_cast<std::size_t>(Slot) * NodeBytes);
    return Result;
}

TFilterExpr TFilterCompilation::Translate(TNode& Root)
{
    int Slot = Root.CountNodes();
    return TranslateNode(Root, Slot);
}

std::optional<std::vector<std::uint8_t>> TFilterCompilation::Compile(const std::string& Text)
{
    TNodePtr Root = Parse(Text);
    if (!Root)
        return std::nullopt;
    const int Count = Root->CountNodes();
    // The node limit is checked before translating, and the nesting limit after, on the translated
    // tree.
    if (Count > MaxFilterNodes)
        return std::nullopt;
    // An EConvertError raised by Constant is not caught here; it reaches the caller.
    TFilterExpr Tree = Translate(*Root);
    if (!Tree || Tree->Nesting() > MaxFilterNesting)
        return std::nullopt;
    std::vector<std::uint8_t> Blob;
    try {
        Blob = WriteFilterBlob(*Tree);
    } catch (const EDatabaseError&) {
        // More than the blob's 16-bit sizes hold.
        return std::nullopt;
    }
    return Blob;
}
