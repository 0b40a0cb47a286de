// app/optsmain.h: the spam settings window, whose controls and four grids are the live rules:
// the rule engine and the main window read them directly, and it keeps them in the rule files,
// tarnWick.ini and known.lst of the program folder.
#pragma once

#include "platform/forms/form.h"

class TAdvStringGrid;
class TfrmOptionsSubject;
class TfrmHeaders;
class TfrmOptionsFROM;
class TfrmAlwaysAccept;

class TfrmOptionsMain : public TForm {
public:
    explicit TfrmOptionsMain(TComponent* AOwner);
    ~TfrmOptionsMain() override;

    TAdvStringGrid* gridSubject = nullptr;
    TAdvStringGrid* gridHeader = nullptr;
    TAdvStringGrid* gridFrom = nullptr;
    TAdvStringGrid* gridExcept = nullptr;
    int AsciiRange = 0;

    void Savesettings();
    void readSettings();
    void updateCounts();
    // Image 0 (delete) or 1 (question) in column 0 of a data row.
    void CheckGridAdv(TAdvStringGrid* Grid, int Row, bool Delete);

    // A rule dialog's answers written into one row (optsmain_rows.cpp).
    void subjectAfterShowmodal(TfrmOptionsSubject* Dialog, int Row);
    void headerAfterShowmodal(TfrmHeaders* Dialog, int Row);
    void FromAfterShowModal(TfrmOptionsFROM* Dialog, int Row);
    void exceptAfterShowmodal(TfrmAlwaysAccept* Dialog, int Row);
    // A row's values shown in a rule dialog before editing (optsmain_rows.cpp).
    void subjectToDialog(TfrmOptionsSubject* Dialog, int Row);
    void headerToDialog(TfrmHeaders* Dialog, int Row);
    void FromToDialog(TfrmOptionsFROM* Dialog, int Row);
    void exceptToDialog(TfrmAlwaysAccept* Dialog, int Row);
    // The keyword and address imports and the non-English sensitivity (optsmain_import.cpp).
    void btImportClick(TObject* Sender);
    void btImportExceptionsClick(TObject* Sender);
    void btAsciiClick(TObject* Sender);
};

extern TfrmOptionsMain* frmOptionsMain;
