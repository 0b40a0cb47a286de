/*
 * Performs one search of a search box and reports whether it ran, whether it found a record and
 * which field completes the typed text. PerformIncrementalSearch chooses a path by the kind of
 * dataset: a custom callback when one is set; for a TTable, a prefix scan, a dBASE
 * expression-index key search, or an index nearest search; for any other dataset, Locate or a
 * prefix scan. The helpers above it pick the field and build the Locate options. Case follows the
 * request's setting, and under auto-detect it follows the current index.
 */
#include "dataaware/dialogs/wwincrementalsearcher.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwdatasetpart.h"
#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwhourglass.h"
#include "dataaware/base/wwindexsearch.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwlocate.h"
#include "dataaware/base/wwpropbyname.h"
#include "dataaware/base/wwquery.h"
#include "dataaware/base/wwstr.h"
#include "platform/db/dbdataset.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/indexdefs.h"
#include "platform/db/table.h"
#include "platform/rtl/strings.h"

namespace {

std::string FirstPart(const std::string& Names)
{
    // When there is no ';', find gives npos and substr keeps the whole string, so "Name;City"
    // gives "Name" and "Name" stays "Name".
    return Names.substr(0, Names.find(';'));
}

TField* FirstField(TDataSet* DataSet)
{
    // A dataset with no fields gives nullptr rather than an index error.
    return DataSet->FieldCount() > 0 ? DataSet->Fields()->Fields(0) : nullptr;
}

std::string OrFirstField(const std::string& Name, TDataSet* DataSet)
{
    // An explicit name wins even if no such field exists; otherwise the first field's name, or
    // empty when the dataset has no fields.
    if (!Name.empty())
        return Name;
    TField* First = FirstField(DataSet);
    return First != nullptr ? First->FieldName() : std::string();
}

bool Sequential(TDataSet* DataSet, const std::string& Text, const std::string& Field,
                bool CaseSensitive)
{
    // A prefix match from the start of the field's value, so "smi" matches "Smith".
    return MatchOrLocateFieldValue(DataSet, Text, Field, mtPartialMatchStart, CaseSensitive);
}

TLocateOptions StartOptions(bool CaseInsensitive)
{
    // loPartialKey makes Locate match the text as a prefix of the field value.
    TLocateOptions Options{loPartialKey};
    if (CaseInsensitive)
        Options.Include(loCaseInsensitive);
    return Options;
}

// A library query: the index it maps the field to decides Locate's case; a live query with a
// master, a field without index, or a Locate that fails searches record by record.
bool SearchQuery(TDataSet* DataSet, const std::string& Text, const std::string& Field)
{
    auto* Query = dynamic_cast<TwwQuery*>(DataSet);
    // A live, modifiable query with a master source never reaches the engine's Locate.
    if (Query != nullptr && Query->RequestLive() && Query->CanModify() &&
        wwcommon::ReadMasterSourceProperty(Query) != nullptr)
        return Sequential(DataSet, Text, Field, false);
    try {
        TwwHourGlass HourGlass;
        // The field's index mapping is tried twice, each with its own Locate case: the false check
        // pairs with a case-insensitive Locate, the true check with a case-sensitive one.
        if (FieldsMapToIndex(DataSet, Field, false))
            return DataSet->Locate(Field, Variant(Text), StartOptions(true));
        if (FieldsMapToIndex(DataSet, Field, true))
            return DataSet->Locate(Field, Variant(Text), StartOptions(false));
    } catch (const Exception&) {
        // The engine could not locate: read the records instead.
    }
    // Reached when neither mapping holds or Locate threw; this scan is always case-insensitive.
    return Sequential(DataSet, Text, Field, false);
}

bool IsDBaseTable(TTable* Table)
{
    const std::string& Name = Table->TableName();
    // Either the table type or a ".DBF" name ending, compared ignoring case, marks dBASE; a name
    // under four characters relies on the type alone.
    return Table->TableType() == ttDBase ||
           (Name.size() >= 4 && SameText(Name.substr(Name.size() - 4), ".DBF"));
}

// The first field an index expression names (its tokens upper-cased), or nil.
TField* FirstExpressionField(TTable* Table, const std::string& Expression)
{
    static const wwstr::TCharSet Delimiters("()*+-/");
    const std::string Text = UpperCase(Expression);
    int Position = 1;
    std::string Token;
    // Position is 1-based; the loop stops when ScanToken moves it to 0 or past the end.
    while (Position > 0 && Position <= static_cast<int>(Text.size())) {
        const int Before = Position;
        wwstr::ScanToken(Text, Position, wwstr::stSkipBlanks, Token, Delimiters);
        // An empty token or a position that did not move ends the loop, so it cannot spin forever
        // on text the scanner will not consume.
        if (Token.empty() || Position == Before)
            break;
        if (TField* Field = Table->FindField(Token))
            return Field;
    }
    return nullptr;
}

// A dBASE table ordered by an expression index: the field the expression starts with takes the
// text as its key. Searched false: the text does not fit the field (nothing to report).
bool SearchExpressionIndex(TTable* Table, const std::string& Text, const std::string& SearchField,
                           TwwIncrementalSearchResult& Result)
{
    // False means "not handled here", and the caller goes on to the other table paths.
    if (!IsDBaseTable(Table) || Table->IndexName().empty())
        return false;
    TIndexDef* Index = Table->IndexDefs()->Find(Table->IndexName());
    if (Index == nullptr || !Index->Options().Contains(ixExpression))
        return false;
    TField* Field = !SearchField.empty() ? Table->FindField(SearchField)
                                         : FirstExpressionField(Table, Index->Expression());
    if (Field == nullptr)
        return false;
    Result.MatchField = Field;
    // Text that does not fit the field returns true with Searched still false: handled, so the
    // caller stops, but nothing is reported.
    if (!wwcommon::IsValidTextForField(Field, Text))
        return true;
    Result.Searched = true;
    // A key search: the key buffer gets the text in the chosen field, and GotoNearest moves to the
    // closest record.
    Table->SetKey();
    Field->SetAsString(Text);
    Table->GotoNearest();
    // Found is a case-insensitive prefix test on the record reached: for text "smi" and value
    // "Smith", "SMITH" starts with "SMI".
    Result.Found = UpperCase(Field->AsString()).rfind(UpperCase(Text), 0) == 0;
    return true;
}

} // namespace

TwwIncrementalSearchResult PerformIncrementalSearch(const TwwIncrementalSearchRequest& Request)
{
    TwwIncrementalSearchResult Result;
    TDataSet* DataSet = Request.DataSet;
    // A null dataset returns the default result with Searched false; an inactive one goes on only
    // when a custom search is set.
    if (DataSet == nullptr || (!DataSet->Active() && !Request.CustomSearch))
        return Result;
    const std::string& Text = Request.Text;
    const TwwSearchCaseSensitivity Case = Request.CaseSensitivity;
    std::string F = Request.SearchField;
    bool IndexCaseRule = false;

    const bool Engine = dynamic_cast<TBDEDataSet*>(DataSet) != nullptr;
    if (!Engine) {
        // Only non-engine datasets treat empty text this way; engine datasets go on and search for
        // it.
        if (Text.empty()) {
            DataSet->First();
            return Result;
        }
        auto* Defs = dynamic_cast<TIndexDefs*>(wwpropbyname::ReadObjectProp(DataSet, "IndexDefs"));
        const std::string IndexName = wwpropbyname::ReadStringProp(DataSet, "IndexName");
        if (Defs != nullptr && !IndexName.empty())
            if (TIndexDef* Def = Defs->Find(IndexName)) {
                // IndexCaseRule is true when the current index is not case-insensitive, and an
                // empty field defaults to the index's first field.
                IndexCaseRule = !Def->Options().Contains(ixCaseInsensitive);
                if (F.empty())
                    F = FirstPart(Def->Fields());
            }
    }
    // With auto-detect and a case-sensitive index, CaseSensitive is true but ChosenCase is false;
    // ChosenCase is true only for an explicit wwcsCaseSensitive.
    const bool CaseSensitive =
        Case == wwcsCaseSensitive || (IndexCaseRule && Case != wwcsCaseInsensitive);
    const bool ChosenCase = Case != wwcsAutoDetect && CaseSensitive;
    // From here every return reports Searched true, even with nothing found.
    Result.Searched = true;

    if (Request.CustomSearch) {
        // The custom search ignores the index-derived field and uses the request's field or the
        // first field.
        F = OrFirstField(Request.SearchField, DataSet);
        std::string Value = Text;
        // Text longer than a string field is cut to its size: a field of size 10 gets the first 10
        // characters of a 12-character text.
        if (auto* StringField = dynamic_cast<TStringField*>(DataSet->FindField(F)))
            if (StringField->Size() > 0 &&
                static_cast<std::size_t>(StringField->Size()) < Value.size())
                Value.resize(static_cast<std::size_t>(StringField->Size()));
        Request.CustomSearch(F, Value, Result.Found);
        Result.MatchField = DataSet->FindField(F);
        return Result;
    }

    if (auto* Table = dynamic_cast<TTable*>(DataSet)) {
        const bool QueryText = wwcommon::TableUsesQueryText(Table);
        // Index definitions are refreshed before use, except on a table that uses query text.
        if (!QueryText && !Table->IndexDefs()->Updated())
            Table->IndexDefs()->Update();
        if (Table->IndexFieldCount() == 0 && QueryText) {
            F = OrFirstField(Request.SearchField, DataSet);
            Result.Found = Sequential(DataSet, Text, F, ChosenCase);
            Result.MatchField = DataSet->FindField(F);
            return Result;
        }
        TwwIncrementalSearchResult ByExpression;
        if (SearchExpressionIndex(Table, Text, Request.SearchField, ByExpression))
            return ByExpression;
        // The last index field whose name matches the search field sets Position; it stays 0 when
        // none matches or no search field is given.
        int Position = 0;
        if (!Request.SearchField.empty())
            for (int I = 0; I < Table->IndexFieldCount(); ++I)
                if (SameText(Table->IndexFields(I)->FieldName(), Request.SearchField))
                    Position = I;
        // An explicit case setting or an unindexed table scans with CaseSensitive; only
        // auto-detect on an indexed table uses the index nearest search.
        if (Table->IndexFieldCount() == 0 || Case != wwcsAutoDetect) {
            F = OrFirstField(Request.SearchField, DataSet);
            Result.Found = Sequential(DataSet, Text, F, CaseSensitive);
            Result.MatchField = DataSet->FindField(F);
        } else {
            Result.Found = wwcommon::IndexNearestSearch(Table, Text, Position);
            // With no field named anywhere, the index's first field completes the text.
            Result.MatchField = !F.empty() ? DataSet->FindField(F) : Table->IndexFields(0);
        }
        return Result;
    }

    // Other datasets search a field by name.
    if (F.empty()) {
        // IndexFieldNames is read by property name, so any dataset that publishes it gets its
        // first named field.
        const std::string Names = wwpropbyname::ReadStringProp(DataSet, "IndexFieldNames");
        F = !Names.empty() ? FirstPart(Names) : OrFirstField("", DataSet);
    }
    TField* Field = DataSet->FindField(F);
    Result.MatchField = Field;
    // Empty or unfitting text leaves the dataset where it is, with Searched true and Found false.
    if (!wwcommon::IsNonEmptyValidTextForField(Field, Text))
        return Result;
    const bool UseLocate = DefaultIntl()->UseLocateMethodForSearch();
    if (UseLocate && wwcommon::InheritsFromClassName(DataSet, "TwwQuery")) {
        Result.Found = SearchQuery(DataSet, Text, F);
    } else if (UseLocate) {
        TwwHourGlass HourGlass;
        // On engine datasets, auto-detect always locates case-insensitively; elsewhere the derived
        // CaseSensitive, the index rule included, decides.
        const bool CaseInsensitive =
            Engine ? Case == wwcsAutoDetect || !CaseSensitive : !CaseSensitive;
        Result.Found = DataSet->Locate(F, Variant(Text), StartOptions(CaseInsensitive));
    } else {
        Result.Found = Sequential(DataSet, Text, F, ChosenCase);
    }
    return Result;
}
