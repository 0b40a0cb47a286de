// platform/db/filterexpr.h: the expression tree of a record filter. Filter texts and the engine's
// filter blobs both read into it, and one evaluator serves both: as an SQLite WHERE condition
// (filtersql.h) or against one record's values. A field is referred to by its name; the number a
// blob gives it only counts the field nodes.
#pragma once

#include "platform/db/fieldtypes.h"
#include "platform/rtl/sets.h"
#include "platform/rtl/variant.h"

#include <memory>
#include <string>

// How a filter compares texts: foCaseInsensitive folds both sides as AnsiUpperCase does;
// foNoPartialCompare reads a trailing "*" of a text constant as itself rather than as "begins
// with".
enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = TSet<TFilterOption>;

enum TFilterNodeKind {
    fnBinary,   // Left Operator Right
    fnUnary,    // Operator Left
    fnField,    // FieldName
    fnConstant, // Value of ValueType
};

// The operators. The codes up to 19 are those of the filter blob's operator nodes; the rest are
// this engine's own (written to a blob as filterblob.h says).
enum TFilterOperator : int {
    fxNone = 0,
    fxEQ = 3,
    fxNE = 4,
    fxGT = 5,
    fxLT = 6,
    fxGE = 7,
    fxLE = 8,
    fxAND = 10,
    fxOR = 11,
    fxField = 13,
    fxConstant = 14,
    fxADD = 16,
    fxSUB = 17,
    fxMUL = 18,
    fxDIV = 19,
    // Binary: Left LIKE Right (a pattern with "%" and "_", case-sensitive), with the node's
    // LikeEscape before a character that stands for itself.
    fxLIKE = 32,
    // Binary: Left begins with Right (a text), what "abc*" means.
    fxPARTIAL = 33,
    // Unary.
    fxNOT = 40,
    fxISNULL = 41,
    fxUPPER = 42,
    fxLOWER = 43,
};

// The value types of constants, with the filter blob's codes.
enum TFilterValueType : int {
    fvNone = 0,
    fvString = 1,     // std::string, UTF-8
    fvDate = 2,       // TDateTime of a whole day
    fvBoolean = 4,    // bool
    fvSmallint = 5,   // 16-bit
    fvInteger = 6,    // 32-bit
    fvDouble = 7,     // double
    fvBCD = 8,        // double, with BCDPlaces decimals
    fvTime = 10,      // TDateTime below one day
    fvTimeStamp = 11, // TDateTime
    fvLargeint = 18   // 64-bit
};

struct TFilterNode;
using TFilterExpr = std::unique_ptr<TFilterNode>;

struct TFilterNode {
    TFilterNodeKind Kind = fnConstant;
    TFilterOperator Operator = fxConstant;
    TFilterExpr Left;  // binary and unary nodes
    TFilterExpr Right; // binary nodes
    // Field nodes: the name, and the number a blob gave it (0 when made otherwise).
    std::string FieldName;
    int FieldNumber = 0;
    // Constant nodes.
    TFilterValueType ValueType = fvNone;
    Variant Value;
    int BCDPlaces = 0;
    // LIKE nodes: the character that makes the next one in the pattern literal ("ESCAPE '\\'"),
    // 0 for none.
    char32_t LikeEscape = 0;

    static TFilterExpr Binary(TFilterOperator Operator, TFilterExpr Left, TFilterExpr Right);
    static TFilterExpr Unary(TFilterOperator Operator, TFilterExpr Operand);
    static TFilterExpr Field(const std::string& Name);
    // Value converted to the type's own kind (bool, int, double, TDateTime, string).
    static TFilterExpr Constant(TFilterValueType Type, const Variant& Value, int BCDPlaces = 0);

    // This node and all below it.
    int CountNodes() const;
    // How deep the expression nests, as SQL text nests it: 1 for a leaf, one more for each
    // operand in parentheses; a run of one kind (a AND b AND c, a + b - c) nests once.
    int Nesting() const;
    TFilterExpr Clone() const;
    // A readable form, fully parenthesised ("(([Name] = 'A') AND (NOT ([Qty] IS NULL)))"), for
    // tests and messages; two trees with the same text mean the same.
    std::string ToText() const;
};

bool IsComparisonOperator(TFilterOperator Operator); // = <> > < >= <=
bool IsArithmeticOperator(TFilterOperator Operator); // + - * /
bool IsBinaryOperator(TFilterOperator Operator);     // the above, AND, OR, LIKE, partial
bool IsUnaryOperator(TFilterOperator Operator);      // NOT, IS NULL, Upper, Lower
// "=", "AND", "LIKE", "NOT", "Upper"...
std::string FilterOperatorText(TFilterOperator Operator);
// The value type a constant compared with a field of Type is written as: fvString for
// ftString, fvDouble for ftFloat and ftCurrency ...; fvNone for a type no constant stands for.
TFilterValueType FilterValueTypeOf(TFieldType Type);

// Whether Left, the left operand of a node of Operator, continues a run of the same kind: AND
// after AND, OR after OR, + or - after + or -, * or / after * or /.
bool ContinuesRun(TFilterOperator Operator, const TFilterNode& Left);

// The deepest nesting the readers build: deeper texts and blobs are refused, so that the SQL
// form stays within what SQLite's parser takes. Runs of one kind are as long as wanted, up to
// MaxFilterNodes nodes in all.
constexpr int MaxFilterNesting = 20;
constexpr int MaxFilterNodes = (0xFFFF - 10) / 14; // what a blob holds
