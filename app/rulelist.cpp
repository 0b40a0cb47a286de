// app/rulelist.cpp: a rule list read from, and its hits counted in, the settings window's grid.
#include "app/rulelist.h"

#include "controls/grid/advgrid.h"
#include "platform/rtl/strings.h"

#include <charconv>
#include <limits>

int TRuleList::RowCount() const
{
    return FGrid->RowCount();
}

const std::string& TRuleList::Cell(int Col, int Row) const
{
    return FGrid->CellText(Col, Row);
}

std::uint64_t TRuleList::Version() const
{
    return FGrid->ContentVersion();
}

void TRuleList::CountHit(int Row)
{
    // The white list has no delete column, so its hits come one column earlier.
    const int Col = FKind == TRuleKind::Except ? 4 : 5;
    const std::string Text = Trim(FGrid->Cells(Col, Row));
    std::int64_t Hits = 0;
    const char* First = Text.data();
    const char* Last = Text.data() + Text.size();
    const auto [End, Error] = std::from_chars(First, Last, Hits);
    if (End != Last || Text.empty())
        Hits = 0;
    else if (Error == std::errc::result_out_of_range)
        Hits = Text[0] == '-' ? 0 : std::numeric_limits<std::int64_t>::max();
    if (Hits < std::numeric_limits<std::int64_t>::max())
        ++Hits;
    FGrid->SetCells(Col, Row, std::to_string(Hits));
}
