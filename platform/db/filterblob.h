// platform/db/filterblob.h: the engine's filter blob, read into an expression tree and written
// from one. All integers little-endian:
//   header (10 bytes): version 1, total size, node count, node area start (10), literal pool
//   start (10 + 14 * node count), each 16 bits;
//   nodes (14 bytes each): node class and operator code (32 bits each), then three 16-bit words;
//   literal pool: names and values, offsets counted from its start.
// Node classes: 2 a binary operator (words: left and right operand node offsets, counted from the
// node area's start), 4 a field (field number, name offset; operator 13), 5 a constant (value
// type, value size, value offset; operator 14). This engine's own additions: class 2 with
// operator 32 (LIKE; its third word the escape character, 0 for none) or 33 (begins with);
// class 1 a unary operator (40 NOT, 41 IS NULL, 42 Upper, 43 Lower) whose first word is its
// operand's offset.
// Texts (names and string values) are UTF-8 with a closing zero; a text that is no valid UTF-8 is
// read as Windows-1252.
#pragma once

#include "platform/db/filterexpr.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Why a blob was refused.
enum TFilterBlobError {
    fbeNone,
    fbeTooShort,         // shorter than its header, or than the size it gives
    fbeBadVersion,       // a version other than 1
    fbeBadSize,          // total size and node count disagree with the areas
    fbeBadNodeStart,     // node area not at 10
    fbeBadLiteralStart,  // literal pool not right after the nodes
    fbeNoNodes,          // no node at all
    fbeBadNodeClass,     // a class other than 1, 2, 4, 5
    fbeBadOperator,      // an operator code its class does not have
    fbeBadNodeOffset,    // an operand offset off the node grid or outside the area
    fbeBadTreeShape,     // an operand at or before its parent, a node used twice or never
    fbeTooDeep,          // nested deeper than MaxFilterNesting
    fbeBadLiteralOffset, // a name or value outside the pool, or a name with no closing zero
    fbeBadValueType,     // a constant's value type unknown
    fbeBadValueSize,     // a value size its type does not have
    fbeBadValue,         // a value that is none (a date before year 1, a BCD that is no BCD)
};

// The engine's result code for a refused blob (DBIERR_INVALIDPARAM), and a text for each reason.
int FilterBlobErrorCode(TFilterBlobError Error);
std::string FilterBlobErrorText(TFilterBlobError Error);

// Reads a blob of at most Available bytes (its header gives its own size). On success Tree holds
// its expression; otherwise Tree is left empty and nothing outside the blob was read.
TFilterBlobError ReadFilterBlob(const void* Data, std::size_t Available, TFilterExpr& Tree);

// Writes a tree as the engine's filter compiler lays it out: post-order (left, right, node), each
// node in the slot before the one written last, so the root is in slot 0; field numbers count
// the field nodes from 1 in that order; texts cut at 255 characters (never inside one). Raises
// EDatabaseError for a tree a blob cannot hold (more than 65,535 bytes).
std::vector<std::uint8_t> WriteFilterBlob(const TFilterNode& Tree);
