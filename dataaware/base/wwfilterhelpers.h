// dataaware/base/wwfilterhelpers.h: the small routines a local record filter runs on: Escape
// polling during a long pass, a memo's first bytes, an SQL tokenizer, lines joined into one
// text.
#pragma once

#include "platform/db/cursorhandle.h"

#include <cstddef>
#include <string>

class TDataSet;
class TField;
class TStrings;

namespace wwcommon {

// Takes an Escape key-down waiting in the thread's queue and switches the dataset's filter
// off (ofoEnabled); true then. Any other key stays queued: typing during a pass is not lost.
bool CheckEscapeDuringFilter(TDataSet* DataSet);
// Reads up to Limit bytes (at most the library's FilterMemoSize) of Field's blob in Record
// into Output; the number read. Memo text is converted from the database's character set
// when the field transliterates. Engine errors other than the blob's end raise.
std::size_t ReadBlobForFilter(TDataSet* DataSet, const TCursorRecord& Record, std::string& Output,
                              std::size_t Limit, TField* Field);
// Reads the token at Position (from 1) of Text and moves past it: a quoted string with its
// quotes, a run of "$", ".", digits, capitals and "_", or one other character. Blanks and tabs
// before it are skipped. An unterminated quote gives no token and leaves Position on it.
void ReadSQLToken(const std::string& Text, int& Position, std::string& Token);
// The lines joined by one blank (JoinWithBlanks) or by CR LF, nothing after the last.
std::string JoinLinesToCString(TStrings* Lines, bool JoinWithBlanks);
// Never low: memory is not rationed here.
bool IsLowOnMemory();

} // namespace wwcommon
