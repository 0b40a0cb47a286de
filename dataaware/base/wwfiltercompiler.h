// dataaware/base/wwfiltercompiler.h: one compilation of a filter expression ("Qty > 5 AND City =
// "X"") for a table: the tokenizer, the recursive-descent parser that reduces the symbols on a
// string stack and builds nodes on a node stack, and the translation of the tree into the
// engine's expression tree, every constant converted to the type of the field on its left. It
// knows the table only by its fields and the locale by its settings, and shows nothing: the
// caller reports a missing field.
#pragma once

#include "dataaware/base/wwfilternode.h"
#include "dataaware/base/wwfilterstacks.h"
#include "platform/db/fieldtypes.h"
#include "platform/db/filterexpr.h"
#include "platform/rtl/formatsettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A field of the table compiled for: its name, type and size (the decimals of a BCD field).
struct TFilterField {
    std::string Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
};

// Tokens are cut to this many bytes before they are compared or accepted.
constexpr std::size_t MaxFilterTokenLength = 64;

class TFilterCompilation {
public:
    TFilterCompilation(std::vector<TFilterField> Fields, const TFormatSettings& Settings);
    ~TFilterCompilation();
    TFilterCompilation(const TFilterCompilation&) = delete;
    TFilterCompilation& operator=(const TFilterCompilation&) = delete;

    // The whole compilation: the engine's filter blob, or nothing when the text does not parse,
    // names a field the table lacks, or makes a program the engine cannot hold. A constant that
    // does not convert to its field's type raises EConvertError.
    std::optional<std::vector<std::uint8_t>> Compile(const std::string& Text);

    // The steps, for the tests. Parse answers the root, or nil when the text does not parse.
    TNodePtr Parse(const std::string& Text);
    // The name on the left of an operator that no field has, from the last Parse (empty when
    // none); the caller warns with it.
    const std::string& MissingField() const { return FMissingField; }
    // The engine's tree for Root, each node's NodeOffset set to its place in the blob; nil when
    // an operand written as a field names none of the table's. Raises EConvertError for a
    // constant that does not convert.
    TFilterExpr Translate(TNode& Root);

    // The tokenizer over the remaining input: Peek answers the next token without taking it;
    // Accept takes Token when the input begins with it and pushes it on the string stack.
    void SetInput(const std::string& Text);
    std::string Peek();
    bool Accept(const std::string& Token);
    const std::string& Remaining() const { return FInput; }
    void SetLogicalFlag(bool Value) { FLogical = Value; }

private:
    bool Expression();
    bool Relation();
    bool Sum();
    bool Term();
    bool Primary();
    // Pops the right and the left node and pushes the operator node over them.
    bool BuildOperator(TNodeKind Kind, const std::string& Operator);
    const TFilterField* FindField(const std::string& Name) const;
    TFilterExpr TranslateNode(TNode& Node, int& Slot);
    TFilterExpr Constant(const TNode& Node) const;
    void ClearNodes();

    std::vector<TFilterField> FFields;
    const TFormatSettings& FSettings;
    std::string FInput;
    TStackStr FStrings;
    TStackPtr FNodes;
    bool FLogical = false;
    std::string FMissingField;
};
