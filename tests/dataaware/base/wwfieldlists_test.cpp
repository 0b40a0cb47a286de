// ControlType lines and column lists.
#include "dataaware/base/wwfieldlists.h"

#include "platform/rtl/exceptions.h"
#include "tests/dataaware/base/wwdbfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wwcommon;
using wwTest::SetLines;

namespace {

class wwFieldLists : public wwTest::DataSetTest {};

} // namespace

TEST(wwControlTypes, TheLastLineForTheFieldGivesKindAndParameters)
{
    TwwTable Owner(nullptr);
    // Each line is field;kind;parameters. The lower-case "paid" line does not match the field
    // "Paid".
    SetLines(Owner.ControlType(), {"Paid;CheckBox;Yes;No", "Notes;RichEdit;edNotes;x",
                                   "Paid;CheckBox;T;F", "Logo;Bitmap", "paid;Combo;cb"});
    struct TCase {
        std::string Field, Kind, Parameters;
    };
    const std::vector<TCase> Cases = {
        {"Paid", "CheckBox", "T;F"}, // the last line wins, names with case
        {"Notes", "RichEdit", "edNotes;x"},
        {"Logo", "Bitmap", "Logo;Bitmap"}, // no second semicolon: the whole line
        {"Zip", "", ""},
    };
    for (const TCase& Case : Cases) {
        // Preset to "?" so the "Zip" case shows that a miss sets both outputs to empty.
        std::string Kind = "?", Parameters = "?";
        FindControlTypeEntry(&Owner, Case.Field, Kind, Parameters);
        EXPECT_EQ(Kind, Case.Kind) << Case.Field;
        EXPECT_EQ(Parameters, Case.Parameters) << Case.Field;
    }
    // Parameters are cut at 255 characters, never inside one.
    std::string Long;
    // 200 two-byte characters, used twice, make 400 characters and 800 bytes after the field and
    // kind. The cut to 255 characters keeps 510 bytes.
    for (int I = 0; I < 200; ++I)
        Long += "\xC3\xA9"; // é
    SetLines(Owner.ControlType(), {"Name;CustomEdit;" + Long + Long});
    std::string Kind, Parameters;
    FindControlTypeEntry(&Owner, "Name", Kind, Parameters);
    EXPECT_EQ(Parameters.size(), 510u);
    EXPECT_EQ(Parameters.substr(0, 4), "\xC3\xA9\xC3\xA9");
}

TEST(wwControlTypes, EmbeddableKindsWithoutCase)
{
    // Kinds match without regard to case but in full, so "Combos" is not taken as "Combo".
    for (const char* Kind : {"CustomEdit", "lookupcombo", "COMBO", "RichEdit"})
        EXPECT_TRUE(IsEmbeddableControlType(Kind)) << Kind;
    for (const char* Kind : {"CheckBox", "Bitmap", "", "Combos"})
        EXPECT_FALSE(IsEmbeddableControlType(Kind)) << Kind;
}

TEST_F(wwFieldLists, SelectedFieldsAreShownWithWidthTitleAndPlace)
{
    auto Cities = NewTable("cities.db");
    Cities->Open();
    TStringList Lines;
    // Each line is field, width and title, separated by tabs. "name" finds Name without regard to
    // case, the unknown "Missing" is skipped, and Country, which is not listed, ends up hidden.
    SetLines(&Lines, {"name\t12\tTown", "Missing\t5\tX", "Zip\t6\tPost~code"});
    ApplySelectedFieldsToDataSet(Cities.get(), &Lines);
    TField* Name = Cities->FieldByName("Name");
    TField* Zip = Cities->FieldByName("Zip");
    EXPECT_TRUE(Name->Visible());
    EXPECT_EQ(Name->Index(), 0);
    EXPECT_EQ(Name->DisplayWidth(), 12);
    EXPECT_EQ(Name->DisplayLabel(), "Town");
    EXPECT_TRUE(Zip->Visible());
    EXPECT_EQ(Zip->Index(), 2);
    EXPECT_FALSE(Cities->FieldByName("Country")->Visible());
    // The controls are enabled again once the list has been applied.
    EXPECT_FALSE(Cities->ControlsDisabled());

    TStringList Built;
    BuildSelectedFieldsList(Cities.get(), &Built);
    // The rebuilt list holds only the visible fields, using each field's own name, with CRLF line
    // ends.
    EXPECT_EQ(Built.Text(), "Name\t12\tTown\r\nZip\t6\tPost~code\r\n");
    // Case is ignored and a tilde matches a blank, so "post CODE" and "Post~Code" both find the
    // label "Post~code".
    EXPECT_EQ(FindFieldByDisplayLabel(Cities.get(), "post CODE"), "Zip");
    EXPECT_EQ(FindFieldByDisplayLabel(Cities.get(), "Post~Code"), "Zip");
    EXPECT_EQ(FindFieldByDisplayLabel(Cities.get(), "Country "), "");

    int Index = -1;
    // Looks up a line by its field name without regard to case and gives its 0-based index; a null
    // list finds nothing.
    EXPECT_TRUE(FindColumnLine(&Built, "ZIP", Index));
    EXPECT_EQ(Index, 1);
    EXPECT_FALSE(FindColumnLine(&Built, "Country", Index));
    EXPECT_FALSE(FindColumnLine(nullptr, "Zip", Index));
    // Compares whole lines without regard to case; a null list gives -1.
    EXPECT_EQ(IndexOfTextIgnoringCase(&Lines, "MISSING\t5\tx"), 1);
    EXPECT_EQ(IndexOfTextIgnoringCase(nullptr, "x"), -1);
}

TEST_F(wwFieldLists, AWidthThatIsNoNumberRaisesWithTheControlsBack)
{
    auto Cities = NewTable("cities.db");
    Cities->Open();
    TStringList Lines;
    SetLines(&Lines, {"Name\twide\tTown"});
    // The width "wide" is not a number, so applying raises EConvertError, yet the controls are
    // enabled again before the exception leaves.
    EXPECT_THROW(ApplySelectedFieldsToDataSet(Cities.get(), &Lines), EConvertError);
    EXPECT_FALSE(Cities->ControlsDisabled());
}

TEST(wwFieldLine, PartsAndCuts)
{
    // Empty parts are kept, and an empty line gives one empty part.
    EXPECT_EQ(SplitFieldLine("a;;b;", ';'), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(SplitFieldLine("", ';'), (std::vector<std::string>{""}));
    // Counts UTF-8 characters, so the two-byte character stays whole; text that is not UTF-8 is
    // cut by bytes.
    EXPECT_EQ(CutToCharacters("h\xC3\xA9llo", 2), "h\xC3\xA9");
    EXPECT_EQ(CutToCharacters("h\xE9llo", 2), "h\xE9"); // not UTF-8: bytes
    EXPECT_EQ(CutToCharacters("abc", 10), "abc");
}

TEST_F(wwFieldLists, RichTextFieldsByTheirControlTypeOrTheirData)
{
    {
        // The file is closed at the end of the block, before the table opens it.
        TDBFile File;
        File.Open(FileName);
        File.Execute("CREATE TABLE notes (Id INTEGER PRIMARY KEY, Body MEMO, Plain MEMO)");
        File.Execute("INSERT INTO notes VALUES (1, '{\\rtf1 hello}', 'hi')");
    }
    auto Notes = NewTable("notes");
    Notes->Open();
    TField* Body = Notes->FieldByName("Body");
    TField* Plain = Notes->FieldByName("Plain");
    // Body holds RTF data but has no RichEdit line, so it counts only when the second argument
    // asks for its data to be checked.
    EXPECT_FALSE(IsRichTextField(Body, false));
    EXPECT_TRUE(IsRichTextField(Body, true));
    EXPECT_FALSE(IsRichTextField(Plain, true)); // shorter than the mark: padded, no match
    EXPECT_FALSE(IsRichTextField(Notes->FieldByName("Id"), true));
    SetLines(Notes->ControlType(), {"Plain;RichEdit;re"});
    // A RichEdit line makes Plain count even without the data check.
    EXPECT_TRUE(IsRichTextField(Plain, false));
    EXPECT_FALSE(IsRichTextField(nullptr, true));
}
