// platform/richtext/richdocument.cpp: the paragraphs and runs of a rich-text document and the
// range operations on them.
#include "platform/richtext/richdocument.h"

#include "platform/richtext/richobject.h"

#include <algorithm>
#include <utility>

namespace {

// Makes a run boundary at byte Offset of a paragraph; returns the index of the first run at
// or after it.
std::size_t SplitRuns(std::vector<TRichRun>& Runs, int Offset)
{
    int At = 0;
    for (std::size_t I = 0; I < Runs.size(); ++I) {
        const int Len = static_cast<int>(Runs[I].Text.size());
        if (Offset <= At)
            return I;
        if (Offset < At + Len) {
            // The tail keeps the run's format and object pointer. An object run is one byte long,
            // so its interior is never split.
            TRichRun Tail{Runs[I].Text.substr(static_cast<std::size_t>(Offset - At)),
                          Runs[I].Format, Runs[I].Object};
            Runs[I].Text.resize(static_cast<std::size_t>(Offset - At));
            Runs.insert(Runs.begin() + static_cast<std::ptrdiff_t>(I) + 1, std::move(Tail));
            return I + 1;
        }
        At += Len;
    }
    return Runs.size();
}

void AppendRun(std::vector<TRichRun>& Runs, TRichRun Run)
{
    if (Run.Text.empty())
        return;
    // Neighbours merge only when neither holds an object and their formats are equal, so each
    // object keeps a run of its own. Empty runs are dropped.
    if (!Runs.empty() && !Runs.back().Object && !Run.Object && Runs.back().Format == Run.Format)
        Runs.back().Text += Run.Text;
    else
        Runs.push_back(std::move(Run));
}

// Text split at its paragraph ends ("\r\n", "\r", "\n").
std::vector<std::string> SplitParagraphs(const std::string& Text)
{
    // Starting with one empty piece means N paragraph ends give N + 1 pieces. For example,
    // "a\r\nb\n" gives "a", "b" and "", and a CRLF counts as one end.
    std::vector<std::string> Pieces(1);
    for (std::size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C == '\r' || C == '\n') {
            if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
                ++I;
            Pieces.emplace_back();
        } else {
            Pieces.back() += C;
        }
    }
    return Pieces;
}

} // namespace

// A run with an object never equals one without. Two object runs match when they share the pointer
// or SameData says so.
bool operator==(const TRichRun& A, const TRichRun& B)
{
    if (A.Text != B.Text || !(A.Format == B.Format))
        return false;
    if (!A.Object || !B.Object)
        return !A.Object && !B.Object;
    return A.Object == B.Object || A.Object->SameData(*B.Object);
}

int TRichParagraph::Length() const
{
    int N = 0;
    for (const TRichRun& R : Runs)
        N += static_cast<int>(R.Text.size());
    return N;
}

std::string TRichParagraph::Text() const
{
    std::string S;
    for (const TRichRun& R : Runs)
        S += R.Text;
    return S;
}

TRichDocument::TRichDocument()
{
    // FParagraphs is never left empty; the clamps in ParagraphStart and PositionOf rely on at
    // least one paragraph.
    FParagraphs.emplace_back();
    FParagraphs[0].EndFormat = FDefaultFormat;
}

void TRichDocument::SetDefaultFormat(const TRichCharFormat& Value)
{
    FDefaultFormat = Value;
    // Only a document with no text takes the new default as its end format; existing text keeps
    // its formats.
    if (FParagraphs.size() == 1 && FParagraphs[0].Runs.empty())
        FParagraphs[0].EndFormat = Value;
}

int TRichDocument::EnsureStarts(int Upto) const
{
    // FStarts is a prefix cache in which entries below FStartsValid are correct. After the
    // paragraph count changes, FStartsValid is clipped so that no entry beyond the new size is
    // trusted.
    if (FStarts.size() != FParagraphs.size()) {
        FStarts.resize(FParagraphs.size());
        FStartsValid = std::min(FStartsValid, static_cast<int>(FStarts.size()));
    }
    while (FStartsValid <= Upto) {
        const int I = FStartsValid;
        // Each start is the previous start plus that paragraph's length plus 1 for its end. For
        // example, paragraphs of lengths 3 and 5 start at 0, 4 and 10.
        FStarts[static_cast<std::size_t>(I)] =
            I == 0 ? 0 : FStarts[static_cast<std::size_t>(I - 1)] + FParagraphs[I - 1].Length() + 1;
        ++FStartsValid;
    }
    return FStarts[static_cast<std::size_t>(Upto)];
}

int TRichDocument::ParagraphStart(int Index) const
{
    // An index outside the document is clamped to the first or last paragraph.
    return EnsureStarts(std::clamp(Index, 0, ParagraphCount() - 1));
}

int TRichDocument::TextLength() const
{
    // The last paragraph's end adds nothing, so "abc" and "de" give 3 + 1 + 2 = 6.
    return ParagraphStart(ParagraphCount() - 1) + FParagraphs.back().Length();
}

TRichPlace TRichDocument::PlaceOf(int Pos) const
{
    Pos = std::clamp(Pos, 0, TextLength());
    // The whole cache is made valid first, because upper_bound needs every start.
    EnsureStarts(ParagraphCount() - 1);
    // The first start above Pos marks the paragraph after the one holding Pos. For example, with
    // starts 0, 4 and 10, Pos 4 gives paragraph 1 offset 0, and Pos 3, the end of paragraph 0,
    // gives paragraph 0 offset 3.
    auto It = std::upper_bound(FStarts.begin(), FStarts.end(), Pos);
    const int P = static_cast<int>(It - FStarts.begin()) - 1;
    return {P, Pos - FStarts[static_cast<std::size_t>(P)]};
}

int TRichDocument::PositionOf(const TRichPlace& Place) const
{
    const int P = std::clamp(Place.Paragraph, 0, ParagraphCount() - 1);
    return ParagraphStart(P) + std::clamp(Place.Offset, 0, FParagraphs[P].Length());
}

void TRichDocument::Changed(int First, int OldCount, int NewCount)
{
    // Only starts after paragraph First depend on the edit, so the cache is cut back to First + 1
    // entries before OnChange reports how many paragraphs replaced how many.
    FStartsValid = std::min(FStartsValid, First + 1);
    if (OnChange)
        OnChange({First, OldCount, NewCount});
}

void TRichDocument::Normalize(TRichParagraph& P) const
{
    // Rebuilding through AppendRun merges equal neighbours and drops the empty runs that splits
    // and deletions leave behind.
    std::vector<TRichRun> Runs;
    Runs.reserve(P.Runs.size());
    for (TRichRun& R : P.Runs)
        AppendRun(Runs, std::move(R));
    P.Runs = std::move(Runs);
}

std::string TRichDocument::Text(int Start, int End, const std::string& Separator) const
{
    if (Start > End)
        std::swap(Start, End);
    const TRichPlace S = PlaceOf(Start);
    const TRichPlace E = PlaceOf(End);
    std::string Out;
    // Each paragraph end inside the range is written as Separator, so the caller chooses the line
    // break or none.
    for (int P = S.Paragraph; P <= E.Paragraph; ++P) {
        const std::string T = FParagraphs[P].Text();
        const int From = P == S.Paragraph ? S.Offset : 0;
        const int To = P == E.Paragraph ? E.Offset : static_cast<int>(T.size());
        Out.append(T, static_cast<std::size_t>(From), static_cast<std::size_t>(To - From));
        if (P != E.Paragraph)
            Out += Separator;
    }
    return Out;
}

std::string TRichDocument::Text(const std::string& Separator) const
{
    return Text(0, TextLength(), Separator);
}

TRichDocument TRichDocument::Copy(int Start, int End) const
{
    if (Start > End)
        std::swap(Start, End);
    const TRichPlace S = PlaceOf(Start);
    const TRichPlace E = PlaceOf(End);
    TRichDocument D;
    D.FDefaultFormat = FDefaultFormat;
    // The new document starts with one paragraph of its own. It is cleared so that it holds
    // exactly the copied pieces.
    D.FParagraphs.clear();
    for (int P = S.Paragraph; P <= E.Paragraph; ++P) {
        TRichParagraph Piece = FParagraphs[P];
        // The end is cut before the start, so S.Offset still counts from the paragraph's start
        // when both ends fall in one paragraph. For example, offsets 2 to 5 of "abcdefg" first
        // keep "abcde", then drop "ab", leaving "cde".
        if (P == E.Paragraph) {
            const std::size_t Cut = SplitRuns(Piece.Runs, E.Offset);
            Piece.Runs.erase(Piece.Runs.begin() + static_cast<std::ptrdiff_t>(Cut),
                             Piece.Runs.end());
        }
        if (P == S.Paragraph) {
            const std::size_t Cut = SplitRuns(Piece.Runs, S.Offset);
            Piece.Runs.erase(Piece.Runs.begin(),
                             Piece.Runs.begin() + static_cast<std::ptrdiff_t>(Cut));
        }
        D.FParagraphs.push_back(std::move(Piece));
    }
    return D;
}

void TRichDocument::SplitAt(int Paragraph, int Offset)
{
    TRichParagraph& P = FParagraphs[Paragraph];
    // The tail gets the runs from Offset on and copies both formats. An Offset at the end leaves
    // an empty tail paragraph.
    const std::size_t At = SplitRuns(P.Runs, Offset);
    TRichParagraph Tail;
    Tail.Format = P.Format;
    Tail.EndFormat = P.EndFormat;
    Tail.Runs.assign(std::make_move_iterator(P.Runs.begin() + static_cast<std::ptrdiff_t>(At)),
                     std::make_move_iterator(P.Runs.end()));
    P.Runs.erase(P.Runs.begin() + static_cast<std::ptrdiff_t>(At), P.Runs.end());
    FParagraphs.insert(FParagraphs.begin() + Paragraph + 1, std::move(Tail));
}

int TRichDocument::Insert(int Pos, const std::string& Text, const TRichCharFormat& Format)
{
    const TRichPlace At = PlaceOf(Pos);
    const std::vector<std::string> Pieces = SplitParagraphs(Text);
    // Added counts the paragraph ends in Text, and Length counts each end as one position plus the
    // characters. For example, "ab\ncd" gives Added 1 and Length 5.
    const int Added = static_cast<int>(Pieces.size()) - 1;
    int Length = Added;
    for (const std::string& S : Pieces)
        Length += static_cast<int>(S.size());
    auto Run = [&](int I) {
        return TRichRun{Pieces[static_cast<std::size_t>(I)], Format, nullptr};
    };
    if (Added == 0) {
        TRichParagraph& P = FParagraphs[At.Paragraph];
        // Empty text inserts no run, but the paragraph is still normalized.
        if (!Text.empty()) {
            const std::size_t Into = SplitRuns(P.Runs, At.Offset);
            P.Runs.insert(P.Runs.begin() + static_cast<std::ptrdiff_t>(Into), Run(0));
        }
        Normalize(P);
    } else {
        // The head takes the first piece and Format as its end format. Middle paragraphs copy the
        // head's paragraph format. The last piece goes in front of the tail, which keeps the rest
        // of the old paragraph and its end format.
        SplitAt(At.Paragraph, At.Offset);
        TRichParagraph& Head = FParagraphs[At.Paragraph];
        AppendRun(Head.Runs, Run(0));
        Head.EndFormat = Format;
        // Middle holds the paragraphs for pieces 1 to Added - 1, so it is empty when Text has one
        // paragraph end.
        std::vector<TRichParagraph> Middle(static_cast<std::size_t>(Added - 1));
        for (int I = 1; I < Added; ++I) {
            TRichParagraph& M = Middle[static_cast<std::size_t>(I - 1)];
            M.Format = Head.Format;
            M.EndFormat = Format;
            AppendRun(M.Runs, Run(I));
        }
        FParagraphs.insert(FParagraphs.begin() + At.Paragraph + 1,
                           std::make_move_iterator(Middle.begin()),
                           std::make_move_iterator(Middle.end()));
        // The middle paragraphs pushed the tail split off above to At.Paragraph + Added.
        TRichParagraph& Tail = FParagraphs[At.Paragraph + Added];
        if (!Pieces.back().empty())
            Tail.Runs.insert(Tail.Runs.begin(), Run(Added));
        Normalize(Tail);
    }
    // One old paragraph is reported as replaced by Added + 1, and the returned position is just
    // past the inserted text.
    Changed(At.Paragraph, 1, Added + 1);
    return PositionOf(At) + Length;
}

int TRichDocument::Insert(int Pos, const TRichDocument& Other)
{
    const TRichPlace At = PlaceOf(Pos);
    const int Added = Other.ParagraphCount() - 1;
    const int Length = Other.TextLength();
    // Other's only paragraph goes in as runs, and its paragraph and end formats are not taken.
    if (Added == 0) {
        TRichParagraph& P = FParagraphs[At.Paragraph];
        const std::size_t Into = SplitRuns(P.Runs, At.Offset);
        P.Runs.insert(P.Runs.begin() + static_cast<std::ptrdiff_t>(Into),
                      Other.FParagraphs[0].Runs.begin(), Other.FParagraphs[0].Runs.end());
        Normalize(P);
    } else {
        SplitAt(At.Paragraph, At.Offset);
        TRichParagraph& Head = FParagraphs[At.Paragraph];
        const TRichParagraph& First = Other.FParagraphs.front();
        // The first paragraph's format is taken only at a paragraph start, where SplitAt left the
        // head with no old text.
        if (At.Offset == 0)
            Head.Format = First.Format;
        Head.EndFormat = First.EndFormat;
        Head.Runs.insert(Head.Runs.end(), First.Runs.begin(), First.Runs.end());
        Normalize(Head);
        TRichParagraph& Tail = FParagraphs[At.Paragraph + 1];
        const TRichParagraph& Last = Other.FParagraphs.back();
        // An empty last paragraph leaves the tail's paragraph format alone, so a copy ending in a
        // paragraph end does not restyle the text after it.
        if (!Last.Runs.empty())
            Tail.Format = Last.Format;
        Tail.Runs.insert(Tail.Runs.begin(), Last.Runs.begin(), Last.Runs.end());
        Normalize(Tail);
        // Other's inner paragraphs go in whole after the head, which pushes the tail to
        // At.Paragraph + Added.
        FParagraphs.insert(FParagraphs.begin() + At.Paragraph + 1, Other.FParagraphs.begin() + 1,
                           Other.FParagraphs.end() - 1);
    }
    Changed(At.Paragraph, 1, Added + 1);
    return PositionOf(At) + Length;
}

void TRichDocument::Delete(int Start, int End)
{
    if (Start > End)
        std::swap(Start, End);
    const TRichPlace S = PlaceOf(Start);
    const TRichPlace E = PlaceOf(End);
    // An empty range changes nothing, and no change is reported.
    if (S == E)
        return;
    TRichParagraph& First = FParagraphs[S.Paragraph];
    if (S.Paragraph == E.Paragraph) {
        const std::size_t From = SplitRuns(First.Runs, S.Offset);
        // Splitting at S.Offset does not move byte offsets, so E.Offset still points to the same
        // place.
        const std::size_t To = SplitRuns(First.Runs, E.Offset);
        First.Runs.erase(First.Runs.begin() + static_cast<std::ptrdiff_t>(From),
                         First.Runs.begin() + static_cast<std::ptrdiff_t>(To));
    } else {
        // The first paragraph keeps its runs before S and takes the last paragraph's runs after E
        // along with its end format; the paragraphs in between go. For example, deleting from
        // offset 1 of "ab" to offset 1 of "cd" leaves "ad".
        const std::size_t Cut = SplitRuns(First.Runs, S.Offset);
        First.Runs.erase(First.Runs.begin() + static_cast<std::ptrdiff_t>(Cut), First.Runs.end());
        TRichParagraph& Last = FParagraphs[E.Paragraph];
        const std::size_t From = SplitRuns(Last.Runs, E.Offset);
        First.Runs.insert(
            First.Runs.end(),
            std::make_move_iterator(Last.Runs.begin() + static_cast<std::ptrdiff_t>(From)),
            std::make_move_iterator(Last.Runs.end()));
        First.EndFormat = Last.EndFormat;
        FParagraphs.erase(FParagraphs.begin() + S.Paragraph + 1,
                          FParagraphs.begin() + E.Paragraph + 1);
    }
    Normalize(FParagraphs[S.Paragraph]);
    Changed(S.Paragraph, E.Paragraph - S.Paragraph + 1, 1);
}

void TRichDocument::Clear()
{
    const int Old = ParagraphCount();
    // Every paragraph format is dropped, the default end format is kept, and no cached start
    // survives.
    FParagraphs.assign(1, TRichParagraph{});
    FParagraphs[0].EndFormat = FDefaultFormat;
    FStartsValid = 0;
    Changed(0, Old, 1);
}

TRichCharFormat TRichDocument::CharFormatAt(int Pos) const
{
    const TRichPlace At = PlaceOf(Pos);
    const TRichParagraph& P = FParagraphs[At.Paragraph];
    // An empty paragraph has no runs, so its end format stands for it.
    if (P.Runs.empty())
        return P.EndFormat;
    int Sum = 0;
    for (const TRichRun& R : P.Runs) {
        Sum += static_cast<int>(R.Text.size());
        // The <= test gives a position on a run boundary the format of the run before it. For
        // example, with "ab" bold and "c" plain, offset 2 gives bold and offset 0 gives the first
        // run's format.
        if (At.Offset <= Sum)
            return R.Format;
    }
    return P.Runs.back().Format;
}

std::uint32_t TRichDocument::CharFormat(int Start, int End, TRichCharFormat& Format) const
{
    if (Start > End)
        std::swap(Start, End);
    if (Start == End) {
        Format = CharFormatAt(Start);
        return rcmAll;
    }
    const TRichPlace S = PlaceOf(Start);
    const TRichPlace E = PlaceOf(End);
    // Format holds the first run met, and Mask loses each member in which a later run differs.
    std::uint32_t Mask = rcmAll;
    bool Any = false;
    auto Take = [&](const TRichCharFormat& F) {
        if (!Any)
            Format = F;
        else
            Mask &= SameCharMembers(Format, F);
        Any = true;
    };
    for (int P = S.Paragraph; P <= E.Paragraph; ++P) {
        const TRichParagraph& Para = FParagraphs[P];
        const int From = P == S.Paragraph ? S.Offset : 0;
        const int To = P == E.Paragraph ? E.Offset : Para.Length();
        int At = 0;
        for (const TRichRun& R : Para.Runs) {
            const int Len = static_cast<int>(R.Text.size());
            // A run counts only if it shares at least one byte with From..To; a run that merely
            // touches an edge is skipped.
            if (At < To && At + Len > From)
                Take(R.Format);
            At += Len;
        }
        // An empty paragraph inside the range adds its end format, since it has no runs to read.
        if (Para.Runs.empty() && P != E.Paragraph)
            Take(Para.EndFormat);
    }
    // No run was met when the range covers only the end between two non-empty paragraphs. Format
    // then falls back to the format at Start, and Mask stays full.
    if (!Any)
        Format = CharFormatAt(Start);
    return Mask;
}

void TRichDocument::SetCharFormat(int Start, int End, const TRichCharFormat& Format,
                                  std::uint32_t Mask)
{
    if (Start > End)
        std::swap(Start, End);
    const TRichPlace S = PlaceOf(Start);
    const TRichPlace E = PlaceOf(End);
    // With an empty range, only an empty paragraph changes, through its end format; a caret inside
    // text changes nothing.
    if (S == E) {
        TRichParagraph& P = FParagraphs[S.Paragraph];
        if (!P.Runs.empty())
            return;
        ApplyCharFormat(P.EndFormat, Format, Mask);
        Changed(S.Paragraph, 1, 1);
        return;
    }
    for (int P = S.Paragraph; P <= E.Paragraph; ++P) {
        TRichParagraph& Para = FParagraphs[P];
        const int From = P == S.Paragraph ? S.Offset : 0;
        const int To = P == E.Paragraph ? E.Offset : Para.Length();
        // Both ends are split so only runs inside the range change; Normalize then merges runs
        // that became equal.
        const std::size_t A = SplitRuns(Para.Runs, From);
        const std::size_t B = SplitRuns(Para.Runs, To);
        for (std::size_t I = A; I < B; ++I)
            ApplyCharFormat(Para.Runs[I].Format, Format, Mask);
        // Paragraph ends inside the range take the format too; the last paragraph's end lies
        // outside it.
        if (P != E.Paragraph)
            ApplyCharFormat(Para.EndFormat, Format, Mask);
        Normalize(Para);
    }
    Changed(S.Paragraph, E.Paragraph - S.Paragraph + 1, E.Paragraph - S.Paragraph + 1);
}

std::uint32_t TRichDocument::ParaFormat(int Start, int End, TRichParaFormat& Format) const
{
    if (Start > End)
        std::swap(Start, End);
    // Paragraph formats cover whole paragraphs, so only the paragraphs holding Start and End
    // matter.
    const int S = PlaceOf(Start).Paragraph;
    const int E = PlaceOf(End).Paragraph;
    Format = FParagraphs[S].Format;
    std::uint32_t Mask = rpmAll;
    for (int P = S + 1; P <= E; ++P)
        Mask &= SameParaMembers(Format, FParagraphs[P].Format);
    return Mask;
}

void TRichDocument::SetParaFormat(int Start, int End, const TRichParaFormat& Format,
                                  std::uint32_t Mask)
{
    if (Start > End)
        std::swap(Start, End);
    const int S = PlaceOf(Start).Paragraph;
    const int E = PlaceOf(End).Paragraph;
    for (int P = S; P <= E; ++P)
        ApplyParaFormat(FParagraphs[P].Format, Format, Mask);
    Changed(S, E - S + 1, E - S + 1);
}

void AppendRunText(std::vector<TRichRun>& Runs, const std::string& Text,
                   const TRichCharFormat& Format)
{
    if (Text.empty())
        return;
    // The new run never holds an object, so only the last run's object and format are checked.
    if (!Runs.empty() && !Runs.back().Object && Runs.back().Format == Format)
        Runs.back().Text += Text;
    else
        Runs.push_back(TRichRun{Text, Format, nullptr});
}

void TRichDocument::Append(const std::string& Text, const TRichCharFormat& Format)
{
    // The builders Append, EndParagraph and AppendObject skip Changed, so no listener hears of
    // them. The start cache stays right because only the last paragraph grows or a paragraph is
    // added after it.
    AppendRunText(FParagraphs.back().Runs, Text, Format);
}

void TRichDocument::SetParagraphTable(int Index, TRichTablePlace Place)
{
    FParagraphs[static_cast<std::size_t>(Index)].Format.Table = std::move(Place);
    Changed(Index, 1, 1);
}

void TRichDocument::SetParagraphList(int Index, const TRichListPlace& Place)
{
    FParagraphs[static_cast<std::size_t>(Index)].Format.List = Place;
    Changed(Index, 1, 1);
}

void TRichDocument::EndParagraph(const TRichParaFormat& Next)
{
    TRichParagraph P;
    P.Format = Next;
    // The new paragraph inherits the previous end format, so an empty paragraph reads with the
    // format last in use.
    P.EndFormat = FParagraphs.back().EndFormat;
    FParagraphs.push_back(std::move(P));
}

void TRichDocument::AppendObject(std::shared_ptr<TRichObject> Object, const TRichCharFormat& Format)
{
    // An object is a run of the single RichObjectByte, so it takes one text position. This run is
    // not merged with its neighbours.
    FParagraphs.back().Runs.push_back(
        TRichRun{std::string(1, RichObjectByte), Format, std::move(Object)});
}

int TRichDocument::InsertObject(int Pos, std::shared_ptr<TRichObject> Object,
                                const TRichCharFormat& Format)
{
    const TRichPlace At = PlaceOf(Pos);
    TRichParagraph& P = FParagraphs[At.Paragraph];
    const std::size_t Into = SplitRuns(P.Runs, At.Offset);
    P.Runs.insert(P.Runs.begin() + static_cast<std::ptrdiff_t>(Into),
                  TRichRun{std::string(1, RichObjectByte), Format, std::move(Object)});
    Normalize(P);
    Changed(At.Paragraph, 1, 1);
    // The result is the position just past the object.
    return PositionOf(At) + 1;
}

std::shared_ptr<TRichObject> TRichDocument::SharedObjectAt(int Pos) const
{
    // Pos must name a character, and the end of the text has none.
    if (Pos < 0 || Pos >= TextLength())
        return nullptr;
    const TRichPlace At = PlaceOf(Pos);
    int Sum = 0;
    for (const TRichRun& R : FParagraphs[At.Paragraph].Runs) {
        const int Len = static_cast<int>(R.Text.size());
        // The run whose end lies beyond Offset holds that byte; its object, or null for a text
        // run, is returned.
        if (At.Offset < Sum + Len)
            return R.Object;
        Sum += Len;
    }
    return nullptr;
}

TRichObject* TRichDocument::ObjectAt(int Pos) const
{
    // The raw pointer stays valid only while a run of the document still holds the object.
    return SharedObjectAt(Pos).get();
}

std::vector<std::pair<int, std::shared_ptr<TRichObject>>> TRichDocument::Objects(int Start,
                                                                                 int End) const
{
    // A negative End means the end of the document.
    if (End < 0)
        End = TextLength();
    if (Start > End)
        std::swap(Start, End);
    std::vector<std::pair<int, std::shared_ptr<TRichObject>>> Out;
    const int First = PlaceOf(Start).Paragraph;
    const int Last = PlaceOf(End).Paragraph;
    for (int P = First; P <= Last; ++P) {
        int At = ParagraphStart(P);
        for (const TRichRun& R : FParagraphs[P].Runs) {
            // Only objects positioned from Start up to but not including End are listed, each with
            // its position in the document.
            if (R.Object && At >= Start && At < End)
                Out.emplace_back(At, R.Object);
            At += static_cast<int>(R.Text.size());
        }
    }
    return Out;
}
