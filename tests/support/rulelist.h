// tests/support/rulelist.h: the rule lists' grid text files (docs/settings.md) as tests and
// benchmarks seed them and read back the cells the program saved.
#pragma once

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// A rule list of Columns columns: the count line, one width line per column, then the cells of
// Rows (row 0 the headings) that are not empty, in row order.
inline std::string RuleListText(int Columns, const std::vector<std::vector<std::string>>& Rows)
{
    std::string Text = std::to_string(Columns) + "," + std::to_string(Rows.size()) + "\r\n";
    for (int Column = 0; Column < Columns; ++Column)
        Text += "cw " + std::to_string(Column) + ",60\r\n";
    for (std::size_t Row = 0; Row < Rows.size(); ++Row)
        for (std::size_t Column = 0; Column < Rows[Row].size(); ++Column)
            if (!Rows[Row][Column].empty())
                Text += std::to_string(Column) + "," + std::to_string(Row) + "," +
                        Rows[Row][Column] + "\r\n";
    return Text;
}

// The cells of a rule list's text by (column, row).
inline std::map<std::pair<int, int>, std::string> RuleListCells(const std::string& List)
{
    std::map<std::pair<int, int>, std::string> Cells;
    std::istringstream Lines(List);
    for (std::string Line; std::getline(Lines, Line);) {
        if (!Line.empty() && Line.back() == '\r')
            Line.pop_back();
        const auto First = Line.find(',');
        const auto Second = First == std::string::npos ? First : Line.find(',', First + 1);
        if (Second == std::string::npos || Line.rfind("cw ", 0) == 0)
            continue;
        Cells[{std::atoi(Line.c_str()), std::atoi(Line.c_str() + First + 1)}] =
            Line.substr(Second + 1);
    }
    return Cells;
}

} // namespace TestSupport
