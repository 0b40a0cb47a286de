/*
 * Lays out the record view form for a dialog: one label and one data-bound control per shown
 * field, inside the form's scroll box. The vertical style stacks them beside a label column; the
 * horizontal style flows them left to right in wrapping rows with labels above. Both builds first
 * measure the entries to choose the form width, then set FAvailable, the width ApplyWidthRules
 * caps or fills to, and only then create controls. Each control is a check box, an existing
 * control of the owner taken by Borrow, or a new control chosen by field type. The dialog's
 * before- and after-create events run around every label and control and may veto or resize them.
 * Afterwards the builder sizes the height, both scroll bars and the OK/Cancel panel, and stores
 * the column left, needed width and needed height in the dialog.
 */
#include "dataaware/dialogs/wwrecordviewbuilder.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_libprops.h"
#include "dataaware/base/wwcommon_owners.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldlists.h"
#include "dataaware/base/wwframe.h"
#include "dataaware/base/wwpicturemasks.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwtypes.h"
#include "dataaware/dialogs/wwcontrolitem.h"
#include "dataaware/dialogs/wwdbcheckbox.h"
#include "dataaware/dialogs/wwdbmemo.h"
#include "dataaware/dialogs/wwdbnavigator.h"
#include "dataaware/dialogs/wweditspacing.h"
#include "dataaware/dialogs/wwlabel.h"
#include "dataaware/dialogs/wwmargin.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "dataaware/dialogs/wwrecordviewform.h"
#include "dataaware/edit/wwdbdatetimepicker.h"
#include "dataaware/edit/wwdbedit.h"
#include "dataaware/edit/wwdbpicture.h"
#include "dataaware/edit/wwradiogroup.h"
#include "dataaware/grid/wwgridembedded.h"
#include "dataaware/grid/wwlookupcombo.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/dbctrls/dbimage.h"
#include "platform/forms/menus.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/rtl/convert.h"
#include "platform/rtl/stringlist.h"
#include "platform/stdctrls/label.h"
#include "platform/stdctrls/panel.h"
#include "platform/stdctrls/scrollbox.h"
#include "platform/ui/screen.h"
#include "platform/ui/sysmetrics.h"

#include <algorithm>

namespace {

// Binds a created control through its own setters (the record view's controls need not
// publish them), else through its published properties; false when it has neither.
bool BindRecordViewControl(TControl* Control, TDataSource* Source, const std::string& FieldName)
{
    if (auto* Edit = dynamic_cast<TwwDBCustomEdit*>(Control)) {
        Edit->SetDataSource(Source);
        Edit->SetDataField(FieldName);
    } else if (auto* Memo = dynamic_cast<TDBMemo*>(Control)) {
        Memo->SetDataSource(Source);
        Memo->SetDataField(FieldName);
    } else if (auto* Image = dynamic_cast<TDBImage*>(Control)) {
        Image->SetDataSource(Source);
        Image->SetDataField(FieldName);
    } else if (auto* Picker = dynamic_cast<TwwDBCustomDateTimePicker*>(Control)) {
        Picker->SetDataSource(Source);
        Picker->SetDataField(FieldName);
    } else if (auto* Rich = dynamic_cast<TwwDBRichEdit*>(Control)) {
        Rich->SetDataSource(Source);
        Rich->SetDataField(FieldName);
    } else {
        // The fallback needs both properties. If DataSource can't be written, DataField is not
        // tried, and the caller leaves the control unplaced.
        return wwcommon::WriteDataSourceProperty(Control, Source) &&
               wwcommon::WriteDataFieldProperty(Control, FieldName);
    }
    return true;
}

TRect RecordViewWorkArea()
{
    // Without a screen object, a 1024 by 768 area is assumed.
    return Screen != nullptr ? Screen->WorkAreaRect() : TRect{0, 0, 1024, 768};
}

} // namespace

TwwRecordViewBuilder::TwwRecordViewBuilder(TwwRecordViewDialog& Dialog, TwwRecordViewForm& Form)
    : D(Dialog), F(Form), FHorizontal(Dialog.Style() == rvsHorizontal)
{
}

void TwwRecordViewBuilder::Build()
{
    if (FHorizontal)
        BuildHorizontal();
    else
        BuildVertical();
}

// Selected lines are tab-separated: field name, display width, label, and "T" for read-only.
// Missing parts default to 0, the name and false, so "Price\t8" gives width 8 and label Price. A
// name the dataset lacks yields a null Field, which is kept in the list. With nothing selected,
// every dataset field is used in field order with its own settings.
std::vector<TwwRecordViewEntry> TwwRecordViewBuilder::Entries() const
{
    std::vector<TwwRecordViewEntry> Result;
    TDataSet* DataSet = D.GetPrimaryDataSet();
    if (DataSet == nullptr)
        return Result;
    TStrings* Selected = D.Selected();
    if (Selected->Count() > 0) {
        for (int I = 0; I < Selected->Count(); ++I) {
            const std::vector<std::string> Parts =
                wwcommon::SplitFieldLine(Selected->Strings(I), '\t');
            TwwRecordViewEntry Entry;
            Entry.FieldName = Parts.empty() ? std::string() : Parts[0];
            Entry.DisplayWidth = Parts.size() > 1 ? StrToInt(Parts[1]) : 0;
            Entry.Label = Parts.size() > 2 ? Parts[2] : Entry.FieldName;
            Entry.ReadOnly = Parts.size() > 3 && Parts[3] == "T";
            Entry.Field = DataSet->FindField(Entry.FieldName);
            Result.push_back(Entry);
        }
        return Result;
    }
    TFields* Fields = DataSet->Fields();
    for (int I = 0; I < Fields->Count(); ++I) {
        TField* Field = Fields->Fields(I);
        Result.push_back(TwwRecordViewEntry{Field->FieldName(), Field->DisplayWidth(),
                                            Field->DisplayLabel(), Field->ReadOnly(), Field});
    }
    return Result;
}

// Leaves out entries without a field, read-only ones under rvoHideReadOnly, and calculated ones
// under rvoHideCalculated.
bool TwwRecordViewBuilder::Included(const TwwRecordViewEntry& Entry) const
{
    const TwwRecordViewOptions Options = D.Options();
    return Entry.Field != nullptr && !(Entry.ReadOnly && Options.Contains(rvoHideReadOnly)) &&
           !(Entry.Field->Calculated() && Options.Contains(rvoHideCalculated));
}

// Measures on a temporary bitmap's canvas with the label font or the dialog font. Each call builds
// a new bitmap.
int TwwRecordViewBuilder::TextWidthIn(bool LabelFont, const std::string& Text) const
{
    TBitmap Measure;
    Measure.Canvas()->Font()->Assign(LabelFont ? D.LabelFont() : D.Font());
    return Measure.Canvas()->TextWidth(Text);
}

// Display width plus one, times the width of "0", plus 3. With a 7-pixel digit and width 10, that
// is 7 * 11 + 3 = 80.
int TwwRecordViewBuilder::Estimate(const TwwRecordViewEntry& Entry) const
{
    return TextWidthIn(false, "0") * (Entry.DisplayWidth + 1) + 3;
}

// Lines per memo times the digit height, plus 8. Four lines of 13 pixels give 60.
int TwwRecordViewBuilder::MultiLineHeight() const
{
    TBitmap Measure;
    Measure.Canvas()->Font()->Assign(D.Font());
    return Measure.Canvas()->TextHeight("0") * D.LinesPerMemoControl() + 8;
}

int TwwRecordViewBuilder::LabelTextHeight() const
{
    TBitmap Measure;
    Measure.Canvas()->Font()->Assign(D.LabelFont());
    return Measure.Canvas()->TextHeight("0");
}

// Each '~' in the label shows as a space.
std::string TwwRecordViewBuilder::LabelText(const TwwRecordViewEntry& Entry) const
{
    std::string Text = Entry.Label;
    std::replace(Text.begin(), Text.end(), '~', ' ');
    return Text;
}

// Only applies with rvoUseCustomControls. Lines read "Field;CheckBox;checked;unchecked". The
// dataset's own list replaces the dialog's when ControlInfoInDataset is set and the dataset has
// one. Parts is overwritten by every line tried; on true it holds the matching line, whose values
// 2 and 3 MakeControl uses.
bool TwwRecordViewBuilder::IsCheckBoxEntry(const TwwRecordViewEntry& Entry,
                                           std::vector<std::string>& Parts) const
{
    if (!D.Options().Contains(rvoUseCustomControls))
        return false;
    TDataSet* DataSet = D.GetPrimaryDataSet();
    TStrings* Lines = D.ControlType();
    if (D.ControlInfoInDataset())
        if (TStrings* Own = wwcommon::ReadControlTypeProperty(DataSet))
            Lines = Own;
    for (int I = 0; I < Lines->Count(); ++I) {
        Parts = wwcommon::SplitFieldLine(Lines->Strings(I), ';');
        if (Parts.size() >= 4 && Parts[0] == Entry.FieldName && Parts[1] == "CheckBox")
            return true;
    }
    return false;
}

TLabel* TwwRecordViewBuilder::MakeLabel(const TwwRecordViewEntry& Entry, bool ForCheckBox)
{
    // A check box gets a TwwLabel, the type TwwDBCheckBox::SetLabel takes; other entries get a
    // plain TLabel. Both are owned by the form.
    TLabel* Label = ForCheckBox ? new TwwLabel(&F) : new TLabel(&F);
    Label->SetParent(F.ScrollBox);
    Label->Font()->Assign(D.LabelFont());
    Label->SetCaption(LabelText(Entry));
    Label->SetTransparent(D.ControlOptions().Contains(rvcTransparentLabels));
    return Label;
}

// FAvailable must be set first. Shorten caps at FAvailable and consistent raises to it, so both
// together force exactly FAvailable: with 300 available, 80 becomes 300 and 400 becomes 300.
int TwwRecordViewBuilder::ApplyWidthRules(int Width, bool Shorten, bool Consistent) const
{
    const TwwRecordViewOptions Options = D.Options();
    if (Shorten && Options.Contains(rvoShortenEditBox))
        Width = std::min(Width, FAvailable);
    if (Consistent && Options.Contains(rvoConsistentEditWidth))
        Width = std::max(Width, FAvailable);
    return Width;
}

// Takes the owner's own edit control for the field, records it in the dialog's borrowed list and
// moves it into the scroll box. If its data source or field can't be set it still counts as
// borrowed and visible, but Placed stays false, so it gets no position or size. A lookup combo's
// text is synced only for plain data fields, and a control without an enabled frame gets a border.
bool TwwRecordViewBuilder::Borrow(const TwwRecordViewEntry& Entry, TPlaced& Result)
{
    TWinControl* Found = nullptr;
    if (!wwcommon::FindFieldEditControl(&D, D.Owner(), Entry.Field, Found) || Found == nullptr)
        return false;
    D.FBorrowed.push_back(std::make_unique<TwwCustomControlItem>(Found, &D));
    Found->SetParent(F.ScrollBox);
    Found->SetVisible(true);
    Result.Control = Found;
    Result.Custom = true;
    if (!wwgridembedded::SetDataSourceOf(Found, D.DataSource()) ||
        !wwgridembedded::SetDataFieldOf(Found, Entry.FieldName))
        return true;
    if (auto* Combo = dynamic_cast<TwwDBCustomLookupCombo*>(Found);
        Combo != nullptr && !Entry.Field->Calculated() && !Entry.Field->Lookup())
        Combo->SyncTextWithLookup();
    Found->SetCtl3D(true);
    TwwEditFrame* Frame = wwcommon::ReadFrameProperty(Found);
    if (Frame == nullptr || !Frame->Enabled())
        wwcommon::WriteBorderStyleProperty(Found, true);
    Found->HandleNeeded();
    Result.Placed = true;
    return true;
}

// Binds the new control and applies the field's rules. If binding fails it returns with Placed
// false, and the control stays in the scroll box without a position. Read-only and calculated
// fields get the read-only color and leave the tab order, but only read-only ones are disabled.
void TwwRecordViewBuilder::SetUpStandardControl(const TwwRecordViewEntry& Entry, TControl* Control,
                                                TLabel* Label, TPlaced& Result)
{
    auto* Win = dynamic_cast<TWinControl*>(Control);
    if (Win != nullptr)
        Label->SetFocusControl(Win);
    Control->SetParent(F.ScrollBox);
    Result.Control = Control;
    if (!BindRecordViewControl(Control, D.DataSource(), Entry.FieldName))
        return;
    TField* Field = Entry.Field;
    if (Entry.ReadOnly || Field->Calculated()) {
        Control->SetColor(D.ReadOnlyColor());
        if (Win != nullptr)
            Win->SetTabStop(false);
    }
    // For a string field without an edit mask, typing is limited to the field size.
    if (auto* Edit = dynamic_cast<TwwDBEdit*>(Control);
        Edit != nullptr && Field->DataType() == ftString && Field->EditMask().empty())
        Edit->SetMaxLength(Field->Size());
    // Under rvoEnterToTab, memos stop taking Return.
    if (D.Options().Contains(rvoEnterToTab)) {
        if (auto* Memo = dynamic_cast<TCustomMemo*>(Control))
            Memo->SetWantReturns(false);
        else if (auto* EditMemo = dynamic_cast<TwwDBEditMemo*>(Control))
            EditMemo->SetWantReturns(false);
    }
    if (Entry.ReadOnly)
        Control->SetEnabled(false);
    // The picture mask comes from the dialog's lookup rather than the dataset, with auto-fill as
    // that lookup returns it and invalid values never allowed to exit.
    if (auto* Edit = dynamic_cast<TwwDBCustomEdit*>(Control)) {
        bool AutoFill = true;
        bool Flag = true;
        std::string Mask;
        wwcommon::LookupPictureMask(wwcommon::ResolvePictureMaskOwner(&D, D.GetPrimaryDataSet()),
                                    Entry.FieldName, true, AutoFill, Flag, Mask);
        Edit->Picture()->SetPictureMaskFromDataSet(false);
        Edit->Picture()->SetPictureMask(Mask);
        Edit->Picture()->SetAutoFill(AutoFill);
        Edit->Picture()->SetAllowInvalidExit(false);
    }
    Result.Placed = true;
}

// Choice order: a configured check box, then a borrowed control, then a date-time picker (with
// rvoUseDateTimePicker), a rich edit, an edit memo when an edit frame is in effect, a memo, an
// image for graphics, and a plain edit for everything else. The check box is 17 pixels wide with
// no caption; its label shows the name.
TwwRecordViewBuilder::TPlaced TwwRecordViewBuilder::MakeControl(const TwwRecordViewEntry& Entry,
                                                                TLabel* Label)
{
    TPlaced Result;
    TField* Field = Entry.Field;
    std::vector<std::string> Parts;
    if (IsCheckBoxEntry(Entry, Parts)) {
        auto* Box = new TwwDBCheckBox(&F);
        Box->SetParent(F.ScrollBox);
        Box->SetCaption("");
        Box->SetDataSource(D.DataSource());
        Box->SetDataField(Entry.FieldName);
        Box->SetWidth(17);
        Box->SetValueChecked(Parts[2]);
        Box->SetValueUnchecked(Parts[3]);
        if (Entry.ReadOnly || Field->Calculated())
            Box->SetTabStop(false);
        Box->SetLabel(dynamic_cast<TwwLabel*>(Label));
        Label->SetFocusControl(Box);
        Result.Control = Box;
        Result.CheckBox = true;
        Result.Placed = true;
        return Result;
    }
    if (D.Options().Contains(rvoUseCustomControls) && Borrow(Entry, Result))
        return Result;
    TControl* Control = nullptr;
    if (dynamic_cast<TDateTimeField*>(Field) != nullptr &&
        D.Options().Contains(rvoUseDateTimePicker))
        Control = new TwwDBDateTimePicker(&F);
    else if (wwcommon::IsRichTextField(Field, true))
        Control = new TwwDBRichEdit(&F);
    else if (Field->DataType() == ftMemo && IsEditFrameInEffect(D.EditFrame()))
        Control = new TwwDBEditMemo(&F);
    else if (Field->DataType() == ftMemo)
        Control = new TwwDBMemo(&F);
    else if (Field->DataType() == ftGraphic)
        Control = new TDBImage(&F);
    else
        Control = new TwwDBEdit(&F);
    SetUpStandardControl(Entry, Control, Label, Result);
    return Result;
}

// Borrowed controls and check boxes never count as multi-line; for others the dialog decides.
bool TwwRecordViewBuilder::IsMultiLine(TControl* Control, const TPlaced& Placed) const
{
    return !Placed.Custom && !Placed.CheckBox && !D.IsSingleLine(Control);
}

// If an after-create handler changes the width, the width rules are applied to the new width. If
// the handler leaves it alone, the given width stays.
void TwwRecordViewBuilder::SizeStandardControl(const TwwRecordViewEntry& Entry, TControl* Control,
                                               int Width)
{
    Control->SetWidth(Width);
    D.DoAfterCreateControl(&F, Entry.Field, Control);
    if (Control->Width() != Width)
        Control->SetWidth(ApplyWidthRules(Control->Width(), true, true));
}

// In the vertical view, a rich edit spans from the edit column to 20 short of the right margin. In
// the horizontal view under rvoMaximizeMemoWidth, it takes the wider of the first pass's widest
// estimate and the available width. Other borrowed controls start at their estimate, widened to
// their label plus one under rvoSetControlMinWidth. The horizontal view only shortens, before the
// handler runs; the vertical view applies both rules before and after it.
void TwwRecordViewBuilder::SizeCustomControl(const TwwRecordViewEntry& Entry, TControl* Control,
                                             TLabel* Label, int FirstPassMax)
{
    const TwwRecordViewOptions Options = D.Options();
    const bool Rich = wwcommon::InheritsFromClassName(Control, "TwwCustomRichEdit");
    int Width = 0;
    if (Rich && !FHorizontal) {
        Width = F.Width() - D.EditColumnLeft() - D.Margin()->RightOffset() - 20;
    } else if (Rich && Options.Contains(rvoMaximizeMemoWidth)) {
        Width = std::max(FirstPassMax, FAvailable);
    } else {
        Width = Estimate(Entry);
        if (Options.Contains(rvoSetControlMinWidth))
            Width = std::max(
                Width, (FHorizontal ? Label->Width() : TextWidthIn(true, LabelText(Entry))) + 1);
    }
    if (FHorizontal) {
        Control->SetWidth(ApplyWidthRules(Width, true, false));
        D.DoAfterCreateControl(&F, Entry.Field, Control);
        return;
    }
    Control->SetWidth(ApplyWidthRules(Width, true, true));
    D.DoAfterCreateControl(&F, Entry.Field, Control);
    Control->SetWidth(ApplyWidthRules(Control->Width(), true, true));
}

// An empty menu is not attached.
void TwwRecordViewBuilder::AttachMenu()
{
    TMainMenu* Menu = D.Menu();
    if (Menu != nullptr && Menu->Items()->Count() > 0)
        F.SetMenu(Menu);
}

// Needed height is caption bar, panel top, content Y, the OK/Cancel panel and 21, plus a menu bar
// for a non-dialog border: 23 + 40 + 300 + 41 + 21 = 425. A set form height can only lower this,
// and the work area less 12 caps it; returns true when that cap applied. FNeededHeight keeps the
// uncapped value.
bool TwwRecordViewBuilder::SizeHeight(int Y)
{
    const int Buttons =
        D.OKCancelOptions().Contains(rvokShowOKCancel) ? F.OKCancelPanel->Height() : 0;
    int Needed = GetSystemMetrics(SM_CYCAPTION) + F.RecordPanel->Top() + Y + Buttons + 21;
    if (D.Menu() != nullptr && D.BorderStyle() != bsDialog)
        Needed += GetSystemMetrics(SM_CYMENU);
    D.FNeededHeight = Needed;
    const int Asked = D.FormPosition()->Height();
    int Height = Asked >= 1 ? std::min(Asked, Needed) : Needed;
    bool TooTall = false;
    if (RecordViewWorkArea().Height() - 12 < Height) {
        Height = RecordViewWorkArea().Height() - 12;
        TooTall = true;
    }
    F.SetHeight(Height);
    return TooTall;
}

void TwwRecordViewBuilder::PlaceOKCancel()
{
    if (D.OKCancelOptions().Contains(rvokShowOKCancel))
        D.PlaceOKCancel(F.Width());
}

// The first pass finds the widest included label and estimate. The edit column starts after the
// left margin, that label width and the label gap, and is stored in the dialog.
void TwwRecordViewBuilder::BuildVertical()
{
    const TwwRecordViewOptions Options = D.Options();
    TwwMargin* Margin = D.Margin();
    TwwVertEditSpacing* Spacing = D.EditSpacing()->VerticalView();
    const TRect WorkArea = RecordViewWorkArea();
    int Y = Margin->TopOffset();
    const int Nav = Options.Contains(rvoHideNavigator) ? 0 : F.Navigator->Width();
    const std::vector<TwwRecordViewEntry> All = Entries();

    int LabelWidth = 0;
    int MaxWidth = 0;
    for (const TwwRecordViewEntry& Entry : All) {
        if (!Included(Entry))
            continue;
        LabelWidth = std::max(LabelWidth, TextWidthIn(true, LabelText(Entry)));
        MaxWidth = std::max(MaxWidth, Estimate(Entry));
    }
    const int E = Margin->LeftOffset() + LabelWidth + Spacing->BetweenLabelEdit();
    D.FEditColumnLeft = E;
    const int Inset = F.RecordPanel->Left() + F.ScrollBox->Left();
    const int NavWidth = Nav + Margin->RightOffset() + 14;
    // Without a set form width, the form fits the column and the widest estimate: 4 + 96 + 200 + 8
    // + 14 = 322 for inset 4, column 96, estimate 200 and right margin 8. Either way it is at
    // least the navigator width plus margin and 14, then capped by the work area.
    int FormWidth = D.FormPosition()->Width() < 1
                        ? std::max(Inset + E + MaxWidth + Margin->RightOffset() + 14, NavWidth)
                        : std::max(D.FormPosition()->Width(), NavWidth);
    F.SetWidth(std::min(FormWidth, WorkArea.Width() - Margin->RightOffset() - 14));

    MaxWidth = 0;
    int LastHeight = 8;
    // The width each edit may fill, from the column to 20 short of the right margin.
    FAvailable = F.Width() - E - Margin->RightOffset() - 20;
    for (const TwwRecordViewEntry& Entry : All) {
        if (!Included(Entry))
            continue;
        bool Accept = true;
        // A vetoed entry gets no label and no control.
        D.DoBeforeCreateControl(&F, Entry.Field, Accept);
        if (!Accept)
            continue;
        std::vector<std::string> Parts;
        const bool CheckBox = IsCheckBoxEntry(Entry, Parts);
        TLabel* Label = MakeLabel(Entry, CheckBox);
        Label->SetAutoSize(false);
        Label->SetAlignment(taRightJustify);
        // Labels are right-aligned in one column as wide as the widest label. They drop 4 pixels,
        // or 1 for check boxes, below the row top.
        Label->SetBounds(Margin->LeftOffset(), Y + (CheckBox ? 1 : 4), LabelWidth,
                         LabelTextHeight());
        D.FCurrentLabel = Label;
        D.DoAfterCreateControl(&F, Entry.Field, Label);

        const TPlaced Placed = MakeControl(Entry, Label);
        // Y does not advance for an unplaced control.
        if (!Placed.Placed)
            continue;
        TControl* Control = Placed.Control;
        Control->SetLeft(E);
        Control->SetTop(Y);
        if (IsMultiLine(Control, Placed))
            Control->SetHeight(MultiLineHeight());
        if (Placed.CheckBox) {
            D.DoAfterCreateControl(&F, Entry.Field, Control);
        } else if (Placed.Custom) {
            SizeCustomControl(Entry, Control, Label, 0);
        } else {
            // A standard control starts at its estimate. Multi-line ones take the full available
            // width under rvoMaximizeMemoWidth, and date-time pickers add the button width. Then
            // both width rules apply.
            int Width = Estimate(Entry);
            if (IsMultiLine(Control, Placed) && Options.Contains(rvoMaximizeMemoWidth))
                Width = FAvailable;
            if (auto* Picker = dynamic_cast<TwwDBCustomDateTimePicker*>(Control))
                Width += Picker->ButtonWidth();
            SizeStandardControl(Entry, Control, ApplyWidthRules(Width, true, true));
        }
        MaxWidth = std::max(MaxWidth, Control->Width());
        Y += Control->Height() + Spacing->BetweenRow();
        // LastHeight, 8 when nothing is placed, plus the row gap becomes the vertical scroll step.
        LastHeight = Control->Height();
    }
    AttachMenu();
    // Takes back the row gap added after the last control and adds the bottom margin.
    Y += Margin->BottomOffset() - Spacing->BetweenRow();

    const bool TooTall = SizeHeight(Y);
    TControlScrollBar* Vert = F.ScrollBox->VertScrollBar();
    Vert->SetMargin(6);
    Vert->SetIncrement(LastHeight + Spacing->BetweenRow());
    Vert->SetRange(Y);
    // Content taller than the panel less 12 needs a vertical scroll bar, so the form widens by its
    // width.
    if (F.RecordPanel->Height() - 12 < Y)
        F.SetWidth(F.Width() + GetSystemMetrics(SM_CXHTHUMB));
    // Needed width uses the actual widest control. A form narrower than that gets a horizontal
    // scroll bar, so it grows by that bar's height.
    D.FNeededWidth = Inset + E + MaxWidth + Margin->RightOffset() + 14;
    if (F.Width() > WorkArea.Width())
        F.SetWidth(WorkArea.Width());
    if (F.Width() < D.FNeededWidth)
        F.SetHeight(F.Height() + GetSystemMetrics(SM_CYVTHUMB));
    TControlScrollBar* Horz = F.ScrollBox->HorzScrollBar();
    Horz->SetMargin(6);
    // Under rvoConsistentEditWidth, the range covers only the widest control.
    int Range =
        Options.Contains(rvoConsistentEditWidth) ? MaxWidth : E + MaxWidth + Margin->RightOffset();
    if (TooTall)
        Range -= GetSystemMetrics(SM_CXHTHUMB);
    Horz->SetRange(Range);
    PlaceOKCancel();
}

// There is no label column: E is just the left margin, and each control starts at E + X with its
// label above it. The first pass only finds the widest estimate, and a form with no set width is
// at least 400 wide.
void TwwRecordViewBuilder::BuildHorizontal()
{
    const TwwRecordViewOptions Options = D.Options();
    TwwMargin* Margin = D.Margin();
    TwwHorzEditSpacing* Spacing = D.EditSpacing()->HorizontalView();
    const TRect WorkArea = RecordViewWorkArea();
    int Y = Margin->TopOffset();
    const int Nav = Options.Contains(rvoHideNavigator) ? 0 : F.Navigator->Width();
    const int E = Margin->LeftOffset();
    D.FEditColumnLeft = E;
    const std::vector<TwwRecordViewEntry> All = Entries();
    const bool FromSelected = D.Selected()->Count() > 0;

    int FirstPassMax = 0;
    for (const TwwRecordViewEntry& Entry : All)
        if (Included(Entry))
            FirstPassMax = std::max(FirstPassMax, Estimate(Entry));
    const int Inset = F.RecordPanel->Left() + F.ScrollBox->Left();
    const int NavWidth = Nav + Margin->RightOffset() + 14;
    int FormWidth =
        D.FormPosition()->Width() < 1
            ? std::max({Inset + E + FirstPassMax + Margin->RightOffset() + 14, NavWidth, 400})
            : std::max(D.FormPosition()->Width(), NavWidth);
    F.SetWidth(std::min(FormWidth, WorkArea.Width() - Margin->RightOffset() - 14));

    int X = 0;
    int RowHeight = 0;
    int LabelHeight = 0;
    int Extent = 0;
    int MaxWidth = 0;
    // Unlike the vertical view, the scroll box's left offset is also subtracted.
    FAvailable = F.Width() - F.ScrollBox->Left() - E - Margin->RightOffset() - 20;
    // Starts a new row below the current row's label, label gap, tallest control and row gap.
    // LabelHeight is that of the row's last label.
    auto NewRow = [&] {
        X = 0;
        Y += Spacing->BetweenLabelEdit() + RowHeight + Spacing->BetweenRow() + LabelHeight;
        RowHeight = 0;
    };
    for (const TwwRecordViewEntry& Entry : All) {
        // In a selected list, a name with no field forces a row break. This is checked before
        // Included, which would drop it.
        if (FromSelected && Entry.Field == nullptr) {
            NewRow();
            continue;
        }
        if (!Included(Entry))
            continue;
        int LabelW = TextWidthIn(true, LabelText(Entry));
        int Planned = Estimate(Entry);
        // Blob fields and borrowed rich edits plan the whole available width, so they wrap onto a
        // row of their own.
        if (Options.Contains(rvoMaximizeMemoWidth)) {
            TWinControl* Found = nullptr;
            const bool BorrowedRich =
                Options.Contains(rvoUseCustomControls) &&
                wwcommon::FindFieldEditControl(&D, D.Owner(), Entry.Field, Found) &&
                wwcommon::InheritsFromClassName(Found, "TwwCustomRichEdit");
            if (Entry.Field->IsBlob() || BorrowedRich)
                Planned = FAvailable;
        }
        // Wraps when this is not the row's first entry and it would overrun. With 400 available, X
        // 250, gap 8 and 160 planned, 250 + 8 + 160 = 418 > 400 starts a new row. The break
        // happens even if the handler then vetoes the entry.
        if (X > 0 &&
            X + Spacing->BetweenEditsInRow() + std::max(Planned, Spacing->LabelIndent() + LabelW) >
                FAvailable)
            NewRow();
        bool Accept = true;
        D.DoBeforeCreateControl(&F, Entry.Field, Accept);
        if (!Accept)
            continue;
        std::vector<std::string> Parts;
        const bool CheckBox = IsCheckBoxEntry(Entry, Parts);
        TLabel* Label = MakeLabel(Entry, CheckBox);
        Label->SetAutoSize(false);
        Label->SetAlignment(taLeftJustify);
        Label->SetBounds(Margin->LeftOffset() + X + Spacing->LabelIndent(), Y, LabelW,
                         LabelTextHeight());
        D.FCurrentLabel = Label;
        D.DoAfterCreateControl(&F, Entry.Field, Label);
        LabelHeight = Label->Height();
        // After the handler, the entry takes the label's real width plus the indent in the row.
        LabelW = Label->Width() + Spacing->LabelIndent();

        const TPlaced Placed = MakeControl(Entry, Label);
        if (!Placed.Placed)
            continue;
        TControl* Control = Placed.Control;
        Control->SetLeft(E + X);
        // The control sits under its label, separated by the label gap.
        Control->SetTop(Y + Spacing->BetweenLabelEdit() + Label->Height());
        const bool MultiLine = IsMultiLine(Control, Placed);
        if (MultiLine)
            Control->SetHeight(MultiLineHeight());
        if (Placed.CheckBox) {
            D.DoAfterCreateControl(&F, Entry.Field, Control);
            // A check box is stretched to the tallest control in the row so far.
            RowHeight = std::max(RowHeight, Control->Height());
            Control->SetHeight(RowHeight);
        } else if (Placed.Custom) {
            SizeCustomControl(Entry, Control, Label, FirstPassMax);
            // A radio group showing its own caption sets LabelHeight to 0. This only counts if no
            // other label follows in the row.
            if (auto* Group = dynamic_cast<TwwRadioGroup*>(Control);
                Group != nullptr && Group->ShowGroupCaption())
                LabelHeight = 0;
        } else if (MultiLine && Options.Contains(rvoMaximizeMemoWidth)) {
            // A multi-line standard control under rvoMaximizeMemoWidth is moved to the row's left
            // edge and made full width, whatever X was.
            Control->SetLeft(E);
            SizeStandardControl(Entry, Control, std::max(FirstPassMax, FAvailable));
        } else {
            int Width = Estimate(Entry);
            if (auto* Picker = dynamic_cast<TwwDBCustomDateTimePicker*>(Control))
                Width += Picker->ButtonWidth();
            Width = ApplyWidthRules(Width, true, true);
            if (Options.Contains(rvoSetControlMinWidth))
                Width = std::max(Width, Label->Width() + 1);
            SizeStandardControl(Entry, Control, Width);
        }
        RowHeight = std::max(RowHeight, Control->Height());
        MaxWidth = std::max(MaxWidth, Control->Width());
        // X moves past the wider of the control and the label with indent, plus the edit gap.
        // Extent keeps the rightmost edge without that trailing gap.
        X += std::max(Control->Width(), LabelW) + Spacing->BetweenEditsInRow();
        Extent = std::max(Extent, X - Spacing->BetweenEditsInRow());
    }
    AttachMenu();
    // The last row's label, gap and height, plus the bottom margin, complete the content height.
    Y += Spacing->BetweenLabelEdit() + RowHeight + LabelHeight + Margin->BottomOffset();

    const bool TooTall = SizeHeight(Y);
    TControlScrollBar* Vert = F.ScrollBox->VertScrollBar();
    Vert->SetMargin(6);
    // The scroll step is the last row's height plus the row gap.
    Vert->SetIncrement(RowHeight + Spacing->BetweenRow());
    Vert->SetRange(Y);
    const bool Scrolls = F.RecordPanel->Height() - 12 < Y;
    if (Scrolls)
        F.SetWidth(F.Width() + GetSystemMetrics(SM_CXHTHUMB));
    // Needed width uses the widest row extent rather than the widest control.
    D.FNeededWidth = Inset + E + Extent + Margin->RightOffset() + 14;
    if (F.Width() > WorkArea.Width())
        F.SetWidth(WorkArea.Width());
    // Shrunk to the rows, but never below the navigator's rule of the first width.
    if (F.Width() < D.FNeededWidth)
        F.SetHeight(F.Height() + GetSystemMetrics(SM_CYVTHUMB));
    else
        F.SetWidth(std::max(D.FNeededWidth,
                            std::min(NavWidth, WorkArea.Width() - Margin->RightOffset() - 14)) +
                   (Scrolls ? GetSystemMetrics(SM_CXHTHUMB) : 0));
    TControlScrollBar* Horz = F.ScrollBox->HorzScrollBar();
    Horz->SetMargin(6);
    // The range is the column start, the widest control and the right margin, with no
    // consistent-width case.
    int Range = E + MaxWidth + Margin->RightOffset();
    if (TooTall)
        Range -= GetSystemMetrics(SM_CXHTHUMB);
    Horz->SetRange(Range);
    PlaceOKCancel();
}
