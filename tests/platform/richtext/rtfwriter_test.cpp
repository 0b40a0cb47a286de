/*
 * Exercises WriteRtf on TRichDocument values. Each is built either through Insert, Append,
 * SetParaFormat and EndParagraph, or by reading RTF text with ReadRtf, and is then written. Some
 * tests compare the written bytes with an exact expected string. Most read the output back and
 * require an equal document, comparing RichDump text first so that a failure prints a readable
 * difference. ComesBackEqual gathers that round trip and also demands that writing the read-back
 * document gives the same text again. The randomised tests seed std::mt19937 with fixed values, so
 * each run builds the same inputs and a failure can be replayed from its trace.
 */
#include "platform/richtext/richlists.h"
#include "platform/richtext/rtfreader.h"
#include "platform/richtext/rtfwriter.h"
#include "tests/platform/richtext/richdump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Header the writer puts before its first font entry, with the font table group left open: each
// expected string goes on with more \f entries or with the brace that closes the table.
const std::string WriterHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}";

// WriteRtf's output ends with a zero byte, so expected strings get one too. Appending
// std::string(1, '\0') is needed because adding a "\0" literal would stop at its first character
// and append nothing.
std::string Bytes(const std::string& S)
{
    return S + std::string(1, '\0');
}

// Doc written, read back and written again: the same document, written the same way.
::testing::AssertionResult ComesBackEqual(const TRichDocument& Doc)
{
    // Written once; every later failure message carries this text so the cause can be read from
    // it.
    const std::string Written = WriteRtf(Doc);
    TRichDocument Back;
    if (ReadRtf(Written, Back) != rrOk)
        return ::testing::AssertionFailure() << "its written form is not read: " << Written;
    // Dumps are compared before operator== so that a mismatch prints both documents as text rather
    // than a bare false.
    if (RichDump::Dump(Back) != RichDump::Dump(Doc))
        return ::testing::AssertionFailure() << "read back as\n"
                                             << RichDump::Dump(Back) << "\nnot as\n"
                                             << RichDump::Dump(Doc) << "\nfrom " << Written;
    if (!(Back == Doc))
        return ::testing::AssertionFailure() << "read back unequal from " << Written;
    // A second write of the read-back document must match byte for byte, so the output is stable
    // across a round trip and not merely readable.
    if (WriteRtf(Back) != Written)
        return ::testing::AssertionFailure() << "written otherwise the second time: " << Written;
    return ::testing::AssertionSuccess();
}

// Even with no text the writer emits one empty paragraph, and the default height gives \fs20. Once
// the new default face with Height 160 is set, the font table's first entry carries that face and
// the size word becomes \fs16: Height 160 traces to \fs16 just as 200 gives \fs20.
TEST(RtfWriterTest, AnEmptyDocumentIsTheHeaderOneEmptyParagraphAndAZeroByte)
{
    TRichDocument Doc;
    EXPECT_EQ(WriteRtf(Doc),
              Bytes(WriterHead + "}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20\\par\r\n}\r\n"));
    TRichCharFormat Tahoma;
    Tahoma.FaceName = "Tahoma";
    Tahoma.Height = 160;
    Tahoma.PitchAndFamily = 0x22;
    Doc.SetDefaultFormat(Tahoma);
    EXPECT_EQ(WriteRtf(Doc),
              Bytes("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss"
                    "\\fprq2\\fcharset0 Tahoma;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs16"
                    "\\par\r\n}\r\n"));
}

TEST(RtfWriterTest, FormatsAreWrittenAsTheyChange)
{
    TRichDocument Doc;
    TRichCharFormat F = Doc.DefaultFormat();
    Doc.Insert(0, "Plain ", F);
    F.Effects = reBold | reItalic;
    F.AutoColor = false;
    F.Color = 0x0000FF;
    // The first colour used takes colour table index 1. 0x0000FF is written as
    // \red255\green0\blue0, so its low byte is red, and the run opens with \cf1\b\i.
    Doc.Insert(Doc.TextLength(), "red 1", F);
    F.Effects = reUnderline | reStrikeOut;
    F.AutoColor = true;
    F.AutoBackColor = false;
    F.BackColor = 0x00FF00;
    F.FaceName = "Courier New";
    F.PitchAndFamily = 0x31;
    F.Height = 240;
    F.Protected = true;
    // The leading \r ends the first paragraph, so this format becomes that paragraph's end mark.
    // Its words (\f1, \fs24, \cf0 for the automatic colour, \highlight2, \b0\i0 switching effects
    // off) stand right before the first \par. The braces and backslash after it are escaped as
    // \{x\}\\.
    Doc.Insert(Doc.TextLength(), "\r{x}\\", F);
    TRichParaFormat P;
    P.Alignment = raCenter;
    P.StartIndent = 360;
    P.Offset = -180;
    P.RightIndent = 90;
    P.SpaceBefore = 60;
    P.SpaceAfter = 120;
    P.LineSpacingRule = rlsExactly;
    P.LineSpacing = 300;
    P.Tabs = {720, 1440};
    P.Bullet = true;
    // Setting the format at the end position reaches only the last paragraph. StartIndent 360 with
    // Offset -180 comes out as \li180 and \fi180, and exact spacing of 300 as \sl-300\slmult0. The
    // bullet adds a list table entry, an override with \ls1 and an old \pn group with its \pntext.
    Doc.SetParaFormat(Doc.TextLength(), Doc.TextLength(), P, rpmAll);
    EXPECT_EQ(
        WriteRtf(Doc),
        Bytes(
            WriterHead +
            "{\\f1\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
            "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}\r\n"
            "{\\*\\listtable{\\list\\listtemplateid1\\listsimple{\\listlevel\\levelnfc23"
            "\\levelstartat1\\levelfollow0{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}\\fi180"
            "\\li180}\\listid1}}\r\n{\\*\\listoverridetable{\\listoverride\\listid1"
            "\\listoverridecount0\\ls1}}\r\n"
            "\\viewkind4\\uc1\\pard\\f0\\fs20 Plain \\cf1\\b\\i red 1\\f1\\fs24\\cf0\\highlight2"
            "\\b0\\i0\\ul\\strike\\protect\\par\r\n"
            "\\pard{\\pntext\\bullet\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb"
            "\\bullet}}\\ls1\\ilvl0\\qc\\fi180\\li180\\ri90\\sb60\\sa120\\sl-300\\slmult0\\tx720"
            "\\tx1440\\{x\\}\\\\\\f0\\fs20\\highlight0\\ulnone\\strike0\\protect0\\par\r\n}\r\n"));
}

TEST(RtfWriterTest, TablesAreWrittenAsRowsOfCellsAndComeBackEqual)
{
    const std::string Source =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green128\\blue0;}\\f0 before\\par"
        "\\trowd\\trgaph108\\trleft200\\trqc\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\cellx2200"
        "\\clbrdrb\\brdrs\\brdrcf1\\clbrdrr\\brdrs\\cellx4200\\cellx6200"
        "\\pard\\intbl one\\par two\\cell\\pard\\intbl\\qr {\\b three}\\cell\\cell\\row"
        "\\trowd\\cellx1000\\pard\\intbl four\\cell\\row\\pard after\\par}";
    TRichDocument Doc;
    ASSERT_EQ(ReadRtf(Source, Doc), rrOk);
    // Seven paragraphs: before, the two paragraphs of the first cell, three, the empty third cell,
    // four and after.
    ASSERT_EQ(Doc.ParagraphCount(), 7);
    const std::string Written = WriteRtf(Doc);
    // Borders given with no width are written with \brdrw10; \trgaph, \trleft and \trqc stay in
    // the row definition in the order they were read.
    EXPECT_NE(Written.find("\\trowd\\trgaph108\\trleft200\\trqc\\clbrdrt\\brdrs\\brdrw10"
                           "\\clbrdrl\\brdrs\\brdrw10\\cellx2200"),
              std::string::npos)
        << Written;
    EXPECT_NE(Written.find("\\pard\\intbl"), std::string::npos);
    EXPECT_NE(Written.find("\\cell\\row"), std::string::npos);
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(Written, Back), rrOk);
    EXPECT_EQ(RichDump::Dump(Back), RichDump::Dump(Doc));
    EXPECT_TRUE(Back == Doc);
    // The rows stay two.
    EXPECT_EQ(Back.Paragraph(1).Format.Table.Row, Back.Paragraph(4).Format.Table.Row);
    EXPECT_NE(Back.Paragraph(4).Format.Table.Row, Back.Paragraph(5).Format.Table.Row);
    // The paragraph after \pard lies outside any table.
    EXPECT_FALSE(Back.Paragraph(6).Format.Table.InTable());
}

// Rows as writers give them, and as hostile input makes them: read, written and read again, each
// is the document it was.
TEST(RtfWriterTest, TablesOfAnyShapeComeBackEqual)
{
    // Bodies mix cell ends with \par, cells without \intbl, groups around cell paragraphs and rows
    // whose definition follows their cells; one has a backslash before a line break, which RTF
    // reads as a paragraph mark.
    const std::vector<std::string> Bodies = {
        // The definition after the cells, one \cellx, paragraphs after \pard inside cells.
        "\\pard\\intbl a\\cell b\\par\\pard c\\par\\pard d\\cell e\\par\\pard f\\cell"
        "\\trowd\\cellx1000\\row after\\par",
        "\\cell\\\n\\row",
        // A cell's last paragraph empty, after a paragraph of the same cell.
        "\\trowd\\cellx1000\\cellx2000{\\pard\\intbl a\\par\\par}\\cell b\\cell\\row",
        "\\trowd\\cellx1000\\pard\\intbl a\\par\\pard\\intbl\\cell\\cell\\row",
        "{\\pard\\intbl a\\par}\\cell{\\pard\\intbl\\par}\\cell\\intbl\\row",
    };
    for (const std::string& Body : Bodies) {
        SCOPED_TRACE(Body);
        TRichDocument Doc;
        // Each body gets only the smallest header, and ReadRtf must still succeed before the round
        // trip is judged.
        ASSERT_EQ(ReadRtf("{\\rtf1\\ansi " + Body + "}", Doc), rrOk);
        EXPECT_TRUE(ComesBackEqual(Doc));
    }
}

// Rows of cell edges in any order (falling, repeated, negative, beyond the row's bounds), with
// the row's left indent before or after them and more or fewer cells than edges: read, written
// and read again, each is the document it was.
TEST(RtfWriterTest, RowsOfAnyEdgesComeBackEqual)
{
    // Fixed seed, so the 5000 rounds are the same on each run. Edges hold zero, negatives, values
    // at the limits of int, and near-duplicates such as 1 and 2 or 10000 and 10001. Its eighteen
    // entries match the % 18 picks below.
    std::mt19937 Random(1709);
    const int Edges[] = {0,     1,    100,    720,   1000, 1440,       2000,        3000,  31680,
                         40000, -100, -40000, 31681, 2,    2147483647, -2147483647, 10000, 10001};
    for (int Round = 0; Round < 5000; ++Round) {
        std::string Body;
        // One or two rows per body.
        const int Rows = 1 + static_cast<int>(Random() % 2);
        for (int R = 0; R < Rows; ++R) {
            std::string Definition = "\\trowd";
            // Count is 0 to 6 edges. The loop runs once more than that so a \trleft can also fall
            // after the last \cellx, and the break keeps that extra pass from adding an edge.
            const int Count = static_cast<int>(Random() % 7);
            for (int C = 0; C <= Count; ++C) {
                if (Random() % 3 == 0)
                    Definition += "\\trleft" + std::to_string(Edges[Random() % 18]);
                if (C == Count)
                    break;
                // About one edge in four is marked as the first of a vertical merge.
                if (Random() % 4 == 0)
                    Definition += "\\clvmgf";
                Definition += "\\cellx" + std::to_string(Edges[Random() % 18]);
            }
            std::string Cells;
            // One to four cells, lettered from a, whatever the edge count, so rows hold more or
            // fewer cells than edges.
            const int Shown = 1 + static_cast<int>(Random() % 4);
            for (int C = 0; C < Shown; ++C)
                Cells += "\\pard\\intbl " + std::string(1, static_cast<char>('a' + C)) + "\\cell";
            // Half the rows put their definition before their cells, half after.
            Body += Random() % 2 ? Definition + Cells + "\\row" : Cells + Definition + "\\row";
        }
        // A closing paragraph after \pard leaves the table before the document ends.
        Body += "\\pard end";
        SCOPED_TRACE(Body);
        TRichDocument Doc;
        ASSERT_EQ(ReadRtf("{\\rtf1\\ansi " + Body + "}", Doc), rrOk);
        ASSERT_TRUE(ComesBackEqual(Doc));
    }
}

// Items of the old numbering words, with and without texts around their numbers: read, written
// and read again, each is the item it was.
TEST(RtfWriterTest, OldNumberedItemsComeBackEqual)
{
    // Old \pn forms: text after the number, no number type at all, texts on both sides across two
    // paragraphs, text before only, lower letters, and a numbered level starting at 7.
    const std::vector<std::string> Bodies = {
        "{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}a",
        "{\\*\\pn\\pnlvlbody}a",
        "{\\*\\pn\\pnlvlbody\\pnucrm{\\pntxtb (}{\\pntxta )}}a\\par b",
        "{\\*\\pn\\pnlvlbody{\\pntxtb .}}a",
        "{\\*\\pn\\pnlvlbody\\pnlcltr{\\pntxta ..}}a",
        "{\\*\\pn\\pnlvl3\\pnstart7{\\pntxta .}}a",
    };
    for (const std::string& Body : Bodies) {
        SCOPED_TRACE(Body);
        TRichDocument Doc;
        ASSERT_EQ(ReadRtf("{\\rtf1\\ansi " + Body + "}", Doc), rrOk);
        // Checked first so the round trip cannot pass on paragraphs that were never read as list
        // items.
        ASSERT_TRUE(Doc.Paragraph(0).Format.List.InList());
        EXPECT_TRUE(ComesBackEqual(Doc));
    }
}

TEST(RtfWriterTest, CharactersBeyond1252BecomeUnicodeWords)
{
    TRichDocument Doc;
    Doc.Insert(0, "\xC3\xA9\xE2\x82\xAC\xD0\xB0\xF0\x9F\x98\x80\ta\vb", Doc.DefaultFormat());
    TRichCharFormat Cyrillic = Doc.DefaultFormat();
    Cyrillic.Charset = 204;
    Doc.Insert(Doc.TextLength(), "\xC3\xA9", Cyrillic);
    EXPECT_EQ(WriteRtf(Doc),
              Bytes(WriterHead +
                    "{\\f1\\fnil\\fcharset204 Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20"
                    "\\'e9\\'80\\u1072?\\u-10179?\\u-8704?\\tab a\\line b\\f1\\u233?\\f0\\par\r\n}"
                    "\r\n"));
}

TEST(RtfWriterTest, HyperlinkFieldsAreWrittenAroundTheirResult)
{
    TRichDocument Doc;
    TRichCharFormat F = Doc.DefaultFormat();
    Doc.Insert(0, "see ", F);
    F.Field = "HYPERLINK \"http://x.y/\"";
    F.Effects = reUnderline;
    // Inserting at 4 and 8 appends after "see " and "here". Both runs carry the same Field, so one
    // field group holds both, with the effect change written inside \fldrslt.
    Doc.Insert(4, "here", F);
    F.Effects = 0;
    Doc.Insert(8, "!", F);
    const std::string Out = WriteRtf(Doc);
    EXPECT_NE(
        Out.find(
            "see {\\field{\\*\\fldinst{HYPERLINK \"http://x.y/\"}}{\\fldrslt{\\ul here\\ulnone "
            "!}}}\\par"),
        std::string::npos)
        << Out;
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(Out, Back), rrOk);
    EXPECT_EQ(Back, Doc);
}

TEST(RtfWriterTest, ASelectionIsWrittenAlone)
{
    TRichDocument Doc;
    Doc.Insert(0, "one\rtwo\rthree", Doc.DefaultFormat());
    TRichDocument Back;
    // Offsets in "one\rtwo\rthree" run o=0, n=1, e=2, \r=3, t=4, w=5. The end is exclusive, so 5
    // to 10 gives "wo\rth" across one paragraph mark.
    ASSERT_EQ(ReadRtf(WriteRtf(Doc, 5, 10), Back), rrOk);
    EXPECT_EQ(Back.Text(), "wo\rth");
    // 4 to 8 ends just past a paragraph mark, and the written selection keeps that mark.
    ASSERT_EQ(ReadRtf(WriteRtf(Doc, 4, 8), Back), rrOk);
    EXPECT_EQ(Back.Text(), "two\r");
    // Back is read into a third time and holds only this text, so each ReadRtf replaces what it
    // held.
    ASSERT_EQ(ReadRtf(WriteRtf(Doc, 1, 2), Back), rrOk);
    EXPECT_EQ(Back.Text(), "n");
}

// Documents made at random, written and read back, are the documents they were.
TEST(RtfWriterTest, RandomDocumentsComeBackEqual)
{
    // Fixed seed 11, 200 rounds. Texts cover RTF's special characters and letters of two, three
    // and four UTF-8 bytes; Faces include names with non-ASCII letters.
    std::mt19937 Random(11);
    const std::vector<std::string> Texts = {"a",
                                            "word ",
                                            "\t",
                                            "\v",
                                            "{",
                                            "}",
                                            "\\",
                                            "\xC3\xA9",
                                            "\xE2\x82\xAC",
                                            "\xD0\xB0\xD0\xB1",
                                            "\xE4\xBD\xA0",
                                            "\xF0\x9F\x98\x80",
                                            "1",
                                            " ",
                                            "x y"};
    const std::vector<std::string> Faces = {"Arial", "Times New Roman", "Courier New",
                                            "Caf\xC3\xA9 Sans", "\xEF\xBC\xAD\xEF\xBC\xB3 Mincho"};
    // Pick(N) gives 0 to N-1 from the shared generator, so the order of every draw matters for
    // replaying a round.
    auto Pick = [&](int N) { return static_cast<int>(Random() % static_cast<unsigned>(N)); };
    for (int Round = 0; Round < 200; ++Round) {
        TRichDocument Doc;
        TRichCharFormat Default = Doc.DefaultFormat();
        Default.FaceName = Faces[static_cast<std::size_t>(Pick(5))];
        Doc.SetDefaultFormat(Default);
        const int Paragraphs = 1 + Pick(4);
        for (int P = 0; P < Paragraphs; ++P) {
            // Each paragraph after the first is opened with EndParagraph and a random paragraph
            // format; the first keeps the default.
            if (P > 0) {
                TRichParaFormat F;
                F.Alignment = static_cast<TRichAlignment>(Pick(4));
                F.StartIndent = Pick(5) * 120;
                F.Offset = Pick(5) * 60 - 120;
                F.RightIndent = Pick(3) * 100;
                for (int T = Pick(4); T > 0; --T)
                    F.Tabs.push_back(T * 500 + Pick(100));
                F.SpaceBefore = Pick(3) * 20;
                F.SpaceAfter = Pick(3) * 40;
                // Six rules are drawn. A spacing value is set only for rules from rlsAtLeast on:
                // 25 to 65 for rlsMultiple, 100 to 499 otherwise. The rest leave it unset.
                F.LineSpacingRule = static_cast<TRichLineSpacingRule>(Pick(6));
                if (F.LineSpacingRule >= rlsAtLeast)
                    F.LineSpacing =
                        F.LineSpacingRule == rlsMultiple ? 25 + Pick(3) * 20 : 100 + Pick(400);
                F.Bullet = Pick(3) == 0;
                TRichParaFormat Clean;
                // F is applied with rpmAll onto a default TRichParaFormat, and that result, not F
                // itself, goes to EndParagraph.
                ApplyParaFormat(Clean, F, rpmAll);
                Doc.EndParagraph(Clean);
            }
            for (int R = Pick(5); R > 0; --R) {
                TRichCharFormat F = Default;
                F.FaceName = Faces[static_cast<std::size_t>(Pick(5))];
                F.Charset = static_cast<std::uint8_t>(Pick(3) == 0 ? 204 : 0);
                F.Height = (8 + Pick(20)) * 10;
                // Effects take any of 16 values from four bits. An automatic colour holds 0 and an
                // automatic back colour 0xFFFFFF; other colours are masked to 24 bits.
                F.Effects = static_cast<std::uint8_t>(Pick(16));
                F.AutoColor = Pick(2) == 0;
                F.Color = F.AutoColor ? 0 : static_cast<TColor>(Random() & 0xFFFFFF);
                F.AutoBackColor = Pick(3) != 0;
                F.BackColor = F.AutoBackColor ? 0xFFFFFF : static_cast<TColor>(Random() & 0xFFFFFF);
                // Pitch 0 to 2 in the low bits, family 0 to 5 in the high nibble.
                F.PitchAndFamily = static_cast<std::uint8_t>(Pick(3) | (Pick(6) << 4));
                F.Protected = Pick(4) == 0;
                // One run in five lies in a field whose instruction is one of nine.
                if (Pick(5) == 0)
                    F.Field = "HYPERLINK \"http://example.org/" + std::to_string(Pick(9)) + "\"";
                Doc.Append(Texts[static_cast<std::size_t>(Pick(static_cast<int>(Texts.size())))],
                           F);
            }
            // Each paragraph mark gets effects and a height apart from its runs, so the writer
            // must emit them just before \par.
            TRichCharFormat End = Default;
            End.Effects = static_cast<std::uint8_t>(Pick(16));
            End.Height = (8 + Pick(20)) * 10;
            Doc.LastParagraph().EndFormat = End;
        }
        const std::string Rtf = WriteRtf(Doc);
        TRichDocument Back;
        // Back is given the same default before reading, so dumps and CharDiff taken against
        // Default line up.
        Back.SetDefaultFormat(Default);
        ASSERT_EQ(ReadRtf(Rtf, Back), rrOk);
        ASSERT_EQ(RichDump::Dump(Back, Default), RichDump::Dump(Doc, Default)) << Rtf;
        // Formats and end marks are compared one paragraph at a time, with CharDiff first. A
        // failure then names the paragraph and the differing fields before the whole-document
        // comparison.
        for (int I = 0; I < Doc.ParagraphCount(); ++I) {
            ASSERT_EQ(Back.Paragraph(I).Format, Doc.Paragraph(I).Format) << I << Rtf;
            ASSERT_EQ(RichDump::CharDiff(Back.Paragraph(I).EndFormat, Default),
                      RichDump::CharDiff(Doc.Paragraph(I).EndFormat, Default))
                << I << Rtf;
            ASSERT_EQ(Back.Paragraph(I).EndFormat, Doc.Paragraph(I).EndFormat) << I << Rtf;
        }
        ASSERT_EQ(Back, Doc) << Rtf;
        EXPECT_EQ(WriteRtf(Back), Rtf);
    }
}

} // namespace

namespace {

// What a field's instruction or a face holds beyond ASCII, and a paragraph ending inside a
// field's result, come back as they were.
TEST(RtfWriterTest, FieldsAndFacesBeyondAsciiComeBackEqual)
{
    TRichDocument Doc;
    const std::string Rtf =
        "{\\rtf1{\\fonttbl{\\f0\\fcharset204 Caf\\'e9;}}\\f0{\\field{\\*\\fldinst HYPERLINK "
        "\"http://x/\\u8240?\\'ff\"}{\\fldrslt a\\par b}}}";
    ASSERT_EQ(ReadRtf(Rtf, Doc), rrOk);
    // The \par inside the result splits the field over two paragraphs.
    ASSERT_EQ(Doc.ParagraphCount(), 2);
    // The second paragraph's runs carry the field, but its end mark, reached after the field's
    // groups close, does not.
    EXPECT_TRUE(Doc.Paragraph(1).EndFormat.Field.empty());
    EXPECT_EQ(Doc.Paragraph(1).Runs[0].Format.Field, "HYPERLINK \"http://x/\xE2\x80\xB0\xD1\x8F\"");
    EXPECT_EQ(Doc.Paragraph(1).Runs[0].Format.FaceName, "Caf\xD0\xB9");
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(WriteRtf(Doc), Back), rrOk);
    EXPECT_EQ(Back, Doc);
}

// A field written right after a symbol font's text opens while that font is in effect; its
// instruction still reads back as it was.
TEST(RtfWriterTest, AFieldAfterSymbolFontTextComesBackEqual)
{
    TRichDocument Doc;
    // \f1 has \fcharset2, and \f0 switches back just before the field group opens.
    const std::string Rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f1 a\\f0"
                            "{\\field{\\*\\fldinst HYPERLINK \"http://a.b/\"}{\\fldrslt b}}}";
    ASSERT_EQ(ReadRtf(Rtf, Doc), rrOk);
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(WriteRtf(Doc), Back), rrOk);
    EXPECT_EQ(RichDump::Dump(Back), RichDump::Dump(Doc));
    EXPECT_TRUE(Back == Doc);
}

} // namespace

// Cells merged across rows and numbered lists, as abiword writes them (the items' list texts
// blank, their numbers in the list table), are written as merges and as lists: the numbers in
// list texts, the items in their lists and levels, and read back the same.
TEST(RtfWriterTest, MergedCellsAndNumberedListsAreWrittenAsSuchAndComeBackEqual)
{
    // Row one starts a vertical merge in its first cell and row two continues it with an empty
    // cell. The items' \listtext groups hold only spaces, so their numbers must come from the list
    // table: level 0 decimal and level 1 \levelnfc4, each followed by '.'.
    const std::string Source =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}}"
        "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'02\\'01.;}}\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\ls3}}\\f0 "
        "\\trowd\\clvmgf\\cellx1000\\cellx2000\\pard\\intbl Apples\\cell 10\\cell\\row"
        "\\trowd\\clvmrg\\cellx1000\\cellx2000\\pard\\intbl\\cell 5\\cell\\row"
        "{\\listtext  \\tab}\\pard\\fi-360\\li720\\ls3\\ilvl0 First step\\par"
        "{\\listtext  \\tab}\\pard\\fi-360\\li1080\\ls3\\ilvl1 Inner step\\par"
        "{\\listtext  \\tab}\\pard\\fi-360\\li720\\ls3\\ilvl0 Second step\\par"
        "\\pard after\\par}";
    TRichDocument Doc;
    ASSERT_EQ(ReadRtf(Source, Doc), rrOk);
    // Eight paragraphs: two per row for the four cells, the three list items, and after.
    ASSERT_EQ(Doc.ParagraphCount(), 8);
    EXPECT_EQ(Doc.Paragraph(4).Text(), "First step");
    EXPECT_EQ(Doc.Paragraph(5).Text(), "Inner step");
    // The table's level texts of a number and '.' are held as an empty text, which ListNumbers
    // still renders as "1." and "a.".
    EXPECT_EQ(Doc.Paragraph(4).Format.List, (TRichListPlace{rnDecimal, 0, 1, 1, ""}));
    EXPECT_EQ(Doc.Paragraph(5).Format.List, (TRichListPlace{rnLowerLetter, 1, 1, 1, ""}));
    EXPECT_FALSE(Doc.Paragraph(7).Format.List.InList());
    const std::vector<std::string> Numbers = ListNumbers(Doc);
    EXPECT_EQ(Numbers[4], "1.");
    EXPECT_EQ(Numbers[5], "a.");
    // Counting at level 0 goes on past the inner item, so the third item is 2.
    EXPECT_EQ(Numbers[6], "2.");
    const std::string Written = WriteRtf(Doc);
    // The merge words survive writing, and the written list texts carry the computed numbers.
    EXPECT_NE(Written.find("\\clvmgf"), std::string::npos) << Written;
    EXPECT_NE(Written.find("\\clvmrg"), std::string::npos) << Written;
    for (const char* Item :
         {"{\\listtext 1.\\tab}", "{\\listtext a.\\tab}", "\\ilvl1", "\\levelnfc0", "\\levelnfc4"})
        EXPECT_NE(Written.find(Item), std::string::npos) << Item << "\n" << Written;
    // The numbers stand only in the list texts.
    EXPECT_EQ(Written.find("1.\\tab First"), std::string::npos) << Written;
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(Written, Back), rrOk);
    EXPECT_EQ(RichDump::Dump(Back), RichDump::Dump(Doc));
    EXPECT_TRUE(Back == Doc);
    EXPECT_EQ(WriteRtf(Back), Written);
}

// Each list level's number format, start and text around its number, of every kind, are
// written to the list table and read back the same; the items' list texts hold the numbers.
TEST(RtfWriterTest, ListLevelsKeepTheirFormatStartAndText)
{
    using namespace std::string_literals;
    // Two list places and the number strings expected for the outer, inner and outer items.
    struct TCase {
        TRichListPlace Outer, Inner;
        const char* Numbers[3]; // outer, inner, outer
    };
    // In a level's text, \x00 stands for the level-0 number and \x01 for level 1. The second case
    // traces to "IV)" for start 4, then "IV.B" for an inner item starting at 2, then "V)". The
    // last case starts at 0 and puts braces, a backslash and non-ASCII marks around its numbers.
    const TCase Cases[] = {
        {{rnDecimal, 0, 1, 1, ""s}, {rnLowerLetter, 1, 1, 1, ""s}, {"1.", "a.", "2."}},
        {{rnUpperRoman, 0, 1, 4, "\x00)"s},
         {rnUpperLetter, 1, 1, 2, "\x00.\x01"s},
         {"IV)", "IV.B", "V)"}},
        {{rnLowerRoman, 0, 1, 1, "(\x00)"s}, {rnDecimal, 1, 1, 9, "\x01;"s}, {"(i)", "9;", "(ii)"}},
        {{rnDecimal, 0, 1, 0, "\xC2\xA7 \x00 {x}"s},
         {rnLowerRoman, 1, 1, 1, "\xE2\x80\x94\x01\\"s},
         {"\xC2\xA7 0 {x}", "\xE2\x80\x94i\\", "\xC2\xA7 1 {x}"}},
    };
    for (const TCase& C : Cases) {
        TRichDocument Doc;
        // Three paragraphs, each given its list place after its text is appended, then ended with
        // EndParagraph and a default format.
        for (const auto& [Place, Text] :
             {std::pair{C.Outer, "one"}, {C.Inner, "inner"}, {C.Outer, "two"}}) {
            Doc.Append(Text, Doc.DefaultFormat());
            TRichParaFormat F;
            F.List = Place;
            Doc.LastParagraph().Format = F;
            Doc.EndParagraph(TRichParaFormat{});
        }
        // ListNumbers gives one string per paragraph. It is checked before writing so that a wrong
        // number is not blamed on the writer.
        const std::vector<std::string> Numbers = ListNumbers(Doc);
        for (int I = 0; I < 3; ++I)
            EXPECT_EQ(Numbers[static_cast<std::size_t>(I)], C.Numbers[I]) << I;
        const std::string Written = WriteRtf(Doc);
        // Each number in its item's list text (those of ASCII alone looked for).
        for (const std::string Number : C.Numbers) {
            // Body escapes backslashes and braces as RTF does. The search looks for the number
            // between the \listtext word's space and \tab}.
            std::string Body;
            for (char Ch : Number)
                Body += (Ch == '\\' || Ch == '{' || Ch == '}' ? "\\" : "") + std::string(1, Ch);
            if (std::all_of(Number.begin(), Number.end(), [](char Ch) { return Ch > 0; })) {
                EXPECT_NE(Written.find(" " + Body + "\\tab}"), std::string::npos) << Body << "\n"
                                                                                  << Written;
            }
        }
        TRichDocument Back;
        ASSERT_EQ(ReadRtf(Written, Back), rrOk);
        EXPECT_EQ(RichDump::Dump(Back), RichDump::Dump(Doc)) << Written;
        EXPECT_TRUE(Back == Doc) << Written;
    }
}

TEST(RtfWriterTest, BulletsKeepTheirLevelsAndCharacters)
{
    // A list of three bullet levels as one writer gives them (•, ◦, ▪; the first level's
    // character written in a symbol font's byte, which says nothing): each item keeps its
    // level, the characters beyond the plain bullet their own, after a save as well.
    const std::string Rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
        "{\\*\\listtable{\\list\\listtemplateid1"
        "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\'b7;}{\\levelnumbers;}\\f1"
        "\\fi-360\\li720}"
        "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u9702 ?;}{\\levelnumbers;}"
        "\\fi-360\\li1440}"
        "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u9642 ?;}{\\levelnumbers;}"
        "\\fi-360\\li2160}\\listid7}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}}"
        "\\pard\\ls1\\ilvl0\\fi-360\\li720 Red\\par"
        "\\pard\\ls1\\ilvl1\\fi-360\\li1440 Green\\par"
        "\\pard\\ls1\\ilvl2\\fi-360\\li2160 Granny\\par"
        "\\pard\\ls1\\ilvl0\\fi-360\\li720 Blue\\par}";
    TRichDocument Doc;
    ASSERT_EQ(ReadRtf(Rtf, Doc), rrOk);
    struct TItem {
        const char* Text;
        int Level;
        const char* Mark;
    };
    const TItem Items[] = {{"Red", 0, "\u2022"},
                           {"Green", 1, "\u25e6"},
                           {"Granny", 2, "\u25aa"},
                           {"Blue", 0, "\u2022"}};
    const std::string Written = WriteRtf(Doc);
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(Written, Back), rrOk);
    // Both the read and the read-back document must give each item's text, bullet flag, level and
    // mark.
    for (const TRichDocument* D : {&Doc, &Back})
        for (int I = 0; I < 4; ++I) {
            const TRichParaFormat& F = D->Paragraph(I).Format;
            EXPECT_EQ(D->Paragraph(I).Text(), Items[I].Text);
            EXPECT_TRUE(F.Bullet) << Items[I].Text;
            EXPECT_EQ(F.List.Level, Items[I].Level) << Items[I].Text;
            EXPECT_EQ(BulletMark(F), Items[I].Mark) << Items[I].Text;
        }
    EXPECT_TRUE(Back == Doc) << Written;
    EXPECT_NE(Written.find("\\ilvl2"), std::string::npos) << Written;
    EXPECT_NE(Written.find("\\u9702?"), std::string::npos) << Written;
    // The items share one list, each level with its indentation.
    EXPECT_EQ(Written.find("\\ls2"), std::string::npos) << Written;
    EXPECT_NE(Written.find("\\li1440"), std::string::npos) << Written;
}

TEST(RtfWriterTest, ParagraphDirectionsAndTheirSidesAreReadAndWritten)
{
    // As one writer gives them: a right-to-left paragraph without an alignment word starts at
    // the right; its \ql puts it at the left, its end. A left-to-right one as ever.
    const std::string Rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}"
                            "\\pard\\plain\\rtlpar{\\u1513\\'3f\\u1500\\'3f World 2024}.\\par "
                            "\\pard\\plain\\ql\\ltrpar Plain\\par "
                            "\\pard\\plain\\ql\\rtlpar Left\\par "
                            "\\pard\\plain\\rtlpar\\qr Right\\par "
                            "\\pard\\plain\\rtlpar\\qc Centre\\par "
                            "\\pard\\plain Last}";
    struct TWanted {
        bool RightToLeft;
        TRichAlignment Alignment;
    };
    // Stored alignment in a right-to-left paragraph is mirrored from its word: \ql reads as
    // raRight and \qr as raLeft. No word at all gives raLeft, and \qc stays centred.
    const TWanted Wanted[] = {{true, raLeft}, {false, raLeft},  {true, raRight},
                              {true, raLeft}, {true, raCenter}, {false, raLeft}};
    TRichDocument Doc;
    ASSERT_EQ(ReadRtf(Rtf, Doc), rrOk);
    ASSERT_EQ(Doc.ParagraphCount(), 6);
    const std::string Written = WriteRtf(Doc);
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(Written, Back), rrOk);
    for (const TRichDocument* D : {&Doc, &Back})
        for (int I = 0; I < 6; ++I) {
            EXPECT_EQ(D->Paragraph(I).Format.RightToLeft, Wanted[I].RightToLeft) << I;
            EXPECT_EQ(D->Paragraph(I).Format.Alignment, Wanted[I].Alignment) << I;
        }
    EXPECT_TRUE(Back == Doc) << Written;
    // The written form uses \rtlpar\qr for at least one paragraph, and the reader takes that as
    // raLeft.
    EXPECT_NE(Written.find("\\rtlpar\\qr"), std::string::npos) << Written;
}

TEST(RtfWriterTest, RunDirectionsAreReadAndWritten)
{
    // The last of \rtlch and \ltrch before a run's text says its way, as writers give both;
    // \plain and a group's end take it back; a paragraph mark reads no way of its own.
    const std::string Rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\plain "
                            "{\\ltrch \\rtlch\\ab \\u1513\\'3f\\u1500\\'3f}{\\rtlch\\afs4 \\ltrch "
                            "abc}{ 12 }\\rtlch\\ltrch\\rtlch xyz\\plain  end\\par "
                            "\\pard {\\ltrch one}\\rtlch two\\par}";
    TRichDocument Doc;
    ASSERT_EQ(ReadRtf(Rtf, Doc), rrOk);
    // Ways prints each run as its text in brackets and a direction letter, then the end mark's
    // letter after |. Index 0 of "-LR" means no direction; the expected text shows \ltrch giving L
    // and \rtlch giving R.
    const auto Ways = [](const TRichDocument& D) {
        std::string S;
        for (int I = 0; I < D.ParagraphCount(); ++I) {
            for (const TRichRun& R : D.Paragraph(I).Runs)
                S += "[" + R.Text + "]" + "-LR"[R.Format.Direction];
            S += "|" + std::string(1, "-LR"[D.Paragraph(I).EndFormat.Direction]) + "\n";
        }
        return S;
    };
    // " 12 " lies in a group opened after the previous groups closed, so it has no direction. xyz
    // takes the last of three words, R. \plain clears the direction for " end", whose leading
    // space follows the one that ends \plain.
    const std::string Expected = "[\u05e9\u05dc]R[abc]L[ 12 ]-[xyz]R[ end]-|-\n[one]L[two]R|-\n";
    EXPECT_EQ(Ways(Doc), Expected);
    const std::string Written = WriteRtf(Doc);
    TRichDocument Back;
    ASSERT_EQ(ReadRtf(Written, Back), rrOk);
    EXPECT_EQ(Ways(Back), Expected) << Written;
    EXPECT_TRUE(Back == Doc) << Written;
    // Direction words open groups in the written form, at least for one run each way.
    EXPECT_NE(Written.find("{\\rtlch"), std::string::npos) << Written;
    EXPECT_NE(Written.find("{\\ltrch"), std::string::npos) << Written;
}
