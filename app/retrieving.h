// app/retrieving.h: the progress window, shown while a mailbox is listed, a message retrieved or
// spam deleted; the main window fills its title, message and bar as the work goes on.
#pragma once

#include "platform/forms/form.h"

#include <string>

class TAnimated;
class TButton;
class TEsLabel;
class TLabel;
class TProgressBar;

class TfrmRetrieving : public TForm {
public:
    explicit TfrmRetrieving(TComponent* AOwner);
    ~TfrmRetrieving() override;

    TEsLabel* lblTitle = nullptr;
    TLabel* lblMsg = nullptr;
    TLabel* lblServer = nullptr;
    TLabel* lblMailbox = nullptr;
    TProgressBar* progbar = nullptr;
    TAnimated* anMail = nullptr;
    TButton* btCancel = nullptr;

    // What the main window shows as the work goes on.
    void SetTitle(const std::string& Text);
    void SetMessage(const std::string& Text);
    void SetBarVisible(bool Visible);
    bool BarVisible() const;
    // The bar at Position of Max.
    void SetBar(int Position, int Max);

    void FormShow(TObject* Sender);
    void btCancelClick(TObject* Sender);
};

extern TfrmRetrieving* frmRetrieving;
