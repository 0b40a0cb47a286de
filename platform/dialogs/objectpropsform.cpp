// platform/dialogs/objectpropsform.cpp: the object-properties dialog's form: its three pages,
// the link buttons played through the request and the pages shown again after each.
#include "platform/dialogs/objectpropsform.h"

#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/pagecontrol.h"
#include "platform/stdctrls/paintbox.h"
#include "platform/stdctrls/radiobutton.h"
#include "platform/ui/olepicturedraw.h"

namespace {

// The link page's flags (as the link properties record has them).
constexpr unsigned LinkDisableUpdateNowBit = 0x2;
// These bits are tested against FRequest.Options in BuildLink. A set bit disables its button.
constexpr unsigned LinkDisableOpenSourceBit = 0x4;
constexpr unsigned LinkDisableChangeSourceBit = 0x8;
constexpr unsigned LinkDisableCancelLinkBit = 0x10;

// The button is owned by Owner but placed on Parent, which may be the form or a page.
TButton* AddPropsButton(TComponent* Owner, TWinControl* Parent, const char* Name,
                        const std::string& Caption, int X, int Y, int W)
{
    auto* Button = new TButton(Owner);
    Button->SetName(Name);
    Button->SetParent(Parent);
    Button->SetCaption(Caption);
    Button->SetBounds(X, Y, W, dialoglayout::ButtonH);
    return Button;
}

// Each sheet joins Pages in the order it is created, so the tabs run General, View, then Link.
TTabSheet* AddPropsPage(TComponent* Owner, TPageControl* Pages, const char* Name,
                        const char* Caption)
{
    auto* Sheet = new TTabSheet(Owner);
    Sheet->SetName(Name);
    Sheet->SetPageControl(Pages);
    Sheet->SetCaption(Caption);
    return Sheet;
}

} // namespace

TObjectPropertiesForm::TObjectPropertiesForm(TComponent* AOwner, const TDialogRequest& Request,
                                             HWND OwnerWindow)
    : TDialogForm(AOwner, OwnerWindow), FRequest(Request), FState(Request.Object)
{
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetColor(clBtnFace);
    SetCaption(Request.Caption.empty() ? "Object Properties" : Request.Caption);
    SetClientWidth(372);
    SetClientHeight(296);
    HandleNeeded();
    FPages = new TPageControl(this);
    FPages->SetName("Pages");
    FPages->SetParent(this);
    FPages->SetBounds(8, 8, 356, 248);
    BuildGeneral();
    BuildView();
    // The Link page exists only for a link. Otherwise FLinkPage, FSource, FLinkType, FAutomatic
    // and FManual stay null, and ShowState, Press, Answer and the radio setup below test for that.
    if (Request.Object.Link)
        BuildLink();
    FOk = AddPropsButton(this, this, "OK", "OK", 208, 264, dialoglayout::ButtonW);
    FOk->SetDefault(true);
    // OK and Cancel close through their modal results alone, with no check.
    FOk->SetModalResult(mrOk);
    FCancel = AddPropsButton(this, this, "Cancel", "Cancel", 289, 264, dialoglayout::ButtonW);
    FCancel->SetCancel(true);
    FCancel->SetModalResult(mrCancel);

    // The choices come straight from the request's state. The Automatic and Manual radios are
    // touched only when the Link page exists.
    FIcon->SetChecked(Request.Object.AsIcon);
    FContent->SetChecked(!Request.Object.AsIcon);
    if (FAutomatic != nullptr) {
        FAutomatic->SetChecked(Request.Object.Automatic);
        FManual->SetChecked(!Request.Object.Automatic);
    }
    // ShowState fills the texts before the form is placed, and General is the first page shown.
    ShowState(FState);
    FPages->SetActivePage(FGeneral);
    PlaceOverOwner();
}

void TObjectPropertiesForm::BuildGeneral()
{
    FGeneral = AddPropsPage(this, FPages, "General", "General");
    FName = AddLabel(FGeneral, "ObjectName", "", 12, 12);
    FName->SetAutoSize(false);
    FName->SetBounds(12, 12, 320, 17);
    const char* const Captions[] = {"Type:", "Size:", "Location:"};
    // Pointers to the label fields let the loop store each new value label. Rows fall 24 apart, at
    // 44, 68 and 92.
    TLabel** Values[] = {&FType, &FSize, &FLocation};
    const char* const Names[] = {"Type", "Size", "Location"};
    for (int I = 0; I < 3; ++I) {
        const int Y = 44 + I * 24;
        AddLabel(FGeneral, std::string(Names[I]) + "Caption", Captions[I], 12, Y);
        TLabel* Value = AddLabel(FGeneral, Names[I], "", 80, Y);
        Value->SetAutoSize(false);
        Value->SetWordWrap(true);
        // Location gets three lines' height so that a long place can wrap.
        Value->SetBounds(80, Y, 250, I == 2 ? 48 : 17);
        *Values[I] = Value;
    }
}

void TObjectPropertiesForm::BuildView()
{
    FView = AddPropsPage(this, FPages, "View", "View");
    FContent = AddRadio(FView, "DisplayContent", "Display as &editable information", 12, 16, 300);
    FIcon = AddRadio(FView, "DisplayAsIcon", "Display as &icon", 12, 40, 300);
    // The icon box is owned by the form but sits on the View page.
    FIconBox = new TPaintBox(this);
    FIconBox->SetName("IconBox");
    FIconBox->SetParent(FView);
    FIconBox->SetBounds(36, 68, 120, 80);
    FIconBox->OnPaint = [this](TObject*) { PaintIcon(); };
    // Either radio only repaints the box. PaintIcon reads FIcon's tick, so the icon appears or
    // clears.
    FContent->OnClick = [this](TObject*) { FIconBox->Invalidate(); };
    FIcon->OnClick = [this](TObject*) { FIconBox->Invalidate(); };
}

void TObjectPropertiesForm::BuildLink()
{
    FLinkPage = AddPropsPage(this, FPages, "Link", "Link");
    AddLabel(FLinkPage, "SourceCaption", "Link source:", 12, 12);
    FSource = AddLabel(FLinkPage, "Source", "", 12, 30);
    FSource->SetAutoSize(false);
    FSource->SetWordWrap(true);
    FSource->SetBounds(12, 30, 320, 34);
    AddLabel(FLinkPage, "LinkTypeCaption", "Link type:", 12, 70);
    FLinkType = AddLabel(FLinkPage, "LinkType", "", 80, 70);
    AddLabel(FLinkPage, "UpdateCaption", "Update:", 12, 98);
    FAutomatic = AddRadio(FLinkPage, "Automatic", "&Automatic", 80, 98, 90);
    FManual = AddRadio(FLinkPage, "Manual", "&Manual", 176, 98, 90);
    const unsigned Flags = FRequest.Options;
    FOpenSource = AddPropsButton(this, FLinkPage, "OpenSource", "&Open Source", 12, 134, 100);
    FOpenSource->SetEnabled((Flags & LinkDisableOpenSourceBit) == 0);
    FOpenSource->OnClick = [this](TObject*) { Press(TObjectDialogButton::OpenSource); };
    FUpdateNow = AddPropsButton(this, FLinkPage, "UpdateNow", "&Update Now", 120, 134, 100);
    FUpdateNow->SetEnabled((Flags & LinkDisableUpdateNowBit) == 0);
    FUpdateNow->OnClick = [this](TObject*) { Press(TObjectDialogButton::UpdateNow); };
    FChangeSource =
        AddPropsButton(this, FLinkPage, "ChangeSource", "Change &Source...", 228, 134, 108);
    FChangeSource->SetEnabled((Flags & LinkDisableChangeSourceBit) == 0);
    FChangeSource->OnClick = [this](TObject*) { Press(TObjectDialogButton::ChangeSource); };
    FBreakLink = AddPropsButton(this, FLinkPage, "BreakLink", "&Break Link", 12, 166, 100);
    FBreakLink->SetEnabled((Flags & LinkDisableCancelLinkBit) == 0);
    FBreakLink->OnClick = [this](TObject*) { Press(TObjectDialogButton::BreakLink); };
}

void TObjectPropertiesForm::ShowState(const TObjectDialogState& State)
{
    // FState is replaced whole by each step's result. Answer takes every field but the two choices
    // from it.
    FState = State;
    FName->SetCaption(State.Label);
    FType->SetCaption(State.Type);
    FSize->SetCaption(State.Size);
    FLocation->SetCaption(State.Location);
    if (FSource != nullptr) {
        FSource->SetCaption(State.Path);
        FLinkType->SetCaption(State.LinkType);
    }
    FIconBox->Invalidate();
}

void TObjectPropertiesForm::Press(TObjectDialogButton Button, const std::string& Source)
{
    // Without a Link page or a step handler, a press does nothing, whether it comes from a click
    // or from outside.
    if (FLinkPage == nullptr || !FRequest.OnObjectStep)
        return;
    TObjectDialogStep Step;
    Step.Button = Button;
    Step.Value = Source;
    // Change Source without a source asks through the open dialog, starting at the current path. A
    // cancelled or empty answer ends the press without calling the handler.
    if (Button == TObjectDialogButton::ChangeSource && Step.Value.empty()) {
        TDialogRequest Browse;
        Browse.Kind = TDialogKind::OpenFile;
        Browse.Caption = "Change Source";
        Browse.Filter = "All Files (*.*)|*";
        Browse.Value = FState.Path;
        const TDialogAnswer Answer = DialogService().Show(Browse);
        if (Answer.Result != mrOk || Answer.Value.empty())
            return;
        Step.Value = Answer.Value;
    }
    // The handler's returned state is shown at once.
    ShowState(FRequest.OnObjectStep(Step));
}

void TObjectPropertiesForm::PaintIcon()
{
    // Nothing is drawn while content is chosen or no picture is held. The picture is drawn at its
    // own size from the box's top-left corner.
    if (!FIcon->Checked() || FState.IconPicture.empty())
        return;
    const TOlePicture Picture = MetafilePicture(FState.IconPicture);
    const TSize Size = OlePictureSize(Picture);
    DrawOlePicture(FIconBox->Canvas(), TRect{0, 0, Size.cx, Size.cy}, Picture);
}

TDialogAnswer TObjectPropertiesForm::Answer() const
{
    TDialogAnswer Answer;
    Answer.Result = ModalResult();
    Answer.Object = FState;
    // The two choices come from the radios, and everything else from the latest state.
    Answer.Object.AsIcon = FIcon->Checked();
    if (FAutomatic != nullptr)
        Answer.Object.Automatic = FAutomatic->Checked();
    return Answer;
}
