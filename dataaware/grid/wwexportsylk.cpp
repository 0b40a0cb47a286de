// dataaware/grid/wwexportsylk.cpp: the SYLK spreadsheet.
#include "dataaware/grid/wwexportsylk.h"

#include "dataaware/base/wwfieldlists.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace wwexport {

std::string SylkString(const std::string& Text)
{
    // "\r\n" pairs are replaced before lone '\r' and '\n', so a Windows line break becomes one
    // blank, not two.
    std::string Flat = StringReplace(Text, "\r\n", " ", rfReplaceAll);
    std::replace(Flat.begin(), Flat.end(), '\r', ' ');
    std::replace(Flat.begin(), Flat.end(), '\n', ' ');
    // SYLK files are read as Windows-1252.
    Flat = TextAsWindows1252(wwcommon::CutToCharacters(Flat, 255));
    return "\"" + StringReplace(Flat, ";", ";;", rfReplaceAll) + "\"";
}

std::string SylkNumber(double Value)
{
    char Text[64];
    // std::to_chars without a format gives the shortest text that reads back as the same double,
    // always with '.' whatever the locale: 0.1 gives "0.1", 1e20 gives "1e+20". A double's
    // shortest form fits easily in 64 bytes.
    const auto Done = std::to_chars(Text, Text + sizeof Text, Value);
    return std::string(Text, Done.ptr);
}

} // namespace wwexport

namespace {

using wwexport::SylkNumber;
using wwexport::SylkString;

const char* const SylkLineEnd = "\r\n";

// Any alignment other than right or centre gives "L".
std::string AlignLetter(TAlignment Alignment)
{
    switch (Alignment) {
    case taRightJustify:
        return "R";
    case taCenter:
        return "C";
    default:
        return "L";
    }
}

// The size is written times 20, so 10 points gives M200. The style letters follow one ";S", so
// bold italic gives ";SBI" and a plain font has no S part. Fonts whose records match share one
// index.
std::string FontRecord(const TwwExportFont& Font)
{
    std::string R = "P;F" + TextAsWindows1252(Font.Name) + ";M" + std::to_string(Font.Size * 20);
    bool Any = false;
    auto Add = [&](TFontStyle Style, char Letter) {
        if (!Font.Style.Contains(Style))
            return;
        R += Any ? std::string(1, Letter) : std::string(";S") + Letter;
        Any = true;
    };
    Add(fsBold, 'B');
    Add(fsItalic, 'I');
    Add(fsUnderline, 'U');
    Add(fsStrikeOut, 'S');
    return R;
}

// Columns of these types carry a number format (the P index) on their cells and are written as
// numbers.
bool IsFormatted(TFieldType Type)
{
    return Type == ftFloat || Type == ftCurrency || Type == ftBCD || Type == ftDate ||
           Type == ftTime || Type == ftDateTime;
}

bool IsInteger(TFieldType Type)
{
    return Type == ftSmallint || Type == ftInteger || Type == ftWord || Type == ftLargeint ||
           Type == ftAutoInc;
}

} // namespace

// An integer cell: a number, or with esoAddControls what a named control shows for it (the
// mapped display of a combo box, the state's text of a check box, the radio group's caption).
std::string TwwSylkExportWriter::IntegerValue(const TwwExportControl& Control,
                                              const TwwExportCell& Cell) const
{
    if (FSettings.Has(esoAddControls)) {
        switch (Control.Kind) {
        case TwwExportControl::ComboBox:
            // A combo box without a map list falls through to the plain number, as does any
            // control kind not listed.
            if (Control.MapList)
                return SylkString(Cell.Text);
            break;
        case TwwExportControl::NamedCheckBox:
            // Only an integer of exactly 1 counts as checked; any other value shows the unchecked
            // text.
            return SylkString(Cell.Integer == 1 ? Control.DisplayChecked
                                                : Control.DisplayUnchecked);
        case TwwExportControl::RadioGroup:
            return SylkString(Cell.Text);
        default:
            break;
        }
    }
    return std::to_string(Cell.Integer);
}

TwwSylkExportWriter::TwwSylkExportWriter(const TwwExportSettings& Settings)
    : TwwExportWriter(Settings)
{
}

// Fonts are compared by their record text. An index is the record's position in FFonts, and the
// first font registered is 0.
int TwwSylkExportWriter::FontIndex(const TwwExportFont& Font)
{
    const std::string Record = FontRecord(Font);
    const auto Found = std::find(FFonts.begin(), FFonts.end(), Record);
    if (Found != FFonts.end())
        return static_cast<int>(Found - FFonts.begin());
    FFonts.push_back(Record);
    return static_cast<int>(FFonts.size()) - 1;
}

void TwwSylkExportWriter::Begin(TwwExportSink& /*Out*/)
{
    const TwwExportSettings& S = FSettings;
    // Begin writes nothing to Out. Everything is built in FText until End.
    FText = "ID;PRavo 3000;N;E\r\n";
    // Format 0 is "General", and each distinct SylkFormat of any column, exported or not, gets the
    // next index. Formats "0.00", "General", "0.00" give FFormats {General, 0.00} and column
    // indices 1, 0, 1.
    FFormats = {"General"};
    for (const TwwExportColumn& C : S.Columns) {
        auto Found = std::find(FFormats.begin(), FFormats.end(), C.SylkFormat);
        if (Found == FFormats.end())
            Found = FFormats.insert(FFormats.end(), C.SylkFormat);
        FFormatOfColumn.push_back(static_cast<int>(Found - FFormats.begin()));
    }
    for (const std::string& Format : FFormats)
        FText += "P;P" + Format + SylkLineEnd;
    // The title font is registered first as index 0, and the grid font second, as 1 unless it
    // equals the title font; Row relies on this for the record-number cell (M0 or M1).
    FontIndex(S.TitleFont);
    FontIndex(S.Font);
    // X counts every column, exported or not, plus the record-number column. Y is left empty here,
    // and End finds "B;Y;" to fill it in.
    FText += "B;Y;X" + std::to_string(static_cast<int>(S.Columns.size()) + S.RecordNoColumns()) +
             SylkLineEnd;
    FText += "F;G;M255\r\n";
    int K = 0;
    if (S.Has(esoShowRecordNo)) {
        // The record-number column is column 1, 10 wide. Exported columns then follow from 1 or 2,
        // taking FieldDisplayWidth under esoBestColFit.
        FText += "F;W1 1 10\r\n";
        K = 1;
    }
    for (const TwwExportColumn& C : S.Columns)
        if (C.Exported) {
            ++K;
            const int Width = S.Has(esoBestColFit) ? C.FieldDisplayWidth : C.DisplayWidth;
            FText += "F;W" + std::to_string(K) + " " + std::to_string(K) + " " +
                     std::to_string(Width) + SylkLineEnd;
        }
    if (S.Has(esoShowHeader))
        TitleRows();
}

void TwwSylkExportWriter::TitleRows()
{
    const TwwExportSettings& S = FSettings;
    // With four title lines H is 2: row 1 holds a group's first name part, row 2 its second part
    // with a bottom border, and rows 3 and 4 hold the column title's parts 1 and 2 (part Y - H).
    // Ungrouped columns use title parts 1 to 4.
    const int Lines = std::max(S.TitleLines, 1);
    const int H = Lines / 2;
    const int Offset = S.RecordNoColumns();
    auto Text = [](const std::string& Line) { return "C;K" + SylkString(Line) + SylkLineEnd; };
    for (int Y = 1; Y <= Lines; ++Y) {
        int X = Offset;
        if (S.Has(esoShowRecordNo)) {
            // The record-number column has "#" on row 1 with a top border, and only an empty
            // framed cell on later title rows.
            if (Y == 1)
                FText += std::string("F;SLRTM0;FG0C;Y1;X1\r\n") + "C;K\"#\"\r\n";
            else
                FText += "F;SLRBM0;FG0C;Y" + std::to_string(Y) + ";X1\r\n";
        }
        for (int I = 0; I < static_cast<int>(S.Columns.size()); ++I) {
            const TwwExportColumn& C = S.Columns[static_cast<std::size_t>(I)];
            if (!C.Exported)
                continue;
            const int Font = FontIndex(C.TitleFont);
            const std::string Align = AlignLetter(C.TitleAlignment);
            const bool Grouped = !C.GroupName.empty();
            int First = I, Count = 1;
            if (Grouped)
                S.GroupRun(I, First, Count);
            // The other exported columns of the group: empty cells carrying the frame.
            auto GroupRest = [&](const std::string& Style) {
                // The first exported column of the range is skipped, because its caption has
                // already been written. Each later exported column gets an empty cell, and X
                // advances by one for each.
                bool Head = true;
                for (int P = First; P < First + Count; ++P) {
                    if (!S.Columns[static_cast<std::size_t>(P)].Exported)
                        continue;
                    if (Head) {
                        Head = false;
                        continue;
                    }
                    FText += Style + std::to_string(P + 1 + Offset) + SylkLineEnd + "C;K\"\"\r\n";
                    ++X;
                }
            };
            if (Grouped && Y == 1 && S.ExportedIn(First, Count) > 0) {
                FText += "F;SLTM0;FG0C;Y1;X" + std::to_string(X + 1) + SylkLineEnd +
                         Text(wwexport::TitlePart(C.GroupName, 1));
                ++X;
                GroupRest("F;STM0;FG0C;X");
                I = First + Count - 1;
                continue;
            }
            if (Grouped && Y >= 2 && Y <= H) {
                // Rows 2 to H carry the group name's further parts, and the last of them (Y == H)
                // gets the bottom border.
                const std::string B = Y >= H ? "B" : "";
                FText += "F;SL" + B + "M0;FG0C;Y" + std::to_string(Y) + ";X" +
                         std::to_string(X + 1) + SylkLineEnd +
                         Text(wwexport::TitlePart(C.GroupName, Y));
                ++X;
                GroupRest("F;S" + B + "M0;FG0C;X");
                I = First + Count - 1;
                continue;
            }
            std::string Line;
            std::string Style = "F;SLR";
            // A grouped column's title starts at row H + 1, where Y - 2 < H holds, so that row
            // gets the top border. An ungrouped title starts at row 1.
            if (Grouped) {
                if (Y - 2 < H)
                    Style += "T";
                Line = wwexport::TitlePart(C.Title, Y - H);
            } else {
                if (Y == 1)
                    Style += "T";
                Line = wwexport::TitlePart(C.Title, Y);
            }
            if (Y == Lines)
                Style += "B";
            FText += Style + "M" + std::to_string(Font) + ";FG0" + Align + ";Y" +
                     std::to_string(Y) + ";X" + std::to_string(X + 1) + SylkLineEnd;
            // A title part that is empty gets its format record but no C record.
            if (!Line.empty())
                FText += Text(Line);
            ++X;
        }
    }
    FText += SylkLineEnd;
}

void TwwSylkExportWriter::Row(TwwExportSink& /*Out*/, int Counter,
                              const std::vector<TwwExportCell>& Cells)
{
    const TwwExportSettings& S = FSettings;
    // Record rows start below the title rows: Counter 1 with two title lines gives Y 3.
    const int Y = Counter + (S.Has(esoShowHeader) ? std::max(S.TitleLines, 1) : 0);
    const std::string At = ";Y" + std::to_string(Y) + ";X";
    int X = 0;
    if (S.Has(esoShowRecordNo)) {
        const bool Same = S.TitleFont == S.Font;
        // M0 is used when the grid font equals the title font, since both then share record 0;
        // otherwise M1 is the grid font registered second in Begin.
        FText += std::string(Same ? "F;SLRTBM0;FG0L" : "F;SLRTBM1;FG0L") + At + "1\r\n" + "C;K" +
                 std::to_string(Counter) + SylkLineEnd;
        X = 1;
    }
    // Cells are matched to columns by position, up to the shorter of the two lists. X counts only
    // exported columns, after the record-number column.
    for (std::size_t I = 0; I < S.Columns.size() && I < Cells.size(); ++I) {
        const TwwExportColumn& C = S.Columns[I];
        if (!C.Exported)
            continue;
        const TwwExportCell& Cell = Cells[I];
        ++X;
        const int Font = FontIndex(Cell.Font);
        const std::string Style = "SLTRBM" + std::to_string(Font) + ";FG0" +
                                  AlignLetter(C.Alignment) + At + std::to_string(X) + SylkLineEnd;
        if (IsFormatted(C.DataType))
            FText += "F;P" + std::to_string(FFormatOfColumn[I]) + ";" + Style;
        else
            FText += "F;" + Style;
        std::string Value;
        // The first matching case wins: null, then text kept as stored, then integers, booleans,
        // dates and times. With Number 45000.75, a date gives "45000" and a time gives "0.75".
        if (Cell.Null)
            Value = "\"\"";
        else if (Cell.AsStored)
            Value = SylkString(Cell.Text);
        else if (IsInteger(C.DataType))
            Value = IntegerValue(C.Control, Cell);
        else if (C.DataType == ftBoolean)
            Value = SylkString(Cell.Boolean ? "TRUE" : "FALSE");
        else if (C.DataType == ftDate)
            Value = std::to_string(static_cast<long long>(std::floor(Cell.Number)));
        else if (C.DataType == ftTime)
            Value = SylkNumber(Cell.Number - std::floor(Cell.Number));
        else if (IsFormatted(C.DataType))
            Value = SylkNumber(Cell.Number);
        else
            Value = SylkString(Cell.Text);
        FText += "C;K" + Value + SylkLineEnd;
    }
}

void TwwSylkExportWriter::End(TwwExportSink& Out, int Records)
{
    FText += "E";
    // The font records are inserted in front of the B record, so they come after the formats and
    // before the sizes. Y is set to Records, plus one when the header is shown.
    const std::size_t Size = FText.find("B;Y;");
    if (Size != std::string::npos) {
        const int Rows = Records + (FSettings.Has(esoShowHeader) ? 1 : 0);
        FText.replace(Size, 4, "B;Y" + std::to_string(Rows) + ";");
        std::string Fonts;
        for (const std::string& Font : FFonts)
            Fonts += Font + SylkLineEnd;
        FText.insert(Size, Fonts);
    }
    // The whole file goes to Out in a single Write.
    Out.Write(FText);
}
