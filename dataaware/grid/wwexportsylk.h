// dataaware/grid/wwexportsylk.h: the SYLK format: number formats and fonts, column widths, title
// rows (column groups over the titles), then one row of formatted cells per record. Numbers and
// dates are written as values with a number format; every text is a SYLK string.
#pragma once

#include "dataaware/grid/wwexportwalk.h"

#include <vector>

namespace wwexport {
// A SYLK string: in double quotes, ';' doubled, line breaks made blanks, cut to 255 characters,
// in Windows-1252 (a character it lacks becomes '?').
std::string SylkString(const std::string& Text);
// A number as its shortest decimal text with '.'.
std::string SylkNumber(double Value);
} // namespace wwexport

class TwwSylkExportWriter : public TwwExportWriter {
public:
    explicit TwwSylkExportWriter(const TwwExportSettings& Settings);

    // The whole text is kept and written at End, with the row count and fonts filled in.
    void Begin(TwwExportSink& Out) override;
    void Row(TwwExportSink& Out, int Counter, const std::vector<TwwExportCell>& Cells) override;
    void End(TwwExportSink& Out, int Records) override;

private:
    // The index of the font's record, registered on first use.
    int FontIndex(const TwwExportFont& Font);
    void TitleRows();
    std::string IntegerValue(const TwwExportControl& Control, const TwwExportCell& Cell) const;

    std::string FText;
    std::vector<std::string> FFormats;
    std::vector<int> FFormatOfColumn;
    std::vector<std::string> FFonts;
};
