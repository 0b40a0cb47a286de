// dataaware/grid/wwexporthtml.cpp: the HTML table.
#include "dataaware/grid/wwexporthtml.h"

#include "dataaware/grid/wwcheckboxvalues.h"
#include "dataaware/grid/wwgridurl.h"
#include "platform/rtl/strings.h"

#include <cmath>
#include <cstdio>

namespace wwexport {

// Each of the five characters is replaced by its entity. An existing entity in the input is
// escaped again: "&lt;" becomes "&amp;lt;". The reserve is only a lower bound, since entities
// lengthen the text.
std::string EscapeHtml(const std::string& Text)
{
    std::string Result;
    Result.reserve(Text.size());
    for (char C : Text)
        switch (C) {
        case '&':
            Result += "&amp;";
            break;
        case '<':
            Result += "&lt;";
            break;
        case '>':
            Result += "&gt;";
            break;
        case '"':
            Result += "&quot;";
            break;
        case '\'':
            Result += "&#39;";
            break;
        default:
            Result += C;
        }
    return Result;
}

std::string HtmlColorText(TColor Color)
{
    // ColorToRGB turns system colours into plain RGB. TColor keeps red in its low byte, so the
    // bytes are printed low first to give RRGGBB in lower-case hex; for example, 0x0000FF gives
    // "ff0000". The 8-byte buffer holds six digits and the terminator.
    const auto RGB = static_cast<unsigned>(ColorToRGB(Color));
    char Text[8];
    std::snprintf(Text, sizeof Text, "%2.2x%2.2x%2.2x", RGB & 0xFF, (RGB >> 8) & 0xFF,
                  (RGB >> 16) & 0xFF);
    return Text;
}

// Builds clipboard HTML data: a header of byte offsets, followed by the fragment between its start
// and end markers. Every offset is printed as ten zero-padded digits, so Block(0) has the same
// length as the final header, and that length is the offset where the HTML starts.
std::string HtmlClipboardData(const std::string& Html)
{
    const std::string StartMark = "<!--StartFragment-->", EndMark = "<!--EndFragment-->";
    const std::string Fragment = StartMark + "\r\n" + Html + EndMark;
    auto Digits = [](std::size_t N) {
        char Text[16];
        std::snprintf(Text, sizeof Text, "%010zu", N);
        return std::string(Text);
    };
    auto Block = [&](std::size_t Size) {
        // The fragment offsets begin at the start marker, and the end offset stops before the end
        // marker; the selection repeats the fragment's range.
        const std::size_t Start = Size, End = Size + Fragment.size() - EndMark.size();
        return "Version:0.9\r\nStartHTML:" + Digits(Size) +
               "\r\nEndHTML:" + Digits(Size + Fragment.size()) +
               "\r\nStartFragment:" + Digits(Start) + "\r\nEndFragment:" + Digits(End) +
               "\r\nStartSelection:" + Digits(Start) + "\r\nEndSelection:" + Digits(End) + "\r\n";
    };
    return Block(Block(0).size()) + Fragment;
}

} // namespace wwexport

namespace {

using wwexport::EscapeHtml;
using wwexport::HtmlColorText;

// The line end appended after the no-records row in End.
const char* const HtmlLineEnd = "\r\n";

std::string BGC(TColor Color)
{
    return "BGCOLOR=#" + HtmlColorText(Color);
}

// The font name is escaped because it sits inside a double-quoted attribute. The size is written
// in points and the colour as hex.
std::string FontStyle(const TwwExportFont& Font)
{
    return "STYLE=\"font-family: " + EscapeHtml(Font.Name) +
           ";font-size: " + std::to_string(Font.Size) + " pt;color:#" + HtmlColorText(Font.Color) +
           ";\"";
}

// The tags nest with italic innermost and strike-out outermost; bold and italic together give
// <B><I>x</I></B>.
std::string Styled(std::string Text, const TwwExportFont& Font)
{
    if (Font.Style.Contains(fsItalic))
        Text = "<I>" + Text + "</I>";
    if (Font.Style.Contains(fsBold))
        Text = "<B>" + Text + "</B>";
    if (Font.Style.Contains(fsUnderline))
        Text = "<U>" + Text + "</U>";
    if (Font.Style.Contains(fsStrikeOut))
        Text = "<STRIKE>" + Text + "</STRIKE>";
    return Text;
}

// Any value other than right or centre is written as left.
std::string AlignText(TAlignment Alignment)
{
    switch (Alignment) {
    case taRightJustify:
        return "right";
    case taCenter:
        return "center";
    default:
        return "left";
    }
}

// Name, size or colour differ: the style of the font is written.
bool FontDiffers(const TwwExportFont& Font, const TwwExportFont& From)
{
    // Style is not compared, because Styled writes it as tags around the text rather than in the
    // STYLE attribute.
    return Font.Name != From.Name || Font.Size != From.Size || Font.Color != From.Color;
}

// An escaped text with its line breaks as <BR>.
std::string HtmlText(const std::string& Text)
{
    std::string Escaped = EscapeHtml(Text);
    // CR LF is replaced before a lone LF. In the other order, each CR LF would leave a stray CR in
    // front of its <BR>.
    Escaped = StringReplace(Escaped, "\r\n", "<BR>", rfReplaceAll);
    return StringReplace(Escaped, "\n", "<BR>", rfReplaceAll);
}

} // namespace

int TwwHtmlExportWriter::FieldColumns() const
{
    // This is the size of Columns plus the record-number columns. It is used as the colspan of the
    // title row and of the no-records row.
    return static_cast<int>(FSettings.Columns.size()) + FSettings.RecordNoColumns();
}

// Writes everything up to the start of the body: the document head, the table opening, the header
// rows and the footer. A transparent grid gets no table background. The title row needs both the
// header and title options, and the footer needs both its option and the ShowFooter flag.
void TwwHtmlExportWriter::Begin(TwwExportSink& Out)
{
    const TwwExportSettings& S = FSettings;
    std::string H = "<HTML>\r\n<HEAD>\r\n<TITLE>" + EscapeHtml(S.FileName) +
                    "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
    H += "<TABLE ALIGN=Center BORDER=\"" + std::to_string(S.HTMLBorderWidth) +
         "\" CELLPADDING=\"1\" CELLSPACING=\"0\"";
    H += S.RightToLeft ? " dir=\"RTL\"" : " dir=\"LTR\"";
    H += S.Has(esoTransparentGrid) ? ">" : " " + BGC(S.Color) + ">";
    H += "\r\n<THEAD>\r\n";
    if (S.Has(esoShowHeader) && S.Has(esoShowTitle))
        H += "<TR " + FontStyle(S.TitleFont) + " " + BGC(S.TitleColor) + ">\r\n<TH colspan=\"" +
             std::to_string(FieldColumns()) + "\" scope=\"colgroup\">" + EscapeHtml(S.TitleName) +
             "</TH>\r\n</TR>\r\n";
    if (S.Has(esoShowHeader))
        H += TitleRows();
    H += "</THEAD>\r\n";
    if (S.Has(esoShowFooter) && S.ShowFooter)
        H += Footer();
    H += "<TBODY>\r\n";
    Out.Write(H);
}

// Builds the column titles in one or two rows. Pass 1 gives each ungrouped column a cell spanning
// two rows, and each group a single cell spanning its exported members. Pass 2 runs only if pass 1
// wrote a group cell, and puts the grouped columns' own titles under their group.
std::string TwwHtmlExportWriter::TitleRows() const
{
    const TwwExportSettings& S = FSettings;
    std::string H;
    bool Grouped = false;
    // The loop condition stops after pass 1 unless a group cell was written.
    for (int Pass = 1; Pass <= 2 && (Pass == 1 || Grouped); ++Pass) {
        H += "<TR " + FontStyle(S.TitleFont) + " ALIGN=" + AlignText(S.TitleAlignment) + ">\r\n";
        if (Pass == 1 && S.Has(esoShowRecordNo))
            H += "<TD ALIGN=\"CENTER\" " + FontStyle(S.TitleFont) + " SCOPE=\"col\" bgcolor=#" +
                 HtmlColorText(S.TitleColor) + " RowSpan=\"2\">" + Styled("#", S.TitleFont) +
                 "</TD>\r\n";
        for (int I = 0; I < static_cast<int>(S.Columns.size()); ++I) {
            const TwwExportColumn& C = S.Columns[static_cast<std::size_t>(I)];
            if (!C.Exported)
                continue;
            // A column's own title style is written only when its font differs from the settings'
            // title font.
            const std::string E = FontDiffers(C.TitleFont, S.TitleFont)
                                      ? " " + FontStyle(C.TitleFont)
                                      : std::string();
            const std::string Brush = HtmlColorText(C.TitleBrush);
            const std::string Title =
                Styled(HtmlText(wwexport::TitleLine(C.Title, "\n")), C.TitleFont);
            if (Pass == 2) {
                if (!C.GroupName.empty())
                    H += "<TD" + E + " ALIGN=\"" + AlignText(C.TitleAlignment) +
                         "\" SCOPE=\"col\" bgcolor=#" + Brush + " >" + Title + "</TD>\r\n";
                continue;
            }
            if (C.GroupName.empty()) {
                H += "<TD" + E + " ALIGN=\"" + AlignText(C.TitleAlignment) +
                     "\" SCOPE=\"col\" bgcolor=#" + Brush + " RowSpan=\"2\">" + Title + "</TD>\r\n";
                continue;
            }
            int First = 0, Count = 0;
            S.GroupRun(I, First, Count);
            // The group cell spans the exported members of the run that GroupRun reports. A run
            // with none exported writes no cell and does not count as grouped.
            const int J = S.ExportedIn(First, Count);
            if (J > 0) {
                H += "<TD" + E + " SCOPE=\"col\" bgcolor=#" + Brush + " ALIGN=CENTER ColSpan=\"" +
                     std::to_string(J) + "\">" + Styled(HtmlText(C.GroupName), C.TitleFont) +
                     "</TD>\r\n";
                Grouped = true;
            }
            // Jumps to the run's last column, so pass 1 writes one cell per group; pass 2 visits
            // every column on its own.
            I = First + Count - 1;
        }
        H += "</TR>\r\n";
    }
    // Without groups, an empty row still follows, so the cells with RowSpan 2 have a second row to
    // span.
    if (!Grouped)
        H += "<TR></TR>\r\n";
    return H;
}

std::string TwwHtmlExportWriter::Footer() const
{
    const TwwExportSettings& S = FSettings;
    // The footer has one cell per exported column plus a blank one for the record number. An empty
    // footer text gets &nbsp;, so the cell still has content.
    std::string H = "<TFOOT " + FontStyle(S.TitleFont) + " " + BGC(S.FooterColor) + ">\r\n";
    if (S.Has(esoShowRecordNo))
        H += "<TD>&nbsp;</TD>\r\n";
    for (const TwwExportColumn& C : S.Columns) {
        if (!C.Exported)
            continue;
        if (C.Footer.empty())
            H += "<TD>&nbsp;</TD>\r\n";
        else
            H += "<TD ALIGN=" + AlignText(C.Alignment) + " " + FontStyle(S.Font) + " " +
                 BGC(S.FooterCellColor) + ">" + HtmlText(C.Footer) + "</TD>\r\n";
    }
    return H + "</TFOOT>\r\n";
}

std::string TwwHtmlExportWriter::CellValue(const TwwExportColumn& Column, const TwwExportCell& Cell,
                                           int Counter) const
{
    // Trailing blanks are trimmed before the text is compared or shown; the link below still
    // splits the untrimmed text.
    const std::string V = wwexport::TrimTrailingBlanks(Cell.Text);
    const TwwExportControl& Control = Column.Control;
    const std::string Number = std::to_string(Counter);
    const char* const Ticked = "<input align=\"middle\" type=\"checkbox\" checked >";
    const char* const NotTicked = "<INPUT ALIGN=\"middle\" TYPE=\"checkbox\" >";
    // With controls enabled, a plain check box is ticked only when the text equals its checked
    // value exactly, including case.
    if (FSettings.Has(esoAddControls) && Control.Kind == TwwExportControl::CheckBox)
        return V == Control.Checked ? Ticked : NotTicked;
    // Ticked as the box itself shows it: any of its ticked entries, ignoring case.
    if (FSettings.Has(esoAddControls) && Control.Kind == TwwExportControl::NamedCheckBox)
        return wwcheckbox::InValueList(V, Control.Checked) ? Ticked : NotTicked;
    if (FSettings.Has(esoAddControls) && Control.Kind == TwwExportControl::RadioGroup) {
        std::string Html;
        // Each record's radio inputs share a name built from Counter, which keeps different rows'
        // groups apart. The item whose caption matches the text, ignoring case, is checked.
        for (const auto& [Value, Caption] : Control.Items)
            Html += "<input align=\"middle\" type=\"radio\" value=\"" + EscapeHtml(Value) +
                    "\" name=\"radio" + Number + "\"" +
                    (AnsiSameText(V, Caption) ? " checked" : "") + ">" + EscapeHtml(Caption) +
                    "<BR>\r\n";
        return Html;
    }
    if (FSettings.Has(esoAddControls) && Control.Kind == TwwExportControl::ComboBox) {
        std::string Html = "<Select Name=\"wwCombo" + Number + "\">\r\n";
        // The option whose display text matches the cell text, ignoring case, is marked selected;
        // the select name also carries Counter.
        for (const auto& [Value, Display] : Control.Items)
            Html += "<Option Value=\"" + EscapeHtml(Value) + "\"" +
                    (AnsiSameText(V, Display) ? " selected" : "") + ">" + EscapeHtml(Display) +
                    "\r\n";
        return Html + "</Select>\r\n";
    }
    // An empty value becomes a non-breaking space, so the cell is not collapsed.
    if (V.empty())
        return "&nbsp;";
    std::string Html = HtmlText(V);
    // A URL column becomes a link only when the option is set and the address is openable. When
    // the display and the address are the same, the address first passes through WithMailPrefix.
    if (FSettings.Has(esoEmbedURL) && AnsiSameText(Column.ControlType, "URL-Link")) {
        std::string Display, Address;
        wwgridurl::SplitLink(Cell.Text, Display, Address);
        if (AnsiSameText(Display, Address))
            Address = wwgridurl::WithMailPrefix(Address);
        if (wwgridurl::IsOpenable(Address))
            Html = "<A href=\"" + EscapeHtml(Address) + "\">" + Html + "</A>";
    }
    return Html;
}

std::string TwwHtmlExportWriter::CellWidth(const TwwExportColumn& Column) const
{
    const TwwExportSettings& S = FSettings;
    int Width = Column.PixelWidth;
    // Best fit gives every column except a RichEdit the relative width 0*; a RichEdit keeps its
    // pixel width.
    if (S.Has(esoBestColFit)) {
        if (!AnsiSameText(Column.ControlType, "RichEdit"))
            return " WIDTH=\"0*\" SCOPE=\"row\">";
    } else if (S.OutputWidthinTwips != 0) {
        // Pixel widths are scaled so that the exported columns, each counted 5 pixels wider, fill
        // the output width at 1440 twips per inch. For example, columns of 95 and 195 pixels sum
        // to 300; at 96 pixels per inch that is 3.125 inches, and 5760 twips gives a factor of
        // 1.28, so the 95-pixel column becomes 121.
        int Sum = 0;
        for (const TwwExportColumn& C : S.Columns)
            if (C.Exported)
                Sum += C.PixelWidth + 5;
        const double Inches = static_cast<double>(Sum) / S.PixelsPerInch;
        // Without exported columns, Inches is 0 and the pixel width stays as it is.
        if (Inches > 0)
            Width = static_cast<int>(
                std::trunc(Column.PixelWidth * (S.OutputWidthinTwips / (Inches * 1440))));
    }
    // The returned text also closes the opening TD tag.
    return " WIDTH=\"" + std::to_string(Width) + "\" SCOPE=\"row\">";
}

void TwwHtmlExportWriter::Row(TwwExportSink& Out, int Counter,
                              const std::vector<TwwExportCell>& Cells)
{
    const TwwExportSettings& S = FSettings;
    std::string H = "<TR VALIGN=\"TOP\" " + FontStyle(S.Font) + ">\r\n";
    if (S.Has(esoShowRecordNo))
        H += "<TD WIDTH=\"0*\" NOWRAP ALIGN=\"right\" scope=\"row\" " + FontStyle(S.TitleFont) +
             " " + BGC(S.TitleColor) + ">" + std::to_string(Counter) + "</TD>\r\n";
    // Cells are paired with columns by index, and the loop stops at whichever list ends first.
    for (std::size_t I = 0; I < S.Columns.size() && I < Cells.size(); ++I) {
        const TwwExportColumn& C = S.Columns[I];
        if (!C.Exported)
            continue;
        const TwwExportCell& Cell = Cells[I];
        H += "<TD NOWRAP";
        // Check box columns get no ALIGN attribute.
        if (!AnsiSameText(C.ControlType, "CheckBox"))
            H += " ALIGN=\"" + AlignText(C.Alignment) + "\"";
        if (FontDiffers(Cell.Font, S.Font))
            H += " " + FontStyle(Cell.Font);
        // Colours are compared after ColorToRGB, so a system colour and its plain RGB value count
        // as equal and write no background.
        if (ColorToRGB(Cell.Brush) != ColorToRGB(S.Color))
            H += " " + BGC(Cell.Brush);
        H += CellWidth(C) + Styled(CellValue(C, Cell, Counter), Cell.Font) + "</TD>\r\n";
    }
    Out.Write(H + "</TR>\r\n");
}

void TwwHtmlExportWriter::End(TwwExportSink& Out, int Records)
{
    std::string H;
    // The no-records row is written only when exporting the selection and no records were written.
    if (Records == 0 && FSettings.Has(esoSaveSelectedOnly))
        H += "<TR " + BGC(FSettings.TitleColor) + "><TH colspan=" + std::to_string(FieldColumns()) +
             " scope=colgroup>No Records Selected</TH></TR>" + HtmlLineEnd;
    Out.Write(H + "</TBODY>\r\n</TABLE>\r\n</BODY>\r\n</HTML>\r\n");
}
