// platform/dialogs/objectpropsform.h: TObjectPropertiesForm, the object-properties dialog's
// form: pages General (name, type, size, place), View (content or icon) and, for a linked
// object, Link (source, Automatic or Manual updating, and the buttons that act at once: Open
// Source, Update Now, Change Source, Break Link).
#pragma once

#include "platform/dialogs/dialogform.h"
#include "platform/ui/dialogservice.h"

class TButton;
class TLabel;
class TPageControl;
class TPaintBox;
class TRadioButton;
class TTabSheet;

class TObjectPropertiesForm : public TDialogForm {
public:
    TObjectPropertiesForm(TComponent* AOwner, const TDialogRequest& Request, HWND OwnerWindow = 0);

    TDialogAnswer Answer() const;
    // Runs a button that acts at once (as its click does; Change Source with Source given, else
    // asked through the open dialog).
    void Press(TObjectDialogButton Button, const std::string& Source = {});

    TPageControl* Pages() const { return FPages; }
    TTabSheet* GeneralPage() const { return FGeneral; }
    TTabSheet* ViewPage() const { return FView; }
    TTabSheet* LinkPage() const { return FLinkPage; }
    TLabel* NameLabel() const { return FName; }
    TLabel* TypeLabel() const { return FType; }
    TLabel* SizeLabel() const { return FSize; }
    TLabel* LocationLabel() const { return FLocation; }
    TRadioButton* ContentRadio() const { return FContent; }
    TRadioButton* IconRadio() const { return FIcon; }
    TLabel* SourceLabel() const { return FSource; }
    TRadioButton* AutomaticRadio() const { return FAutomatic; }
    TRadioButton* ManualRadio() const { return FManual; }
    TButton* OpenSourceButton() const { return FOpenSource; }
    TButton* UpdateNowButton() const { return FUpdateNow; }
    TButton* ChangeSourceButton() const { return FChangeSource; }
    TButton* BreakLinkButton() const { return FBreakLink; }
    TButton* OkButton() const { return FOk; }

private:
    void BuildGeneral();
    void BuildView();
    void BuildLink();
    // The texts and icon of State (the choices made stay).
    void ShowState(const TObjectDialogState& State);
    void PaintIcon();

    TDialogRequest FRequest;
    TObjectDialogState FState;

    TPageControl* FPages = nullptr;
    TTabSheet* FGeneral = nullptr;
    TTabSheet* FView = nullptr;
    TTabSheet* FLinkPage = nullptr;
    TLabel* FName = nullptr;
    TLabel* FType = nullptr;
    TLabel* FSize = nullptr;
    TLabel* FLocation = nullptr;
    TRadioButton* FContent = nullptr;
    TRadioButton* FIcon = nullptr;
    TPaintBox* FIconBox = nullptr;
    TLabel* FSource = nullptr;
    TLabel* FLinkType = nullptr;
    TRadioButton* FAutomatic = nullptr;
    TRadioButton* FManual = nullptr;
    TButton* FOpenSource = nullptr;
    TButton* FUpdateNow = nullptr;
    TButton* FChangeSource = nullptr;
    TButton* FBreakLink = nullptr;
    TButton* FOk = nullptr;
    TButton* FCancel = nullptr;
};
