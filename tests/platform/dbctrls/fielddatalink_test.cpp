// The field data link from the controls' side: what its four events hear as a table opens,
// edits, posts and closes; Reset and the pending change; the read-only cases; focusing its
// control when a field asks; and the data link a control answers CM_GETDATALINK with.
#include "platform/db/dberrors.h"
#include "platform/dbctrls/datalinkmessage.h"
#include "platform/dbctrls/fielddatalink.h"
#include "platform/stdctrls/edit.h"
#include "platform/ui/messages.h"
#include "tests/platform/db/datasettesting.h"
#include "tests/platform/forms/formstest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An edit bound to a field the way the data-aware edits are: it shows the field on data change,
// marks the link modified on typing, writes its text back on update data.
class TBoundEdit : public TEdit {
public:
    explicit TBoundEdit(TComponent* AOwner) : TEdit(AOwner)
    {
        Link.SetControl(this);
        Link.OnDataChange = [this](TObject*) {
            FShowing = true;
            SetText(Link.Field() != nullptr ? Link.Field()->Text() : std::string());
            FShowing = false;
        };
        Link.OnUpdateData = [this](TObject*) { Link.Field()->SetText(Text()); };
    }
    TFieldDataLink Link;

protected:
    void Change() override
    {
        if (!FShowing)
            Link.Modified();
        TEdit::Change();
    }
    void CMGetDataLink(TMessage& Message) { AnswerDataLink(Message, &Link); }
    TW_MESSAGE_MAP();

private:
    bool FShowing = false;
};

const TMessageMap& TBoundEdit::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TBoundEdit::CMGetDataLink>(CM_GETDATALINK),
    });
    static constexpr TMessageMap Map{Handlers, &TEdit::ClassMessageMap};
    return Map;
}

// Records the link's events, one line each: "data Name", "editing 1", "update", "active 1".
void Record(TFieldDataLink& Link, std::vector<std::string>& Heard)
{
    auto FieldOf = [&Link] { return Link.Field() != nullptr ? Link.Field()->FieldName() : "-"; };
    Link.OnDataChange = [&, FieldOf](TObject*) { Heard.push_back("data " + FieldOf()); };
    Link.OnEditingChange = [&](TObject*) {
        Heard.push_back("editing " + std::to_string(Link.Editing()));
    };
    Link.OnUpdateData = [&](TObject*) { Heard.push_back("update"); };
    Link.OnActiveChange = [&](TObject*) {
        Heard.push_back("active " + std::to_string(Link.Active()));
    };
}

class FieldDataLinks : public DBTest::DataSetTest {
protected:
    FieldDataLinks() : DBTest::DataSetTest(5) {}
};

TEST_F(FieldDataLinks, HearTheirFieldThroughTheTablesLife)
{
    TFieldDataLink Link;
    std::vector<std::string> Heard;
    Record(Link, Heard);
    Link.SetFieldName("Name");
    Link.SetDataSource(Source);
    struct TStep {
        const char* Name;
        std::function<void()> Act;
        std::vector<std::string> Heard;
    };
    const std::vector<TStep> Steps = {
        {"open", [&] { Table->Open(); }, {"data Name", "active 1"}},
        {"scroll", [&] { Table->Next(); }, {"data Name"}},
        {"edit", [&] { Table->Edit(); }, {"editing 1", "data Name"}},
        {"another field set", [&] { Table->FieldByName("City")->SetAsString("Bodo"); }, {}},
        {"its field set", [&] { Table->FieldByName("Name")->SetAsString("Q"); }, {"data Name"}},
        {"post unmodified", [&] { Table->Post(); }, {"editing 0", "data Name"}},
        {"edit, modify, post",
         [&] {
             Table->Edit();
             Link.Modified();
             Table->Post();
         },
         {"editing 1", "data Name", "update", "editing 0", "data Name"}},
        {"cancel",
         [&] {
             Table->Edit();
             Link.Modified();
             Table->Cancel();
         },
         {"editing 1", "data Name", "editing 0", "data Name"}},
        {"close", [&] { Table->Close(); }, {"data -", "active 0"}},
    };
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Heard.clear();
        Step.Act();
        EXPECT_EQ(Heard, Step.Heard);
    }
    EXPECT_EQ(Link.Field(), nullptr);
}

TEST_F(FieldDataLinks, EditOnlyWhereTheFieldCanBeWritten)
{
    struct TCase {
        const char* Name;
        bool LinkReadOnly;
        bool FieldReadOnly;
        const char* FieldName;
        bool CanModify;
    };
    const std::vector<TCase> Cases = {
        {"writable", false, false, "Name", true},
        {"link read-only", true, false, "Name", false},
        {"field read-only", false, true, "Name", false},
        {"no field", false, false, "", false},
    };
    Table->Open();
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Table->FieldByName("Name")->SetReadOnly(Case.FieldReadOnly);
        TFieldDataLink Link;
        Link.SetReadOnly(Case.LinkReadOnly);
        Link.SetDataSource(Source);
        Link.SetFieldName(Case.FieldName);
        EXPECT_EQ(Link.CanModify(), Case.CanModify);
        EXPECT_EQ(Link.Edit(), Case.CanModify);
        EXPECT_EQ(Table->State(), Case.CanModify ? dsEdit : dsBrowse);
        // Editing follows the dataset only where the field can be written.
        Table->Edit();
        EXPECT_EQ(Link.Editing(), Case.CanModify);
        Table->Cancel();
    }
}

TEST_F(FieldDataLinks, AnUnknownFieldRaisesNamingTheControl)
{
    auto* Edit = new TBoundEdit(&Owner);
    Edit->SetName("NameEdit");
    Edit->Link.SetDataSource(Source);
    Table->Open();
    try {
        Edit->Link.SetFieldName("Nope");
        FAIL() << "no error";
    } catch (const EDatabaseError& Error) {
        EXPECT_STREQ(Error.what(), "NameEdit: Field 'Nope' not found");
    }
    EXPECT_EQ(Edit->Link.Field(), nullptr);
    // A link without a control raises as the dataset does.
    TFieldDataLink Bare;
    Bare.SetDataSource(Source);
    try {
        Bare.SetFieldName("Nope");
        FAIL() << "no error";
    } catch (const EDatabaseError& Error) {
        EXPECT_STREQ(Error.what(), "People: Field 'Nope' not found");
    }
}

TEST_F(FieldDataLinks, FindTheirFieldAgainWhenTheLayoutChanges)
{
    TFieldDataLink Link;
    std::vector<std::string> Heard;
    Record(Link, Heard);
    Link.SetDataSource(Source);
    Link.SetFieldName("City");
    Table->Open();
    TField* First = Link.Field();
    ASSERT_NE(First, nullptr);
    Table->Close();
    Table->Open();
    ASSERT_NE(Link.Field(), nullptr);
    EXPECT_EQ(Link.Field(), Table->FieldByName("City"));
    Heard.clear();
    Link.SetFieldName("Name");
    EXPECT_EQ(Heard, (std::vector<std::string>{"data Name"}));
}

// Bound edits on a form that is shown, so that they type, notify and take the focus.
class BoundEdits : public FieldDataLinks {
protected:
    BoundEdits()
    {
        Form = new TForm(&App);
        Form->SetBounds(0, 0, 300, 200);
        Form->Show();
        Pump();
    }
    TBoundEdit* Place(int X, int Y)
    {
        auto* Edit = new TBoundEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(X, Y, 100, 21);
        return Edit;
    }
    TTestApplication App;
    TForm* Form;
};

// Hears whether a focus request was still open when it came to it.
class TFocusWitness : public TDataLink {
public:
    bool Open = false;

protected:
    void FocusControl(TField*& Field) override { Open = Field != nullptr; }
};

TEST_F(BoundEdits, ResetShowsTheFieldAgainAndDropsThePendingChange)
{
    auto* Edit = Place(10, 10);
    Edit->Link.SetFieldName("Name");
    Edit->Link.SetDataSource(Source);
    Table->Open();
    EXPECT_EQ(Edit->Text(), "P1");
    ASSERT_TRUE(Edit->Link.Edit());
    Edit->SetText("typed");
    EXPECT_TRUE(Edit->Link.IsModified());
    Edit->Link.Reset();
    EXPECT_FALSE(Edit->Link.IsModified());
    EXPECT_EQ(Edit->Text(), "P1");
    // Reset dropped the change: posting writes nothing back.
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "P1");
    // A change kept reaches the record through UpdateData when the table posts.
    Edit->Link.Edit();
    Edit->SetText("Kept");
    Table->Post();
    EXPECT_EQ(Table->FieldByName("Name")->AsString(), "Kept");
    EXPECT_FALSE(Edit->Link.IsModified());
}

TEST_F(BoundEdits, FocusTheControlOfTheFieldAsked)
{
    // The links hear from the last attached back: this one hears after the edits, so the
    // request is still open for it only when no edit served it.
    TFocusWitness Later;
    Later.SetDataSource(Source);
    auto* NameEdit = Place(10, 10);
    NameEdit->Link.SetFieldName("Name");
    NameEdit->Link.SetDataSource(Source);
    auto* CityEdit = Place(10, 40);
    CityEdit->Link.SetFieldName("City");
    CityEdit->Link.SetDataSource(Source);
    Table->Open();
    struct TCase {
        const char* Name;
        const char* Field;
        bool CityEnabled;
        TWinControl* Focused;
        bool LaterHeard;
    };
    const std::vector<TCase> Cases = {
        {"city", "City", true, CityEdit, false},
        {"name", "Name", true, NameEdit, false},
        {"city disabled", "City", false, NameEdit, true},
        {"a field without an edit", "Id", true, NameEdit, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        CityEdit->SetEnabled(Case.CityEnabled);
        Later.Open = false;
        Table->FieldByName(Case.Field)->FocusControl();
        Pump();
        EXPECT_EQ(Screen->ActiveControl(), Case.Focused);
        EXPECT_EQ(Later.Open, Case.LaterHeard);
    }
}

TEST_F(BoundEdits, ControlsAnswerWithTheirDataLink)
{
    auto* Bound = Place(10, 10);
    auto* Plain = new TEdit(Form);
    Plain->SetParent(Form);
    EXPECT_EQ(GetDataLink(Bound), &Bound->Link);
    EXPECT_EQ(GetDataLink(Plain), nullptr);
    EXPECT_EQ(GetDataLink(nullptr), nullptr);
}

} // namespace
