// The header and footer lines of a printed page: time, date, page number and title at their
// six places, further title lines and an HTML title.
#include "controls/grid/advgridhtml.h"
#include "controls/grid/advgridprintint.h"
#include "controls/grid/advutil.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"

#include <array>
#include <initializer_list>

namespace advgridprint {

namespace {

bool IsLeft(TPrintPosition P)
{
    return P == ppTopLeft || P == ppBottomLeft;
}

bool IsRight(TPrintPosition P)
{
    return P == ppTopRight || P == ppBottomRight;
}

bool IsTopPosition(TPrintPosition P)
{
    return P == ppTopLeft || P == ppTopRight || P == ppTopCenter;
}

// The words that are there, a blank between each two.
std::string Joined(std::initializer_list<std::string> Words)
{
    std::string Text;
    for (const std::string& Word : Words) {
        if (Word.empty())
            continue;
        if (!Text.empty())
            Text += ' ';
        Text += Word;
    }
    return Text;
}

} // namespace

// With more than one band, a page is named by its place in its band and the band, so page 2 of
// band 3 reads "2-3". Otherwise a separator and more than one page give, for page 4 of 9 with "/",
// "4/9". Anything else gives the bare number.
std::string TPrintPass::PageText(int PageNr, int PageInBand, int BandNr) const
{
    if (Bands.size() > 1)
        return std::to_string(PageInBand) + "-" + std::to_string(BandNr);
    if (!PS->PageNumSep.empty() && TotalPages > 1)
        return std::to_string(PageNr) + PS->PageNumSep + std::to_string(TotalPages);
    return std::to_string(PageNr);
}

void TPrintPass::HeaderAndFooter(int PageNr, int PageInBand, int BandNr)
{
    // One slot per position, indexed by the position's value. Strip reads three consecutive values
    // from ppTopLeft and from ppBottomLeft, so each row's three positions must follow one another.
    std::array<std::string, ppBottomCenter + 1> Texts;
    // Items that share a position are joined with a blank. At a left position a later item goes in
    // front, elsewhere behind: time "09:15" and then date D both at ppTopLeft give "D 09:15".
    auto Put = [&Texts](TPrintPosition P, const std::string& Item) {
        if (P == ppNone || Item.empty())
            return;
        std::string& Text = Texts[P];
        Text = IsLeft(P) ? Joined({Item, Text}) : Joined({Text, Item});
    };
    // One timestamp serves both the time and the date, so the two cannot straddle a change of day.
    const TDateTime Stamp = Now();
    Put(PS->Time, FormatDateTime("hh:nn", Stamp));
    Put(PS->Date, FormatDateTime(PS->DateFormat, Stamp));
    // Joined drops an empty prefix or suffix, so no stray blank is left around the page text.
    Put(PS->PageNr, Joined({PS->PagePrefix, PageText(PageNr, PageInBand, BandNr), PS->PageSuffix}));
    const TStringList* Lines = PS->TitleLines();
    std::string HtmlTitle;
    bool TitleFromLines = false;
    // TitleText wins over the title lines. Lines that read as HTML are drawn whole by
    // DrawHtmlTitle. Otherwise the first line goes at the title position and the rest are added by
    // Strip.
    if (!PS->TitleText.empty())
        Put(PS->Title, PS->TitleText);
    else if (Lines->Count() > 0) {
        if (CellTextKind(Lines->Text(), true) == ctkHtml)
            HtmlTitle = Lines->Text();
        else {
            Put(PS->Title, Lines->Strings(0));
            TitleFromLines = true;
        }
    }

    // A clear brush and a transparent background keep the text from painting boxes over the page;
    // the old mode is put back at the end.
    C->Brush()->SetStyle(bsClear);
    const int OldMode = C->SetBkMode(TRANSPARENT);
    auto Place = [this](TPrintPosition P, int Y, const std::string& Text) {
        if (Text.empty())
            return;
        // Right texts end RightSize plus 20 units short of W: with W 1000, RightSize 50 and a text
        // 100 wide, X is 830. Centred texts use the full width: (1000 - 100) / 2 = 450.
        int X = PS->LeftSize;
        if (IsRight(P))
            X = W - PS->RightSize - 20 - C->TextWidth(Text);
        else if (!IsLeft(P))
            X = (W - C->TextWidth(Text)) / 2;
        C->TextOut(X, Y, Text);
    };
    auto Strip = [&](bool Top, int Y, int TH) {
        const TPrintPosition First = Top ? ppTopLeft : ppBottomLeft;
        for (int P = First; P < First + 3; ++P)
            Place(static_cast<TPrintPosition>(P), Y, Texts[P]);
        // Further title lines stack upward from the strip's line, one text height apiece, and only
        // in the strip that holds the title position.
        if (TitleFromLines && PS->Title != ppNone && IsTopPosition(PS->Title) == Top)
            for (int I = 1; I < Lines->Count(); ++I)
                Place(PS->Title, Y - I * TH, Lines->Strings(I));
    };
    SetPrintFont(PS->HeaderFont(), 1.0);
    Strip(true, -PS->HeaderSize, HeaderTH);
    if (!HtmlTitle.empty() && IsTopPosition(PS->Title))
        DrawHtmlTitle(HtmlTitle, true);
    SetPrintFont(PS->FooterFont(), 1.0);
    Strip(false, B + FooterTH + Margin + PS->FooterSize, FooterTH);
    // The footer font is set at this point, so a bottom HTML title needs the header font restored
    // first.
    if (!HtmlTitle.empty() && PS->Title != ppNone && !IsTopPosition(PS->Title)) {
        SetPrintFont(PS->HeaderFont(), 1.0);
        DrawHtmlTitle(HtmlTitle, false);
    }
    C->SetBkMode(OldMode);
}

void TPrintPass::DrawHtmlTitle(const std::string& Html, bool Top)
{
    const TRect Strip = Top ? TRect{PS->LeftSize, 0, W, -PS->HeaderSize}
                            : TRect{PS->LeftSize, B + PS->FooterSize, W, B};
    // The strip rectangles are in the pass's coordinates; Flip converts one for the mapping that
    // Down sets up on C, which lives until the call returns.
    TDownwardMapping Down(C);
    std::string Anchor, Plain;
    int TextW = 0, TextH = 0;
    RenderHtml(C, Html, TDownwardMapping::Flip(Strip),
               dynamic_cast<TImageList*>(Grid->GridImages()), 0, 0, false, false, true, false, true,
               false, S, Grid->URLColor(), Anchor, Plain, TextW, TextH);
}

} // namespace advgridprint
