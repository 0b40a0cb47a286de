// dataaware/grid/wwexporttext.h: the text format: one line per record (after a title line with
// esoShowHeader), values separated by the delimiter, or padded to fixed-width columns when the
// delimiter is empty (each column as wide as the widest of its values, title and display width);
// lines end with CR LF.
#pragma once

#include "dataaware/grid/wwexportwalk.h"

#include <functional>

namespace wwexport {
// The quoting rule of the text format (TwwExportOptions::QuoteField without overrides).
std::string QuoteText(const std::string& Value, TwwExportSaveOptions Options,
                      const std::string& Delimiter, TwwGridExportType ExportType);
} // namespace wwexport

class TwwTextExportWriter : public TwwExportWriter {
public:
    using TQuote = std::function<std::string(const std::string&)>;
    // Quote: the options' QuoteField.
    TwwTextExportWriter(const TwwExportSettings& Settings, TQuote Quote);

    // Fixed-width text measures its columns: each as wide as its widest value, title or
    // display width, so that every line can be cut at the same places.
    bool Measures() const override { return Fixed(); }
    void Measure(const std::vector<TwwExportCell>& Cells) override;
    void Begin(TwwExportSink& Out) override;
    void Row(TwwExportSink& Out, int Counter, const std::vector<TwwExportCell>& Cells) override;
    void End(TwwExportSink& Out, int Records) override;

private:
    bool Fixed() const { return FSettings.Delimiter.empty(); }
    // The record-number column's value and what follows it.
    std::string RecordNo(const std::string& Value, bool Quoted) const;
    // A column's value with what follows it: padded to Width in fixed-width text.
    std::string Value(std::size_t Column, const std::string& Quoted, int Width) const;
    std::string Unblank(const std::string& Line) const;

    TQuote FQuote;
    int FLastExported = -1;
    // Fixed width: the widths of the columns in characters.
    std::vector<int> FWidths;
};
