// Link flags of runs kept equal to the addresses their text holds.
#include "platform/richtext/richlinks.h"

#include "platform/richtext/richurls.h"

#include <algorithm>

// Marks each byte of the paragraph's text that FindURLs reports inside an address span: a span
// [Start, End) sets bytes Start to End-1. With Detect off no search runs, every flag stays false,
// and callers then clear every link.
std::vector<bool> WantedLinks(const TRichParagraph& Paragraph, bool Detect)
{
    std::vector<bool> Want(static_cast<std::size_t>(Paragraph.Length()), false);
    if (!Detect)
        return Want;
    for (const TRichSpan& S : FindURLs(Paragraph.Text()))
        std::fill(Want.begin() + static_cast<std::ptrdiff_t>(S.Start),
                  Want.begin() + static_cast<std::ptrdiff_t>(S.End), true);
    return Want;
}

// Spreads each run's link flag over every byte of its text, so the result lines up byte for byte
// with WantedLinks and the two can be compared.
std::vector<bool> CurrentLinks(const TRichParagraph& Paragraph)
{
    std::vector<bool> Have;
    Have.reserve(static_cast<std::size_t>(Paragraph.Length()));
    for (const TRichRun& R : Paragraph.Runs)
        Have.insert(Have.end(), R.Text.size(), R.Format.Link);
    return Have;
}

TRichDocument WithLinks(const TRichDocument& Doc, bool Detect)
{
    TRichDocument Out;
    Out.SetDefaultFormat(Doc.DefaultFormat());
    for (int P = 0; P < Doc.ParagraphCount(); ++P) {
        const TRichParagraph& Para = Doc.Paragraph(P);
        // The first paragraph is the one Out starts with; each later one is opened by ending the
        // one before it.
        if (P > 0)
            Out.EndParagraph(Para.Format);
        Out.LastParagraph().Format = Para.Format;
        Out.LastParagraph().EndFormat = Para.EndFormat;
        const std::vector<bool> Want = WantedLinks(Para, Detect);
        std::size_t At = 0;
        for (const TRichRun& R : Para.Runs) {
            // An object run never becomes a link, whatever the address search says of its byte.
            if (R.Object) {
                TRichCharFormat F = R.Format;
                F.Link = false;
                Out.AppendObject(R.Object, F);
                At += R.Text.size();
                continue;
            }
            std::size_t From = 0;
            // Splits the run where the wanted flag changes. A run "see x.org now" with an address
            // at bytes 4 to 8 gives "see " plain, "x.org" linked and " now" plain, each keeping
            // the run's other formatting.
            while (From < R.Text.size()) {
                const bool Link = Want[At + From];
                std::size_t To = From + 1;
                while (To < R.Text.size() && Want[At + To] == Link)
                    ++To;
                TRichCharFormat F = R.Format;
                F.Link = Link;
                Out.Append(R.Text.substr(From, To - From), F);
                From = To;
            }
            At += R.Text.size();
        }
    }
    return Out;
}

void UpdateLinks(TRichDocument& Doc, int First, int Last, bool Detect)
{
    First = std::max(0, First);
    Last = std::min(Last, Doc.ParagraphCount() - 1);
    for (int P = First; P <= Last; ++P) {
        const std::vector<bool> Want = WantedLinks(Doc.Paragraph(P), Detect);
        const std::vector<bool> Have = CurrentLinks(Doc.Paragraph(P));
        if (Have == Want)
            continue;
        const int Start = Doc.ParagraphStart(P);
        std::size_t I = 0;
        while (I < Want.size()) {
            if (Want[I] == Have[I]) {
                ++I;
                continue;
            }
            std::size_t End = I;
            // Grows the stretch while each byte still needs a change in the same direction, so one
            // SetCharFormat call covers it. With Have all false and Want true at bytes 4 to 8, a
            // single call covers offsets 4 to 9 from the paragraph's start.
            while (End < Want.size() && Want[End] != Have[End] && Want[End] == Want[I])
                ++End;
            TRichCharFormat F;
            F.Link = Want[I];
            // F carries only the link flag, and rcmLink names it as the field to change. Positions
            // are document offsets counted from ParagraphStart.
            Doc.SetCharFormat(Start + static_cast<int>(I), Start + static_cast<int>(End), F,
                              rcmLink);
            I = End;
        }
    }
}
