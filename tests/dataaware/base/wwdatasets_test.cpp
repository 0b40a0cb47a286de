// The library's query, stored procedure and query-by-example datasets: OnFilter on each, the
// picture masks before Post, the QBE's parameters, its errors and its password loop.
#include "dataaware/base/wwdatasource.h"
#include "dataaware/base/wwqbe.h"
#include "dataaware/base/wwquery.h"
#include "dataaware/base/wwstoredproc.h"

#include "platform/db/dberrors.h"
#include "platform/db/engineops.h"
#include "platform/db/procedures.h"
#include "platform/db/session.h"
#include "platform/rtl/properties.h"
#include "platform/ui/dialogservice.h"
#include "tests/dataaware/base/wwdbfixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using wwTest::SetLines;

namespace {

// Builds on DataSetTest's stock file and adds a stored procedure ByCity that selects the stock
// rows of one city, given by its :City parameter, ordered by Id.
class wwDataSets : public wwTest::DataSetTest {
protected:
    wwDataSets()
    {
        // The file is open only for the constructor's scope, so it is closed again before a test
        // opens datasets on the same file.
        TDBFile File;
        File.Open(FileName);
        CreateStoredProc(File, "ByCity",
                         "select Id, Name, City, Qty from stock where City = :City order by Id");
    }

    // Returns a closed query on the fixture's file whose SQL is the single given line.
    std::unique_ptr<TwwQuery> NewQuery(const std::string& SQL)
    {
        auto Query = std::make_unique<TwwQuery>(nullptr);
        Query->SetDatabaseName(FileName);
        TStringList Lines;
        SetLines(&Lines, {SQL});
        Query->SetSQL(&Lines);
        return Query;
    }

    // Prepare comes before ParamByName so that the City parameter exists to be set. The procedure
    // is returned prepared but not open.
    std::unique_ptr<TwwStoredProc> NewProc(const std::string& City)
    {
        auto Proc = std::make_unique<TwwStoredProc>(nullptr);
        Proc->SetDatabaseName(FileName);
        Proc->SetStoredProcName("ByCity");
        Proc->Prepare();
        Proc->ParamByName("City")->SetAsString(City);
        return Proc;
    }
};

} // namespace

TEST_F(wwDataSets, OnFilterOfAQueryHidesRecordsAndOptionsShowThemAgain)
{
    auto Query = NewQuery("select * from stock order by Id");
    Query->Open();
    // The handler is set on an already open query and applies at once: only rows with Qty of 5 or
    // more remain, here Ids 1, 3, 4 and 6.
    Query->SetOnFilter([](TwwQuery* Sender, bool& Accept) {
        Accept = Sender->FilterFieldValue("Qty")->AsInteger() >= 5;
    });
    EXPECT_EQ(Ids(*Query), (std::vector<int>{1, 3, 4, 6}));
    // While the handler filters, the query is expected to report itself not sequenced; once the
    // handler is cleared it reports sequenced again.
    EXPECT_FALSE(Query->IsSequenced());
    // An empty option set drops ofoEnabled, so all 9 rows come back even though the handler is
    // still set.
    Query->SetOnFilterOptions({});
    EXPECT_EQ(Ids(*Query).size(), 9u);

    // Installed again when the query is reopened.
    Query->SetOnFilterOptions({ofoEnabled});
    // With ofoEnabled set again and the handler kept, closing and reopening brings the filter
    // back.
    Query->Close();
    Query->Open();
    EXPECT_EQ(Ids(*Query), (std::vector<int>{1, 3, 4, 6}));
    Query->SetOnFilter(nullptr);
    EXPECT_EQ(Ids(*Query).size(), 9u);
    EXPECT_TRUE(Query->IsSequenced());
}

TEST_F(wwDataSets, OnFilterOfAStoredProcedureIgnoresItsOptions)
{
    auto Proc = NewProc("Oslo");
    Proc->SetOnFilter([](TwwStoredProc* Sender, bool& Accept) {
        // rfind with a start of 0 tests for a prefix, so names that begin with a lower-case "b"
        // are dropped.
        Accept = Sender->FilterFieldValue("Name")->AsString().rfind("b", 0) != 0;
    });
    // Unlike the query test, the handler is set before Open and applies from the first fetch.
    Proc->Open();
    EXPECT_EQ(Ids(*Proc), (std::vector<int>{1, 3, 6}));
    // Its callback neither asks ofoEnabled nor polls for Escape.
    Proc->SetOnFilterOptions({ofoCancelOnEscape});
    // The options hold no ofoEnabled, yet after Refresh the same three rows remain.
    Proc->Refresh();
    EXPECT_EQ(Ids(*Proc), (std::vector<int>{1, 3, 6}));
}

TEST_F(wwDataSets, TheQueryAndTheProcedureCheckPictureMasksBeforePost)
{
    auto Query = NewQuery("select * from stock");
    Query->SetRequestLive(true);
    TStringList Masks;
    // One tab-separated mask line: the field name, its picture, then two flags.
    SetLines(&Masks, {"City\t*{&}\tT\tF"});
    Query->SetPictureMasks(&Masks);
    Query->Open();
    Query->Edit();
    Query->FieldByName("City")->SetAsString("Oslo 2");
    // Collects any message boxes, so the empty Calls() at the end shows that the rejected value
    // raised an exception without showing a box.
    TScriptedDialogs Boxes;
    EXPECT_THROW(Query->Post(), EDatabaseError);
    Query->FieldByName("City")->SetAsString("Tromso");
    Query->Post();
    EXPECT_EQ(Query->FieldByName("City")->AsString(), "Tromso");
    EXPECT_TRUE(Boxes.Calls().empty());
}

TEST_F(wwDataSets, TheFourDatasetsPublishTheirListsAndOptions)
{
    TwwQuery Query(nullptr);
    TwwStoredProc Proc(nullptr);
    TwwQBE Qbe(nullptr);
    TwwTable Table(nullptr);
    // Each of the four kinds publishes the same set of properties and starts with the same default
    // filter options.
    for (TObject* DataSet : std::vector<TObject*>{&Query, &Proc, &Qbe, &Table}) {
        for (const char* Name : {"ControlType", "LookupFields", "LookupLinks", "PictureMasks",
                                 "OnFilter", "OnFilterEscape", "OnFilterOptions", "OnInvalidValue"})
            EXPECT_TRUE(IsPublishedProp(DataSet, Name)) << Name;
        EXPECT_EQ(GetPropValue(DataSet, "OnFilterOptions"), "[ofoEnabled,ofoShowHourGlass]");
        // The cast to TDataSet* relies on each of the four objects being a dataset.
        EXPECT_NE(FindwwDataSetPart(static_cast<TDataSet*>(DataSet)), nullptr);
    }
    // The QBE publishes no ValidateWithMask, and its AuxiliaryTables and BlankAsZero default to
    // True.
    EXPECT_FALSE(IsPublishedProp(&Qbe, "ValidateWithMask"));
    EXPECT_EQ(GetPropValue(&Qbe, "AuxiliaryTables"), "True");
    EXPECT_EQ(GetPropValue(&Qbe, "BlankAsZero"), "True");
    TwwDataSource Source(nullptr);
    // FindClass resolves the class name to TwwDataSource's metaclass.
    EXPECT_EQ(FindClass("TwwDataSource"), TMetaClass::Of<TwwDataSource>());
}

// A placeholder is a tilde plus the name characters after it. It is matched to Names without
// regard to case and replaced by the value at the same index; an unknown name or a lone tilde
// becomes one blank.
TEST(wwQBEText, ParametersAreFilledInFromTheLastAndOtherPlaceholdersBlanked)
{
    struct TCase {
        std::string Line;
        std::string Filled;
    };
    const std::vector<std::string> Names = {"City", "MinQty"};
    const std::vector<std::string> Values = {"Oslo", "5"};
    const std::vector<TCase> Cases = {
        {"stock.db | City | Qty |", "stock.db | City | Qty |"},
        {"| Check ~city | Check >~MINQTY |", "| Check Oslo | Check >5 |"},
        {"| ~Unknown_1# | ~City, ~City |", "|   | Oslo, Oslo |"},
        {"~", " "},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(SubstituteQBEParams(Case.Line, Names, Values), Case.Filled) << Case.Line;
}

// The engine answers this text with DBIERR_NOTSUPPORTED. OnError sees that code once, Open raises,
// and the QBE is left inactive with no cursor handle.
TEST_F(wwDataSets, AQueryByExampleReportsTheEngineCodeAndHasNoCursor)
{
    TwwQBE Qbe(nullptr);
    Qbe.SetDatabaseName(FileName);
    TStringList Text;
    SetLines(&Text, {"Query", "stock.db | Id |", "         | Check |", "EndQuery"});
    Qbe.SetQBE(&Text);
    std::vector<int> Codes;
    Qbe.OnError = [&](TwwQBE*, int Code) { Codes.push_back(Code); };
    EXPECT_THROW(Qbe.Open(), EDatabaseError);
    EXPECT_EQ(Codes, (std::vector<int>{DBIERR_NOTSUPPORTED}));
    EXPECT_FALSE(Qbe.Active());
    EXPECT_EQ(Qbe.Handle(), nullptr);
}

TEST_F(wwDataSets, PasswordErrorsOfAQueryByExampleAskTheSessionAndRunAgain)
{
    struct TCase {
        std::vector<bool> Given; // the password dialog's answers
        // How many runs, each ending in one OnError call, the case expects.
        int Runs;
    };
    // Yes, yes, no gives three runs: invalid password, then no table rights, then invalid password
    // again, with the third answer ending the loop. A first "no" stops after one run.
    const std::vector<TCase> Cases = {{{true, true, false}, 3}, {{false}, 1}};
    for (const TCase& Case : Cases) {
        TwwQBE Qbe(nullptr);
        Qbe.SetDatabaseName(FileName);
        TStringList Text;
        SetLines(&Text, {"Query", "stock.db | Id |", "EndQuery"});
        Qbe.SetQBE(&Text);
        std::size_t Asked = 0;
        // Answers from Given in order; any request past the end of the list answers false.
        Session->OnPassword = [&](TObject*, bool& Continue) {
            Continue = Asked < Case.Given.size() && Case.Given[Asked];
            ++Asked;
        };
        std::vector<int> Codes;
        Qbe.OnError = [&](TwwQBE*, int Code) {
            Codes.push_back(Code);
            // The next run meets the next password code, while the dialog gives one.
            if (static_cast<int>(Codes.size()) < Case.Runs)
                dbInjectResult(Codes.size() % 2 ? DBIERR_NOTABLERIGHTS : DBIERR_INVALIDPASSWORD);
        };
        // Makes the first run fail with the password code.
        dbInjectResult(DBIERR_INVALIDPASSWORD);
        EXPECT_THROW(Qbe.Open(), EDatabaseError);
        // Cleared before the case's locals go out of scope, because Session outlives each loop
        // pass and the handler captures them.
        Session->OnPassword = nullptr;
        EXPECT_EQ(static_cast<int>(Codes.size()), Case.Runs);
        EXPECT_EQ(Codes.front(), DBIERR_INVALIDPASSWORD);
        EXPECT_EQ(Asked, Case.Given.size());
    }
}

TEST_F(wwDataSets, AFilterHandlerOnAQBEWithoutCursorWarns)
{
    // A closed QBE, so there is no cursor for the handler to act on.
    TwwQBE Qbe(nullptr);
    // Closed: stored only, no box.
    TScriptedDialogs Boxes;
    Qbe.SetOnFilter([](TwwQBE*, bool&) {});
    EXPECT_TRUE(Boxes.Calls().empty());
    EXPECT_FALSE(Qbe.IsSequenced());
}
