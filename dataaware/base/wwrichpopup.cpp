/*
 * Builds and runs the rich edit's default context menu. Create makes every item once, stores it in
 * FItems under its TItem and binds it to a lambda that calls the rich edit, then SetCaptions fills
 * the labels. Update runs on each OnPopup and sets what shows, what is enabled and what is marked,
 * from the popup options, read-only state, OLE options, selection and clipboard.
 * AroundRightButtonUp saves Win32MajorVersion before the inherited handling, and Update writes
 * that saved value back while the menu opens. SetCaptions and Update return at once until Create
 * has run. The TwwCustomRichEdit methods at the end only forward to this object.
 */
#include "dataaware/base/wwrichpopup.h"

#include "dataaware/base/wwcommon_classes.h"
#include "dataaware/base/wwintlrichedit.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichfind.h"
#include "dataaware/base/wwrichintl.h"
#include "platform/dialogs/fontdialog.h"
#include "platform/forms/menus.h"
#include "platform/richtext/richedit.h"
#include "platform/rtl/clipformats.h"
#include "platform/rtl/sysinfo.h"
#include "platform/stdctrls/paraattributes.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace {

using TOptions = TwwRichEditPopupOptions;

// Restores a saved value when it goes.
template <class T>
struct TRestoreOnExit {
    // Place is the variable to put back; Saved is the value it gets.
    T& Place;
    T Saved;
    // Runs on every exit, including when the guarded call throws.
    ~TRestoreOnExit() { Place = Saved; }
};

} // namespace

TwwRichPopup::TwwRichPopup(TwwCustomRichEdit* Rich) : FRich(Rich) {}

TwwRichPopup::~TwwRichPopup() = default;

TMenuItem* TwwRichPopup::AddItem(TItem Which, const std::function<void(TMenuItem* Item)>& Action)
{
    // Each item is made with the menu as owner.
    auto* Item = new TMenuItem(FMenu.get());
    // Separators pass an empty action and get no click handler.
    if (Action)
        Item->OnClick = [Item, Action](TObject*) { Action(Item); };
    FMenu->Items()->Add(Item);
    // FItems is indexed by TItem; each TItem is added exactly once, in Create.
    FItems[Which] = Item;
    return Item;
}

void TwwRichPopup::Create()
{
    // OnPopup runs Update, so the menu's state is worked out again at each opening.
    FMenu = std::make_unique<TPopupMenu>(nullptr);
    FMenu->OnPopup = [this](TObject*) { Update(); };
    TwwCustomRichEdit* Rich = FRich;
    // An effect item sets its effect when unmarked, clears it when marked, and turns its mark.
    auto Effect = [Rich](Byte Kind) {
        return [Rich, Kind](TMenuItem* Item) {
            Rich->BeginFieldEdit();
            // Example: Bold unmarked calls ToggleSelectionEffect(rekBold, true), and the item then
            // becomes marked; a second click clears the effect and the mark.
            Rich->ToggleSelectionEffect(Kind, !Item->Checked());
            Item->SetChecked(!Item->Checked());
        };
    };
    AddItem(piEdit, [Rich](TMenuItem*) { Rich->ExecuteEditor(); });
    AddItem(piSeparator1, {});
    AddItem(piCut, [Rich](TMenuItem*) { Rich->CutToClipboard(); });
    AddItem(piCopy, [Rich](TMenuItem*) { Rich->CopyToClipboard(); });
    AddItem(piPaste, [Rich](TMenuItem*) { Rich->PasteFromClipboard(); });
    AddItem(piSeparator2, {});
    AddItem(piBold, Effect(rekBold));
    AddItem(piItalic, Effect(rekItalic));
    AddItem(piUnderline, Effect(rekUnderline));
    AddItem(piSeparator3, {});
    AddItem(piFont, [Rich](TMenuItem*) { Rich->ExecuteFontDialog(); });
    AddItem(piBulletStyle, [Rich](TMenuItem* Item) {
        Rich->SetBullets(!Item->Checked());
        Item->SetChecked(!Item->Checked());
    });
    AddItem(piParagraph, [Rich](TMenuItem*) { Rich->ExecuteParagraphDialog(); });
    AddItem(piTabs, [Rich](TMenuItem*) { Rich->ExecuteTabDialog(); });
    AddItem(piSeparator4, {});
    AddItem(piFind, [Rich](TMenuItem*) { Rich->ShowFindDialog(); });
    AddItem(piReplace, [Rich](TMenuItem*) { Rich->ShowReplaceDialog(); });
    AddItem(piSeparator5, {});
    AddItem(piInsertObject, [Rich](TMenuItem*) { Rich->InsertObject(); });
    AddItem(piSpellCheck, [Rich](TMenuItem*) { Rich->SpellCheck(); });
    // The five separators get the caption "-" here; SetCaptions never touches them.
    for (TItem Separator : {piSeparator1, piSeparator2, piSeparator3, piSeparator4, piSeparator5})
        FItems[Separator]->SetCaption("-");
    SetCaptions();
}

void TwwRichPopup::SetCaptions()
{
    // Before Create there are no items to label.
    if (FMenu == nullptr)
        return;
    const TwwRichEditPopupMenuLabels* Labels = RichEditIntlTexts().PopupMenuLabels();
    FItems[piEdit]->SetCaption(Labels->EditCaption());
    FItems[piCut]->SetCaption(Labels->CutCaption());
    FItems[piCopy]->SetCaption(Labels->CopyCaption());
    FItems[piPaste]->SetCaption(Labels->PasteCaption());
    FItems[piBold]->SetCaption(Labels->BoldCaption());
    FItems[piItalic]->SetCaption(Labels->ItalicCaption());
    FItems[piUnderline]->SetCaption(Labels->UnderlineCaption());
    FItems[piFont]->SetCaption(Labels->FontCaption());
    FItems[piBulletStyle]->SetCaption(Labels->BulletStyleCaption());
    FItems[piParagraph]->SetCaption(Labels->ParagraphCaption());
    FItems[piTabs]->SetCaption(Labels->TabsCaption());
    FItems[piFind]->SetCaption(Labels->FindCaption());
    FItems[piReplace]->SetCaption(Labels->ReplaceCaption());
    FItems[piInsertObject]->SetCaption(Labels->InsertObjectCaption());
    FItems[piSpellCheck]->SetCaption(Labels->SpellCheckCaption());
}

void TwwRichPopup::Update()
{
    if (FMenu == nullptr)
        return;
    FRich->SetMouseDownSeen(false);
    // While the inherited right-button handling runs, the global may be lowered to 5; this puts
    // back the value saved before that.
    if (FSavedMajorVersion != 0)
        Win32MajorVersion = FSavedMajorVersion;
    TOptions O = FRich->PopupOptions();
    // The spell-check item is removed for any control whose class does not inherit from the named
    // class, whatever the options say.
    if (!wwcommon::InheritsFromClassName(FRich, "TwwDBRichEditMSWord"))
        O.Exclude(rpoPopupMSWordSpellCheck);
    const bool ReadOnly = FRich->GetReadOnly();
    const TwwRichEditPopupMenuLabels* Labels = RichEditIntlTexts().PopupMenuLabels();
    if (ReadOnly) {
        // Read-only keeps at most Edit, Cut, Copy, Paste and Find, and the first item is labelled
        // View instead of Edit.
        O = O * TOptions{rpoPopupEdit, rpoPopupCut, rpoPopupCopy, rpoPopupPaste, rpoPopupFind};
        FItems[piEdit]->SetCaption(Labels->ViewCaption());
    } else {
        FItems[piEdit]->SetCaption(Labels->EditCaption());
    }
    // True when O shares at least one option with Of.
    auto Any = [&O](TOptions Of) { return !(O * Of).Empty(); };
    const TOptions ClipboardGroup{rpoPopupCut, rpoPopupCopy, rpoPopupPaste};
    const TOptions EffectGroup{rpoPopupBold, rpoPopupItalic, rpoPopupUnderline};
    const TOptions FormatGroup{rpoPopupFont, rpoPopupBullet, rpoPopupParagraph, rpoPopupTabs};
    const TOptions SearchGroup{rpoPopupFind, rpoPopupReplace};
    TOptions FromBold;
    // Relies on the enum order: every option from rpoPopupBold through rpoPopupMSWordSpellCheck is
    // included, and FromFont then drops the three effects.
    for (int I = rpoPopupBold; I <= rpoPopupMSWordSpellCheck; ++I)
        FromBold.Include(static_cast<TwwRichEditPopupOption>(I));
    TOptions FromFont = FromBold - EffectGroup;
    // Insert Object needs its option and OLE not disabled on the control.
    const bool InsertAllowed =
        O.Contains(rpoPopupInsertObject) && !FRich->OleOptions().Contains(reoDisableOLE);

    FItems[piEdit]->SetVisible(O.Contains(rpoPopupEdit));
    // The first separator shows only when Edit shows and at least one other option remains.
    FItems[piSeparator1]->SetVisible(O.Contains(rpoPopupEdit) && Any(O - TOptions{rpoPopupEdit}));
    FItems[piCut]->SetVisible(O.Contains(rpoPopupCut));
    FItems[piCopy]->SetVisible(O.Contains(rpoPopupCopy));
    FItems[piPaste]->SetVisible(O.Contains(rpoPopupPaste));
    // Example: options {Cut, Bold} show this separator; {Cut, Copy} alone hide it.
    FItems[piSeparator2]->SetVisible(Any(ClipboardGroup) && Any(FromBold));
    FItems[piBold]->SetVisible(O.Contains(rpoPopupBold));
    FItems[piItalic]->SetVisible(O.Contains(rpoPopupItalic));
    FItems[piUnderline]->SetVisible(O.Contains(rpoPopupUnderline));
    FItems[piSeparator3]->SetVisible(Any(EffectGroup) && Any(FromFont));
    FItems[piFont]->SetVisible(O.Contains(rpoPopupFont));
    FItems[piBulletStyle]->SetVisible(O.Contains(rpoPopupBullet));
    FItems[piParagraph]->SetVisible(O.Contains(rpoPopupParagraph));
    FItems[piTabs]->SetVisible(O.Contains(rpoPopupTabs));
    FItems[piSeparator4]->SetVisible(Any(FormatGroup) && (Any(SearchGroup) || InsertAllowed ||
                                                          O.Contains(rpoPopupMSWordSpellCheck)));
    FItems[piFind]->SetVisible(O.Contains(rpoPopupFind));
    FItems[piReplace]->SetVisible(O.Contains(rpoPopupReplace));
    FItems[piSeparator5]->SetVisible(InsertAllowed && Any(SearchGroup));
    FItems[piInsertObject]->SetVisible(InsertAllowed);
    FItems[piSpellCheck]->SetVisible(O.Contains(rpoPopupMSWordSpellCheck));

    const bool Selected = FRich->HasSelection();
    // Cut needs a selection and a writable control, Copy only a selection, Paste a writable
    // control and something pasteable.
    FItems[piCut]->SetEnabled(Selected && !ReadOnly);
    FItems[piCopy]->SetEnabled(Selected);
    FItems[piPaste]->SetEnabled(!ReadOnly && CanPaste());

    const TFontStyles Style = FRich->SelAttributes()->Style();
    // Bullets are marked for any numbering other than nsNone; the effect marks follow the
    // selection's font style.
    FItems[piBulletStyle]->SetChecked(FRich->Paragraph()->Numbering() != nsNone);
    FItems[piBold]->SetChecked(Style.Contains(fsBold));
    FItems[piItalic]->SetChecked(Style.Contains(fsItalic));
    FItems[piUnderline]->SetChecked(Style.Contains(fsUnderline));
}

void TwwRichPopup::RightButtonUp(int X, int Y, const std::function<void(int X, int Y)>& Click)
{
    // A nested call made while Click runs returns at once, as does a call before the window
    // exists.
    if (FInRightButton || !FRich->HandleAllocated())
        return;
    FInRightButton = true;
    // The guard goes back to false on every way out of the method.
    TRestoreOnExit<bool> Restore{FInRightButton, false};
    const int Start = FRich->SelStart();
    const int Length = FRich->SelLength();
    Click(X, Y);
    // Example: with characters 10 to 14 selected (start 10, length 5), a click that leaves only
    // the caret at 12 restores start 10 and length 5; a click that selects an object keeps the new
    // selection.
    if (FRich->SelLength() == 0) {
        FRich->SetSelStart(Start);
        FRich->SetSelLength(Length);
    }
}

void TwwRichPopup::AroundRightButtonUp(const std::function<void()>& Inherited)
{
    // Kept for Update, which runs while Inherited shows the menu.
    FSavedMajorVersion = Win32MajorVersion;
    // Whatever happens below, the global regains the value it has now.
    TRestoreOnExit<int> Restore{Win32MajorVersion, Win32MajorVersion};
    if (FRich->OleOptions().Contains(reoDisableOLE))
        Win32MajorVersion = 5;
    Inherited();
}

bool TwwRichPopup::CanPaste() const
{
    if (!FRich->HandleAllocated())
        return false;
    const HWND Wnd = FRich->Handle();
    // This reads the base class's read-only flag, not GetReadOnly as Update does; the window's
    // read-only state is lifted only around EM_CANPASTE and set again right after.
    const bool WasReadOnly = FRich->TCustomRichEdit::ReadOnly();
    if (WasReadOnly)
        SendMessage(Wnd, EM_SETREADONLY, 0, 0);
    bool Result = SendMessage(Wnd, EM_CANPASTE, 0, 0) != 0;
    if (WasReadOnly)
        SendMessage(Wnd, EM_SETREADONLY, 1, 0);
    // If the clipboard cannot be opened, the control's own answer stands.
    if (!OpenClipboard(Wnd))
        return Result;
    // Formats are visited in clipboard order: a bitmap turns the answer to false, a metafile turns
    // it to true and ends the scan. Example: bitmap then enhanced metafile gives true; text then
    // bitmap gives false, even when the control answered yes.
    for (UINT Format = EnumClipboardFormats(0); Format != 0;
         Format = EnumClipboardFormats(Format)) {
        if (Format == CF_BITMAP)
            Result = false;
        else if (Format == CF_METAFILEPICT || Format == CF_ENHMETAFILE) {
            Result = true;
            break;
        }
    }
    // Reached on every path that opened the clipboard, so it is always closed again.
    CloseClipboard();
    return Result;
}

// ---- the control's side

void TwwCustomRichEdit::CreatePopupMenu()
{
    FPopup->Create();
}

void TwwCustomRichEdit::CreateDialogs()
{
    // In the designer neither the dialogs nor the menu are made.
    if (wwcommon::IsInDesigner(this))
        return;
    FFinder->CreateDialogs();
    FFontDialog = std::make_unique<TFontDialog>(nullptr);
    FFontDialog->SetDevice(fdBoth);
    FFontDialog->SetMinFontSize(0);
    FFontDialog->SetMaxFontSize(0);
    CreatePopupMenu();
    // The default menu is attached only when no other popup menu is set.
    if (PopupMenu() == nullptr)
        SetPopupMenu(FPopup->Menu());
}

TPopupMenu* TwwCustomRichEdit::DefaultPopupMenu() const
{
    return FPopup->Menu();
}

void TwwCustomRichEdit::UpdatePopupItems()
{
    FPopup->Update();
}

bool TwwCustomRichEdit::CanPaste() const
{
    return FPopup->CanPaste();
}

bool TwwCustomRichEdit::HasSelection() const
{
    // Without a window handle the selection text is not read at all, and the answer is false.
    return HandleAllocated() && !SelText().empty();
}

TFontDialog* TwwCustomRichEdit::FontDialog() const
{
    return FFontDialog.get();
}
