// Any cell texts through the grid's text export, delimited, with or without quoting every value,
// read back by the advanced grid's CSV load: every cell and title comes back as it was (a
// title's '~' as a blank, line breaks as the grid keeps them).
#include "controls/grid/advgrid.h"
#include "dataaware/grid/wwexporttext.h"

#include "fuzz/fuzzinput.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Holds a reference to the stream, so the stream must outlive the sink.
class TFileSink : public TwwExportSink {
public:
    explicit TFileSink(std::ofstream& Out) : FOut(Out) {}
    void Write(const std::string& Text) override { FOut << Text; }

private:
    std::ofstream& FOut;
};

// The grid keeps every line break as CR LF.
std::string AsGridKeepsIt(const std::string& Text)
{
    // A CR LF pair counts as one break, and a lone CR or LF as one each: "a\rb\n\nc" becomes
    // "a\r\nb\r\n\r\nc".
    std::string Result;
    for (std::size_t I = 0; I < Text.size(); ++I) {
        if (Text[I] == '\r' || Text[I] == '\n') {
            if (Text[I] == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
            Result += "\r\n";
        } else
            Result += Text[I];
    }
    return Result;
}

// Picks a length from 0 to Longest, then takes that many input bytes; when the input runs out, the
// shortfall comes from In.
std::string Text(TByteReader& In, int Longest)
{
    std::string S;
    for (int N = In.Pick(0, Longest); N > 0; --N)
        S += static_cast<char>(In.Byte());
    return S;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    // The process id in the name keeps parallel fuzzing processes from sharing one file.
    static const std::string File = "/tmp/fuzz_gridexporttext_" + std::to_string(::getpid());
    TByteReader In(Data, Size);
    TwwExportSettings S;
    const char Delimiters[] = {',', ';', '\t', '|'};
    const char Delimiter = Delimiters[In.Pick(0, 3)];
    S.Delimiter = std::string(1, Delimiter);
    // The header row is always written, so row 0 of the grid holds the titles, and quoting of
    // every value is optional.
    S.Options = In.Pick(0, 1) != 0 ? TwwExportSaveOptions{esoShowHeader, esoDblQuoteFields}
                                   : TwwExportSaveOptions{esoShowHeader};
    const int Cols = In.Pick(1, 5);
    for (int C = 0; C < Cols; ++C) {
        TwwExportColumn Column;
        Column.Title = Text(In, 8);
        S.Columns.push_back(Column);
    }
    std::vector<std::vector<TwwExportCell>> Rows(static_cast<std::size_t>(In.Pick(0, 5)));
    for (auto& Row : Rows)
        for (int C = 0; C < Cols; ++C) {
            TwwExportCell Cell;
            Cell.Text = Text(In, 16);
            Row.push_back(Cell);
        }
    {
        // The scope closes the stream, so the whole export is on disk before the grid reads it.
        std::ofstream Out(File, std::ios::binary | std::ios::trunc);
        TFileSink Sink(Out);
        // The quoting callback uses the same options, delimiter and export type as the writer.
        TwwTextExportWriter Writer(S, [&S](const std::string& V) {
            return wwexport::QuoteText(V, S.Options, S.Delimiter, S.ExportType);
        });
        Writer.Begin(Sink);
        int Counter = 0;
        // Rows are numbered from 1, and End receives the number of rows written.
        for (const auto& Row : Rows)
            Writer.Row(Sink, ++Counter, Row);
        Writer.End(Sink, Counter);
    }
    TAdvStringGrid Grid(nullptr);
    // Without fixed cells, the header would not land in row 0.
    Grid.IncludeFixedCells = true;
    Grid.CSVDelimiter = Delimiter;
    Grid.LoadFromCSV(File);
    std::remove(File.c_str());
    // There is a header row plus one row per exported row, and the grid may keep more than that.
    Check(Grid.RowCount() >= static_cast<int>(Rows.size()) + 1);
    for (int C = 0; C < Cols; ++C) {
        std::string Title = S.Columns[static_cast<std::size_t>(C)].Title;
        for (char& Ch : Title)
            if (Ch == '~')
                Ch = ' ';
        // A title's '~' is expected back as a blank, and line breaks in the form the grid stores
        // them.
        Check(Grid.Cells(C, 0) == AsGridKeepsIt(Title));
        for (std::size_t R = 0; R < Rows.size(); ++R)
            Check(Grid.Cells(C, static_cast<int>(R) + 1) ==
                  AsGridKeepsIt(Rows[R][static_cast<std::size_t>(C)].Text));
    }
    return 0;
}
