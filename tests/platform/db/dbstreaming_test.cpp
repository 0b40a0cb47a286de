/*
 * Checks that the database components write themselves to a component stream and read back with
 * their property values intact. The first test makes a few data objects so their classes are
 * registered, then checks that every class in DataClasses resolves by its name and keeps its
 * default values through a stream. The second builds a form holding a table with three persistent
 * fields, a data source, a query and a stored procedure, round-trips the whole form, and then
 * reads the written text into a fresh form to check names, cross-links between components and
 * parameters. The last test checks that a driver name explicitly set to empty reads back empty,
 * and that a database left alone writes no DriverName entry.
 */
#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/storedproc.h"
#include "platform/db/table.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/datetime.h"
#include "tests/support/streamroundtrip.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form of the database layer: a table with persistent fields and a source on it.
class TDataForm : public TComponent {
public:
    using TComponent::TComponent;
};

// Sessions and databases are left out: their names are unique among the live ones of the
// program (of a session), so a copy cannot be read beside the one it was written from.
const TMetaClass* const DataClasses[] = {
    TMetaClass::Of<TTable>(),         TMetaClass::Of<TDataSource>(),
    TMetaClass::Of<TStringField>(),   TMetaClass::Of<TWideStringField>(),
    TMetaClass::Of<TSmallintField>(), TMetaClass::Of<TIntegerField>(),
    TMetaClass::Of<TWordField>(),     TMetaClass::Of<TAutoIncField>(),
    TMetaClass::Of<TLargeintField>(), TMetaClass::Of<TFloatField>(),
    TMetaClass::Of<TCurrencyField>(), TMetaClass::Of<TBCDField>(),
    TMetaClass::Of<TBooleanField>(),  TMetaClass::Of<TDateTimeField>(),
    TMetaClass::Of<TDateField>(),     TMetaClass::Of<TTimeField>(),
    TMetaClass::Of<TBytesField>(),    TMetaClass::Of<TVarBytesField>(),
    TMetaClass::Of<TBlobField>(),     TMetaClass::Of<TMemoField>(),
    TMetaClass::Of<TGraphicField>(),  TMetaClass::Of<TQuery>(),
    TMetaClass::Of<TStoredProc>(),    TMetaClass::Of<TDataSetUpdateObject>(),
};

} // namespace

// Each class must be found under its own class name, so that a stream naming it resolves back to
// the same metaclass, and its default property values must survive a write and a read.
TEST(DataStreaming, EveryClassKeepsItsValuesThroughAWriteAndRead)
{
    // Making one of each registers the classes and their properties.
    TComponent Owner(nullptr);
    new TTable(&Owner);
    new TDataSource(&Owner);
    new TStringField(&Owner);
    new TQuery(&Owner);
    new TStoredProc(&Owner);
    // DataClasses lists 24 classes, and each one is checked on its own.
    for (const TMetaClass* Class : DataClasses) {
        // The class name is streamed into the failure message, so a failure shows which of the
        // classes broke.
        EXPECT_EQ(GetClass(Class->ClassName()), Class) << Class->ClassName();
        EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
    }
}

TEST(DataStreaming, AFormWithATableItsFieldsAndASourceRoundTrips)
{
    // The form's class is registered like the data classes, so its name in a stream can be
    // resolved when the stream is read.
    RegisterClass<TDataForm>();
    TDataForm Form(nullptr);
    auto* Table = new TTable(&Form);
    Table->SetName("Customers");
    // The database and table names are only stored and streamed; nothing in this test opens the
    // table.
    Table->SetDatabaseName("/nowhere/shop.sqlite");
    Table->SetTableName("customer.db");
    Table->SetTableType(ttParadox);
    Table->SetReadOnly(true);
    auto* Id = new TIntegerField(&Form);
    Id->SetName("CustomersId");
    Id->SetFieldName("Id");
    Id->SetDisplayLabel("Number");
    // The fields are owned by the form but attached to the table, so after reading the table
    // should again see exactly these three, in creation order: Id, Name, Credit.
    Id->SetDataSet(Table);
    auto* Name = new TStringField(&Form);
    Name->SetName("CustomersName");
    Name->SetFieldName("Name");
    Name->SetSize(40);
    Name->SetRequired(true);
    // The mask, display format, visibility and required flag are all non-default values, so each
    // one has to be written out; StreamRoundTrip covers those that the checks below do not read
    // back.
    Name->SetEditMask(">L<ll");
    Name->SetDataSet(Table);
    auto* Price = new TCurrencyField(&Form);
    Price->SetName("CustomersCredit");
    Price->SetFieldName("Credit");
    Price->SetDisplayFormat("#,##0.00");
    Price->SetVisible(false);
    Price->SetDataSet(Table);
    auto* Source = new TDataSource(&Form);
    Source->SetName("CustomerSource");
    Source->SetDataSet(Table);
    Source->SetAutoEdit(false);
    auto* Query = new TQuery(&Form);
    Query->SetName("Orders");
    Query->SetDatabaseName("/nowhere/shop.sqlite");
    // Setting the SQL text makes the :Id and :Since parameters, which is why ParamByName can find
    // them on the next lines.
    Query->SQL()->SetText("select * from orders where Customer = :Id and Shipped > :Since");
    // Giving Since a date value also gives it the ftDate type, and the checks after reading expect
    // both.
    Query->ParamByName("Since")->SetAsDate(EncodeDate(2001, 2, 3));
    // Id gets only a parameter type and no value, so after reading it is expected to be still
    // unbound.
    Query->ParamByName("Id")->SetParamType(ptInputOutput);
    // This is a reference to a sibling component, which the reader must resolve by name to the
    // copy it read, not to Source itself.
    Query->SetDataSource(Source);
    Query->SetRequestLive(true);
    auto* Proc = new TStoredProc(&Form);
    Proc->SetName("Totals");
    Proc->SetStoredProcName("CustomerTotals");
    // The stored procedure's parameters are made by hand in four types rather than parsed from
    // SQL; after reading they are compared as a whole with IsEqual.
    Proc->Params()
        ->CreateParam(ftCurrency, "Total", ptOutput)
        ->SetAsCurrency(Currency::FromScaled(25));
    Proc->Params()->CreateParam(ftString, "Region", ptInput)->SetAsString("Nord");
    Proc->Params()->CreateParam(ftBoolean, "Open", ptInput)->SetAsBoolean(true);
    Proc->Params()->CreateParam(ftFloat, "Rate", ptInput)->SetAsFloat(0.25);
    // The round trip judges the whole form; the code below reads a separate copy so that single
    // values can be checked.
    ASSERT_TRUE(TestSupport::StreamRoundTrip(&Form));

    TDataForm Read(nullptr);
    // ComponentStream gives the written text; ReadComponent then fills the existing Read form from
    // it rather than making a new one.
    TStringStream Stream(TestSupport::ComponentStream(&Form));
    Stream.ReadComponent(&Read);
    // FindComponent looks up the Name set before writing; dynamic_cast returns null if the
    // component read back has another class.
    auto* ReadTable = dynamic_cast<TTable*>(Read.FindComponent("Customers"));
    ASSERT_NE(ReadTable, nullptr);
    // ASSERT ends the test here if the count is wrong, before Fields(1) could index past the list.
    ASSERT_EQ(ReadTable->FieldCount(), 3);
    EXPECT_EQ(ReadTable->Fields()->Fields(1)->FieldName(), "Name");
    EXPECT_EQ(ReadTable->FieldByName("Name")->Size(), 40);
    EXPECT_EQ(ReadTable->FieldByName("Id")->DisplayLabel(), "Number");
    EXPECT_EQ(ReadTable->TableType(), ttParadox);
    auto* ReadSource = dynamic_cast<TDataSource*>(Read.FindComponent("CustomerSource"));
    ASSERT_NE(ReadSource, nullptr);
    // Comparing pointers shows that the link points at the table in Read, not at the one written
    // from Form.
    EXPECT_EQ(ReadSource->DataSet(), ReadTable);
    EXPECT_FALSE(ReadSource->AutoEdit());
    auto* ReadQuery = dynamic_cast<TQuery*>(Read.FindComponent("Orders"));
    ASSERT_NE(ReadQuery, nullptr);
    EXPECT_EQ(ReadQuery->DataSource(), ReadSource);
    EXPECT_EQ(ReadQuery->ParamByName("Since")->AsDateTime(), EncodeDate(2001, 2, 3));
    EXPECT_EQ(ReadQuery->ParamByName("Since")->DataType(), ftDate);
    EXPECT_FALSE(ReadQuery->ParamByName("Id")->Bound());
    auto* ReadProc = dynamic_cast<TStoredProc*>(Read.FindComponent("Totals"));
    ASSERT_NE(ReadProc, nullptr);
    ASSERT_EQ(ReadProc->ParamCount(), 4);
    // The written procedure is still alive in Form, so its parameters serve as the expected value.
    EXPECT_TRUE(ReadProc->Params()->IsEqual(*Proc->Params()));
}

TEST(DataStreaming, ADatabaseKeepsAnEmptyDriverName)
{
    TDatabase Written(nullptr);
    // Set explicitly, even to the empty string, so the read copy must come back with an empty
    // driver name.
    Written.SetDriverName("");
    TDatabase Read(nullptr);
    TStringStream Stream(TestSupport::ComponentStream(&Written));
    Stream.ReadComponent(&Read);
    EXPECT_EQ(Read.DriverName(), "");
    TDatabase Plain(nullptr);
    // For contrast, a database never given a driver name leaves DriverName out of its stream
    // altogether.
    EXPECT_EQ(TestSupport::ComponentStream(&Plain).find("DriverName"), std::string::npos);
}
