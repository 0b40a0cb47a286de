/*
 * Tests a parameter collection: typed setters, conversion to a parameter's declared type, name
 * lookup without case, copying values between collections, rebuilding from a new name list, and
 * registration with the class registry. Parameters are created through CreateParam on a TParams
 * list and read back through AsString, Value or DataType.
 */
#include "platform/db/params.h"

#include "platform/db/dberrors.h"
#include "platform/rtl/classregistry.h"
#include "platform/rtl/datetime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(Params, TypedSettersGiveTheirTypeAndValue)
{
    // Each case sets one parameter through a typed setter and expects both the data type it
    // switches to and its string form.
    struct TCase {
        const char* Label;
        std::function<void(TParam&)> Set;
        TFieldType Type;
        std::string Text;
    };
    // The date's expected text is produced by the same variant conversion rather than written out,
    // so the test does not fix a date format.
    const TDateTime Day = EncodeDate(2001, 2, 3);
    const TCase Cases[] = {
        {"string", [](TParam& P) { P.SetAsString("abc"); }, ftString, "abc"},
        {"integer", [](TParam& P) { P.SetAsInteger(-7); }, ftInteger, "-7"},
        {"large", [](TParam& P) { P.SetAsLargeInt(5000000000LL); }, ftLargeint, "5000000000"},
        {"float", [](TParam& P) { P.SetAsFloat(2.5); }, ftFloat, "2.5"},
        {"boolean", [](TParam& P) { P.SetAsBoolean(true); }, ftBoolean, "True"},
        {"currency", [](TParam& P) { P.SetAsCurrency(Currency::FromScaled(12345)); }, ftCurrency,
         "1.2345"},
        {"date", [&](TParam& P) { P.SetAsDate(Day); }, ftDate, VarToStr(VarFromDateTime(Day))},
    };
    for (const TCase& Case : Cases) {
        TParams List;
        TParam* Param = List.CreateParam(ftUnknown, "P", ptInput);
        EXPECT_FALSE(Param->Bound()) << Case.Label;
        Case.Set(*Param);
        EXPECT_EQ(Param->DataType(), Case.Type) << Case.Label;
        EXPECT_EQ(Param->AsString(), Case.Text) << Case.Label;
        EXPECT_TRUE(Param->Bound()) << Case.Label;
        // A new parameter is unbound until a value is set; Clear makes it null but leaves it
        // bound.
        Param->Clear();
        EXPECT_TRUE(Param->IsNull()) << Case.Label;
        EXPECT_TRUE(Param->Bound()) << Case.Label;
    }
}

TEST(Params, AValueTakesTheParametersTypeAndATypeChangeConvertsIt)
{
    TParams List;
    TParam* Count = List.CreateParam(ftInteger, "Count", ptInput);
    // The string '42' becomes an integer because the parameter was declared ftInteger, and a later
    // type change converts the held value again.
    Count->SetValue(Variant("42"));
    EXPECT_EQ(Count->Value().VarType(), varInteger);
    EXPECT_EQ(Count->AsInteger(), 42);
    Count->SetDataType(ftString);
    EXPECT_EQ(Count->Value().VarType(), varString);
    TParam* Loose = List.CreateParam(ftUnknown, "Loose", ptInput);
    // A parameter of unknown type takes its type from the value it is given.
    Loose->SetValue(Variant(1.5));
    EXPECT_EQ(Loose->DataType(), ftFloat);
}

TEST(Params, ParamByNameIgnoresCaseAndRaisesTheClassLibrarysTextWhenMissing)
{
    TParams List;
    List.CreateParam(ftString, "City", ptInput)->SetAsString("Oslo");
    // ParamByName ignores case; FindParam returns nullptr where ParamByName throws.
    EXPECT_EQ(List.ParamByName("CITY")->AsString(), "Oslo");
    EXPECT_EQ(List.FindParam("Town"), nullptr);
    try {
        List.ParamByName("Town");
        FAIL() << "no error";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ(E.Message(), "Parameter 'Town' not found");
    }
}

TEST(Params, ValuesByNamesAndAssignValuesAndIsEqual)
{
    TParams A;
    A.CreateParam(ftInteger, "X", ptInput);
    A.CreateParam(ftString, "Y", ptInput);
    // Names are separated by ';' and matched without case; values pair with names by their
    // position in the array.
    A.SetParamValues("X;Y", VarArrayOf({Variant(3), Variant("b")}));
    Variant Both = A.ParamValues("x;y");
    EXPECT_EQ(Both[0].AsInteger(), 3);
    EXPECT_EQ(Both[1].AsString(), "b");

    TParams B;
    B.CreateParam(ftString, "Y", ptInput);
    B.CreateParam(ftInteger, "X", ptInput);
    // AssignValues matches by name, so B keeps its own order with Y first. IsEqual reports A and B
    // different, while a full Assign copy compares equal.
    B.AssignValues(A);
    EXPECT_EQ(B.ParamByName("X")->AsInteger(), 3);
    EXPECT_EQ(B.Items(0)->Name(), "Y");
    EXPECT_FALSE(A.IsEqual(B));
    TParams C;
    C.Assign(&A);
    EXPECT_TRUE(A.IsEqual(C));
}

TEST(Params, RebuildKeepsTheValuesOfNamesThatStay)
{
    TParams List;
    List.CreateParam(ftString, "Keep", ptInput)->SetAsString("kept");
    List.CreateParam(ftString, "Gone", ptInput)->SetAsString("x");
    // Names matched without case keep their parameter and value but take the new spelling, and the
    // repeated 'new' yields one entry. New names start as unbound inputs, and unlisted names are
    // dropped.
    List.Rebuild({"New", "KEEP", "new"});
    ASSERT_EQ(List.Count(), 2);
    EXPECT_EQ(List.Items(0)->Name(), "New");
    EXPECT_EQ(List.Items(0)->ParamType(), ptInput);
    EXPECT_FALSE(List.Items(0)->Bound());
    EXPECT_EQ(List.Items(1)->Name(), "KEEP");
    EXPECT_EQ(List.Items(1)->AsString(), "kept");
}

TEST(Params, TheCollectionIsARegisteredClass)
{
    TParams List;
    // GetClass finds TParams by its name, and its metaclass can create an instance.
    EXPECT_EQ(GetClass("TParams"), TMetaClass::Of<TParams>());
    EXPECT_NE(TMetaClass::Of<TParams>()->CreatePersistent(), nullptr);
}
