// app/optalway.cpp: the white-list dialog.
#include "app/optalway.h"

#include "app/rmmain.h"
#include "app/ruledialog.h"
#include "app/textrules.h"
#include "controls/decor/eslabel.h"
#include "controls/grid/advgrid.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/radiobutton.h"

namespace {

using namespace ruledialog;

// The header lines that cbLine offers for a header rule, in list order.
const char* const LineChoices[] = {"Subject:", "CC:", "Reply-To:", "To:", "Any Header"};

// The strip shows twelve consecutive pictures starting at FirstPicture, so the last one is 14. A
// PictureIndex outside 3..14 selects no column.
constexpr int Pictures = 12; // pictures 3 to 14 of the main window
constexpr int FirstPicture = 3;
constexpr int PictureCell = 26; // a 16-pixel picture with room around it

} // namespace

TfrmAlwaysAccept::TfrmAlwaysAccept(TComponent* AOwner) : TRuleForm(AOwner)
{
    SetUpDialog(this, "frmAlwaysAccept", "Accept e-mail from", 470, 330);

    lblTitle = PlaceTitle(this, 446, "Always accept e-mail when:");
    // A click on the title runs the same layout pass as a radio button. That pass re-shows the
    // checked kind's fields and focuses its edit.
    lblTitle->OnClick = [this](TObject* Sender) { rbClick(Sender); };

    rbEmail = Place<TRadioButton>(this, this, "rbEmail", 12, 44, 220, 20);
    rbEmail->SetCaption("The explicit e-mail address is:");
    edEmail = Place<TEdit>(this, this, "edEmail", 240, 42, 218, 24);
    edEmail->SetHint("Enter an e-mail address, such as friend@example.com");
    edEmail->SetShowHint(true);
    rbDomain = Place<TRadioButton>(this, this, "rbDomain", 12, 74, 220, 20);
    rbDomain->SetCaption("The domain name is:");
    edDomain = Place<TEdit>(this, this, "edDomain", 240, 72, 218, 24);
    edDomain->SetHint("The domain is the part after the '@' symbol");
    edDomain->SetShowHint(true);
    rbSubject = Place<TRadioButton>(this, this, "rbSubject", 12, 104, 90, 20);
    rbSubject->SetCaption("When the");
    cbLine = PlaceChoice(this, this, "cbLine", 104, 102, 110, LineChoices);
    cbWhat = PlaceOperators(this, this, 222, 102, 180);
    cbWhat->SetHelpContext(2001);
    edSubject = Place<TEdit>(this, this, "edSubject", 104, 132, 354, 24);
    cbCase = PlaceCaseCheck(this, this, 104, 162, 300);
    // All three radio buttons share rbClick, which looks at which one is checked rather than at
    // which one sent the click.
    for (TRadioButton* Kind : {rbEmail, rbDomain, rbSubject})
        Kind->OnClick = [this](TObject* Sender) { rbClick(Sender); };
    // Checking rbEmail here lays nothing out, because rbClick returns while the form is hidden.
    // FormShow does the layout once the form is visible.
    rbEmail->SetChecked(true);

    lblText = PlaceText(this, 192, 446, 36,
                        "Select an image to easily associate an incoming e-mail from a friend or "
                        "mailing list.");
    // The starting size is 12 cells of 26 pixels plus 4, which is 316 by 30. The client size set
    // below replaces it once the grid line width is known.
    grid = Place<TAdvStringGrid>(this, this, "grid", 12, 230, Pictures * PictureCell + 4, 30);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->SetColCount(Pictures);
    grid->SetRowCount(1);
    grid->SetDefaultColWidth(PictureCell);
    grid->SetDefaultRowHeight(PictureCell - 2);
    grid->SetEnableGraphics(true);
    // Every picture whole, with nothing to scroll: no scroll bar may cover the row.
    grid->SetScrollBars(ssNone);
    // The client width counts one grid line per column. With 1-pixel lines the width is 12 * 27 =
    // 324 and the height is 24 + 1 = 25, room for exactly one row.
    grid->SetClientWidth(Pictures * (PictureCell + grid->GridLineWidth()));
    grid->SetClientHeight(PictureCell - 2 + grid->GridLineWidth());
    // Without the main window the grid gets no image list, and its cells show no pictures.
    if (frmMain != nullptr)
        grid->SetGridImages(frmMain->ImageList1);

    PlaceOkCancel(this, this, 282, 378, 292);

    OnShow = [this](TObject* Sender) { FormShow(Sender); };
}

void TfrmAlwaysAccept::FormShow(TObject* Sender)
{
    // Lays out the checked kind's fields now that the form is visible, the step rbClick skipped
    // while the form was hidden.
    rbClick(Sender);
    for (int I = 0; I < Pictures; ++I) {
        grid->SetCells(I, 0, "");
        grid->AddCellImageIndex(I, 0, FirstPicture + I, ihpBeforeText, ivpCentre);
    }
    grid->SetRow(0);
    // A PictureIndex never chosen (0) selects the first picture. Any other value outside 3..14
    // leaves the current column unchanged.
    if (PictureIndex == 0)
        PictureIndex = FirstPicture;
    if (PictureIndex >= FirstPicture && PictureIndex < FirstPicture + Pictures)
        grid->SetCol(PictureIndex - FirstPicture);
}

void TfrmAlwaysAccept::rbClick(TObject*)
{
    // Before the dialog shows, the layout waits for FormShow.
    if (!Visible())
        return;
    // Every field is hidden first, so only the checked kind's fields end up showing. cbLine is
    // never hidden and stays on screen for every kind.
    edEmail->Hide();
    edDomain->Hide();
    cbWhat->Hide();
    edSubject->Hide();
    cbCase->Hide();
    if (rbEmail->Checked()) {
        // Each edit is shown before it gets the focus, because a hidden control cannot take the
        // focus.
        edEmail->Show();
        edEmail->SetFocus();
    } else if (rbDomain->Checked()) {
        edDomain->Show();
        edDomain->SetFocus();
    } else if (rbSubject->Checked()) {
        cbWhat->Show();
        edSubject->Show();
        cbCase->Show();
        edSubject->SetFocus();
    }
}

void TfrmAlwaysAccept::btOKClick(TObject*)
{
    // The picture is stored before the checks, so the choice survives even when the dialog stays
    // open. The strip has one row, so Row() is 0 and the index is the column plus 3: column 4
    // gives 7.
    PictureIndex = 10 * grid->Row() + grid->Col() + FirstPicture;
    TEdit* Empty = nullptr;
    const char* Message = nullptr;
    // Only the checked kind's field is tested. At most one blank field is reported, checked in the
    // order address, domain, subject.
    if (rbEmail->Checked() && IsBlankText(edEmail->Text())) {
        Empty = edEmail;
        Message = "The email line cannot be blank";
    } else if (rbDomain->Checked() && IsBlankText(edDomain->Text())) {
        Empty = edDomain;
        Message = "The domain line cannot be blank";
    } else if (rbSubject->Checked() && IsBlankText(edSubject->Text())) {
        Empty = edSubject;
        Message = "The subject line cannot be blank";
    }
    // With nothing blank, the handler returns without changing the modal result.
    if (Empty == nullptr)
        return;
    // mrNone keeps the dialog open so the user can fill in the reported field, which then gets the
    // focus.
    SetModalResult(mrNone);
    MessageDlg(Message, mtError, TMsgDlgButtons{mbOK}, 0);
    Empty->SetFocus();
}
