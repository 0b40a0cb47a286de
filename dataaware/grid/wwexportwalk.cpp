// dataaware/grid/wwexportwalk.cpp: the export's settings and cells read from a grid, and the walk
// over its records.
#include "dataaware/grid/wwexportwalk.h"

#include "dataaware/base/wwfieldlists.h"
#include "dataaware/edit/wwdbcombobox.h"
#include "dataaware/edit/wwradiogroup.h"
#include "dataaware/grid/wwcheckbox.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/typemap.h"
#include "platform/rtl/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"

#include <functional>
#include <memory>

// Reads the name, size, colour and style of Font. Font is dereferenced without a check, so it must
// not be null.
TwwExportFont TwwExportFont::Of(const TFont* Font)
{
    TwwExportFont Result;
    Result.Name = Font->Name();
    Result.Size = Font->Size();
    Result.Color = Font->Color();
    Result.Style = Font->Style();
    return Result;
}

// Counts only positions inside the field map. Example: with 5 columns, First 3 and Count 4 look at
// positions 3 and 4 and skip 5 and 6. First must not be negative, or the vector is indexed before
// its start.
int TwwExportSettings::ExportedIn(int First, int Count) const
{
    int Result = 0;
    for (int I = First; I < First + Count && I < static_cast<int>(Columns.size()); ++I)
        Result += Columns[static_cast<std::size_t>(I)].Exported ? 1 : 0;
    return Result;
}

// Widens Column to the left and to the right while the neighbouring columns carry the same
// non-empty group name. A column without a group is a run of its own, with First = Column and
// Count = 1. Example: groups "", "A", "A", "B" with Column 2 give First 1 and Count 2. Column must
// be a valid index.
void TwwExportSettings::GroupRun(int Column, int& First, int& Count) const
{
    const std::string& Group = Columns[static_cast<std::size_t>(Column)].GroupName;
    First = Column;
    while (First > 0 && !Group.empty() &&
           Columns[static_cast<std::size_t>(First - 1)].GroupName == Group)
        --First;
    int Last = Column;
    while (!Group.empty() && Last + 1 < static_cast<int>(Columns.size()) &&
           Columns[static_cast<std::size_t>(Last + 1)].GroupName == Group)
        ++Last;
    Count = Last - First + 1;
}

// Only even counters take the alternating colour. The walk numbers records from 1, so these are
// the second, fourth and later records. Without esoShowAlternating, or with clNone as the
// alternating colour, every row keeps Color.
TColor TwwExportSettings::RowBrush(int Counter) const
{
    if (Has(esoShowAlternating) && Counter % 2 == 0 && AlternatingRowColor != clNone)
        return AlternatingRowColor;
    return Color;
}

namespace {

// ftLargeint fields backed by TLargeintField are read as 64 bits in ExportCellsOf before this test
// is reached.
bool IsIntegerType(TFieldType Type)
{
    return Type == ftSmallint || Type == ftInteger || Type == ftWord || Type == ftLargeint ||
           Type == ftAutoInc;
}

// The date and time types count as numbers because SYLK writes them as day counts.
bool IsNumberType(TFieldType Type)
{
    return Type == ftFloat || Type == ftCurrency || Type == ftBCD || Type == ftDate ||
           Type == ftTime || Type == ftDateTime;
}

// Gives the format a SYLK cell starts with, by field type. In a SYLK export the grid's
// ExportSYLKFormat hook may replace it. Any type not listed here, the integers included, gets
// "General".
std::string ProposedSylkFormat(TFieldType Type)
{
    switch (Type) {
    case ftCurrency:
        return "\"$\"#,##0.00_);;[Red]\\(\"$\"#,##0.00\\)";
    case ftDate:
        return "m/d/yyyy";
    case ftTime:
        return "h:mm\\ AM/PM";
    case ftDateTime:
        return "m/d/yyyy\\ h:mm\\ AM/PM";
    default:
        return "General";
    }
}

// The control a column's values are shown with: a "CheckBox" entry's values, or the radio group,
// combo box or check box a "CustomEdit" entry names on the grid's form.
TwwExportControl ControlOf(TwwDBGrid& Grid, const std::string& Type, const std::string& Params)
{
    TwwExportControl Control;
    // The control entry's parameters are split at ';' before the kind is known, because both
    // branches read them.
    const std::vector<std::string> Parts = wwcommon::SplitFieldLine(Params, ';');
    // For a "CheckBox" entry the first part is the ticked value and the second the unticked one. A
    // missing part stays empty.
    if (AnsiSameText(Type, "CheckBox")) {
        Control.Kind = TwwExportControl::CheckBox;
        Control.Checked = Parts.empty() ? std::string() : Parts[0];
        Control.Unchecked = Parts.size() > 1 ? Parts[1] : std::string();
        return Control;
    }
    // Any other type than "CustomEdit", an entry with no parts, or a grid without an owner gives
    // Kind None.
    if (!AnsiSameText(Type, "CustomEdit") || Parts.empty() || Grid.Owner() == nullptr)
        return Control;
    // The first part names a component on the grid's owner. A name that is not found gives null,
    // which fails every cast below and leaves Kind None.
    TComponent* Named = Grid.Owner()->FindComponent(Parts[0]);
    if (auto* Radio = dynamic_cast<TwwRadioGroup*>(Named)) {
        Control.Kind = TwwExportControl::RadioGroup;
        for (int I = 0; I < Radio->Items()->Count(); ++I) {
            const std::string Caption = Radio->Items()->Get(I);
            // A radio item with no entry at its index in Values uses its caption as its stored
            // value.
            const std::string Value =
                I < Radio->Values()->Count() ? Radio->Values()->Get(I) : Caption;
            Control.Items.emplace_back(Value, Caption);
        }
    } else if (auto* Combo = dynamic_cast<TwwDBComboBox*>(Named)) {
        Control.Kind = TwwExportControl::ComboBox;
        Control.MapList = Combo->MapList();
        for (int I = 0; I < Combo->Items()->Count(); ++I) {
            const std::string Item = Combo->Items()->Get(I);
            const std::size_t Tab = Item.find('\t');
            // With MapList, an item is split at its first tab: the part before the tab is the
            // display and the part after it is the value. Example: "Yes\tY" gives the pair ("Y",
            // "Yes"). Without MapList, or without a tab, the item is both value and display.
            if (Control.MapList && Tab != std::string::npos)
                Control.Items.emplace_back(Item.substr(Tab + 1), Item.substr(0, Tab));
            else
                Control.Items.emplace_back(Item, Item);
        }
    } else if (auto* Box = dynamic_cast<TwwCheckBox*>(Named)) {
        Control.Kind = TwwExportControl::NamedCheckBox;
        Control.Checked = Box->ValueChecked();
        Control.Unchecked = Box->ValueUnchecked();
        Control.DisplayChecked = Box->DisplayValueChecked();
        Control.DisplayUnchecked = Box->DisplayValueUnchecked();
    }
    return Control;
}

} // namespace

TwwExportSettings ExportSettingsOf(TwwDBGrid& Grid, const TwwExportOptions& Options)
{
    TwwExportSettings S;
    S.ExportType = Options.ExportType();
    S.Options = Options.Options();
    S.Delimiter = Options.Delimiter();
    S.TitleName = Options.TitleName();
    S.FileName = Options.EffectiveFileName();
    S.OutputWidthinTwips = Options.OutputWidthinTwips();
    S.HTMLBorderWidth = Options.HTMLBorderWidth();
    // Without a Screen the export assumes 96 pixels per inch.
    S.PixelsPerInch = Screen != nullptr ? Screen->PixelsPerInch() : 96;
    S.TitleFont = TwwExportFont::Of(Grid.TitleFont());
    S.Font = TwwExportFont::Of(Grid.Font());
    S.TitleColor = Grid.TitleColor();
    S.Color = Grid.Color();
    S.FooterColor = Grid.FooterColor();
    S.FooterCellColor = Grid.FooterCellColor();
    S.AlternatingRowColor = Grid.PaintOptions()->AlternatingRowColor();
    S.TitleAlignment = Grid.TitleAlignment();
    // Any bidi mode other than left-to-right counts as right-to-left.
    S.RightToLeft = Grid.BiDiMode() != bdLeftToRight;
    S.ShowFooter = Grid.Options().Contains(dgShowFooter);
    S.TitleLines = Grid.Layout()->TitleLines();
    const bool Dynamic = S.Has(esoDynamicColors);
    for (int I = 0; I < Grid.DataLink()->FieldCount(); ++I) {
        TField* F = Grid.DataLink()->Fields(I);
        TwwExportColumn C;
        TwwColumn* Column = Grid.ColumnOfDataCol(I);
        // A position without a field takes the field name from its grid column. It keeps Exported
        // true, DataType ftString and the "General" format, because only a field is asked by the
        // hooks below.
        C.FieldName = F != nullptr ? F->FieldName() : Column->FieldName();
        C.Title = Column->Title();
        C.GroupName = Column->GroupName();
        C.DisplayWidth = Column->DisplayWidth();
        C.Footer = Column->FooterValue();
        // ColWidths counts grid columns, so the indicator offset is added to the data column.
        C.PixelWidth = Grid.ColWidths(I + Grid.IndicatorOffset());
        if (F != nullptr) {
            C.FieldDisplayWidth = F->DisplayWidth();
            C.Alignment = F->Alignment();
            C.DataType = F->DataType();
            bool Accept = true;
            // The grid's ExportField hook may set Accept to false to leave the field out of the
            // export.
            Grid.ExportField(F, Accept);
            C.Exported = Accept;
            C.SylkFormat = ProposedSylkFormat(C.DataType);
            // The format hook is called only for SYLK exports, so other formats keep the proposed
            // format.
            if (S.ExportType == wwgetSYLK)
                Grid.ExportSYLKFormat(F, C.SylkFormat);
        }
        Grid.ControlTypeOfField(C.FieldName, C.ControlType, C.ControlParams);
        C.Control = ControlOf(Grid, C.ControlType, C.ControlParams);
        // Starts from the grid's title looks. These are replaced below when dynamic colours are
        // on.
        C.TitleFont = S.TitleFont;
        C.TitleBrush = S.TitleColor;
        C.TitleAlignment = S.TitleAlignment;
        if (Dynamic) {
            TFont Font;
            Font.Assign(Grid.TitleFont());
            TBrush Brush;
            Brush.SetColor(S.TitleColor);
            // The title hook gets a scratch font and brush that start from the grid's own. It may
            // also change C.TitleAlignment in place. Whatever it changes is copied into the
            // column.
            Grid.DoCalcTitleAttributes(C.FieldName, &Font, &Brush, C.TitleAlignment);
            C.TitleFont = TwwExportFont::Of(&Font);
            C.TitleBrush = Brush.Color();
        }
        S.Columns.push_back(std::move(C));
    }
    return S;
}

std::vector<TwwExportCell> ExportCellsOf(TwwDBGrid& Grid, const TwwExportSettings& Settings,
                                         int Counter)
{
    // Reads the dataset's current record. A column that is not exported keeps a default cell, so
    // the indexes still match Settings.Columns.
    std::vector<TwwExportCell> Cells(Settings.Columns.size());
    const TColor RowBrush = Settings.RowBrush(Counter);
    for (std::size_t I = 0; I < Cells.size(); ++I) {
        if (!Settings.Columns[I].Exported)
            continue;
        TwwExportCell& Cell = Cells[I];
        // The cell index is used as the data column because ExportSettingsOf built the columns in
        // data-column order.
        const int DataCol = static_cast<int>(I);
        TField* F = Grid.DataLink()->Fields(DataCol);
        Cell.Text = Grid.GetCellText(DataCol);
        Cell.Font = Settings.Font;
        Cell.Brush = RowBrush;
        // A position without a field gets only its text and the default looks.
        if (F == nullptr)
            continue;
        Cell.Null = F->IsNull();
        const TFieldType Type = F->DataType();
        // AsStored marks a non-null value that the field's type cannot hold. Such a cell gets no
        // number and is written from Text.
        Cell.AsStored = !Cell.Null && !FieldTypeHolds(Type, F->Value());
        // Only SYLK writes numbers; the other formats write the cell's text alone.
        if (!Cell.Null && !Cell.AsStored && Settings.ExportType == wwgetSYLK) {
            // Date and time values are read as a date-time and converted to a double day count.
            // Float, currency and BCD values are read with AsFloat.
            if (IsNumberType(Type))
                Cell.Number = Type == ftDate || Type == ftTime || Type == ftDateTime
                                  ? static_cast<double>(F->AsDateTime())
                                  : F->AsFloat();
            else if (auto* Large = dynamic_cast<TLargeintField*>(F))
                Cell.Integer = Large->AsLargeInt();
            else if (IsIntegerType(Type))
                Cell.Integer = F->AsInteger();
            else if (Type == ftBoolean)
                Cell.Boolean = F->AsBoolean();
        }
        if (Settings.Has(esoDynamicColors)) {
            // The cell hook gets a scratch font and brush that start from the grid font and the
            // row's brush. Its changes become the cell's looks.
            TFont Font;
            Font.Assign(Grid.Font());
            TBrush Brush;
            Brush.SetColor(RowBrush);
            Grid.DoCalcCellColors(F, TGridDrawState{}, false, &Font, &Brush);
            Cell.Font = TwwExportFont::Of(&Font);
            Cell.Brush = Brush.Color();
        }
    }
    return Cells;
}

void RunExportWalk(TwwDBGrid& Grid, const TwwExportSettings& Settings, TwwExportWriter& Writer,
                   TwwExportSink& Out)
{
    TDataSet* Set = Grid.DataLink()->DataSet();
    // Each record visited: all of them, or the selected ones on bookmarks of the walk's own (the
    // selection may change while messages are processed).
    auto Walk = [&](const std::function<void(int Counter)>& Visit) {
        int Records = 0;
        // Without esoSaveSelectedOnly, every record is visited from the first one to Eof.
        if (!Settings.Has(esoSaveSelectedOnly)) {
            Set->First();
            while (!Set->Eof()) {
                Visit(++Records);
                Set->Next();
            }
            return Records;
        }
        // The selection is sorted first so that the selected records are visited in dataset order.
        Grid.Selection()->SortSelectedList();
        std::vector<TBookmark> Marks;
        auto FreeMarks = [&] {
            for (TBookmark Mark : Marks)
                Set->FreeBookmark(Mark);
        };
        try {
            // Each selected record gets a fresh bookmark owned by the walk before any visit.
            // Selection changes made while messages are processed therefore do not change the
            // records visited.
            for (TBookmark Selected : Grid.Selection()->SelectedList()) {
                Set->GotoBookmark(Selected);
                Marks.push_back(Set->GetBookmark());
            }
            for (TBookmark Mark : Marks) {
                Set->GotoBookmark(Mark);
                Visit(++Records);
            }
        } catch (...) {
            // Only the walk's own bookmarks are freed, both on failure and after the loop. The
            // selection's bookmarks are left alone.
            FreeMarks();
            throw;
        }
        FreeMarks();
        return Records;
    };
    // A measuring writer gets a full extra pass first, so every cell is built twice. Each pass
    // numbers records from 1, so alternating colours match between the passes.
    if (Writer.Measures())
        Walk([&](int Counter) { Writer.Measure(ExportCellsOf(Grid, Settings, Counter)); });
    Writer.Begin(Out);
    const int Records = Walk([&](int Counter) {
        Writer.Row(Out, Counter, ExportCellsOf(Grid, Settings, Counter));
        // Messages are processed only in the writing pass, after each row.
        if (Application != nullptr)
            Application->ProcessMessages();
    });
    // End receives the count from the writing pass.
    Writer.End(Out, Records);
}

namespace wwexport {

std::string TitleLine(const std::string& Title, const std::string& With)
{
    // Example: "Last~Name" with " " gives "Last Name".
    return StringReplace(Title, "~", With, rfReplaceAll);
}

std::string TitlePart(const std::string& Title, int N)
{
    // Example: "Unit~Price" with N 2 gives "Price". N 0 or N 3 gives an empty string.
    const std::vector<std::string> Parts = wwcommon::SplitFieldLine(Title, '~');
    return N >= 1 && N <= static_cast<int>(Parts.size()) ? Parts[static_cast<std::size_t>(N - 1)]
                                                         : std::string();
}

std::string TrimTrailingBlanks(const std::string& Text)
{
    std::size_t End = Text.size();
    // Removes spaces only; tabs stay. A text made only of spaces gives an empty string.
    while (End > 0 && Text[End - 1] == ' ')
        --End;
    return Text.substr(0, End);
}

std::size_t CharacterCount(const std::string& Text)
{
    std::size_t Count = 0;
    for (std::size_t I = 0; I < Text.size();) {
        char32_t C = 0;
        if (!DecodeUtf8At(Text, I, C))
            ++I;
        ++Count;
    }
    return Count;
}

} // namespace wwexport
