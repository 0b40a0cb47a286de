/*
 * Shows a modal grid that sums up the criteria. FilterSummaryRows turns each criterion into a row
 * of field, match and value, under a heading row of localized labels. TwwFilterDialogView lays out
 * a three-column grid and an OK button, scaled to the screen's pixels per inch, and ShowRows fills
 * them in. ShowFilterSummary puts the two together and shows the form modally.
 */
#include "dataaware/dialogs/wwfiltersummary.h"

#include "dataaware/base/wwcommon_rects.h"
#include "dataaware/base/wwdialogbutton.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwintltexts.h"
#include "dataaware/dialogs/wwfiltervalue.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/application.h"
#include "platform/ui/screen.h"

#include <memory>

namespace {

// Accelerator ampersands are removed so the match labels show as plain text.
std::string WithoutAmpersand(const std::string& Text)
{
    std::string Result;
    for (char C : Text)
        if (C != '&')
            Result += C;
    return Result;
}

// Without a Screen, values are left unscaled.
int Scaled(int Value)
{
    return Screen != nullptr ? wwcommon::ScaleByPixelsPerInch(Value, Screen->PixelsPerInch())
                             : Value;
}

} // namespace

std::vector<TwwSummaryRow> FilterSummaryRows(const TwwFieldInfoList& Criteria,
                                             const TwwValueWords& Words)
{
    const TwwFilterDialogIntl* Texts = DefaultIntl()->FilterDialog();
    std::vector<TwwSummaryRow> Rows;
    Rows.push_back(
        {Texts->SummaryFieldLabel(), Texts->SummarySearchLabel(), Texts->SummaryValueLabel()});
    for (const auto& Criterion : Criteria) {
        TwwSummaryRow Row;
        switch (Criterion->MatchType) {
        case fdMatchStart:
        case fdMatchAny:
        case fdMatchExact: {
            Row[0] = Criterion->DisplayLabel;
            Row[1] =
                WithoutAmpersand(Criterion->MatchType == fdMatchStart ? Texts->MatchStartLabel()
                                 : Criterion->MatchType == fdMatchAny ? Texts->MatchAnyLabel()
                                                                      : Texts->MatchExactLabel());
            bool IsOr = false;
            const std::string& Value = Criterion->FilterValue;
            // A non-matching value gets the localized not word in front, with parentheses when
            // FindValueOperator finds an operator word in the value: with the or word, a or b
            // shows as not (a or b).
            if (!Criterion->NonMatching)
                Row[2] = Value;
            else if (!FindValueOperator(Value, Words, IsOr).empty())
                Row[2] = Texts->ViewSummaryNotText() + " (" + Value + ")";
            else
                Row[2] = Texts->ViewSummaryNotText() + " " + Value;
            break;
        }
        case fdMatchRange: {
            Row[0] = Criterion->DisplayLabel;
            Row[1] = WithoutAmpersand(Texts->ByRangeLabel());
            // Min 1 and max 9 give >=1, <=9; a single bound shows only its own side, and no bounds
            // leave the cell empty.
            if (!Criterion->MinValue.empty())
                Row[2] = ">=" + Criterion->MinValue;
            if (!Criterion->MinValue.empty() && !Criterion->MaxValue.empty())
                Row[2] += ", ";
            if (!Criterion->MaxValue.empty())
                Row[2] += "<=" + Criterion->MaxValue;
            break;
        }
        // Any other match type still gets a row, with every cell empty.
        default:
            break;
        }
        Rows.push_back(Row);
    }
    return Rows;
}

TwwFilterDialogView::TwwFilterDialogView(TComponent* AOwner) : TForm(AOwner)
{
    SetName("wwFilterDialogView");
    SetCaption("Show Search Summary");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    SetClientWidth(Scaled(489) - 8);
    StringGrid1 = new TStringGrid(this);
    StringGrid1->SetName("StringGrid1");
    StringGrid1->SetParent(this);
    StringGrid1->SetBounds(Scaled(8), Scaled(8), Scaled(464), Scaled(200));
    StringGrid1->SetColCount(3);
    StringGrid1->SetFixedCols(0);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetDefaultRowHeight(18);
    StringGrid1->SetScrollBars(ssVertical);
    StringGrid1->SetColWidths(0, Scaled(120));
    StringGrid1->SetColWidths(1, Scaled(140));
    StringGrid1->SetColWidths(2, Scaled(197));
    OKButton = CreateDialogButton(this, 1);
    // The button is centred 9 pixels below the grid, and the form ends 8 pixels below the button.
    OKButton->SetLeft((ClientWidth() - OKButton->Width()) / 2);
    OKButton->SetTop(StringGrid1->Top() + StringGrid1->Height() + 9);
    OKButton->SetModalResult(mrOk);
    OKButton->Show();
    SetClientHeight(OKButton->Top() + OKButton->Height() + 8);
}

void TwwFilterDialogView::ShowRows(const std::vector<TwwSummaryRow>& Rows)
{
    // The grid always has at least two rows because it keeps one fixed row, so an empty criteria
    // list shows the heading above one blank row.
    StringGrid1->SetRowCount(Rows.size() > 1 ? static_cast<int>(Rows.size()) : 2);
    for (std::size_t R = 0; R < Rows.size(); ++R)
        for (int C = 0; C < 3; ++C)
            StringGrid1->SetCells(C, static_cast<int>(R), Rows[R][static_cast<std::size_t>(C)]);
    // An empty localized caption keeps the caption set in the constructor.
    const std::string& Caption = DefaultIntl()->FilterDialog()->SummaryCaption();
    if (!Caption.empty())
        SetCaption(Caption);
}

void ShowFilterSummary(const TwwFieldInfoList& Criteria, const TwwValueWords& Words)
{
    // The unique_ptr frees the form when ShowFilterSummary returns after ShowModal.
    auto View = std::make_unique<TwwFilterDialogView>(Application);
    View->ShowRows(FilterSummaryRows(Criteria, Words));
    View->ShowModal();
}
