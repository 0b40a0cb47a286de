// platform/dialogs/insertobjectform.h: TInsertObjectForm, the insert-object dialog's form: a file
// chosen by name or through Browse, embedded or linked, shown as its content or as its icon, and
// a sentence telling what OK will insert. "Create New" is shown disabled: no program here serves
// new objects of other types.
#pragma once

#include "platform/dialogs/dialogform.h"
#include "platform/ui/dialogservice.h"

#include <string>

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TPaintBox;
class TRadioButton;

class TInsertObjectForm : public TDialogForm {
public:
    TInsertObjectForm(TComponent* AOwner, const TDialogRequest& Request, HWND OwnerWindow = 0);

    TDialogAnswer Answer() const;
    // What the controls have now.
    TObjectDialogState Chosen() const;
    // The sentence of the result box for a choice.
    static std::string ResultText(bool Link, bool AsIcon);

    TRadioButton* CreateNew() const { return FCreateNew; }
    TRadioButton* CreateFromFile() const { return FFromFile; }
    TEdit* FileEdit() const { return FFile; }
    TButton* BrowseButton() const { return FBrowse; }
    TCheckBox* LinkCheck() const { return FLink; }
    TCheckBox* IconCheck() const { return FIcon; }
    TLabel* Result() const { return FResult; }
    TPaintBox* IconBox() const { return FIconBox; }
    TButton* OkButton() const { return FOk; }

private:
    void BuildControls();
    void Changed();
    void BrowseClick();
    void OkClick();
    void PaintIcon();

    TDialogRequest FRequest;
    std::string FIconPicture; // of the file named now
    std::string FIconName;

    TRadioButton* FCreateNew = nullptr;
    TRadioButton* FFromFile = nullptr;
    TEdit* FFile = nullptr;
    TButton* FBrowse = nullptr;
    TCheckBox* FLink = nullptr;
    TCheckBox* FIcon = nullptr;
    TPaintBox* FIconBox = nullptr;
    TGroupBox* FResultBox = nullptr;
    TLabel* FResult = nullptr;
    TButton* FOk = nullptr;
    TButton* FCancel = nullptr;
};
