// dataaware/base/wwintltexts.h: the text objects of TwwIntl. Each class walks one table of
// (name, default text): its constructor fills the defaults from it, the property registry
// publishes one string property per row, and CopyTextsTo copies row by row. Every text is
// listed once, in the lists below.
#pragma once

#include "platform/rtl/object.h"

#include <memory>
#include <string>
#include <vector>

// Both pointers refer to string literals written in the lists, so a table owns no memory and can
// be constexpr.
struct TwwIntlText {
    // The row name is also the accessor name: the row BtnFirst gives ixBtnFirst, BtnFirst() and
    // SetBtnFirst.
    const char* Name;
    const char* Default;
};

// A text object: published texts by table row, no Assign of its own (texts travel only
// through TwwIntl::CopyToDefault).
class TwwIntlTexts : public TPersistent {
public:
    // The constructor sets this to the table's row count; CopyTextsTo replaces the whole vector
    // with the source's.
    int TextCount() const { return static_cast<int>(FTexts.size()); }
    // Indexes the table directly, with no range check, so Index must lie in [0, TextCount()).
    const TwwIntlText& TextEntry(int Index) const { return FTable[Index]; }
    // at() throws std::out_of_range for a bad index. For example, Text(2) throws on the two-row
    // month calendar.
    const std::string& Text(int Index) const { return FTexts.at(static_cast<std::size_t>(Index)); }
    void SetText(int Index, const std::string& Value)
    {
        // Only the current text changes; the table default stays readable through
        // TextEntry(Index).Default.
        FTexts.at(static_cast<std::size_t>(Index)) = Value;
    }
    // Every text into the same row of Dest, an object of the same class; the rows copied.
    int CopyTextsTo(TwwIntlTexts& Dest) const;

protected:
    // Only the derived classes, each with its own static table, can build a text object. The table
    // must outlive the object, which static tables do.
    TwwIntlTexts(const TwwIntlText* Table, int Count);

private:
    // Points to the class's static table and also serves as the class identity that CopyTextsTo
    // compares.
    const TwwIntlText* FTable;
    // Holds the current texts, one per table row and in the same order.
    std::vector<std::string> FTexts;
};

// Turns each row of a list into an enumerator, so the indexes count from 0 in list order.
// Inserting a row renumbers the later rows in the enum and in the table alike.
#define TW_WW_TEXT_ROW(Name, Default) ix##Name,
// For a row named X, this generates X() and SetX, both forwarding the fixed index ixX. A bad row
// index therefore cannot reach Text or SetText from these accessors.
#define TW_WW_TEXT_ACCESSORS(Name, Default)                                                        \
    const std::string& Name() const                                                                \
    {                                                                                              \
        return Text(ix##Name);                                                                     \
    }                                                                                              \
    void Set##Name(const std::string& Value)                                                       \
    {                                                                                              \
        SetText(ix##Name, Value);                                                                  \
    }
// Row indexes (ixName) and accessors (Name, SetName) of a list.
#define TW_WW_TEXT_MEMBERS(List)                                                                   \
    enum : int { List(TW_WW_TEXT_ROW) TextRows };                                                  \
    List(TW_WW_TEXT_ACCESSORS)

// A list of 41 rows, so TextRows is 41 and ixAllSearchedTabHint is 40. Names may repeat across
// lists (FieldValueLabel also appears in the locate list) because each class gets its own enum
// scope.
#define TW_WW_FILTERDIALOG_TEXTS(X)                                                                \
    X(BtnViewSummary, "View Su&mmary")                                                             \
    X(BtnViewSummaryHint, "View summary of current search criteria")                               \
    X(ViewSummaryNotText, "NOT")                                                                   \
    X(BtnNewSearch, "&New Search")                                                                 \
    X(BtnNewSearchHint, "Start a new search")                                                      \
    X(FieldOrderLabel, "Field Order")                                                              \
    X(FieldOrderHint, "Sort field list alphabetically or in their natural logical order")          \
    X(AlphabeticLabel, "Alpha&betic")                                                              \
    X(LogicalLabel, "&Logical")                                                                    \
    X(AllFieldsLabel, "&All")                                                                      \
    X(SearchedFieldsLabel, "&Searched")                                                            \
    X(StartingRangeLabel, "&Starting Range")                                                       \
    X(EndingRangeLabel, "En&ding Range")                                                           \
    X(StartingRangeHint, "Enter starting range for field")                                         \
    X(EndingRangeHint, "Enter ending range for field")                                             \
    X(BtnClearMin, "&Clear")                                                                       \
    X(BtnClearMax, "Cl&ear")                                                                       \
    X(BtnClearFilterValue, "&Clear")                                                               \
    X(BtnClearMinHint, "Clear starting range for field")                                           \
    X(BtnClearMaxHint, "Clear ending range for field")                                             \
    X(BtnClearFilterValueHint, "Clear the current field's search value")                           \
    X(ByValueLabel, "By &Value")                                                                   \
    X(ByRangeLabel, "By &Range")                                                                   \
    X(FieldValueLabel, "Field &Value")                                                             \
    X(FieldValueHint, "Enter field's search value")                                                \
    X(SearchTypeLabel, "Search Type")                                                              \
    X(SearchTypeHint, "Specify how the Field Value should be compared")                            \
    X(MatchExactLabel, "&Exact Match")                                                             \
    X(MatchStartLabel, "&Partial Match at Beginning")                                              \
    X(MatchAnyLabel, "Partial Match Any&where")                                                    \
    X(CaseSensitiveLabel, "Case Sensi&tive")                                                       \
    X(CaseSensitiveHint, "Searching is case-sensitive")                                            \
    X(NonMatchingLabel, "N&on-matching records")                                                   \
    X(NonMatchingHint, "Show records that do not match the field value criteria")                  \
    X(SummaryFieldLabel, "Field")                                                                  \
    X(SummarySearchLabel, "Search Type")                                                           \
    X(SummaryValueLabel, "Value")                                                                  \
    X(SummaryCaption, "")                                                                          \
    X(FieldsLabel, "&Fields")                                                                      \
    X(ValueRangeTabHint, "Search fields by value or by range")                                     \
    X(AllSearchedTabHint, "Show all fields or only currently searched fields")

// A list of 19 rows. A name shared with the filter list is a separate text with its own default;
// SearchTypeLabel is "&Search Type" here but "Search Type" there.
#define TW_WW_LOCATEDIALOG_TEXTS(X)                                                                \
    X(FieldValueLabel, "Field &Value")                                                             \
    X(SearchTypeLabel, "&Search Type")                                                             \
    X(CaseSensitiveLabel, "&Case-sensitive")                                                       \
    X(MatchExactLabel, "&Exact Match")                                                             \
    X(MatchStartLabel, "&Partial Match at Beginning")                                              \
    X(MatchAnyLabel, "Partial Match &Anywhere")                                                    \
    X(FieldsLabel, "&Fields")                                                                      \
    X(BtnFirst, "Fi&rst")                                                                          \
    X(BtnNext, "&Next")                                                                            \
    X(BtnCancel, "Cancel")                                                                         \
    X(BtnClose, "Close")                                                                           \
    X(FieldValueHint, "Enter field's search value")                                                \
    X(CaseSensitiveHint, "Searching is case-sensitive")                                            \
    X(MatchExactHint, "Match occurs only if there is an exact match")                              \
    X(MatchStartHint, "Match occurs if the start of the field's value matches")                    \
    X(MatchAnyHint, "Match occurs if any part of the field matches")                               \
    X(BtnFirstHint, "Find first match")                                                            \
    X(BtnNextHint, "Find next match from current record")                                          \
    X(FieldNameHint, "Select the field to search on")

// A list of seven rows, indexed from ixSearchCharLabel (0) through ixSearchByHint (6).
#define TW_WW_SEARCHDIALOG_TEXTS(X)                                                                \
    X(SearchCharLabel, "&Search Characters")                                                       \
    X(SearchCharShortLabel, "&Search Char")                                                        \
    X(SearchByLabel, "Search &By")                                                                 \
    X(StatusRecLabel, "Rec #")                                                                     \
    X(StatusOfLabel, "of")                                                                         \
    X(SearchCharHint, "Enter characters for incremental search")                                   \
    X(SearchByHint, "Incremental searching and sorting order")

// A list of two rows, so TextRows is 2.
#define TW_WW_MONTHCALENDAR_TEXTS(X)                                                               \
    X(PopupYearLabel, "Edit Year")                                                                 \
    X(EnterYearPrompt, "Enter Valid Year")

// A list of a single row, so ixConfirmDeleteMessage is 0 and TextRows is 1.
#define TW_WW_NAVIGATOR_TEXTS(X) X(ConfirmDeleteMessage, "Delete record?")

// A list of 18 rows. The PriorPageHint and NextPageHint defaults contain %d, unlike the other
// rows.
#define TW_WW_NAVIGATORHINTS_TEXTS(X)                                                              \
    X(FirstHint, "Move to first record")                                                           \
    X(PriorHint, "Move to prior record")                                                           \
    X(NextHint, "Move to next record")                                                             \
    X(LastHint, "Move to last record")                                                             \
    X(InsertHint, "Insert new record")                                                             \
    X(DeleteHint, "Delete current record")                                                         \
    X(EditHint, "Edit current record")                                                             \
    X(PostHint, "Post changes of current record")                                                  \
    X(CancelHint, "Cancel changes made to current record")                                         \
    X(RefreshHint, "Refresh the contents of the dataset")                                          \
    X(PriorPageHint, "Move backward %d records")                                                   \
    X(NextPageHint, "Move forward %d records")                                                     \
    X(SaveBookmarkHint, "Bookmark current record")                                                 \
    X(RestoreBookmarkHint, "Go back to saved bookmark")                                            \
    X(RecordViewDialogHint, "View current record")                                                 \
    X(LocateDialogHint, "Locate a specific record")                                                \
    X(FilterDialogHint, "Filter the dataset")                                                      \
    X(SearchDialogHint, "Search the dataset")

// A list of 11 rows. A row name used as written gives wwDBGridDiscardChanges() and
// SetwwDBGridDiscardChanges as its accessors.
#define TW_WW_USERMESSAGES_TEXTS(X)                                                                \
    X(wwDBGridDiscardChanges, "Discard changes to this record?")                                   \
    X(PictureValidateError, "Invalid characters. Field : ")                                        \
    X(LocateNoMatches, "No matches found")                                                         \
    X(LocateNoMoreMatches, "No more matches found")                                                \
    X(MemoChangesWarning, "Changes have been made!  Are you sure you wish to cancel?")             \
    X(RichEditExitWarning, "Changes have been made!  Do you wish to save your changes?")           \
    X(RichEditClearWarning, "Clear entire text?")                                                  \
    X(RichEditSpellCheckComplete, "The spell check is complete.")                                  \
    X(RichEditMSWordNotFound, "Unable to start Microsoft Word's Spell Checker.")                   \
    X(FilterDlgNoCriteria, "You have not selected any search criteria")                            \
    X(RecordViewExitWarning, "Changes have been made!  Do you wish to save your changes?")

// Each text class pairs a constructor that passes its own table with the members generated from
// the same list. This keeps the enum, the accessors and the table rows in step.
class TwwFilterDialogIntl : public TwwIntlTexts {
public:
    TwwFilterDialogIntl();
    // The enum is unnamed and lives inside the class, so TwwFilterDialogIntl::ixFieldValueLabel
    // (23) and TwwLocateDialogIntl::ixFieldValueLabel (0) do not clash.
    TW_WW_TEXT_MEMBERS(TW_WW_FILTERDIALOG_TEXTS)
};

class TwwLocateDialogIntl : public TwwIntlTexts {
public:
    TwwLocateDialogIntl();
    TW_WW_TEXT_MEMBERS(TW_WW_LOCATEDIALOG_TEXTS)
};

class TwwSearchDialogIntl : public TwwIntlTexts {
public:
    TwwSearchDialogIntl();
    TW_WW_TEXT_MEMBERS(TW_WW_SEARCHDIALOG_TEXTS)
};

class TwwMonthCalendarIntl : public TwwIntlTexts {
public:
    TwwMonthCalendarIntl();
    TW_WW_TEXT_MEMBERS(TW_WW_MONTHCALENDAR_TEXTS)
};

class TwwUserMessagesIntl : public TwwIntlTexts {
public:
    TwwUserMessagesIntl();
    TW_WW_TEXT_MEMBERS(TW_WW_USERMESSAGES_TEXTS)
};

class TwwDBNavigatorIntlHints : public TwwIntlTexts {
public:
    TwwDBNavigatorIntlHints();
    TW_WW_TEXT_MEMBERS(TW_WW_NAVIGATORHINTS_TEXTS)
};

// The navigator's confirmation and its owned hints.
class TwwDBNavigatorIntl : public TwwIntlTexts {
public:
    TwwDBNavigatorIntl();
    // Because this is declared override, the base destructor is virtual, so deleting through a
    // TPersistent pointer also frees FHints.
    ~TwwDBNavigatorIntl() override;
    TW_WW_TEXT_MEMBERS(TW_WW_NAVIGATOR_TEXTS)

    TwwDBNavigatorIntlHints* Hints() const { return FHints.get(); }

private:
    // Created in the constructor and never replaced, since there is no setter, so Hints() returns
    // the same non-null object for the navigator's whole life.
    std::unique_ptr<TwwDBNavigatorIntlHints> FHints;
};

// Options of the ADO datasets: no text, one flag.
class TwwADOIntl : public TPersistent {
public:
    // Publishes on construction, as the text classes do, so its flag is registered even without
    // them.
    TwwADOIntl();

    bool UseLocateWhenFindingValue() const { return FUseLocateWhenFindingValue; }
    void SetUseLocateWhenFindingValue(bool Value) { FUseLocateWhenFindingValue = Value; }

private:
    // The initial value true agrees with Default(true) in PublishIntlTexts; changing one without
    // the other would make a new object's value differ from its published default.
    bool FUseLocateWhenFindingValue = true;
};

// Publishes the text classes; their constructors call it.
void PublishIntlTexts();
