// tests/support/linebreaktexts.h: texts to wrap in every script that wraps differently, each
// with the places a line may start there, checked by hand against the Unicode line-breaking
// rules and, for Thai, against libthai's own dictionary (th_brk), for Lao and Myanmar word by
// word ("\u0e9a\u0ecd\u0ec8\u0ea1\u0eb5" and the name of the Myanmar language one compound
// each): a "|" marks a permitted break. Thai, Khmer and the other scripts written without
// blanks break between words only;
// Chinese between ideographs but never before closing punctuation nor after an opening one;
// a URL after its "/" and "?" and at blanks; English at blanks.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

struct TBreakSample {
    const char* Name;
    const char* Marked; // the text with "|" where a line may start
};

inline const TBreakSample BreakSamples[] = {
    {"Thai", "ใน|ประโยค|ภาษา|ไทย|ไม่|มี|การ|เว้น|วรรค|ระหว่าง|คำ"},
    {"Khmer", "ភាសា|ខ្មែរ|មិន|ដក|ឃ្លា|រវាង|ពាក្យ|ទេ"},
    {"Lao", "ພາສາ|ລາວ|ບໍ່ມີ|ການ|ເວັ້ນ|ວັກ|ລະຫວ່າງ|ຄຳ"},
    {"Myanmar", "မြန်မာဘာသာ|စကား|သည်|စကားလုံး|များ|ကြား|တွင်|ကွက်လပ်|မ|ထား|ပါ"},
    {"Chinese", "我|们|今|天|去|北|京。|你|呢？|「好|的」，|谢|谢！"},
    {"URL", "See |https://|example.com/|path/|to/|page?|x=1 |now"},
    {"English", "The |quick |brown |fox |jumps |over |the |lazy |dog."},
};

// The sample's text, without its marks.
inline std::string BreakSampleText(const TBreakSample& Sample)
{
    std::string Text;
    for (const char* P = Sample.Marked; *P; ++P)
        if (*P != '|')
            Text += *P;
    return Text;
}

// The byte offsets where a line of the sample may start (0 and the end included).
inline std::set<std::size_t> PermittedStarts(const TBreakSample& Sample)
{
    std::set<std::size_t> Starts{0};
    std::size_t At = 0;
    for (const char* P = Sample.Marked; *P; ++P) {
        if (*P == '|')
            Starts.insert(At);
        else
            ++At;
    }
    Starts.insert(At);
    return Starts;
}

// Whether a line of a wrapper that cuts words too wide for a line (the memo, the rich edit)
// started rightly at Start: at a permitted place, or inside a word that the line before held
// alone, no break opportunity within it (Breaks: the opportunities the wrapper had).
inline bool StartsRightly(const std::set<std::size_t>& Permitted,
                          const std::vector<std::size_t>& Breaks, std::size_t PreviousStart,
                          std::size_t Start)
{
    if (Permitted.count(Start))
        return true;
    for (std::size_t B : Breaks)
        if (B > PreviousStart && B < Start)
            return false;
    return true;
}

// The line widths each sample is wrapped at, in character cells.
inline const std::vector<int> BreakSampleCells = {3, 4, 5, 7, 9, 12, 16, 23};
