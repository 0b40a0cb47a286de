// Where per-field settings are held (the component's own lists or its dataset's), and the walks
// up the owner chain to the form, or to the first form or frame, and the form's designer.
#include "dataaware/base/wwcommon_owners.h"
#include "platform/db/datasource.h"
#include "platform/db/table.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wwcommon;

namespace wwownerstest {

// A table with per-field lists.
class TMaskTable : public TTable {
public:
    // Table publishing PictureMasks and ControlType as read-only lists; having these is what lets
    // the resolvers choose the dataset over the control.
    explicit TMaskTable(TComponent* AOwner) : TTable(AOwner)
    {
        static const bool Published = [] {
            TPublished<TMaskTable>()
                .Property("PictureMasks", &TMaskTable::Masks)
                .Property("ControlType", &TMaskTable::Types);
            return true;
        }();
        (void)Published;
    }
    TStrings* Masks() const { return FMasks.get(); }
    TStrings* Types() const { return FTypes.get(); }

private:
    // Created with the table, so the getters never return null.
    std::unique_ptr<TStringList> FMasks = std::make_unique<TStringList>();
    std::unique_ptr<TStringList> FTypes = std::make_unique<TStringList>();
};

// A control bound to a data source, choosing where its settings come from.
class TBoundEdit : public TComponent {
public:
    // Both switch names are bound to the same getter and setter, so one flag steers the
    // picture-mask and control-type resolvers together.
    explicit TBoundEdit(TComponent* AOwner) : TComponent(AOwner)
    {
        static const bool Published = [] {
            TPublished<TBoundEdit>()
                .Property("DataSource", &TBoundEdit::DataSource, &TBoundEdit::SetDataSource)
                .Property("PictureMaskFromDataSet", &TBoundEdit::FromDataSet,
                          &TBoundEdit::SetFromDataSet)
                .Property("ControlInfoInDataSet", &TBoundEdit::FromDataSet,
                          &TBoundEdit::SetFromDataSet);
            return true;
        }();
        (void)Published;
    }
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value) { FDataSource = Value; }
    bool FromDataSet() const { return FFromDataSet; }
    void SetFromDataSet(bool Value) { FFromDataSet = Value; }

private:
    TDataSource* FDataSource = nullptr;
    // Defaults to true, so a bound control takes its settings from the dataset until the flag is
    // cleared.
    bool FFromDataSet = true;
};

// Only a data source: takes its settings from the dataset when it has them.
class TSourceOnly : public TComponent {
public:
    // Has no switch property at all; the resolvers treat the missing switch as leave to use the
    // dataset's lists.
    explicit TSourceOnly(TComponent* AOwner) : TComponent(AOwner)
    {
        static const bool Published = [] {
            TPublished<TSourceOnly>().Property("DataSource", &TSourceOnly::DataSource,
                                               &TSourceOnly::SetDataSource);
            return true;
        }();
        (void)Published;
    }
    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* Value) { FDataSource = Value; }

private:
    TDataSource* FDataSource = nullptr;
};

// Counts Modified calls so the test can see how often the form's designer was told of a change.
class TCountingDesigner : public IFormDesigner {
public:
    void Modified() override { ++Count; }
    int Count = 0;
};

} // namespace wwownerstest

using namespace wwownerstest;

// Edit reaches Table through Source, so both resolvers return Table while the flag is true and the
// dataset has the lists.
TEST(WwCommonOwners, SettingsComeFromTheDataSetWhenItHasThemAndTheControlAgrees)
{
    TComponent Owner(nullptr);
    auto* Table = new TMaskTable(&Owner);
    auto* Plain = new TTable(&Owner);
    auto* Source = new TDataSource(&Owner);
    auto* Edit = new TBoundEdit(&Owner);
    Source->SetDataSet(Table);
    Edit->SetDataSource(Source);

    EXPECT_EQ(ResolvePictureMaskOwner(Edit, nullptr), Table);
    EXPECT_EQ(ResolveControlTypeOwner(Edit, nullptr), Table);
    // A dataset given wins over the data source's.
    EXPECT_EQ(ResolvePictureMaskOwner(Edit, Plain), Edit);
    // With the switch off the control keeps its own settings, even though Table has them.
    Edit->SetFromDataSet(false);
    EXPECT_EQ(ResolvePictureMaskOwner(Edit, nullptr), Edit);
    EXPECT_EQ(ResolveControlTypeOwner(Edit, nullptr), Edit);
    Edit->SetFromDataSet(true);
    // Without a data source there is no dataset to look in, so Edit answers for itself unless a
    // dataset is passed in, as the check with Table shows.
    Edit->SetDataSource(nullptr);
    EXPECT_EQ(ResolvePictureMaskOwner(Edit, nullptr), Edit);
    EXPECT_EQ(ResolvePictureMaskOwner(Edit, Table), Table);
}

TEST(WwCommonOwners, AComponentWithoutTheSwitchTakesTheDataSetsList)
{
    TComponent Owner(nullptr);
    auto* Table = new TMaskTable(&Owner);
    auto* Source = new TDataSource(&Owner);
    auto* Control = new TSourceOnly(&Owner);
    Source->SetDataSet(Table);
    Control->SetDataSource(Source);
    // With no switch to stop it, TSourceOnly resolves to Table for both kinds of list.
    EXPECT_EQ(ResolveControlTypeOwner(Control, nullptr), Table);
    EXPECT_EQ(ResolvePictureMaskOwner(Control, nullptr), Table);
    // A component with neither switch nor data source has nowhere else to look and resolves to
    // itself.
    auto* Bare = new TComponent(&Owner);
    EXPECT_EQ(ResolveControlTypeOwner(Bare, nullptr), Bare);
}

// The chain is Deep, Inner, Frame, Form: FindOwnerForm passes both frames to reach Form, while
// FindOwnerFormOrFrame stops at Inner, the nearest frame; a form or frame passed in directly is
// its own answer.
TEST(WwCommonOwners, WalksStopAtTheFirstFormOrFrame)
{
    auto Form = std::make_unique<TForm>(nullptr);
    auto* Frame = new TFrame(Form.get());
    auto* Inner = new TFrame(Frame);
    auto* Deep = new TComponent(Inner);
    auto* OnForm = new TComponent(Form.get());

    EXPECT_EQ(FindOwnerForm(Deep), Form.get());
    EXPECT_EQ(FindOwnerForm(OnForm), Form.get());
    EXPECT_EQ(FindOwnerForm(Form.get()), Form.get());
    EXPECT_EQ(FindOwnerFormOrFrame(Deep), Inner);
    EXPECT_EQ(FindOwnerFormOrFrame(Inner), Inner);
    EXPECT_EQ(FindOwnerFormOrFrame(OnForm), Form.get());

    // Nothing above Child is a form or frame, so both walks return nullptr, as does a null start.
    TComponent Loose(nullptr);
    auto* Child = new TComponent(&Loose);
    EXPECT_EQ(FindOwnerForm(Child), nullptr);
    EXPECT_EQ(FindOwnerFormOrFrame(Child), nullptr);
    EXPECT_EQ(FindOwnerForm(nullptr), nullptr);
}

// The designer is found from Deep through its frame and from the form itself, so the two calls
// made after it is set count 2.
TEST(WwCommonOwners, TheFormsDesignerIsToldOfChanges)
{
    auto Form = std::make_unique<TForm>(nullptr);
    auto* Frame = new TFrame(Form.get());
    auto* Deep = new TComponent(Frame);
    MarkFormDesignerModified(Deep); // no designer: nothing happens
    TCountingDesigner Designer;
    Form->SetDesigner(&Designer);
    MarkFormDesignerModified(Deep);
    MarkFormDesignerModified(Form.get());
    EXPECT_EQ(Designer.Count, 2);
    // Locals are destroyed in reverse order, so Designer goes before Form; clearing the pointer
    // first keeps the form from holding the address of a destroyed designer.
    Form->SetDesigner(nullptr);
    TComponent Loose(nullptr);
    // A component with no form above it has no designer to tell, and the call returns without
    // effect.
    MarkFormDesignerModified(&Loose);
}
