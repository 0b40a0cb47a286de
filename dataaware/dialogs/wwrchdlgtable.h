// dataaware/dialogs/wwrchdlgtable.h: the one table the paragraph dialog fills, tests and reads
// back its edits through: each edit with the paragraph field it shows and the unit it shows it
// in, in the order OK tests them.
#pragma once

#include "dataaware/base/wwrichedtypes.h"
#include "platform/richtext/richedit.h"

#include <span>
#include <string>

class TEdit;
class TwwRichParagraphDialog;

enum class TwwParagraphField {
    LeftIndent, // start indent + offset
    FirstLine,  // minus the offset
    RightIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing, // by the line-spacing rule
};

enum class TwwParagraphUnit {
    Step,      // the control's own step (an eighth of an inch, a twentieth of a centimetre)
    Hundredth, // a hundredth of the unit
    Rule,      // twentieths of a line for "Multiple", else hundredths of the unit
};

struct TwwParagraphEditRow {
    TEdit* TwwRichParagraphDialog::*Edit;
    TwwParagraphField Field;
    TwwParagraphUnit Unit;
    // Only from rich-edit version 2 on.
    bool Version2;
};

std::span<const TwwParagraphEditRow> ParagraphEditRows();

// The field's twips in Format.
int ParagraphFieldTwips(const PARAFORMAT2& Format, TwwParagraphField Field);
// The text Row's edit shows for Format ("" for single, 1.5 and double spacing).
std::string ParagraphRowText(const TwwParagraphEditRow& Row, const PARAFORMAT2& Format,
                             TwwMeasurementUnits Units);
// The twips Text stands for in Row's edit under line-spacing Rule: an empty edit is 0; a
// multiple that is no number is one line (20).
int ParagraphRowTwips(const TwwParagraphEditRow& Row, const std::string& Text, int Rule,
                      TwwMeasurementUnits Units);
// The number of a measurement's text: its unit and the blanks around it cut off.
std::string MeasurementNumberText(const std::string& Text);
// Twelve points in Units, cut to two decimals, with the unit: "0.16''" or "0.42 cm".
std::string TwelvePointsText(TwwMeasurementUnits Units);
