// app/ruledialog.cpp: the controls the rule dialogs build alike.
#include "app/ruledialog.h"

#include "controls/decor/eslabel.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/groupbox.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiobutton.h"

#include <algorithm>

namespace ruledialog {

namespace {

// What a dialog keeps clear between a text and its parent's right edge.
constexpr int TextMargin = 12;

// Top and right anchors keep a control's distance from its parent's right edge, so it moves when
// the form widens.
constexpr TAnchors AtTheRight{akTop, akRight};
// Left and right anchors keep both distances, so the control stretches when the form widens.
constexpr TAnchors OnBothSides{akLeft, akTop, akRight};

} // namespace

void SetUpDialog(TForm* Form, const char* Name, const char* Caption, int ClientWidth,
                 int ClientHeight)
{
    Form->SetName(Name);
    Form->SetCaption(Caption);
    Form->SetBorderStyle(bsDialog);
    Form->SetPosition(poScreenCenter);
    Form->SetClientWidth(ClientWidth);
    Form->SetClientHeight(ClientHeight);
}

void WidenForTexts(TForm* Form, std::initializer_list<const TControl*> Texts)
{
    // Starting at zero means a text that already fits gives a negative shortfall and never shrinks
    // the form. Example: a text at Left 12, Width 300, in a parent with client width 310, lacks 12
    // + 300 + 12 - 310 = 14 pixels, so the form grows by 14.
    int Lacks = 0;
    // Null entries and texts with no parent are skipped, since there is no edge to measure
    // against.
    for (const TControl* Text : Texts)
        if (Text != nullptr && Text->Parent() != nullptr)
            Lacks = std::max(Lacks, Text->Left() + Text->Width() + TextMargin -
                                        Text->Parent()->ClientWidth());
    if (Lacks > 0)
        Form->SetClientWidth(Form->ClientWidth() + Lacks);
}

void KeepLaidOutSize(TForm* Form)
{
    // The outer Width and Height are used rather than the client size, so the minimum includes the
    // border and caption.
    Form->Constraints()->SetMinWidth(Form->Width());
    Form->Constraints()->SetMinHeight(Form->Height());
}

TComboBox* PlaceOperators(TForm* Form, TWinControl* Parent, int Left, int Top, int Width,
                          std::initializer_list<const char*> More)
{
    static const char* const TextOperators[] = {"Contains", "Contains (whole word)",
                                                "Equals (exact match)", "Starts with", "Ends with"};
    TComboBox* Operators = Place<TComboBox>(Form, Parent, "cbWhat", Left, Top, Width, 24);
    Operators->SetStyle(csDropDownList);
    // The five text comparisons go in first so that they hold indexes 0 to 4. A dialog's own
    // operators follow from index 5.
    AddItems(Operators, TextOperators);
    AddItems(Operators, More);
    // Index 0 selects "Contains".
    Operators->SetItemIndex(0);
    return Operators;
}

TLabel* PlaceText(TForm* Form, int Top, int Width, int Height, const char* Caption)
{
    // The left inset of 12 matches TextMargin on the right, so a text anchored at both sides keeps
    // equal margins.
    TLabel* Text = Place<TLabel>(Form, "lblText", 12, Top, Width, Height);
    Text->SetWordWrap(true);
    Text->SetCaption(Caption);
    Text->SetAnchors(OnBothSides);
    return Text;
}

TEsLabel* PlaceTitle(TForm* Form, int Width, const char* Caption)
{
    TEsLabel* Title = Place<TEsLabel>(Form, "lblTitle", 12, 4, Width, 28);
    Title->SetCaption(Caption);
    // The custom shadow is set before the width is measured, so EffectExtent includes the shadow's
    // depth.
    Title->SetAppearance(eslabel::apCustom);
    Title->CustomSettings()->SetShadowColor(clOlive);
    Title->CustomSettings()->SetShadowDepth(4);
    Title->CustomSettings()->SetShadowStyle(eslabel::ssExtrude);
    // Room for the whole caption on one line.
    Title->SetWidth(std::max(Width, Title->EffectExtent().cx));
    // The height is fitted after the shadow settings for the same reason.
    FitTitleHeight(Title);
    return Title;
}

void FitTitleHeight(TEsLabel* Title)
{
    // The height of one line does not depend on its text: a title filled in later is measured
    // on a stand-in.
    const std::string Caption = Title->Caption();
    // With an empty caption, a line with a tall capital and a descender is measured instead. The
    // empty caption is restored right after measuring.
    if (Caption.empty())
        Title->SetCaption("Ag");
    const int Needed = Title->EffectExtent().cy;
    if (Caption.empty())
        Title->SetCaption(Caption);
    // A height already larger than one line is kept.
    Title->SetHeight(std::max(Title->Height(), Needed));
}

TCheckBox* PlaceCaseCheck(TForm* Form, TWinControl* Parent, int Left, int Top, int Width)
{
    TCheckBox* Case = Place<TCheckBox>(Form, Parent, "cbCase", Left, Top, Width, 20);
    Case->SetCaption("&Check if case matters (upper/lower)");
    Case->SetHelpContext(2002);
    return Case;
}

void PlaceMarkGroup(TMarkingRuleForm* Dialog, const TMarkLayout& Layout, const char* CheckCaption,
                    int HelpContext)
{
    TGroupBox* Group =
        Place<TGroupBox>(Dialog, "gbMark", Layout.Left, Layout.Top, Layout.Width, Layout.Height);
    Group->SetCaption("Mark message with :");
    Group->SetAnchors(OnBothSides);
    Dialog->gbMark = Group;
    // The coordinates are relative to Group, which is the radio buttons' parent.
    Dialog->rbCheck = Place<TRadioButton>(Dialog, Group, "rbCheck", 12, 20, Layout.CheckWidth, 20);
    Dialog->rbCheck->SetCaption(CheckCaption);
    Dialog->rbCheck->SetHelpContext(HelpContext);
    Dialog->rbQuestion = Place<TRadioButton>(Dialog, Group, "rbQuestion", Layout.QuestionLeft, 20,
                                             Layout.QuestionWidth, 20);
    Dialog->rbQuestion->SetCaption("&question mark");
    Dialog->rbQuestion->SetHelpContext(HelpContext);
    Dialog->lblNote =
        Place<TLabel>(Dialog, Group, "lblNote", 12, Layout.NoteTop, Layout.NoteWidth, 18);
    Dialog->lblNote->SetCaption("Note: Only messages with a check mark will be deleted.");
}

TOkCancel MakeOkCancel(TForm* Form, TWinControl* Parent, int OkLeft, int CancelLeft, int Top,
                       TModalResult OkResult)
{
    TOkCancel Buttons{};
    Buttons.btOK = Place<TButton>(Form, Parent, "btOK", OkLeft, Top, 80, 28);
    Buttons.btOK->SetCaption("OK");
    // Default lets Enter press OK, and Cancel lets Escape press Cancel. Each button's ModalResult
    // is what a modal showing of the form returns when it closes.
    Buttons.btOK->SetDefault(true);
    Buttons.btOK->SetModalResult(OkResult);
    Buttons.btCancel = Place<TButton>(Form, Parent, "btCancel", CancelLeft, Top, 80, 28);
    Buttons.btCancel->SetCaption("Cancel");
    Buttons.btCancel->SetCancel(true);
    Buttons.btCancel->SetModalResult(mrCancel);
    // Both buttons follow the right edge, so they move when WidenForTexts grows the form.
    for (TButton* Button : {Buttons.btOK, Buttons.btCancel})
        Button->SetAnchors(AtTheRight);
    return Buttons;
}

} // namespace ruledialog
