// app/ruledialog.h: what the rule dialogs and their companions (import, sensitivity, country
// chooser) build alike: the dialog frame, a control placed by name, the title and text, the
// drop-down lists and operators, the case check, the mark group and the OK/Cancel pair. Each
// dialog keeps its own sizes and positions.
#pragma once

#include "app/ruleform.h"
#include "platform/forms/form.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/combobox.h"

#include <initializer_list>

class TEsLabel;
class TLabel;
class TCheckBox;

namespace ruledialog {

// A new T owned by Form, named Name (unnamed when Name is null), on Parent at the given bounds.
template <class T>
T* Place(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top, int Width,
         int Height)
{
    T* Control = new T(Form);
    if (Name != nullptr)
        Control->SetName(Name);
    Control->SetParent(Parent);
    Control->SetBounds(Left, Top, Width, Height);
    return Control;
}

template <class T>
T* Place(TForm* Form, const char* Name, int Left, int Top, int Width, int Height)
{
    return Place<T>(Form, Form, Name, Left, Top, Width, Height);
}

// Form as a fixed dialog in the middle of the screen.
void SetUpDialog(TForm* Form, const char* Name, const char* Caption, int ClientWidth,
                 int ClientHeight);

// A fixed dialog is laid out for the server's fonts, where its single-line texts (the title, a
// note) fit; in a wider font one may need more. Widens Form's client by the most any of Texts
// lacks to end 12 pixels inside its parent (whose parents widen with the form): the controls
// anchored at the right (OK, Cancel, a button beside the mark group) move with the edge, those
// anchored at both sides (the mark group, the text) widen with it. Nothing moves when all fit.
void WidenForTexts(TForm* Form, std::initializer_list<const TControl*> Texts);

// A sizeable Form may grow but not shrink below the size its controls are laid out for (its
// size now): smaller, they would be cut or out of reach.
void KeepLaidOutSize(TForm* Form);

template <class TItems>
void AddItems(TComboBox* Box, const TItems& Items)
{
    for (const char* Item : Items)
        Box->Items()->Add(Item);
}

// A drop-down list named Name on Parent holding Items, the first chosen.
template <class TItems>
TComboBox* PlaceChoice(TForm* Form, TWinControl* Parent, const char* Name, int Left, int Top,
                       int Width, const TItems& Items)
{
    TComboBox* Box = Place<TComboBox>(Form, Parent, Name, Left, Top, Width, 24);
    Box->SetStyle(csDropDownList);
    AddItems(Box, Items);
    Box->SetItemIndex(0);
    return Box;
}

// cbWhat: the five comparisons of a match text, then the dialog's own operators (More). The
// dialogs read an index up to 4 as "the rule has a match text".
TComboBox* PlaceOperators(TForm* Form, TWinControl* Parent, int Left, int Top, int Width,
                          std::initializer_list<const char*> More = {});

// lblText, word-wrapped, at the left edge.
TLabel* PlaceText(TForm* Form, int Top, int Width, int Height, const char* Caption);

// Makes Title at least as high as one line of its caption with the layers, descenders and
// shadow included, in whatever face its font resolves to; a caption set later fits as well.
void FitTitleHeight(TEsLabel* Title);

// lblTitle at the top left of Form, Width wide, with the olive extruded shadow.
TEsLabel* PlaceTitle(TForm* Form, int Width, const char* Caption);

// cbCase, "Check if case matters", on Parent.
TCheckBox* PlaceCaseCheck(TForm* Form, TWinControl* Parent, int Left, int Top, int Width);

// Where the mark group and its three controls go; the defaults are the narrow group.
struct TMarkLayout {
    int Left = 12;
    int Top = 0;
    int Width = 300;
    int Height = 70;
    int CheckWidth = 120;
    int QuestionLeft = 140;
    int QuestionWidth = 150;
    int NoteTop = 44;
    int NoteWidth = 280;
};

// Dialog's mark group: gbMark, "Mark message with :", holding rbCheck, rbQuestion and the note
// that only checked messages are deleted. HelpContext goes to both radio buttons.
void PlaceMarkGroup(TMarkingRuleForm* Dialog, const TMarkLayout& Layout, const char* CheckCaption,
                    int HelpContext);

struct TOkCancel {
    TButton* btOK;
    TButton* btCancel;
};

// btOK (default, closing with OkResult) and btCancel (cancel, closing with mrCancel), 80 by 28,
// on Parent. A dialog whose OK handler decides whether to close passes mrNone.
TOkCancel MakeOkCancel(TForm* Form, TWinControl* Parent, int OkLeft, int CancelLeft, int Top,
                       TModalResult OkResult);

// The pair into Dialog's btOK and btCancel, btOK calling Dialog's btOKClick.
template <class TDialog>
void PlaceOkCancel(TDialog* Dialog, TWinControl* Parent, int OkLeft, int CancelLeft, int Top,
                   TModalResult OkResult = mrOk)
{
    const TOkCancel Buttons = MakeOkCancel(Dialog, Parent, OkLeft, CancelLeft, Top, OkResult);
    Dialog->btOK = Buttons.btOK;
    Dialog->btCancel = Buttons.btCancel;
    Dialog->btOK->OnClick = [Dialog](TObject* Sender) { Dialog->btOKClick(Sender); };
}

} // namespace ruledialog
