// platform/richtext/rtfwriter.cpp: the document as rich text. Fonts and colours are gathered
// first into their tables; each run then writes only what differs from the format before it.
#include "platform/richtext/rtfwriter.h"

#include "platform/gfx/fontengine.h"
#include "platform/richtext/richcharset.h"
#include "platform/richtext/richlists.h"
#include "platform/richtext/rtfobjects.h"
#include "platform/rtl/strings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

struct TFontKey {
    std::string Face;
    int Charset;
    int PitchAndFamily;
    friend bool operator==(const TFontKey&, const TFontKey&) = default;
};

TFontKey FontKeyOf(const TRichCharFormat& F)
{
    return {F.FaceName, F.Charset, F.PitchAndFamily};
}

class TRtfWriter {
public:
    explicit TRtfWriter(const TRichDocument& ADoc) : Doc(ADoc) {}
    std::string Run();

private:
    const TRichDocument& Doc;
    std::string Out;
    std::vector<TFontKey> Fonts;
    std::vector<TColor> Colors; // entry 0, the automatic colour, is left out
    TRichCharFormat Written;    // the format the output is in
    std::string OpenField;      // the instruction of the field being written
    TRichCharFormat FieldOuter; // the format around that field
    bool Delimit = false;       // a control word ends the output: text needs a space
    // The list table: a bullet list per indentation, and each numbered list of the text with
    // its levels as their first items give them (number format, start, text, indentation).
    struct TListLevel {
        TRichListPlace Place; // Numbering rnNone: a level no item has (unless Bullet)
        int StartIndent = 0;
        int Offset = 0;
        bool Bullet = false; // a bullet level an item has, its character in Place.Text
    };
    struct TListEntry {
        int Numbered = 0; // TRichListPlace::List; 0 for bullets
        int StartIndent = 0;
        int Offset = 0;
        std::vector<TListLevel> Levels;
    };
    std::vector<TListEntry> Lists;
    std::vector<std::string> Numbers; // each paragraph's list number

    int ListOf(const TRichParaFormat& F);
    int BulletListOf(const TRichParaFormat& F);
    void BulletLevels(const TListEntry& E);
    void ListItem(int Index);
    void LevelText(const TListLevel& Level, int Index);

    int FontIndex(const TRichCharFormat& F);
    int ColorIndex(bool Auto, TColor C);
    void Gather(const TRichCharFormat& F);
    void Header();
    void Number(const char* Word, int N);
    void Word(const char* W);
    void Plain(const std::string& S);
    void Paragraph(int Index);
    void RowDefinition(const TRichTableRow& Row, bool Nested);
    void Format(const TRichCharFormat& F);
    void Text(const std::string& S, const TRichCharFormat& F);
    void Field(const std::string& Instruction);
};

int TRtfWriter::FontIndex(const TRichCharFormat& F)
{
    const TFontKey K = FontKeyOf(F);
    for (std::size_t I = 0; I < Fonts.size(); ++I)
        if (Fonts[I] == K)
            return static_cast<int>(I);
    Fonts.push_back(K);
    return static_cast<int>(Fonts.size()) - 1;
}

// Text for a table or an instruction: ASCII as it is (the group and escape marks escaped,
// control characters left out), the rest as \'hh of 1252 where Ansi allows, else as \uN.
std::string Escaped(const std::string& S, bool Ansi)
{
    std::string Out;
    for (std::size_t I = 0; I < S.size();) {
        char32_t Code = 0;
        if (!DecodeUtf8At(S, I, Code)) {
            // A byte that is no UTF-8 reads as 1252.
            const std::string One = CodePageToUtf8(1252, std::string(1, S[I]));
            std::size_t K = 0;
            DecodeUtf8At(One, K, Code);
            ++I;
        }
        if (Code < 0x80) {
            if (Code == '\\' || Code == '{' || Code == '}')
                Out += '\\';
            if (Code >= 0x20)
                Out += static_cast<char>(Code);
            continue;
        }
        const int Byte = Ansi ? Windows1252Byte(Code) : -1;
        char Hex[24];
        if (Byte >= 0)
            std::snprintf(Hex, sizeof Hex, "\\'%02x", Byte);
        else if (Code >= 0x10000)
            std::snprintf(Hex, sizeof Hex, "\\u%d?\\u%d?",
                          static_cast<int>(0xD800 + ((Code - 0x10000) >> 10)) - 0x10000,
                          static_cast<int>(0xDC00 + ((Code - 0x10000) & 0x3FF)) - 0x10000);
        else
            std::snprintf(Hex, sizeof Hex, "\\u%d?",
                          Code >= 0x8000 ? static_cast<int>(Code) - 0x10000
                                         : static_cast<int>(Code));
        Out += Hex;
    }
    return Out;
}

// A bullet's list: one per indentation of each level, so that a level's items share its
// indentation and character.
int TRtfWriter::BulletListOf(const TRichParaFormat& F)
{
    const auto Level = static_cast<std::size_t>(std::clamp(F.List.Level, 0, MaxRichListLevel));
    const auto Fits = [&](const TListEntry& E) {
        if (E.Numbered != 0)
            return false;
        if (Level >= E.Levels.size() || !E.Levels[Level].Bullet)
            return true;
        const TListLevel& L = E.Levels[Level];
        return L.StartIndent == F.StartIndent && L.Offset == F.Offset &&
               L.Place.Text == (F.List.InList() ? std::string() : F.List.Text);
    };
    const auto Index =
        static_cast<std::size_t>(std::find_if(Lists.begin(), Lists.end(), Fits) - Lists.begin());
    if (Index == Lists.size())
        Lists.push_back(TListEntry{0, F.StartIndent, F.Offset, {}});
    TListEntry& E = Lists[Index];
    if (E.Levels.size() <= Level)
        E.Levels.resize(Level + 1);
    if (!E.Levels[Level].Bullet) {
        TRichListPlace Place;
        Place.Level = static_cast<int>(Level);
        Place.Text = F.List.InList() ? std::string() : F.List.Text;
        E.Levels[Level] = TListLevel{Place, F.StartIndent, F.Offset, true};
        if (Level == 0) {
            E.StartIndent = F.StartIndent;
            E.Offset = F.Offset;
        }
    }
    return static_cast<int>(Index) + 1;
}

// A bullet list's levels: a list of one level of the plain bullet stays simple; else each
// level up to the deepest an item has, with its character (the plain bullet where none is
// given) and indentation (the first level's where no item has the level).
void TRtfWriter::BulletLevels(const TListEntry& E)
{
    const bool Plain = E.Levels.size() <= 1 && (E.Levels.empty() || E.Levels[0].Place.Text.empty());
    if (Plain) {
        Out += "\\listsimple{\\listlevel\\levelnfc23\\levelstartat1\\levelfollow0{"
               "\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
        Number("fi", -E.Offset);
        Number("li", E.StartIndent + E.Offset);
        Out += "}";
        return;
    }
    for (std::size_t L = 0; L < E.Levels.size(); ++L) {
        TListLevel Level = E.Levels[L];
        if (!Level.Bullet) {
            Level.StartIndent = E.StartIndent;
            Level.Offset = E.Offset;
        }
        if (Level.Place.Text.empty())
            Level.Place.Text = "\u2022";
        Out += "{\\listlevel\\levelnfc23\\levelstartat1\\levelfollow0";
        LevelText(Level, static_cast<int>(L));
        Number("fi", -Level.Offset);
        Number("li", Level.StartIndent + Level.Offset);
        Out += "}";
    }
}

int TRtfWriter::ListOf(const TRichParaFormat& F)
{
    if (F.Bullet)
        return BulletListOf(F);
    const int Numbered = F.List.List;
    std::size_t I = 0;
    while (I < Lists.size() && (Lists[I].Numbered != Numbered ||
                                (Numbered == 0 && (Lists[I].StartIndent != F.StartIndent ||
                                                   Lists[I].Offset != F.Offset))))
        ++I;
    if (I == Lists.size()) {
        TListEntry E;
        E.Numbered = Numbered;
        E.StartIndent = F.StartIndent;
        E.Offset = F.Offset;
        Lists.push_back(E);
    }
    TListEntry& E = Lists[I];
    const auto Level = static_cast<std::size_t>(std::clamp(F.List.Level, 0, MaxRichListLevel));
    if (Numbered != 0 && E.Levels.size() <= Level)
        E.Levels.resize(Level + 1);
    if (Numbered != 0 && !E.Levels[Level].Place.InList())
        E.Levels[Level] = TListLevel{F.List, F.StartIndent, F.Offset};
    return static_cast<int>(I) + 1;
}

// A numbered item: its number as the list text that readers without lists show, and its list
// and level.
void TRtfWriter::ListItem(int Index)
{
    const TRichParagraph& P = Doc.Paragraph(Index);
    const TRichCharFormat& F = P.Runs.empty() ? P.EndFormat : P.Runs.front().Format;
    const TRichCharFormat Outside = Written;
    Plain("{\\listtext");
    Delimit = true;
    Format(F);
    Text(Numbers[static_cast<std::size_t>(Index)] + "\t", F);
    Plain("}");
    Written = Outside;
    Delimit = false;
    Number("ls", ListOf(P.Format));
    Number("ilvl", P.Format.List.Level);
}

// A level's text and where its level numbers stand in it: the level's own text, or its number
// and a point.
void TRtfWriter::LevelText(const TListLevel& Level, int Index)
{
    const std::string& Given = Level.Place.Text;
    const std::string Shown = Given.empty() ? std::string{static_cast<char>(Index), '.'} : Given;
    std::string Body, Places;
    int Count = 0;
    char Hex[16];
    for (std::size_t I = 0; I < Shown.size();) {
        char32_t Code = static_cast<unsigned char>(Shown[I]);
        if (Code <= static_cast<char32_t>(MaxRichListLevel))
            ++I;
        else if (!DecodeUtf8At(Shown, I, Code))
            Code = static_cast<unsigned char>(Shown[I++]);
        ++Count;
        if (Code <= static_cast<char32_t>(MaxRichListLevel)) {
            std::snprintf(Hex, sizeof Hex, "\\'%02x", static_cast<unsigned>(Code));
            Body += Hex;
            std::snprintf(Hex, sizeof Hex, "\\'%02x", static_cast<unsigned>(Count));
            Places += Hex;
        } else if (Code >= 0x20 && Code < 0x7F && Code != ';' && Code != '\\' && Code != '{' &&
                   Code != '}') {
            Body += static_cast<char>(Code);
        } else {
            // Beyond ASCII, and what ends or opens a group or the text, as a character.
            std::snprintf(Hex, sizeof Hex, "\\u%d?",
                          Code >= 0x8000 ? static_cast<int>(Code) - 0x10000
                                         : static_cast<int>(Code));
            Body += Code > 0xFFFF ? "?" : Hex;
        }
    }
    std::snprintf(Hex, sizeof Hex, "\\'%02x", static_cast<unsigned>(std::min(Count, 255)));
    Out += "{\\leveltext" + std::string(Hex) + Body + ";}{\\levelnumbers" + Places + ";}";
}

int TRtfWriter::ColorIndex(bool Auto, TColor C)
{
    if (Auto)
        return 0;
    C &= 0xFFFFFF;
    for (std::size_t I = 0; I < Colors.size(); ++I)
        if (Colors[I] == C)
            return static_cast<int>(I) + 1;
    Colors.push_back(C);
    return static_cast<int>(Colors.size());
}

void TRtfWriter::Gather(const TRichCharFormat& F)
{
    FontIndex(F);
    ColorIndex(F.AutoColor, F.Color);
    ColorIndex(F.AutoBackColor, F.BackColor);
}

void TRtfWriter::Number(const char* Word, int N)
{
    Out += '\\';
    Out += Word;
    Out += std::to_string(N);
    Delimit = true;
}

// One or more control words, the last of which text must not run into.
void TRtfWriter::Word(const char* W)
{
    Out += W;
    Delimit = true;
}

void TRtfWriter::Plain(const std::string& S)
{
    Out += S;
    Delimit = false;
}

void TRtfWriter::Header()
{
    Out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl";
    static const char* const Families[] = {"fnil",    "froman",  "fswiss",
                                           "fmodern", "fscript", "fdecor"};
    for (std::size_t I = 0; I < Fonts.size(); ++I) {
        const TFontKey& F = Fonts[I];
        const int Family = (F.PitchAndFamily >> 4) & 0x0F;
        Out += "{";
        Number("f", static_cast<int>(I));
        Out += '\\';
        Out += Family < 6 ? Families[Family] : "fnil";
        if (F.PitchAndFamily & 0x03)
            Number("fprq", F.PitchAndFamily & 0x03);
        Number("fcharset", F.Charset);
        Out += ' ';
        std::string Face = Escaped(F.Face, CodePageOfCharset(F.Charset) == 1252);
        Face.erase(std::remove(Face.begin(), Face.end(), ';'), Face.end());
        Out += Face + ";}";
    }
    Out += "}\r\n";
    if (!Colors.empty()) {
        Out += "{\\colortbl ;";
        for (TColor C : Colors) {
            Number("red", C & 0xFF);
            Number("green", (C >> 8) & 0xFF);
            Number("blue", (C >> 16) & 0xFF);
            Out += ';';
        }
        Out += "}\r\n";
    }
    // Bullets in the list table as well as in the old numbering words: readers know one or the
    // other. A bullet list per indentation, as some readers take a listed paragraph's from its
    // list; a numbered list with its levels, each number followed by a point.
    if (!Lists.empty()) {
        Out += "{\\*\\listtable";
        for (std::size_t I = 0; I < Lists.size(); ++I) {
            const TListEntry& E = Lists[I];
            Out += "{\\list\\listtemplateid" + std::to_string(I + 1);
            if (E.Numbered == 0)
                BulletLevels(E);
            static const int Nfc[] = {0, 0, 4, 3, 2, 1}; // by TRichNumbering
            for (std::size_t L = 0; E.Numbered != 0 && L < E.Levels.size(); ++L) {
                const TListLevel& Level = E.Levels[L];
                Out += "{\\listlevel";
                Number("levelnfc", Nfc[Level.Place.Numbering]);
                Number("levelstartat", Level.Place.Start);
                Out += "\\levelfollow0";
                LevelText(Level, static_cast<int>(L));
                Number("fi", -Level.Offset);
                Number("li", Level.StartIndent + Level.Offset);
                Out += "}";
            }
            Number("listid", static_cast<int>(I + 1));
            Out += "}";
        }
        Out += "}\r\n{\\*\\listoverridetable";
        for (std::size_t I = 0; I < Lists.size(); ++I) {
            Out += "{\\listoverride";
            Number("listid", static_cast<int>(I + 1));
            Out += "\\listoverridecount0";
            Number("ls", static_cast<int>(I + 1));
            Out += "}";
        }
        Out += "}\r\n";
    }
    Out += "\\viewkind4\\uc1";
}

void TRtfWriter::Format(const TRichCharFormat& F)
{
    auto Effect = [&](TRichEffect E, const char* On, const char* Off) {
        if (F.Has(E) != Written.Has(E))
            Word(F.Has(E) ? On : Off);
    };
    if (!(FontKeyOf(F) == FontKeyOf(Written)))
        Number("f", FontIndex(F));
    if (F.Height != Written.Height)
        Number("fs", (F.Height + 5) / 10);
    if ((F.AutoColor != Written.AutoColor) || (!F.AutoColor && F.Color != Written.Color))
        Number("cf", ColorIndex(F.AutoColor, F.Color));
    if ((F.AutoBackColor != Written.AutoBackColor) ||
        (!F.AutoBackColor && F.BackColor != Written.BackColor))
        Number("highlight", ColorIndex(F.AutoBackColor, F.BackColor));
    Effect(reBold, "\\b", "\\b0");
    Effect(reItalic, "\\i", "\\i0");
    Effect(reUnderline, "\\ul", "\\ulnone");
    Effect(reStrikeOut, "\\strike", "\\strike0");
    if (F.Protected != Written.Protected)
        Word(F.Protected ? "\\protect" : "\\protect0");
    const std::string Field = Written.Field;
    Written = F;
    Written.Field = Field;
}

void TRtfWriter::Field(const std::string& Instruction)
{
    if (Instruction == OpenField)
        return;
    if (!OpenField.empty()) {
        Plain("}}}");
        Written = FieldOuter;
    }
    OpenField = Instruction;
    if (Instruction.empty())
        return;
    FieldOuter = Written;
    Plain("{\\field{\\*\\fldinst{" + Escaped(Instruction, false) + "}}{\\fldrslt{");
}

void TRtfWriter::Text(const std::string& S, const TRichCharFormat& F)
{
    // Bytes in 1252 are only right where the font reads them as 1252.
    const bool Ansi = CodePageOfCharset(F.Charset) == 1252;
    // A symbol font's bytes go through its table, so every character of it is written whole.
    const bool Symbol = F.Charset == SYMBOL_CHARSET;
    char Hex[16];
    for (std::size_t I = 0; I < S.size();) {
        const unsigned char B = static_cast<unsigned char>(S[I]);
        if (B < 0x80 && (!Symbol || B < 0x20)) {
            ++I;
            if (B == '\\' || B == '{' || B == '}') {
                Plain(std::string{'\\', static_cast<char>(B)});
            } else if (B == '\t')
                Word("\\tab");
            else if (B == '\v')
                Word("\\line");
            else if (B >= 0x20) {
                // Text after a control word always gets the delimiting space: some readers
                // take punctuation right after a word for part of it.
                if (Delimit)
                    Out += ' ';
                Plain(std::string(1, static_cast<char>(B)));
            }
            continue;
        }
        char32_t Code = 0;
        std::size_t Next = I;
        if (!DecodeUtf8At(S, Next, Code)) {
            Code = B;
            Next = I + 1;
            // A byte that is no UTF-8 reads as 1252.
            const std::string One = CodePageToUtf8(1252, std::string(1, static_cast<char>(B)));
            std::size_t K = 0;
            DecodeUtf8At(One, K, Code);
        }
        I = Next;
        const int Byte = Ansi ? Windows1252Byte(Code) : -1;
        if (Byte >= 0) {
            std::snprintf(Hex, sizeof Hex, "\\'%02x", Byte);
            Plain(Hex);
            continue;
        }
        auto Unit = [&](int U) {
            Number("u", U >= 0x8000 ? U - 0x10000 : U);
            Plain("?");
        };
        if (Code >= 0x10000) {
            const char32_t V = Code - 0x10000;
            Unit(static_cast<int>(0xD800 + (V >> 10)));
            Unit(static_cast<int>(0xDC00 + (V & 0x3FF)));
        } else {
            Unit(static_cast<int>(Code));
        }
    }
}

// A row's words before its first cell (a nested row's after its cells); \cellx counts from the
// left margin, or from the cell a nested row stands in.
void TRtfWriter::RowDefinition(const TRichTableRow& Row, bool Nested)
{
    Word("\\trowd");
    if (Nested)
        Word("\\itap2");
    Number("trgaph", Row.Gap);
    Number("trleft", Row.Left);
    static const char* const Aligns[] = {"", "\\trqr", "\\trqc", ""};
    if (Row.Alignment == raRight || Row.Alignment == raCenter)
        Word(Aligns[Row.Alignment]);
    static const struct {
        std::uint8_t Side;
        const char* Word;
    } Sides[] = {{rbsTop, "\\clbrdrt\\brdrs\\brdrw10"},
                 {rbsLeft, "\\clbrdrl\\brdrs\\brdrw10"},
                 {rbsBottom, "\\clbrdrb\\brdrs\\brdrw10"},
                 {rbsRight, "\\clbrdrr\\brdrs\\brdrw10"}};
    for (const TRichTableCell& Cell : Row.Cells) {
        if (Cell.Merge == rvmFirst)
            Word("\\clvmgf");
        else if (Cell.Merge == rvmContinued)
            Word("\\clvmrg");
        for (const auto& S : Sides)
            if (Cell.Borders & S.Side) {
                Word(S.Word);
                if (!Cell.AutoBorderColor)
                    Number("brdrcf", ColorIndex(false, Cell.BorderColor));
            }
        Number("cellx", Row.Left + Cell.Right);
    }
    Plain("\r\n");
}

void TRtfWriter::Paragraph(int Index)
{
    const TRichParagraph& P = Doc.Paragraph(Index);
    const TRichParaFormat& F = P.Format;
    const TRichTableRow* Row = F.Table.Row.get();
    auto RowAt = [&](int I) -> const TRichTableRow* {
        return I >= 0 && I < Doc.ParagraphCount() ? Doc.Paragraph(I).Format.Table.Row.get()
                                                  : nullptr;
    };
    // The nested row of paragraph I when it stands in this paragraph's cell.
    auto InnerAt = [&](int I) -> const TRichTableRow* {
        if (I < 0 || I >= Doc.ParagraphCount())
            return nullptr;
        const TRichTablePlace& Place = Doc.Paragraph(I).Format.Table;
        return Row != nullptr && Place.Row.get() == Row && Place.Cell == F.Table.Cell &&
                       Place.Nested()
                   ? Place.InnerRow.get()
                   : nullptr;
    };
    const TRichTableRow* Inner = InnerAt(Index);
    if (Row != nullptr && RowAt(Index - 1) != Row)
        RowDefinition(*Row, false);
    Word("\\pard");
    if (Row != nullptr)
        Word("\\intbl");
    if (Inner != nullptr)
        Word("\\itap2");
    static const char* const Aligns[] = {"", "\\qr", "\\qc", "\\qj"};
    if (F.Bullet) {
        Plain("{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\bullet}}");
        Number("ls", ListOf(F));
        Number("ilvl", std::clamp(F.List.Level, 0, MaxRichListLevel));
    } else if (F.List.InList()) {
        ListItem(Index);
    }
    // A right-to-left paragraph's sides named as they show: its start, the right, is \qr.
    static const char* const RightToLeftAligns[] = {"\\qr", "\\ql", "\\qc", "\\qj"};
    if (F.RightToLeft) {
        Word("\\rtlpar");
        Word(RightToLeftAligns[F.Alignment]);
    } else if (F.Alignment != raLeft)
        Word(Aligns[F.Alignment]);
    if (F.Offset != 0)
        Number("fi", -F.Offset);
    if (F.StartIndent + F.Offset != 0)
        Number("li", F.StartIndent + F.Offset);
    if (F.RightIndent != 0)
        Number("ri", F.RightIndent);
    if (F.SpaceBefore != 0)
        Number("sb", F.SpaceBefore);
    if (F.SpaceAfter != 0)
        Number("sa", F.SpaceAfter);
    switch (F.LineSpacingRule) {
    case rlsSingle:
        break;
    case rlsOneAndHalf:
        Word("\\sl360\\slmult1");
        break;
    case rlsDouble:
        Word("\\sl480\\slmult1");
        break;
    case rlsAtLeast:
        Number("sl", F.LineSpacing);
        Word("\\slmult0");
        break;
    case rlsExactly:
        Number("sl", -F.LineSpacing);
        Word("\\slmult0");
        break;
    case rlsMultiple:
        Number("sl", F.LineSpacing * 12);
        Word("\\slmult1");
        break;
    }
    for (int T : F.Tabs)
        Number("tx", T);
    for (const TRichRun& R : P.Runs) {
        Field(R.Format.Field);
        // A run that reads a way of its own is a group, so that the runs after it read none.
        const bool Directed = R.Format.Direction != rrdNone;
        const TRichCharFormat Outside = Written;
        if (Directed) {
            Plain("{");
            Word(R.Format.Direction == rrdRightToLeft ? "\\rtlch" : "\\ltrch");
        }
        Format(R.Format);
        if (R.Object) {
            Plain(RtfObjectGroup(*R.Object));
            Delimit = false;
        } else {
            Text(R.Text, R.Format);
        }
        if (Directed) {
            Plain("}");
            Written = Outside;
        }
    }
    Field(std::string());
    Format(P.EndFormat);
    // A cell's last paragraph ends with the cell, a row's last cell with the row; a nested
    // cell's with \nestcell, a nested row's with its definition and \nestrow, and a paragraph
    // mark for readers without nested tables.
    if (Row == nullptr) {
        Plain("\\par\r\n");
        return;
    }
    const bool RowEnds = RowAt(Index + 1) != Row;
    const bool CellEnds = RowEnds || Doc.Paragraph(Index + 1).Format.Table.Cell != F.Table.Cell;
    if (Inner != nullptr && InnerAt(Index + 1) == Inner &&
        Doc.Paragraph(Index + 1).Format.Table.InnerCell == F.Table.InnerCell) {
        Plain("\\par\r\n");
        return;
    }
    if (Inner != nullptr && InnerAt(Index + 1) == Inner) {
        Plain("\\nestcell\r\n");
        return;
    }
    if (Inner != nullptr) {
        Plain("\\nestcell{\\*\\nesttableprops");
        RowDefinition(*Inner, true);
        Plain("\\nestrow}{\\nonesttables\\par}\r\n");
        // The outer cell's end is a paragraph mark of its own depth: readers take a \cell
        // with the nested paragraph's properties for one more nested row.
        if (CellEnds)
            Word("\\pard\\intbl");
    } else if (CellEnds && InnerAt(Index - 1) != nullptr && P.Runs.empty()) {
        // A cell ends with a nested table where \cell follows it: an empty paragraph after
        // the table is one paragraph more.
        Plain("\\par");
    }
    if (RowEnds)
        Plain("\\cell\\row\r\n");
    else if (CellEnds)
        Plain("\\cell\r\n");
    else if (Inner == nullptr)
        Plain("\\par\r\n");
}

std::string TRtfWriter::Run()
{
    Fonts.push_back(FontKeyOf(Doc.DefaultFormat()));
    Numbers = ListNumbers(Doc);
    for (int I = 0; I < Doc.ParagraphCount(); ++I) {
        const TRichParagraph& P = Doc.Paragraph(I);
        if (P.Format.Bullet || P.Format.List.InList())
            ListOf(P.Format);
        for (const TRichTableRow* Row :
             {P.Format.Table.Row.get(),
              P.Format.Table.Nested() ? P.Format.Table.InnerRow.get() : nullptr})
            if (Row != nullptr)
                for (const TRichTableCell& Cell : Row->Cells)
                    if (!Cell.AutoBorderColor && Cell.Borders != 0)
                        ColorIndex(false, Cell.BorderColor);
        for (const TRichRun& R : P.Runs)
            Gather(R.Format);
        Gather(P.EndFormat);
    }
    Header();
    // The first paragraph names the font and size whatever they are.
    Written = Doc.DefaultFormat();
    Written.FaceName.insert(0, 1, '\x01');
    Written.Height = -1;
    Written.Field.clear();
    for (int I = 0; I < Doc.ParagraphCount(); ++I)
        Paragraph(I);
    Out += "}\r\n";
    Out += '\0';
    return Out;
}

} // namespace

std::string WriteRtf(const TRichDocument& Doc)
{
    return TRtfWriter(Doc).Run();
}

std::string WriteRtf(const TRichDocument& Doc, int Start, int End)
{
    return WriteRtf(Doc.Copy(Start, End));
}
