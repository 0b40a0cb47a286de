// The lookup form laid out: the grid as wide as its columns within the limits, the search box
// and order combo above or beside each other, the status line, the user buttons and OK and
// Cancel, and the form sized around them. The numbers are wwlookupdlglayout's.
#include "dataaware/base/wwcommon_rects.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/dialogs/wwincrementalsearch.h"
#include "dataaware/dialogs/wwlookupdlg.h"
#include "dataaware/dialogs/wwlookupdlglayout.h"
#include "dataaware/dialogs/wwtempkeycombo.h"
#include "dataaware/grid/wwdbgrid.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/stdctrls/buttons.h"
#include "platform/stdctrls/header.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>
#include <vector>

namespace {

int RightOf(const TControl* Control)
{
    return Control->Left() + Control->Width();
}

int BottomOf(const TControl* Control)
{
    return Control->Top() + Control->Height();
}

} // namespace

// Gathers the button widths and captions, the order label's right edge and the status header's
// width for the layout arithmetic.
int TwwLookupDlg::MinimumWidth() const
{
    wwlookuplayout::TMinimumWidthInput In;
    In.ShowOKCancel = DlgOptions.Contains(opShowOKCancel);
    In.OKWidth = OKBtn->Width();
    In.CancelWidth = CancelBtn->Width();
    In.User1 = !UserButton1->Caption().empty();
    In.User2 = !UserButton2->Caption().empty();
    In.User1Width = UserButton1->Width();
    In.User2Width = UserButton2->Width();
    In.SortByLabelRight = RightOf(SortByLabel);
    In.ShowStatusBar = DlgOptions.Contains(opShowStatusBar);
    In.StatusWidth = StatusHeader->Width();
    return wwlookuplayout::MinimumWidth(In);
}

void TwwLookupDlg::PlaceStatusHeader(int& Bottom, bool ButtonsBelow)
{
    auto* Table = dynamic_cast<TTable*>(DataSet);
    // The status line shows only for an open, sequenced TTable whose database is connected.
    // Otherwise it is hidden and Bottom stays at the grid's bottom.
    const bool Show = DlgOptions.Contains(opShowStatusBar) && Table != nullptr &&
                      Table->Database() != nullptr && Table->Database()->Connected() &&
                      Table->Active() && Table->IsSequenced();
    StatusHeader->SetVisible(Show);
    if (!Show)
        return;
    const int GridBottom = BottomOf(wwDBGrid1);
    // With buttons below, the status line overlaps the grid's bottom edge by one pixel; otherwise
    // it sits 10 below the grid.
    StatusHeader->SetBounds(wwDBGrid1->Left(), ButtonsBelow ? GridBottom - 1 : GridBottom + 10,
                            wwDBGrid1->Width(), StatusHeader->Height());
    // The table's name in the left half, the record's place in the right one.
    StatusHeader->SetSectionWidth(0, StatusHeader->Width() / 2);
    // The second section takes the remainder, so a width of 301 splits into 150 and 151.
    StatusHeader->SetSectionWidth(1, StatusHeader->Width() - StatusHeader->Width() / 2);
    Bottom = BottomOf(StatusHeader);
}

void TwwLookupDlg::Layout(bool WidthsOnly)
{
    const int Frame = wwlookuplayout::FrameAllowance(GetSystemMetrics(SM_CYDLGFRAME),
                                                     GetSystemMetrics(SM_CYCAPTION));
    const int Minimum = MinimumWidth();

    std::vector<int> Widths;
    for (int Col = 0; Col < wwDBGrid1->ColCount(); ++Col)
        Widths.push_back(wwDBGrid1->ColWidths(Col));
    int Needed = wwlookuplayout::NeededGridWidth(Widths, wwDBGrid1->GridLineWidth(),
                                                 GetSystemMetrics(SM_CXHTHUMB));
    // When the columns are narrower than the minimum width, the last column absorbs the
    // difference. For example, minimum 300 and needed 260 widen it by 40. This step runs even when
    // WidthsOnly is set.
    if (Needed < Minimum && wwDBGrid1->ColCount() > 0) {
        const int Last = wwDBGrid1->ColCount() - 1;
        wwDBGrid1->SetColWidths(Last, wwDBGrid1->ColWidths(Last) + Minimum - Needed);
        Needed = Minimum;
    }
    // With WidthsOnly, only column widths change and no control moves.
    if (WidthsOnly)
        return;

    const wwlookuplayout::TGridLimits Limits =
        wwlookuplayout::ScreenLimits(MaxWidth, MaxHeight, Screen->Width(), Screen->Height());
    // The screen-capped limits are stored back, so later calls start from them.
    MaxWidth = Limits.MaxWidth;
    MaxHeight = Limits.MaxHeight;
    wwDBGrid1->SetHeight(MaxHeight);
    // The grid width is the needed width capped at MaxWidth, but never below Minimum. With needed
    // 800, MaxWidth 600 and minimum 300, W is 600 and the horizontal bar stays. With needed 250, W
    // is 300 and the bar is hidden.
    const int W = std::max(std::min(Needed, MaxWidth), Minimum);
    if (W >= Needed)
        wwDBGrid1->Layout()->SetShowHorzScrollBar(false);
    wwDBGrid1->FitHeightToRows();
    // The form grows or shrinks by the same amount as the grid, which keeps the margins around the
    // grid.
    SetWidth(Width() + W - wwDBGrid1->Width());
    wwDBGrid1->SetWidth(W);
    // A left set in the init handler, kept in FChosenLeft, wins over centring on the screen.
    SetLeft(FChosenLeft >= 0 ? FChosenLeft : (Screen->Width() - Width()) / 2);

    const int PixelsPerInch = Screen->PixelsPerInch();
    SearchCharacterLabel->SetTop(8);
    // The gap of 13 pixels under the label is scaled by the screen's pixels per inch.
    wwIncrementalSearch1->SetTop(SearchCharacterLabel->Top() + 3 +
                                 wwcommon::ScaleByPixelsPerInch(13, PixelsPerInch));
    wwDBGrid1->SetTop(BottomOf(wwIncrementalSearch1) + 8);

    const bool HasUserButton = !UserButton1->Caption().empty() || !UserButton2->Caption().empty();
    const bool ShowOKCancel = DlgOptions.Contains(opShowOKCancel);
    int B = BottomOf(wwDBGrid1);
    PlaceStatusHeader(B, ShowOKCancel || HasUserButton);

    const bool SearchBy = DlgOptions.Contains(opShowSearchBy);
    const bool Grouped = SearchBy && DlgOptions.Contains(opGroupControls);
    wwKeyCombo1->SetVisible(SearchBy);
    SortByLabel->SetVisible(SearchBy);
    // Three arrangements are possible. With no order combo, the search box spans the grid.
    // Grouped, the box and the combo sit side by side, each half the grid width less the gap, with
    // the order label at the search label's height. Otherwise the label and combo go under the
    // grid or status line, and Bottom moves below the combo.
    if (!SearchBy) {
        wwIncrementalSearch1->SetWidth(W);
    } else if (Grouped) {
        const int Half = wwlookuplayout::GroupedWidth(W);
        wwIncrementalSearch1->SetWidth(Half);
        wwKeyCombo1->SetBounds(RightOf(wwIncrementalSearch1) + wwlookuplayout::GroupGap,
                               wwIncrementalSearch1->Top(), Half, wwKeyCombo1->Height());
        SortByLabel->SetLeft(wwKeyCombo1->Left());
        SortByLabel->SetTop(SearchCharacterLabel->Top());
        wwKeyCombo1->SetTabOrder(1);
    } else {
        wwIncrementalSearch1->SetWidth(W);
        SortByLabel->SetTop(B + 8);
        SortByLabel->SetLeft(SearchCharacterLabel->Left());
        wwKeyCombo1->SetBounds(wwDBGrid1->Left(), BottomOf(SortByLabel) + 3, W,
                               wwKeyCombo1->Height());
        B = BottomOf(wwKeyCombo1);
    }

    UserButtonPanel->SetVisible(HasUserButton);
    if (HasUserButton) {
        UserButtonPanel->SetTop(B + 5);
        UserButtonPanel->SetLeft(wwDBGrid1->Left());
        int Right = 0;
        if (!UserButton1->Caption().empty()) {
            UserButton1->SetLeft(10);
            UserButton1->SetVisible(true);
            Right = RightOf(UserButton1);
        }
        if (!UserButton2->Caption().empty()) {
            // Button 2 sits 15 right of button 1, or at 15 when button 1 has no caption and Right
            // is still 0.
            UserButton2->SetLeft(Right + 15);
            UserButton2->SetVisible(true);
            Right = RightOf(UserButton2);
        }
        // When OK and Cancel share the row, the panel is only as wide as its buttons plus 10;
        // alone, it spans the grid width.
        UserButtonPanel->SetWidth(ShowOKCancel ? Right + 10 : W);
    }

    if (ShowOKCancel) {
        OKBtn->SetTabStop(true);
        CancelBtn->SetTabStop(true);
        const wwlookuplayout::TButtonPlaces Places =
            wwlookuplayout::OKCancelPlaces(Width(), OKBtn->Width(), B, W == Minimum);
        OKBtn->SetTop(Places.Top);
        OKBtn->SetLeft(Places.OKLeft);
        CancelBtn->SetTop(Places.Top);
        CancelBtn->SetLeft(Places.CancelLeft);
        // The form height is the lowest control's bottom plus the frame and caption allowance.
        SetHeight(BottomOf(OKBtn) + Frame);
    } else {
        SetHeight((HasUserButton ? BottomOf(UserButtonPanel) : B) + Frame);
    }

    // This check runs last so it uses the final box width. A grouped search box narrower than its
    // label switches the label to the short caption, replacing the one set when the form showed.
    if (Grouped && wwIncrementalSearch1->Width() < SearchCharacterLabel->Width())
        SearchCharacterLabel->SetCaption(
            CreateDefaultIntl()->SearchDialog()->SearchCharShortLabel());
}
