// dataaware/grid/wwexportoptions.h: TwwExportOptions, a grid's export settings and the export
// itself: the grid's records, as the grid shows them, to a file or the clipboard as delimited or
// fixed-width text, an HTML table or a SYLK spreadsheet. The file is rewritten whole or not at
// all; the grid keeps its current record on the same row.
#pragma once

#include "platform/rtl/object.h"
#include "platform/rtl/sets.h"

#include <string>

class TComponent;
class TwwDBGrid;

enum TwwGridExportType { wwgetTxt, wwgetHTML, wwgetSYLK, wwgetXML };

enum TwwExportSaveOption {
    esoShowHeader,
    esoShowFooter,
    esoDynamicColors,
    esoShowTitle,
    esoDblQuoteFields,
    esoSaveSelectedOnly,
    esoAddControls,
    esoBestColFit,
    esoShowRecordNo,
    esoEmbedURL,
    esoShowAlternating,
    esoTransparentGrid,
    esoClipboard,
};
using TwwExportSaveOptions = TSet<TwwExportSaveOption>;

inline const TwwExportSaveOptions wwDefaultExportOptions{esoShowHeader, esoShowTitle,
                                                         esoDblQuoteFields, esoShowAlternating};

class TwwExportOptions : public TPersistent {
public:
    // Grid is the owner: the grid exported.
    explicit TwwExportOptions(TComponent* Grid);
    ~TwwExportOptions() override;

    void Assign(const TPersistent* Source) override;

    TComponent* Grid() const { return FGrid; }
    TwwGridExportType ExportType() const { return FExportType; }
    void SetExportType(TwwGridExportType Value) { FExportType = Value; }
    const std::string& Delimiter() const { return FDelimiter; }
    void SetDelimiter(const std::string& Value) { FDelimiter = Value; }
    bool IsDelimiterStored() const { return FDelimiter != ","; }
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    // FileName, or the program's name with ".txt" when it is empty.
    std::string EffectiveFileName() const;
    TwwExportSaveOptions Options() const { return FOptions; }
    void SetOptions(TwwExportSaveOptions Value) { FOptions = Value; }
    const std::string& TitleName() const { return FTitleName; }
    void SetTitleName(const std::string& Value) { FTitleName = Value; }
    int OutputWidthinTwips() const { return FOutputWidthinTwips; }
    void SetOutputWidthinTwips(int Value) { FOutputWidthinTwips = Value; }
    int HTMLBorderWidth() const { return FHTMLBorderWidth; }
    void SetHTMLBorderWidth(int Value) { FHTMLBorderWidth = Value; }

    // A value of delimited or fixed-width text: with esoDblQuoteFields in double quotes (a quote
    // inside doubled; an empty value quoted only in fixed-width text); without, quoted only when
    // it holds the delimiter, a quote or a line break, so that it still reads back as one value.
    virtual std::string QuoteField(const std::string& Value);
    // Runs the export. Raises the file-creation error before anything is exported; a failure
    // leaves the previous file whole, and the grid's record and row as they were.
    virtual void Save();

private:
    TComponent* FGrid;
    TwwGridExportType FExportType = wwgetTxt;
    std::string FDelimiter = ",";
    std::string FFileName;
    TwwExportSaveOptions FOptions = wwDefaultExportOptions;
    std::string FTitleName;
    int FOutputWidthinTwips = 0;
    int FHTMLBorderWidth = 1;
};
