/*
 * Builds a spreadsheet file in memory as bytes: a fixed start record, a record holding the row and
 * column counts, one cell record per cell row by row, and a closing record. The limits are checked
 * first, and the whole sheet is built before SaveToStream writes it, so a sheet past the limits
 * leaves the stream untouched. Columns follow the same layout that ColumnCount counts.
 */
#include "chart/tools/seriesdataxls.h"

#include "chart/core/chartseries.h"
#include "chart/core/chartvaluelist.h"
#include "chart/tools/exportescape.h"
#include "chart/tools/teeexporttexts.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stream.h"
#include "platform/rtl/strings.h"

#include <cstdint>
#include <cstring>

namespace {

class TSheetWriter {
public:
    // Writes two bytes, low byte first, on any host: 300 gives 0x2C and then 0x01.
    void Word(int V)
    {
        FBytes += static_cast<char>(V & 0xFF);
        FBytes += static_cast<char>((V >> 8) & 0xFF);
    }
    void Raw(const std::string& Bytes) { FBytes += Bytes; }
    void CellHead(int Type, int Length, int Row, int Col)
    {
        Word(Type);
        Word(Length);
        Word(Row);
        Word(Col);
        // The Length word counts the bytes after it: row, column and these three zero bytes make
        // 7, which is the whole length of a blank cell.
        FBytes.append(3, '\0');
    }
    void Number(int Row, int Col, double Value)
    {
        // 15 is the 7 bytes of the head plus the 8 bytes of the double.
        CellHead(3, 15, Row, Col);
        std::uint64_t U = 0;
        std::memcpy(&U, &Value, sizeof U);
        // The double's bits are written low byte first.
        for (int I = 0; I < 8; ++I)
            FBytes += static_cast<char>((U >> (8 * I)) & 0xFF);
    }
    void Text(int Row, int Col, const std::string& Value)
    {
        // The text is cut to 255 bytes so that its size fits the single length byte below.
        const std::string Bytes = ExportEscape::CutToBytes(TextAsWindows1252(Value), 255);
        CellHead(4, 8 + static_cast<int>(Bytes.size()), Row, Col);
        FBytes += static_cast<char>(Bytes.size());
        FBytes += Bytes;
    }
    void Blank(int Row, int Col) { CellHead(1, 7, Row, Col); }
    std::string& Bytes() { return FBytes; }

private:
    std::string FBytes;
};

} // namespace

std::string TSeriesDataXLS::BuildSheet()
{
    PrepareFlags();
    const std::vector<TChartSeries*> All = ExportedSeries();
    // The header row counts against the row limit: 65535 points with a header make 65536 rows and
    // raise.
    const int Rows = RowCount() + (IncludeHeader ? 1 : 0);
    int Columns = IncludeIndex ? 1 : 0;
    for (TChartSeries* S : All)
        Columns += ColumnCount(S);
    if (Rows > XlsMaxRows)
        throw Exception("Too many rows for a spreadsheet: " + std::to_string(Rows) + " (at most " +
                        std::to_string(XlsMaxRows) + ")");
    if (Columns > XlsMaxColumns)
        throw Exception("Too many columns for a spreadsheet: " + std::to_string(Columns) +
                        " (at most " + std::to_string(XlsMaxColumns) + ")");

    TSheetWriter Out;
    Out.Raw(std::string("\x09\x08\x08\x00\x00\x00\x10\x00\x00\x00\x00\x00", 12));
    Out.Word(0x0200);
    Out.Word(10);
    Out.Word(0);
    Out.Word(Rows);
    Out.Word(0);
    Out.Word(Columns);
    Out.Word(0);

    if (IncludeHeader) {
        int Col = 0;
        if (IncludeIndex)
            Out.Text(0, Col++, TeeExportTexts::IndexHeader);
        for (TChartSeries* S : All) {
            if (HasLabelColumn())
                Out.Text(0, Col++, TeeExportTexts::TextHeader);
            if (HasPositionColumn())
                Out.Text(0, Col++, S->PositionValues()->Name());
            Out.Text(0, Col++, S->MainValues()->Name());
            for (TChartValueList* L : FurtherLists(S))
                Out.Text(0, Col++, L->Name());
        }
    }
    const int First = IncludeHeader ? 1 : 0;
    for (int R = 0; R < RowCount(); ++R) {
        const int Row = R + First;
        int Col = 0;
        if (IncludeIndex)
            Out.Number(Row, Col++, R);
        for (TChartSeries* S : All) {
            const std::vector<TChartValueList*> Further = FurtherLists(S);
            // A series past its last point still fills its columns: an empty text cell under the
            // label and blanks for the rest.
            if (R >= S->Count()) {
                if (HasLabelColumn())
                    Out.Text(Row, Col++, {});
                if (HasPositionColumn())
                    Out.Blank(Row, Col++);
                for (int C = 1 + static_cast<int>(Further.size()); C > 0; --C)
                    Out.Blank(Row, Col++);
                continue;
            }
            if (HasLabelColumn())
                Out.Text(Row, Col++, S->PointLabel(R));
            if (HasPositionColumn())
                Out.Number(Row, Col++, S->PositionValues()->Value(R));
            // A null point keeps its label and position but leaves its value cells blank.
            if (S->IsNull(R)) {
                for (int C = 1 + static_cast<int>(Further.size()); C > 0; --C)
                    Out.Blank(Row, Col++);
                continue;
            }
            Out.Number(Row, Col++, S->MainValues()->Value(R));
            for (TChartValueList* L : Further)
                Out.Number(Row, Col++, L->Value(R));
        }
    }
    Out.Raw(std::string("\x0A\x00\x00\x00", 4));
    // The buffer is moved out rather than copied.
    return std::move(Out.Bytes());
}

void TSeriesDataXLS::SaveToStream(TStream* Stream)
{
    const std::string Sheet = BuildSheet();
    Stream->WriteBuffer(Sheet.data(), static_cast<int64_t>(Sheet.size()));
}
