/*
 * Filters the primary dataset locally. Depending on DatasetFilterType, LocalFilter writes a Filter
 * text through wwfilterroutes, installs a record test event, or does both. On the event path it
 * opens the dataset and clears the old event. It then narrows a TwwTable to an index range where a
 * criterion allows one, and hooks DummyForm's FilterRecord to the wrapper classes' OnFilter or to
 * OnFilterRecord. Whether a range is applied is kept in Dialog's RangeApplied, so the next call
 * resets it first.
 */
#include "dataaware/dialogs/wwfilterlocal.h"

#include "dataaware/base/wwqbe.h"
#include "dataaware/base/wwquery.h"
#include "dataaware/base/wwstoredproc.h"
#include "dataaware/base/wwtable.h"
#include "dataaware/dialogs/wwdummyform.h"
#include "dataaware/dialogs/wwfilterdialog.h"
#include "dataaware/dialogs/wwfilterroutes.h"
#include "dataaware/dialogs/wwfiltervalue.h"
#include "dataaware/dialogs/wwfiltervalues.h"
#include "platform/db/field.h"
#include "platform/db/indexdefs.h"
#include "platform/rtl/strings.h"

namespace wwfilterlocal {

// True for the four wrapper classes that have their own OnFilter event; any other dataset uses
// OnFilterRecord.
bool HasOnFilter(TDataSet* DataSet)
{
    return dynamic_cast<TwwTable*>(DataSet) != nullptr ||
           dynamic_cast<TwwQuery*>(DataSet) != nullptr ||
           dynamic_cast<TwwQBE*>(DataSet) != nullptr ||
           dynamic_cast<TwwStoredProc*>(DataSet) != nullptr;
}

// A null dataset is a no-op here.
void ClearFilterEvent(TDataSet* DataSet)
{
    if (auto* Table = dynamic_cast<TwwTable*>(DataSet))
        Table->SetOnFilter(nullptr);
    else if (auto* Query = dynamic_cast<TwwQuery*>(DataSet))
        Query->SetOnFilter(nullptr);
    else if (auto* Qbe = dynamic_cast<TwwQBE*>(DataSet))
        Qbe->SetOnFilter(nullptr);
    else if (auto* Proc = dynamic_cast<TwwStoredProc*>(DataSet))
        Proc->SetOnFilter(nullptr);
    else if (DataSet != nullptr)
        DataSet->SetOnFilterRecord(nullptr);
}

// The closures hold the Form pointer, so Form must outlive the installed event. DataSet must not
// be null, since the last branch dereferences it; LocalFilter returns earlier when it is null.
void InstallFilterEvent(TDataSet* DataSet, TwwDummyForm* Form)
{
    auto Test = [Form](TDataSet* Filtered, bool& Accept) { Form->FilterRecord(Filtered, Accept); };
    if (auto* Table = dynamic_cast<TwwTable*>(DataSet))
        Table->SetOnFilter([Test](TwwTable* T, bool& Accept) { Test(T, Accept); });
    else if (auto* Query = dynamic_cast<TwwQuery*>(DataSet))
        Query->SetOnFilter([Test](TwwQuery* Q, bool& Accept) { Test(Q, Accept); });
    else if (auto* Qbe = dynamic_cast<TwwQBE*>(DataSet))
        Qbe->SetOnFilter([Test](TwwQBE* Q, bool& Accept) { Test(Q, Accept); });
    else if (auto* Proc = dynamic_cast<TwwStoredProc*>(DataSet))
        Proc->SetOnFilter([Test](TwwStoredProc* P, bool& Accept) { Test(P, Accept); });
    else
        DataSet->SetOnFilterRecord(Test);
}

namespace {

bool IsStringIndexField(TField* Field)
{
    return Field != nullptr && wwfiltervalues::IsStringRangeType(Field->DataType());
}

// Applies the range the criterion allows on Table's current index, whose first field is
// IndexField; false when it allows none.
bool RangeFromCriterion(TwwTable* Table, const TwwFieldInfo& Criterion, TField* IndexField,
                        unsigned PadChar)
{
    const int Size = IndexField->Size();
    // A prefix's upper bound is the value passed through PadKeyToSize with the index field's size
    // and PadChar.
    auto Padded = [&](const std::string& Value) {
        return wwfiltervalues::PadKeyToSize(Value, Size, PadChar);
    };
    const bool Textual = IsStringIndexField(IndexField);
    switch (Criterion.MatchType) {
    case fdMatchExact:
        if (Criterion.FilterValue.empty())
            return false;
        Table->SetRange({Variant(Criterion.FilterValue)}, {Variant(Criterion.FilterValue)});
        return true;
    // A prefix range is built only on text index fields.
    case fdMatchStart:
        if (!Textual || Criterion.FilterValue.empty())
            return false;
        Table->SetRange({Variant(Criterion.FilterValue)}, {Variant(Padded(Criterion.FilterValue))});
        return true;
    // Both bounds give SetRange(min, max), only min gives ApplyRangeEnd, and only max gives an
    // open start. The max is padded only for text fields.
    case fdMatchRange: {
        const std::string Max = Textual ? Padded(Criterion.MaxValue) : Criterion.MaxValue;
        if (!Criterion.MinValue.empty() && !Criterion.MaxValue.empty())
            Table->SetRange({Variant(Criterion.MinValue)}, {Variant(Max)});
        else if (!Criterion.MinValue.empty())
            Table->ApplyRangeEnd({Variant(Criterion.MinValue)});
        else if (!Criterion.MaxValue.empty())
            Table->SetRange({}, {Variant(Max)});
        else
            return false;
        return true;
    }
    // fdMatchAny and fdMatchEnd have no index range.
    default:
        return false;
    }
}

} // namespace

// Works only on a TwwTable without MasterSource. An earlier range is reset before fdNone is
// checked, so turning optimization off also removes it.
void ApplyIndexRange(TwwFilterDialog& Dialog)
{
    auto* Table = dynamic_cast<TwwTable*>(Dialog.GetPrimaryDataSet());
    if (Table == nullptr || Table->MasterSource() != nullptr)
        return;
    if (Dialog.RangeApplied()) {
        Table->ResetRange();
        Dialog.SetRangeApplied(false);
    }
    const TwwFilterOptimization Optimization = Dialog.FilterOptimization();
    if (Optimization == fdNone)
        return;
    const TwwValueWords Words = Dialog.FieldOperators()->Words();
    for (const auto& Criterion : Dialog.FieldInfo()) {
        bool IsOr = false;
        // These criteria are skipped because a single index range cannot express them:
        // non-matching ones, value lists joined by the or/and word, and the null word.
        if (Criterion->NonMatching ||
            !FindValueOperator(Criterion->FilterValue, Words, IsOr).empty() ||
            IsNullValueWord(Trim(Criterion->FilterValue), Words))
            continue;
        // The resolved name is stored back into the criterion.
        if (Criterion->FieldName.empty())
            Criterion->FieldName = Dialog.FindFieldByDisplayLabel(Criterion->DisplayLabel);
        if (Criterion->FieldName.empty())
            continue;
        // fdUseActiveIndex keeps the current index and takes only criteria on its first field.
        // Otherwise an index is sought with the criterion's case sensitivity, then the opposite
        // one, and "?" means none.
        if (Optimization == fdUseActiveIndex) {
            const std::string First = GetFirstIndexFieldName(Table);
            if (First.empty() || !SameText(First, Criterion->FieldName))
                continue;
        } else {
            std::string Index =
                FindIndexForFieldsCase(Table, Criterion->FieldName, Criterion->CaseSensitive);
            if (Index == "?")
                Index =
                    FindIndexForFieldsCase(Table, Criterion->FieldName, !Criterion->CaseSensitive);
            if (Index == "?")
                continue;
            // The index stays switched even when no range follows.
            Table->SetIndexName(Index);
        }
        TField* IndexField = Table->FindField(GetFirstIndexFieldName(Table));
        if (IndexField == nullptr)
            continue;
        // Texts compared without case need an index without case, or the range loses the
        // records that differ from the value in case only.
        const TIndexDef* Index = Table->IndexDefs()->FindIndex(Table->IndexName());
        const bool IndexWithoutCase =
            Index != nullptr && Index->Options().Contains(ixCaseInsensitive);
        // Range criteria always count as compared without case.
        const bool WithoutCase = Criterion->MatchType == fdMatchRange || !Criterion->CaseSensitive;
        if (IsStringIndexField(IndexField) && WithoutCase && !IndexWithoutCase)
            continue;
        // The first criterion that gives a range ends the search.
        if (RangeFromCriterion(Table, *Criterion, IndexField, Dialog.UpperRangePadChar())) {
            Dialog.SetRangeApplied(true);
            return;
        }
        // Under fdUseAllIndexes, only one criterion reaches the range step; the other modes try
        // the next criterion.
        if (Optimization == fdUseAllIndexes)
            return;
    }
}

void LocalFilter(TwwFilterDialog& Dialog)
{
    TDataSet* DataSet = Dialog.GetPrimaryDataSet();
    if (DataSet == nullptr)
        return;
    const TwwDatasetFilterType FilterType = Dialog.FilterPropertyOptions()->DatasetFilterType();
    // A false return from the Filter text step stops everything. fdUseFilterProp stops after the
    // text.
    if (FilterType == fdUseFilterProp || FilterType == fdUseBothFilterTypes) {
        if (!wwfilterroutes::ApplyFilterPropertyText(Dialog))
            return;
        if (FilterType == fdUseFilterProp)
            return;
    }
    if (!DataSet->Active())
        DataSet->Open();
    // The old test is removed before the range step and before the no-criteria exit.
    ClearFilterEvent(DataSet);
    ApplyIndexRange(Dialog);
    // With no criteria and fdClearWhenNoCriteria, filtering is turned off and no event is
    // installed.
    if (Dialog.FieldInfo().empty() &&
        Dialog.OnFilterPropertyOptions().Contains(fdClearWhenNoCriteria)) {
        DataSet->SetFiltered(false);
        return;
    }
    Dialog.DummyForm()->SetDataSet(DataSet);
    InstallFilterEvent(DataSet, Dialog.DummyForm());
    // Other datasets are switched from unfiltered to filtered, so the new test applies even when
    // Filtered was already on. Closing is set around the switch.
    if (!HasOnFilter(DataSet)) {
        Dialog.SetClosing(true);
        DataSet->SetFiltered(false);
        DataSet->SetFiltered(true);
        Dialog.SetClosing(false);
    }
}

} // namespace wwfilterlocal
