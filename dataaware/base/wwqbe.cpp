// dataaware/base/wwqbe.cpp: the query-by-example dataset: its text with the parameters filled
// in, run by the engine, its errors reported through OnError, password errors asked again.
#include "dataaware/base/wwqbe.h"

#include "dataaware/base/wwfilterhelpers.h"
#include "dataaware/base/wwqbeanswer.h"
#include "dataaware/base/wwstatement.h"
#include "platform/db/session.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/strings.h"

using namespace wwcommon;

namespace {

// The function-local static runs the lambda on the first construction only, registering the types,
// the property table and the class once; later calls just read Done.
void PublishwwQBE()
{
    static const bool Done = [] {
        RegisterWwTypes();
        using T = TwwQBE;
        TPublished<T>()
            .Property("ControlType", &T::ControlType, &T::SetControlType)
            .Property("LookupFields", &T::LookupFields, &T::SetLookupFields)
            .Property("LookupLinks", &T::LookupLinks, &T::SetLookupLinks)
            .Property("QBE", &T::QBE, &T::SetQBE)
            .Property("AnswerTable", &T::AnswerTable, &T::SetAnswerTable)
            .Default("")
            .Property("AuxiliaryTables", &T::AuxiliaryTables, &T::SetAuxiliaryTables)
            .Default(true)
            .Property("BlankAsZero", &T::BlankAsZero, &T::SetBlankAsZero)
            .Default(true)
            .Property("PictureMasks", &T::PictureMasks, &T::SetPictureMasks)
            .Property("UpdateObject", &T::UpdateObject, &T::SetUpdateObject)
            .Property("OnFilter", &T::OnFilter, &T::SetOnFilter)
            .Field("OnFilterEscape", &T::OnFilterEscape)
            .Property("OnFilterOptions", &T::OnFilterOptions, &T::SetOnFilterOptions)
            .Default(TwwOnFilterOptions{ofoEnabled, ofoShowHourGlass})
            .Field("OnInvalidValue", &T::OnInvalidValue)
            .Field("OnError", &T::OnError);
        RegisterClass<T>();
        return true;
    }();
    (void)Done;
}

// Only ASCII letters, digits, '_' and '#' continue a parameter name after '~'; any other character
// ends it.
bool IsParamNameChar(char C)
{
    return C == '#' || C == '_' || (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') ||
           (C >= 'A' && C <= 'Z');
}

} // namespace

std::string SubstituteQBEParams(const std::string& Line, const std::vector<std::string>& Names,
                                const std::vector<std::string>& Values)
{
    if (Line.find('~') == std::string::npos)
        return Line;
    std::string Result = Line;
    const std::size_t Count = std::min(Names.size(), Values.size());
    // Names go from the last to the first, so a later name that extends an earlier one, as 'ab'
    // after 'a', is replaced before '~a' can match its prefix. Pairs beyond the shorter list are
    // ignored.
    for (std::size_t I = Count; I-- > 0;) {
        const std::string Placeholder = "~" + Names[I];
        std::string Value;
        dbAnsiToNative(Values[I], Value, 255);
        std::size_t At = 0;
        // The search ignores case by upper-casing the whole text on each pass. At then moves past
        // the inserted value, so a value containing the placeholder is not replaced again.
        while ((At = AnsiUpperCase(Result).find(AnsiUpperCase(Placeholder), At)) !=
               std::string::npos) {
            Result.replace(At, Placeholder.size(), Value);
            At += Value.size();
        }
    }
    // Any '~' still left, an unknown name or a bare tilde, is dropped with the name characters
    // after it and becomes one blank. For example, 'x ~zz y' becomes 'x   y'.
    std::string Cleaned;
    for (std::size_t I = 0; I < Result.size(); ++I) {
        if (Result[I] != '~') {
            Cleaned += Result[I];
            continue;
        }
        while (I + 1 < Result.size() && IsParamNameChar(Result[I + 1]))
            ++I;
        Cleaned += ' ';
    }
    return Cleaned;
}

// The part's callbacks read FOnFilter and OnFilterEscape through this when called, so handlers set
// later are the ones used.
TwwQBE::TwwQBE(TComponent* AOwner)
    : TDBDataSet(AOwner), FPart(
                              this, [this] { return static_cast<bool>(FOnFilter); },
                              [this](bool& Accept) { FOnFilter(this, Accept); },
                              [this] {
                                  if (OnFilterEscape)
                                      OnFilterEscape(this);
                              }),
      FQBE(std::make_unique<TStringList>())
{
    PublishwwQBE();
}

TwwQBE::~TwwQBE()
{
    Destroying();
    FPart.FreeLookupTables();
    try {
        Close();
    } catch (...) {
        // A destructor does not raise; the cursor goes with the dataset regardless.
    }
}

void TwwQBE::SetQBE(TStrings* Value)
{
    FQBE->Assign(Value);
    // A closed dataset picks up new text at its next Open; an open one must be reopened.
    if (Active()) {
        Close();
        Open();
    }
}

void TwwQBE::SetOnFilter(TwwQBEFilterEvent Value)
{
    FOnFilter = std::move(Value);
    FPart.OnFilterChanged("Local Filtering is not supported on this QBE.");
}

bool TwwQBE::IsSequenced()
{
    // With an OnFilter handler the dataset never reports itself sequenced; without one the base
    // class decides.
    return FOnFilter ? false : TDBDataSet::IsSequenced();
}

int TwwQBE::ExecuteQBE(std::unique_ptr<TEngineCursor>& Cursor)
{
    TStringList Lines;
    for (int I = 0; I < FQBE->Count(); ++I)
        Lines.Add(SubstituteQBEParams(FQBE->Get(I), ParamNames, ParamValues));
    TwwStatementOptions Options;
    Options.Language = qrylangQBE;
    Options.AuxiliaryTables = FAuxiliaryTables;
    Options.BlanksAsZero = FBlankAsZero;
    DBIResult Result =
        ExecuteQueryText(DBHandle(), JoinLinesToCString(&Lines, false), Options, Cursor);
    // The code is returned whether or not OnError is set; OnError only hears nonzero codes.
    if (Result != DBIERR_NONE && OnError)
        OnError(this, Result);
    return Result;
}

std::unique_ptr<TEngineCursor> TwwQBE::RunQBE()
{
    // The loop repeats only after a password code, and only when the session obtains a password.
    // An EDatabaseError, any other engine code, or a run without a cursor returns nil. Only the
    // last case sets FNoAnswer, which OpenCursor reads.
    for (;;) {
        std::unique_ptr<TEngineCursor> Cursor;
        int Result = DBIERR_NONE;
        try {
            Result = ExecuteQBE(Cursor);
        } catch (const EDatabaseError&) {
            return nullptr;
        }
        if (IsPasswordResult(Result)) {
            if (!Session->GetPassword())
                return nullptr;
            continue;
        }
        if (Result != DBIERR_NONE)
            return nullptr;
        if (Cursor == nullptr) {
            FNoAnswer = true;
            return nullptr;
        }
        PrepareQBEAnswerTable(this, nullptr, FAnswerTable);
        return Cursor;
    }
}

std::unique_ptr<TEngineCursor> TwwQBE::CreateHandle()
{
    // A handle made by OpenCursor is handed over once: clearing the flag makes the next call run
    // the text again. A text whose first line is empty falls back to the base dataset's handle.
    if (FHandlePrepared) {
        FHandlePrepared = false;
        return std::move(FPreparedHandle);
    }
    if (FQBE->Count() > 0 && !FQBE->Get(0).empty())
        return RunQBE();
    return TDBDataSet::CreateHandle();
}

void TwwQBE::OpenCursor(bool InfoQuery)
{
    SetDBFlag(true);
    FNoAnswer = false;
    // The handle is made here so that FNoAnswer can be checked before the base open. CreateHandle
    // then returns this prepared handle instead of running the text a second time.
    FPreparedHandle = CreateHandle();
    FHandlePrepared = true;
    // A text without an answer (an insert or a delete) leaves nothing to show: the dataset
    // stays closed, silently.
    if (FNoAnswer) {
        FHandlePrepared = false;
        Abort();
    }
    TDBDataSet::OpenCursor(InfoQuery);
}

void TwwQBE::CloseCursor()
{
    FPart.FreeLookupTables();
    TDBDataSet::CloseCursor();
    // After the base close the filter handle is zeroed, and a prepared handle not yet taken is
    // released, so the next open starts clean.
    FPart.FilterState().Handle = 0;
    FPreparedHandle.reset();
    FHandlePrepared = false;
}

void TwwQBE::DoAfterOpen()
{
    TDBDataSet::DoAfterOpen();
    if (FOnFilter)
        FPart.InstallRecordCallback();
}

void TwwQBE::DoOnCalcFields()
{
    FPart.CalculateLookupFields();
    TDBDataSet::DoOnCalcFields();
}

int TwwQBE::GetNextRecords()
{
    int Result = TDBDataSet::GetNextRecords();
    // RestoreHourGlass runs after the base work of every fetch and every data event.
    FPart.RestoreHourGlass();
    return Result;
}

void TwwQBE::DataEvent(TDataEvent Event, std::intptr_t Info)
{
    TDBDataSet::DataEvent(Event, Info);
    FPart.RestoreHourGlass();
}
