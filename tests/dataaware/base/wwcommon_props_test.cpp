// Properties read and written by name on classes with and without each property: string lists,
// events, strings, objects, ordinals; the writers' kinds and conditions; the list writer that
// hands the setter a copy and answers true for a string property too; the wrapper dataset whose
// inner dataset is written instead; parameters assigned as a copy.
#include "dataaware/base/wwcommon_props.h"
#include "platform/db/datasource.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/forms/form.h"
#include "platform/rtl/stringlist.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace wwcommon;

namespace wwpropstest {

using TInvalidValueEvent = std::function<void(TObject* DataSet, TObject* Field)>;

// A table of the kind the library's datasets are: lists, events and settings published.
class TListTable : public TTable {
public:
    // Publishes four per-field lists with setters, one list (Fixed) without a setter, two
    // ordinals, an object, two strings and an event field, so each reader and writer can be tried
    // against a class that has the property and a plain TTable that lacks it.
    explicit TListTable(TComponent* AOwner) : TTable(AOwner)
    {
        static const bool Published = [] {
            TPublished<TListTable>()
                .Property("PictureMasks", &TListTable::PictureMasks, &TListTable::SetPictureMasks)
                .Property("ControlType", &TListTable::ControlType, &TListTable::SetControlType)
                .Property("LookupFields", &TListTable::LookupFields, &TListTable::SetLookupFields)
                .Property("LookupLinks", &TListTable::LookupLinks, &TListTable::SetLookupLinks)
                .Property("Fixed", &TListTable::Fixed)
                .Property("CursorLocation", &TListTable::CursorLocation,
                          &TListTable::SetCursorLocation)
                .Property("MaxRecords", &TListTable::MaxRecords, &TListTable::SetMaxRecords)
                .Property("Connection", &TListTable::Connection, &TListTable::SetConnection)
                .Property("ConnectionString", &TListTable::ConnectionString,
                          &TListTable::SetConnectionString)
                .Property("Memo", &TListTable::Memo, &TListTable::SetMemo)
                .Field("OnInvalidValue", &TListTable::OnInvalidValue);
            return true;
        }();
        (void)Published;
    }
    TStrings* PictureMasks() const { return FPictureMasks.get(); }
    // Counts calls before copying; the list writer test expects one call per write. Assign copies
    // the contents, so the caller may clear or destroy its list afterwards.
    void SetPictureMasks(TStrings* Value)
    {
        ++ListSets;
        FPictureMasks->Assign(Value);
    }
    TStrings* ControlType() const { return FControlType.get(); }
    void SetControlType(TStrings* Value) { FControlType->Assign(Value); }
    TStrings* LookupFields() const { return FLookupFields.get(); }
    void SetLookupFields(TStrings* Value) { FLookupFields->Assign(Value); }
    TStrings* LookupLinks() const { return FLookupLinks.get(); }
    void SetLookupLinks(TStrings* Value) { FLookupLinks->Assign(Value); }
    // A list without a setter.
    TStrings* Fixed() const { return FFixed.get(); }
    int CursorLocation() const { return FCursorLocation; }
    void SetCursorLocation(int Value) { FCursorLocation = Value; }
    int MaxRecords() const { return FMaxRecords; }
    void SetMaxRecords(int Value) { FMaxRecords = Value; }
    TComponent* Connection() const { return FConnection; }
    void SetConnection(TComponent* Value) { FConnection = Value; }
    std::string ConnectionString() const { return FConnectionString; }
    void SetConnectionString(std::string Value) { FConnectionString = std::move(Value); }
    std::string Memo() const { return FMemo; }
    void SetMemo(std::string Value) { FMemo = std::move(Value); }

    // Registered with Field rather than Property, so the handler reader hands back this
    // std::function itself, which the event test calls through TMethod::As.
    TInvalidValueEvent OnInvalidValue;
    int ListSets = 0;

private:
    std::unique_ptr<TStringList> FPictureMasks = std::make_unique<TStringList>();
    std::unique_ptr<TStringList> FControlType = std::make_unique<TStringList>();
    std::unique_ptr<TStringList> FLookupFields = std::make_unique<TStringList>();
    std::unique_ptr<TStringList> FLookupLinks = std::make_unique<TStringList>();
    std::unique_ptr<TStringList> FFixed = std::make_unique<TStringList>();
    // The read tests expect this 2 back through ReadCursorLocationProperty and through
    // ReadOrdinalProperty.
    int FCursorLocation = 2;
    int FMaxRecords = 0;
    TComponent* FConnection = nullptr;
    std::string FConnectionString;
    std::string FMemo;
};

// A wrapper dataset of the kind that holds its rows in another dataset.
class TSimpleDataSet : public TComponent {
public:
    // Wrapper publishing its inner dataset as a read-only DataSet and a PictureMasks list of its
    // own; the string-list writer is expected to fill the inner dataset's list and leave this one
    // empty.
    explicit TSimpleDataSet(TComponent* AOwner) : TComponent(AOwner)
    {
        static const bool Published = [] {
            TPublished<TSimpleDataSet>()
                .Property("DataSet", &TSimpleDataSet::DataSet)
                .Property("PictureMasks", &TSimpleDataSet::PictureMasks,
                          &TSimpleDataSet::SetPictureMasks);
            return true;
        }();
        (void)Published;
        // Created after registration with the wrapper as owner; the DataSet getter returns this
        // pointer as a TDataSet.
        Inner = new TListTable(this);
    }
    TDataSet* DataSet() const { return Inner; }
    TStrings* PictureMasks() const { return FOwn.get(); }
    void SetPictureMasks(TStrings* Value) { FOwn->Assign(Value); }

    TListTable* Inner;

private:
    std::unique_ptr<TStringList> FOwn = std::make_unique<TStringList>();
};

// A windowed control and a plain component that both publish DataSource and DataField, and
// the settings of the library's controls.
class TFieldEdit : public TWinControl {
public:
    // One bool backs WantReturns, EditCalculated and AutoSize, and another backs both data-set
    // switches, so a single setter call shows under every name bound to it.
    explicit TFieldEdit(TComponent* AOwner) : TWinControl(AOwner)
    {
        static const bool Published = [] {
            TPublished<TFieldEdit>()
                .Property("DataSource", &TFieldEdit::DataSource, &TFieldEdit::SetDataSource)
                .Property("DataField", &TFieldEdit::DataField, &TFieldEdit::SetDataField)
                .Property("WantReturns", &TFieldEdit::WantReturns, &TFieldEdit::SetWantReturns)
                .Property("EditCalculated", &TFieldEdit::WantReturns, &TFieldEdit::SetWantReturns)
                .Property("AutoSize", &TFieldEdit::WantReturns, &TFieldEdit::SetWantReturns)
                .Property("BorderStyle", &TFieldEdit::BorderStyle, &TFieldEdit::SetBorderStyle)
                .Property("ControlInfoInDataSet", &TFieldEdit::InDataSet, &TFieldEdit::SetInDataSet)
                .Property("PictureMaskFromDataSet", &TFieldEdit::InDataSet,
                          &TFieldEdit::SetInDataSet)
                .Field("OnCalcCellColors", &TFieldEdit::OnCalcCellColors)
                .Field("OnPerformCustomSearch", &TFieldEdit::OnPerformCustomSearch);
            return true;
        }();
        (void)Published;
    }
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value) { FDataSource = Value; }
    std::string DataField() const { return FDataField; }
    void SetDataField(std::string Value) { FDataField = std::move(Value); }
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool Value) { FWantReturns = Value; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value) { FBorderStyle = Value; }
    bool InDataSet() const { return FInDataSet; }
    void SetInDataSet(bool Value) { FInDataSet = Value; }

    // Two notify events published the same way; the tests expect their readers to treat an absent
    // event differently.
    TNotifyEvent OnCalcCellColors;
    TNotifyEvent OnPerformCustomSearch;

private:
    TDataSource* FDataSource = nullptr;
    std::string FDataField;
    bool FWantReturns = false;
    // bsNone at start, so HasBorderStyleSet is false until a border is written.
    TFormBorderStyle FBorderStyle = bsNone;
    // True at start; the tests read false only after SetInDataSet(false).
    bool FInDataSet = true;
};

// Publishes DataSource and DataField but is not a windowed control; the tests expect DataSource to
// be read from it but never written, and DataField neither read nor written.
class TFieldLabel : public TComponent {
public:
    explicit TFieldLabel(TComponent* AOwner) : TComponent(AOwner)
    {
        static const bool Published = [] {
            TPublished<TFieldLabel>()
                .Property("DataSource", &TFieldLabel::DataSource, &TFieldLabel::SetDataSource)
                .Property("DataField", &TFieldLabel::DataField, &TFieldLabel::SetDataField);
            return true;
        }();
        (void)Published;
    }
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value) { FDataSource = Value; }
    std::string DataField() const { return FDataField; }
    void SetDataField(std::string Value) { FDataField = std::move(Value); }

private:
    TDataSource* FDataSource = nullptr;
    std::string FDataField;
};

} // namespace wwpropstest

using namespace wwpropstest;

namespace {

// Builds an owned list from literals; the caller keeps the unique_ptr alive for as long as a
// writer may read from it.
std::unique_ptr<TStringList> Lines(std::initializer_list<const char*> Items)
{
    auto L = std::make_unique<TStringList>();
    for (const char* Item : Items)
        L->Add(Item);
    return L;
}

} // namespace

// Each list reader returns the published list itself, so pointers are compared; a TTable without
// the list and a null object both give nullptr.
TEST(WwCommonProps, ListsAreReadFromClassesThatHaveThem)
{
    TComponent Owner(nullptr);
    auto* Table = new TListTable(&Owner);
    auto* Plain = new TTable(&Owner);
    EXPECT_EQ(ReadPictureMasksProperty(Table), Table->PictureMasks());
    EXPECT_EQ(ReadControlTypeProperty(Table), Table->ControlType());
    EXPECT_EQ(ReadLookupFieldsProperty(Table), Table->LookupFields());
    EXPECT_EQ(ReadLookupLinksProperty(Table), Table->LookupLinks());
    // The four readers share one signature, so they can sit in one initializer list of function
    // pointers.
    for (auto Read : {ReadPictureMasksProperty, ReadControlTypeProperty, ReadLookupFieldsProperty,
                      ReadLookupLinksProperty}) {
        EXPECT_EQ(Read(Plain), nullptr);
        EXPECT_EQ(Read(nullptr), nullptr);
    }
}

// For each reader the table holds a value and the query lacks the property, which then reads as 0,
// an empty string or nullptr.
TEST(WwCommonProps, ScalarsAndObjectsWithTheirAbsentDefaults)
{
    TComponent Owner(nullptr);
    auto* Table = new TListTable(&Owner);
    auto* Query = new TQuery(&Owner);
    auto* Source = new TDataSource(&Owner);
    auto* Master = new TDataSource(&Owner);
    Table->SetTableName("customer");
    Table->SetDatabaseName("DBDEMOS");
    Table->SetSessionName("Default");
    Table->SetMasterSource(Master);
    // Connection takes any component; a data source serves as a value whose identity is easy to
    // check.
    Table->SetConnection(Source);
    Table->SetConnectionString("file=x");
    Source->SetDataSet(Table);

    EXPECT_EQ(ReadCursorLocationProperty(Table), 2);
    EXPECT_EQ(ReadCursorLocationProperty(Query), 0);
    EXPECT_EQ(ReadTableNameProperty(Table), "customer");
    EXPECT_EQ(ReadTableNameProperty(Query), "");
    EXPECT_EQ(ReadDatabaseNameProperty(Table), "DBDEMOS");
    EXPECT_EQ(ReadSessionNameProperty(Table), "Default");
    EXPECT_EQ(ReadMasterSourceProperty(Table), Master);
    EXPECT_EQ(ReadMasterSourceProperty(Query), nullptr);
    EXPECT_EQ(ReadConnectionProperty(Table), Source);
    EXPECT_EQ(ReadConnectionProperty(Query), nullptr);
    EXPECT_EQ(ReadConnectionStringProperty(Table), "file=x");
    EXPECT_EQ(ReadConnectionStringProperty(Query), "");
    // No DataBase object is published by the table, so the reader returns nullptr.
    EXPECT_EQ(ReadDataBaseProperty(Table), nullptr);
    EXPECT_EQ(ReadDataSetProperty(Source), Table);
    // DataSet is read from the data source; the table has no such property and gives nullptr.
    EXPECT_EQ(ReadDataSetProperty(Table), nullptr);
    EXPECT_EQ(ReadParamsProperty(Query), Query->Params());
    EXPECT_EQ(ReadParamsProperty(Table), nullptr);
    EXPECT_EQ(ReadDataSourceProperty(Query), nullptr);
}

TEST(WwCommonProps, ControlSettings)
{
    TComponent Owner(nullptr);
    auto* Edit = new TFieldEdit(&Owner);
    auto* Label = new TFieldLabel(&Owner);
    auto* Bare = new TWinControl(&Owner);
    auto* Source = new TDataSource(&Owner);

    // Setting WantReturns once makes all three names read true on Edit; Bare, which publishes none
    // of them, reads false for each.
    EXPECT_FALSE(ReadWantReturnsProperty(Edit));
    Edit->SetWantReturns(true);
    EXPECT_TRUE(ReadWantReturnsProperty(Edit));
    EXPECT_TRUE(ReadEditCalculatedProperty(Edit));
    EXPECT_TRUE(ReadAutoSizeProperty(Edit));
    EXPECT_FALSE(ReadWantReturnsProperty(Bare));
    EXPECT_FALSE(ReadEditCalculatedProperty(Bare));
    EXPECT_FALSE(ReadAutoSizeProperty(Bare));

    // The two data-set switches read true on a control that lacks them, and false on Edit only
    // after its shared flag is cleared.
    EXPECT_TRUE(ReadControlInfoInDataSetProperty(Bare));
    EXPECT_TRUE(ReadPictureMaskFromDataSetProperty(Bare));
    Edit->SetInDataSet(false);
    EXPECT_FALSE(ReadControlInfoInDataSetProperty(Edit));
    EXPECT_FALSE(ReadPictureMaskFromDataSetProperty(Edit));

    // Writing true stores bsSingle and false stores bsNone, each answering true; Label publishes
    // no BorderStyle, so its write answers false.
    EXPECT_FALSE(HasBorderStyleSet(Edit));
    EXPECT_TRUE(WriteBorderStyleProperty(Edit, true));
    EXPECT_EQ(Edit->BorderStyle(), bsSingle);
    EXPECT_TRUE(HasBorderStyleSet(Edit));
    EXPECT_TRUE(WriteBorderStyleProperty(Edit, false));
    EXPECT_EQ(Edit->BorderStyle(), bsNone);
    EXPECT_FALSE(HasBorderStyleSet(Bare));
    EXPECT_FALSE(WriteBorderStyleProperty(Label, true));

    // DataSource is read from any component; DataField from windowed controls only.
    Label->SetDataSource(Source);
    Label->SetDataField("Name");
    EXPECT_EQ(ReadDataSourceProperty(Label), Source);
    // Label is no windowed control, so its DataField reads as empty even though it holds "Name".
    EXPECT_EQ(ReadDataFieldProperty(Label), "");
    Edit->SetDataField("City");
    EXPECT_EQ(ReadDataFieldProperty(Edit), "City");
    EXPECT_EQ(ReadDataFieldProperty(Bare), "");
}

// Edit takes both writes and answers true; Label answers false and keeps nullptr and "", and a
// bare windowed control without DataField also answers false.
TEST(WwCommonProps, DataSourceAndDataFieldAreWrittenToWindowedControlsOnly)
{
    TComponent Owner(nullptr);
    auto* Edit = new TFieldEdit(&Owner);
    auto* Label = new TFieldLabel(&Owner);
    auto* Source = new TDataSource(&Owner);
    EXPECT_TRUE(WriteDataSourceProperty(Edit, Source));
    EXPECT_EQ(Edit->DataSource(), Source);
    EXPECT_TRUE(WriteDataFieldProperty(Edit, "Zip"));
    EXPECT_EQ(Edit->DataField(), "Zip");

    EXPECT_FALSE(WriteDataSourceProperty(Label, Source));
    EXPECT_FALSE(WriteDataFieldProperty(Label, "Zip"));
    EXPECT_EQ(Label->DataSource(), nullptr);
    EXPECT_EQ(Label->DataField(), "");
    EXPECT_FALSE(WriteDataFieldProperty(new TWinControl(&Owner), "Zip"));
}

// Calls counts handler invocations across all three events; a handler runs only through the
// TMethod its reader filled.
TEST(WwCommonProps, EventsByName)
{
    TComponent Owner(nullptr);
    auto* Table = new TListTable(&Owner);
    auto* Edit = new TFieldEdit(&Owner);
    auto* Plain = new TTable(&Owner);
    int Calls = 0;
    Table->OnInvalidValue = [&](TObject*, TObject*) { ++Calls; };
    Edit->OnCalcCellColors = [&](TObject*) { ++Calls; };
    Edit->OnPerformCustomSearch = [&](TObject*) { ++Calls; };

    // One out value is reused for every read below, so what each reader does when the event is
    // absent decides what Handler holds next.
    TMethod Handler;
    ReadOnInvalidValueHandler(Table, Handler);
    ASSERT_TRUE(Handler.Assigned());
    (*Handler.As<TInvalidValueEvent>())(Table, nullptr);
    EXPECT_EQ(Calls, 1);
    // Absent: the out value is cleared.
    ReadOnInvalidValueHandler(Plain, Handler);
    EXPECT_FALSE(Handler.Assigned());

    // This handler is never invoked, so Calls stays 1 until the OnCalcCellColors handler runs.
    ReadOnPerformCustomSearchHandler(Edit, Handler);
    ASSERT_TRUE(Handler.Assigned());
    ReadOnPerformCustomSearchHandler(Plain, Handler);
    EXPECT_FALSE(Handler.Assigned());

    // Absent: the caller's value stays.
    ReadOnCalcCellColorsHandler(Edit, Handler);
    ASSERT_TRUE(Handler.Assigned());
    // Plain has no OnCalcCellColors, so Handler still holds Edit's handler from the read above;
    // invoking it raises Calls from 1 to 2.
    ReadOnCalcCellColorsHandler(Plain, Handler);
    ASSERT_TRUE(Handler.Assigned());
    (*Handler.As<TNotifyEvent>())(Edit);
    EXPECT_EQ(Calls, 2);
}

TEST(WwCommonProps, OrdinalsByName)
{
    TComponent Owner(nullptr);
    auto* Table = new TListTable(&Owner);
    auto* Edit = new TFieldEdit(&Owner);
    // Read by name, CursorLocation gives 2, while Exclusive and a missing name both read 0.
    EXPECT_EQ(ReadOrdinalProperty(Table, "CursorLocation"), 2);
    EXPECT_EQ(ReadOrdinalProperty(Table, "Exclusive"), 0);
    EXPECT_EQ(ReadOrdinalProperty(Table, "NoSuchProperty"), 0);
    EXPECT_EQ(ReadOrdinalProperty(Table, "TableName"), 0); // a string is no ordinal
    auto* Source = new TDataSource(&Owner);
    Edit->SetDataSource(Source);
    // An object property read as an ordinal yields its pointer value widened to Int64.
    EXPECT_EQ(ReadOrdinalProperty(Edit, "DataSource"),
              static_cast<Int64>(reinterpret_cast<std::intptr_t>(Source)));

    // Writing ordinal 1 to BorderStyle gives bsSingle.
    WriteOrdinalProperty(Edit, "BorderStyle", 1);
    EXPECT_EQ(Edit->BorderStyle(), bsSingle);
    WriteOrdinalProperty(Edit, "NoSuchProperty", 1); // nothing happens
}

// Each writer stores the value and answers true when the class publishes the property, false
// otherwise: TListTable has CursorLocation, MaxRecords, Connection and ConnectionString but no
// Database, a plain TTable has DatabaseName and SessionName, and a data source has neither.
TEST(WwCommonProps, WritersAnswerWhetherTheClassHasTheProperty)
{
    TComponent Owner(nullptr);
    auto* Table = new TListTable(&Owner);
    auto* Plain = new TTable(&Owner);
    auto* Source = new TDataSource(&Owner);

    EXPECT_TRUE(WriteCursorLocationProperty(Table, 3));
    EXPECT_EQ(Table->CursorLocation(), 3);
    EXPECT_FALSE(WriteCursorLocationProperty(Plain, 3));
    EXPECT_TRUE(WriteMaxRecordsProperty(Table, 50));
    EXPECT_EQ(Table->MaxRecords(), 50);
    EXPECT_FALSE(WriteMaxRecordsProperty(Plain, 50));
    EXPECT_TRUE(WriteConnectionProperty(Table, Source));
    EXPECT_EQ(Table->Connection(), Source);
    EXPECT_FALSE(WriteConnectionProperty(Plain, Source));
    EXPECT_FALSE(WriteDatabaseProperty(Table, Source));
    EXPECT_TRUE(WriteConnectionStringProperty(Table, "a=b"));
    EXPECT_EQ(Table->ConnectionString(), "a=b");
    EXPECT_FALSE(WriteConnectionStringProperty(Plain, "a=b"));
    EXPECT_TRUE(WriteDatabaseNameProperty(Plain, "Mail"));
    EXPECT_EQ(Plain->DatabaseName(), "Mail");
    EXPECT_TRUE(WriteSessionNameProperty(Plain, "S2"));
    EXPECT_EQ(Plain->SessionName(), "S2");
    EXPECT_FALSE(WriteDatabaseNameProperty(Source, "Mail"));
    EXPECT_FALSE(WriteSessionNameProperty(Source, "S2"));
}

// The query's Params receives its own copy: the item pointers differ while Id still reads 7; a
// table without Params answers false.
TEST(WwCommonProps, ParamsAreAssignedAsACopy)
{
    TComponent Owner(nullptr);
    auto* Query = new TQuery(&Owner);
    TParams Given;
    Given.CreateParam(ftInteger, "Id", ptInput)->SetAsInteger(7);
    EXPECT_TRUE(AssignParamsProperty(Query, &Given));
    ASSERT_EQ(Query->Params()->Count(), 1);
    EXPECT_NE(Query->Params()->Items(0), Given.Items(0));
    EXPECT_EQ(Query->Params()->ParamByName("Id")->AsInteger(), 7);
    EXPECT_FALSE(AssignParamsProperty(new TTable(&Owner), &Given));
}

// Given is cleared inside the block and destroyed at its end, yet the table keeps both lines and
// its setter ran once, so the writer went through SetPictureMasks and Assign copied the contents.
TEST(WwCommonProps, AListPropertyGetsACopyThroughItsSetter)
{
    TComponent Owner(nullptr);
    auto* Table = new TListTable(&Owner);
    {
        auto Given = Lines({"Phone\t(###)###-####\tT\tF", "Zip\t#####\tF\tF"});
        EXPECT_TRUE(WriteStringsProperty(Table, Given.get(), "PictureMasks"));
        Given->Clear();
    }
    EXPECT_EQ(Table->ListSets, 1);
    ASSERT_EQ(Table->PictureMasks()->Count(), 2);
    EXPECT_EQ(Table->PictureMasks()->Strings(1), "Zip\t#####\tF\tF");

    // A list without a setter is assigned in place.
    auto More = Lines({"x"});
    // Fixed has no setter, so the writer assigns into the list its getter returns; its text then
    // matches More.
    EXPECT_TRUE(WriteStringsProperty(Table, More.get(), "Fixed"));
    EXPECT_EQ(Table->Fixed()->Text(), More->Text());
}

// A string property gets the lines joined with "\r\n" between them: "first", "second" and "" give
// "first\r\nsecond\r\n", the last separator coming before the empty third line, and a single
// "only" gives "only" with no line end.
TEST(WwCommonProps, AStringPropertyGetsTheLinesJoinedAndAnswersTrue)
{
    TComponent Owner(nullptr);
    auto* Table = new TListTable(&Owner);
    auto Given = Lines({"first", "second", ""});
    EXPECT_TRUE(WriteStringsProperty(Table, Given.get(), "Memo"));
    EXPECT_EQ(Table->Memo(), "first\r\nsecond\r\n");
    auto One = Lines({"only"});
    EXPECT_TRUE(WriteStringsProperty(Table, One.get(), "Memo"));
    EXPECT_EQ(Table->Memo(), "only");
}

// An absent name, an object property and an ordinal property are all refused with false, and
// nothing is written.
TEST(WwCommonProps, StringsWriterIgnoresAbsentAndOtherKinds)
{
    TComponent Owner(nullptr);
    auto* Table = new TListTable(&Owner);
    auto Given = Lines({"x"});
    EXPECT_FALSE(WriteStringsProperty(Table, Given.get(), "NoSuchList"));
    EXPECT_FALSE(WriteStringsProperty(Table, Given.get(), "MasterSource")); // an object, not a list
    EXPECT_FALSE(WriteStringsProperty(Table, Given.get(), "CursorLocation"));
}

// The wrapper's own PictureMasks is bypassed: the one line lands in Inner, and the wrapper's list
// stays at 0.
TEST(WwCommonProps, AWrapperIsWrittenThroughItsInnerDataSet)
{
    TComponent Owner(nullptr);
    auto* Wrapper = new TSimpleDataSet(&Owner);
    auto Given = Lines({"Name\t&*?\tT\tT"});
    EXPECT_TRUE(WriteStringsProperty(Wrapper, Given.get(), "PictureMasks"));
    EXPECT_EQ(Wrapper->Inner->PictureMasks()->Count(), 1);
    EXPECT_EQ(Wrapper->PictureMasks()->Count(), 0);
}
