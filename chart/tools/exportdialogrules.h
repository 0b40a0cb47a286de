// chart/tools/exportdialogrules.h: the export dialog's rules without its controls: which
// buttons are enabled, the delimiter, the data file filter and extension, and the kept aspect.
#pragma once

#include <string>

enum TExportPage { epPicture, epNative, epData };
// The items of the data format group, in order.
enum TDataFormat { dfText, dfXML, dfHTML, dfExcel };

struct TExportButtons {
    bool Copy = false;
    bool Save = false;
    bool Send = false;
};

TExportButtons ExportButtonStates(TExportPage Page, bool ChartWithSeries, TDataFormat Format,
                                  bool MailAvailable);

// "Space", "Tab", "Comma", "Colon" (a semicolon), "Custom" (its first character, or a blank).
char DataDelimiter(int DelimiterIndex, const std::string& Custom);

// The data save dialog's filter: seven entries.
extern const char* const DataFileFilter;
// The filter entry to offer: the delimiter's for "Text", else the format's.
int DataFilterIndex(TDataFormat Format, int DelimiterIndex);
// The format the chosen filter entry stands for.
TDataFormat DataFormatOfFilter(int FilterIndex);
// The extension of a filter entry (txt, txt, csv, txt, xml, htm, xls).
std::string DataFilterExtension(int FilterIndex);

// The other side of a size kept at Ratio (width / height), rounded half to even.
int AspectHeight(int Width, double Ratio);
int AspectWidth(int Height, double Ratio);
