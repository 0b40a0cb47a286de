// controls/decor/esedpop.h: the single-line edit with a small drop-down button inside its right
// edge (the base of the date edit, which supplies the pop-up and the button's picture) and an
// optional attached label above it.
#pragma once

#include "controls/decor/esbase.h"
#include "platform/stdctrls/bitbtn.h"
#include "platform/stdctrls/edit.h"

#include <memory>

class TEsEdPopup;

// The edit's button: its click opens the edit's pop-up.
class TEsEdButton : public TBitBtn {
public:
    explicit TEsEdButton(TComponent* AOwner);
    void Click() override;
};

class TEsEdPopup : public TCustomEdit {
public:
    explicit TEsEdPopup(TComponent* AOwner);
    ~TEsEdPopup() override;

    TEsEdButton* Button() const { return FButton; }
    // The attached label above the edit, as TEsBase keeps its own.
    TEsLabelInfo* EsLabelInfo() const { return FLabelSide.Info(); }
    bool ShowButton() const { return FShowButton; }
    void SetShowButton(bool Value);
    bool PopupActive() const { return FPopupActive; }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // Overridable in this order; descendants extend the last two, calling these first.
    virtual bool ButtonEnabled() const;
    virtual void PopupClose(TObject* Sender);
    virtual void PopupOpen();

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    // Sizes and places the button inside the right edge.
    void LayoutButton();

    void ESPositionLabel(TMessage& Message);
    void ESRecordLabelPosition(TMessage& Message);
    void ESAssignLabel(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    TEsEdButton* FButton = nullptr;
    TEsLabelSide FLabelSide{this};
    bool FPopupActive = false;
    bool FShowButton = true;
};
