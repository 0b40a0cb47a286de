// platform/richtext/richeditformats.h: the character and paragraph format records of the rich-edit
// messages turned into the engine's formats and back, member by member as their masks say.
#pragma once

#include "platform/richtext/richedit.h"
#include "platform/richtext/richformat.h"

#include <cstdint>

// Whether the record is one the window takes: the size of CHARFORMAT, or of CHARFORMAT2 when
// Version2 (a window of the first version takes only the first).
bool ValidCharFormatSize(UINT Size, bool Version2);
bool ValidParaFormatSize(UINT Size, bool Version2);

// Format into the record: Same says which engine members the whole range shares; the record's
// mask keeps only what its size holds and what they share.
void CharFormatToRecord(const TRichCharFormat& Format, std::uint32_t Same, CHARFORMAT& Record);
// The engine members the record sets (by its mask and size), filled into Format.
std::uint32_t RecordToCharFormat(const CHARFORMAT& Record, TRichCharFormat& Format);

void ParaFormatToRecord(const TRichParaFormat& Format, std::uint32_t Same, PARAFORMAT& Record);
std::uint32_t RecordToParaFormat(const PARAFORMAT& Record, TRichParaFormat& Format);
