// dataaware/dialogs/wwfilterwhereinsert.h: criteria lines put into a query's SQL text. The
// first WHERE, GROUP, HAVING, UNION, PLAN, ORDER or FOR outside parentheses decides where:
// after an existing condition (which is put in parentheses, so that an OR in it cannot take
// the criteria apart), before the clause that ends the FROM part, or at the end. No character
// of the text is lost or changed: the lines split keep every character.
#pragma once

#include <string>
#include <vector>

struct TwwWhereInsertion {
    std::vector<std::string> Lines;
    std::vector<bool> Inserted; // per line: added here rather than a piece of the text
};

// Criteria empty: the text unchanged.
TwwWhereInsertion InsertWhereLines(const std::vector<std::string>& SQL,
                                   const std::vector<std::string>& Criteria);
