// controls/entry/ovcedpara.cpp: the editor's text store: paragraphs, word wrap, limits,
// bookmarks, the changes and their undo.
#include "controls/entry/ovcedpara.h"

#include "controls/entry/ovcedcols.h"

#include "controls/entry/ovcsrmgr.h"
#include "platform/gfx/linebreaks.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace {

// The bytes beyond a line's last column that its break looks at: what follows a break decides
// whether it may be taken (a closing mark, the rest of a Thai word).
constexpr int WrapContext = 64;

// The text a break near Start..At reads: WrapContext bytes either side, widened to whole
// characters. Its first byte and its end, as offsets into Text.
int WrapContextFrom(std::string_view Text, int Start)
{
    // Steps back WrapContext bytes, stopping at 0, then further back over continuation bytes so
    // the context begins on a character start; for example Start 100 gives 36, or 35 if byte 36
    // continues a character.
    int From = std::max(0, Start - WrapContext);
    while (From > 0 && IsUtf8Continuation(Text[static_cast<std::size_t>(From)]))
        --From;
    return From;
}

// Mirrors WrapContextFrom forward: At plus WrapContext, capped at the text's length, then onward
// past continuation bytes so the context ends after a whole character; for example At 10 in a
// 50-byte text gives 50.
int WrapContextTo(std::string_view Text, int At)
{
    const int Len = static_cast<int>(Text.size());
    int To = std::min(Len, At + WrapContext);
    while (To < Len && IsUtf8Continuation(Text[static_cast<std::size_t>(To)]))
        ++To;
    return To;
}

// A new paragraph; no memory for one raises EOutOfMemory with the library's message.
TParaNode* CreatePara(std::string_view Text)
{
    // The node comes back holding one reference, which the caller owns and must Release once the
    // list has taken its own.
    try {
        return new TParaNode(Text);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(LibraryString(30197));
    }
}

// In valid UTF-8 without tabs, from the character start Start: the length of the shortest run
// of whole characters that is Column characters wide (the rest of the text when narrower), as
// OffsetReachingColumn gives it. Every byte but a continuation byte starts a character.
int CharactersReachingColumn(std::string_view Text, int Start, int Column)
{
    // Counts in chunks: each chunk of N bytes adds N minus its continuation bytes to the width.
    // For example, Column 3 over "aé b" (a, C3, A9, space, b) first takes 3 bytes with one
    // continuation (width 2, I 3), then 1 byte (width 3, I 4), and returns 4.
    const auto* P = reinterpret_cast<const unsigned char*>(Text.data());
    const int Len = static_cast<int>(Text.size());
    int I = Start, Width = 0;
    while (Width < Column && I < Len) {
        // The next Column - Width bytes hold at most that many character starts.
        const int N = std::min(Column - Width, Len - I);
        // A chunk may end right after a lead byte; the next chunk then starts with that
        // character's continuation bytes, which add no width, so the count stays right.
        int Continuations = 0;
        for (int K = 0; K < N; ++K)
            Continuations += (P[I + K] & 0xC0) == 0x80;
        Width += N - Continuations;
        I += N;
    }
    // The last character counted ends after its continuation bytes.
    while (I < Len && (P[I] & 0xC0) == 0x80)
        ++I;
    return I - Start;
}

// An empty text counts as ASCII.
bool IsAscii(std::string_view Text)
{
    for (const char C : Text)
        if (static_cast<unsigned char>(C) >= 0x80)
            return false;
    return true;
}

} // namespace

// Each editor error code maps to one library string id; any other code, 0 included, gets the last
// id.
Word EditorErrorMessageId(Word Code)
{
    switch (Code) {
    case oeOutOfMemory:
        return 30197;
    case oeRegionTooBig:
        return 30186;
    case oeTooManyParas:
        return 30198;
    case oeCannotJoin:
        return 30199;
    case oeOutOfSpace:
        return 30200;
    case oeParaTooLong:
        return 30201;
    default:
        return 30168;
    }
}

// ---- TLineStarts, TParaArena

void TLineStarts::Grow()
{
    // Doubles the capacity and copies the used entries. The inline buffer is part of the object,
    // so it is never deleted; only a heap buffer from an earlier Grow is.
    const std::uint32_t Capacity = FCapacity * 2;
    auto* Data = new Word[Capacity];
    std::copy(FData, FData + FSize, Data);
    if (FData != FInline)
        delete[] FData;
    FData = Data;
    FCapacity = Capacity;
}

// Rounds the request up to a multiple of max_align_t's alignment, for example 33 to 48 when that
// is 16, so every node placed here stays aligned. Blocks are freed only with the arena, never one
// request at a time.
void* TParaArena::Allocate(std::size_t Size)
{
    constexpr std::size_t BlockSize = 1 << 20;
    constexpr std::size_t Align = alignof(std::max_align_t);
    Size = (Size + Align - 1) / Align * Align;
    if (Size > FLeft) {
        // A paragraph too big for a block gets one of its own; the current block stays open.
        const std::size_t Bytes = std::max(BlockSize, Size);
        FBlocks.push_back(std::unique_ptr<char[]>(new char[Bytes]));
        // The oversized block goes back whole and FNext/FLeft still describe the old block. A
        // request that fits a normal block instead replaces the current block, and the old block's
        // unused tail is never reused.
        if (Bytes > BlockSize)
            return FBlocks.back().get();
        FNext = FBlocks.back().get();
        FLeft = Bytes;
    }
    void* At = FNext;
    FNext += Size;
    FLeft -= Size;
    return At;
}

// ---- TParaNode

TParaNode::TParaNode(std::string_view Text) : FText(Text), FUtf8(IsValidUtf8(FText))
{
    // The node starts with the one reference its creator holds.
    FRefs = 1;
}

// The text stays where the loader put it, in arena memory, with no copy until it is first edited.
TParaNode::TParaNode(const char* Text, int Length, bool Utf8)
    : FLoadedText(Text), FLoadedLength(Length), FUtf8(Utf8), FInArena(true)
{
    FRefs = 1;
}

std::string& TParaNode::MutableText()
{
    // The first call copies a loaded paragraph's bytes into FText and drops the arena pointer, so
    // edits never write into arena memory; later calls just return FText.
    if (FLoadedText) {
        FText.assign(FLoadedText, static_cast<std::size_t>(FLoadedLength));
        FLoadedText = nullptr;
        FLoadedLength = 0;
    }
    return FText;
}

int TParaNode::LineOfOffset(int Offset) const
{
    const auto It = std::upper_bound(FStarts.begin(), FStarts.end(), Offset);
    return std::max(0, static_cast<int>(It - FStarts.begin()) - 1);
}

// Returns where the line after the one at Start begins, or -1 when the rest of the paragraph fits
// on that line. Bytes, Characters and Walk (which honours tabs) only change how the column is
// measured; the choice of break is the same for all three.
int TParaNode::NextLineStart(int Start, int Column, int TabSize, TMeasure Measure, bool Plain) const
{
    const std::string_view Text = this->Text();
    const int Len = static_cast<int>(Text.size());
    // The break falls where the line's width first reaches the column, after a whole character.
    int Break;
    if (Measure == TMeasure::Bytes)
        Break = std::min(Column, Len - Start);
    else if (Measure == TMeasure::Characters)
        Break = CharactersReachingColumn(Text, Start, Column);
    else
        Break = OffsetReachingColumn(Text.substr(static_cast<std::size_t>(Start)), Column, TabSize,
                                     FUtf8);
    // The rest fits within the column: the line at Start is the paragraph's last.
    if (Len - Start <= Break)
        return -1;
    const int At = Start + Break;
    // The last break the line-breaking rules allow whose text fits; blanks may hang past the
    // column. A word wider than the line is cut at the column. The rules read the text around
    // the line too: a line that starts inside a cut word still breaks where its words end.
    const int From = WrapContextFrom(Text, Start);
    const int To = WrapContextTo(Text, At);
    const std::string_view Context =
        Text.substr(static_cast<std::size_t>(From), static_cast<std::size_t>(To - From));
    const TTextCoding Coding = FUtf8 ? tcUtf8 : tcAnsi;
    // The break stays at At, cutting the word at the column, unless a break allowed by the rules
    // is found below.
    int NextStart = At;
    // Plain is computed once for the whole paragraph by Break; otherwise only the context around
    // this line is checked.
    if (Plain || BreaksOnlyAfterSpaces(Context, Coding)) {
        // The breaks follow the spaces: the last run of them that starts by the column, after
        // some of the line's text. Most lines go here, sparing the iterator's set-up.
        for (int I = At; I > Start; --I)
            if (Text[static_cast<std::size_t>(I)] == ' ' &&
                Text[static_cast<std::size_t>(I - 1)] != ' ') {
                // For example "aaa bbb ccc" with Column 5 in bytes: At is 5, the scan finds the
                // space at 3 after 'a', and skipping blanks makes the next line start at 4.
                NextStart = I;
                break;
            }
    } else {
        // The iterator works on a copy of the context, so LastFitting takes and returns offsets
        // relative to From; npos means no allowed break fits, and the cut at the column stands.
        const TLineBreaks Breaks{std::string(Context), Coding};
        const std::size_t Fit = Breaks.LastFitting(static_cast<std::size_t>(Start - From),
                                                   static_cast<std::size_t>(At - From));
        if (Fit != std::string::npos)
            NextStart = From + static_cast<int>(Fit);
    }
    // Blanks after the break hang on the previous line; when only blanks remain, no new line is
    // started.
    while (NextStart < Len && IsSpaceOrTab(Text[static_cast<std::size_t>(NextStart)]))
        ++NextStart;
    return NextStart >= Len ? -1 : NextStart;
}

void TParaNode::Wrap(int Column, int TabSize)
{
    // The text may have changed since it was last checked, so its UTF-8 validity is measured again
    // before breaking.
    FUtf8 = IsValidUtf8(Text());
    Break(Column, TabSize, false);
}

// Ascii lets a paragraph that is all one-byte characters be measured in bytes, which are then
// equal to characters.
void TParaNode::Break(int Column, int TabSize, bool Ascii)
{
    FStarts.Reset();
    // A column of 0 or less means no wrap: the paragraph is one line.
    if (Column <= 0)
        return;
    const std::string_view Text = this->Text();
    const bool HasTab = Text.find('\t') != std::string_view::npos;
    // Without tabs a line is no wider than its bytes.
    if (!HasTab && Text.size() <= static_cast<std::size_t>(Column))
        return;
    const TMeasure Measure = HasTab              ? TMeasure::Walk
                             : (Ascii || !FUtf8) ? TMeasure::Bytes
                                                 : TMeasure::Characters;
    // Checked once for the whole: then it holds for each line and the text around it.
    const bool Plain = BreaksOnlyAfterSpaces(Text, FUtf8 ? tcUtf8 : tcAnsi);
    // Each call starts from the previous line's start, so lines are found in order until
    // NextLineStart reports that the rest fits.
    for (int Start = NextLineStart(0, Column, TabSize, Measure, Plain); Start >= 0;
         Start = NextLineStart(Start, Column, TabSize, Measure, Plain))
        FStarts.push_back(static_cast<Word>(Start));
}

// Rewraps after OldLen bytes at Offset became NewLen bytes, reusing unchanged breaks. First and
// Last give the paragraph's lines whose text changed; Last is INT_MAX when the line count changed,
// since every later line of the document then moves.
void TParaNode::Rewrap(int Column, int TabSize, int Offset, int OldLen, int NewLen, bool HadTab,
                       int& First, int& Last)
{
    const int OldLines = LineCount();
    const bool HasTab = Text().find('\t') != std::string_view::npos;
    const bool WasUtf8 = FUtf8;
    // HadTab and WasUtf8 describe the text before the edit; a mismatch with the text now, or no
    // wrap, forces a full Wrap.
    if (Column <= 0 || HasTab != HadTab || IsValidUtf8(Text()) != WasUtf8) {
        // Without wrap there is one line; a first tab or the last one, or the text turning
        // valid or invalid UTF-8, changes every break.
        Wrap(Column, TabSize);
        First = 0;
        Last = LineCount() != OldLines ? INT_MAX : LineCount() - 1;
        return;
    }
    // The old starts are copied because FStarts is rebuilt from them below.
    const std::vector<Word> Old(FStarts.begin(), FStarts.end());
    // Back up while an earlier line's break looked at characters the change reached. Without
    // tabs the reach grows with the line, so the first line that stops short ends the search;
    // with tabs every earlier line is asked.
    int K = 0;
    for (int L = LineOfOffset(Offset); L > 0; --L) {
        const int Start = Old[static_cast<std::size_t>(L - 1)];
        const int Break = OffsetReachingColumn(Text().substr(static_cast<std::size_t>(Start)),
                                               Column, TabSize, FUtf8);
        const int Reach =
            std::max<int>(Start + Break + WrapContext, Old[static_cast<std::size_t>(L)]);
        if (Reach >= Offset)
            K = 0;
        else if (K == 0)
            K = L;
        if (Reach < Offset && !HasTab)
            break;
    }
    const int Delta = NewLen - OldLen;
    FStarts.Reset();
    // Lines up to K keep their old starts, since the change is beyond what their breaks read.
    for (int I = 1; I <= K; ++I)
        FStarts.push_back(Old[static_cast<std::size_t>(I)]);
    Last = -1;
    for (int Start = Old[static_cast<std::size_t>(K)];;) {
        const int NextStart = NextLineStart(Start, Column, TabSize);
        if (NextStart < 0)
            break;
        // For example, with Delta +3, a new start at 83 that matches an old start at 80 lets every
        // later old start be reused, shifted by 3.
        if (WrapContextFrom(Text(), NextStart) >= Offset + NewLen) {
            // Past the change the text is the old one shifted: once a break falls where an old
            // one did and the next line's break no longer reads the change, the rest follow as
            // before.
            const auto It = std::lower_bound(Old.begin(), Old.end(), NextStart - Delta);
            if (It != Old.end() && *It == NextStart - Delta) {
                // Last is the last line whose start was recomputed; the reused starts come after
                // it.
                Last = LineCount() - 1;
                for (auto I = It; I != Old.end(); ++I)
                    FStarts.push_back(static_cast<Word>(*I + Delta));
                break;
            }
        }
        FStarts.push_back(static_cast<Word>(NextStart));
        Start = NextStart;
    }
    // With no resync (Last still -1), every line from K to the end was recomputed.
    First = K;
    if (LineCount() != OldLines)
        Last = INT_MAX;
    else if (Last < 0)
        Last = LineCount() - 1;
}

// ---- TOvcParaList

TOvcParaList::TOvcParaList(TOvcEditView* Owner, Word UndoSize)
    : FOwner(Owner), FUndo(std::make_unique<TOvcUndoBuffer>(this, UndoSize))
{
    // The list always holds at least one paragraph: it starts with an empty one, and DoDeletePara
    // refuses to remove the only one.
    auto* Node = CreatePara(std::string_view());
    Link(Node, nullptr);
    FParaCount = 1;
    FLineCount = 1;
    ResetCache();
}

TOvcParaList::~TOvcParaList()
{
    // The undo buffer goes first, so its records drop their holds on nodes before the list
    // releases its own.
    FUndo.reset();
    for (TParaNode* Node = FFirst; Node;) {
        TParaNode* Next = Node->Next;
        Node->Next = Node->Prev = nullptr;
        Node->Release();
        Node = Next;
    }
}

void TOvcParaList::Link(TParaNode* Node, TParaNode* Before)
{
    // Inserts Node before Before, or at the end when Before is null, updating FFirst and FLast
    // when Node becomes an end.
    Node->Next = Before;
    Node->Prev = Before ? Before->Prev : FLast;
    if (Node->Prev)
        Node->Prev->Next = Node;
    else
        FFirst = Node;
    if (Before)
        Before->Prev = Node;
    else
        FLast = Node;
}

void TOvcParaList::Unlink(TParaNode* Node)
{
    if (Node->Prev)
        Node->Prev->Next = Node->Next;
    else
        FFirst = Node->Next;
    if (Node->Next)
        Node->Next->Prev = Node->Prev;
    else
        FLast = Node->Prev;
    // The unlinked node's own pointers are cleared, so it no longer reaches into the list.
    Node->Next = Node->Prev = nullptr;
}

void TOvcParaList::SetCache(TParaNode* Node, int Para, int FirstLine)
{
    // The cache remembers one paragraph with its number and first line, as a third starting point
    // for walks. It must be reset whenever paragraphs before it are added or removed.
    FCacheNode = Node;
    FCachePara = Para;
    FCacheLine = FirstLine;
}

void TOvcParaList::ResetCache()
{
    SetCache(FFirst, 1, 1);
}

TParaNode* TOvcParaList::ParaNode(int Para)
{
    // Out-of-range numbers give null; ParaLength and ParaText turn that into 0 and an empty view.
    if (Para < 1 || Para > FParaCount)
        return nullptr;
    // Walk from whichever known paragraph is nearest: the first, the cached one or the last.
    TParaNode* Node = FFirst;
    int At = 1, Line = 1;
    // For example, with 100 paragraphs and the cache at 60, Para 58 starts from the cache
    // (distance 2 against 57); the last paragraph is 42 away, so the walk goes back 2 from the
    // cache.
    if (std::abs(Para - FCachePara) < Para - At) {
        Node = FCacheNode;
        At = FCachePara;
        Line = FCacheLine;
    }
    if (FParaCount - Para < std::abs(Para - At)) {
        Node = FLast;
        At = FParaCount;
        Line = FLineCount - FLast->LineCount() + 1;
    }
    for (; At < Para; ++At) {
        Line += Node->LineCount();
        Node = Node->Next;
    }
    for (; At > Para; --At) {
        // Walking back, the line count of the paragraph stepped onto is subtracted, which keeps
        // Line at the first line of Node.
        Node = Node->Prev;
        Line -= Node->LineCount();
    }
    SetCache(Node, Para, Line);
    return Node;
}

TParaNode* TOvcParaList::NodeOfLine(int Line, int& Para, int& FirstLine)
{
    // Out-of-range lines are clamped to the first or last line rather than failing.
    Line = std::clamp(Line, 1, FLineCount);
    TParaNode* Node = FFirst;
    Para = 1;
    FirstLine = 1;
    if (std::abs(Line - FCacheLine) < Line - FirstLine) {
        Node = FCacheNode;
        Para = FCachePara;
        FirstLine = FCacheLine;
    }
    const int LastFirst = FLineCount - FLast->LineCount() + 1;
    if (std::abs(Line - LastFirst) < std::abs(Line - FirstLine)) {
        Node = FLast;
        Para = FParaCount;
        FirstLine = LastFirst;
    }
    // The walk forward continues while Line lies past Node's lines and the walk back while it lies
    // before them, so the two loops end on the paragraph that contains Line.
    while (Line >= FirstLine + Node->LineCount()) {
        FirstLine += Node->LineCount();
        Node = Node->Next;
        ++Para;
    }
    while (Line < FirstLine) {
        Node = Node->Prev;
        --Para;
        FirstLine -= Node->LineCount();
    }
    SetCache(Node, Para, FirstLine);
    return Node;
}

int TOvcParaList::FirstLineOf(int Para, TParaNode* Node)
{
    // Reuses the cache when it already points at this paragraph; otherwise ParaNode walks to it
    // and leaves it cached.
    if (FCacheNode != Node || FCachePara != Para)
        ParaNode(Para);
    return FCacheLine;
}

void TOvcParaList::MarkChanged(int First, int Last)
{
    // A FChangedLast of 0 means nothing has been marked since BeginOperation; after that, each
    // call widens the range to cover both spans. INT_MAX stands for the end of the document.
    if (FChangedLast == 0) {
        FChangedFirst = First;
        FChangedLast = Last;
        return;
    }
    FChangedFirst = std::min(FChangedFirst, First);
    FChangedLast = std::max(FChangedLast, Last);
}

void TOvcParaList::BeginOperation()
{
    // Every public operation calls this first, so the changed range covers only its own edits.
    FChangedFirst = 0;
    FChangedLast = 0;
}

void TOvcParaList::Rewrapped(int Para, TParaNode* Node, int OldLines, int First, int Last)
{
    // The edit routines call ParaNode(Para) first, so the cache sits on this node, and its first
    // line does not depend on the node's own line count.
    FLineCount += Node->LineCount() - OldLines;
    const int FirstLine = FirstLineOf(Para, Node);
    MarkChanged(FirstLine + First, Last == INT_MAX ? INT_MAX : FirstLine + Last);
}

void TOvcParaList::RewrapAll()
{
    // A large text takes a moment: the hourglass shows meanwhile.
    struct THourGlass {
        // The cursor is touched only when a Screen exists. The destructor restores it even if
        // wrapping throws.
        explicit THourGlass(bool On) : Shown(On && Screen)
        {
            if (Shown) {
                Saved = Screen->Cursor();
                Screen->SetCursor(crHourGlass);
            }
        }
        ~THourGlass()
        {
            if (Shown)
                Screen->SetCursor(Saved);
        }
        bool Shown;
        TCursor Saved = crDefault;
    } HourGlass(FTextSize > 10000);
    // Every paragraph's lines can change, so the total is rebuilt, the cache's first line is
    // dropped and the whole document is marked changed.
    FLineCount = 0;
    for (TParaNode* Node = FFirst; Node; Node = Node->Next) {
        Node->Wrap(EffectiveColumn(), FTabSize);
        FLineCount += Node->LineCount();
    }
    ResetCache();
    BeginOperation();
    MarkChanged(1, INT_MAX);
}

// ---- limits and settings

Word TOvcParaList::CheckLimits(int Para, int NewParas, int NewBytes)
{
    // Para 0 means adding a paragraph outside any existing one. NewBytes is the net growth and may
    // be negative. The paragraph count is also checked when editing a paragraph beyond the limit.
    if (NewParas != 0 || Para > FParaLimit) {
        long long Allowed = FParaLimit;
        // An empty last paragraph lets one more paragraph through. For example, with a limit of 10
        // and 10 paragraphs the last of them empty, adding 1 passes (11 allowed).
        if (Para <= FParaLimit && FLast->Length() == 0 && FParaLimit != MaxValue)
            ++Allowed;
        // The sums are formed in long long, so large counts cannot overflow int before the
        // comparison.
        if (Allowed < static_cast<long long>(NewParas) + FParaCount)
            return oeTooManyParas;
    }
    if (static_cast<long long>(NewBytes) + FTextSize > FTextLimit)
        return oeOutOfSpace;
    // The length of one paragraph is checked only for edits inside an existing paragraph.
    if (Para == 0 || NewParas != 0)
        return 0;
    if (static_cast<long long>(NewBytes) + ParaLength(Para) > FParaLengthLimit)
        return oeParaTooLong;
    return 0;
}

void TOvcParaList::SetParaLengthLimit(int V)
{
    // Values outside 1 to MaxParaLength are ignored.
    if (V >= 1 && V <= MaxParaLength)
        FParaLengthLimit = V;
}

void TOvcParaList::SetWordWrap(bool V)
{
    // Rewraps only on an actual change, since RewrapAll redoes every paragraph.
    if (V != FWordWrap) {
        FWordWrap = V;
        RewrapAll();
    }
}

void TOvcParaList::SetWrapColumn(int V)
{
    // Zero and negative columns are ignored; larger ones are capped at MaxParaLength.
    if (V > 0 && V != FWrapColumn) {
        FWrapColumn = std::min(V, MaxParaLength);
        RewrapAll();
    }
}

void TOvcParaList::SetTabSize(Byte V)
{
    if (V > 0 && V != FTabSize) {
        FTabSize = V;
        RewrapAll();
    }
}

void TOvcParaList::SetUndoSize(Word V)
{
    // Building a new buffer discards all undo and redo history. The old buffer goes first, so its
    // holds on nodes drop before the new one is made.
    FUndo.reset();
    FUndo = std::make_unique<TOvcUndoBuffer>(this, V);
}

void TOvcParaList::SetModified(bool V)
{
    FModified = V;
    // Undo restores FModified from each record's saved flag, so clearing the flag also updates the
    // records through SetAllSavedModified.
    if (!V)
        FUndo->SetAllSavedModified();
}

// ---- access

int TOvcParaList::ParaLength(int Para)
{
    TParaNode* Node = ParaNode(Para);
    return Node ? Node->Length() : 0;
}

std::string_view TOvcParaList::ParaText(int Para)
{
    TParaNode* Node = ParaNode(Para);
    return Node ? std::string_view(Node->Text()) : std::string_view();
}

std::string_view TOvcParaList::LineText(int Line)
{
    // Line is 1-based across the whole document; the slice runs from the line's start to its end
    // inside its paragraph.
    if (Line < 1 || Line > FLineCount)
        return std::string_view();
    int Para, FirstLine;
    TParaNode* Node = NodeOfLine(Line, Para, FirstLine);
    const int Index = Line - FirstLine;
    return std::string_view(Node->Text())
        .substr(static_cast<std::size_t>(Node->LineStart(Index)),
                static_cast<std::size_t>(Node->LineEnd(Index) - Node->LineStart(Index)));
}

int TOvcParaList::LineLength(int Line)
{
    return static_cast<int>(LineText(Line).size());
}

TParaPos TOvcParaList::LineToPara(int Line, int Col)
{
    int Para, FirstLine;
    TParaNode* Node = NodeOfLine(Line, Para, FirstLine);
    // Index is the line within its paragraph. LineText finds the same paragraph again through the
    // cache NodeOfLine just set.
    const int Index = std::clamp(Line, 1, FLineCount) - FirstLine;
    const std::string_view Text = LineText(FirstLine + Index);
    // The column (1-based, below 1 taken as 1) becomes a byte offset in the line through
    // OffsetOfColumn, which honours tabs. Adding the line's start and 1 gives a 1-based position
    // in the paragraph.
    return TParaPos{Para, Node->LineStart(Index) + 1 +
                              OffsetOfColumn(Text, std::max(Col, 1) - 1, FTabSize, Node->Utf8())};
}

void TOvcParaList::ParaToLine(int Para, int Pos, int& Line, int& Col)
{
    TParaNode* Node = ParaNode(std::clamp(Para, 1, FParaCount));
    // ParaNode has just cached this paragraph, so FCacheLine is its first line.
    const int FirstLine = FCacheLine;
    const int Offset = std::max(Pos, 1) - 1;
    const int Index = Node->LineOfOffset(std::min(Offset, Node->Length()));
    const int Start = Node->LineStart(Index), End = Node->LineEnd(Index);
    const std::string_view Text =
        std::string_view(Node->Text())
            .substr(static_cast<std::size_t>(Start),
                    static_cast<std::size_t>(std::min(Offset, End) - Start));
    Line = FirstLine + Index;
    // Columns past the paragraph's end count one each. For example, a 5-byte one-line paragraph
    // with Pos 8 gives Offset 7, a 5-byte slice and Col 5 + 1 + 2 = 8.
    Col = ColumnOfOffset(Text, static_cast<int>(Text.size()), FTabSize, Node->Utf8()) + 1 +
          std::max(0, Offset - End);
}

// ---- bookmarks

void TOvcParaList::SetMarker(int N, int Para, int Pos)
{
    // Only bookmarks 0 to 9 exist; other numbers are ignored.
    if (N >= 0 && N <= 9)
        FMarkers[N] = TParaPos{Para, Pos};
}

void TOvcParaList::ClearMarker(int N)
{
    if (N >= 0 && N <= 9)
        FMarkers[N] = TParaPos();
}

// ---- notifications

template <typename F>
void TOvcParaList::ForEachView(F Call)
{
    // FNotify off silences every notification. Split and Join use this to send one combined notice
    // instead of those of their steps.
    if (!FNotify)
        return;
    // The views form a ring through NextView starting at the owner; the walk stops on returning to
    // the owner or reaching null.
    for (TOvcEditView* View = FOwner; View;) {
        Call(View);
        View = View->NextView();
        if (View == FOwner)
            break;
    }
}

void TOvcParaList::SendParaInserted(TOvcEditView* Ed, int Para, int Pos)
{
    // Each Send method forwards its arguments unchanged to every view in the ring, the editing
    // view Ed included.
    ForEachView([&](TOvcEditView* V) { V->ParaInserted(Ed, Para, Pos); });
}

void TOvcParaList::SendParaDeleted(TOvcEditView* Ed, int Para)
{
    ForEachView([&](TOvcEditView* V) { V->ParaDeleted(Ed, Para); });
}

void TOvcParaList::SendTextInserted(TOvcEditView* Ed, int Para, int Pos, int Count)
{
    ForEachView([&](TOvcEditView* V) { V->TextInserted(Ed, Para, Pos, Count); });
}

void TOvcParaList::SendTextDeleted(TOvcEditView* Ed, int Para, int Pos, int Count)
{
    ForEachView([&](TOvcEditView* V) { V->TextDeleted(Ed, Para, Pos, Count); });
}

void TOvcParaList::SendParasJoined(TOvcEditView* Ed, int Para, int Pos)
{
    ForEachView([&](TOvcEditView* V) { V->ParasJoined(Ed, Para, Pos); });
}

// ---- the steps of every change

Word TOvcParaList::DoInsertText(TOvcEditView* Ed, int Para, int Pos, std::string_view Text)
{
    TParaNode* Node = ParaNode(Para);
    if (!Node)
        return 0;
    const int Len = Node->Length();
    // A Pos past the end pads with spaces; for example, with Len 3 and Pos 6, Start is 3 and Pad
    // is 2, so two spaces are added before the text goes in at offset 5.
    const int Start = std::min(Pos - 1, Len);
    const int Pad = std::max(0, Pos - 1 - Len);
    if (Pad + Text.size() == 0)
        return 0;
    const bool HadTab = Node->Text().find('\t') != std::string::npos;
    try {
        std::string& S = Node->MutableText();
        // The reservation is rounded up to a multiple of 16 bytes.
        S.reserve((S.size() + static_cast<std::size_t>(Pad) + Text.size() + 15) / 16 * 16);
        S.append(static_cast<std::size_t>(Pad), ' ');
        S.insert(static_cast<std::size_t>(Start + Pad), Text);
    } catch (const std::bad_alloc&) {
        // Any padding already appended is cut off, leaving the paragraph as it was.
        Node->MutableText().resize(static_cast<std::size_t>(Len));
        return oeOutOfMemory;
    }
    const int Count = Pad + static_cast<int>(Text.size());
    // The padding and the text are recorded as one insert at Start + 1, along with the modified
    // flag as it was before. Records are not written while undo or redo replays.
    if (!FReplaying)
        FUndo->AppendText(
            ukInsertText, Para, Start + 1,
            std::string_view(Node->Text())
                .substr(static_cast<std::size_t>(Start), static_cast<std::size_t>(Count)),
            FModified);
    FModified = true;
    FTextSize += Count;
    const int OldLines = Node->LineCount();
    int First, Last;
    // The change is described to Rewrap as Count new bytes at Start replacing none.
    Node->Rewrap(EffectiveColumn(), FTabSize, Start, 0, Count, HadTab, First, Last);
    Rewrapped(Para, Node, OldLines, First, Last);
    // Padding fills space the positions already had: only what stood at Pos on moves.
    const int Moved = static_cast<int>(Text.size());
    for (TParaPos& M : FMarkers)
        if (M.Para == Para && M.Pos >= Pos)
            M.Pos += Moved;
    // Padding alone inserts nothing the views had not already shown, so no notice is sent for it.
    if (Moved > 0)
        SendTextInserted(Ed, Para, Pos, Moved);
    return 0;
}

void TOvcParaList::DoDeleteText(TOvcEditView* Ed, int Para, int Pos, int Count)
{
    TParaNode* Node = ParaNode(Para);
    if (!Node || Pos < 1 || Pos > Node->Length() || Count <= 0)
        return;
    // Count is cut back to the bytes from Pos to the end of the paragraph.
    Count = std::min(Count, Node->Length() - Pos + 1);
    const bool HadTab = Node->Text().find('\t') != std::string::npos;
    // The deleted bytes are recorded before the erase, while they still exist.
    if (!FReplaying)
        FUndo->AppendText(
            ukDeleteText, Para, Pos,
            std::string_view(Node->Text())
                .substr(static_cast<std::size_t>(Pos - 1), static_cast<std::size_t>(Count)),
            FModified);
    Node->MutableText().erase(static_cast<std::size_t>(Pos - 1), static_cast<std::size_t>(Count));
    FModified = true;
    FTextSize -= Count;
    const int OldLines = Node->LineCount();
    int First, Last;
    Node->Rewrap(EffectiveColumn(), FTabSize, Pos - 1, Count, 0, HadTab, First, Last);
    Rewrapped(Para, Node, OldLines, First, Last);
    // For example, with Pos 3 and Count 4, bookmarks at 3 to 6 are cleared and those at 7 or later
    // move back by 4.
    for (TParaPos& M : FMarkers)
        if (M.Para == Para && M.Pos >= Pos + Count)
            M.Pos -= Count;
        else if (M.Para == Para && M.Pos >= Pos)
            M = TParaPos();
    SendTextDeleted(Ed, Para, Pos, Count);
}

Word TOvcParaList::DoReplaceText(TOvcEditView* Ed, int Para, int Pos, int OldLen,
                                 std::string_view Text)
{
    TParaNode* Node = ParaNode(Para);
    if (!Node || Pos < 1)
        return 0;
    // A Pos past the end is padded first through DoInsertText, which records its own undo step;
    // ReplaceText groups the two steps.
    if (Pos > Node->Length() + 1)
        if (const Word Error = DoInsertText(Ed, Para, Pos, std::string_view()))
            return Error;
    OldLen = std::clamp(OldLen, 0, Node->Length() - Pos + 1);
    const int NewLen = static_cast<int>(Text.size());
    if (OldLen + NewLen == 0)
        return 0;
    const bool HadTab = Node->Text().find('\t') != std::string::npos;
    // The old text is copied before the replace overwrites it, for the undo record.
    const std::string Old(
        Node->Text().substr(static_cast<std::size_t>(Pos - 1), static_cast<std::size_t>(OldLen)));
    try {
        Node->MutableText().replace(static_cast<std::size_t>(Pos - 1),
                                    static_cast<std::size_t>(OldLen), Text);
    } catch (const std::bad_alloc&) {
        return oeOutOfMemory;
    }
    if (!FReplaying)
        FUndo->AppendReplace(Para, Pos, Old, Text, FModified);
    FModified = true;
    FTextSize += NewLen - OldLen;
    const int OldLines = Node->LineCount();
    int First, Last;
    Node->Rewrap(EffectiveColumn(), FTabSize, Pos - 1, OldLen, NewLen, HadTab, First, Last);
    Rewrapped(Para, Node, OldLines, First, Last);
    // Bookmarks at or past the old text's end shift by the size difference; those inside the old
    // text but past the new text's length are cleared.
    for (TParaPos& M : FMarkers)
        if (M.Para == Para && M.Pos >= Pos + OldLen)
            M.Pos += NewLen - OldLen;
        else if (M.Para == Para && M.Pos >= Pos + NewLen)
            M = TParaPos();
    // Views see a replace as a delete followed by an insert at the same position.
    if (OldLen > 0)
        SendTextDeleted(Ed, Para, Pos, OldLen);
    if (NewLen > 0)
        SendTextInserted(Ed, Para, Pos, NewLen);
    return 0;
}

void TOvcParaList::DoInsertPara(TOvcEditView* Ed, int Para, TParaNode* Node, Byte Kind,
                                int RecordPara)
{
    // Para may be one past the last paragraph, which appends.
    const bool AtEnd = Para > FParaCount;
    TParaNode* Before = AtEnd ? nullptr : ParaNode(Para);
    const int FirstLine = AtEnd ? FLineCount + 1 : FirstLineOf(Para, Before);
    // The list takes its own reference; the caller keeps and releases its own, as Split does.
    Node->AddRef();
    if (!FReplaying)
        FUndo->AppendPara(Kind, RecordPara, 1, Node, FModified);
    // A node coming back from an undo record may hold breaks made under other settings, so it is
    // wrapped again here.
    Node->Wrap(EffectiveColumn(), FTabSize);
    Link(Node, Before);
    ++FParaCount;
    // Each paragraph also counts 2 bytes for its line end, the same figure CheckLimits is asked
    // about.
    FTextSize += Node->Length() + 2;
    FLineCount += Node->LineCount();
    FModified = true;
    // A cached paragraph at or after the insertion point has a new number, so the cache is reset.
    if (FCachePara >= Para)
        ResetCache();
    MarkChanged(FirstLine, INT_MAX);
    for (TParaPos& M : FMarkers)
        if (M.Para >= Para)
            ++M.Para;
    SendParaInserted(Ed, Para, 1);
}

void TOvcParaList::DoDeletePara(TOvcEditView* Ed, int Para)
{
    TParaNode* Node = ParaNode(Para);
    // The only paragraph is never deleted.
    if (!Node || FParaCount <= 1)
        return;
    const int FirstLine = FirstLineOf(Para, Node);
    // The record takes the node along, so undo can put the same node back.
    if (!FReplaying)
        FUndo->AppendPara(ukDeletePara, Para, 1, Node, FModified);
    Unlink(Node);
    --FParaCount;
    FTextSize -= Node->Length() + 2;
    FLineCount -= Node->LineCount();
    FModified = true;
    ResetCache();
    MarkChanged(FirstLine, INT_MAX);
    for (TParaPos& M : FMarkers)
        if (M.Para == Para)
            M = TParaPos();
        else if (M.Para > Para)
            --M.Para;
    SendParaDeleted(Ed, Para);
    Node->Release(); // the list's hold; an undo record naming it keeps it alive
}

// ---- operations

Word TOvcParaList::AppendPara(std::string_view Text, bool Trim)
{
    // Checks UTF-8 and ASCII itself for callers that cannot supply them.
    return AppendPara(Text, Trim, IsValidUtf8(Text), IsAscii(Text));
}

// A loading path: no undo record, no notifications and no change to FModified. The node and its
// text share one arena allocation.
Word TOvcParaList::AppendPara(std::string_view Text, bool Trim, bool Utf8, bool Ascii)
{
    BeginOperation();
    // Cutting ASCII blanks off the end keeps the text valid UTF-8 or not, ASCII or not.
    if (Trim)
        while (!Text.empty() && IsSpaceOrTab(Text.back()))
            Text.remove_suffix(1);
    if (Text.size() > static_cast<std::size_t>(FParaLengthLimit))
        return oeParaTooLong;
    const int Len = static_cast<int>(Text.size());
    // Para 0 with one new paragraph checks the paragraph count and the total size; the length of
    // one paragraph is checked above.
    if (const Word Error = CheckLimits(0, 1, Len + 2))
        return Error;
    TParaNode* Node;
    try {
        // The node, then its text, zero-terminated like an edited one.
        constexpr std::size_t NodeSize = (sizeof(TParaNode) + alignof(std::max_align_t) - 1) /
                                         alignof(std::max_align_t) * alignof(std::max_align_t);
        auto* Memory = static_cast<char*>(FArena.Allocate(NodeSize + Text.size() + 1));
        char* Copy = Memory + NodeSize;
        if (!Text.empty())
            std::memcpy(Copy, Text.data(), Text.size());
        Copy[Text.size()] = '\0';
        // Placement new builds the node at the block's start, so its memory belongs to the arena
        // and is not freed on its own.
        Node = new (Memory) TParaNode(Copy, Len, Utf8);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory(LibraryString(30197));
    }
    // The caller's Ascii flag allows byte measuring without scanning the text again.
    Node->Break(EffectiveColumn(), FTabSize, Ascii);
    // The old last paragraph's first line is taken before linking; changes are marked from there
    // to the end.
    const int FirstLine = FLineCount - FLast->LineCount() + 1;
    Link(Node, FLast);
    ++FParaCount;
    FTextSize += Len + 2;
    FLineCount += Node->LineCount();
    if (FCacheNode == FLast)
        ResetCache();
    MarkChanged(FirstLine, INT_MAX);
    for (TParaPos& M : FMarkers)
        if (M.Para == FParaCount - 1)
            ++M.Para;
    return 0;
}

Word TOvcParaList::Insert(TOvcEditView* Ed, int Para, int Pos, std::string_view Text)
{
    if (Para < 1 || Para > FParaCount || Pos < 1)
        return 0;
    // The padding counts toward the limits together with the text.
    const int Pad = std::max(0, Pos - 1 - ParaLength(Para));
    if (const Word Error = CheckLimits(Para, 0, Pad + static_cast<int>(Text.size())))
        return Error;
    return DoInsertText(Ed, Para, Pos, Text);
}

Word TOvcParaList::InsertText(TOvcEditView* Ed, int Para, int Pos, std::string_view Text)
{
    BeginOperation();
    return Insert(Ed, Para, Pos, Text);
}

Word TOvcParaList::DeleteText(TOvcEditView* Ed, int Para, int Pos, int Count)
{
    BeginOperation();
    DoDeleteText(Ed, Para, Pos, Count);
    return 0;
}

Word TOvcParaList::ReplaceText(TOvcEditView* Ed, int Para, int Pos, int OldLen,
                               std::string_view Text)
{
    BeginOperation();
    if (Para < 1 || Para > FParaCount || Pos < 1)
        return 0;
    const int Len = ParaLength(Para);
    const int Pad = std::max(0, Pos - 1 - Len);
    const int Replaced = std::clamp(OldLen, 0, std::max(0, Len - Pos + 1));
    if (const Word Error = CheckLimits(Para, 0, Pad + static_cast<int>(Text.size()) - Replaced))
        return Error;
    // Padding and replace become one undo group, so one undo takes back both.
    const bool Group = Pad > 0 ? BeginGroup() : false;
    const Word Error = DoReplaceText(Ed, Para, Pos, OldLen, Text);
    if (Pad > 0)
        EndGroup(Group);
    return Error;
}

Word TOvcParaList::Split(TOvcEditView* Ed, int Para, int Pos, int Indent, int TabSize)
{
    TParaNode* Node = ParaNode(Para);
    if (!Node)
        return 0;
    const int Len = Node->Length();
    // Pos is held between the paragraph's start and one past its end.
    Pos = std::clamp(Pos, 1, Len + 1);
    Indent = Pos == 1 ? 0 : std::max(Indent, 0);
    // The indent becomes tabs then spaces; for example, Indent 10 with TabSize 4 gives 2 tabs and
    // 2 spaces. A TabSize of 0 gives spaces only.
    const int Tabs = TabSize > 0 ? Indent / TabSize : 0;
    const int Spaces = TabSize > 0 ? Indent % TabSize : Indent;
    if (const Word Error = CheckLimits(Para, 1, 2 + Tabs + Spaces))
        return Error;
    if (Len - (Pos - 1) + Tabs + Spaces > FParaLengthLimit)
        return oeParaTooLong; // the indent would make the new paragraph too long
    // Splitting at the start just inserts an empty paragraph before this one, with no indent.
    if (Pos == 1) {
        auto* Fresh = CreatePara(std::string_view());
        DoInsertPara(Ed, Para, Fresh, ukInsertBefore, Para);
        Fresh->Release();
        return 0;
    }
    const bool Group = BeginGroup();
    const bool Notify = FNotify;
    // The steps below would each notify; views get one ParaInserted at the end instead.
    FNotify = false;
    // Mark records carry the positions before and after the split into the undo group.
    if (!FReplaying)
        FUndo->AppendMark(Para, Pos, FModified);
    auto* Tail =
        CreatePara(std::string_view(Node->Text()).substr(static_cast<std::size_t>(Pos - 1)));
    DoInsertPara(Ed, Para + 1, Tail, ukInsertAfter, Para);
    Tail->Release();
    // Bookmarks at or past the split move into the new paragraph, keeping their place in the tail.
    for (TParaPos& M : FMarkers)
        if (M.Para == Para && M.Pos >= Pos)
            M = TParaPos{Para + 1, M.Pos - Pos + 1};
    // Blanks just before the split are trimmed from the first paragraph. For example, "abc  def"
    // split at 6 cuts at 3 and deletes 5 bytes from 4, leaving "abc".
    int Cut = Pos - 1;
    while (Cut > 0 && IsSpaceOrTab(Node->Text()[static_cast<std::size_t>(Cut - 1)]))
        --Cut;
    DoDeleteText(Ed, Para, Cut + 1, Len - Cut);
    Word Error = 0;
    if (Tabs + Spaces > 0)
        Error = DoInsertText(Ed, Para + 1, 1,
                             std::string(static_cast<std::size_t>(Tabs), '\t') +
                                 std::string(static_cast<std::size_t>(Spaces), ' '));
    if (!FReplaying)
        FUndo->AppendMark(Para + 1, Tabs + Spaces + 1, FModified);
    FNotify = Notify;
    EndGroup(Group);
    SendParaInserted(Ed, Para, Pos);
    return Error;
}

Word TOvcParaList::SplitPara(TOvcEditView* Ed, int Para, int Pos, int Indent, int TabSize)
{
    BeginOperation();
    return Split(Ed, Para, Pos, Indent, TabSize);
}

Word TOvcParaList::Join(TOvcEditView* Ed, int Para, int Pos)
{
    if (Para < 1 || Para >= FParaCount)
        return 0;
    TParaNode* Node = ParaNode(Para);
    // Pos below the paragraph's end is raised to its end + 1; a larger Pos pads with spaces.
    Pos = std::max(Pos, Node->Length() + 1);
    const int NextLen = Node->Next->Length();
    // Any limit that the joined paragraph would break is reported as oeCannotJoin.
    if (Pos > 1 && CheckLimits(Para, 0, NextLen + Pos - 1 - Node->Length()) != 0)
        return oeCannotJoin;
    const bool Group = BeginGroup();
    const bool Notify = FNotify;
    FNotify = false;
    Word Error = 0;
    // Pos 1 happens only when this paragraph is empty; deleting it lets the next one move up in
    // its place.
    if (Pos == 1) {
        DoDeletePara(Ed, Para);
    } else {
        // The next paragraph's text is copied, since that paragraph is deleted below.
        const std::string Text(Node->Next->Text());
        Error = DoInsertText(Ed, Para, Pos, Text);
        if (!Error) {
            // Bookmarks in the joined paragraph move to its new place in Para, Pos - 1 bytes in.
            for (TParaPos& M : FMarkers)
                if (M.Para == Para + 1)
                    M = TParaPos{Para, M.Pos + Pos - 1};
            DoDeletePara(Ed, Para + 1);
            if (!FReplaying)
                FUndo->AppendMark(Para, Pos, FModified);
        }
    }
    FNotify = Notify;
    EndGroup(Group);
    if (!Error)
        SendParasJoined(Ed, Para, Pos);
    return Error;
}

Word TOvcParaList::JoinParas(TOvcEditView* Ed, int Para, int Pos)
{
    BeginOperation();
    return Join(Ed, Para, Pos);
}

Word TOvcParaList::DeleteRange(TOvcEditView* Ed, TParaPos From, TParaPos To)
{
    BeginOperation();
    // The ends are put in order and held to the document, so callers may pass them either way
    // round.
    if (To.Para < From.Para || (To.Para == From.Para && To.Pos < From.Pos))
        std::swap(From, To);
    From.Para = std::clamp(From.Para, 1, FParaCount);
    To.Para = std::clamp(To.Para, 1, FParaCount);
    From.Pos = std::max(From.Pos, 1);
    To.Pos = std::max(To.Pos, 1);
    if (From.Para == To.Para) {
        DoDeleteText(Ed, From.Para, From.Pos, To.Pos - From.Pos);
        return 0;
    }
    const bool Group = BeginGroup();
    Word Error = 0;
    // Both ends at a paragraph start means whole paragraphs go; deleting From.Para each time works
    // because the later paragraphs move up.
    if (From.Pos == 1 && To.Pos == 1) {
        for (int I = From.Para; I < To.Para; ++I)
            DoDeletePara(Ed, From.Para);
    } else {
        // For example, From (2, 5) and To (4, 3): paragraph 2 loses everything from 5 on,
        // paragraph 4 loses its first 2 bytes, paragraph 3 goes, and Join puts the old paragraph 4
        // after position 5 of paragraph 2.
        DoDeleteText(Ed, From.Para, From.Pos, ParaLength(From.Para) - From.Pos + 1);
        DoDeleteText(Ed, To.Para, 1, To.Pos - 1);
        for (int I = From.Para + 1; I < To.Para; ++I)
            DoDeletePara(Ed, From.Para + 1);
        Error = Join(Ed, From.Para, From.Pos);
    }
    EndGroup(Group);
    return Error;
}

Word TOvcParaList::CheckBlock(TParaPos At, std::string_view Text)
{
    // The lines of the block, CR LF or LF ended; the first joins the text before At, the last
    // the text after it.
    std::vector<int> Lengths;
    for (std::size_t From = 0;;) {
        const std::size_t End = Text.find('\n', From);
        std::size_t Stop = End == std::string_view::npos ? Text.size() : End;
        if (End != std::string_view::npos)
            while (Stop > From && Text[Stop - 1] == '\r')
                --Stop;
        // Only lines ended by LF lose their CRs; a CR in the final piece stays.
        Lengths.push_back(static_cast<int>(Stop - From));
        if (End == std::string_view::npos)
            break;
        From = End + 1;
    }
    // Lines is the number of line ends, which is the number of new paragraphs.
    const int Lines = static_cast<int>(Lengths.size()) - 1;
    const int Len = ParaLength(At.Para);
    const int Before = At.Pos - 1; // with the blanks padding it to At
    const int After = Len - std::min(Len, Before);
    // For example, "ab\r\ncd" at position 3 of a 5-byte paragraph gives Lengths {2, 2}, Before 2
    // and After 3. Bytes is 2 + 0 + 4 = 6, and the paragraphs it makes are 4 and 5 bytes long.
    long long Bytes = 2LL * Lines + std::max(0, At.Pos - 1 - Len);
    for (const int L : Lengths)
        Bytes += L;
    // A total above INT_MAX is too big for CheckLimits, which takes an int.
    if (Bytes > INT_MAX)
        return oeOutOfSpace;
    if (const Word Error = CheckLimits(At.Para, Lines, static_cast<int>(Bytes)))
        return Error;
    for (int I = 0; I <= Lines; ++I) {
        const long long Whole = 0LL + Lengths[static_cast<std::size_t>(I)] + (I == 0 ? Before : 0) +
                                (I == Lines ? After : 0);
        if (Whole > FParaLengthLimit)
            return oeParaTooLong;
    }
    return 0;
}

Word TOvcParaList::InsertBlock(TOvcEditView* Ed, TParaPos& At, std::string_view Text)
{
    BeginOperation();
    At.Para = std::clamp(At.Para, 1, FParaCount);
    At.Pos = std::max(At.Pos, 1);
    // Text with no line end is a plain insert; At moves to the end of what was inserted.
    if (Text.find('\n') == std::string_view::npos) {
        const Word Error = Insert(Ed, At.Para, At.Pos, Text);
        if (!Error)
            At.Pos += static_cast<int>(Text.size());
        return Error;
    }
    if (const Word Error = CheckBlock(At, Text))
        return Error;
    // The block fits as a whole: its steps run without limits so that none of them can stop
    // it half made.
    struct TLimits {
        TOvcParaList& L;
        // The destructor puts the limits back on every way out, exceptions included.
        int Paras = L.FParaLimit, Size = L.FTextLimit, Length = L.FParaLengthLimit;
        ~TLimits()
        {
            L.FParaLimit = Paras;
            L.FTextLimit = Size;
            L.FParaLengthLimit = Length;
        }
    } Saved{*this};
    FParaLimit = FTextLimit = MaxValue;
    FParaLengthLimit = MaxParaLength;
    int StartLine, StartCol;
    // The start line is taken before anything changes; the changed range is based on it at the
    // end.
    ParaToLine(At.Para, At.Pos, StartLine, StartCol);
    const bool Group = BeginGroup();
    Word Error = 0;
    while (!Error) {
        const std::size_t End = Text.find('\n');
        std::string_view Piece = Text.substr(0, End);
        if (End == std::string_view::npos) {
            if (!Piece.empty()) {
                Error = Insert(Ed, At.Para, At.Pos, Piece);
                if (!Error)
                    At.Pos += static_cast<int>(Piece.size());
            }
            break;
        }
        Text.remove_prefix(End + 1);
        while (!Piece.empty() && Piece.back() == '\r')
            Piece.remove_suffix(1);
        // At a paragraph start a whole line is inserted as a new paragraph before the current one,
        // which keeps the current paragraph intact.
        if (At.Pos == 1) {
            // A whole line before the current paragraph becomes a paragraph of its own.
            if (Piece.size() > static_cast<std::size_t>(FParaLengthLimit))
                Error = oeParaTooLong;
            if (!Error)
                Error = CheckLimits(At.Para, 1, static_cast<int>(Piece.size()) + 2);
            if (!Error) {
                auto* Node = CreatePara(Piece);
                DoInsertPara(Ed, At.Para, Node, ukInsertBefore, At.Para);
                Node->Release();
                ++At.Para;
            }
            continue;
        }
        // Otherwise the line's text goes in at At, and a split after it leaves At at the start of
        // the next paragraph.
        if (!Piece.empty())
            Error = Insert(Ed, At.Para, At.Pos, Piece);
        if (!Error) {
            At.Pos += static_cast<int>(Piece.size());
            Error = Split(Ed, At.Para, At.Pos, 0, 0);
        }
        if (!Error)
            At = TParaPos{At.Para + 1, 1};
    }
    EndGroup(Group);
    // The range gathered by the steps is replaced with one that runs from the line before the
    // start to the end of the document.
    BeginOperation();
    MarkChanged(std::max(1, StartLine - 1), INT_MAX);
    return Error;
}

// ---- undo and redo

void TOvcParaList::Replay(TOvcEditView* Ed, const TUndoNode& Rec, bool Forward)
{
    const int Para = static_cast<int>(Rec.Para());
    const int Pos = Rec.Pos();
    switch (Rec.Kind()) {
    case ukInsertText:
    case ukDeleteText:
        // Undoing an insert deletes and undoing a delete inserts; DataLen gives the length to
        // delete.
        if (Forward == (Rec.Kind() == ukInsertText))
            DoInsertText(Ed, Para, Pos, Rec.Text());
        else
            DoDeleteText(Ed, Para, Pos, Rec.DataLen());
        break;
    case ukInsertBefore:
    case ukInsertAfter: {
        // Insert records keep the paragraph they were made against; the inserted paragraph sits
        // there or just after it.
        const int At = Rec.Kind() == ukInsertBefore ? Para : Para + 1;
        if (Forward)
            DoInsertPara(Ed, At, Rec.ParaNode(), Rec.Kind(), Para);
        else
            DoDeletePara(Ed, At);
        break;
    }
    case ukDeletePara:
        if (Forward)
            DoDeletePara(Ed, Para);
        else
            DoInsertPara(Ed, Para, Rec.ParaNode(), ukDeletePara, Para);
        break;
    case ukReplaceText:
        // A replace is reversed by swapping the old and new text.
        if (Forward)
            DoReplaceText(Ed, Para, Pos, static_cast<int>(Rec.OldText().size()), Rec.NewText());
        else
            DoReplaceText(Ed, Para, Pos, static_cast<int>(Rec.NewText().size()), Rec.OldText());
        break;
    // Mark records change no text.
    default:
        break;
    }
}

bool TOvcParaList::Undo(TOvcEditView* Ed, TParaPos& At)
{
    // With nothing to undo, the modified flag is returned unchanged.
    if (FUndo->UndoCount() == 0)
        return FModified;
    BeginOperation();
    // FReplaying keeps the Do steps from recording the replayed edits again.
    FReplaying = true;
    const Byte Group = FUndo->Newest().Group();
    bool Saved = FModified;
    // Every record of the newest group is taken back, newest first. The modified flag and At come
    // from the group's oldest record, so At ends where the group's first step was made.
    do {
        const TUndoNode Rec = FUndo->Newest();
        Replay(Ed, Rec, false);
        Saved = Rec.SavedModified();
        At = TParaPos{static_cast<int>(Rec.Para()), Rec.Pos()};
        FUndo->StepBack();
    } while (FUndo->UndoCount() > 0 && FUndo->Newest().Group() == Group);
    FReplaying = false;
    FModified = Saved;
    return FModified;
}

bool TOvcParaList::Redo(TOvcEditView* Ed, TParaPos& At)
{
    if (FUndo->RedoCount() == 0)
        return FModified;
    BeginOperation();
    FReplaying = true;
    const Byte Group = FUndo->NextRedo().Group();
    // The group is replayed forward, oldest record first; At ends at the group's last record.
    do {
        TUndoNode Rec = FUndo->NextRedo();
        Rec.SetSavedModified(FModified);
        Replay(Ed, Rec, true);
        At = TParaPos{static_cast<int>(Rec.Para()), Rec.Pos()};
        FUndo->StepForward();
    } while (FUndo->RedoCount() > 0 && FUndo->NextRedo().Group() == Group);
    FReplaying = false;
    return FModified;
}
