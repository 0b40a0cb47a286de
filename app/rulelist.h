// app/rulelist.h: one of the spam settings' four rule lists as the rule engine and the main
// window's commands see it. The rules live in the settings window's grids: the user edits them
// there and the rule files are written from them, so this is a view of a grid, not a copy, and
// its readers need not know the grid.
#pragma once

#include <cstdint>
#include <string>

class TAdvStringGrid;

enum class TRuleKind { Subject, Header, From, Except };

class TRuleList {
public:
    TRuleList(TAdvStringGrid* Grid, TRuleKind Kind) : FGrid(Grid), FKind(Kind) {}

    TRuleKind Kind() const { return FKind; }
    // Row 0 holds the headings; the rules are rows 1 to RowCount() - 1.
    int RowCount() const;
    const std::string& Cell(int Col, int Row) const;
    // Changes with every edit, to a value no list had before: a reader that copied the rows may
    // keep its copy as long as this stays the same.
    std::uint64_t Version() const;
    // One more hit in the hits column of the rule in Row; a count that is not a number starts
    // again from 1, and the count stops at the largest it can hold.
    void CountHit(int Row);

private:
    TAdvStringGrid* FGrid;
    TRuleKind FKind;
};
