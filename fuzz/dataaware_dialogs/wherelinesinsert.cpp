// Criteria lines put into any SQL text: the insertion ends, and the text around it is
// unchanged (the lines that are not inserted ones, joined, are the text joined).
#include "dataaware/dialogs/wwfilterwhereinsert.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 1 || Size > 4096)
        return 0;
    const std::string Text = InputText(Data + 1, Size - 1);
    std::vector<std::string> SQL;
    std::size_t Start = 0;
    for (;;) {
        const std::size_t End = Text.find('\n', Start);
        SQL.push_back(
            Text.substr(Start, End == std::string::npos ? std::string::npos : End - Start));
        if (End == std::string::npos)
            break;
        Start = End + 1;
    }
    const std::vector<std::string> Criteria =
        Data[0] & 1 ? std::vector<std::string>{}
                    : std::vector<std::string>{"(Qty=5)", " and", "(x)"};
    const TwwWhereInsertion Result = InsertWhereLines(SQL, Criteria);
    Check(Result.Lines.size() == Result.Inserted.size());
    std::string Before, After;
    for (const std::string& Line : SQL)
        Before += Line;
    std::size_t Added = 0;
    for (std::size_t I = 0; I < Result.Lines.size(); ++I) {
        if (Result.Inserted[I])
            ++Added;
        else
            After += Result.Lines[I];
    }
    Check(Before == After);
    if (Criteria.empty())
        Check(Added == 0 && Result.Lines == SQL);
    else
        Check(Added >= Criteria.size() + 1);
    return 0;
}
