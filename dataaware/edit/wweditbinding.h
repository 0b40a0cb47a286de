// dataaware/edit/wweditbinding.h: the field side of the data-bound edit, apart from any window:
// the text a field shows (edit or display form), and a typed text written into the field by its
// type (dates with a century pivot, numbers read back through a display format, memos as plain
// strings).
#pragma once

#include "platform/rtl/types.h"

#include <string>

class TField;

namespace wweditbinding {

// The first date the data-aware controls take, 31 December 1899: the date-time 0, the day
// before, is the picker's and the calendar's empty date, and they go no further back.
constexpr TDateTime FirstDate = 1.0;
// A date or date-time field given a date before FirstDate (or a text the strict conversion reads
// as one) raises EDateTimeError "Date is less than minimum of 12/31/1899"; a text with a part of
// five digits or more (1/1/10000) is no date, refused with the field's words for a text it cannot
// read; other fields and texts pass.
void RefuseBeforeFirstDate(const TField* Field, TDateTime Value);
void RefuseBeforeFirstDate(const TField* Field, const std::string& Text);

// A BLOB field of type ftMemo, ftOraBlob or ftOraClob: read and written as its plain string.
bool IsMemoField(const TField* Field);
// The text to show: the edit text while editable (Editing), else the display text; a memo's
// string value in both cases, its line breaks made CR LF (a lone LF or CR is one too).
std::string FieldText(TField* Field, bool Editing);
// The field's numeric DisplayFormat; empty for other fields.
std::string FieldDisplayFormat(const TField* Field);
// Whether EditText holds nothing but blanks once the literals of EditMask are taken out.
bool IsEditMaskTextEmpty(const std::string& EditMask, const std::string& EditText);

// The text a numeric field is given for Text typed with DisplayFormat: the plain number when the
// text is the format's writing of one (an integer's zero decimals left out), else Text as it
// stands. The field reads it whole or refuses it, as it does a text typed without a format.
std::string NumberTextForField(const TField* Field, const std::string& Text,
                               const std::string& DisplayFormat);

// Writes Value into Field: empty clears it; a date-time field reads a date text with the pivot
// (0: 1950) plus the time the strict conversion reads (EConvertError, field unchanged, when that
// rejects the text), a date before FirstDate refused; an empty edit-mask text clears; a numeric
// field with a display format takes NumberTextForField; otherwise the field's edit text setter.
void StoreText(TField* Field, const std::string& Value, int CenturyPivot,
               const std::string& DisplayFormat, bool EditMaskTextEmpty);

} // namespace wweditbinding
