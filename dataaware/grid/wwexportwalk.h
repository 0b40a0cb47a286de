// dataaware/grid/wwexportwalk.h: what every export format reads, and the walk that gathers it
// from a grid: the columns of the field map (exported or not, with titles, widths, groups,
// footers and control types), then the records one by one (all, or the selected ones in dataset
// order), each as its cells' texts and values, handed to the format's writer. The writers see
// only these values, so each is tested alone.
#pragma once

#include "dataaware/grid/wwexportoptions.h"
#include "platform/db/fieldtypes.h"
#include "platform/gfx/color.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/types.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class TFont;
class TwwDBGrid;

// A font as the formats write it.
struct TwwExportFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    TColor Color = clBlack;
    TFontStyles Style;

    static TwwExportFont Of(const TFont* Font);
    bool operator==(const TwwExportFont&) const = default;
};

// A form control a column's values are shown with (esoAddControls).
struct TwwExportControl {
    // CheckBox: a "CheckBox" entry; NamedCheckBox: a TwwCheckBox a "CustomEdit" entry names.
    enum TKind { None, CheckBox, RadioGroup, ComboBox, NamedCheckBox };
    TKind Kind = None;
    // CheckBox: the values for ticked and for not ticked; NamedCheckBox: the box's
    // ';'-separated value lists.
    std::string Checked, Unchecked;
    // NamedCheckBox: the texts the box shows for its states.
    std::string DisplayChecked, DisplayUnchecked;
    // RadioGroup: (value, caption) per item; ComboBox: (value, display) per item.
    std::vector<std::pair<std::string, std::string>> Items;
    // The combo box maps displays to stored values.
    bool MapList = false;
};

struct TwwExportColumn {
    std::string FieldName;
    bool Exported = true;
    // The title with its '~' line breaks, and the column group ("" for none).
    std::string Title;
    std::string GroupName;
    // In characters: the column's and the field's own.
    int DisplayWidth = 10;
    int FieldDisplayWidth = 10;
    int PixelWidth = 64;
    TAlignment Alignment = taLeftJustify;
    std::string Footer;
    TFieldType DataType = ftString;
    std::string ControlType, ControlParams;
    TwwExportControl Control;
    // The number format SYLK cells of the column get.
    std::string SylkFormat = "General";
    // The title's looks (the grid's, changed by its title hook with esoDynamicColors).
    TwwExportFont TitleFont;
    TColor TitleBrush = clBtnFace;
    TAlignment TitleAlignment = taLeftJustify;
};

struct TwwExportCell {
    // What the grid shows in the cell.
    std::string Text;
    bool Null = false;
    // In a SYLK export, float, currency and the date-time types: the number (days since 30
    // December 1899 for dates); the integer types: Integer; Boolean: Boolean.
    double Number = 0;
    std::int64_t Integer = 0;
    bool Boolean = false;
    // A value the field's type cannot hold (text another program kept in an integer column):
    // exported as Text, as the grid shows it.
    bool AsStored = false;
    TwwExportFont Font;
    TColor Brush = clWindow;
};

// Everything but the records.
struct TwwExportSettings {
    TwwGridExportType ExportType = wwgetTxt;
    TwwExportSaveOptions Options = wwDefaultExportOptions;
    std::string Delimiter = ",";
    std::string TitleName;
    std::string FileName;
    int OutputWidthinTwips = 0;
    int HTMLBorderWidth = 1;
    int PixelsPerInch = 96;
    TwwExportFont TitleFont, Font;
    TColor TitleColor = clBtnFace, Color = clWindow;
    TColor FooterColor = clBtnFace, FooterCellColor = clBtnFace;
    TColor AlternatingRowColor = clNone;
    TAlignment TitleAlignment = taLeftJustify;
    bool RightToLeft = false;
    bool ShowFooter = false;
    int TitleLines = 1;
    std::vector<TwwExportColumn> Columns;

    bool Has(TwwExportSaveOption Option) const { return Options.Contains(Option); }
    int RecordNoColumns() const { return Has(esoShowRecordNo) ? 1 : 0; }
    // The exported columns among the Count field-map positions from First, the group run of a
    // column: the positions from its first to its last adjacent column of the same group.
    int ExportedIn(int First, int Count) const;
    void GroupRun(int Column, int& First, int& Count) const;
    // The brush a row's cells start with: alternating rows get AlternatingRowColor (clNone
    // keeps the grid's colour).
    TColor RowBrush(int Counter) const;
};

// Where a writer's text goes.
class TwwExportSink {
public:
    virtual ~TwwExportSink() = default;
    virtual void Write(const std::string& Text) = 0;
};

class TwwExportWriter {
public:
    explicit TwwExportWriter(const TwwExportSettings& Settings) : FSettings(Settings) {}
    virtual ~TwwExportWriter() = default;

    // A writer that measures sees every record once before Begin.
    virtual bool Measures() const { return false; }
    virtual void Measure(const std::vector<TwwExportCell>& Cells) { (void)Cells; }
    virtual void Begin(TwwExportSink& Out) = 0;
    // Cells: one per column of the settings (empty for columns not exported).
    virtual void Row(TwwExportSink& Out, int Counter, const std::vector<TwwExportCell>& Cells) = 0;
    // Records: how many rows were written.
    virtual void End(TwwExportSink& Out, int Records) = 0;

protected:
    const TwwExportSettings& FSettings;
};

// Runs Writer over the grid's records (the columns are in Settings, filled by
// ExportSettingsOf); the application's messages are processed after each record.
void RunExportWalk(TwwDBGrid& Grid, const TwwExportSettings& Settings, TwwExportWriter& Writer,
                   TwwExportSink& Out);
// The settings of an export of Grid with Options: its looks and columns, each field asked
// whether it is exported.
TwwExportSettings ExportSettingsOf(TwwDBGrid& Grid, const TwwExportOptions& Options);
// The cells of the current record.
std::vector<TwwExportCell> ExportCellsOf(TwwDBGrid& Grid, const TwwExportSettings& Settings,
                                         int Counter);

// Shared by the formats.
namespace wwexport {
// '~' replaced by With.
std::string TitleLine(const std::string& Title, const std::string& With);
// Part N (from 1) of the '~'-separated text; empty when it has fewer.
std::string TitlePart(const std::string& Title, int N);
// Blanks at the end removed.
std::string TrimTrailingBlanks(const std::string& Text);
// Characters of a UTF-8 text (bytes that are not UTF-8 count one each).
std::size_t CharacterCount(const std::string& Text);
} // namespace wwexport
