/*
 * Builds, copies, measures and prints filter expression trees. The static factories make one node
 * of each kind and take ownership of the operands passed in. CountNodes, Nesting, Clone and ToText
 * each recurse through Left and Right, so their stack depth follows the tree's depth. Nesting asks
 * ContinuesRun, and through it the file-local RunGroup, whether a left operand extends a run of
 * one kind, which then costs no extra level. The remaining free functions classify operators by
 * code range, name them, and map field types to constant value types.
 */
#include "platform/db/filterexpr.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cstdio>

TFilterExpr TFilterNode::Binary(TFilterOperator Operator, TFilterExpr Left, TFilterExpr Right)
{
    auto Node = std::make_unique<TFilterNode>();
    Node->Kind = fnBinary;
    Node->Operator = Operator;
    Node->Left = std::move(Left);
    Node->Right = std::move(Right);
    return Node;
}

TFilterExpr TFilterNode::Unary(TFilterOperator Operator, TFilterExpr Operand)
{
    auto Node = std::make_unique<TFilterNode>();
    Node->Kind = fnUnary;
    Node->Operator = Operator;
    Node->Left = std::move(Operand);
    return Node;
}

TFilterExpr TFilterNode::Field(const std::string& Name)
{
    auto Node = std::make_unique<TFilterNode>();
    Node->Kind = fnField;
    Node->Operator = fxField;
    Node->FieldName = Name;
    return Node;
}

// The value is converted to the type's own kind, so later readers can call the matching As...
// accessor. BCDPlaces is kept only for fvBCD and is zero for every other type. For fvNone the
// variant is stored exactly as given.
TFilterExpr TFilterNode::Constant(TFilterValueType Type, const Variant& Value, int BCDPlaces)
{
    auto Node = std::make_unique<TFilterNode>();
    Node->Kind = fnConstant;
    Node->Operator = fxConstant;
    Node->ValueType = Type;
    Node->BCDPlaces = Type == fvBCD ? BCDPlaces : 0;
    switch (Type) {
    case fvString:
        Node->Value = Value.AsString();
        break;
    case fvBoolean:
        Node->Value = Value.AsBoolean();
        break;
    case fvSmallint:
    case fvInteger:
        Node->Value = Value.AsInteger();
        break;
    case fvLargeint:
        Node->Value = static_cast<long long>(Value.AsInt64());
        break;
    case fvDouble:
    case fvBCD:
        Node->Value = Value.AsDouble();
        break;
    case fvDate:
    case fvTime:
    case fvTimeStamp:
        Node->Value = Variant::FromDateTime(Value.AsDateTime());
        break;
    case fvNone:
        Node->Value = Value;
        break;
    }
    return Node;
}

// Counts this node plus every node reachable through Left and Right, so a leaf counts 1 and a
// binary node over two leaves counts 3.
int TFilterNode::CountNodes() const
{
    return 1 + (Left ? Left->CountNodes() : 0) + (Right ? Right->CountNodes() : 0);
}

// Worked example for ((a AND b) AND c). The inner AND has leaf operands, neither continuing a run,
// so it gives max(1+1, 1+1) = 2. The root's left operand continues the AND run and adds 0, giving
// 2; its right operand c gives 1+1 = 2. The whole expression is therefore 2, the same as a AND b
// alone.
int TFilterNode::Nesting() const
{
    int Result = 1;
    if (Left)
        Result = std::max(Result, Left->Nesting() + (ContinuesRun(Operator, *Left) ? 0 : 1));
    // A right operand always counts one level deeper, because only a left operand can continue a
    // run without parentheses: a - (b - c) needs them.
    if (Right)
        Result = std::max(Result, Right->Nesting() + 1);
    return Result;
}

namespace {

// Operators that share a group can be chained without parentheses. Addition and subtraction share
// one group, and multiplication and division share another. Zero means the operator starts no run
// at all, which covers comparisons, LIKE and the unary operators.
int RunGroup(TFilterOperator Operator)
{
    switch (Operator) {
    case fxAND:
        return 1;
    case fxOR:
        return 2;
    case fxADD:
    case fxSUB:
        return 3;
    case fxMUL:
    case fxDIV:
        return 4;
    default:
        return 0;
    }
}

} // namespace

// Only a binary left operand can continue a run. A field or constant never does, even under AND.
bool ContinuesRun(TFilterOperator Operator, const TFilterNode& Left)
{
    int Group = RunGroup(Operator);
    return Group != 0 && Left.Kind == fnBinary && RunGroup(Left.Operator) == Group;
}

// Makes a deep copy: each child is cloned recursively, so the copy shares no nodes with the
// original.
TFilterExpr TFilterNode::Clone() const
{
    auto Node = std::make_unique<TFilterNode>();
    Node->Kind = Kind;
    Node->Operator = Operator;
    Node->Left = Left ? Left->Clone() : nullptr;
    Node->Right = Right ? Right->Clone() : nullptr;
    Node->FieldName = FieldName;
    Node->FieldNumber = FieldNumber;
    Node->ValueType = ValueType;
    Node->Value = Value;
    Node->BCDPlaces = BCDPlaces;
    Node->LikeEscape = LikeEscape;
    return Node;
}

namespace {

// Doubles are printed with 17 significant digits, so two distinct values never print alike. BCD
// constants also show their decimal places. Dates, times and timestamps print in fixed ISO-style
// forms, and an untyped constant prints as "?".
std::string ConstantText(const TFilterNode& Node)
{
    char Buffer[64];
    switch (Node.ValueType) {
    case fvString:
        return QuotedStr(Node.Value.AsString());
    case fvBoolean:
        return Node.Value.AsBoolean() ? "TRUE" : "FALSE";
    case fvSmallint:
    case fvInteger:
        return std::to_string(Node.Value.AsInteger());
    case fvLargeint:
        return std::to_string(static_cast<long long>(Node.Value.AsInt64()));
    case fvDouble:
        std::snprintf(Buffer, sizeof Buffer, "%.17g", Node.Value.AsDouble());
        return Buffer;
    case fvBCD:
        std::snprintf(Buffer, sizeof Buffer, "BCD(%.17g,%d)", Node.Value.AsDouble(),
                      Node.BCDPlaces);
        return Buffer;
    case fvDate:
        return "DATE '" + FormatDateTime("yyyy-mm-dd", Node.Value.AsDateTime()) + "'";
    case fvTime:
        return "TIME '" + FormatDateTime("hh:nn:ss.zzz", Node.Value.AsDateTime()) + "'";
    case fvTimeStamp:
        return "TIMESTAMP '" + FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", Node.Value.AsDateTime()) +
               "'";
    case fvNone:
        break;
    }
    return "?";
}

} // namespace

// A missing operand prints as "?" rather than failing. IS NULL is written after its operand, Upper
// and Lower as calls, and NOT and any other unary operator in prefix form.
std::string TFilterNode::ToText() const
{
    switch (Kind) {
    case fnField:
        return "[" + FieldName + "]";
    case fnConstant:
        return ConstantText(*this);
    case fnUnary: {
        std::string Operand = Left ? Left->ToText() : "?";
        switch (Operator) {
        case fxISNULL:
            return "(" + Operand + " IS NULL)";
        case fxUPPER:
            return "Upper(" + Operand + ")";
        case fxLOWER:
            return "Lower(" + Operand + ")";
        default:
            return "(" + FilterOperatorText(Operator) + " " + Operand + ")";
        }
    }
    case fnBinary: {
        std::string Escape;
        // An escape clause appears only on LIKE nodes with a nonzero escape. The character is
        // encoded as UTF-8 and then quoted.
        if (Operator == fxLIKE && LikeEscape != 0) {
            std::string Character;
            AppendUtf8(Character, LikeEscape);
            Escape = " ESCAPE " + QuotedStr(Character);
        }
        return "(" + (Left ? Left->ToText() : "?") + " " + FilterOperatorText(Operator) + " " +
               (Right ? Right->ToText() : "?") + Escape + ")";
    }
    }
    return "?";
}

// These tests rely on the enum's codes forming contiguous ranges: 3 to 8 for comparisons, 16 to 19
// for arithmetic, and 40 to 43 for unary operators.
bool IsComparisonOperator(TFilterOperator Operator)
{
    return Operator >= fxEQ && Operator <= fxLE;
}

bool IsArithmeticOperator(TFilterOperator Operator)
{
    return Operator >= fxADD && Operator <= fxDIV;
}

bool IsBinaryOperator(TFilterOperator Operator)
{
    return IsComparisonOperator(Operator) || IsArithmeticOperator(Operator) || Operator == fxAND ||
           Operator == fxOR || Operator == fxLIKE || Operator == fxPARTIAL;
}

bool IsUnaryOperator(TFilterOperator Operator)
{
    return Operator >= fxNOT && Operator <= fxLOWER;
}

std::string FilterOperatorText(TFilterOperator Operator)
{
    switch (Operator) {
    case fxEQ:
        return "=";
    case fxNE:
        return "<>";
    case fxGT:
        return ">";
    case fxLT:
        return "<";
    case fxGE:
        return ">=";
    case fxLE:
        return "<=";
    case fxAND:
        return "AND";
    case fxOR:
        return "OR";
    case fxADD:
        return "+";
    case fxSUB:
        return "-";
    case fxMUL:
        return "*";
    case fxDIV:
        return "/";
    case fxLIKE:
        return "LIKE";
    case fxPARTIAL:
        return "BEGINS";
    case fxNOT:
        return "NOT";
    case fxISNULL:
        return "IS NULL";
    case fxUPPER:
        return "Upper";
    case fxLOWER:
        return "Lower";
    case fxField:
        return "FIELD";
    case fxConstant:
        return "CONSTANT";
    case fxNone:
        break;
    }
    return "?";
}

// Any field type not listed gives fvNone, which means no constant can stand for it. ftWord and
// ftSmallint share fvSmallint, and ftAutoInc is treated as ftInteger.
TFilterValueType FilterValueTypeOf(TFieldType Type)
{
    switch (Type) {
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftMemo:
        return fvString;
    case ftFloat:
    case ftCurrency:
        return fvDouble;
    case ftDateTime:
        return fvTimeStamp;
    case ftDate:
        return fvDate;
    case ftTime:
        return fvTime;
    case ftBoolean:
        return fvBoolean;
    case ftInteger:
    case ftAutoInc:
        return fvInteger;
    case ftLargeint:
        return fvLargeint;
    case ftBCD:
        return fvBCD;
    case ftSmallint:
    case ftWord:
        return fvSmallint;
    default:
        return fvNone;
    }
}
