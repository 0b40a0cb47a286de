// dataaware/grid/wwexporttext.cpp: delimited and fixed-width text.
#include "dataaware/grid/wwexporttext.h"

#include <algorithm>
#include <utility>

namespace wwexport {

std::string QuoteText(const std::string& Value, TwwExportSaveOptions Options,
                      const std::string& Delimiter, TwwGridExportType ExportType)
{
    // An empty Delimiter never counts as found, so in fixed-width text only quotes and line breaks
    // make quoting needed.
    const bool Needed = Value.find_first_of("\"\r\n") != std::string::npos ||
                        (!Delimiter.empty() && Value.find(Delimiter) != std::string::npos);
    if (!Options.Contains(esoDblQuoteFields) && !Needed)
        return Value;
    // An empty value, when quoted, gives "" only with an empty delimiter under wwgetTxt; otherwise
    // it stays empty.
    if (Value.empty())
        return Delimiter.empty() && ExportType == wwgetTxt ? "\"\"" : std::string();
    std::string Result = "\"";
    // Each quote is doubled inside the surrounding quotes: a"b gives "a""b".
    for (char C : Value) {
        Result += C;
        if (C == '"')
            Result += '"';
    }
    return Result + '"';
}

} // namespace wwexport

namespace {

const char* const LineEnd = "\r\n";

// Text padded with blanks to Width characters, on the left when Right.
std::string Padded(const std::string& Text, int Width, bool Right)
{
    // Width is counted in characters, not bytes, so multi-byte text pads correctly. Text already
    // longer than Width is returned uncut.
    const int Have = static_cast<int>(wwexport::CharacterCount(Text));
    if (Have >= Width)
        return Text;
    const std::string Blanks(static_cast<std::size_t>(Width - Have), ' ');
    return Right ? Blanks + Text : Text + Blanks;
}

} // namespace

TwwTextExportWriter::TwwTextExportWriter(const TwwExportSettings& Settings, TQuote Quote)
    : TwwExportWriter(Settings), FQuote(std::move(Quote))
{
    // Q leaves room for the two quotes that esoDblQuoteFields adds. FWidths holds one width per
    // column, exported or not, by position. FLastExported stays -1 when no column is exported.
    const int Q = Settings.Has(esoDblQuoteFields) ? 2 : 0;
    for (std::size_t I = 0; I < Settings.Columns.size(); ++I) {
        const TwwExportColumn& C = Settings.Columns[I];
        if (C.Exported)
            FLastExported = static_cast<int>(I);
        const int Title =
            static_cast<int>(wwexport::CharacterCount(FQuote(wwexport::TitleLine(C.Title, " "))));
        FWidths.push_back(std::max(C.DisplayWidth + Q, Title));
    }
}

void TwwTextExportWriter::Measure(const std::vector<TwwExportCell>& Cells)
{
    // Widths only grow, up to the longest quoted cell text in the rows measured.
    for (std::size_t I = 0; I < FWidths.size() && I < Cells.size(); ++I)
        if (FSettings.Columns[I].Exported)
            FWidths[I] = std::max(
                FWidths[I], static_cast<int>(wwexport::CharacterCount(FQuote(Cells[I].Text))));
}

std::string TwwTextExportWriter::RecordNo(const std::string& Value, bool Quoted) const
{
    // In fixed-width text the record number is right-aligned in 8 characters and followed by a
    // blank; the header's "#" is passed unquoted.
    if (Fixed())
        return Padded(Quoted ? FQuote(Value) : Value, 8, true) + ' ';
    // Nothing follows when no column is exported: no line ends with a delimiter.
    return FQuote(Value) + (FLastExported >= 0 ? FSettings.Delimiter : std::string());
}

std::string TwwTextExportWriter::Value(std::size_t Column, const std::string& Quoted,
                                       int Width) const
{
    // The last exported column gets neither a delimiter nor a trailing blank. In fixed-width text
    // every alignment other than left pads on the left.
    const bool Last = static_cast<int>(Column) == FLastExported;
    if (!Fixed())
        return Quoted + (Last ? std::string() : FSettings.Delimiter);
    const TAlignment Align = FSettings.Columns[Column].Alignment;
    return Padded(Quoted, Width, Align != taLeftJustify) + (Last ? "" : " ");
}

// A line of one empty value is written as an empty quoted value: an empty line reads as no
// values at all.
std::string TwwTextExportWriter::Unblank(const std::string& Line) const
{
    return Line.empty() && !Fixed() && FLastExported >= 0 ? "\"\"" : Line;
}

void TwwTextExportWriter::Begin(TwwExportSink& Out)
{
    // Without esoShowHeader no title line is written. Multi-line titles are joined with blanks
    // into one value.
    if (!FSettings.Has(esoShowHeader))
        return;
    std::string Line;
    if (FSettings.Has(esoShowRecordNo))
        Line += RecordNo("#", false);
    for (std::size_t I = 0; I < FSettings.Columns.size(); ++I) {
        const TwwExportColumn& C = FSettings.Columns[I];
        if (C.Exported)
            Line += Value(I, FQuote(wwexport::TitleLine(C.Title, " ")), FWidths[I]);
    }
    Out.Write(Unblank(Line) + LineEnd);
}

void TwwTextExportWriter::Row(TwwExportSink& Out, int Counter,
                              const std::vector<TwwExportCell>& Cells)
{
    std::string Line;
    if (FSettings.Has(esoShowRecordNo))
        Line += RecordNo(std::to_string(Counter), true);
    // Cells are matched to columns by position, up to the shorter list.
    for (std::size_t I = 0; I < FSettings.Columns.size() && I < Cells.size(); ++I)
        if (FSettings.Columns[I].Exported)
            Line += Value(I, FQuote(Cells[I].Text), FWidths[I]);
    Out.Write(Unblank(Line) + LineEnd);
}

// Every line was written in Begin and Row, so nothing is left for End.
void TwwTextExportWriter::End(TwwExportSink& /*Out*/, int /*Records*/) {}
