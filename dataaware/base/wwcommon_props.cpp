/*
 * Reads and writes published properties of datasets, wrappers and controls by name through
 * property-info lookups, so classes that are not linked still work. Each reader checks the
 * property's kind before reading and otherwise returns a default. Each writer looks up a writable
 * property, checks its kind where the type needs it, and reports whether it wrote. The private
 * helpers at the top hold the kind checks that the public wrappers share.
 */
#include "dataaware/base/wwcommon_props.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwpropbyname.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/stringlist.h"

namespace wwcommon {

namespace {

using namespace wwpropbyname;

void ReadMethod(const TObject* Instance, const char* Name, TMethod& Handler)
{
    // Only an event-typed property is read, and any other kind leaves Handler untouched, so the
    // public readers that want an empty result clear it first.
    const TPropInfo* Info = FindProp(Instance, Name);
    if (Info != nullptr && Info->Kind == tkMethod)
        Handler = GetMethodProp(Instance, Info);
}

TStrings* ReadStrings(const TObject* Instance, const char* Name)
{
    // The cast yields nil when the property holds an object that is not a string list.
    return dynamic_cast<TStrings*>(ReadObjectProp(Instance, Name));
}

bool WriteObject(TObject* Instance, const char* Name, TObject* Value)
{
    // A missing or read-only property gives false, as does one that is not of class kind.
    const TPropInfo* Info = FindWritableProp(Instance, Name);
    if (Info == nullptr || Info->Kind != tkClass)
        return false;
    SetObjectProp(Instance, Info, Value);
    return true;
}

bool WriteOrdinal(TObject* Instance, const std::string& Name, Int64 Value)
{
    // There is no kind check here: any writable property is passed to SetOrdProp.
    const TPropInfo* Info = FindWritableProp(Instance, Name);
    if (Info == nullptr)
        return false;
    SetOrdProp(Instance, Info, Value);
    return true;
}

bool WriteString(TObject* Instance, const char* Name, const std::string& Value, bool StringOnly)
{
    const TPropInfo* Info = FindWritableProp(Instance, Name);
    // With StringOnly false, a writable property of any kind goes to SetStrProp.
    if (Info == nullptr || (StringOnly && Info->Kind != tkString))
        return false;
    SetStrProp(Instance, Info, Value);
    return true;
}

bool IsWindowed(const TObject* Instance)
{
    return dynamic_cast<const TWinControl*>(Instance) != nullptr;
}

std::string JoinCrLf(const TStrings* Lines)
{
    std::string Result;
    // A nil list gives an empty string. Lines get CR LF between them and none after the last, so
    // "a" and "b" give "a\r\nb".
    for (int I = 0; Lines != nullptr && I < Lines->Count(); ++I) {
        if (I > 0)
            Result += "\r\n";
        Result += Lines->Strings(I);
    }
    return Result;
}

} // namespace

void ReadOnInvalidValueHandler(const TObject* DataSet, TMethod& Handler)
{
    Handler = TMethod{};
    ReadMethod(DataSet, "OnInvalidValue", Handler);
}

void ReadOnPerformCustomSearchHandler(const TObject* Component, TMethod& Handler)
{
    Handler = TMethod{};
    ReadMethod(Component, "OnPerformCustomSearch", Handler);
}

void ReadOnCalcCellColorsHandler(const TObject* Control, TMethod& Handler)
{
    // Unlike the other event readers, this one does not clear Handler.
    ReadMethod(Control, "OnCalcCellColors", Handler);
}

TStrings* ReadPictureMasksProperty(const TObject* Component)
{
    return ReadStrings(Component, "PictureMasks");
}

TStrings* ReadControlTypeProperty(const TObject* Component)
{
    return ReadStrings(Component, "ControlType");
}

TStrings* ReadLookupFieldsProperty(const TObject* DataSet)
{
    return ReadStrings(DataSet, "LookupFields");
}

TStrings* ReadLookupLinksProperty(const TObject* DataSet)
{
    return ReadStrings(DataSet, "LookupLinks");
}

int ReadCursorLocationProperty(const TObject* DataSet)
{
    const TPropInfo* Info = FindProp(DataSet, "CursorLocation");
    // A missing or non-ordinal CursorLocation reads as 0.
    return Info != nullptr && IsOrdinalKind(Info) ? static_cast<int>(GetOrdProp(DataSet, Info)) : 0;
}

bool ReadControlInfoInDataSetProperty(const TObject* Component)
{
    // An absent flag reads as true, so a component without it takes its control types from the
    // dataset.
    return ReadBooleanProp(Component, "ControlInfoInDataSet", true);
}

bool ReadPictureMaskFromDataSetProperty(const TObject* Component)
{
    return ReadBooleanProp(Component, "PictureMaskFromDataSet", true);
}

std::string ReadDatabaseNameProperty(const TObject* DataSet)
{
    return ReadStringProp(DataSet, "DatabaseName");
}

TObject* ReadConnectionProperty(const TObject* DataSet)
{
    return ReadObjectProp(DataSet, "Connection");
}

std::string ReadConnectionStringProperty(const TObject* DataSet)
{
    return ReadStringProp(DataSet, "ConnectionString");
}

TObject* ReadDataBaseProperty(const TObject* DataSet)
{
    return ReadObjectProp(DataSet, "DataBase");
}

std::string ReadTableNameProperty(const TObject* DataSet)
{
    return ReadStringProp(DataSet, "TableName");
}

std::string ReadSessionNameProperty(const TObject* DataSet)
{
    return ReadStringProp(DataSet, "SessionName");
}

TDataSource* ReadMasterSourceProperty(const TObject* DataSet)
{
    return dynamic_cast<TDataSource*>(ReadObjectProp(DataSet, "MasterSource"));
}

TDataSet* ReadDataSetProperty(const TObject* DataSet)
{
    return dynamic_cast<TDataSet*>(ReadObjectProp(DataSet, "DataSet"));
}

TPersistent* ReadParamsProperty(const TObject* DataSet)
{
    return dynamic_cast<TPersistent*>(ReadObjectProp(DataSet, "Params"));
}

TDataSource* ReadDataSourceProperty(const TObject* Component)
{
    return dynamic_cast<TDataSource*>(ReadObjectProp(Component, "DataSource"));
}

std::string ReadDataFieldProperty(const TObject* Control)
{
    // A non-windowed object gets an empty string without any property lookup.
    return IsWindowed(Control) ? ReadStringProp(Control, "DataField") : std::string();
}

bool ReadWantReturnsProperty(const TObject* Control)
{
    return ReadBooleanProp(Control, "WantReturns", false);
}

bool ReadEditCalculatedProperty(const TObject* Control)
{
    return ReadBooleanProp(Control, "EditCalculated", false);
}

bool ReadAutoSizeProperty(const TObject* Control)
{
    return ReadBooleanProp(Control, "AutoSize", false);
}

bool HasBorderStyleSet(const TObject* Control)
{
    const TPropInfo* Info = FindProp(Control, "BorderStyle");
    // A missing or non-ordinal BorderStyle counts as no border.
    return Info != nullptr && IsOrdinalKind(Info) && GetOrdProp(Control, Info) != bsNone;
}

Int64 ReadOrdinalProperty(const TObject* Control, const std::string& PropName)
{
    const TPropInfo* Info = FindProp(Control, PropName);
    if (Info == nullptr)
        return 0;
    if (IsOrdinalKind(Info))
        return GetOrdProp(Control, Info);
    // An object property yields its address as the integer, so nil gives 0.
    if (Info->Kind == tkClass)
        return static_cast<Int64>(reinterpret_cast<std::intptr_t>(GetObjectProp(Control, Info)));
    return 0;
}

bool WriteCursorLocationProperty(TObject* DataSet, int Value)
{
    return WriteOrdinal(DataSet, "CursorLocation", Value);
}

bool WriteMaxRecordsProperty(TObject* DataSet, int Value)
{
    return WriteOrdinal(DataSet, "MaxRecords", Value);
}

bool WriteDatabaseProperty(TObject* DataSet, TObject* Value)
{
    return WriteObject(DataSet, "Database", Value);
}

bool WriteConnectionProperty(TObject* DataSet, TObject* Value)
{
    return WriteObject(DataSet, "Connection", Value);
}

bool WriteConnectionStringProperty(TObject* DataSet, const std::string& Value)
{
    return WriteString(DataSet, "ConnectionString", Value, false);
}

bool WriteDatabaseNameProperty(TObject* DataSet, const std::string& Value)
{
    return WriteString(DataSet, "DatabaseName", Value, true);
}

bool WriteSessionNameProperty(TObject* DataSet, const std::string& Value)
{
    return WriteString(DataSet, "SessionName", Value, true);
}

bool WriteDataSourceProperty(TObject* Control, TDataSource* Value)
{
    // The check short-circuits, so a non-windowed control is never written.
    return IsWindowed(Control) && WriteObject(Control, "DataSource", Value);
}

bool WriteDataFieldProperty(TObject* Control, const std::string& FieldName)
{
    return IsWindowed(Control) && WriteString(Control, "DataField", FieldName, true);
}

bool WriteBorderStyleProperty(TObject* Control, bool Value)
{
    return WriteOrdinal(Control, "BorderStyle", Value ? bsSingle : bsNone);
}

bool AssignParamsProperty(TObject* DataSet, const TPersistent* Params)
{
    // The dataset's current Params object takes the copy through Assign; the property itself is
    // not replaced.
    auto* Current = ReadParamsProperty(DataSet);
    if (Current == nullptr)
        return false;
    Current->Assign(Params);
    return true;
}

bool WriteStringsProperty(TObject* DataSet, const TStrings* Lines, const std::string& PropName)
{
    TObject* Target = DataSet;
    // A TSimpleDataSet is written through the dataset it holds rather than through itself.
    if (InheritsFromClassName(DataSet, "TSimpleDataSet"))
        Target = ReadDataSetProperty(DataSet);
    const TPropInfo* Info = FindProp(Target, PropName);
    if (Info == nullptr)
        return false;
    if (Info->Kind == tkClass) {
        // The setter copies what it is given; the copy here keeps the caller's list its own.
        if (Info->PropClass == nullptr ||
            !TMetaClass::Of<TStringList>()->InheritsFrom(Info->PropClass))
            return false;
        // The copy lives only for this call, and a nil Lines leaves it empty.
        TStringList Copy;
        if (Lines != nullptr)
            Copy.Assign(Lines);
        if (Info->IsWritable()) {
            SetObjectProp(Target, Info, &Copy);
            return true;
        }
        // A read-only list property is filled in place through its current object instead.
        auto* Current = dynamic_cast<TStrings*>(GetObjectProp(Target, Info));
        if (Current == nullptr)
            return false;
        Current->Assign(&Copy);
        return true;
    }
    // A string property takes the lines joined by CR LF; any other kind, or a read-only string
    // property, gives false.
    if (Info->Kind == tkString && Info->IsWritable()) {
        SetStrProp(Target, Info, JoinCrLf(Lines));
        return true;
    }
    return false;
}

void WriteOrdinalProperty(TObject* Control, const std::string& PropName, unsigned char Value)
{
    // Value is widened to Int64, and whether it was written is not reported.
    WriteOrdinal(Control, PropName, Value);
}

} // namespace wwcommon
