// dataaware/grid/wwexporthtml.h: the HTML format: a document holding one table, titles (with
// column groups over two rows) in its head, an optional footer, one row per record. Every text
// taken from the data or the settings is escaped; links are made only for web and mail
// addresses.
#pragma once

#include "dataaware/grid/wwexportwalk.h"

namespace wwexport {
// Text with &, <, >, " and ' written as character references.
std::string EscapeHtml(const std::string& Text);
// The colour as six lower-case hexadecimal digits, red first.
std::string HtmlColorText(TColor Color);
// The "HTML Format" clipboard data of an HTML text: the description block (version 0.9, the six
// offsets as ten digits) and the text between the fragment comments.
std::string HtmlClipboardData(const std::string& Html);
} // namespace wwexport

class TwwHtmlExportWriter : public TwwExportWriter {
public:
    using TwwExportWriter::TwwExportWriter;

    void Begin(TwwExportSink& Out) override;
    void Row(TwwExportSink& Out, int Counter, const std::vector<TwwExportCell>& Cells) override;
    void End(TwwExportSink& Out, int Records) override;

private:
    std::string TitleRows() const;
    std::string Footer() const;
    std::string CellValue(const TwwExportColumn& Column, const TwwExportCell& Cell,
                          int Counter) const;
    // The WIDTH and SCOPE attributes of a data cell.
    std::string CellWidth(const TwwExportColumn& Column) const;
    int FieldColumns() const;
};
