// The editing engine: content, selection, edits with undo, formats, find and links. Keys and
// the mouse are in richeditinput.cpp, the clipboard in richeditclipboard.cpp.
#include "platform/richtext/richeditor.h"

#include "platform/richtext/richlinks.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "platform/rtl/chars.h"

#include <algorithm>
#include <utility>

// The layout is built over FDoc, and every document change is forwarded to it through the hook so
// it can update its lines.
TRichEditor::TRichEditor() : FLayout(std::make_unique<TRichLayout>(FDoc))
{
    FDoc.OnChange = [this](const TRichChange& Change) { Changed(Change); };
}

TRichEditor::~TRichEditor()
{
    // Clearing the hook means the lambda capturing this cannot be called once the editor is being
    // destroyed.
    FDoc.OnChange = nullptr;
}

void TRichEditor::Changed(const TRichChange& Change)
{
    FLayout->Changed(Change);
}

// ---- Content ----

void TRichEditor::SetText(const std::string& Text)
{
    // A fresh document with the current default format. Going through SetDocument clears undo and
    // puts the caret at 0.
    TRichDocument D;
    D.SetDefaultFormat(FDoc.DefaultFormat());
    D.Insert(0, Text, FDoc.DefaultFormat());
    SetDocument(std::move(D));
}

std::string TRichEditor::Text(const std::string& Separator) const
{
    return FDoc.Text(Separator);
}

std::string TRichEditor::TextRange(int Start, int End, const std::string& Separator) const
{
    return FDoc.Text(Start, End, Separator);
}

bool TRichEditor::LoadRtf(const std::string& Data)
{
    // Reading goes into a separate document, so a failed read leaves the current content
    // untouched.
    TRichDocument Read;
    Read.SetDefaultFormat(FDoc.DefaultFormat());
    if (ReadRtf(Data, Read) != rrOk)
        return false;
    SetDocument(std::move(Read));
    return true;
}

void TRichEditor::SetDocument(TRichDocument Doc)
{
    // Assigning FDoc replaces its hook too, so the hook is moved out and back to keep the layout
    // informed.
    auto Hook = std::move(FDoc.OnChange);
    FDoc = WithLinks(Doc, FAutoURLDetect);
    FDoc.OnChange = std::move(Hook);
    FLayout->Invalidate();
    FUndo.Clear();
    FTypingFormat.reset();
    // Setting -1 first makes SetSelInner's equality test fail, so the selection callback always
    // fires and the typing format resets.
    FAnchor = FCaret = -1;
    SetSelInner(0, 0);
    if (OnChange)
        OnChange();
    NotifyHeight();
}

std::string TRichEditor::Rtf(bool SelectionOnly) const
{
    return SelectionOnly ? WriteRtf(FDoc, SelStart(), SelEnd()) : WriteRtf(FDoc);
}

void TRichEditor::SetDefaultFormat(const TRichCharFormat& Format)
{
    FDoc.SetDefaultFormat(Format);
    FLayout->Invalidate();
}

void TRichEditor::SetAutoURLDetect(bool Value)
{
    // Turning detection on or off reruns the links over the whole document. The undo history is
    // kept.
    if (Value == FAutoURLDetect)
        return;
    FAutoURLDetect = Value;
    auto Hook = std::move(FDoc.OnChange);
    FDoc = WithLinks(FDoc, FAutoURLDetect);
    FDoc.OnChange = std::move(Hook);
    FLayout->Invalidate();
    if (OnChange)
        OnChange();
}

// ---- Links ----

void TRichEditor::DetectLinks(int FirstParagraph, int LastParagraph)
{
    // The flag stops nested calls while UpdateLinks is changing the document.
    if (FDetecting)
        return;
    FDetecting = true;
    UpdateLinks(FDoc, FirstParagraph, LastParagraph, FAutoURLDetect);
    FDetecting = false;
}

TRichSpan TRichEditor::LinkAt(int Pos) const
{
    if (Pos < 0 || Pos >= FDoc.TextLength())
        return {};
    const TRichPlace Place = FDoc.PlaceOf(Pos);
    const TRichParagraph& P = FDoc.Paragraph(Place.Paragraph);
    const int ParaStart = FDoc.ParagraphStart(Place.Paragraph);
    // The link flags of the paragraph's bytes.
    std::vector<bool> Link;
    for (const TRichRun& R : P.Runs)
        Link.insert(Link.end(), R.Text.size(), R.Format.Link);
    const auto At = static_cast<std::size_t>(Place.Offset);
    // A paragraph end or a byte without the link flag gives an empty span.
    if (At >= Link.size() || !Link[At])
        return {};
    std::size_t Start = At, End = At;
    while (Start > 0 && Link[Start - 1])
        --Start;
    while (End < Link.size() && Link[End])
        ++End;
    return TRichSpan{static_cast<std::size_t>(ParaStart) + Start,
                     static_cast<std::size_t>(ParaStart) + End};
}

TRichSpan TRichEditor::LinkAtPoint(TPoint P)
{
    const int Pos = FLayout->CharAtPoint(P);
    return Pos < 0 ? TRichSpan{} : LinkAt(Pos);
}

long TRichEditor::Find(const std::string& What, long Start, long Limit, unsigned Options) const
{
    // The text is flattened with "\r" so each paragraph break counts as one position, matching the
    // editor's positions.
    return FindInText(FDoc.Text("\r"), Start, Limit, What, Options);
}

// ---- Selection ----

int TRichEditor::SnapPos(int Pos) const
{
    // The position is clamped, then moved back over UTF-8 continuation bytes inside its run.
    // Example: offset 2 inside a 3-byte character starting at 1 becomes 1. Run boundaries are left
    // as they are.
    Pos = std::clamp(Pos, 0, FDoc.TextLength());
    const TRichPlace Place = FDoc.PlaceOf(Pos);
    const TRichParagraph& P = FDoc.Paragraph(Place.Paragraph);
    int Offset = Place.Offset;
    int RunStart = 0;
    for (const TRichRun& R : P.Runs) {
        const int RunEnd = RunStart + static_cast<int>(R.Text.size());
        if (Offset > RunStart && Offset < RunEnd) {
            while (Offset > RunStart &&
                   IsUtf8Continuation(R.Text[static_cast<std::size_t>(Offset - RunStart)]))
                --Offset;
            break;
        }
        RunStart = RunEnd;
    }
    return Pos - (Place.Offset - Offset);
}

void TRichEditor::SetSelInner(int Anchor, int Caret)
{
    Anchor = SnapPos(Anchor);
    Caret = SnapPos(Caret);
    // An unchanged selection does nothing. Any change drops the pending typing format and stops
    // undo joining, so the next typing starts a new step.
    if (Anchor == FAnchor && Caret == FCaret)
        return;
    FAnchor = Anchor;
    FCaret = Caret;
    FTypingFormat.reset();
    FUndo.StopJoining();
    if (OnSelChange)
        OnSelChange();
}

void TRichEditor::SetSel(int Start, int End)
{
    FGoalX = -1;
    // A negative Start collapses the selection at the caret. A negative End alone means the end of
    // the text.
    if (Start < 0) {
        SetSelInner(FCaret, FCaret);
        return;
    }
    if (End < 0)
        End = FDoc.TextLength();
    SetSelInner(Start, End);
}

std::string TRichEditor::SelText(const std::string& Separator) const
{
    return FDoc.Text(SelStart(), SelEnd(), Separator);
}

TRect TRichEditor::CaretRect()
{
    const TPoint P = FLayout->PosFromChar(FCaret);
    const TRichLine& L = FLayout->Line(FLayout->LineFromChar(FCaret));
    // The caret is one unit wide and as tall as its laid-out line.
    return TRect{P.X, P.Y, P.X + 1, P.Y + L.Height};
}

// ---- Edits ----

bool TRichEditor::Allowed(int Start, int End)
{
    bool Protected = false;
    TRichCharFormat F;
    if (Start < End) {
        // A range counts as protected when any part of it is: a mixed protection flag (member not
        // shared) counts as protected.
        const std::uint32_t Same = FDoc.CharFormat(Start, End, F);
        Protected = !(Same & rcmProtected) || F.Protected;
    } else if (Start > 0 && Start < FDoc.TextLength()) {
        TRichCharFormat Before, After;
        FDoc.CharFormat(Start - 1, Start, Before);
        FDoc.CharFormat(Start, Start + 1, After);
        Protected = Before.Protected && After.Protected;
    }
    // Unprotected edits, or protected ones with no OnProtected handler, go ahead; otherwise the
    // handler decides.
    if (!Protected || !OnProtected)
        return true;
    return OnProtected(Start, End);
}

namespace {

std::vector<TRichParaFormat> ParaFormats(const TRichDocument& Doc, int First, int Last)
{
    std::vector<TRichParaFormat> Out;
    for (int P = First; P <= Last; ++P)
        Out.push_back(Doc.Paragraph(P).Format);
    return Out;
}

} // namespace

bool TRichEditor::Record(TRichUndoKind Kind, int Start, int End, const std::function<int()>& Edit,
                         int SelStartAfter, int SelEndAfter, bool Join)
{
    TRichUndoStep Step;
    Step.Kind = Kind;
    Step.Start = Start;
    // Content and paragraph formats are copied before Edit runs, since Edit changes them. Objects
    // in the range are reported to OnDeleteObject first.
    Step.Removed = FDoc.Copy(Start, End);
    Step.FirstParagraph = FDoc.PlaceOf(Start).Paragraph;
    Step.FormatsBefore = ParaFormats(FDoc, Step.FirstParagraph, FDoc.PlaceOf(End).Paragraph);
    Step.SelStartBefore = FAnchor;
    Step.SelEndBefore = FCaret;
    if (OnDeleteObject)
        for (const auto& [Pos, Object] : FDoc.Objects(Start, End))
            OnDeleteObject(*Object);
    // Edit returns the new end of the changed range. A negative SelStartAfter puts the caret
    // there.
    const int NewEnd = Edit();
    Step.InsertedLength = NewEnd - Start;
    Step.Inserted = FDoc.Copy(Start, NewEnd);
    Step.FormatsAfter = ParaFormats(FDoc, Step.FirstParagraph, FDoc.PlaceOf(NewEnd).Paragraph);
    if (SelStartAfter < 0)
        SelStartAfter = SelEndAfter = NewEnd;
    Step.SelStartAfter = SelStartAfter;
    Step.SelEndAfter = SelEndAfter;
    AfterEdit(Start, NewEnd);
    FUndo.Add(std::move(Step), Join);
    FGoalX = -1;
    FAnchor = SnapPos(SelStartAfter);
    FCaret = SnapPos(SelEndAfter);
    FTypingFormat.reset();
    if (OnChange)
        OnChange();
    if (OnSelChange)
        OnSelChange();
    return true;
}

// Links are redetected only over the paragraphs the edit touched.
void TRichEditor::AfterEdit(int Start, int End)
{
    DetectLinks(FDoc.PlaceOf(Start).Paragraph, FDoc.PlaceOf(End).Paragraph);
    NotifyHeight();
}

void TRichEditor::NotifyHeight()
{
    // The resize callback fires only when the laid-out height differs from the last one reported.
    if (!OnRequestResize)
        return;
    const int H = FLayout->Height();
    if (H != FLastHeight) {
        FLastHeight = H;
        OnRequestResize(H);
    }
}

// Redo (Forwards) removes the Removed content's length at Start and inserts Inserted; undo does
// the reverse. Each paragraph's format is then restored in turn until the document runs out of
// paragraphs.
void TRichEditor::Apply(const TRichUndoStep& Step, bool Forwards)
{
    const TRichDocument& Out = Forwards ? Step.Removed : Step.Inserted;
    const TRichDocument& In = Forwards ? Step.Inserted : Step.Removed;
    const std::vector<TRichParaFormat>& Formats = Forwards ? Step.FormatsAfter : Step.FormatsBefore;
    FDoc.Delete(Step.Start, Step.Start + Out.TextLength());
    int End = Step.Start;
    // An empty single-paragraph copy inserts nothing. A copy holding only a break is Empty but has
    // two paragraphs, so it is still inserted.
    if (!In.Empty() || In.ParagraphCount() > 1)
        End = FDoc.Insert(Step.Start, In);
    for (std::size_t I = 0; I < Formats.size(); ++I) {
        const int P = Step.FirstParagraph + static_cast<int>(I);
        if (P >= FDoc.ParagraphCount())
            break;
        const int At = FDoc.ParagraphStart(P);
        FDoc.SetParaFormat(At, At, Formats[I], rpmAll);
        // A paragraph that an edit joined to another took that one's list place.
        if (!(FDoc.Paragraph(P).Format.List == Formats[I].List))
            FDoc.SetParagraphList(P, Formats[I].List);
    }
    AfterEdit(Step.Start, End);
    FGoalX = -1;
    FTypingFormat.reset();
    FAnchor = SnapPos(Forwards ? Step.SelStartAfter : Step.SelStartBefore);
    FCaret = SnapPos(Forwards ? Step.SelEndAfter : Step.SelEndBefore);
    if (OnChange)
        OnChange();
    if (OnSelChange)
        OnSelChange();
}

bool TRichEditor::Undo()
{
    const TRichUndoStep* Step = FUndo.NextUndo();
    if (!Step)
        return false;
    // The step is applied before the history moves, so Undone and Redone act on the step just
    // used.
    Apply(*Step, false);
    FUndo.Undone();
    return true;
}

bool TRichEditor::Redo()
{
    const TRichUndoStep* Step = FUndo.NextRedo();
    if (!Step)
        return false;
    Apply(*Step, true);
    FUndo.Redone();
    return true;
}

TRichCharFormat TRichEditor::TypingFormat() const
{
    // A pending format from SetSelCharFormat on an empty selection wins. Otherwise the first
    // selected character, or the one at the caret, supplies the format. Link and field are cleared
    // so typing beside a link does not extend it.
    if (FTypingFormat)
        return *FTypingFormat;
    TRichCharFormat F;
    if (SelStart() < SelEnd())
        FDoc.CharFormat(SelStart(), SelStart() + 1, F);
    else
        F = FDoc.CharFormatAt(SelStart());
    F.Link = false;
    F.Field.clear();
    return F;
}

bool TRichEditor::Replace(int Start, int End, const std::string& Text, TRichUndoKind Kind)
{
    const int Length = FDoc.TextLength();
    Start = SnapPos(std::clamp(Start, 0, Length));
    End = SnapPos(std::clamp(End, 0, Length));
    if (End < Start)
        std::swap(Start, End);
    if (Start == End && Text.empty())
        return true;
    // Length is refused only when the text would grow past FMaxLength. Example: with a limit of 10
    // and 10 characters, replacing 3 with 2 is allowed, but replacing 3 with 4 is refused.
    if (FMaxLength > 0 && Length - (End - Start) + static_cast<int>(Text.size()) > FMaxLength &&
        static_cast<int>(Text.size()) > End - Start)
        return false;
    if (!Allowed(Start, End))
        return false;
    TRichCharFormat Format;
    // Replacing exactly the selection uses the typing format; any other range takes its first
    // character's format.
    if (Start == SelStart() && End == SelEnd())
        Format = TypingFormat();
    else {
        if (Start < End)
            FDoc.CharFormat(Start, Start + 1, Format);
        else
            Format = FDoc.CharFormatAt(Start);
        Format.Link = false;
        Format.Field.clear();
    }
    // Typing over a selection starts a step that the next characters join.
    const bool Join = Kind == ukTyping;
    return Record(
        Kind, Start, End,
        [&] {
            FDoc.Delete(Start, End);
            return FDoc.Insert(Start, Text, Format);
        },
        -1, -1, Join);
}

bool TRichEditor::ReplaceSel(const std::string& Text, bool CanUndo)
{
    const bool Done = Replace(SelStart(), SelEnd(), Text, ukUnknown);
    // CanUndo false clears the whole history, not just this step.
    if (Done && !CanUndo)
        FUndo.Clear();
    return Done;
}

bool TRichEditor::ReplaceSelWith(const TRichDocument& Content, TRichUndoKind Kind)
{
    const int Start = SelStart(), End = SelEnd();
    // Follows the same growth-only length rule as Replace, measured by the content's length.
    if (FMaxLength > 0 && FDoc.TextLength() - (End - Start) + Content.TextLength() > FMaxLength &&
        Content.TextLength() > End - Start)
        return false;
    if (!Allowed(Start, End))
        return false;
    return Record(
        Kind, Start, End,
        [&] {
            FDoc.Delete(Start, End);
            if (Content.Empty() && Content.ParagraphCount() <= 1)
                return Start;
            return FDoc.Insert(Start, Content);
        },
        -1, -1, false);
}

bool TRichEditor::InsertObject(std::shared_ptr<TRichObject> Object)
{
    // The object becomes a one-position document in the typing format and is inserted as a paste.
    TRichDocument Content;
    Content.SetDefaultFormat(FDoc.DefaultFormat());
    TRichCharFormat Format = TypingFormat();
    Format.Link = false;
    Format.Field.clear();
    Content.AppendObject(std::move(Object), Format);
    return ReplaceSelWith(Content, ukPaste);
}

TRichObject* TRichEditor::SelectedObject() const
{
    // An object is selected only when exactly one position is selected and holds one.
    if (SelEnd() - SelStart() != 1)
        return nullptr;
    return FDoc.ObjectAt(SelStart());
}

bool TRichEditor::DeleteSel(TRichUndoKind Kind)
{
    if (SelStart() == SelEnd())
        return false;
    return Replace(SelStart(), SelEnd(), "", Kind);
}

// ---- Formats ----

std::uint32_t TRichEditor::SelCharFormat(TRichCharFormat& Format) const
{
    // An empty selection reports the typing format, with every member marked as shared.
    if (SelStart() == SelEnd()) {
        Format = TypingFormat();
        return rcmAll;
    }
    return FDoc.CharFormat(SelStart(), SelEnd(), Format);
}

bool TRichEditor::SetCharFormat(int Start, int End, const TRichCharFormat& Format,
                                std::uint32_t Mask)
{
    if (Start > End)
        std::swap(Start, End);
    if (!Allowed(Start, End))
        return false;
    // Passing the current anchor and caret keeps the selection where it was after the step.
    const int Anchor = FAnchor, Caret = FCaret;
    return Record(
        ukFormat, Start, End,
        [&] {
            FDoc.SetCharFormat(Start, End, Format, Mask);
            return End;
        },
        Anchor, Caret, false);
}

bool TRichEditor::SetSelCharFormat(const TRichCharFormat& Format, std::uint32_t Mask)
{
    // With no selection only the pending typing format changes; no undo step is made. The next
    // selection change or edit discards it.
    if (SelStart() == SelEnd()) {
        TRichCharFormat F = TypingFormat();
        ApplyCharFormat(F, Format, Mask);
        FTypingFormat = F;
        return true;
    }
    return SetCharFormat(SelStart(), SelEnd(), Format, Mask);
}

void TRichEditor::SetAllCharFormat(const TRichCharFormat& Format, std::uint32_t Mask)
{
    // Applies to all text without an undo step, and the history is kept. The default format also
    // changes, except for the link and field members.
    FDoc.SetCharFormat(0, FDoc.TextLength(), Format, Mask);
    TRichCharFormat Default = FDoc.DefaultFormat();
    ApplyCharFormat(Default, Format, Mask & ~(rcmLink | rcmField));
    FDoc.SetDefaultFormat(Default);
    FLayout->Invalidate();
    if (OnChange)
        OnChange();
}

std::uint32_t TRichEditor::SelParaFormat(TRichParaFormat& Format) const
{
    return FDoc.ParaFormat(SelStart(), SelEnd(), Format);
}

bool TRichEditor::SetSelParaFormat(const TRichParaFormat& Format, std::uint32_t Mask)
{
    const int Start = SelStart(), End = SelEnd();
    // The paragraph format goes through Record so it can be undone, and the selection is kept
    // unchanged.
    const int Anchor = FAnchor, Caret = FCaret;
    return Record(
        ukFormat, Start, End,
        [&] {
            FDoc.SetParaFormat(Start, End, Format, Mask);
            return End;
        },
        Anchor, Caret, false);
}
