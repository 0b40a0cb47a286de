// platform/richtext/rtfreader.cpp: rich text into the document model. Each group keeps a state
// (destination, character and paragraph properties); the destinations that hold no text of the
// document (style sheet, info, header, footer, unknown \* groups) are skipped whole. Pictures and
// objects become objects of the text, their bytes kept (rtfobjects.h).
#include "platform/richtext/rtfreader.h"

#include "platform/gfx/fontengine.h"
#include "platform/richtext/richcharset.h"
#include "platform/richtext/richobject.h"
#include "platform/richtext/rtflexer.h"
#include "platform/richtext/rtflists.h"
#include "platform/richtext/rtfobjects.h"
#include "platform/richtext/rtftables.h"
#include "platform/rtl/chars.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

using namespace std::string_view_literals;

namespace {

// What the reader makes of a control word before comparing it with those it takes.
enum TWordClass : std::uint8_t {
    wcOther,              // taken by no part of the reader: passed over
    wcSkippedDestination, // one of SkippedDestinations
    wcFormat,             // taken by CharacterWord, ParagraphWord or SpecialWord
    wcObject,             // a destination of pictures and objects
};

enum TRtfDest {
    rdText, // the document's text (also a field's result)
    rdSkip, // nothing of it is kept
    rdFontTable,
    rdColorTable,
    rdFieldInst,
    rdListText, // a list item's number or bullet, for readers without lists
    rdPn,       // the old paragraph numbering's properties
    rdPnBefore, // the text before its number (\pntxtb)
    rdPnAfter,  // the text after it (\pntxta)
    rdListTable,
    rdLevelText, // a list level's text: its length, characters and level numbers
    rdListOverrides,
    rdPict,      // a picture's words and hex bytes
    rdObject,    // an object's own words
    rdObjData,   // the object's data in hex
    rdObjClass,  // its class name
    rdObjName,   // its name
    rdResult,    // what the object shows: its picture is taken, the rest passed over
    rdNestProps, // a nested table's row definition, ended by \nestrow
};

// Longest object class and name kept.
constexpr std::size_t MaxObjectNameLength = 256;

// Longest field instruction and face name kept: a run carries both, so memory stays in
// proportion to the input.
constexpr std::size_t MaxFieldLength = 2048;
constexpr std::size_t MaxFaceLength = 64;
// \fs24: the size of text that names none.
constexpr int RtfDefaultHeight = 240;
// Widest indent taken, 22 inches either way as a row's \trleft: the sums made of indents stay in
// range.
constexpr int RtfIndentLimit = 31680;

enum TPnKind { pnNone, pnBullet, pnNumber };

struct TParaState {
    TRichAlignment Alignment = raLeft;
    int Left = 0;
    int Right = 0;
    int First = 0;
    std::vector<int> Tabs;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    int LineSpacing = 0;
    int LineMultiple = 0;
    TPnKind Pn = pnNone;
    TRichNumbering PnNumbering = rnDecimal;
    int PnStart = 1;
    std::string PnBefore, PnAfter;
    int List = 0;
    int Level = 0;
    bool InTable = false;
    int Depth = 0;            // \itap: 2 and more in a table inside a cell
    bool RightToLeft = false; // \rtlpar
    bool Aligned = false;     // an alignment word came (else a right-to-left one starts right)
};

struct TGroupState {
    TRtfDest Dest = rdText;
    TRichCharFormat Char;
    int CodePage = 1252;
    TParaState Para;
    int Uc = 1;
    bool Hidden = false;
};

struct TFontEntry {
    std::string Name;
    std::string Raw; // bytes of the name not yet read
    int Charset = ANSI_CHARSET;
    int Pitch = 0;
    int Family = 0;
    int CodePage = 0; // \cpg, over the charset's
};

struct TColorEntry {
    bool Auto = true;
    int Red = 0, Green = 0, Blue = 0;
};

struct TFieldFrame {
    std::size_t Depth; // the group of \field
    std::string Instruction;
};

std::string Trimmed(const std::string& S)
{
    std::size_t A = S.find_first_not_of(' ');
    if (A == std::string::npos)
        return {};
    std::size_t B = S.find_last_not_of(' ');
    return S.substr(A, B - A + 1);
}

class TRtfReader {
public:
    TRtfReader(std::string_view Data, TRichDocument& ADoc, const TRichCharFormat& ADefault)
        : Lexer(Data), Doc(ADoc), Default(ADefault)
    {
        // Text that names no size is twelve points, whatever the control's own font.
        Default.Height = RtfDefaultHeight;
        TGroupState Root;
        Root.Char = Default;
        Stack.push_back(Root);
    }

    TRtfReadResult Run();

private:
    TRtfLexer Lexer;
    TRichDocument& Doc;
    TRichCharFormat Default;
    // The states of the open groups, Stack[0] to Stack[Top]; the elements above stay allocated,
    // so a group that opens copies into strings that have room already.
    std::vector<TGroupState> Stack;
    std::size_t Top = 0;
    int AnsiCodePage = 1252;
    int DefaultFont = -1;
    bool IgnorableNext = false;
    int SkipChars = 0;
    std::string PendingBytes; // text bytes of the current state, not yet decoded
    std::string FlushBytes;   // PendingBytes while they are decoded; both keep their room
    bool PendingPar = false;  // a \par whose next paragraph is not yet started
    bool AnyParagraphEnd = false;
    std::vector<TRichRun> ListText;
    // The runs of the document's last paragraph, gathered here so that their room is kept from
    // paragraph to paragraph and each paragraph takes its runs in one allocation.
    std::vector<TRichRun> Runs;
    std::map<int, TFontEntry> Fonts;
    int CurrentFont = -1;
    std::vector<TColorEntry> Colors;
    TColorEntry CurrentColor;
    std::vector<TFieldFrame> Fields;
    std::map<int, TRtfList> Lists; // by list id
    TRtfList CurrentList;
    std::u32string LevelText; // the level text being read, its length first
    TRtfTableBuilder Tables;
    // The rows of tables inside cells; a table nested deeper keeps its text in their cells.
    TRtfTableBuilder NestedTables{true};
    int NestedDepth = 0;    // the depth of the last paragraph of a nested cell
    int NestPropsDepth = 0; // \itap in the nested row definition being read, 0 for none
    // A nested row ended and nothing came after it: a \cell now ends the outer cell with it.
    bool AfterNestedRow = false;
    // A \par ended a paragraph with only group ends after it (ParEnded), as seen before the
    // token at hand (ParRightBefore): a \cell right after it completes that paragraph's cell,
    // where after anything else (\pard, text) it ends one more paragraph, empty or not.
    bool ParEnded = false;
    bool ParRightBefore = false;
    bool ListTextTaken = false;   // the paragraph's list text was taken or left
    std::map<int, int> Overrides; // \ls: list id
    // Each list's List: by list id (the \ls naming it; below 0 the old numbering words).
    std::map<std::pair<bool, int>, int> NumberedLists;
    // The old numbering words number paragraphs that follow each other as one list.
    bool PnItemBefore = false;
    int PnLists = 0;
    int CurrentOverride = -1;
    int ListEntries = 0;
    char32_t PendingSurrogate = 0; // the first half of a \u pair
    // The \object being read and the \pict being read, with the depth of their groups.
    std::shared_ptr<TRichObject> Object;
    std::size_t ObjectTop = 0;
    TRichPicture Picture;
    int HexHalf = -1;

    TGroupState& State() { return Stack[Top]; }
    // Entry Index of the colour table; false for the automatic colour or none.
    bool ColorAt(int Index, TColor& Color) const
    {
        if (Index <= 0 || Index >= static_cast<int>(Colors.size()) ||
            Colors[static_cast<std::size_t>(Index)].Auto)
            return false;
        const TColorEntry& E = Colors[static_cast<std::size_t>(Index)];
        Color = static_cast<TColor>(E.Red | (E.Green << 8) | (E.Blue << 16));
        return true;
    }

    void Word(const TRtfToken& T);
    bool Destination(std::string_view W, TWordClass Class);
    bool CharacterWord(std::string_view W, bool Has, int N);
    bool ParagraphWord(std::string_view W, bool Has, int N);
    bool SpecialWord(std::string_view W, bool Has, int N);
    void Symbol(char C);
    void Text(std::string_view Bytes);
    void Byte(unsigned char B);
    void CodePoint(char32_t C);
    void Flush();
    void Emit(const std::string& Utf8);
    void StartContent();
    void TakeListText();
    void FinishLevelText();
    void CloseRuns();
    // CellEnd: a cell's end closes it, inside a table whatever its \intbl; NestedCellEnd: a
    // nested cell's end (\nestcell) closes it in that cell.
    void EndParagraph(bool CellEnd = false, bool NestedCellEnd = false);
    // Left open: the cell it stands in ended, whatever its depth.
    void NestedRowEnded(bool LeftOpen = false);
    void OpenGroup();
    void CloseGroup();
    void SelectFont(int Index);
    bool Bullet(const TParaState& P) const;
    TRichParaFormat ParaFormat(const TParaState& P) const;
    TRichListPlace ListPlaceOf(const TParaState& P) const;
    TRichListPlace BulletPlace(const TParaState& P) const;
    TRichParaFormat ParagraphFormat(const TParaState& P);
    TRichListPlace ListPlace(const TParaState& P);
    void FontName(std::string_view Bytes, char32_t Code);
    void ObjectDestination(std::string_view W);
    void DecodeFontName(TFontEntry& F);
    void FinishFont();
    void ObjectText(std::string_view Bytes);
    void FinishPicture();
    void FinishObject();
    void PlaceObject(std::shared_ptr<TRichObject> Made);
};

TRtfReadResult TRtfReader::Run()
{
    std::size_t Depth = 0;
    for (;;) {
        const TRtfToken T = Lexer.Next();
        // \* marks only the control word right after it.
        if (T.Kind != rtkWord && T.Kind != rtkSymbol)
            IgnorableNext = false;
        if (T.Kind != rtkClose) {
            ParRightBefore = ParEnded;
            ParEnded = false;
        }
        switch (T.Kind) {
        case rtkEnd:
            Flush();
            break;
        case rtkOpen:
            Flush();
            if (Depth >= static_cast<std::size_t>(MaxRtfDepth))
                return rrTooDeep;
            ++Depth;
            if (Depth > 1)
                OpenGroup();
            SkipChars = 0;
            continue;
        case rtkClose:
            Flush();
            SkipChars = 0;
            if (Depth <= 1)
                break;
            --Depth;
            CloseGroup();
            continue;
        case rtkWord:
            Flush();
            Word(T);
            continue;
        case rtkSymbol:
            Flush();
            Symbol(T.Symbol);
            continue;
        case rtkHex:
            Byte(T.Byte);
            continue;
        case rtkText:
            Text(T.Word);
            continue;
        }
        break;
    }
    CloseRuns();
    if (!PendingPar) {
        Doc.LastParagraph().Format = ParagraphFormat(State().Para);
    }
    ListText.clear();
    NumberNestedCells(Doc);
    return rrOk;
}

void TRtfReader::OpenGroup()
{
    if (Top + 1 == Stack.size())
        Stack.push_back(Stack[Top]);
    else
        Stack[Top + 1] = Stack[Top];
    ++Top;
}

void TRtfReader::CloseGroup()
{
    const TGroupState& Closed = Stack[Top];
    --Top;
    if (Closed.Dest == rdLevelText && State().Dest != rdLevelText)
        FinishLevelText();
    if (Closed.Dest == rdPn && Closed.Para.Pn != pnNone) {
        TParaState& P = State().Para;
        P.Pn = Closed.Para.Pn;
        P.PnNumbering = Closed.Para.PnNumbering;
        P.PnStart = Closed.Para.PnStart;
        P.PnBefore = Closed.Para.PnBefore;
        P.PnAfter = Closed.Para.PnAfter;
    }
    if (Closed.Dest == rdPnBefore || Closed.Dest == rdPnAfter) {
        State().Para.PnBefore = Closed.Para.PnBefore;
        State().Para.PnAfter = Closed.Para.PnAfter;
    }
    if (Closed.Dest == rdFontTable && State().Dest != rdFontTable) {
        FinishFont();
        if (DefaultFont >= 0)
            SelectFont(DefaultFont);
    }
    if (!Fields.empty() && Fields.back().Depth > Top + 1)
        Fields.pop_back();
    if (Closed.Dest == rdPict && State().Dest != rdPict)
        FinishPicture();
    if (Object && Top < ObjectTop)
        FinishObject();
}

// A picture goes to the object whose result it is, or stands as an object of its own.
void TRtfReader::FinishPicture()
{
    if (Object) {
        // A result of no kind and no bytes shows nothing and is not written back: not kept.
        if (Object->Picture.Empty() && !Picture.Empty())
            Object->Picture = std::move(Picture);
    } else if (State().Dest == rdText) {
        auto Made = std::make_shared<TRichObject>();
        Made->Kind = rokPicture;
        Made->Picture = std::move(Picture);
        PlaceObject(std::move(Made));
    }
    Picture = TRichPicture{};
}

void TRtfReader::FinishObject()
{
    std::shared_ptr<TRichObject> Made = std::move(Object);
    Object.reset();
    if (State().Dest == rdText)
        PlaceObject(std::move(Made));
}

void TRtfReader::PlaceObject(std::shared_ptr<TRichObject> Made)
{
    const TGroupState& S = State();
    if (S.Hidden)
        return;
    StartContent();
    if (!ListText.empty() || S.Para.List > 0)
        TakeListText();
    TRichCharFormat Format = S.Char;
    Format.Field.clear();
    Format.Link = false;
    Runs.push_back(TRichRun{std::string(1, RichObjectByte), Format, std::move(Made)});
}

void TRtfReader::ObjectText(std::string_view Bytes)
{
    switch (State().Dest) {
    case rdPict:
        AppendRtfHex(Picture.Bytes, Bytes, HexHalf);
        return;
    case rdObjData:
        if (Object)
            AppendRtfHex(Object->Data, Bytes, HexHalf);
        return;
    case rdObjClass:
    case rdObjName:
        if (Object) {
            std::string& Into = State().Dest == rdObjClass ? Object->ClassName : Object->Name;
            for (char C : Bytes)
                if (static_cast<unsigned char>(C) >= 0x20 && Into.size() < MaxObjectNameLength)
                    Into += C;
        }
        return;
    default:
        return;
    }
}

void TRtfReader::SelectFont(int Index)
{
    // An entry used before its ';' (a table left open) is taken as it stands.
    if (Index == CurrentFont)
        FinishFont();
    auto It = Fonts.find(Index);
    if (It == Fonts.end())
        return;
    const TFontEntry& F = It->second;
    TGroupState& S = State();
    // A font named only by its family and pitch is chosen by them.
    S.Char.FaceName = F.Name;
    S.Char.Charset = static_cast<std::uint8_t>(F.Charset);
    S.Char.PitchAndFamily = static_cast<std::uint8_t>(F.Pitch | F.Family);
    S.CodePage = F.CodePage ? F.CodePage
                            : (F.Charset == ANSI_CHARSET || F.Charset == DEFAULT_CHARSET
                                   ? AnsiCodePage
                                   : CodePageOfCharset(F.Charset));
}

bool TRtfReader::Bullet(const TParaState& P) const
{
    if (P.Pn == pnBullet)
        return true;
    if (P.Pn == pnNumber || P.List <= 0)
        return false;
    auto O = Overrides.find(P.List);
    if (O == Overrides.end())
        return false;
    auto L = Lists.find(O->second);
    if (L == Lists.end() || P.Level < 0 || P.Level >= static_cast<int>(L->second.size()))
        return false;
    return L->second[static_cast<std::size_t>(P.Level)].Format == RtfListBullet;
}

TRichParaFormat TRtfReader::ParaFormat(const TParaState& P) const
{
    TRichParaFormat F;
    F.Alignment = P.Alignment;
    F.StartIndent = P.Left + P.First;
    F.Offset = -P.First;
    F.RightIndent = P.Right;
    F.SpaceBefore = P.SpaceBefore;
    F.SpaceAfter = P.SpaceAfter;
    TRichParaFormat Tabs;
    Tabs.Tabs = P.Tabs;
    ApplyParaFormat(F, Tabs, rpmTabs);
    if (P.LineSpacing != 0) {
        if (P.LineMultiple) {
            // In whole twentieths of a line, as the writer gives them back; none is single.
            const int Twentieths = (P.LineSpacing < 0 ? -P.LineSpacing : P.LineSpacing) / 12;
            if (Twentieths == 0 || Twentieths == 20)
                F.LineSpacingRule = rlsSingle;
            else if (Twentieths == 30)
                F.LineSpacingRule = rlsOneAndHalf;
            else if (Twentieths == 40)
                F.LineSpacingRule = rlsDouble;
            else {
                F.LineSpacingRule = rlsMultiple;
                F.LineSpacing = Twentieths;
            }
        } else if (P.LineSpacing > 0) {
            F.LineSpacingRule = rlsAtLeast;
            F.LineSpacing = P.LineSpacing;
        } else {
            F.LineSpacingRule = rlsExactly;
            F.LineSpacing = -P.LineSpacing;
        }
    }
    F.Bullet = Bullet(P);
    return F;
}

// A numbered item's place: its level's number format, start and text (any numbered format
// this reader does not tell apart counts in decimals), its list not yet counted.
TRichListPlace TRtfReader::ListPlaceOf(const TParaState& P) const
{
    if (Bullet(P) || (P.List <= 0 && P.Pn != pnNumber))
        return {};
    TRichListPlace Place;
    Place.Level = std::clamp(P.Level, 0, MaxRichListLevel);
    if (P.List <= 0) {
        Place.Numbering = P.PnNumbering;
        Place.Start = P.PnStart;
        Place.Text = P.PnBefore + '\0' + P.PnAfter;
        Place.Level = 0;
        // The plain "N." is what no text shows, as for a list level below.
        if (Place.Text == std::string{'\0', '.'})
            Place.Text.clear();
        return Place;
    }
    auto O = Overrides.find(P.List);
    auto L = O == Overrides.end() ? Lists.end() : Lists.find(O->second);
    if (L == Lists.end() || P.Level < 0 || P.Level >= static_cast<int>(L->second.size()))
        return {};
    const TRtfListLevel& Level = L->second[static_cast<std::size_t>(P.Level)];
    switch (Level.Format) {
    case RtfListNone:
        return {};
    case RtfListUpperRoman:
        Place.Numbering = rnUpperRoman;
        break;
    case RtfListLowerRoman:
        Place.Numbering = rnLowerRoman;
        break;
    case RtfListUpperLetter:
        Place.Numbering = rnUpperLetter;
        break;
    case RtfListLowerLetter:
        Place.Numbering = rnLowerLetter;
        break;
    default:
        Place.Numbering = rnDecimal;
        break;
    }
    Place.Start = Level.Start;
    // Level numbers as bytes; the plain "N." of the item's own level is what no text shows.
    // Other control characters are no text, here as anywhere.
    for (char32_t Code : Level.Text) {
        if (Code <= static_cast<char32_t>(MaxRichListLevel))
            Place.Text += static_cast<char>(Code);
        else if (Code >= 0x20)
            AppendUtf8(Place.Text, Code);
    }
    if (Place.Text == std::string{static_cast<char>(Place.Level), '.'})
        Place.Text.clear();
    return Place;
}

// A bullet's level, and its level's character when that is more than the plain bullet: one
// from the punctuation block on ("\u25e6", "\u25aa"); bytes of a symbol font say nothing.
TRichListPlace TRtfReader::BulletPlace(const TParaState& P) const
{
    TRichListPlace Place;
    Place.Level = std::clamp(P.Level, 0, MaxRichListLevel);
    auto O = Overrides.find(P.List);
    auto L = O == Overrides.end() ? Lists.end() : Lists.find(O->second);
    if (L == Lists.end() || P.Level < 0 || P.Level >= static_cast<int>(L->second.size()))
        return Place;
    const std::u32string& Text = L->second[static_cast<std::size_t>(P.Level)].Text;
    if (Text.size() == 1 && Text[0] >= 0x2000 && Text[0] != 0x2022)
        AppendUtf8(Place.Text, Text[0]);
    return Place;
}

// The paragraph's format with its list place and reading direction. The alignment words of a
// right-to-left paragraph name the sides as they show (\qr its start); without one it starts
// at the right.
TRichParaFormat TRtfReader::ParagraphFormat(const TParaState& P)
{
    TRichParaFormat F = ParaFormat(P);
    F.List = F.Bullet ? BulletPlace(P) : ListPlace(P);
    F.RightToLeft = P.RightToLeft;
    if (P.RightToLeft)
        F.Alignment = !P.Aligned || P.Alignment == raRight ? raLeft
                      : P.Alignment == raLeft              ? raRight
                                                           : P.Alignment;
    return F;
}

// The item's place with its list: each list of the list table one list, counted as the lists
// come, whichever \ls names it (one writer gives each level an \ls of its own, all naming
// one list); items of the old numbering words that follow each other one list.
TRichListPlace TRtfReader::ListPlace(const TParaState& P)
{
    TRichListPlace Place = ListPlaceOf(P);
    if (!Place.InList())
        return Place;
    if (P.List <= 0 && !PnItemBefore)
        ++PnLists;
    const auto O = Overrides.find(P.List);
    const std::pair<bool, int> Key =
        P.List > 0 && O != Overrides.end() ? std::pair(true, O->second) : std::pair(false, PnLists);
    Place.List =
        NumberedLists.emplace(Key, static_cast<int>(NumberedLists.size()) + 1).first->second;
    return Place;
}

// The next paragraph begins once something of it comes: the ended one is closed then, so a
// last \par adds no empty paragraph.
void TRtfReader::StartContent()
{
    if (PendingPar) {
        PendingPar = false;
        AfterNestedRow = false;
        CloseRuns();
        Doc.EndParagraph(TRichParaFormat{});
        Doc.LastParagraph().EndFormat = State().Char;
        Doc.LastParagraph().EndFormat.Field.clear();
        Doc.LastParagraph().EndFormat.Direction = rrdNone;
    }
}

void TRtfReader::CloseRuns()
{
    Doc.LastParagraph().Runs.assign(std::make_move_iterator(Runs.begin()),
                                    std::make_move_iterator(Runs.end()));
    Runs.clear();
}

// The level text read is its level's, as long as its first character says.
void TRtfReader::FinishLevelText()
{
    if (!LevelText.empty() && !CurrentList.empty()) {
        const std::size_t Length = std::min<std::size_t>(LevelText[0], LevelText.size() - 1);
        CurrentList.back().Text = LevelText.substr(1, Length);
    }
    LevelText.clear();
}

// A numbered item's number is worked out from its list, a bullet drawn by the layout: their
// list texts are for readers without lists. Another paragraph keeps the list text it was given.
void TRtfReader::TakeListText()
{
    if (ListTextTaken)
        return;
    ListTextTaken = true;
    const TParaState& P = State().Para;
    if (!Bullet(P) && !ListPlaceOf(P).InList())
        for (TRichRun& R : ListText)
            AppendRunText(Runs, R.Text, R.Format);
    ListText.clear();
}

// The nested row at hand ends, unless the \nestrow is of a table nested deeper.
void TRtfReader::NestedRowEnded(bool LeftOpen)
{
    const int Depth = NestPropsDepth > 0 ? NestPropsDepth : NestedDepth;
    NestPropsDepth = 0;
    if (Depth > 2 && !LeftOpen)
        return;
    const bool Started = NestedTables.RowStarted();
    NestedTables.RowEnded(Doc, [this](int Index, TColor& Color) { return ColorAt(Index, Color); });
    AfterNestedRow = Started && PendingPar;
}

void TRtfReader::EndParagraph(bool CellEnd, bool NestedCellEnd)
{
    StartContent();
    if (!ListText.empty() || State().Para.List > 0)
        TakeListText();
    ListText.clear();
    ListTextTaken = false;
    TRichParagraph& P = Doc.LastParagraph();
    P.Format = ParagraphFormat(State().Para);
    PnItemBefore = P.Format.List.InList() && State().Para.List <= 0;
    P.EndFormat = State().Char;
    P.EndFormat.Field.clear();
    // A paragraph mark reads no way of its own.
    P.EndFormat.Direction = rrdNone;
    // Once a row has begun, every paragraph up to its \row is in its current cell.
    if (CellEnd || State().Para.InTable || Tables.RowStarted())
        Tables.ParagraphEnded(Doc, Doc.ParagraphCount() - 1);
    // Once a nested row has begun, every paragraph up to its \nestrow is in its current cell.
    if (NestedCellEnd || State().Para.Depth >= 2 || NestedTables.RowStarted()) {
        NestedTables.ParagraphEnded(Doc, Doc.ParagraphCount() - 1);
        NestedDepth = std::max(2, State().Para.Depth);
    }
    PendingPar = true;
    ParEnded = !CellEnd;
    AnyParagraphEnd = true;
}

void TRtfReader::Emit(const std::string& Utf8)
{
    if (Utf8.empty())
        return;
    TGroupState& S = State();
    if (S.Hidden)
        return;
    if (S.Dest == rdFieldInst) {
        // An instruction is one line of words: tabs and breaks in it go.
        if (!Fields.empty() && Fields.back().Instruction.size() <= MaxFieldLength)
            for (char C : Utf8)
                if (static_cast<unsigned char>(C) >= 0x20)
                    Fields.back().Instruction += C;
        return;
    }
    if (S.Dest == rdPnBefore || S.Dest == rdPnAfter) {
        std::string& Into = S.Dest == rdPnBefore ? S.Para.PnBefore : S.Para.PnAfter;
        if (Into.size() < 32)
            Into += Utf8;
        return;
    }
    if (S.Dest == rdListText) {
        StartContent();
        if (!ListText.empty() && ListText.back().Format == S.Char)
            ListText.back().Text += Utf8;
        else
            ListText.push_back(TRichRun{Utf8, S.Char, nullptr});
        return;
    }
    if (S.Dest != rdText)
        return;
    StartContent();
    if (!ListText.empty() || S.Para.List > 0)
        TakeListText();
    AppendRunText(Runs, Utf8, S.Char);
}

void TRtfReader::Flush()
{
    if (PendingBytes.empty())
        return;
    std::string& Clean = FlushBytes;
    Clean.swap(PendingBytes);
    const TGroupState& S = State();
    // Control characters other than tabs are no text.
    Clean.erase(
        std::remove_if(Clean.begin(), Clean.end(),
                       [](char C) { return static_cast<unsigned char>(C) < 0x20 && C != '\t'; }),
        Clean.end());
    // A field's instruction is words and addresses, never glyphs: a symbol font's table would
    // turn "HYPERLINK" into Greek, and the writer's instruction would read back otherwise.
    if (S.Char.Charset == SYMBOL_CHARSET && S.Dest != rdFieldInst)
        Emit(SymbolToUtf8(S.Char.FaceName, Clean));
    else
        Emit(CodePageToUtf8(S.CodePage, Clean));
    Clean.clear();
}

void TRtfReader::Text(std::string_view Bytes)
{
    if (SkipChars > 0) {
        const std::size_t N =
            std::min<std::size_t>(static_cast<std::size_t>(SkipChars), Bytes.size());
        Bytes.remove_prefix(N);
        SkipChars -= static_cast<int>(N);
    }
    switch (State().Dest) {
    case rdFontTable:
        FontName(Bytes, 0);
        return;
    case rdColorTable:
        for (char C : Bytes)
            if (C == ';') {
                if (Colors.size() < static_cast<std::size_t>(MaxRtfTableEntries))
                    Colors.push_back(CurrentColor);
                CurrentColor = TColorEntry{};
            }
        return;
    case rdText:
    case rdFieldInst:
    case rdListText:
    case rdPnBefore:
    case rdPnAfter:
        PendingBytes.append(Bytes);
        return;
    case rdLevelText:
        for (char C : Bytes) {
            if (C == ';')
                FinishLevelText();
            else if (LevelText.size() < 64)
                LevelText += static_cast<char32_t>(static_cast<unsigned char>(C));
        }
        return;
    default:
        ObjectText(Bytes);
        return;
    }
}

// A face name's bytes gather in Raw and are read in the font's code page once \u or the
// closing ';' comes.
void TRtfReader::FontName(std::string_view Bytes, char32_t Code)
{
    if (CurrentFont < 0)
        return;
    TFontEntry& F = Fonts[CurrentFont];
    if (Code != 0) {
        if (Code < 0x20)
            return;
        DecodeFontName(F);
        if (F.Name.size() < 4 * MaxFaceLength)
            AppendUtf8(F.Name, Code);
        return;
    }
    for (char C : Bytes) {
        if (C == ';') {
            FinishFont();
            return;
        }
        if (static_cast<unsigned char>(C) >= 0x20 &&
            F.Name.size() + F.Raw.size() < 4 * MaxFaceLength)
            F.Raw += C;
    }
}

void TRtfReader::DecodeFontName(TFontEntry& F)
{
    const int Page = F.Charset == SYMBOL_CHARSET
                         ? 1252
                         : (F.CodePage ? F.CodePage : CodePageOfCharset(F.Charset));
    F.Name += CodePageToUtf8(Page, F.Raw);
    F.Raw.clear();
}

// The current entry is complete: at its ';', or where the next entry or the table begins or
// ends without one.
void TRtfReader::FinishFont()
{
    if (CurrentFont < 0)
        return;
    TFontEntry& F = Fonts[CurrentFont];
    DecodeFontName(F);
    // At most MaxFaceLength bytes, cut between characters.
    if (F.Name.size() > MaxFaceLength) {
        std::size_t Cut = MaxFaceLength;
        while (Cut > 0 && (static_cast<unsigned char>(F.Name[Cut]) & 0xC0) == 0x80)
            --Cut;
        F.Name.resize(Cut);
    }
    F.Name = Trimmed(F.Name);
    CurrentFont = -1;
}

void TRtfReader::Byte(unsigned char B)
{
    if (SkipChars > 0) {
        --SkipChars;
        return;
    }
    const char C = static_cast<char>(B);
    Text(std::string_view(&C, 1));
}

void TRtfReader::CodePoint(char32_t C)
{
    if (State().Dest == rdFontTable) {
        FontName({}, C);
        return;
    }
    if (State().Dest == rdLevelText) {
        if (LevelText.size() < 64)
            LevelText += C;
        return;
    }
    std::string S;
    AppendUtf8(S, C);
    Emit(S);
}

void TRtfReader::Symbol(char C)
{
    switch (C) {
    case '*':
        IgnorableNext = true;
        return;
    case '\\':
    case '{':
    case '}':
        PendingBytes += C;
        Flush();
        return;
    case '~':
        CodePoint(0x00A0);
        return;
    case '_':
        CodePoint(0x2011);
        return;
    case '\r':
    case '\n':
        if (State().Dest == rdText)
            EndParagraph();
        return;
    default:
        return;
    }
}

struct TSymbolWord {
    std::string_view Word;
    char32_t Code;
};

constexpr TSymbolWord SymbolWords[] = {
    {"bullet", 0x2022},    {"emdash", 0x2014},    {"endash", 0x2013}, {"emspace", 0x2003},
    {"enspace", 0x2002},   {"qmspace", 0x2005},   {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"zwj", 0x200D},    {"zwnj", 0x200C},
    {"ltrmark", 0x200E},   {"rtlmark", 0x200F},   {"tab", '\t'},      {"line", '\v'},
};

// Destinations whose content is no text of the document.
constexpr std::string_view SkippedDestinations[] = {
    "author",     "buptim",       "colorschememapping",
    "comment",    "creatim",      "datastore",
    "doccomm",    "footer",       "footerf",
    "footerl",    "footerr",      "footnote",
    "ftncn",      "ftnsep",       "ftnsepc",
    "generator",  "header",       "headerf",
    "headerl",    "headerr",      "info",
    "keywords",   "latentstyles", "nonshppict",
    "operator",   "printim",      "private",
    "revtim",     "rxe",          "shp",
    "stylesheet", "subject",      "tc",
    "themedata",  "title",        "txe",
    "xe",         "xmlnstbl",     "listpicture",
    "upr",        "revtbl",       "rsidtbl",
    "userprops",  "docvar",       "bkmkstart",
    "bkmkend",    "fldtype",      "company",
    "manager",    "category",     "hlinkbase",
};

// The words of the classes in an open-addressed table: a look-up hashes a few letters and
// compares one or two words, where a writer's many other words (\lang, \s, \ltrpar ...) would
// otherwise go through every comparison.
class TWordTable {
public:
    TWordTable()
    {
        for (std::string_view W : SkippedDestinations)
            Add(W, wcSkippedDestination);
        // A nested table's paragraph marks for readers without nested tables.
        Add("nonesttables"sv, wcSkippedDestination);
        for (std::string_view W :
             {"plain"sv,   "b"sv,      "i"sv,       "strike"sv,    "striked"sv,  "f"sv,
              "fs"sv,      "cf"sv,     "cb"sv,      "highlight"sv, "chcbpat"sv,  "protect"sv,
              "v"sv,       "pard"sv,   "ql"sv,      "qr"sv,        "qc"sv,       "qj"sv,
              "qd"sv,      "li"sv,     "lin"sv,     "ri"sv,        "rin"sv,      "fi"sv,
              "tx"sv,      "tb"sv,     "sb"sv,      "sa"sv,        "sl"sv,       "slmult"sv,
              "ls"sv,      "ilvl"sv,   "ansi"sv,    "mac"sv,       "pc"sv,       "pca"sv,
              "ansicpg"sv, "deff"sv,   "uc"sv,      "u"sv,         "par"sv,      "sect"sv,
              "page"sv,    "row"sv,    "nestrow"sv, "cell"sv,      "nestcell"sv, "bin"sv,
              "intbl"sv,   "pndec"sv,  "pnucltr"sv, "pnlcltr"sv,   "pnucrm"sv,   "pnlcrm"sv,
              "pnstart"sv, "rtlpar"sv, "ltrpar"sv,  "itap"sv,      "rtlch"sv,    "ltrch"sv})
            Add(W, wcFormat);
        for (const TSymbolWord& Sym : SymbolWords)
            Add(Sym.Word, wcFormat);
        for (std::string_view W : {"pict"sv, "object"sv, "objdata"sv, "objclass"sv, "objname"sv,
                                   "result"sv, "shppict"sv})
            Add(W, wcObject);
    }

    TWordClass Find(std::string_view W) const
    {
        for (std::size_t I = Hash(W);; I = (I + 1) % Size) {
            const TSlot& S = FSlots[I];
            if (S.Word.empty() || S.Word == W)
                return S.Class;
        }
    }

private:
    static constexpr std::size_t Size = 512; // well over twice the words: probes stay short
    struct TSlot {
        std::string_view Word;
        TWordClass Class = wcOther;
    };
    std::array<TSlot, Size> FSlots{};

    static std::size_t Hash(std::string_view W)
    {
        std::size_t H = W.size();
        for (char C : W)
            H = H * 31 + static_cast<unsigned char>(C);
        return H % Size;
    }
    void Add(std::string_view W, TWordClass Class)
    {
        std::size_t I = Hash(W);
        while (!FSlots[I].Word.empty() && FSlots[I].Word != W)
            I = (I + 1) % Size;
        FSlots[I] = TSlot{W, Class};
    }
};

TWordClass ClassOf(std::string_view W)
{
    static const TWordTable Table;
    // Words starting "ul" or "pnlvl" are CharacterWord's and ParagraphWord's.
    if (W.size() >= 2 && W[0] == 'u' && W[1] == 'l')
        return wcFormat;
    if (W.size() >= 5 && W[0] == 'p' && W.substr(0, 5) == "pnlvl"sv)
        return wcFormat;
    return Table.Find(W);
}

bool TRtfReader::Destination(std::string_view W, TWordClass Class)
{
    TGroupState& S = State();
    if (W == "fonttbl"sv)
        S.Dest = rdFontTable;
    else if (W == "colortbl"sv)
        S.Dest = rdColorTable;
    else if (W == "field"sv) {
        Fields.push_back(TFieldFrame{Top + 1, {}});
    } else if (W == "fldinst"sv)
        S.Dest = rdFieldInst;
    else if (W == "fldrslt"sv) {
        S.Dest = rdText;
        if (!Fields.empty()) {
            const std::string Inst = Trimmed(Fields.back().Instruction);
            S.Char.Field = Inst.size() <= MaxFieldLength ? Inst : std::string();
        }
    } else if (W == "pntext"sv || W == "listtext"sv) {
        S.Dest = rdListText;
        StartContent();
    } else if (W == "pn"sv)
        S.Dest = rdPn;
    else if ((W == "pntxtb"sv || W == "pntxta"sv) && S.Dest == rdPn)
        S.Dest = W == "pntxtb"sv ? rdPnBefore : rdPnAfter;
    else if (W == "listtable"sv)
        S.Dest = rdListTable;
    else if (W == "leveltext"sv && S.Dest == rdListTable) {
        S.Dest = rdLevelText;
        LevelText.clear();
    } else if (W == "listoverridetable"sv)
        S.Dest = rdListOverrides;
    else if (W == "nesttableprops"sv && S.Dest == rdText) {
        S.Dest = rdNestProps;
        NestPropsDepth = 0;
    } else if (Class == wcSkippedDestination)
        S.Dest = rdSkip;
    else if (Class == wcObject)
        ObjectDestination(W);
    else
        return false;
    return true;
}

// Pictures are read in the text, in an object and in its result; an object inside an object
// is none of ours and is passed over.
void TRtfReader::ObjectDestination(std::string_view W)
{
    TGroupState& S = State();
    if (W == "shppict"sv) {
        // The container of the picture that a newer reader takes: its picture is read.
        if (S.Dest != rdText && S.Dest != rdResult)
            S.Dest = rdSkip;
    } else if (W == "pict"sv) {
        if (S.Dest == rdText || S.Dest == rdResult || S.Dest == rdObject) {
            S.Dest = rdPict;
            Picture = TRichPicture{};
            HexHalf = -1;
        } else {
            S.Dest = rdSkip;
        }
    } else if (W == "object"sv) {
        if (S.Dest == rdText && !Object) {
            S.Dest = rdObject;
            Object = std::make_shared<TRichObject>();
            Object->Kind = rokEmbedded;
            ObjectTop = Top;
        } else {
            S.Dest = rdSkip;
        }
    } else if (S.Dest == rdObject && Object) {
        if (W == "objdata"sv) {
            S.Dest = rdObjData;
            HexHalf = -1;
        } else if (W == "objclass"sv)
            S.Dest = rdObjClass;
        else if (W == "objname"sv)
            S.Dest = rdObjName;
        else if (W == "result"sv)
            S.Dest = rdResult;
    } else {
        S.Dest = rdSkip;
    }
}

// A word that CharacterWord, ParagraphWord or SpecialWord takes is listed in TWordTable as well:
// no other word reaches them.
bool TRtfReader::CharacterWord(std::string_view W, bool Has, int N)
{
    TGroupState& S = State();
    TRichCharFormat& C = S.Char;
    const bool On = !Has || N != 0;
    auto Effect = [&](TRichEffect E, bool Set) {
        C.Effects = static_cast<std::uint8_t>(Set ? (C.Effects | E) : (C.Effects & ~E));
    };
    // An automatic colour keeps the default format's value, so equal formats compare equal.
    auto ColorOf = [&](int Index, bool& Auto, TColor& Color, TColor AutoValue) {
        Auto = !ColorAt(Index, Color);
        if (Auto)
            Color = AutoValue;
    };
    if (W == "plain"sv) {
        C = Default;
        S.CodePage = AnsiCodePage;
        S.Hidden = false;
        if (DefaultFont >= 0)
            SelectFont(DefaultFont);
    } else if (W == "b"sv)
        Effect(reBold, On);
    else if (W == "i"sv)
        Effect(reItalic, On);
    else if (W == "ulnone"sv)
        Effect(reUnderline, false);
    else if (W == "ul"sv || (W.size() > 2 && W.substr(0, 2) == "ul"sv && W != "ulc"sv))
        Effect(reUnderline, On);
    else if (W == "strike"sv || W == "striked"sv)
        Effect(reStrikeOut, On);
    else if (W == "f"sv && Has)
        SelectFont(N);
    else if (W == "fs"sv && Has && N > 0)
        C.Height = std::min(N, 3276) * 10;
    else if (W == "cf"sv && Has)
        ColorOf(N, C.AutoColor, C.Color, TRichCharFormat{}.Color);
    else if ((W == "cb"sv || W == "highlight"sv || W == "chcbpat"sv) && Has)
        ColorOf(N, C.AutoBackColor, C.BackColor, TRichCharFormat{}.BackColor);
    else if (W == "protect"sv)
        C.Protected = On;
    else if (W == "v"sv)
        S.Hidden = On;
    else if (W == "rtlch"sv || W == "ltrch"sv)
        C.Direction = W == "rtlch"sv ? rrdRightToLeft : rrdLeftToRight;
    else
        return false;
    return true;
}

bool TRtfReader::ParagraphWord(std::string_view W, bool Has, int N)
{
    TParaState& P = State().Para;
    if (W == "qr"sv || W == "ql"sv || W == "qc"sv || W == "qj"sv || W == "qd"sv)
        P.Aligned = true;
    if (W == "pard"sv)
        P = TParaState{};
    else if (W == "rtlpar"sv || W == "ltrpar"sv)
        P.RightToLeft = W == "rtlpar"sv;
    else if (W == "ql"sv)
        P.Alignment = raLeft;
    else if (W == "qr"sv)
        P.Alignment = raRight;
    else if (W == "qc"sv)
        P.Alignment = raCenter;
    else if (W == "qj"sv || W == "qd"sv)
        P.Alignment = raJustify;
    else if ((W == "li"sv || W == "lin"sv) && Has)
        P.Left = std::clamp(N, -RtfIndentLimit, RtfIndentLimit);
    else if ((W == "ri"sv || W == "rin"sv) && Has)
        P.Right = std::clamp(N, -RtfIndentLimit, RtfIndentLimit);
    else if (W == "fi"sv && Has)
        P.First = std::clamp(N, -RtfIndentLimit, RtfIndentLimit);
    else if ((W == "tx"sv || W == "tb"sv) && Has) {
        if (P.Tabs.size() < static_cast<std::size_t>(MaxRichTabs))
            P.Tabs.push_back(N);
    } else if (W == "sb"sv && Has)
        P.SpaceBefore = N;
    else if (W == "sa"sv && Has)
        P.SpaceAfter = N;
    else if (W == "sl"sv && Has)
        P.LineSpacing = N;
    else if (W == "slmult"sv && Has)
        P.LineMultiple = N;
    else if (W == "pnlvlblt"sv)
        P.Pn = pnBullet;
    else if (W == "pnlvlbody"sv || W == "pnlvlcont"sv || (W.substr(0, 5) == "pnlvl"sv && Has))
        P.Pn = pnNumber;
    else if (W == "pndec"sv)
        P.PnNumbering = rnDecimal;
    else if (W == "pnucltr"sv)
        P.PnNumbering = rnUpperLetter;
    else if (W == "pnlcltr"sv)
        P.PnNumbering = rnLowerLetter;
    else if (W == "pnucrm"sv)
        P.PnNumbering = rnUpperRoman;
    else if (W == "pnlcrm"sv)
        P.PnNumbering = rnLowerRoman;
    else if (W == "pnstart"sv && Has)
        P.PnStart = std::clamp(N, 0, 32767);
    else if (W == "ls"sv && Has)
        P.List = N;
    else if (W == "ilvl"sv && Has)
        P.Level = N;
    else if (W == "intbl"sv)
        P.InTable = true;
    else if (W == "itap"sv && Has)
        P.Depth = std::clamp(N, 0, MaxRtfDepth);
    else
        return false;
    return true;
}

bool TRtfReader::SpecialWord(std::string_view W, bool Has, int N)
{
    TGroupState& S = State();
    if (W == "ansi"sv || W == "mac"sv || W == "pc"sv || W == "pca"sv || (W == "ansicpg"sv && Has)) {
        AnsiCodePage = W == "ansi"sv  ? 1252
                       : W == "mac"sv ? 10000
                       : W == "pc"sv  ? 437
                       : W == "pca"sv ? 850
                                      : N;
        S.CodePage = AnsiCodePage;
    } else if (W == "deff"sv && Has)
        DefaultFont = N;
    else if (W == "uc"sv && Has)
        S.Uc = std::clamp(N, 0, 8);
    else if (W == "u"sv && Has) {
        // A 16-bit unit, signed or not; anything else names no character.
        int Code = N < 0 ? N + 65536 : N;
        if (Code < 0 || Code > 0xFFFF)
            Code = -1;
        if (Code >= 0xD800 && Code <= 0xDBFF) {
            PendingSurrogate = static_cast<char32_t>(Code);
        } else if (Code >= 0xDC00 && Code <= 0xDFFF) {
            if (PendingSurrogate)
                CodePoint(0x10000 + ((PendingSurrogate - 0xD800) << 10) + (Code - 0xDC00));
            PendingSurrogate = 0;
        } else {
            PendingSurrogate = 0;
            if (Code < 0x20 && Code != '\t')
                Code = -1;
            if (Code >= 0)
                CodePoint(static_cast<char32_t>(Code));
        }
        SkipChars = S.Uc;
    } else if (W == "par"sv || W == "sect"sv || W == "page"sv) {
        if (S.Dest == rdText)
            EndParagraph();
    } else if (W == "nestcell"sv) {
        // A cell of a table inside a cell; a table nested deeper keeps its cells' text, a
        // paragraph each, in the cell it stands in.
        if (S.Dest == rdText) {
            EndParagraph(false, true);
            if (S.Para.Depth <= 2)
                NestedTables.CellEnded();
        }
    } else if (W == "nestrow"sv) {
        if (S.Dest == rdText)
            NestedRowEnded();
    } else if (W == "row"sv) {
        if (S.Dest == rdText) {
            // Content after the last cell makes one more cell.
            if (!PendingPar || !Tables.RowStarted())
                EndParagraph(Tables.RowStarted());
            // A nested row left open ends with the cell it stands in.
            if (NestedTables.RowStarted())
                NestedRowEnded(true);
            Tables.RowEnded(Doc,
                            [this](int Index, TColor& Color) { return ColorAt(Index, Color); });
            AfterNestedRow = false;
        }
    } else if (W == "cell"sv) {
        if (S.Dest == rdText) {
            // A cell whose last paragraph a \par ended right before is complete, and so is one
            // that ends with a nested table.
            if ((!ParRightBefore && !(AfterNestedRow && PendingPar)) || !Tables.RowStarted())
                EndParagraph(true);
            if (NestedTables.RowStarted())
                NestedRowEnded(true);
            Tables.CellEnded();
            // A nested row at the end of the next cell is that cell's own.
            AfterNestedRow = false;
        }
    } else if (W == "bin"sv) {
        Lexer.TakeBytes(Has ? N : 0);
    } else {
        for (const TSymbolWord& Sym : SymbolWords)
            if (W == Sym.Word) {
                CodePoint(Sym.Code);
                return true;
            }
        return false;
    }
    return true;
}

void TRtfReader::Word(const TRtfToken& T)
{
    const std::string_view W = T.Word;
    const bool Ignorable = IgnorableNext;
    IgnorableNext = false;
    if (W != "u"sv)
        PendingSurrogate = 0;
    TGroupState& S = State();
    if (S.Dest == rdSkip) {
        if (W == "bin"sv)
            Lexer.TakeBytes(T.HasParam ? T.Param : 0);
        return;
    }
    const TWordClass Class = ClassOf(W);
    if (Destination(W, Class))
        return;
    if (Ignorable) {
        S.Dest = rdSkip;
        return;
    }
    switch (S.Dest) {
    case rdFontTable:
        if (W == "u"sv || W == "uc"sv || W == "bin"sv) {
            SpecialWord(W, T.HasParam, T.Param);
        } else if (W == "f"sv && T.HasParam) {
            FinishFont();
            if (Fonts.count(T.Param) ||
                Fonts.size() < static_cast<std::size_t>(MaxRtfTableEntries)) {
                CurrentFont = T.Param;
                Fonts[T.Param] = TFontEntry{};
            } else {
                CurrentFont = -1;
            }
        } else if (CurrentFont >= 0) {
            TFontEntry& F = Fonts[CurrentFont];
            if (W == "fcharset"sv && T.HasParam)
                F.Charset = std::clamp(T.Param, 0, 255);
            else if (W == "fprq"sv && T.HasParam)
                F.Pitch = std::clamp(T.Param, 0, 2);
            else if (W == "cpg"sv && T.HasParam)
                F.CodePage = T.Param;
            else if (W == "froman"sv)
                F.Family = FF_ROMAN;
            else if (W == "fswiss"sv)
                F.Family = FF_SWISS;
            else if (W == "fmodern"sv)
                F.Family = FF_MODERN;
            else if (W == "fscript"sv)
                F.Family = FF_SCRIPT;
            else if (W == "fdecor"sv)
                F.Family = FF_DECORATIVE;
            else if (W == "fnil"sv || W == "ftech"sv || W == "fbidi"sv)
                F.Family = FF_DONTCARE;
        }
        return;
    case rdColorTable:
        if (T.HasParam) {
            const int V = std::clamp(T.Param, 0, 255);
            if (W == "red"sv)
                CurrentColor.Red = V, CurrentColor.Auto = false;
            else if (W == "green"sv)
                CurrentColor.Green = V, CurrentColor.Auto = false;
            else if (W == "blue"sv)
                CurrentColor.Blue = V, CurrentColor.Auto = false;
        }
        return;
    case rdListTable:
        if (W == "list"sv)
            CurrentList.clear();
        else if (W == "listlevel"sv) {
            if (ListEntries < MaxRtfTableEntries && CurrentList.size() < 9) {
                ++ListEntries;
                CurrentList.push_back(TRtfListLevel{});
            }
        } else if ((W == "levelnfc"sv || W == "levelnfcn"sv) && T.HasParam && !CurrentList.empty())
            CurrentList.back().Format = T.Param;
        else if (W == "levelstartat"sv && T.HasParam && !CurrentList.empty())
            CurrentList.back().Start = std::clamp(T.Param, 0, 32767);
        else if (W == "listid"sv && T.HasParam && ListEntries < MaxRtfTableEntries) {
            // A list defined again keeps its first levels: items of one list read one way.
            ++ListEntries;
            Lists.emplace(T.Param, CurrentList);
        }
        return;
    case rdPict:
        if (W == "bin"sv)
            Picture.Bytes.append(Lexer.TakeBytes(T.HasParam ? T.Param : 0));
        else
            RtfPictureWord(Picture, W, T.HasParam, T.Param);
        return;
    case rdObject:
        if (Object)
            RtfObjectWord(*Object, W, T.HasParam, T.Param);
        return;
    case rdObjData:
        if (W == "bin"sv && Object)
            Object->Data.append(Lexer.TakeBytes(T.HasParam ? T.Param : 0));
        return;
    case rdObjClass:
    case rdObjName:
        return;
    case rdResult:
        if (W == "bin"sv)
            Lexer.TakeBytes(T.HasParam ? T.Param : 0);
        return;
    case rdNestProps:
        // A row nested deeper than the second table is none of ours: its definition is passed
        // over and its \nestrow ends no row.
        if (W == "itap"sv && T.HasParam)
            NestPropsDepth = T.Param;
        else if (W == "nestrow"sv)
            NestedRowEnded();
        else if (NestPropsDepth <= 2)
            NestedTables.Word(W, T.HasParam, T.Param);
        return;
    case rdListOverrides:
        if (W == "listoverride"sv)
            CurrentOverride = -1;
        else if (W == "listid"sv && T.HasParam)
            CurrentOverride = T.Param;
        else if (W == "ls"sv && T.HasParam && CurrentOverride >= 0 &&
                 ListEntries < MaxRtfTableEntries) {
            ++ListEntries;
            Overrides[T.Param] = CurrentOverride;
        }
        return;
    default:
        break;
    }
    if (Class != wcFormat) {
        if (S.Dest == rdText)
            Tables.Word(W, T.HasParam, T.Param);
        return;
    }
    if (CharacterWord(W, T.HasParam, T.Param) || ParagraphWord(W, T.HasParam, T.Param))
        return;
    SpecialWord(W, T.HasParam, T.Param);
}

} // namespace

bool LooksLikeRtf(const std::string& Data)
{
    return Data.compare(0, 5, "{\\rtf") == 0;
}

bool TRtfChunkReader::Add(const char* Data, std::size_t Count)
{
    if (FRefused)
        return false;
    FData.append(Data, Count);
    static const std::string Start = "{\\rtf";
    const std::size_t Known = std::min(FData.size(), Start.size());
    FRefused = FData.compare(0, Known, Start, 0, Known) != 0;
    if (FRefused)
        FData.clear();
    return !FRefused;
}

TRtfReadResult TRtfChunkReader::Finish(TRichDocument& Doc)
{
    if (FRefused)
        return rrNotRtf;
    std::string Data;
    Data.swap(FData);
    return ReadRtf(Data, Doc);
}

TRtfReadResult ReadRtf(const std::string& Data, TRichDocument& Doc)
{
    if (!LooksLikeRtf(Data))
        return rrNotRtf;
    TRichDocument Fresh;
    Fresh.SetDefaultFormat(Doc.DefaultFormat());
    TRtfReader Reader(Data, Fresh, Doc.DefaultFormat());
    const TRtfReadResult Result = Reader.Run();
    if (Result != rrOk)
        return Result;
    const int Old = Doc.ParagraphCount();
    auto Notify = std::move(Doc.OnChange);
    Doc = std::move(Fresh);
    Doc.OnChange = std::move(Notify);
    if (Doc.OnChange)
        Doc.OnChange(TRichChange{0, Old, Doc.ParagraphCount()});
    return rrOk;
}
