// dataaware/dialogs/wwfiltervalue.h: the value language of a criterion. A value is read as
// tokens between blanks and tabs, a double-quoted phrase being one token without its quotes;
// from the second token on, the first "or" or "and" word (ignoring case) makes the whole value
// alternatives or a conjunction of sub-values; a sub-value equal to the null word stands for
// an empty field. A one-character word also splits text written without blanks.
#pragma once

#include "dataaware/dialogs/wwfilterinfo.h"

#include <string>
#include <vector>

// The word that splits Value (OrChar or AndChar as the words spell it), empty for a single
// sub-value; IsOr tells which.
std::string FindValueOperator(const std::string& Value, const TwwValueWords& Words, bool& IsOr);
// The next sub-value from Position (0 at the start): the tokens up to the next Operator token
// joined by single blanks. Position becomes -1 after the last.
std::string NextValuePart(const std::string& Value, const std::string& Operator, int& Position);

// A value read whole: its sub-values in order (empty ones where two words meet) and its mode.
struct TwwValueParts {
    bool Alternatives = false; // any sub-value may match; else all must
    std::vector<std::string> Parts;
};
TwwValueParts SplitFilterValue(const std::string& Value, const TwwValueWords& Words);
bool IsNullValueWord(const std::string& Part, const TwwValueWords& Words);
