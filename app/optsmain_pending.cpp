// app/optsmain_pending.cpp: stand-ins for the row mapping and the imports, which come with the
// rule dialogs.
#include "app/optsmain.h"

void TfrmOptionsMain::subjectAfterShowmodal(TfrmOptionsSubject*, int) {}
void TfrmOptionsMain::headerAfterShowmodal(TfrmHeaders*, int) {}
void TfrmOptionsMain::FromAfterShowModal(TfrmOptionsFROM*, int) {}
void TfrmOptionsMain::exceptAfterShowmodal(TfrmAlwaysAccept*, int) {}
void TfrmOptionsMain::subjectToDialog(TfrmOptionsSubject*, int) {}
void TfrmOptionsMain::headerToDialog(TfrmHeaders*, int) {}
void TfrmOptionsMain::FromToDialog(TfrmOptionsFROM*, int) {}
void TfrmOptionsMain::exceptToDialog(TfrmAlwaysAccept*, int) {}
void TfrmOptionsMain::btImportClick(TObject*) {}
void TfrmOptionsMain::btImportExceptionsClick(TObject*) {}
void TfrmOptionsMain::btAsciiClick(TObject*) {}
