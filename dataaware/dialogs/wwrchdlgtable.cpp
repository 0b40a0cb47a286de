/*
 * Converts each paragraph-dialog edit to and from its paragraph field. A fixed six-row table pairs
 * an edit, reached by pointer to member, with a field and a display unit. The functions here turn
 * PARAFORMAT2 values into edit text and edit text back into twips.
 */
#include "dataaware/dialogs/wwrchdlgtable.h"

#include "dataaware/base/wwrichmeasure.h"
#include "dataaware/base/wwstr.h"
#include "dataaware/dialogs/wwrchdlg.h"
#include "dataaware/dialogs/wwrichparagraph.h"
#include "platform/rtl/convert.h"

#include <cmath>

namespace {

// Row order is the order in which OKClick tests the edits and picks the one to focus. The three
// spacing rows need version 2.
const TwwParagraphEditRow Rows[] = {
    {&TwwRichParagraphDialog::LeftEdit, TwwParagraphField::LeftIndent, TwwParagraphUnit::Step,
     false},
    {&TwwRichParagraphDialog::FirstLineEdit, TwwParagraphField::FirstLine, TwwParagraphUnit::Step,
     false},
    {&TwwRichParagraphDialog::RightEdit, TwwParagraphField::RightIndent, TwwParagraphUnit::Step,
     false},
    {&TwwRichParagraphDialog::BeforeParagraphEdit, TwwParagraphField::SpaceBefore,
     TwwParagraphUnit::Hundredth, true},
    {&TwwRichParagraphDialog::AfterParagraphEdit, TwwParagraphField::SpaceAfter,
     TwwParagraphUnit::Hundredth, true},
    {&TwwRichParagraphDialog::WithinParagraphEdit, TwwParagraphField::LineSpacing,
     TwwParagraphUnit::Rule, true},
};

} // namespace

std::span<const TwwParagraphEditRow> ParagraphEditRows()
{
    return Rows;
}

// The left indent is where later lines start, start indent plus offset, and the first line is the
// negated offset. Start 1080 with offset -360 shows Left 720 and First 360.
int ParagraphFieldTwips(const PARAFORMAT2& Format, TwwParagraphField Field)
{
    switch (Field) {
    case TwwParagraphField::LeftIndent:
        return Format.dxStartIndent + Format.dxOffset;
    case TwwParagraphField::FirstLine:
        return -Format.dxOffset;
    case TwwParagraphField::RightIndent:
        return Format.dxRightIndent;
    case TwwParagraphField::SpaceBefore:
        return Format.dySpaceBefore;
    case TwwParagraphField::SpaceAfter:
        return Format.dySpaceAfter;
    case TwwParagraphField::LineSpacing:
        return Format.dyLineSpacing;
    }
    return 0;
}

std::string ParagraphRowText(const TwwParagraphEditRow& Row, const PARAFORMAT2& Format,
                             TwwMeasurementUnits Units)
{
    const int Twips = ParagraphFieldTwips(Format, Row.Field);
    switch (Row.Unit) {
    case TwwParagraphUnit::Step:
        return wwrichmeasure::FormatMeasurementRounded(0, wwrichmeasure::TwipsToUnits(Twips, Units),
                                                       Units);
    case TwwParagraphUnit::Hundredth:
        break;
    // A Multiple rule stores twentieths of a line, so 30 shows as "1.5". Rules below lsAtLeast
    // show blank, and At least and Exactly fall through to hundredths.
    case TwwParagraphUnit::Rule:
        if (Format.bLineSpacingRule == lsMultiple)
            return FloatToStr(Twips / 20.0);
        if (Format.bLineSpacingRule < lsAtLeast)
            return "";
        break;
    }
    return wwrichmeasure::FormatMeasurementRounded(100, wwrichmeasure::TwipsToUnits(Twips, Units),
                                                   Units);
}

// For a Multiple rule the number is lines times 20, truncated, so "1.57" gives 31. Rule is the
// list's index and is ignored for other rows. Otherwise Text is parsed in Units, which may throw
// EConvertError on text that OKClick would refuse.
int ParagraphRowTwips(const TwwParagraphEditRow& Row, const std::string& Text, int Rule,
                      TwwMeasurementUnits Units)
{
    if (Row.Unit == TwwParagraphUnit::Rule && Rule == lsMultiple) {
        double Lines = 0;
        if (!TryStrToFloat(MeasurementNumberText(Text), Lines))
            return 20;
        return static_cast<int>(std::trunc(Lines * 20));
    }
    if (MeasurementNumberText(Text).empty())
        return 0;
    return wwrichmeasure::ParseMeasurement(Text, Units);
}

std::string MeasurementNumberText(const std::string& Text)
{
    std::string Result = Text;
    // Cuts any trailing run of blanks, quotes and the letters c and m in either case, so "1.5 cm"
    // and "0.5''" both yield the bare number.
    wwstr::TrimTrailingChars(Result, wwstr::TCharSet(" 'CMcm"));
    wwstr::TrimLeadingChars(Result, wwstr::TCharSet(" "));
    return Result;
}

std::string TwelvePointsText(TwwMeasurementUnits Units)
{
    // Twelve points is a sixth of an inch. Truncating makes 0.1666 into 0.16; it is never rounded
    // up.
    double Value = 1.0 / 6.0;
    if (Units == muCentimeters)
        Value *= RichCentimetresPerInch;
    return wwrichmeasure::FormatMeasurement(std::trunc(Value * 100.0) / 100.0, Units);
}
