// app/general.h: the general settings window: the twelve mailbox accounts and every setting that
// is not a spam rule. Its controls are the live settings, kept in the registry.
#pragma once

#include "platform/forms/form.h"

#include <array>

class TEdit;
class TCheckBox;
class TRadioButton;

class TfrmGeneral : public TForm {
public:
    explicit TfrmGeneral(TComponent* AOwner);
    ~TfrmGeneral() override;

    // Mailbox slots 1 to 12 (index 0 unused); each control is also named, "edServe1" and so on.
    std::array<TEdit*, 13> edServe{};
    std::array<TEdit*, 13> edName{};
    std::array<TEdit*, 13> edPass{};
    std::array<TCheckBox*, 13> cb{};
    std::array<TRadioButton*, 13> rb{};
    int PreferredMailbox = 1;
};

extern TfrmGeneral* frmGeneral;
