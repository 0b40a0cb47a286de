/*
 * Decides which export dialog buttons are enabled, maps the data page's delimiter, format and
 * filter entries onto one another, and computes the other side of a size kept at an aspect ratio.
 */
#include "chart/tools/exportdialogrules.h"

#include <cmath>

TExportButtons ExportButtonStates(TExportPage Page, bool ChartWithSeries, TDataFormat Format,
                                  bool MailAvailable)
{
    TExportButtons B;
    B.Copy = Page == epPicture || (Page == epData && ChartWithSeries);
    B.Save = B.Copy || Page == epNative;
    // Save is computed before Copy is cleared, so Excel data can be saved and sent but not copied.
    if (Page == epData && Format == dfExcel)
        B.Copy = false;
    B.Send = B.Save && MailAvailable;
    return B;
}

char DataDelimiter(int DelimiterIndex, const std::string& Custom)
{
    switch (DelimiterIndex) {
    case 0:
        return ' ';
    case 1:
        return '\t';
    case 2:
        return ',';
    case 3:
        return ';';
    default:
        return Custom.empty() ? ' ' : Custom[0];
    }
}

const char* const DataFileFilter =
    "Space delimited text files|*.txt|Tab delimited text files|*.txt|"
    "Comma delimited text files|*.csv|Custom delimited text files|*.txt|XML files|*.xml|"
    "HTML files|*.htm|Microsoft Excel files|*.xls";

int DataFilterIndex(TDataFormat Format, int DelimiterIndex)
{
    // Filter entries are numbered from 1, so Comma text (index 2) gives 3 and XML (1) gives 5.
    return Format == dfText ? DelimiterIndex + 1 : static_cast<int>(Format) + 4;
}

TDataFormat DataFormatOfFilter(int FilterIndex)
{
    // Entries 5, 6 and 7 give XML, HTML and Excel; every other entry gives text.
    return FilterIndex > 4 && FilterIndex <= 7 ? static_cast<TDataFormat>(FilterIndex - 4) : dfText;
}

std::string DataFilterExtension(int FilterIndex)
{
    static const char* const Extensions[] = {"txt", "txt", "csv", "txt", "xml", "htm", "xls"};
    if (FilterIndex < 1 || FilterIndex > 7)
        return "txt";
    return Extensions[FilterIndex - 1];
}

int AspectHeight(int Width, double Ratio)
{
    // For example, Width 640 at Ratio 4/3 gives 480.
    return static_cast<int>(std::nearbyint(Width / Ratio));
}

int AspectWidth(int Height, double Ratio)
{
    return static_cast<int>(std::nearbyint(Height * Ratio));
}
