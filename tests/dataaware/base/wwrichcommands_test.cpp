// The rich edit's editing commands: lengths in the user's units, effects set and cleared as bits,
// fonts from the dialog, paragraphs with at most 32 tabs, bullets, and the highlight put on and
// taken off again.
#include "tests/dataaware/base/wwrichtest.h"

#include "dataaware/base/wwrichhighlight.h"
#include "dataaware/base/wwrichmeasure.h"
#include "platform/dialogs/fontdialog.h"
#include "platform/richtext/richedit.h"
#include "platform/stdctrls/paraattributes.h"
#include "platform/stdctrls/textattributes.h"
#include "platform/ui/dialogservice.h"

#include <vector>

namespace WwRichTest {

TEST(RichMeasure, LengthsReadAndWrittenInTheUsersUnits)
{
    using namespace wwrichmeasure;
    struct TCase {
        const char* Text;
        TwwMeasurementUnits Units;
        int Twips;
    };
    // Each case gives the text, the units, and the expected twips, at 1440 twips per inch. So
    // "1.5''" gives 2160, and a bare "1" in inches gives 1440. The space before the unit is
    // optional, empty or blank text gives 0, and a minus sign is kept.
    const std::vector<TCase> Cases = {
        {"2.537 cm", muCentimeters, 1440}, {"1.5''", muInches, 2160}, {"1", muInches, 1440},
        {"2.537cm", muCentimeters, 1440},  {"", muInches, 0},         {"  ", muCentimeters, 0},
        {"-0.5''", muInches, -720},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ParseMeasurement(Case.Text, Case.Units), Case.Twips) << Case.Text;
    // In the other direction, 1440 twips is 2.54 centimetres and 2160 twips is 1.5 inches.
    EXPECT_DOUBLE_EQ(TwipsToUnits(1440, muCentimeters), 2.54);
    EXPECT_DOUBLE_EQ(TwipsToUnits(2160, muInches), 1.5);
    EXPECT_EQ(FormatMeasurement(1.5, muInches), "1.5''");
    EXPECT_EQ(FormatMeasurement(2.5, muCentimeters), "2.5 cm");
    // Rounded formatting turns 1.2 inches into "1.25''" and keeps the sign for -1.2. It turns 2.31
    // centimetres into "2.3 cm".
    EXPECT_EQ(FormatMeasurementRounded(0, 1.2, muInches), "1.25''");
    EXPECT_EQ(FormatMeasurementRounded(0, 2.31, muCentimeters), "2.3 cm");
    EXPECT_EQ(FormatMeasurementRounded(0, -1.2, muInches), "-1.25''");
}

TEST(RichHighlight, OnlyHighlightControlWordsGo)
{
    struct TCase {
        const char* Rtf;
        const char* Cleared;
    };
    // Worked case: "\bin12 " is followed by exactly twelve raw bytes, which are "\highlight1 ".
    // That first highlight is data and stays, and only the second one goes. A bare "\highlight" is
    // removed whole. After another control word, the highlight's delimiter space is kept, as in
    // "\tab two". After "\par " it is dropped, because "\par" already has its space.
    const std::vector<TCase> Cases = {
        {"{\\rtf1 \\highlight3 marked\\highlight0  plain}", "{\\rtf1 marked plain}"},
        {"{\\highlight12\\b x}", "{\\b x}"},
        {"a\\\\highlight2 b", "a\\\\highlight2 b"},    // text, after an escaped backslash
        {"\\highlighting3 x", "\\highlighting3 x"},    // another word
        {"\\'e9\\highlight1 \\{x\\}", "\\'e9\\{x\\}"}, // escapes stay
        {"\\bin12 \\highlight1 ab\\highlight1 z", "\\bin12 \\highlight1 abz"}, // raw data stays
        {"\\highlight", ""},
        {"trailing \\", "trailing \\"},
        // A control word just before keeps a delimiter, so the text after does not join it.
        {"one\\tab\\highlight1 two three", "one\\tab two three"},
        {"\\tab\\highlight1  two", "\\tab  two"},
        {"\\fs20\\highlight1 5", "\\fs20 5"},
        {"\\tab\\highlight1\\highlight2 x", "\\tab x"},
        {"\\par\\highlight1\\b x", "\\par\\b x"},
        {"\\par \\highlight1 x", "\\par x"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(RemoveHighlightControlWords(Case.Rtf), Case.Cleared) << Case.Rtf;
}

// Selected makes a control, loads the RTF, and sets the given selection.
class RichCommandsTest : public RichEditTest {
protected:
    TwwDBRichEdit* Selected(const std::string& Rtf, int Start, int Length)
    {
        TwwDBRichEdit* Rich = MakeRich();
        LoadRtf(Rich, Rtf);
        Rich->SetSelStart(Start);
        Rich->SetSelLength(Length);
        return Rich;
    }
};

TEST_F(RichCommandsTest, EffectsAreSetAndClearedAsBitsWithoutTouchingTheOthers)
{
    struct TCase {
        const char* Name;
        const char* Rtf;
        Byte Kind;
        bool SetIt;
        TFontStyles Expected;
    };
    // Each case gives the RTF, the effect kind, whether to set or clear it, and the full style set
    // expected. Kind 4 with SetIt false leaves the bold in place.
    const std::vector<TCase> Cases = {
        {"bold set on plain", "{\\rtf1 word}", rekBold, true, {fsBold}},
        {"bold set on bold stays bold alone", "{\\rtf1 \\b word}", rekBold, true, {fsBold}},
        {"bold cleared on bold", "{\\rtf1 \\b word}", rekBold, false, {}},
        {"bold set on italic keeps italic", "{\\rtf1 \\i word}", rekBold, true, {fsBold, fsItalic}},
        {"italic cleared on plain stays plain", "{\\rtf1 word}", rekItalic, false, {}},
        {"underline set", "{\\rtf1 word}", rekUnderline, true, {fsUnderline}},
        {"strike-out set", "{\\rtf1 word}", rekStrikeOut, true, {fsStrikeOut}},
        {"another kind does nothing", "{\\rtf1 \\b word}", 4, false, {fsBold}},
    };
    for (const TCase& Case : Cases) {
        // The selection is the first four characters, "word".
        TwwDBRichEdit* Rich = Selected(Case.Rtf, 0, 4);
        Rich->ToggleSelectionEffect(Case.Kind, Case.SetIt);
        // Whole bit sets are compared, so any stray style fails. Bold set on bold gives exactly
        // {fsBold}, and bold set on italic keeps both.
        EXPECT_EQ(Rich->SelAttributes()->Style().Bits(), Case.Expected.Bits()) << Case.Name;
        delete Rich;
    }
}

TEST_F(RichCommandsTest, TheFontDialogStartsFromTheSelectionAndLeavesAnUnchangedColour)
{
    // The first three characters, "red", use colour table entry 1.
    TwwDBRichEdit* Rich = Selected("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red "
                                   "words}",
                                   0, 3);
    // The scripted dialog service answers the next dialog with the queued answer and records each
    // call.
    TScriptedDialogs Dialogs;
    TDialogAnswer Answer;
    Answer.Result = mrOk;
    Answer.Font.Name = "Liberation Serif";
    Answer.Font.Size = 14;
    Answer.Font.Style = {fsItalic};
    Answer.Font.Color = TColor(0x0000FF); // the red it had
    Dialogs.Answer(Answer);
    Rich->ExecuteFontDialog();
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Kind, TDialogKind::Font);
    EXPECT_EQ(Rich->SelAttributes()->Name(), "Liberation Serif");
    EXPECT_EQ(Rich->SelAttributes()->Size(), 14);
    EXPECT_TRUE(Rich->SelAttributes()->Style().Contains(fsItalic));
    EXPECT_EQ(Rich->SelAttributes()->Color(), TColor(0x0000FF));

    // A second run with blue. The colours are compared as RGB values.
    Answer.Font.Color = clBlue;
    Dialogs.Answer(Answer);
    Rich->ExecuteFontDialog();
    EXPECT_EQ(ColorToRGB(Rich->SelAttributes()->Color()), ColorToRGB(clBlue));
}

TEST_F(RichCommandsTest, FortyTabsSetOnlyTheFirstThirtyTwo)
{
    TwwDBRichEdit* Rich = Selected("{\\rtf1 one\\par two}", 0, 0);
    std::vector<int> Tabs;
    // Forty stops 360 twips apart, from 360 to 14400.
    for (int I = 1; I <= 40; ++I)
        Tabs.push_back(I * 360);
    // The mask names tab stops, start indent and alignment. Only 32 of the 40 stops are kept, the
    // last at 32 * 360 = 11520. The indent is 720 and the alignment is right.
    Rich->SetParagraphFormat({pmTabStops, pmStartIndent, pmAlignment}, "Right", false, 0, 0, 720,
                             40, Tabs.data(), 0, 0, 0, 0);
    PARAFORMAT2 Format;
    Rich->GetParagraphFormat(Format);
    // GetParagraphFormat fills in cbSize as the size of PARAFORMAT2.
    EXPECT_EQ(Format.cbSize, sizeof(PARAFORMAT2));
    EXPECT_EQ(Format.cTabCount, 32);
    EXPECT_EQ(Format.rgxTabs[31], 32 * 360);
    EXPECT_EQ(Format.dxStartIndent, 720);
    EXPECT_EQ(Format.wAlignment, PFA_RIGHT);
    int Offset = -1;
    int Right = -1;
    int Start = -1;
    // GetParagraphIndents reports the same start indent of 720.
    Rich->GetParagraphIndents(Offset, Right, Start);
    EXPECT_EQ(Start, 720);
}

TEST_F(RichCommandsTest, LineSpacingOfOneAndAHalfAndDoubleAreMultiples)
{
    TwwDBRichEdit* Rich = Selected("{\\rtf1 one}", 0, 0);
    // One and a half is stored as a multiple rule with dyLineSpacing 30. Under that rule the value
    // is read in twentieths of a line, so 30 / 20 = 1.5.
    Rich->SetParagraphFormat({pmLineSpacing}, "", false, 0, 0, 0, 0, nullptr, 0, 0, 0,
                             rlsOneAndAHalf);
    PARAFORMAT2 Format;
    Rich->GetParagraphFormat(Format);
    EXPECT_EQ(Format.bLineSpacingRule, rlsMultiple);
    EXPECT_EQ(Format.dyLineSpacing, 30);
    // The exact rule keeps the 240 it is given.
    Rich->SetParagraphFormat({pmLineSpacing}, "", false, 0, 0, 0, 0, nullptr, 0, 0, 240,
                             rlsExactly);
    Rich->GetParagraphFormat(Format);
    EXPECT_EQ(Format.bLineSpacingRule, rlsExactly);
    EXPECT_EQ(Format.dyLineSpacing, 240);
}

TEST_F(RichCommandsTest, BulletsOnAndOff)
{
    TwwDBRichEdit* Rich = Selected("{\\rtf1 one}", 0, 0);
    // Turning bullets on sets bullet numbering and a hanging offset of 720. Turning them off sets
    // the numbering back to none.
    Rich->SetBullets(true);
    EXPECT_EQ(Rich->Paragraph()->Numbering(), nsBullet);
    int Offset = 0;
    int Right = 0;
    int Start = 0;
    Rich->GetParagraphIndents(Offset, Right, Start);
    EXPECT_EQ(Offset, 720);
    Rich->SetBullets(false);
    EXPECT_EQ(Rich->Paragraph()->Numbering(), nsNone);
}

TEST_F(RichCommandsTest, TheHighlightGoesOnAndComesOffWhileTextThatNamesItStays)
{
    // The RTF escapes a backslash, so "a\highlight b" is literal text. The selection is "mark".
    TwwDBRichEdit* Rich = Selected("{\\rtf1 mark a\\\\highlight b}", 0, 4);
    // Applying the highlight collapses the selection and writes a \highlight word into the RTF.
    // Selecting "mark" again reads the back colour as yellow.
    Rich->SetSelectionHighlight(clYellow);
    EXPECT_EQ(Rich->SelLength(), 0);
    EXPECT_NE(SaveRtf(Rich).find("\\highlight"), std::string::npos);
    Rich->SetSelStart(0);
    Rich->SetSelLength(4);
    EXPECT_EQ(ColorToRGB(Rich->GetSelectionBackColor()), ColorToRGB(clYellow));

    Rich->SelectAll();
    // TColor(-1) takes the highlight off. "\highlight1" leaves the RTF, while the literal text
    // naming it stays in the document.
    Rich->SetSelectionHighlight(TColor(-1));
    const std::string Rtf = SaveRtf(Rich);
    EXPECT_EQ(Rtf.find("\\highlight1"), std::string::npos) << Rtf;
    EXPECT_NE(Rich->Text().find("a\\highlight b"), std::string::npos) << Rich->Text();
}

// A highlight after a tab: removing it leaves every word and the tab where they were.
TEST_F(RichCommandsTest, RemovingAHighlightAfterATabKeepsTheText)
{
    // Position 4, length 3 selects "two", just after the tab.
    TwwDBRichEdit* Rich = Selected("{\\rtf1 one\\tab two three}", 4, 3);
    Rich->SetSelectionHighlight(clYellow);
    ASSERT_NE(SaveRtf(Rich).find("\\highlight"), std::string::npos);
    Rich->SelectAll();
    Rich->SetSelectionHighlight(TColor(-1));
    // The first 13 characters are the three words with the tab between "one" and "two".
    EXPECT_EQ(Rich->Text().substr(0, 13), "one\ttwo three") << SaveRtf(Rich);
}

} // namespace WwRichTest
