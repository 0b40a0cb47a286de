/*
 * Compiles filter texts against an engine dataset's fields into the engine's filter blob. It
 * installs, replaces or removes that blob, or a record callback, on the dataset's cursor through
 * the engine's add, activate, deactivate and drop calls. The caller owns each TFilterHandle. Each
 * install drops the old filter through DropCursorFilter, which always resets the handle to 0,
 * before it adds the new one. After the change, Refresh or RereadFilteredRecords shows the records
 * that now pass.
 */
#include "dataaware/base/wwfilter.h"

#include "dataaware/base/wwfiltercompiler.h"
#include "platform/db/dbdataset.h"
#include "platform/db/engineops.h"
#include "platform/db/field.h"
#include "platform/db/table.h"
#include "platform/rtl/formatsettings.h"
#include "platform/ui/dialogservice.h"

std::vector<TFilterField> FilterFieldsOf(const TBDEDataSet& DataSet)
{
    std::vector<TFilterField> Fields;
    // The open cursor's table description is preferred; field definitions are used only while no
    // cursor exists.
    if (const TCursorHandle* Cursor = DataSet.CursorHandle()) {
        for (const TFieldDesc& Field : Cursor->Table().Fields)
            Fields.push_back({Field.Name, Field.Type.FieldType, Field.Type.Size});
        return Fields;
    }
    const TFieldDefs* Defs = DataSet.FieldDefs();
    for (int I = 0; I < Defs->Count(); ++I) {
        const TFieldDef* Def = Defs->Items(I);
        Fields.push_back({Def->Name(), Def->DataType(), Def->Size()});
    }
    return Fields;
}

std::optional<std::vector<std::uint8_t>> CompileFilterExpression(const std::string& Text,
                                                                 const TBDEDataSet& Table)
{
    // The global FormatSettings decides how the decimal separator and date constants in the text
    // are read.
    TFilterCompilation Compilation(FilterFieldsOf(Table), FormatSettings);
    std::optional<std::vector<std::uint8_t>> Blob = Compilation.Compile(Text);
    // A missing field is reported after compiling; in that case Blob is empty and the install
    // fails.
    if (!Compilation.MissingField().empty())
        MessageDlg(Compilation.MissingField() + "\rField not found in Table. ", mtWarning,
                   TMsgDlgButtons{mbOK}, 0);
    return Blob;
}

void DropCursorFilter(TBDEDataSet& DataSet, TFilterHandle& Handle)
{
    if (Handle != 0) {
        if (TCursorHandle* Cursor = DataSet.CursorHandle()) {
            dbDeactivateFilter(Cursor, Handle);
            dbDropFilter(Cursor, Handle);
        }
    }
    // The handle is cleared even when no cursor exists to drop the filter from.
    Handle = 0;
}

bool InstallFilterExpression(const std::string& Text, TBDEDataSet& Table, TFilterHandle& Handle,
                             bool Force)
{
    // A closed table without Force installs nothing, so the handle is zeroed and the call still
    // succeeds.
    if (!Table.Active() && !Force) {
        Handle = 0;
        return true;
    }
    if (Text.empty()) {
        DropCursorFilter(Table, Handle);
        if (Table.Active())
            Table.Refresh();
        return true;
    }
    // Compiled before anything is dropped: a text that does not compile (or raises) leaves the
    // filter in force.
    std::optional<std::vector<std::uint8_t>> Blob = CompileFilterExpression(Text, Table);
    if (!Blob)
        return false;
    DropCursorFilter(Table, Handle);
    TCursorHandle* Cursor = Table.CursorHandle();
    // Client data 0 and an empty callback make this the expression kind. If the add or the
    // activate call fails, whatever was added is dropped, so Handle ends at 0.
    if (dbAddFilter(Cursor, 0, 1, false, &*Blob, {}, Handle) != 0 ||
        dbActivateFilter(Cursor, Handle) != 0) {
        DropCursorFilter(Table, Handle);
        return false;
    }
    if (Table.Active())
        Table.Refresh();
    return true;
}

bool InstallRecordFilterCallback(TRecordFilterCallback Callback, TBDEDataSet& DataSet,
                                 TFilterHandle& Handle)
{
    // The old callback filter goes first, so an empty Callback simply leaves none installed.
    DropCursorFilter(DataSet, Handle);
    if (!Callback) {
        RereadFilteredRecords(DataSet);
        return true;
    }
    TCursorHandle* Cursor = DataSet.CursorHandle();
    if (Cursor == nullptr)
        return false;
    // The dataset's address travels as client data, so the callback can tell which dataset asks.
    const auto ClientData = reinterpret_cast<TFilterClientData>(&DataSet);
    if (dbAddFilter(Cursor, ClientData, 1, false, nullptr, std::move(Callback), Handle) != 0 ||
        dbActivateFilter(Cursor, Handle) != 0) {
        DropCursorFilter(DataSet, Handle);
        return false;
    }
    RereadFilteredRecords(DataSet);
    return true;
}

void RereadFilteredRecords(TBDEDataSet& DataSet)
{
    if (!DataSet.Active())
        return;
    auto* Table = dynamic_cast<TTable*>(&DataSet);
    // A table with index fields is refreshed. Any other dataset is resynchronised at its current
    // cursor position.
    if (Table != nullptr && Table->IndexFieldCount() > 0) {
        Table->Refresh();
    } else {
        DataSet.UpdateCursorPos();
        DataSet.Resync({});
    }
}
