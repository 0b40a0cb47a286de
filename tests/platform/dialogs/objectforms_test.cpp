// The insert-object and object-properties dialogs driven as forms: a file chosen through Browse,
// linked and shown as an icon, a missing file refused with a box; the link page's buttons
// calling the container at once and its choices coming back on OK; the forms' pictures.
#include "tests/platform/dialogs/commondialogstest.h"
#include "tests/support/golden.h"

#include "platform/dialogs/insertobjectform.h"
#include "platform/dialogs/objectpropsform.h"
#include "platform/dialogs/oledialogs.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/paintbox.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/olepicturedraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test has the form dialogs installed and a temporary tree holding plan.txt alone, so any
// other name inside it is missing.
class ObjectDialogForms : public ::testing::Test {
protected:
    TTestApplication App;
    TInstalledFormDialogs Dialogs;
    TDeterministicFonts Fonts;
    TTempTree Tree{TempTreePath("objectdialog"), {"plan.txt"}};
};

// Asks for create-new, create-from-file and link. As the first step checks, the form still
// disables create-new and starts on create-from-file.
TDialogRequest InsertRequest()
{
    TDialogRequest Request;
    Request.Kind = TDialogKind::InsertObject;
    Request.Caption = "Insert Object";
    Request.Options = IOF_SELECTCREATENEW | IOF_CREATEFILEOBJECT | IOF_CREATELINKOBJECT;
    return Request;
}

// Link decides whether the form gets a link page. ELF_DISABLECANCELLINK keeps Break Link disabled.
TDialogRequest PropertiesRequest(bool Link)
{
    TDialogRequest Request;
    Request.Kind = TDialogKind::ObjectProperties;
    Request.Caption = "File Properties";
    Request.Options = ELF_DISABLECANCELLINK;
    Request.Object.Label = "File";
    Request.Object.Type = "File";
    Request.Object.Size = "Unknown";
    Request.Object.Location = "Release note - Tarnwick";
    Request.Object.Link = Link;
    Request.Object.Path = "/data/plan.txt";
    Request.Object.LinkType = "File";
    Request.Object.IconPicture = MakeOleIconPicture(CLSID_TarnwickFile, "plan.txt");
    return Request;
}

} // namespace

TEST_F(ObjectDialogForms, AFileIsChosenThroughBrowseLinkedAndShownAsItsIcon)
{
    // A name inside the tree that is never created.
    const std::string Missing = Tree / "gone.txt";
    // Steps run one per form, in the order the forms come up: the insert form, the refusal box,
    // the insert form again, the Browse dialog, and the insert form once more. Ran() confirms all
    // five.
    TFormScript Script(App, {[&](TCustomForm* Form) {
                                 auto* Dialog = FormAs<TInsertObjectForm>(Form);
                                 ASSERT_NE(Dialog, nullptr);
                                 // No program here makes new objects of other types.
                                 EXPECT_FALSE(Dialog->CreateNew()->Enabled());
                                 EXPECT_TRUE(Dialog->CreateFromFile()->Checked());
                                 EXPECT_FALSE(Dialog->IconBox()->Visible());
                                 // OK with a missing file brings up the box and keeps the dialog
                                 // open.
                                 Dialog->FileEdit()->SetText(Missing);
                                 ClickCentre(Dialog->OkButton());
                             },
                             [&](TCustomForm* Form) {
                                 auto* Box = FormAs<TMessageForm>(Form);
                                 ASSERT_NE(Box, nullptr);
                                 EXPECT_EQ(Box->Message()->Caption(),
                                           "The file \"" + Missing + "\" does not exist.");
                                 InjectKeyPress(VK_RETURN);
                             },
                             [&](TCustomForm* Form) {
                                 auto* Dialog = FormAs<TInsertObjectForm>(Form);
                                 ASSERT_NE(Dialog, nullptr);
                                 ClickCentre(Dialog->BrowseButton());
                             },
                             [&](TCustomForm* Form) {
                                 // The open dialog over it: the file typed there comes back.
                                 auto* Open = dynamic_cast<TCustomForm*>(Form);
                                 ASSERT_NE(Open, nullptr);
                                 EXPECT_EQ(Open->Caption(), "Browse");
                                 // Cancelling Browse leaves the file edit as it was, so the next
                                 // step types the path itself.
                                 Open->SetModalResult(mrCancel);
                             },
                             [&](TCustomForm* Form) {
                                 auto* Dialog = FormAs<TInsertObjectForm>(Form);
                                 ASSERT_NE(Dialog, nullptr);
                                 Dialog->FileEdit()->SetText(Tree / "plan.txt");
                                 // Link and icon are both toggled on. The icon box then appears,
                                 // and the result text matches the one for a linked icon.
                                 ClickCentre(Dialog->LinkCheck());
                                 ClickCentre(Dialog->IconCheck());
                                 EXPECT_TRUE(Dialog->IconBox()->Visible());
                                 EXPECT_EQ(Dialog->Result()->Caption(),
                                           TInsertObjectForm::ResultText(true, true));
                                 ClickCentre(Dialog->OkButton());
                             }});
    const TDialogAnswer Answer = DialogService().Show(InsertRequest());
    EXPECT_EQ(Script.Ran(), 5u);
    ASSERT_EQ(Answer.Result, mrOk);
    // The answer carries the chosen path with both choices.
    EXPECT_EQ(Answer.Object.Path, Tree / "plan.txt");
    EXPECT_TRUE(Answer.Object.Link);
    EXPECT_TRUE(Answer.Object.AsIcon);
}

TEST_F(ObjectDialogForms, TheLinkButtonsCallTheContainerAndTheChoicesComeBackOnOk)
{
    std::vector<TObjectDialogStep> Pressed;
    TDialogRequest Request = PropertiesRequest(true);
    // Records each button as it is pressed and answers with fresh state. A non-empty value
    // replaces the path, so Change Source with "/data/other.txt" moves the source, while Update
    // Now and Open Source keep "/data/plan.txt".
    Request.OnObjectStep = [&](const TObjectDialogStep& Step) {
        Pressed.push_back(Step);
        TObjectDialogState State = PropertiesRequest(true).Object;
        State.Path = Step.Value.empty() ? State.Path : Step.Value;
        return State;
    };
    TFormScript Script(
        App, {[&](TCustomForm* Form) {
                  auto* Dialog = FormAs<TObjectPropertiesForm>(Form);
                  ASSERT_NE(Dialog, nullptr);
                  EXPECT_EQ(Dialog->Caption(), "File Properties");
                  EXPECT_EQ(Dialog->Pages()->PageCount(), 3);
                  EXPECT_EQ(Dialog->LocationLabel()->Caption(), "Release note - Tarnwick");
                  EXPECT_FALSE(Dialog->BreakLinkButton()->Enabled());
                  Dialog->Pages()->SetActivePage(Dialog->LinkPage());
                  // These clicks reach the container at once. Change Source also opens its own
                  // dialog, which the next step handles.
                  ClickCentre(Dialog->UpdateNowButton());
                  ClickCentre(Dialog->OpenSourceButton());
                  ClickCentre(Dialog->ChangeSourceButton());
              },
              [&](TCustomForm* Form) {
                  auto* Open = dynamic_cast<TCustomForm*>(Form);
                  ASSERT_NE(Open, nullptr);
                  EXPECT_EQ(Open->Caption(), "Change Source");
                  // The cancelled Change Source dialog sends no step, so only three presses are
                  // recorded in all.
                  Open->SetModalResult(mrCancel); // nothing changes
              },
              [&](TCustomForm* Form) {
                  auto* Dialog = FormAs<TObjectPropertiesForm>(Form);
                  ASSERT_NE(Dialog, nullptr);
                  // Press sends the button with a value directly, and the source label then shows
                  // the path the container answered.
                  Dialog->Press(TObjectDialogButton::ChangeSource, "/data/other.txt");
                  EXPECT_EQ(Dialog->SourceLabel()->Caption(), "/data/other.txt");
                  // Manual updating and showing as an icon come back as Automatic false and AsIcon
                  // true.
                  ClickCentre(Dialog->ManualRadio());
                  Dialog->Pages()->SetActivePage(Dialog->ViewPage());
                  ClickCentre(Dialog->IconRadio());
                  ClickCentre(Dialog->OkButton());
              }});
    const TDialogAnswer Answer = DialogService().Show(Request);
    EXPECT_EQ(Script.Ran(), 3u);
    ASSERT_EQ(Answer.Result, mrOk);
    // Checks the count and order of the presses: Update Now, Open Source, then Change Source with
    // its path.
    ASSERT_EQ(Pressed.size(), 3u);
    EXPECT_EQ(Pressed[0].Button, TObjectDialogButton::UpdateNow);
    EXPECT_EQ(Pressed[1].Button, TObjectDialogButton::OpenSource);
    EXPECT_EQ(Pressed[2].Button, TObjectDialogButton::ChangeSource);
    EXPECT_EQ(Pressed[2].Value, "/data/other.txt");
    EXPECT_TRUE(Answer.Object.AsIcon);
    EXPECT_FALSE(Answer.Object.Automatic);
    EXPECT_EQ(Answer.Object.Path, "/data/other.txt");
}

TEST_F(ObjectDialogForms, AnObjectThatIsNoLinkHasNoLinkPage)
{
    // An object that is not a link yields two pages, a null link page and content chosen on the
    // view page.
    TObjectPropertiesForm Form(nullptr, PropertiesRequest(false));
    EXPECT_EQ(Form.Pages()->PageCount(), 2);
    EXPECT_EQ(Form.LinkPage(), nullptr);
    EXPECT_TRUE(Form.ContentRadio()->Checked());
}

TEST_F(ObjectDialogForms, TheObjectDialogsLookAsTheirGoldenPictures)
{
    // The insert form opens with a path and the icon choice preset, so its picture includes the
    // icon.
    TDialogRequest Insert = InsertRequest();
    Insert.Object.Path = "/data/plan.txt";
    Insert.Object.AsIcon = true;
    TInsertObjectForm InsertForm(nullptr, Insert);
    InsertForm.Show();
    Pump();
    ExpectMatchesGoldenPng(WindowBackBuffer(InsertForm.Handle())->Raster(), InsertForm.ClientRect(),
                           "dialogs/insertobject.png");

    TObjectPropertiesForm Properties(nullptr, PropertiesRequest(true));
    Properties.Show();
    Pump();
    ExpectMatchesGoldenPng(WindowBackBuffer(Properties.Handle())->Raster(), Properties.ClientRect(),
                           "dialogs/objectproperties.png");
    // The link page is made active and pumped first, so the third picture shows that page.
    Properties.Pages()->SetActivePage(Properties.LinkPage());
    Pump();
    ExpectMatchesGoldenPng(WindowBackBuffer(Properties.Handle())->Raster(), Properties.ClientRect(),
                           "dialogs/objectpropertieslink.png");
}
