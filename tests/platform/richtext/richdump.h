// tests/platform/richtext/richdump.h: a document as a short text that tests can compare: each
// paragraph on a line, its non-default paragraph format (and a list item's number) in <>, each
// run's non-default character format in [] before its text.
#pragma once

#include "platform/richtext/richdocument.h"
#include "platform/richtext/richlists.h"

#include <cstdio>
#include <string>
#include <vector>

namespace RichDump {

// Writes the low 24 bits as six lowercase hex digits, dropping any higher bits: 0x123456 gives
// "123456" and 0xFF gives "0000ff".
inline std::string Hex(TColor C)
{
    char S[16];
    std::snprintf(S, sizeof S, "%06x", static_cast<unsigned>(C) & 0xFFFFFF);
    return S;
}

// Effects and the link and protected flags are written whenever they are set. Face, height,
// charset and pitch are written only where they differ from Base, and colours only when not
// automatic. Because the order is fixed, equal formats give equal strings: bold with Color
// 0x123456 gives "b c=123456".
inline std::string CharDiff(const TRichCharFormat& F, const TRichCharFormat& Base)
{
    std::string S;
    // Joins the parts with single blanks and puts none before the first.
    auto Add = [&](const std::string& T) { S += (S.empty() ? "" : " ") + T; };
    if (F.Has(reBold))
        Add("b");
    if (F.Has(reItalic))
        Add("i");
    if (F.Has(reUnderline))
        Add("u");
    if (F.Has(reStrikeOut))
        Add("s");
    if (F.FaceName != Base.FaceName)
        Add("face=" + F.FaceName);
    if (F.Height != Base.Height)
        Add("h=" + std::to_string(F.Height));
    if (!F.AutoColor)
        Add("c=" + Hex(F.Color));
    if (!F.AutoBackColor)
        Add("bg=" + Hex(F.BackColor));
    if (F.Charset != Base.Charset)
        Add("cs=" + std::to_string(F.Charset));
    if (F.PitchAndFamily != Base.PitchAndFamily)
        Add("pf=" + std::to_string(F.PitchAndFamily));
    if (F.Link)
        Add("link");
    if (F.Protected)
        Add("prot");
    if (!F.Field.empty())
        Add("field=" + F.Field.str());
    return S;
}

// Every member is compared with its zero or left/single value, not with a base, so a paragraph in
// the default format yields an empty string.
inline std::string ParaDiff(const TRichParaFormat& F)
{
    std::string S;
    auto Add = [&](const std::string& T) { S += (S.empty() ? "" : " ") + T; };
    // The short names are indexed directly by the alignment value. raLeft is never written because
    // it is the default.
    static const char* const Aligns[] = {"ql", "qr", "qc", "qj"};
    if (F.Alignment != raLeft)
        Add(Aligns[F.Alignment]);
    if (F.StartIndent)
        Add("start=" + std::to_string(F.StartIndent));
    if (F.Offset)
        Add("offset=" + std::to_string(F.Offset));
    if (F.RightIndent)
        Add("right=" + std::to_string(F.RightIndent));
    // Each tab stop gets its own entry, in the order the format holds them.
    for (int T : F.Tabs)
        Add("tab=" + std::to_string(T));
    if (F.SpaceBefore)
        Add("before=" + std::to_string(F.SpaceBefore));
    if (F.SpaceAfter)
        Add("after=" + std::to_string(F.SpaceAfter));
    // The rule is written as its number, followed by the LineSpacing value.
    if (F.LineSpacingRule != rlsSingle)
        Add("rule" + std::to_string(F.LineSpacingRule) + "=" + std::to_string(F.LineSpacing));
    if (F.Bullet)
        Add("bullet");
    if (F.Table.InTable())
        Add("cell=" + std::to_string(F.Table.Cell));
    if (F.Table.Nested())
        Add("nest=" + std::to_string(F.Table.InnerCell));
    return S;
}

// Tabs show as \t and line breaks as \v.
inline std::string Dump(const TRichDocument& Doc, const TRichCharFormat& Base)
{
    std::string Out;
    // The list numbers are indexed by paragraph, one string for each paragraph, and an empty
    // string means the paragraph shows no number.
    const std::vector<std::string> Numbers = ListNumbers(Doc);
    for (int I = 0; I < Doc.ParagraphCount(); ++I) {
        const TRichParagraph& P = Doc.Paragraph(I);
        if (I > 0)
            Out += "\n";
        std::string PD = ParaDiff(P.Format);
        const std::string& Number = Numbers[static_cast<std::size_t>(I)];
        if (!Number.empty())
            PD += (PD.empty() ? "num=" : " num=") + Number;
        if (!PD.empty())
            Out += "<" + PD + ">";
        for (const TRichRun& R : P.Runs) {
            const std::string CD = CharDiff(R.Format, Base);
            if (!CD.empty())
                Out += "[" + CD + "]";
            // For an object run, the format is still written, but {obj} takes the place of its
            // text.
            if (R.Object) {
                Out += "{obj}";
                continue;
            }
            // Only tabs and line breaks are escaped. Every other byte is copied as it is, so
            // multi-byte characters pass through unchanged.
            for (char C : R.Text)
                Out += C == '\t'   ? std::string("\\t")
                       : C == '\v' ? std::string("\\v")
                                   : std::string(1, C);
        }
    }
    return Out;
}

inline std::string Dump(const TRichDocument& Doc)
{
    // Measured against the document's own default format, runs in that format print with no
    // brackets.
    return Dump(Doc, Doc.DefaultFormat());
}

} // namespace RichDump
