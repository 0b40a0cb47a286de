// dataaware/base/wwfilternode.h: one node of a parsed filter expression, as the filter compiler
// builds it before turning it into the engine's filter program: a comparison, AND or OR, an
// arithmetic operator, or an operand (a field name or a constant, kept as the text read).
#pragma once

#include "platform/db/fieldtypes.h"

#include <cstdint>
#include <memory>
#include <string>

enum TNodeKind : std::uint8_t {
    nkComparison = 0,
    nkLogical = 1,
    nkArithmetic = 2,
    nkOperand = 3,
};

// How an operand is written to the engine: a field reference, or a constant of the type the
// field on the left of its operator has.
enum TLiteralType : std::uint8_t {
    ltField = 0,
    ltString = 1,
    ltDouble = 2,
    ltTimeStamp = 3,
    ltDate = 4,
    ltTime = 5,
    ltBoolean = 6,
    ltInteger = 7,
    ltBCD = 8,
    ltSmallint = 9,
    ltLargeint = 10,
};

// The literal type a constant compared with a field of Type is written as; ltField for a type
// no constant stands for.
TLiteralType LiteralTypeOf(TFieldType Type);

class TNode;
using TNodePtr = std::unique_ptr<TNode>;

// A node owns its children.
class TNode {
public:
    TNode(TNodeKind AKind, std::string AText);
    TNode(TNodeKind AKind, std::string AText, TNodePtr ALeft, TNodePtr ARight);

    TNodeKind Kind;
    TLiteralType LiteralType = ltField; // operands only
    int BCDPlaces = 0;                  // operands typed as BCD: the compared field's Size
    std::string Text;                   // the operator, or the operand as read (quotes kept)
    int NodeOffset = 0;                 // from the start of the node area, once written
    TNodePtr Left;
    TNodePtr Right;

    // This node and all below it.
    int CountNodes() const;
    // Fully parenthesised, for tests and messages: "((Qty > 5) AND (City = \"X\"))".
    std::string ToText() const;
};
