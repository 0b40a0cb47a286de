/*
 * Handles the record view form's keys and its topmost state, reading the owning dialog's Options
 * on each call. KeyDown covers four cases. Ctrl+Enter closes a modal form with OK. Escape goes
 * first to the active control through PassEscapeToControl, and the form cancels only when the
 * control did not take the key and has no unsaved edit. Enter (with rvoEnterToTab) and Tab post
 * WM_NEXTDLGCTL, so focus moves in WMNextDlgCtl after the key is done. FormDeactivate makes the
 * window topmost under rvoStayOnTopForm and sets FTopmost, which FormActivate then undoes.
 */
#include "dataaware/dialogs/wwrecordviewform.h"

#include "dataaware/base/wwcommon_props.h"
#include "dataaware/dialogs/wwrecordviewdialog.h"
#include "dataaware/edit/wwmaskedit.h"
#include "platform/gfx/graphicsobjects.h"
#include "platform/stdctrls/memo.h"
#include "platform/ui/input.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "platform/ui/windowstyles.h"

namespace {

// True when the control holds unsaved typing. Edits report their Modified flag; other windowed
// controls are asked with EM_GETMODIFY, but only once their handle exists, so a control without a
// handle counts as unmodified.
bool RecordViewControlModified(TWinControl* Control)
{
    if (auto* Edit = dynamic_cast<TCustomEdit*>(Control))
        return Edit->Modified();
    return Control->HandleAllocated() && Control->Perform(EM_GETMODIFY, 0, 0) != 0;
}

// True when Enter belongs to the control rather than moving focus on. Memos and mask edits answer
// directly; any other control is asked through its WantReturns property, read by name.
bool RecordViewTakesReturns(TWinControl* Control)
{
    if (auto* Memo = dynamic_cast<TCustomMemo*>(Control))
        return Memo->WantReturns();
    if (auto* Edit = dynamic_cast<TwwCustomMaskEdit*>(Control))
        return Edit->WantReturns();
    return wwcommon::ReadWantReturnsProperty(Control);
}

// Same question for Tab: memos answer directly, and any other control through an ordinal WantTabs
// property, where a nonzero value means it keeps the key.
bool RecordViewTakesTabs(TWinControl* Control)
{
    if (auto* Memo = dynamic_cast<TCustomMemo*>(Control))
        return Memo->WantTabs();
    return wwcommon::ReadOrdinalProperty(Control, "WantTabs") != 0;
}

} // namespace

// Routes WM_NEXTDLGCTL to WMNextDlgCtl; every other message falls back to TForm's map.
const TMessageMap& TwwRecordViewForm::ClassMessageMap()
{
    static constexpr auto Handlers = SortMessageHandlers({
        OnMessage<&TwwRecordViewForm::WMNextDlgCtl>(WM_NEXTDLGCTL),
    });
    static constexpr TMessageMap Map{Handlers, &TForm::ClassMessageMap};
    return Map;
}

TwwRecordViewForm::TwwRecordViewForm(TComponent* AOwner, TwwRecordViewDialog* ADialog)
    : TForm(AOwner), FDialog(ADialog)
{
    SetBounds(0, 0, 342, 362);
    SetCaption("wwRecordViewForm");
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    SetColor(clBtnFace);
    OnActivate = [this](TObject*) { FormActivate(); };
    OnDeactivate = [this](TObject*) { FormDeactivate(); };
}

// The form's own destruction deactivates it after this part is gone: the handlers must not run.
TwwRecordViewForm::~TwwRecordViewForm()
{
    OnActivate = nullptr;
    OnDeactivate = nullptr;
}

bool TwwRecordViewForm::PassEscapeToControl(TWinControl* Control)
{
    // The control's handling asks this form first (KeyPreview); that call passes.
    FPassingEscape = true;
    TMessage Message{WM_KEYDOWN, VK_ESCAPE, 0, 0};
    bool Taken = false;
    // FPassingEscape is cleared on both the normal and the exception path, so a throwing control
    // handler does not leave the form ignoring later keys.
    try {
        Taken = Control->DoKeyDown(Message);
    } catch (...) {
        FPassingEscape = false;
        throw;
    }
    FPassingEscape = false;
    return Taken;
}

void TwwRecordViewForm::KeyDown(Word& Key, TShiftState Shift)
{
    TForm::KeyDown(Key, Shift);
    // FPassingEscape ends the nested call that arrives here while Escape is being passed to the
    // control. Alt combinations and keys already consumed (0) are left alone.
    if (FPassingEscape || Shift.Contains(ssAlt) || Key == 0)
        return;
    const TwwRecordViewOptions Options = FDialog->Options();
    if (Key == VK_RETURN && Shift.Contains(ssCtrl)) {
        // With rvoEnterToTab, Ctrl+Enter does nothing here, and it is not consumed.
        if (Options.Contains(rvoModalForm) && !Options.Contains(rvoEnterToTab)) {
            SetModalResult(mrOk);
            Key = 0;
        }
        return;
    }
    TWinControl* Active = ActiveControl();
    if (Active == nullptr)
        return;
    if (Key == VK_ESCAPE) {
        const bool Taken = PassEscapeToControl(Active);
        Key = 0;
        if (Taken)
            return;
        // The control's handling may have changed the active control, so it is read again. A
        // modified control keeps the form open, but the Escape is consumed either way.
        Active = ActiveControl();
        if (Active == nullptr || !RecordViewControlModified(Active)) {
            SetModalResult(mrCancel);
            FDialog->FCloseReason = crCancel;
        }
        return;
    }
    const bool MovesOn =
        (Key == VK_RETURN && Options.Contains(rvoEnterToTab) && !RecordViewTakesReturns(Active)) ||
        (Key == VK_TAB && !RecordViewTakesTabs(Active));
    if (MovesOn) {
        // Posting lets the current key finish in the control before focus moves. Shift sends
        // WParam 1, meaning the previous control.
        PostMessage(Handle(), WM_NEXTDLGCTL, Shift.Contains(ssShift) ? 1 : 0, 0);
        Key = 0;
    }
}

void TwwRecordViewForm::WMNextDlgCtl(TMessage& Message)
{
    // SelectNext moves forward when WParam is 0 and backward otherwise.
    SelectNext(ActiveControl(), Message.WParam == 0, true);
}

void TwwRecordViewForm::FormDeactivate()
{
    // Only with rvoStayOnTopForm and a live window: the inactive form is raised to topmost without
    // moving, sizing or activating it, and its active control is repainted.
    if (!FDialog->Options().Contains(rvoStayOnTopForm) || !HandleAllocated())
        return;
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    if (ActiveControl() != nullptr)
        ActiveControl()->Invalidate();
    FTopmost = true;
}

void TwwRecordViewForm::FormActivate()
{
    // Removes the topmost state only if FormDeactivate set it.
    if (!FTopmost || !HandleAllocated())
        return;
    SetWindowPos(Handle(), HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    FTopmost = false;
}
