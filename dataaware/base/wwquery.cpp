// dataaware/base/wwquery.cpp: the library's query wired to its shared part.
#include "dataaware/base/wwquery.h"

#include "dataaware/base/wwqbeanswer.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

using namespace wwcommon;

namespace {

// Built once, on the first construction. ValidateWithMask defaults to true, and OnFilterOptions
// defaults to enabled with the hourglass shown.
void PublishwwQuery()
{
    static const bool Done = [] {
        RegisterWwTypes();
        using T = TwwQuery;
        TPublished<T>()
            .Property("ControlType", &T::ControlType, &T::SetControlType)
            .Property("LookupFields", &T::LookupFields, &T::SetLookupFields)
            .Property("LookupLinks", &T::LookupLinks, &T::SetLookupLinks)
            .Property("PictureMasks", &T::PictureMasks, &T::SetPictureMasks)
            .Property("ValidateWithMask", &T::ValidateWithMask, &T::SetValidateWithMask)
            .Default(true)
            .Property("OnFilter", &T::OnFilter, &T::SetOnFilter)
            .Field("OnFilterEscape", &T::OnFilterEscape)
            .Property("OnFilterOptions", &T::OnFilterOptions, &T::SetOnFilterOptions)
            .Default(TwwOnFilterOptions{ofoEnabled, ofoShowHourGlass})
            .Field("OnInvalidValue", &T::OnInvalidValue);
        RegisterClass<T>();
        return true;
    }();
    (void)Done;
}

} // namespace

// The part reads FOnFilter and OnFilterEscape through this when it calls them, so handlers
// assigned after construction are used.
TwwQuery::TwwQuery(TComponent* AOwner)
    : TQuery(AOwner), FPart(
                          this, [this] { return static_cast<bool>(FOnFilter); },
                          [this](bool& Accept) { FOnFilter(this, Accept); },
                          [this] {
                              if (OnFilterEscape)
                                  OnFilterEscape(this);
                          })
{
    PublishwwQuery();
}

TwwQuery::~TwwQuery()
{
    // Lookup tables are freed before Close. Close's exceptions are swallowed so the destructor
    // always finishes.
    Destroying();
    FPart.FreeLookupTables();
    try {
        Close();
    } catch (...) {
        // A destructor does not raise; the cursor goes with the query regardless.
    }
}

void TwwQuery::SetOnFilter(TwwQueryFilterEvent Value)
{
    FOnFilter = std::move(Value);
    FPart.OnFilterChanged(SLiveQueryFilterWarning);
}

bool TwwQuery::IsSequenced()
{
    return FOnFilter ? false : TQuery::IsSequenced();
}

void TwwQuery::OpenCursor(bool InfoQuery)
{
    // The answer table is prepared after the base open, without a statement, and its result is
    // ignored. An empty AnswerTable makes this do nothing.
    TQuery::OpenCursor(InfoQuery);
    PrepareQBEAnswerTable(this, nullptr, AnswerTable);
}

void TwwQuery::CloseCursor()
{
    FPart.FreeLookupTables();
    TQuery::CloseCursor();
    // The filter handle is zeroed only after the base close has run.
    FPart.FilterState().Handle = 0;
}

void TwwQuery::DoAfterOpen()
{
    TQuery::DoAfterOpen();
    if (FOnFilter)
        FPart.InstallRecordCallback();
}

void TwwQuery::DoBeforePost()
{
    TQuery::DoBeforePost();
    // The picture-mask check runs after the base BeforePost, so OnInvalidValue sees the record as
    // the base handlers left it.
    FPart.ValidateBeforePost(OnInvalidValue);
}

void TwwQuery::DoOnCalcFields()
{
    FPart.CalculateLookupFields();
    TQuery::DoOnCalcFields();
}

int TwwQuery::GetNextRecords()
{
    int Result = TQuery::GetNextRecords();
    // The hourglass is restored once the base fetch is done, as it is after each data event.
    FPart.RestoreHourGlass();
    return Result;
}

void TwwQuery::DataEvent(TDataEvent Event, std::intptr_t Info)
{
    TQuery::DataEvent(Event, Info);
    FPart.RestoreHourGlass();
}
