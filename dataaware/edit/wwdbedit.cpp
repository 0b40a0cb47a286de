// dataaware/edit/wwdbedit.cpp: the data-bound masked edit: binding, reading only while the link
// does not edit, key order, entering and leaving.
#include "dataaware/edit/wwdbedit.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_props.h"
#include "dataaware/base/wwfieldtests.h"
#include "dataaware/base/wwintl.h"
#include "dataaware/base/wwnumbertext.h"
#include "dataaware/edit/wwdatecompletion.h"
#include "dataaware/edit/wweditbinding.h"
#include "dataaware/edit/wwpicturetyping.h"
#include "platform/db/dataset.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/forms/controlcanvas.h"
#include "platform/rtl/clock.h"
#include "platform/rtl/datetime.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/strings.h"
#include "platform/stdctrls/grids.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/sound.h"

// The data-bound masked edit connects a TFieldDataLink to its field. The link's data-change,
// editing-change and update-data events drive DataChange (field to text), EditingChange (the
// window's read-only state) and UpdateData (text to field). While it is bound, the window stays
// read-only until the link edits or BeginEditing puts the dataset into edit mode. Entering shows
// the record in its editing form and keeps the text for Reset. Leaving writes through
// UpdateRecord, and a refused picture mask or a failing write sends the focus back with the typed
// text kept.
TwwDBCustomEdit::TwwDBCustomEdit(TComponent* AOwner)
    : TwwCustomMaskEdit(AOwner), FDataLink(std::make_unique<TFieldDataLink>())
{
    PublishDBEdit();
    FDataLink->SetControl(this);
    FDataLink->OnDataChange = [this](TObject* Sender) { DataChange(Sender); };
    FDataLink->OnEditingChange = [this](TObject* Sender) { EditingChange(Sender); };
    FDataLink->OnUpdateData = [this](TObject* Sender) { UpdateData(Sender); };
    SetWindowReadOnly(true);
}

// The callbacks are cleared before the source is detached, so a change raised while detaching
// finds no handler on a control being destroyed.
TwwDBCustomEdit::~TwwDBCustomEdit()
{
    if (FController != nullptr)
        LinkToController(FController, nullptr, this);
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnEditingChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->SetDataSource(nullptr);
}

// ---- binding

TDataSource* TwwDBCustomEdit::DataSource() const
{
    return FDataLink->DataSource();
}

void TwwDBCustomEdit::SetDataSource(TDataSource* Value)
{
    // A different source makes the window read-only until the link reports editing. Detaching
    // shows the record again, which with no field empties the text, or shows Name at design time.
    if (Value != nullptr && Value != FDataLink->DataSource())
        SetWindowReadOnly(true);
    FDataLink->SetDataSource(Value);
    if (Value == nullptr)
        ShowRecord();
}

const std::string& TwwDBCustomEdit::DataField() const
{
    return FDataLink->FieldName();
}

void TwwDBCustomEdit::SetDataField(const std::string& Value)
{
    // A MaxLength equal to the old field's Size is taken as copied from that field and is cleared.
    // DataChange copies a string field's size only while MaxLength is 0, so the new field can set
    // its own.
    if (!ComponentState().Contains(csDesigning) && Field() != nullptr &&
        MaxLength() == Field()->Size())
        SetMaxLength(0);
    FDataLink->SetFieldName(Value);
}

TField* TwwDBCustomEdit::Field() const
{
    return FDataLink->Field();
}

void TwwDBCustomEdit::SetController(TwwController* Value)
{
    TwwController* Old = FController;
    // The checks that follow read FController again after the link call, and the frame settings
    // apply only when the controller actually changed.
    LinkToController(FController, Value, this);
    FControllerRef = FController;
    if (FController != nullptr && FController != Old) {
        // A new controller's frame settings become this control's.
        Frame()->Assign(FController->Frame());
        if (HandleAllocated())
            RecreateWnd();
    }
}

void TwwDBCustomEdit::SetPicture(const TwwDBPicture* Value)
{
    TwwCustomMaskEdit::SetPicture(Value);
    TwwDBPicture* Own = PictureObject();
    // A picture taken from the dataset writes its stored mask and auto-fill back. The edit mask is
    // then cleared when a picture mask is used or no field is bound, so both masks never apply at
    // once.
    if (Own->IsFromDataSet() && !Own->StoredMask().empty())
        Own->WriteToDataSet(Own->StoredMask(), Own->StoredAutoFill());
    if (IsUsingPictureMask() || Field() == nullptr)
        SetEditMask("");
    else
        SetEditMask(Field()->EditMask());
}

bool TwwDBCustomEdit::ReadOnly() const
{
    return FDataLink->ReadOnly();
}

void TwwDBCustomEdit::SetReadOnly(bool Value)
{
    FDataLink->SetReadOnly(Value);
    const bool Linked = DataSource() != nullptr && DataSource()->DataSet() != nullptr;
    // Setting ReadOnly on a linked control changes only the link's flag, and EditingChange decides
    // the window. While loading, Loaded decides instead.
    if (!(Value && Linked) && !ComponentState().Contains(csLoading))
        SetWindowReadOnly(Value);
}

void TwwDBCustomEdit::SetWindowReadOnly(bool Value)
{
    // FWindowReadOnly records the window's own state, apart from the link's ReadOnly.
    FWindowReadOnly = Value;
    TCustomEdit::SetReadOnly(Value);
}

void TwwDBCustomEdit::SetUnboundAlignment(TAlignment Value)
{
    if (Value == FUnboundAlignment)
        return;
    FUnboundAlignment = Value;
    Invalidate();
}

void TwwDBCustomEdit::SetEditAlignment(TwwEditAlignment Value)
{
    if (Value == FEditAlignment)
        return;
    FEditAlignment = Value;
    if (HandleAllocated())
        RecreateWnd();
}

TwwEditDataType TwwDBCustomEdit::DateKind() const
{
    // With no field, an unbound edit uses FUnboundDataType, while one with a source but no field
    // found gives wwDefault, which turns off the space-bar completion in KeyPress.
    TField* F = Field();
    if (F == nullptr)
        return DataSource() == nullptr ? FUnboundDataType : wwDefault;
    if (dynamic_cast<TDateField*>(F) != nullptr)
        return wwEdtDate;
    if (dynamic_cast<TTimeField*>(F) != nullptr)
        return wwEdtTime;
    if (dynamic_cast<TDateTimeField*>(F) != nullptr)
        return wwEdtDateTime;
    return wwDefault;
}

void TwwDBCustomEdit::Loaded()
{
    TwwCustomMaskEdit::Loaded();
    if (Field() != nullptr && MaxLength() == Field()->Size())
        SetMaxLength(0);
    // An unbound edit that is not read-only gets a writable window here, undoing the constructor's
    // read-only start.
    if (DataSource() == nullptr && !FDataLink->ReadOnly())
        SetWindowReadOnly(false);
}

void TwwDBCustomEdit::Notification(TComponent* AComponent, TOperation Operation)
{
    TwwCustomMaskEdit::Notification(AComponent, Operation);
    // A data source being freed is dropped, so the link keeps no pointer to it.
    if (Operation == opRemove && AComponent == DataSource())
        SetDataSource(nullptr);
}

// ---- field to text, text to field

void TwwDBCustomEdit::ShowRecord()
{
    // Through the link's handler, which a combo wraps with its mapping.
    if (FDataLink->OnDataChange)
        FDataLink->OnDataChange(this);
    else
        DataChange(this);
}

void TwwDBCustomEdit::DataChange(TObject*)
{
    // While FClosingUp is set, the text is left as it is.
    if (FClosingUp)
        return;
    TField* F = Field();
    if (F == nullptr) {
        if (!EditMask().empty())
            SetEditMask("");
        SetText(ComponentState().Contains(csDesigning) ? Name() : std::string());
        return;
    }
    if (FFieldAlignment != F->Alignment()) {
        // Emptying the text makes the comparison below set it again, so the text is redrawn in the
        // new alignment, unless the field's text is also empty.
        SetText("");
        FFieldAlignment = F->Alignment();
    }
    if (!IsUsingPictureMask() && EditMask() != F->EditMask())
        SetEditMask(F->EditMask());
    if (!ComponentState().Contains(csDesigning) &&
        (F->DataType() == ftString || F->DataType() == ftWideString) && MaxLength() == 0)
        SetMaxLength(F->Size());
    // A focused edit, or a memo field, whose link can modify gets the field's editing text.
    // Otherwise it gets the display text.
    const bool Editing = (FHasFocus || IsMemoField()) && FDataLink->CanModify();
    // The same text again keeps the caret where typing left it (the dataset going into edit
    // mode shows the record again).
    if (const std::string Shown = wweditbinding::FieldText(F, Editing); Shown != Text())
        SetText(Shown);
    TCustomEdit::SetModified(false);
}

void TwwDBCustomEdit::EditingChange(TObject*)
{
    SetWindowReadOnly(!FDataLink->Editing());
}

void TwwDBCustomEdit::UpdateData(TObject*)
{
    // The picture path asks the dataset's invalid-value handler first and falls back to
    // PictureCheckFailed. The edit-mask path validates unless the text is only the blank template
    // and literals are not stored.
    if (ReadOnly())
        return;
    TField* F = Field();
    const std::string Mask = Picture()->PictureMask();
    if (!Mask.empty()) {
        if (!IsValidPictureText()) {
            TMethod Handler;
            TDataSet* DataSet = DataSource() != nullptr ? DataSource()->DataSet() : nullptr;
            if (DataSet != nullptr)
                wwcommon::ReadOnInvalidValueHandler(DataSet, Handler);
            if (const auto* Event = Handler.As<TwwInvalidValueEvent>(); Event && *Event)
                (*Event)(DataSet, F);
            else
                PictureCheckFailed(F);
        }
    } else if (!(EditMask().empty() ||
                 (!MaskStoreLiteralTemplate() &&
                  wweditbinding::IsEditMaskTextEmpty(EditMask(), EditText())))) {
        ValidateEdit();
    }
    // Nothing is written unless the text was modified and a field is bound.
    if (!Modified() || F == nullptr)
        return;
    CheckStoredValue();
    std::string Stored;
    GetStoredValue(Stored);
    if (IsMemoField()) {
        F->SetAsString(LineBreaksOf(F->AsString(), Stored));
        return;
    }
    // With the link not editing, only calculated or lookup fields are written, because
    // BeginEditing puts their dataset into edit itself.
    if (!FDataLink->Editing() && !wwcommon::IsCalculatedOrLookupField(F))
        return;
    std::string Format;
    GetDisplayFormat(Format);
    // MaskEmpty tells StoreText that the edit-mask text is only its blank template.
    const bool MaskEmpty = !MaskStoreLiteralTemplate() && !IsUsingPictureMask() &&
                           !EditMask().empty() &&
                           wweditbinding::IsEditMaskTextEmpty(EditMask(), EditText());
    wweditbinding::StoreText(F, Stored, FCenturyPivot, Format, MaskEmpty);
}

void TwwDBCustomEdit::Reset()
{
    // A bound edit has the link read the field again, while an unbound one returns to the text
    // saved by EnterControl.
    if (DataSource() != nullptr) {
        FDataLink->Reset();
    } else {
        SetText(FTextOnEnter);
    }
    SelectAll();
    TCustomEdit::SetModified(false);
    // Called again so the picture check reflects the restored text.
    IsValidPictureText();
}

bool TwwDBCustomEdit::EditCanModify()
{
    TField* F = Field();
    if (F == nullptr)
        return true;
    if (FDataLink->Edit())
        return true;
    // The link's Edit can refuse calculated and lookup fields. Such a field is still editable when
    // it, the link and its dataset all allow changes.
    if (wwcommon::IsCalculatedOrLookupField(F) && !F->ReadOnly() && !ReadOnly() &&
        F->DataSet() != nullptr && F->DataSet()->CanModify())
        return true;
    return false;
}

bool TwwDBCustomEdit::BeginEditing()
{
    TField* F = Field();
    // For calculated or lookup fields, the dataset is put into edit here and the window freed. It
    // returns false when the dataset cannot modify.
    if (F != nullptr && wwcommon::IsCalculatedOrLookupField(F)) {
        if (F->DataSet() != nullptr && F->DataSet()->CanModify()) {
            F->DataSet()->Edit();
            SetWindowReadOnly(false);
            return true;
        }
        return false;
    }
    return EditCanModify();
}

void TwwDBCustomEdit::SetModified(bool Value)
{
    // A request to mark the text modified is ignored when the link or the field is read-only. The
    // link is told only when the dataset is not browsing.
    if (Value && (FDataLink->ReadOnly() || (Field() != nullptr && Field()->ReadOnly())))
        return;
    if (Value && DataSource() != nullptr && DataSource()->State() != dsBrowse)
        FDataLink->Modified();
    TCustomEdit::SetModified(Value);
}

void TwwDBCustomEdit::Change()
{
    if (!ComponentState().Contains(csLoading)) {
        const bool Bound = DataSource() != nullptr && Field() != nullptr;
        const TDataSetState State = DataSource() != nullptr ? DataSource()->State() : dsInactive;
        // A bound edit in browse state does not mark itself modified, so text set by DataChange
        // does not count as a change. Unbound edits, text set by the mask, and edit or insert
        // states do count.
        if (!Bound || SettingTextByMask() || State == dsEdit || State == dsInsert)
            SetModified(true);
    }
    TwwCustomMaskEdit::Change();
}

bool TwwDBCustomEdit::ExecuteAction(TBasicAction* Action)
{
    return TwwCustomMaskEdit::ExecuteAction(Action) || FDataLink->ExecuteAction(Action);
}

bool TwwDBCustomEdit::UpdateAction(TBasicAction* Action)
{
    return TwwCustomMaskEdit::UpdateAction(Action) || FDataLink->UpdateAction(Action);
}

// ---- slots

void TwwDBCustomEdit::GetDisplayFormat(std::string& Result) const
{
    Result = !FDisplayFormat.empty() ? FDisplayFormat : wweditbinding::FieldDisplayFormat(Field());
}

bool TwwDBCustomEdit::IsEditBlocked() const
{
    TDataSource* Source = DataSource();
    // The edit is blocked when the source has AutoEdit off and is neither editing nor inserting.
    return Source != nullptr && !Source->AutoEdit() && Source->State() != dsEdit &&
           Source->State() != dsInsert;
}

bool TwwDBCustomEdit::IsMemoField() const
{
    return wweditbinding::IsMemoField(Field());
}

// A control with a button takes the button's width off (the combo overrides this).
void TwwDBCustomEdit::GetEditRect(TRect& Result)
{
    Result = ClientRect();
}

void TwwDBCustomEdit::PictureCheckFailed(TField* AField)
{
    // Gone with the application, the library's texts still give the error.
    if (TwwIntl* Intl = DefaultIntl())
        Intl->ValidationErrorUsingMask(this, AField);
    else
        TwwIntl(nullptr).ValidationErrorUsingMask(this, AField);
}

bool TwwDBCustomEdit::MapDisplayValue(const std::string&, std::string&) const
{
    return false;
}

void TwwDBCustomEdit::DoMouseEnter()
{
    // The handler's exceptions are swallowed, so the frame below is still drawn.
    try {
        if (OnMouseEnter)
            OnMouseEnter(this);
    } catch (...) {
    }
    if (Frame()->IsEditFrameInEffect() && !Focused() && Frame()->MouseEnterSameAsFocus())
        Frame()->DrawWindowFrame(true, false);
}

void TwwDBCustomEdit::DoMouseLeave()
{
    try {
        if (OnMouseLeave)
            OnMouseLeave(this);
    } catch (...) {
    }
    if (Frame()->IsEditFrameInEffect() && !Focused() && Frame()->MouseEnterSameAsFocus()) {
        Frame()->DrawWindowFrame(false, false);
        // A transparent frame is rebuilt so the background shows again once the hover drawing is
        // gone.
        if (Frame()->Transparent())
            Frame()->RecreateForTransparency();
    }
}

void TwwDBCustomEdit::UpdateEditRect()
{
    TwwCustomMaskEdit::UpdateEditRect();
}

// ---- keys

void TwwDBCustomEdit::KeyDown(Word& Key, TShiftState Shift)
{
    // Keys the grid handles stop here. Delete and Shift+Insert change the text, so they need edit
    // mode, and on a blocked source the key is dropped.
    if (HandleGridKeys(Key, Shift))
        return;
    TwwCustomMaskEdit::KeyDown(Key, Shift);
    if ((Key == VK_DELETE || (Key == VK_INSERT && Shift.Contains(ssShift)))) {
        if (IsEditBlocked())
            Key = 0;
        else if (BeginEditing())
            SetModified(true);
    }
}

void TwwDBCustomEdit::KeyPress(char& Key)
{
    GridKeyPress(Key);
    if (Key == 0)
        return;
    const unsigned char Code = static_cast<unsigned char>(Key);
    // Typing means a printable character, a backspace, or Return only when WantReturns is set.
    const bool Typing = Code >= 0x20 || Code == VK_BACK || (Code == VK_RETURN && WantReturns());
    if (Typing) {
        if (IsEditBlocked()) {
            MessageBeep(0);
            Key = 0;
            return;
        }
        TField* F = Field();
        // An unbound read-only edit drops the key, and a writable one frees its window. A bound
        // calculated or lookup field puts its dataset into edit first.
        if (DataSource() == nullptr) {
            if (ReadOnly()) {
                Key = 0;
                return;
            }
            SetWindowReadOnly(false);
        } else if (!ReadOnly() && F != nullptr && wwcommon::IsCalculatedOrLookupField(F)) {
            if (F->ReadOnly() || F->DataSet() == nullptr || !F->DataSet()->CanModify()) {
                Key = 0;
                return;
            }
            F->DataSet()->Edit();
            SetWindowReadOnly(false);
        }
    }

    // The space bar completes dates and times.
    const bool MaskAutoFill = Picture()->AutoFill() && IsUsingPictureMask();
    // The space bar completes the date only with the caret at the end or the whole text selected,
    // outside a picture auto-fill, for a date kind and without Ctrl.
    if (Key == ' ' && FAutoFillDate && !MaskAutoFill && DateKind() != wwDefault &&
        !KeyboardStateToShiftState().Contains(ssCtrl)) {
        const int Size = static_cast<int>(Text().size());
        const bool Whole = SelStart() == 0 && SelLength() == Size;
        if (!ReadOnly() && (SelStart() >= Size || Whole)) {
            Key = 0;
            if (!FDataLink->CanModify() && DataSource() != nullptr) {
                MessageBeep(0);
                return;
            }
            if (IsEditBlocked())
                return;
            BeginEditing();
            const TwwEditDataType Kind = DateKind();
            // the field's own format says what follows the minutes: seconds or the marker
            const auto* Moment = dynamic_cast<const TDateTimeField*>(Field());
            // Whole lets the completion replace the entire text instead of finishing what was
            // typed.
            const std::string Completed = CompleteDateText(
                Text(), Whole,
                Kind == wwEdtDate   ? dckDate
                : Kind == wwEdtTime ? dckTime
                                    : dckDateTime,
                Now(), FormatSettings, Moment != nullptr ? Moment->DisplayFormat() : std::string());
            SetText(Completed);
            SetSelStart(static_cast<int>(Completed.size()));
            SetModified(true);
            IsValidPictureText();
            return;
        }
    }

    // The mask's KeyPress can zero Key. The original character is kept so the filter and checks
    // below see it, and Swallowed zeroes the key again at the end.
    const char Typed = Key;
    TwwCustomMaskEdit::KeyPress(Key);
    if (KeyHandledByMask()) {
        SetModified(true);
        return;
    }
    const bool Swallowed = Key == 0;
    Key = Typed;
    const unsigned char B = static_cast<unsigned char>(Key);

    // The numeric filter.
    std::string Unused;
    TField* F = Field();
    // The numeric filter is skipped when MapDisplayValue reports a mapping, because the text then
    // is not the field's value.
    if (F != nullptr && B >= 0x20 && !MapDisplayValue(Unused, Unused)) {
        std::string Format;
        GetDisplayFormat(Format);
        if (!wwnumbertext::KeyFitsField(F, Format, Text(), SelStart(), SelLength(), Key)) {
            MessageBeep(0);
            Key = 0;
            return;
        }
    }
    // 0x16 and 0x18 are the Ctrl+V and Ctrl+X characters, which change the text like typing does.
    if (B == VK_BACK || B == 0x16 || B == 0x18 || B >= 0x20) {
        if (!Swallowed && BeginEditing())
            SetModified(true);
        if (!AllowsTyping())
            Key = 0;
    } else if (B == VK_RETURN) {
        if (WantReturns())
            SetModified(true);
        else if (wwcommon::InheritsFromClassName(Parent(), "TwwCustomDBGrid"))
            Key = 0;
    } else if (B == VK_ESCAPE) {
        // Escape restores the text and, inside a data-aware grid, returns focus to the grid.
        Reset();
        Key = 0;
        if (auto* Grid = dynamic_cast<TWinControl*>(Parent());
            Grid != nullptr && wwcommon::InheritsFromClassName(Grid, "TwwCustomDBGrid"))
            Grid->SetFocus();
    }
    if (Swallowed)
        Key = 0;
}

// ---- enter and exit

void TwwDBCustomEdit::EnterControl()
{
    UpdateEditRect();
    // FHasFocus is set before ShowRecord, so DataChange shows the field in its editing form.
    FHasFocus = true;
    // Taken back after a failed exit, the control keeps what the user typed.
    if (FRefocusKeepsText)
        FRefocusKeepsText = false;
    else if (Field() != nullptr)
        ShowRecord();
    else
        FTextOnEnter = Text();
    // Text is not selected while the left button is down, so a click can place the caret.
    if (AutoSelect() && !KeyboardStateToShiftState().Contains(ssLeft))
        SelectAll();
    Invalidate();
}

void TwwDBCustomEdit::DoEnter()
{
    // The picture is refreshed from the dataset before the base enter handling runs.
    Picture()->RefreshFromDataSet();
    TwwCustomMaskEdit::DoEnter();
    if (wwcommon::InheritsFromClassName(Parent(), "TwwCustomDBGrid"))
        SelectAll();
    if (DataSource() == nullptr)
        TCustomEdit::SetModified(false);
}

void TwwDBCustomEdit::DoExit()
{
    if (IsUsingPictureMask() && Modified() &&
        !PassesPictureMask(Picture()->PictureMask(), Text()) && !Picture()->AllowInvalidExit()) {
        // The exit is refused. FRefocusKeepsText stops EnterControl from reloading the record, and
        // SetExitRefused tells ExitControl to leave the focus state as it is.
        DoCheckValue(false);
        SelectAll();
        FRefocusKeepsText = true;
        SetFocus();
        FRefocusKeepsText = false;
        MessageBeep(0);
        SetExitRefused(true);
        return;
    }
    TwwCustomMaskEdit::DoExit();
}

void TwwDBCustomEdit::ExitControl()
{
    SetExitRefused(false);
    try {
        FDataLink->UpdateRecord();
    } catch (...) {
        // A failed write sends the focus back with the typed text and its modified flag kept, then
        // rethrows.
        const bool WasModified = Modified();
        SelectAll();
        FRefocusKeepsText = true;
        SetFocus();
        FRefocusKeepsText = false;
        TCustomEdit::SetModified(WasModified);
        throw;
    }
    DoExit();
    if (!ExitRefused()) {
        // FHasFocus is cleared before ShowRecord, so the field comes back in its display form.
        FHasFocus = false;
        if (Field() != nullptr)
            ShowRecord();
        SetSelStart(0);
        SetSelLength(0);
        if (Frame()->Transparent())
            Frame()->RecreateForTransparency();
    }
}

TwwDBEdit::TwwDBEdit(TComponent* AOwner) : TwwDBCustomEdit(AOwner) {}
