// app/internt.h: the country suffix chooser: the two-letter country codes of domain names with
// their countries; on OK, Suffix holds "." and the chosen code.
#pragma once

#include "platform/forms/form.h"

#include <string>
#include <vector>

class TPanel;
class TLabel;
class TButton;
class TTabListBox;

class TfrmInternet : public TForm {
public:
    explicit TfrmInternet(TComponent* AOwner);

    TPanel* pnlBottom = nullptr;
    TLabel* lblNote = nullptr;
    TButton* btOK = nullptr;
    TButton* btCancel = nullptr;
    TPanel* pnlHeading = nullptr;
    TLabel* lblAbbreviation = nullptr;
    TLabel* lblCountryHeading = nullptr;
    TTabListBox* Box = nullptr;

    std::string Suffix;      // "." + code, such as ".CN"
    std::string CountryName; // the chosen country's name

    void FormShow(TObject* Sender);
    void btOKClick(TObject* Sender);
    void pnlBottomResize(TObject* Sender);

    // The table's rows, "code<TAB>name", in list order.
    static const std::vector<std::string>& CountryRows();
};
