/*
 * An edit box that searches its data source's dataset while the user types. KeyUp restarts a timer
 * on each search key, so a burst of typing becomes a single search. When the timer fires, or
 * FlushPendingSearch is called directly, PerformSearch hands the text to PerformIncrementalSearch.
 * With ShowMatchText set, it then fills in the rest of the matching value. FLastSearched holds the
 * text searched last and keeps the same text from being searched twice.
 */
#include "dataaware/dialogs/wwincrementalsearch.h"

#include "dataaware/base/wwcontroller.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwpicturemasks.h"
#include "dataaware/base/wwpropbyname.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwsearchdelay.h"
#include "platform/db/datasource.h"
#include "platform/db/dbdataset.h"
#include "platform/db/field.h"
#include "platform/db/indexdefs.h"
#include "platform/db/table.h"
#include "platform/forms/controlcanvas.h"
#include "platform/loop/ttimer.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/input.h"

TwwIncrementalSearch::TwwIncrementalSearch(TComponent* AOwner)
    : TCustomEdit(AOwner), FDataLink(std::make_unique<TDataLink>()),
      FTimer(std::make_unique<TTimer>(nullptr)), FFrame(std::make_unique<TwwEditFrame>(this))
{
    PublishIncrementalSearch();
    // The timer starts disabled. Its enabled state is what SearchPending reports as a waiting
    // search.
    FTimer->SetEnabled(false);
    FTimer->SetInterval(AutomaticSearchDelay);
    FTimer->OnTimer = [this](TObject*) { FlushPendingSearch(); };
}

TwwIncrementalSearch::~TwwIncrementalSearch()
{
    // Unlinks from the controller before the data link drops its data source.
    if (FController != nullptr)
        LinkToController(FController, nullptr, this);
    FDataLink->SetDataSource(nullptr);
}

TDataSource* TwwIncrementalSearch::DataSource() const
{
    return FDataLink->DataSource();
}

void TwwIncrementalSearch::SetDataSource(TDataSource* Value)
{
    FDataSourceRef = Value;
    FDataLink->SetDataSource(Value);
}

void TwwIncrementalSearch::SetFrame(TwwEditFrame* Value)
{
    // Copies the given frame's settings into the edit's own frame; Value itself is not kept.
    FFrame->Assign(Value);
}

void TwwIncrementalSearch::SetController(TwwController* Value)
{
    TwwController* Old = FController;
    LinkToController(FController, Value, this);
    FControllerRef = FController;
    // The controller's frame is copied only when the controller held afterward is non-null and
    // differs from the previous one. Setting the same controller again leaves the frame unchanged.
    if (FController != nullptr && FController != Old) {
        Frame()->Assign(FController->Frame());
        if (HandleAllocated())
            RecreateWnd();
    }
}

bool TwwIncrementalSearch::SearchPending() const
{
    return FTimer->Enabled();
}

void TwwIncrementalSearch::Clear()
{
    TCustomEdit::Clear();
    // Forgetting the last search lets the same text be searched again after clearing.
    FLastSearched.clear();
}

void TwwIncrementalSearch::KeyUp(Word& Key, TShiftState Shift)
{
    TCustomEdit::KeyUp(Key, Shift);
    // A key that leaves the text as it was last searched, or that is not a search key, starts
    // nothing.
    if (Text() == FLastSearched || !IsSearchKey(Key))
        return;
    if (FShowMatchText && (Key == VK_BACK || Key == VK_DELETE)) {
        // Only shortens the text; an emptied narrowed table shows all its records again.
        auto* Table = dynamic_cast<TwwTable*>(FDataLink->DataSet());
        if (Table != nullptr && Table->NarrowSearch() && Text().empty())
            Table->ResetRange();
        return;
    }
    // Disabling and then re-enabling the timer restarts its wait, so each key pushes the search
    // back again.
    FTimer->SetEnabled(false);
    if (DataSource() == nullptr) {
        MessageDlg("DataSource not defined - object " + Name(), mtWarning, {mbOK}, 0);
        return;
    }
    TDataSet* DataSet = DataSource()->DataSet();
    if (DataSet == nullptr) {
        MessageDlg("Dataset not defined for DataSource", mtWarning, {mbOK}, 0);
        return;
    }
    FTimer->SetInterval(SearchInterval(FSearchDelay, DataSet, FTimer->Interval()));
    FTimer->SetEnabled(true);
}

void TwwIncrementalSearch::KeyPress(char& Key)
{
    TCustomEdit::KeyPress(Key);
    // A key the base class set to 0 is left alone.
    if (Key == 0)
        return;
    // An explicit mask takes precedence. The field's mask is looked up only when no mask is set
    // and PictureMaskFromField is on.
    if (!FPictureMask.empty()) {
        wwcommon::HandlePictureMaskKey(this, FPictureMask, FPictureMaskAutoFill, Key);
        return;
    }
    TDataSet* DataSet = FDataLink->DataSet();
    if (!FPictureMaskFromField || DataSet == nullptr)
        return;
    bool AutoFill = true, Second = true;
    std::string Mask;
    wwcommon::LookupPictureMask(DataSet, GetSearchFieldName(), false, AutoFill, Second, Mask);
    if (!Mask.empty())
        wwcommon::HandlePictureMaskKey(this, Mask, AutoFill, Key);
}

void TwwIncrementalSearch::FlushPendingSearch()
{
    if (!FTimer->Enabled())
        return;
    // Stopping the timer first means a direct call and a later timer tick do not both search.
    FTimer->SetEnabled(false);
    // Typed is read before PerformSearch, which may replace the text with the matched value.
    // FLastSearched therefore records what the user typed.
    const std::string Typed = Text();
    if (Typed == FLastSearched)
        return;
    PerformSearch();
    FLastSearched = Typed;
}

void TwwIncrementalSearch::DoPerformCustomSearch(const std::string& Field, const std::string& Value,
                                                 bool& Found, bool PerformLookup)
{
    TDataSet* DataSet = FDataLink->DataSet();
    if (OnPerformCustomSearch && DataSet != nullptr)
        OnPerformCustomSearch(this, DataSet, Field, Value, PerformLookup, Found);
}

void TwwIncrementalSearch::PerformSearch()
{
    TDataSet* DataSet = FDataLink->DataSet();
    // With a custom search handler, the search runs even on an inactive dataset; without one, it
    // needs an active dataset.
    if (DataSet == nullptr || (!DataSet->Active() && !OnPerformCustomSearch))
        return;
    TwwIncrementalSearchRequest Request;
    Request.DataSet = DataSet;
    Request.Text = Text();
    Request.SearchField = FSearchField;
    Request.CaseSensitivity = FCaseSensitivity;
    if (OnPerformCustomSearch)
        Request.CustomSearch = [this](const std::string& Field, const std::string& Value,
                                      bool& Found) {
            // Searches started here always pass PerformLookup as false to the handler.
            DoPerformCustomSearch(Field, Value, Found, false);
        };
    const TwwIncrementalSearchResult Result = PerformIncrementalSearch(Request);
    // When no search took place, OnAfterSearch is not called.
    if (!Result.Searched)
        return;
    if (OnAfterSearch)
        OnAfterSearch(this, Result.Found);
    if (FShowMatchText && Result.Found && Result.MatchField != nullptr) {
        const std::string Typed = Request.Text;
        const std::string Value = Result.MatchField->AsString();
        SetText(Value);
        // Selects the part the match adds beyond the typed text. Typed "ab" matching "abcde"
        // selects 3 characters starting at 2.
        SetSelStart(static_cast<int>(Typed.size()));
        SetSelLength(
            static_cast<int>(Value.size() > Typed.size() ? Value.size() - Typed.size() : 0));
    }
}

std::string TwwIncrementalSearch::GetSearchFieldName() const
{
    TDataSet* DataSet = FDataLink->DataSet();
    if (DataSet == nullptr || !DataSet->Active())
        return {};
    const auto FirstField = [DataSet] {
        return DataSet->FieldCount() > 0 ? DataSet->Fields()->Fields(0)->FieldName()
                                         : std::string();
    };
    // For a TTable, the first index field takes precedence over SearchField. Other datasets use
    // SearchField first.
    if (auto* Table = dynamic_cast<TTable*>(DataSet)) {
        if (Table->IndexFieldCount() > 0)
            return Table->IndexFields(0)->FieldName();
        return !FSearchField.empty() ? FSearchField : FirstField();
    }
    if (!FSearchField.empty())
        return FSearchField;
    // For non-BDE datasets, the index is read through the IndexDefs and IndexName properties by
    // name. The field is the first one in the index's list, so "A;B" gives "A".
    if (dynamic_cast<TBDEDataSet*>(DataSet) == nullptr) {
        auto* Defs = dynamic_cast<TIndexDefs*>(wwpropbyname::ReadObjectProp(DataSet, "IndexDefs"));
        const std::string IndexName = wwpropbyname::ReadStringProp(DataSet, "IndexName");
        if (Defs != nullptr && !IndexName.empty())
            if (TIndexDef* Def = Defs->Find(IndexName))
                return Def->Fields().substr(0, Def->Fields().find(';'));
    }
    // Falls back to the first field, or to empty text when the dataset has no fields.
    return FirstField();
}
