// dataaware/base/wwstoredproc.cpp: the library's stored procedure wired to its shared part.
#include "dataaware/base/wwstoredproc.h"

#include "platform/rtl/classregistry.h"
#include "platform/rtl/properties.h"

namespace {

void PublishwwStoredProc()
{
    // A static local is initialized once, so no matter how many procedures are built, the types
    // and the class are registered and the properties published only once.
    static const bool Done = [] {
        RegisterWwTypes();
        using T = TwwStoredProc;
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

// The part receives three callbacks: whether OnFilter is assigned, a call to it with this
// procedure and Accept, and a call to OnFilterEscape when one is set.
TwwStoredProc::TwwStoredProc(TComponent* AOwner)
    : TStoredProc(AOwner), FPart(
                               this, [this] { return static_cast<bool>(FOnFilter); },
                               [this](bool& Accept) { FOnFilter(this, Accept); },
                               [this] {
                                   if (OnFilterEscape)
                                       OnFilterEscape(this);
                               },
                               rfkPlain)
{
    PublishwwStoredProc();
}

TwwStoredProc::~TwwStoredProc()
{
    // Destroying comes before the lookup tables are freed and the cursor is closed.
    Destroying();
    FPart.FreeLookupTables();
    try {
        Close();
    } catch (...) {
        // A destructor does not raise; the cursor goes with the procedure regardless.
    }
}

void TwwStoredProc::SetOnFilter(TwwStoredProcFilterEvent Value)
{
    FOnFilter = std::move(Value);
    // Assigning a handler lets the part react, passing it the live-query warning text.
    FPart.OnFilterChanged(SLiveQueryFilterWarning);
}

bool TwwStoredProc::IsSequenced()
{
    // While OnFilter is assigned, the procedure never reports itself as sequenced.
    return FOnFilter ? false : TStoredProc::IsSequenced();
}

void TwwStoredProc::CloseCursor()
{
    // The lookup tables are freed before the cursor closes, and the filter state's handle is
    // zeroed afterwards.
    FPart.FreeLookupTables();
    TStoredProc::CloseCursor();
    FPart.FilterState().Handle = 0;
}

void TwwStoredProc::DoAfterOpen()
{
    TStoredProc::DoAfterOpen();
    // The record callback is installed only when a filter is present at open time.
    if (FOnFilter)
        FPart.InstallRecordCallback();
}

void TwwStoredProc::DoBeforePost()
{
    TStoredProc::DoBeforePost();
    // The part's check runs after the base step, with OnInvalidValue passed to it.
    FPart.ValidateBeforePost(OnInvalidValue);
}

void TwwStoredProc::DoOnCalcFields()
{
    // Lookup fields are calculated before the base call, so their values are already set when it
    // runs.
    FPart.CalculateLookupFields();
    TStoredProc::DoOnCalcFields();
}

int TwwStoredProc::GetNextRecords()
{
    int Result = TStoredProc::GetNextRecords();
    // The hourglass is restored after the base fetch has finished.
    FPart.RestoreHourGlass();
    return Result;
}

void TwwStoredProc::DataEvent(TDataEvent Event, std::intptr_t Info)
{
    TStoredProc::DataEvent(Event, Info);
    // As in GetNextRecords, the hourglass is restored after every data event.
    FPart.RestoreHourGlass();
}
