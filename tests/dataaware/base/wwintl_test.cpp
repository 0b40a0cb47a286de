// The library's texts: every default read by name, the copy into DefaultIntl when connected,
// the life of DefaultIntl and the picture-mask error.
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwtypes.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stream.h"
#include "platform/ui/sound.h"
#include "tests/support/streamroundtrip.h"
#include "tests/support/thrown.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace WwIntlTest {

// One row of the defaults table, pairing a dotted path of published objects with the text expected
// there. EveryDefaultTextReadsByName checks both that each path reads this text and that the table
// has exactly as many rows as there are published string properties, so a text added or removed
// without updating the table fails that count.
struct TDefaultText {
    const char* Path; // published objects and the text, joined by "."
    const char* Text;
};

// The default texts as the library documents them.
const TDefaultText DefaultTexts[] = {
    {"FilterDialog.BtnViewSummary", "View Su&mmary"},
    {"FilterDialog.BtnViewSummaryHint", "View summary of current search criteria"},
    {"FilterDialog.ViewSummaryNotText", "NOT"},
    {"FilterDialog.BtnNewSearch", "&New Search"},
    {"FilterDialog.BtnNewSearchHint", "Start a new search"},
    {"FilterDialog.FieldOrderLabel", "Field Order"},
    {"FilterDialog.FieldOrderHint",
     "Sort field list alphabetically or in their natural logical order"},
    {"FilterDialog.AlphabeticLabel", "Alpha&betic"},
    {"FilterDialog.LogicalLabel", "&Logical"},
    {"FilterDialog.AllFieldsLabel", "&All"},
    {"FilterDialog.SearchedFieldsLabel", "&Searched"},
    {"FilterDialog.StartingRangeLabel", "&Starting Range"},
    {"FilterDialog.EndingRangeLabel", "En&ding Range"},
    {"FilterDialog.StartingRangeHint", "Enter starting range for field"},
    {"FilterDialog.EndingRangeHint", "Enter ending range for field"},
    {"FilterDialog.BtnClearMin", "&Clear"},
    {"FilterDialog.BtnClearMax", "Cl&ear"},
    {"FilterDialog.BtnClearFilterValue", "&Clear"},
    {"FilterDialog.BtnClearMinHint", "Clear starting range for field"},
    {"FilterDialog.BtnClearMaxHint", "Clear ending range for field"},
    {"FilterDialog.BtnClearFilterValueHint", "Clear the current field's search value"},
    {"FilterDialog.ByValueLabel", "By &Value"},
    {"FilterDialog.ByRangeLabel", "By &Range"},
    {"FilterDialog.FieldValueLabel", "Field &Value"},
    {"FilterDialog.FieldValueHint", "Enter field's search value"},
    {"FilterDialog.SearchTypeLabel", "Search Type"},
    {"FilterDialog.SearchTypeHint", "Specify how the Field Value should be compared"},
    {"FilterDialog.MatchExactLabel", "&Exact Match"},
    {"FilterDialog.MatchStartLabel", "&Partial Match at Beginning"},
    {"FilterDialog.MatchAnyLabel", "Partial Match Any&where"},
    {"FilterDialog.CaseSensitiveLabel", "Case Sensi&tive"},
    {"FilterDialog.CaseSensitiveHint", "Searching is case-sensitive"},
    {"FilterDialog.NonMatchingLabel", "N&on-matching records"},
    {"FilterDialog.NonMatchingHint", "Show records that do not match the field value criteria"},
    {"FilterDialog.SummaryFieldLabel", "Field"},
    {"FilterDialog.SummarySearchLabel", "Search Type"},
    {"FilterDialog.SummaryValueLabel", "Value"},
    {"FilterDialog.SummaryCaption", ""},
    {"FilterDialog.FieldsLabel", "&Fields"},
    {"FilterDialog.ValueRangeTabHint", "Search fields by value or by range"},
    {"FilterDialog.AllSearchedTabHint", "Show all fields or only currently searched fields"},
    {"LocateDialog.FieldValueLabel", "Field &Value"},
    {"LocateDialog.SearchTypeLabel", "&Search Type"},
    {"LocateDialog.CaseSensitiveLabel", "&Case-sensitive"},
    {"LocateDialog.MatchExactLabel", "&Exact Match"},
    {"LocateDialog.MatchStartLabel", "&Partial Match at Beginning"},
    {"LocateDialog.MatchAnyLabel", "Partial Match &Anywhere"},
    {"LocateDialog.FieldsLabel", "&Fields"},
    {"LocateDialog.BtnFirst", "Fi&rst"},
    {"LocateDialog.BtnNext", "&Next"},
    {"LocateDialog.BtnCancel", "Cancel"},
    {"LocateDialog.BtnClose", "Close"},
    {"LocateDialog.FieldValueHint", "Enter field's search value"},
    {"LocateDialog.CaseSensitiveHint", "Searching is case-sensitive"},
    {"LocateDialog.MatchExactHint", "Match occurs only if there is an exact match"},
    {"LocateDialog.MatchStartHint", "Match occurs if the start of the field's value matches"},
    {"LocateDialog.MatchAnyHint", "Match occurs if any part of the field matches"},
    {"LocateDialog.BtnFirstHint", "Find first match"},
    {"LocateDialog.BtnNextHint", "Find next match from current record"},
    {"LocateDialog.FieldNameHint", "Select the field to search on"},
    {"SearchDialog.SearchCharLabel", "&Search Characters"},
    {"SearchDialog.SearchCharShortLabel", "&Search Char"},
    {"SearchDialog.SearchByLabel", "Search &By"},
    {"SearchDialog.StatusRecLabel", "Rec #"},
    {"SearchDialog.StatusOfLabel", "of"},
    {"SearchDialog.SearchCharHint", "Enter characters for incremental search"},
    {"SearchDialog.SearchByHint", "Incremental searching and sorting order"},
    {"Navigator.Hints.FirstHint", "Move to first record"},
    {"Navigator.Hints.PriorHint", "Move to prior record"},
    {"Navigator.Hints.NextHint", "Move to next record"},
    {"Navigator.Hints.LastHint", "Move to last record"},
    {"Navigator.Hints.InsertHint", "Insert new record"},
    {"Navigator.Hints.DeleteHint", "Delete current record"},
    {"Navigator.Hints.EditHint", "Edit current record"},
    {"Navigator.Hints.PostHint", "Post changes of current record"},
    {"Navigator.Hints.CancelHint", "Cancel changes made to current record"},
    {"Navigator.Hints.RefreshHint", "Refresh the contents of the dataset"},
    {"Navigator.Hints.PriorPageHint", "Move backward %d records"},
    {"Navigator.Hints.NextPageHint", "Move forward %d records"},
    {"Navigator.Hints.SaveBookmarkHint", "Bookmark current record"},
    {"Navigator.Hints.RestoreBookmarkHint", "Go back to saved bookmark"},
    {"Navigator.Hints.RecordViewDialogHint", "View current record"},
    {"Navigator.Hints.LocateDialogHint", "Locate a specific record"},
    {"Navigator.Hints.FilterDialogHint", "Filter the dataset"},
    {"Navigator.Hints.SearchDialogHint", "Search the dataset"},
    {"UserMessages.wwDBGridDiscardChanges", "Discard changes to this record?"},
    {"UserMessages.PictureValidateError", "Invalid characters. Field : "},
    {"UserMessages.LocateNoMatches", "No matches found"},
    {"UserMessages.LocateNoMoreMatches", "No more matches found"},
    {"UserMessages.MemoChangesWarning",
     "Changes have been made!  Are you sure you wish to cancel?"},
    {"UserMessages.RichEditExitWarning",
     "Changes have been made!  Do you wish to save your changes?"},
    {"UserMessages.RichEditClearWarning", "Clear entire text?"},
    {"UserMessages.RichEditSpellCheckComplete", "The spell check is complete."},
    {"UserMessages.RichEditMSWordNotFound", "Unable to start Microsoft Word's Spell Checker."},
    {"UserMessages.FilterDlgNoCriteria", "You have not selected any search criteria"},
    {"UserMessages.RecordViewExitWarning",
     "Changes have been made!  Do you wish to save your changes?"},
    {"RichEdit.FontNameComboHint", "Font | Changes the font of the selection"},
    {"RichEdit.FontSizeComboHint", "Font Size | Changes the font size of the selection"},
    {"RichEdit.NewButtonHint", "New | Creates a new document"},
    {"RichEdit.LoadButtonHint", "Load | Load from file"},
    {"RichEdit.SaveAsButtonHint", "Save As | Save to file"},
    {"RichEdit.PrintButtonHint", "Print | Prints the active document"},
    {"RichEdit.FindButtonHint", "Find | Finds the specified text"},
    {"RichEdit.CutButtonHint", "Cut | Cuts the selection and puts it on the Clipboard"},
    {"RichEdit.CopyButtonHint", "Copy | Copies the selection and puts it on the Clipboard"},
    {"RichEdit.UndoButtonHint", "Undo | Reverses the last action"},
    {"RichEdit.RedoButtonHint", "Redo | Reverses the last undo action"},
    {"RichEdit.PasteButtonHint", "Paste | Inserts Clipboard contents"},
    {"RichEdit.BoldButtonHint", "Bold | Makes the selection bold (toggle)"},
    {"RichEdit.ColorButtonHint", "Color | Formats the selection with a color"},
    {"RichEdit.UnderlineButtonHint",
     "Underline | Formats the selection with a continuous underline (toggle)"},
    {"RichEdit.ItalicButtonHint", "Italic | Makes the selection italic (toggle)"},
    {"RichEdit.LeftButtonHint", "Align Left | Left-justifies paragraph (toggle)"},
    {"RichEdit.CenterButtonHint", "Center | Center-justifies paragraph (toggle)"},
    {"RichEdit.RightButtonHint", "Align Right | Right-justifies paragraph (toggle)"},
    {"RichEdit.JustifyButtonHint", "Justify | Full Justification for paragraph (toggle)"},
    {"RichEdit.BulletButtonHint", "Bullets | Inserts a bullet on this line (toggle)"},
    {"RichEdit.HighlightButtonHint", "Highlight Text | Makes the selection highlighted"},
    {"RichEdit.SaveExitHint", "Save And Exit | Saves changes and exits editor"},
    {"RichEdit.PageSetupHint", "Page Setup | Changes page layout settings"},
    {"RichEdit.ExitHint", "Exit"},
    {"RichEdit.ClearHint", "Erases the Selection"},
    {"RichEdit.SelectAllHint", "Selects all of the text"},
    {"RichEdit.FindNextHint", "Repeats the last find"},
    {"RichEdit.ReplaceHint", "Replaces specific text with different text"},
    {"RichEdit.InsertObjectHint", "Inserts new embedded object"},
    {"RichEdit.SpellCheckHint", "Check spelling"},
    {"RichEdit.ToolbarHint", "Shows or hides the toolbar"},
    {"RichEdit.FormatBarHint", "Shows or hides the format bar"},
    {"RichEdit.ViewStatusBarHint", "Shows or hides the status bar"},
    {"RichEdit.OptionsHint", "Sets options"},
    {"RichEdit.FontHint", "Selects font for current selection"},
    {"RichEdit.ParagraphHint", "Formats current or selected paragraph(s)"},
    {"RichEdit.TabsHint", "Sets tabs"},
    {"RichEdit.MenuLabels.FileCaption", "&File"},
    {"RichEdit.MenuLabels.LoadCaption", "&Load"},
    {"RichEdit.MenuLabels.SaveAsCaption", "Save &As"},
    {"RichEdit.MenuLabels.SaveExitCaption", "&Save and Exit"},
    {"RichEdit.MenuLabels.PrintCaption", "&Print"},
    {"RichEdit.MenuLabels.PageSetupCaption", "Page Set&up"},
    {"RichEdit.MenuLabels.ExitCaption", "E&xit"},
    {"RichEdit.MenuLabels.EditCaption", "&Edit"},
    {"RichEdit.MenuLabels.UndoCaption", "&Undo"},
    {"RichEdit.MenuLabels.CutCaption", "Cu&t"},
    {"RichEdit.MenuLabels.CopyCaption", "&Copy"},
    {"RichEdit.MenuLabels.PasteCaption", "&Paste"},
    {"RichEdit.MenuLabels.ClearCaption", "Cle&ar"},
    {"RichEdit.MenuLabels.SelectallCaption", "Select A&ll"},
    {"RichEdit.MenuLabels.FindCaption", "&Find"},
    {"RichEdit.MenuLabels.FindNextCaption", "Find &Next"},
    {"RichEdit.MenuLabels.ReplaceCaption", "R&eplace"},
    {"RichEdit.MenuLabels.InsertObjectCaption", "&Object..."},
    {"RichEdit.MenuLabels.SpellCheckCaption", "Check &Spelling"},
    {"RichEdit.MenuLabels.InsertCaption", "&Insert"},
    {"RichEdit.MenuLabels.RulerCaption", "&Ruler"},
    {"RichEdit.MenuLabels.RedoCaption", ""},
    {"RichEdit.MenuLabels.ViewCaption", "&View"},
    {"RichEdit.MenuLabels.ToolbarCaption", "&Toolbar"},
    {"RichEdit.MenuLabels.FormatBarCaption", "&Format Bar"},
    {"RichEdit.MenuLabels.ViewStatusBarCaption", "&Status Bar"},
    {"RichEdit.MenuLabels.OptionsCaption", "&Options"},
    {"RichEdit.MenuLabels.FormatCaption", "F&ormat"},
    {"RichEdit.MenuLabels.ToolCaption", "&Tools"},
    {"RichEdit.MenuLabels.FontCaption", "&Font"},
    {"RichEdit.MenuLabels.BulletStyleCaption", "&Bullet Style"},
    {"RichEdit.MenuLabels.ParagraphCaption", "&Paragraph"},
    {"RichEdit.MenuLabels.TabsCaption", "&Tabs"},
    {"RichEdit.MenuLabels.HelpCaption", "Help"},
    {"RichEdit.PopupMenuLabels.EditCaption", "&Edit"},
    {"RichEdit.PopupMenuLabels.ViewCaption", "&View"},
    {"RichEdit.PopupMenuLabels.CutCaption", "Cu&t"},
    {"RichEdit.PopupMenuLabels.CopyCaption", "&Copy"},
    {"RichEdit.PopupMenuLabels.PasteCaption", "&Paste"},
    {"RichEdit.PopupMenuLabels.FontCaption", "&Font"},
    {"RichEdit.PopupMenuLabels.BulletStyleCaption", "&Bullet Style"},
    {"RichEdit.PopupMenuLabels.BoldCaption", "B&old"},
    {"RichEdit.PopupMenuLabels.ItalicCaption", "&Italic"},
    {"RichEdit.PopupMenuLabels.UnderlineCaption", "&Underline"},
    {"RichEdit.PopupMenuLabels.ParagraphCaption", "P&aragraph"},
    {"RichEdit.PopupMenuLabels.TabsCaption", "&Tabs"},
    {"RichEdit.PopupMenuLabels.FindCaption", "Fin&d"},
    {"RichEdit.PopupMenuLabels.ReplaceCaption", "&Replace"},
    {"RichEdit.PopupMenuLabels.InsertObjectCaption", "Insert &Object..."},
    {"RichEdit.PopupMenuLabels.ObjectPropertiesCaption", "Object P&roperties"},
    {"RichEdit.PopupMenuLabels.SpellCheckCaption", "Check &Spelling"},
    {"RichEdit.ParagraphDialog.ParagraphDlgCaption", "Paragraph"},
    {"RichEdit.ParagraphDialog.IndentationGroupBoxCaption", "Indentation"},
    {"RichEdit.ParagraphDialog.LeftEditHint", "Left Indentation"},
    {"RichEdit.ParagraphDialog.RightEditHint", "Right Indentation"},
    {"RichEdit.ParagraphDialog.FirstLineEditHint", "First Line of Paragraph Indentation"},
    {"RichEdit.ParagraphDialog.AlignmentHint", "Changes Alignment of Paragraph"},
    {"RichEdit.ParagraphDialog.LeftEditCaption", "Left:"},
    {"RichEdit.ParagraphDialog.RightEditCaption", "Right:"},
    {"RichEdit.ParagraphDialog.FirstLineEditCaption", "First line:"},
    {"RichEdit.ParagraphDialog.SpacingGroupCaption", "Spacing"},
    {"RichEdit.ParagraphDialog.BeforeParagraphCaption", "&Before"},
    {"RichEdit.ParagraphDialog.AfterParagraphCaption", "Aft&er"},
    {"RichEdit.ParagraphDialog.WithinParagraphCaption", "Li&ne Spacing"},
    {"RichEdit.ParagraphDialog.WithinParagraphAtCaption", "&At"},
    {"RichEdit.ParagraphDialog.AlignmentCaption", "Alignment"},
    {"RichEdit.ParagraphDialog.AlignLeft", "Left"},
    {"RichEdit.ParagraphDialog.AlignRight", "Right"},
    {"RichEdit.ParagraphDialog.AlignCenter", "Center"},
    {"RichEdit.ParagraphDialog.AlignJustify", "Justify"},
    {"RichEdit.ParagraphDialog.SpacingSingle", ""},
    {"RichEdit.ParagraphDialog.Spacing1_5", ""},
    {"RichEdit.ParagraphDialog.SpacingDouble", ""},
    {"RichEdit.ParagraphDialog.SpacingAtLeast", ""},
    {"RichEdit.ParagraphDialog.SpacingExactly", ""},
    {"RichEdit.ParagraphDialog.SpacingMultiple", ""},
    {"RichEdit.TabDialog.TabDlgCaption", "Tab"},
    {"RichEdit.TabDialog.TabGroupBoxCaption", "&Tab Stop Position"},
    {"RichEdit.TabDialog.SetTabButtonCaption", "Set"},
    {"RichEdit.TabDialog.ClearTabButtonCaption", "Clear"},
    {"RichEdit.TabDialog.ClearAllButtonCaption", "Clear All"},
    {"RichEdit.TabDialog.TabPositionEditHint", "Tab Position Edit Box"},
    {"RichEdit.TabDialog.ListBoxHint", "List of tabs and their positions"},
    {"RichEdit.TabDialog.SetButtonHint", "Set a new tab position"},
    {"RichEdit.TabDialog.ClearButtonHint", "Clear the selected tab position"},
    {"RichEdit.TabDialog.ClearAllButtonHint", "Clear all the tabs"},
    {"MonthCalendar.PopupYearLabel", "Edit Year"},
    {"MonthCalendar.EnterYearPrompt", "Enter Valid Year"},
    {"Navigator.ConfirmDeleteMessage", "Delete record?"},
    {"RichEdit.CAPLockCaption", "CAP"},
    {"RichEdit.NUMLockCaption", "NUM"},
    {"BtnOKCaption", "&OK"},
    {"BtnCancelCaption", "Cancel"},
    {"IniFileName", ""},
};

// The object at Path's objects and the last name.
TObject* Holder(TObject* Root, const std::string& Path, std::string& Name)
{
    // Starts at Root and, for each segment before the last dot, steps into the published object
    // property of that name. For example, "RichEdit.MenuLabels.FileCaption" goes Root, then
    // RichEdit, then MenuLabels, and leaves "FileCaption" in Name. A path with no dot returns Root
    // itself, as with "IniFileName".
    TObject* At = Root;
    std::string Rest = Path;
    // Each pass searches the shortened Rest again from its start, so the loop ends once only the
    // final name, which has no dot, is left.
    for (std::size_t Dot = Rest.find('.'); Dot != std::string::npos; Dot = Rest.find('.')) {
        At = GetObjectProp(At, Rest.substr(0, Dot));
        // Erasing through Dot + 1 drops the dot too, so the next segment starts at index 0.
        Rest.erase(0, Dot + 1);
    }
    // Whatever follows the last dot is the property name that the caller reads or writes on the
    // returned object.
    Name = Rest;
    return At;
}

// Every published text below Root, as paths (the component's Name is no text).
void StringPaths(const TObject* Root, const std::string& Prefix, std::vector<std::string>& Paths)
{
    // Walks the published properties depth-first and builds each path from the parent prefix plus
    // the property name. The paths therefore have the form Holder expects, and they come in the
    // order the property lists give.
    for (const TPropInfo* Info : GetPropList(Root)) {
        // Only string and class kinds are looked at, so Boolean, numeric, enumerated and set
        // options never reach Paths. A class property that reads as null adds nothing to the list.
        if (Info->Kind == tkString && Info->Name != "Name")
            Paths.push_back(Prefix + Info->Name);
        else if (Info->Kind == tkClass)
            if (TObject* Nested = Info->GetObject(Root))
                StringPaths(Nested, Prefix + Info->Name + ".", Paths);
    }
}

// Each test starts and ends with a fresh DefaultIntl.
class WwIntl : public ::testing::Test {
protected:
    void SetUp() override { Renew(); }
    void TearDown() override { Renew(); }
    // Deletes the current DefaultIntl and makes a new one, so texts and options one test wrote
    // into it cannot reach the next test. Running it in TearDown as well means a test that deleted
    // DefaultIntl still leaves a live one behind.
    static void Renew()
    {
        // Deleting a null pointer does nothing in C++, so Renew also works when a test left
        // DefaultIntl nil.
        delete DefaultIntl();
        CreateDefaultIntl();
    }
};

// Checks the table against a fresh instance in two ways: the count of published texts, and each
// text read by its path, both on that instance and on the DefaultIntl that SetUp made.
TEST_F(WwIntl, EveryDefaultTextReadsByName)
{
    TwwIntl Intl(nullptr);
    std::vector<std::string> Published;
    StringPaths(&Intl, "", Published);
    // Fails when the component gains or loses a published text that the table does not list.
    EXPECT_EQ(Published.size(), std::size(DefaultTexts));
    for (const TDefaultText& Row : DefaultTexts) {
        std::string Name;
        TObject* At = Holder(&Intl, Row.Path, Name);
        // Streaming Row.Path into the failure message names the text that differs.
        EXPECT_EQ(GetStrProp(At, Name), Row.Text) << Row.Path;
        At = Holder(DefaultIntl(), Row.Path, Name);
        EXPECT_EQ(GetStrProp(At, Name), Row.Text) << Row.Path;
    }
}

// Reads every non-text option on an unconnected instance, including the nested ADO and dialog
// settings.
TEST_F(WwIntl, OptionsStartAtTheirDefaults)
{
    TwwIntl Intl(nullptr);
    EXPECT_TRUE(Intl.OKCancelBitmapped());
    EXPECT_EQ(Intl.CheckBoxInGridStyle(), cbStyleAuto);
    EXPECT_EQ(Intl.GridPaintStyle(), gpsDynamicDeviceContext);
    EXPECT_EQ(Intl.FilterMemoSize(), 65536);
    EXPECT_TRUE(Intl.UseLocateMethodForSearch());
    EXPECT_TRUE(Intl.DialogFontStyle().Empty());
    EXPECT_EQ(Intl.DefaultEpochYear(), 1950);
    EXPECT_FALSE(Intl.Connected());
    // ReopenOnCancelRange is a plain data member, not a getter, so it is read without a call.
    EXPECT_TRUE(Intl.ReopenOnCancelRange);
    EXPECT_TRUE(Intl.ADO()->UseLocateWhenFindingValue());
    EXPECT_EQ(Intl.RichEdit()->ParagraphDialog()->HelpContext(), 0);
    EXPECT_EQ(Intl.RichEdit()->TabDialog()->HelpContext(), 0);
    // The free function reads 65536 here. Later tests show it follows DefaultIntl's FilterMemoSize
    // and falls back to 65536 when DefaultIntl is nil.
    EXPECT_EQ(GetFilterMemoSize(), 65536);
}

// Gives every text and every option a value that differs from its default, connects the instance,
// and then checks that DefaultIntl holds each value.
TEST_F(WwIntl, ConnectingCopiesEveryTextAndOptionIntoDefaultIntl)
{
    TwwIntl Intl(nullptr);
    std::vector<std::string> Paths;
    StringPaths(&Intl, "", Paths);
    for (const std::string& Path : Paths) {
        std::string Name;
        // Marks each text with its own path and a "!", so a copied value shows where it came from.
        // For example, "LocateDialog.BtnNext" becomes "LocateDialog.BtnNext!".
        SetStrProp(Holder(&Intl, Path, Name), Name, Path + "!");
    }
    Intl.RichEdit()->ParagraphDialog()->SetHelpContext(12);
    Intl.RichEdit()->TabDialog()->SetHelpContext(13);
    Intl.ADO()->SetUseLocateWhenFindingValue(false);
    Intl.SetOKCancelBitmapped(false);
    Intl.SetCheckBoxInGridStyle(cbStyleXmark);
    Intl.SetGridPaintStyle(gpsBitmapCanvas);
    Intl.SetFilterMemoSize(100);
    Intl.SetUseLocateMethodForSearch(false);
    Intl.SetDialogFontStyle({fsBold});
    Intl.SetDefaultEpochYear(1930);
    Intl.ReopenOnCancelRange = false;
    // Counts calls to the handler. Setting DoDefault to false means that calling it later through
    // DefaultIntl neither beeps nor throws, as AnEntryOutsideItsMaskBeepsAndRaises shows.
    int Called = 0;
    Intl.OnValidationErrorUsingMask = [&](TObject*, TField*, std::string&, bool& DoDefault) {
        ++Called;
        DoDefault = false;
    };
    // This switch to connected starts the copy into DefaultIntl; nothing before it touched
    // DefaultIntl.
    Intl.SetConnected(true);

    TwwIntl* D = DefaultIntl();
    int Copied = 0;
    for (const std::string& Path : Paths) {
        std::string Name;
        const std::string Got = GetStrProp(Holder(D, Path, Name), Name);
        // The file name is given without its extension.
        EXPECT_EQ(Got, Path == "IniFileName" ? "IniFileName!.ini" : Path + "!") << Path;
        // rfind with start position 0 acts as a starts-with test, so the ini name with its added
        // extension also counts as copied.
        Copied += Got.rfind(Path + "!", 0) == 0;
    }
    // 41 filter, 40 rich-edit, 34 menu, 17 popup, 25 paragraph, 10 tab, 7 search, 2 calendar,
    // 19 locate, 1 + 18 navigator, 11 messages, and the two captions and the file name.
    EXPECT_EQ(Copied, 41 + 40 + 34 + 17 + 25 + 10 + 7 + 2 + 19 + 1 + 18 + 11 + 3);
    EXPECT_EQ(D->RichEdit()->ParagraphDialog()->HelpContext(), 12);
    EXPECT_EQ(D->RichEdit()->TabDialog()->HelpContext(), 13);
    EXPECT_FALSE(D->ADO()->UseLocateWhenFindingValue());
    EXPECT_FALSE(D->OKCancelBitmapped());
    EXPECT_EQ(D->CheckBoxInGridStyle(), cbStyleXmark);
    EXPECT_EQ(D->GridPaintStyle(), gpsBitmapCanvas);
    EXPECT_EQ(D->FilterMemoSize(), 100);
    EXPECT_EQ(GetFilterMemoSize(), 100);
    EXPECT_FALSE(D->UseLocateMethodForSearch());
    EXPECT_EQ(D->DialogFontStyle(), TFontStyles{fsBold});
    EXPECT_EQ(D->DefaultEpochYear(), 1930);
    EXPECT_FALSE(D->ReopenOnCancelRange);
    // The copy carries every option except Connected: DefaultIntl itself stays unconnected.
    EXPECT_FALSE(D->Connected());
    // Calls the handler copied from Intl. The handler clears DoDefault, so no exception comes, and
    // Called shows that the copied handler ran.
    D->ValidationErrorUsingMask(nullptr, nullptr);
    EXPECT_EQ(Called, 1);
}

// Traces how CopyToDefault changes the name. "tarnwick" becomes "tarnwick.ini", and "grids.ini"
// gains a second ".ini". A name of exactly ".ini" arrives empty, while ".INI" in capitals is kept
// and extended to ".INI.ini".
TEST_F(WwIntl, TheIniFileNameReachesDefaultIntlWithItsExtension)
{
    struct TCase {
        const char* Given;
        const char* InDefault;
    };
    const TCase Cases[] = {
        {"", ""},
        {".ini", ""},
        {"tarnwick", "tarnwick.ini"},
        {"grids.ini", "grids.ini.ini"},
        {".INI", ".INI.ini"},
    };
    for (const TCase& Case : Cases) {
        // Writing "before" first means the empty expectations prove that the copy overwrote the
        // old name rather than skipping it.
        DefaultIntl()->SetIniFileName("before");
        TwwIntl Intl(nullptr);
        Intl.SetIniFileName(Case.Given);
        // Calls CopyToDefault directly, with no connection.
        Intl.CopyToDefault();
        EXPECT_EQ(DefaultIntl()->IniFileName(), Case.InDefault) << Case.Given;
    }
}

// A connection copies every text of the instance, untouched defaults included. So Second's default
// "Fi&rst" replaces First's "Erst" even though Second never set that button.
TEST_F(WwIntl, ASecondConnectedInstanceOverridesTheFirstWithItsDefaults)
{
    TwwIntl First(nullptr);
    First.LocateDialog()->SetBtnFirst("Erst");
    First.UserMessages()->SetLocateNoMatches("Nichts");
    First.SetConnected(true);
    EXPECT_EQ(DefaultIntl()->LocateDialog()->BtnFirst(), "Erst");

    TwwIntl Second(nullptr);
    Second.UserMessages()->SetLocateNoMatches("Rien");
    Second.SetConnected(true);
    // Back to the table default "Fi&rst", because Second copied it.
    EXPECT_EQ(DefaultIntl()->LocateDialog()->BtnFirst(), "Fi&rst");
    EXPECT_EQ(DefaultIntl()->UserMessages()->LocateNoMatches(), "Rien");
}

// Texts set after connecting stay on the instance until the next switch to connected. The two grid
// styles are the exception: they follow at once while connected.
TEST_F(WwIntl, LaterEditsWaitForTheNextConnection)
{
    TwwIntl Intl(nullptr);
    Intl.SetConnected(true);
    // Set while already connected, so no copy happens yet; DefaultIntl still reads "Justify".
    Intl.RichEdit()->ParagraphDialog()->SetAlignJustify("Block");
    EXPECT_EQ(DefaultIntl()->RichEdit()->ParagraphDialog()->AlignJustify(), "Justify");
    // Disconnecting undoes nothing; connecting again copies.
    Intl.SetConnected(false);
    EXPECT_EQ(DefaultIntl()->RichEdit()->ParagraphDialog()->AlignJustify(), "Justify");
    Intl.SetConnected(true);
    EXPECT_EQ(DefaultIntl()->RichEdit()->ParagraphDialog()->AlignJustify(), "Block");
    // The two grid styles follow at once while connected, and not otherwise.
    Intl.SetCheckBoxInGridStyle(cbStyleCheckmarkFlat);
    EXPECT_EQ(DefaultIntl()->CheckBoxInGridStyle(), cbStyleCheckmarkFlat);
    Intl.SetConnected(false);
    // Set after disconnecting, so DefaultIntl keeps its default gpsDynamicDeviceContext.
    Intl.SetGridPaintStyle(gpsBitmapCanvas);
    EXPECT_EQ(DefaultIntl()->GridPaintStyle(), gpsDynamicDeviceContext);
}

TEST_F(WwIntl, DefaultIntlCopiedToItselfChangesNothing)
{
    TwwIntl* D = DefaultIntl();
    D->SetIniFileName("own");
    // Connecting DefaultIntl would copy it into itself. The name staying "own" rather than
    // "own.ini" shows that such a copy changes nothing.
    D->SetConnected(true);
    D->CopyToDefault();
    EXPECT_EQ(D->IniFileName(), "own");
    // DefaultIntl still points to the same instance, so the self-copy neither replaced it nor made
    // a new one.
    EXPECT_EQ(DefaultIntl(), D);
}

TEST_F(WwIntl, DestroyingDefaultIntlLeavesItNil)
{
    TwwIntl Other(nullptr);
    // Deleting DefaultIntl clears the global pointer rather than leaving it dangling.
    delete DefaultIntl();
    EXPECT_EQ(DefaultIntl(), nullptr);
    // Nothing to copy into, and the memo size falls back to its default.
    Other.SetConnected(true);
    EXPECT_EQ(GetFilterMemoSize(), 65536);
    TwwIntl* Made = CreateDefaultIntl();
    EXPECT_NE(Made, nullptr);
    EXPECT_EQ(DefaultIntl(), Made);
    // A second call returns the existing instance rather than making another one.
    EXPECT_EQ(CreateDefaultIntl(), Made);
}

// Only deleting DefaultIntl itself clears the pointer. A connected instance that goes out of scope
// leaves DefaultIntl in place, pointing to the same object.
TEST_F(WwIntl, DestroyingAnotherInstanceLeavesDefaultIntl)
{
    TwwIntl* D = DefaultIntl();
    {
        TwwIntl Other(nullptr);
        Other.SetConnected(true);
    }
    EXPECT_EQ(DefaultIntl(), D);
}

// With no handler set, the mask error beeps once and throws EInvalidOperation with the stock
// message. TSoundRecorder counts the beeps.
TEST_F(WwIntl, AnEntryOutsideItsMaskBeepsAndRaises)
{
    TSoundRecorder Sounds;
    TwwIntl* D = DefaultIntl();
    EXPECT_EQ(TestSupport::MessageOfThrown<EInvalidOperation>(
                  [&] { D->ValidationErrorUsingMask(nullptr, nullptr); }),
              "Invalid input value.  Use escape key to abandon changes");
    EXPECT_EQ(Sounds.Entries().size(), 1U);

    // The handler may change the message, or keep the box and the beep away.
    TObject Sender;
    // The handler receives the sender and field as passed, and DoDefault arrives true. Rewriting
    // Msg changes the text of the exception, and the default beep still sounds, so the count
    // reaches 2.
    D->OnValidationErrorUsingMask = [&](TObject* From, TField* Field, std::string& Msg,
                                        bool& DoDefault) {
        EXPECT_EQ(From, &Sender);
        EXPECT_EQ(Field, nullptr);
        EXPECT_TRUE(DoDefault);
        Msg = "Postcode?";
    };
    EXPECT_EQ(TestSupport::MessageOfThrown<EInvalidOperation>(
                  [&] { D->ValidationErrorUsingMask(&Sender, nullptr); }),
              "Postcode?");
    EXPECT_EQ(Sounds.Entries().size(), 2U);
    // Clearing DoDefault suppresses both the beep and the exception, so the call returns normally
    // and the count stays at 2.
    D->OnValidationErrorUsingMask = [](TObject*, TField*, std::string&, bool& DoDefault) {
        DoDefault = false;
    };
    D->ValidationErrorUsingMask(&Sender, nullptr);
    EXPECT_EQ(Sounds.Entries().size(), 2U);
}

TEST_F(WwIntl, OneTextObjectCannotBeAssignedToAnother)
{
    TwwIntl A(nullptr);
    TwwIntl B(nullptr);
    // Assign between the same sub-object of two instances raises EConvertError, for the locate
    // texts and for the rich-edit texts alike.
    EXPECT_THROW(A.LocateDialog()->Assign(B.LocateDialog()), EConvertError);
    EXPECT_THROW(A.RichEdit()->Assign(B.RichEdit()), EConvertError);
}

TEST_F(WwIntl, AnInstanceReadConnectedFromAStreamCopiesItselfIntoDefaultIntl)
{
    // Registers the class before any component is streamed out or read back.
    RegisterWwIntl();
    std::string Bytes;
    {
        TwwIntl Written(nullptr);
        Written.RichEdit()->MenuLabels()->SetRedoCaption("&Wieder");
        Written.SetIniFileName("layouts");
        Written.SetConnected(true);
        // Written is connected when it is streamed, so the stream records Connected as true.
        Bytes = TestSupport::ComponentStream(&Written);
    }
    // Written's own connection has already copied into DefaultIntl. Renewing here means the checks
    // below see only what reading the stream does.
    Renew();
    TwwIntl Read(nullptr);
    TStringStream In(Bytes);
    // Reading sets Connected to true on Read, and that switch copies Read's streamed texts into
    // DefaultIntl.
    In.ReadComponent(&Read);
    EXPECT_TRUE(Read.Connected());
    EXPECT_EQ(DefaultIntl()->RichEdit()->MenuLabels()->RedoCaption(), "&Wieder");
    // The stored "layouts" gains its ".ini" on the way into DefaultIntl, the same as with a direct
    // copy.
    EXPECT_EQ(DefaultIntl()->IniFileName(), "layouts.ini");

    // Read without Connected, nothing is copied.
    Renew();
    TwwIntl Quiet(nullptr);
    Quiet.RichEdit()->MenuLabels()->SetRedoCaption("&Again");
    TwwIntl Into(nullptr);
    TStringStream Again(TestSupport::ComponentStream(&Quiet));
    Again.ReadComponent(&Into);
    EXPECT_EQ(Into.RichEdit()->MenuLabels()->RedoCaption(), "&Again");
    // Into holds the streamed caption, but DefaultIntl keeps the table default, because Quiet was
    // never connected.
    EXPECT_EQ(DefaultIntl()->RichEdit()->MenuLabels()->RedoCaption(), "");
}

} // namespace WwIntlTest
