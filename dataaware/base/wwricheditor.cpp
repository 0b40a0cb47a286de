/*
 * Runs the modal rich-text editor for a TwwCustomRichEdit through the installed hook.
 * ExecuteEditor gets the window from CreateEditorForm and a ruler from AddRuler, builds the
 * editing area with MakeEditorRichEdit under the ruler's height, and attaches it with
 * AttachRichEdit. It then sizes the window with EditorBounds and, after a confirmed and modified
 * edit, stores the text with WriteBack. While the window is up, FEditorForm and FEditorRichEdit
 * point at it, and a scope guard clears them and frees the window on every exit, exceptions
 * included. CopyRichText moves formatted text between two controls through a memory stream while
 * the source is marked as loading.
 */
#include "dataaware/base/wwricheditor.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwcommon_input.h"
#include "dataaware/base/wwcommon_rects.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichedhook.h"
#include "dataaware/base/wwrichmemorystream.h"
#include "dataaware/base/wwrichstrings.h"
#include "platform/db/field.h"
#include "platform/db/fieldkinds.h"
#include "platform/forms/form.h"
#include "platform/rtl/classregistry.h"
#include "platform/stdctrls/textattributes.h"
#include "platform/ui/cursors.h"
#include "platform/ui/screen.h"

#include <memory>

namespace wwricheditor {

namespace {

// Prefers a new instance of Control's own class, made through its metaclass. It falls back to
// TwwDBRichEdit for a data-aware control and to the base class otherwise; Owner owns whichever is
// made.
TwwCustomRichEdit* NewOfClass(const TwwCustomRichEdit* Control, TForm* Owner)
{
    const TMetaClass* Class = Control->ClassType();
    if (Class != nullptr && Class->CanCreate())
        if (auto* Made = dynamic_cast<TwwCustomRichEdit*>(Class->Create(Owner)))
            return Made;
    if (dynamic_cast<const TwwDBRichEdit*>(Control) != nullptr)
        return new TwwDBRichEdit(Owner);
    return new TwwCustomRichEdit(Owner);
}

// Keeps the screen's cursor and puts it back.
struct TCursorKeeper {
    // Read once at construction. With no Screen the saved cursor is crDefault and the destructor
    // does nothing.
    TCursor Saved = Screen != nullptr ? Screen->Cursor() : crDefault;
    ~TCursorKeeper()
    {
        if (Screen != nullptr)
            Screen->SetCursor(Saved);
    }
};

} // namespace

TwwCustomRichEdit* MakeEditorRichEdit(TwwCustomRichEdit* Control, TForm* Form, int RulerHeight)
{
    TwwCustomRichEdit* Edit = NewOfClass(Control, Form);
    Edit->SetOleOptions(Control->OleOptions());
    Edit->SetScrollBars(ssVertical);
    Edit->SetWordWrap(Control->WordWrap());
    Edit->SetParent(Form);
    // The top is the ruler's height plus a fixed 62, so with no ruler (RulerHeight 0) it is 62.
    // The window's own bounds come later from EditorBounds.
    Edit->SetBounds(0, RulerHeight + 62, 595, 330);
    Edit->SetHideSelection(false);
    Edit->SetTabOrder(3);
    Edit->SetWantTabs(true);
    Edit->SetWantReturns(true);
    // The popup options are a fixed bit set here and are not copied from Control.
    Edit->SetPopupOptions(TwwRichEditPopupOptions::FromBits(910));
    Edit->SetEditorCaption("Edit Rich Text");
    Edit->PrintMargins()->Assign(Control->PrintMargins());
    Edit->SetName("RichEdit1");
    Edit->Font()->Assign(Control->Font());
    // The default attributes are set field by field from Control's font, so text typed into an
    // empty editor takes that font.
    TTextAttributes* Defaults = Edit->DefAttributes();
    const TFont* Font = Control->Font();
    Defaults->SetName(Font->Name());
    Defaults->SetStyle(Font->Style());
    Defaults->SetColor(Font->Color());
    Defaults->SetSize(Font->Size());
    Defaults->SetPitch(Font->Pitch());
    Edit->PrintHeader()->Assign(Control->PrintHeader());
    Edit->PrintFooter()->Assign(Control->PrintFooter());
    Edit->OnPrintHeader = Control->OnPrintHeader;
    Edit->OnPrintFooter = Control->OnPrintFooter;
    Edit->SetMeasurementUnits(Control->MeasurementUnits());
    Edit->OnInitDialog = Control->OnInitDialog;
    Edit->SetEditWidth(Control->EditWidth());
    Edit->SetPrintPageSize(Control->PrintPageSize());
    Edit->SetHighlightColor(Control->HighlightColor());
    Edit->SetMaxLength(Control->MaxLength());
    Edit->SetSelStart(Control->SelStart());
    Edit->SetAutoURLDetect(Control->AutoURLDetect());
    Edit->OnURLOpen = Control->OnURLOpen;
    // The background colour is copied only with reoUseBackColor; otherwise the editing area keeps
    // its own colour.
    if (Control->EditorOptions().Contains(reoUseBackColor))
        Edit->SetColor(Control->Color());
    // In the designer every option from reoShowLoad to reoShowJustifyButton is turned on and the
    // text is made editable, whatever Control says. reoUseBackColor and reoNoConfirmation lie past
    // that range and stay off.
    if (wwcommon::IsInDesigner(Control)) {
        TwwRichEditOptions All;
        for (int I = reoShowLoad; I <= reoShowJustifyButton; ++I)
            All.Include(static_cast<TwwRichEditOption>(I));
        Edit->SetEditorOptions(All);
        Edit->SetReadOnly(false);
    } else {
        Edit->SetEditorOptions(Control->EditorOptions());
        Edit->SetReadOnly(Control->GetReadOnly());
    }
    return Edit;
}

// A Width or Height of zero or less takes the form's own size. A Left or Top under 1 is centred in
// the desktop work area, each axis on its own, using the size scaled by the screen's pixels per
// inch (96 without a Screen).
TRect EditorBounds(const TwwCustomRichEdit* Control, const TForm* Form)
{
    const TwwFormPosition* Position = Control->EditorPosition();
    int Width = Position->Width() > 0 ? Position->Width() : Form->Width();
    int Height = Position->Height() > 0 ? Position->Height() : Form->Height();
    int Left = Position->Left();
    int Top = Position->Top();
    if (Left < 1 || Top < 1) {
        TRect Area;
        wwcommon::GetDesktopWorkArea(Area);
        const int PixelsPerInch = Screen != nullptr ? Screen->PixelsPerInch() : 96;
        const int ScaledWidth = wwcommon::ScaleByPixelsPerInch(Width, PixelsPerInch);
        const int ScaledHeight = wwcommon::ScaleByPixelsPerInch(Height, PixelsPerInch);
        // For example, a work area starting at 0 and 1920 wide with a scaled width of 800 gives
        // Left = 0 + (1920 - 800) / 2 = 560.
        if (Left < 1)
            Left = Area.Left + (Area.Width() - ScaledWidth) / 2;
        if (Top < 1)
            Top = Area.Top + (Area.Height() - ScaledHeight) / 2;
    }
    return TRect{Left, Top, Left + Width, Top + Height};
}

void WriteBack(TwwCustomRichEdit* Edit, TwwCustomRichEdit* Control)
{
    TField* Field = Control->GetBoundField();
    // With no bound field, the formatted text goes control to control through CopyRichText.
    if (Field == nullptr) {
        TwwCustomRichEdit::CopyRichText(Edit, Control);
        return;
    }
    if (auto* Blob = dynamic_cast<TBlobField*>(Field)) {
        TwwRichMemoryStream Content;
        Edit->Lines()->SaveToStream(&Content);
        // Rewound so the blob reads the stream from its start and not from the end the save left
        // it at.
        Content.SetPosition(0);
        Blob->LoadFromStream(&Content);
        return;
    }
    // A field of another kind keeps the edited text, as the control shows it.
    Field->SetAsString(Edit->Text());
}

} // namespace wwricheditor

// ---- the control's side

bool TwwCustomRichEdit::ExecuteEditor()
{
    const TwwRichEditorHook& Hook = RichEditorHook();
    // All three window members must be installed, or nothing is shown and False is returned. The
    // two dialog members are not needed here.
    if (!Hook.CreateEditorForm || !Hook.AddRuler || !Hook.AttachRichEdit)
        return false;
    // Declared first so it is destroyed last, after TForget has freed the window, restoring the
    // cursor from before the call.
    wwricheditor::TCursorKeeper Cursor;
    std::unique_ptr<TForm> Form;
    TwwCustomRichEdit* Edit = nullptr;
    // Runs on every return and on exceptions. It clears the control's pointers to the editor,
    // empties Edit's lines only while Edit still has a window, then frees the form, which owns
    // Edit. It holds references, so it sees the values Form and Edit receive later.
    struct TForget {
        TwwCustomRichEdit* Control;
        std::unique_ptr<TForm>& Form;
        TwwCustomRichEdit*& Edit;
        ~TForget()
        {
            Control->FEditorForm = nullptr;
            Control->FEditorRichEdit = nullptr;
            if (Edit != nullptr && Edit->HandleAllocated())
                Edit->Lines()->Clear();
            Form.reset();
        }
    } Forget{this, Form, Edit};

    Form.reset(Hook.CreateEditorForm(this));
    // A null window from the hook returns False; TForget still runs, with nothing to free.
    if (!Form)
        return false;
    FEditorForm = Form.get();
    if (Screen != nullptr)
        Screen->SetCursor(crHourGlass);
    LoadMemo();
    TControl* Ruler = Hook.AddRuler(Form.get(), this);
    // A null ruler counts as height 0.
    Edit =
        wwricheditor::MakeEditorRichEdit(this, Form.get(), Ruler != nullptr ? Ruler->Height() : 0);
    FEditorRichEdit = Edit;
    Hook.AttachRichEdit(Form.get(), Edit, this);
    Form->SetActiveControl(Edit);
    Form->SetCaption(EditorCaption());
    // Set after AttachRichEdit, so a missing size in EditorPosition takes the form's size as it
    // stands by then.
    Form->SetBoundsRect(wwricheditor::EditorBounds(this, Form.get()));
    // OnCreateDialog sees the fully built form just before it is shown.
    DoCreateDialog(Form.get());
    const bool Confirmed = Form->ShowModal() == mrOk;
    // Text is written back only for mrOk with a modified edit, after BeginFieldEdit. OnCloseDialog
    // then runs after the write; in every other case it runs without one.
    if (Confirmed && Edit->Modified()) {
        BeginFieldEdit();
        wwricheditor::WriteBack(Edit, this);
        DoCloseDialog(Form.get());
        SetModified(true);
    } else {
        DoCloseDialog(Form.get());
    }
    // Print margins and page size come back on any confirmation, even when the text did not
    // change.
    if (Confirmed) {
        FPrintMargins->Assign(Edit->PrintMargins());
        SetPrintPageSize(Edit->PrintPageSize());
    }
    return Confirmed;
}

void TwwCustomRichEdit::CopyRichText(TwwCustomRichEdit* Source, TwwCustomRichEdit* Target)
{
    // Source is marked as loading for the whole copy, and TRestore puts the old flag back even on
    // an exception.
    wwricheditor::TCursorKeeper Cursor;
    if (Screen != nullptr)
        Screen->SetCursor(crHourGlass);
    const bool WasLoading = Source->FLoading;
    Source->FLoading = true;
    struct TRestore {
        TwwCustomRichEdit* Source;
        bool WasLoading;
        ~TRestore() { Source->FLoading = WasLoading; }
    } Restore{Source, WasLoading};
    // A bound source whose memo is not loaded goes straight from its field into a data-aware
    // target through LoadPartialFromField, without the stream. Any other target first makes Source
    // load its memo.
    if (Source->GetBoundField() != nullptr && !Source->IsMemoLoaded()) {
        if (auto* Bound = dynamic_cast<TwwDBRichEdit*>(Target)) {
            Bound->LoadPartialFromField(Source->GetBoundField(), 0);
            return;
        }
        Source->LoadMemo();
    }
    TwwRichMemoryStream Content;
    Source->Lines()->SaveToStream(&Content);
    Content.SetPosition(0);
    // When Source has a length limit, Target's limit is raised by one for the load and then
    // restored, on failure as well; a limit of 100 becomes 101 and then 100 again.
    const int MaxLength = Target->MaxLength();
    if (Source->MaxLength() > 0)
        Target->SetMaxLength(MaxLength + 1);
    try {
        Target->GetInheritedLines()->LoadFromStream(&Content);
    } catch (...) {
        Target->SetMaxLength(MaxLength);
        throw;
    }
    Target->SetMaxLength(MaxLength);
}

// DoInitDialog, DoCloseDialog and DoCreateDialog each call their event only when one is assigned.
void TwwCustomRichEdit::DoInitDialog(TForm* Form)
{
    if (OnInitDialog)
        OnInitDialog(Form);
}

void TwwCustomRichEdit::DoCloseDialog(TForm* Form)
{
    if (OnCloseDialog)
        OnCloseDialog(Form);
}

void TwwCustomRichEdit::DoCreateDialog(TForm* Form)
{
    if (OnCreateDialog)
        OnCreateDialog(Form);
}

bool TwwCustomRichEdit::ExecuteParagraphDialog()
{
    const TwwRichEditorHook& Hook = RichEditorHook();
    // False without an installed paragraph dialog; ExecuteTabDialog below does the same for the
    // tab dialog.
    return Hook.ExecuteParagraphDialog ? Hook.ExecuteParagraphDialog(this) : false;
}

bool TwwCustomRichEdit::ExecuteTabDialog()
{
    const TwwRichEditorHook& Hook = RichEditorHook();
    return Hook.ExecuteTabDialog ? Hook.ExecuteTabDialog(this) : false;
}
