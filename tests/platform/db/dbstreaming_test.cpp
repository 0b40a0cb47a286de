#include "platform/db/database.h"
#include "platform/db/datasource.h"
#include "platform/db/fieldkinds.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "platform/rtl/classregistry.h"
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
    TMetaClass::Of<TGraphicField>(),
};

} // namespace

TEST(DataStreaming, EveryClassKeepsItsValuesThroughAWriteAndRead)
{
    // Making one of each registers the classes and their properties.
    TComponent Owner(nullptr);
    new TTable(&Owner);
    new TDataSource(&Owner);
    new TStringField(&Owner);
    for (const TMetaClass* Class : DataClasses) {
        EXPECT_EQ(GetClass(Class->ClassName()), Class) << Class->ClassName();
        EXPECT_TRUE(TestSupport::StreamDefaultsHold(Class));
    }
}

TEST(DataStreaming, AFormWithATableItsFieldsAndASourceRoundTrips)
{
    RegisterClass<TDataForm>();
    TDataForm Form(nullptr);
    auto* Table = new TTable(&Form);
    Table->SetName("Customers");
    Table->SetDatabaseName("/nowhere/shop.sqlite");
    Table->SetTableName("customer.db");
    Table->SetTableType(ttParadox);
    Table->SetReadOnly(true);
    auto* Id = new TIntegerField(&Form);
    Id->SetName("CustomersId");
    Id->SetFieldName("Id");
    Id->SetDisplayLabel("Number");
    Id->SetDataSet(Table);
    auto* Name = new TStringField(&Form);
    Name->SetName("CustomersName");
    Name->SetFieldName("Name");
    Name->SetSize(40);
    Name->SetRequired(true);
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
    ASSERT_TRUE(TestSupport::StreamRoundTrip(&Form));

    TDataForm Read(nullptr);
    TStringStream Stream(TestSupport::ComponentStream(&Form));
    Stream.ReadComponent(&Read);
    auto* ReadTable = dynamic_cast<TTable*>(Read.FindComponent("Customers"));
    ASSERT_NE(ReadTable, nullptr);
    ASSERT_EQ(ReadTable->FieldCount(), 3);
    EXPECT_EQ(ReadTable->Fields()->Fields(1)->FieldName(), "Name");
    EXPECT_EQ(ReadTable->FieldByName("Name")->Size(), 40);
    EXPECT_EQ(ReadTable->FieldByName("Id")->DisplayLabel(), "Number");
    EXPECT_EQ(ReadTable->TableType(), ttParadox);
    auto* ReadSource = dynamic_cast<TDataSource*>(Read.FindComponent("CustomerSource"));
    ASSERT_NE(ReadSource, nullptr);
    EXPECT_EQ(ReadSource->DataSet(), ReadTable);
    EXPECT_FALSE(ReadSource->AutoEdit());
}

TEST(DataStreaming, ADatabaseKeepsAnEmptyDriverName)
{
    TDatabase Written(nullptr);
    Written.SetDriverName("");
    TDatabase Read(nullptr);
    TStringStream Stream(TestSupport::ComponentStream(&Written));
    Stream.ReadComponent(&Read);
    EXPECT_EQ(Read.DriverName(), "");
    TDatabase Plain(nullptr);
    EXPECT_EQ(TestSupport::ComponentStream(&Plain).find("DriverName"), std::string::npos);
}
