/*
 * Maps a field type to the literal type its constants are written as, builds nodes that take
 * ownership of their children, and walks a tree recursively to count it or print it.
 */
#include "dataaware/base/wwfilternode.h"

#include <utility>

// Currency becomes a double, AutoInc an integer, and Word a smallint. Any type not listed here
// falls to ltField.
TLiteralType LiteralTypeOf(TFieldType Type)
{
    switch (Type) {
    case ftString:
        return ltString;
    case ftFloat:
    case ftCurrency:
        return ltDouble;
    case ftDateTime:
        return ltTimeStamp;
    case ftDate:
        return ltDate;
    case ftTime:
        return ltTime;
    case ftBoolean:
        return ltBoolean;
    case ftInteger:
    case ftAutoInc:
        return ltInteger;
    case ftLargeint:
        return ltLargeint;
    case ftBCD:
        return ltBCD;
    case ftSmallint:
    case ftWord:
        return ltSmallint;
    default:
        return ltField;
    }
}

TNode::TNode(TNodeKind AKind, std::string AText) : Kind(AKind), Text(std::move(AText)) {}

TNode::TNode(TNodeKind AKind, std::string AText, TNodePtr ALeft, TNodePtr ARight)
    : Kind(AKind), Text(std::move(AText)), Left(std::move(ALeft)), Right(std::move(ARight))
{
}

int TNode::CountNodes() const
{
    return 1 + (Left ? Left->CountNodes() : 0) + (Right ? Right->CountNodes() : 0);
}

std::string TNode::ToText() const
{
    // An operand, or an operator missing a child, prints only its own text, so a partly built tree
    // can still be printed.
    if (Kind == nkOperand || !Left || !Right)
        return Text;
    return "(" + Left->ToText() + " " + Text + " " + Right->ToText() + ")";
}
