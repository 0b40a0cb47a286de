// platform/db/storedproc.cpp: TStoredProc over the procedures' table.
#include "platform/db/storedproc.h"

#include "platform/db/field.h"
#include "platform/db/procedures.h"
#include "platform/db/sqldates.h"
#include "platform/db/sqltext.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/format.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/reader.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/writer.h"

namespace {

void PublishStoredProc()
{
    // The lambda runs only on the first construction, so the properties and the class are
    // registered once however many instances are made.
    static const bool Done = [] {
        using S = TStoredProc;
        TPublished<S>()
            // Streamed as ParamData.
            .Property("Params", &S::Params, &S::SetParams)
            .Stored(false)
            .Property("StoredProcName", &S::StoredProcName, &S::SetStoredProcName);
        RegisterClass<S>();
        return true;
    }();
    (void)Done;
}

} // namespace

TStoredProc::TStoredProc(TComponent* AOwner) : TResultDataSet(AOwner)
{
    PublishStoredProc();
}

TStoredProc::~TStoredProc()
{
    Destroying();
    try {
        Close();
        SetPrepared(false);
    } catch (...) {
        // A destructor does not raise.
    }
}

void TStoredProc::SetStoredProcName(const std::string& Value)
{
    // Setting the same name returns before CheckInactive, so an open dataset accepts its own name
    // without raising.
    if (Value == FStoredProcName)
        return;
    CheckInactive();
    // The prepared text and parameter names belong to the old procedure, so they are dropped
    // before the name changes.
    SetPrepared(false);
    FStoredProcName = Value;
    NotifyEvent(dePropertyChange, 0);
}

void TStoredProc::CheckPreparable() const
{
    if (Trim(FStoredProcName).empty())
        DatabaseError(DBConsts::SNoStoredProcName, this);
}

void TStoredProc::PrepareStatement()
{
    // An empty result means the database has no procedure of that name, which raises
    // EDBEngineError rather than EDatabaseError.
    std::optional<std::string> SQL = ReadStoredProc(*DBHandle(), FStoredProcName);
    if (!SQL.has_value())
        throw EDBEngineError(DBIERR_NOSUCHTABLE,
                             Format(DBConsts::SStoredProcNotFound, FStoredProcName));
    TParsedSQL Parsed = ParseSQLParams(*SQL);
    FText = Parsed.Text;
    FParamNames = Parsed.Names;
    // Output parameters are the caller's: the text names only the input ones.
    TParams Outputs;
    // Output and result parameters are copied aside because Rebuild keeps only the names found in
    // the text; those still missing are added back after them. Example: text ":A and :B" with
    // caller parameters A (input) and R (result) gives A, B, then R.
    for (int I = 0; I < Params()->Count(); ++I)
        if (Params()->Items(I)->ParamType() == ptOutput ||
            Params()->Items(I)->ParamType() == ptResult)
            static_cast<TParam*>(Outputs.Add())->Assign(Params()->Items(I));
    Params()->Rebuild(Parsed.Names);
    for (int I = 0; I < Outputs.Count(); ++I)
        if (Params()->FindParam(Outputs.Items(I)->Name()) == nullptr)
            static_cast<TParam*>(Params()->Add())->Assign(Outputs.Items(I));
}

std::unique_ptr<TQueryCursor> TStoredProc::CreateCursor(TDBFile& File)
{
    Prepare();
    // Date literals are rewritten for this file on each cursor, while FText stays as read on
    // preparing.
    return std::make_unique<TQueryCursor>(File, RewriteDateLiterals(File, FText),
                                          ParamRawValues(*Params(), FParamNames), std::string());
}

void TStoredProc::ExecProc()
{
    CheckInactive();
    // A dataset not prepared before the call is prepared only for it and unprepared on both ways
    // out, so the call leaves Prepared as it found it.
    const bool WasPrepared = Prepared();
    Prepare();
    try {
        TDBFile& File = *DBHandle();
        TQueryCursor Cursor(File, RewriteDateLiterals(File, FText),
                            ParamRawValues(*Params(), FParamNames), std::string());
        // With no rows First is null, and every output parameter that matches a column gets Null.
        const TQueryRow* First = Cursor.Row(0);
        for (int I = 0; I < Params()->Count(); ++I) {
            TParam* Param = Params()->Items(I);
            if (Param->ParamType() != ptOutput && Param->ParamType() != ptInputOutput &&
                Param->ParamType() != ptResult)
                continue;
            // Columns match parameters by name ignoring case; when several columns match, the last
            // one's value stays.
            const auto& Columns = Cursor.Columns();
            for (std::size_t C = 0; C < Columns.size(); ++C)
                if (SameText(Columns[C].Name, Param->Name())) {
                    // A type the caller set is kept; only an unknown type takes the column's.
                    if (Param->DataType() == ftUnknown)
                        Param->SetDataType(Columns[C].Type.FieldType);
                    Param->SetValue(First != nullptr ? First->Values[C] : Variant::Null());
                }
        }
    } catch (...) {
        if (!WasPrepared)
            UnPrepare();
        throw;
    }
    if (!WasPrepared)
        UnPrepare();
}
