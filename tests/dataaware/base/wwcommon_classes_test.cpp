// Classes recognised by the names of their ancestors, and whether a control is painted as a
// copy inside a grid, and whether it stands in a designer.
#include "dataaware/base/wwcommon_classes.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/grids.h"

#include <gtest/gtest.h>

#include <memory>

using namespace wwcommon;

namespace wwclassestest {

// These grids are declared in the test with the library's class names, so any check that passes
// for them can only be going by the names of the classes.
class TwwCustomDBGrid : public TDrawGrid {
public:
    explicit TwwCustomDBGrid(TComponent* AOwner) : TDrawGrid(AOwner) {}
};

class TwwDBGrid : public TwwCustomDBGrid {
public:
    explicit TwwDBGrid(TComponent* AOwner) : TwwCustomDBGrid(AOwner) {}
};

class TCell : public TWinControl {
public:
    explicit TCell(TComponent* AOwner) : TWinControl(AOwner) {}
};

// This form only makes the protected SetDesigning callable from the test.
class TDesignForm : public TForm {
public:
    explicit TDesignForm(TComponent* AOwner) : TForm(AOwner) {}
    using TComponent::SetDesigning;
};

} // namespace wwclassestest

using namespace wwclassestest;

TEST(WwCommonClasses, AncestorsByNameIgnoringCase)
{
    const TMetaClass* Grid = TMetaClass::Of<TwwDBGrid>();
    EXPECT_TRUE(InheritsFromClassName(Grid, "TwwDBGrid"));
    // Names match regardless of case and across the whole ancestry, from the class itself up to
    // TObject.
    EXPECT_TRUE(InheritsFromClassName(Grid, "twwcustomdbgrid"));
    EXPECT_TRUE(InheritsFromClassName(Grid, "tcustomgrid"));
    EXPECT_TRUE(InheritsFromClassName(Grid, "TObject"));
    EXPECT_FALSE(InheritsFromClassName(Grid, "TClientDataSet"));
    // A name that is only a prefix of an ancestor's name does not match, so the comparison is of
    // whole names.
    EXPECT_FALSE(InheritsFromClassName(Grid, "TCustomGri"));
    // Both overloads, for a metaclass and for an object, answer false on null rather than failing.
    EXPECT_FALSE(InheritsFromClassName(static_cast<const TMetaClass*>(nullptr), "TObject"));
    EXPECT_FALSE(InheritsFromClassName(static_cast<const TObject*>(nullptr), "TObject"));
    TComponent Plain(nullptr);
    EXPECT_TRUE(InheritsFromClassName(&Plain, "TCOMPONENT"));
    TFrame Frame(nullptr);
    EXPECT_TRUE(InheritsFromClassName(&Frame, "TCustomFrame"));
    // A frame is recognised as TCustomFrame but not as TCustomForm, so sharing the word Custom
    // does not count.
    EXPECT_FALSE(InheritsFromClassName(&Frame, "TCustomForm"));
}

TEST(WwCommonClasses, ParentsAndPaintCopies)
{
    auto Form = std::make_unique<TForm>(nullptr);
    auto* Grid = new TwwDBGrid(Form.get());
    Grid->SetParent(Form.get());
    auto* InGrid = new TCell(Form.get());
    InGrid->SetParent(Grid);
    auto* OnForm = new TCell(Form.get());
    OnForm->SetParent(Form.get());

    // Only a control whose direct parent is the grid counts, while the form itself, which has no
    // grid above it, does not.
    EXPECT_TRUE(ParentIsGrid(InGrid));
    EXPECT_FALSE(ParentIsGrid(OnForm));
    EXPECT_FALSE(ParentIsGrid(Form.get()));
    EXPECT_FALSE(ParentIsInspector(InGrid));

    // Before csPaintCopy is set, even the control inside the grid is not a paint copy.
    EXPECT_FALSE(IsPaintCopyInGrid(InGrid));
    InGrid->SetControlState(InGrid->ControlState() + TControlState{csPaintCopy});
    OnForm->SetControlState(OnForm->ControlState() + TControlState{csPaintCopy});
    EXPECT_TRUE(IsPaintCopyInGrid(InGrid));
    EXPECT_TRUE(IsPaintCopyInWwGrid(InGrid));
    EXPECT_FALSE(IsPaintCopyInInspector(InGrid));
    // OnForm carries csPaintCopy too, but it is not in a grid, so both conditions are needed.
    EXPECT_FALSE(IsPaintCopyInGrid(OnForm));
    // A paint copy in a grid still does not count as painted elsewhere.
    EXPECT_FALSE(IsPaintedElsewhere(InGrid));

    auto* Plain = new TDrawGrid(Form.get());
    Plain->SetParent(Form.get());
    auto* InPlain = new TCell(Form.get());
    InPlain->SetParent(Plain);
    InPlain->SetControlState(TControlState{csPaintCopy});
    // A plain TDrawGrid passes the general grid check but fails the ww one, which goes by the
    // ancestor names declared above.
    EXPECT_TRUE(IsPaintCopyInGrid(InPlain));
    EXPECT_FALSE(IsPaintCopyInWwGrid(InPlain));

    // The state check looks only at whether csPaintCopy is present and ignores other flags beside
    // it.
    EXPECT_TRUE(IsPaintCopyState(TControlState{csPaintCopy, csLButtonDown}));
    EXPECT_FALSE(IsPaintCopyState(TControlState{csLButtonDown}));
}

TEST(WwCommonClasses, InDesignerByTheFormOrTheControlItself)
{
    auto Form = std::make_unique<TDesignForm>(nullptr);
    auto* Cell = new TCell(Form.get());
    Cell->SetParent(Form.get());
    // The cell is not in a designer until its form is switched into design mode, and then the cell
    // follows its form.
    EXPECT_FALSE(IsInDesigner(Cell));
    Form->SetDesigning(true, false);
    EXPECT_TRUE(IsInDesigner(Cell));
    EXPECT_FALSE(IsInDesigner(nullptr));

    TCell Loose(nullptr);
    // A control with no parent and no owner has no form to look at, so it is never in a designer.
    EXPECT_FALSE(IsInDesigner(&Loose));
}

TEST(WwCommonClasses, DataSetAssigned)
{
    TComponent Some(nullptr);
    // Any non-null component counts as an assigned dataset, so the check is only against null.
    EXPECT_TRUE(IsDataSetAssigned(&Some));
    EXPECT_FALSE(IsDataSetAssigned(nullptr));
}
