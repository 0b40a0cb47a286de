/*
 * Runs find and replace for a library rich edit through two modeless dialogs. Show takes a
 * dialog's text from the selection, marks where the search begins and keeps the selection visible
 * until the dialog closes. The find dialog's Find Next goes through the control's FindNext and
 * back to FindOrReplace, and Replace goes through the control's ReplaceFromDialog the same way.
 * FindOrReplaceStep keeps the search state in FSearchStart, FWrapped and FLastSearchText.
 * CreateDialogs must run first; until then the show calls do nothing.
 */
#include "dataaware/base/wwrichfind.h"

#include "dataaware/base/wwintltexts.h"
#include "dataaware/base/wwriched.h"
#include "dataaware/base/wwrichintl.h"
#include "platform/dialogs/finddialogs.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace {

// Only match case and whole word carry over; no other dialog option is read.
TwwRichSearchOptions SearchOptionsOf(const TFindDialog* Dialog)
{
    TwwRichSearchOptions Options;
    if (Dialog->Options().Contains(frMatchCase))
        Options.Include(rsoMatchCase);
    if (Dialog->Options().Contains(frWholeWord))
        Options.Include(rsoWholeWord);
    return Options;
}

} // namespace

TwwRichFinder::TwwRichFinder(TwwCustomRichEdit* Rich) : FRich(Rich) {}

TwwRichFinder::~TwwRichFinder() = default;

void TwwRichFinder::CreateDialogs()
{
    FFind = std::make_unique<TFindDialog>(nullptr);
    FFind->SetOptions({frHideUpDown, frReplace, frReplaceAll});
    // Both dialogs pass themselves as Sender, so DialogFind searches with that dialog's text and
    // options.
    FFind->OnFind = [this](TObject* Sender) { DialogFind(Sender); };
    FFind->OnClose = [this](TObject*) { RestoreHideSelection(); };
    FReplace = std::make_unique<TReplaceDialog>(nullptr);
    FReplace->OnReplace = [this](TObject*) { DialogReplace(); };
    FReplace->OnFind = [this](TObject* Sender) { DialogFind(Sender); };
    FReplace->OnClose = [this](TObject*) { RestoreHideSelection(); };
}

int TwwRichFinder::TextLength() const
{
    // With no window this is 0, and FindTextFrom takes it as the length of its range.
    if (!FRich->HandleAllocated())
        return 0;
    return static_cast<int>(SendMessage(FRich->Handle(), WM_GETTEXTLENGTH, 0, 0));
}

void TwwRichFinder::Show(TFindDialog* Dialog)
{
    if (Dialog == nullptr)
        return;
    const std::string Selected = FRich->SelText();
    // The selection becomes the search text unless it is empty or holds a line break; in those
    // cases the last search text is offered.
    Dialog->SetFindText(
        Selected.empty() || Selected.find('\r') != std::string::npos ? FLastSearchText : Selected);
    // Each showing starts a new search: nothing has wrapped yet, and the caret is where the search
    // must end.
    FWrapped = false;
    FSearchStart = FRich->SelStart();
    FSavedHideSelection = FRich->HideSelection();
    // The selection stays visible while the dialog has the focus, so each match can be seen;
    // closing the dialog restores the saved value.
    SwitchHideSelection(false);
    Dialog->Execute();
}

void TwwRichFinder::ShowFind()
{
    Show(FFind.get());
}

void TwwRichFinder::ShowReplace()
{
    Show(FReplace.get());
}

void TwwRichFinder::RestoreHideSelection()
{
    SwitchHideSelection(FSavedHideSelection);
}

// The switch makes the window anew; the selection the search goes on from is kept.
void TwwRichFinder::SwitchHideSelection(bool Value)
{
    if (FRich->HideSelection() == Value)
        return;
    const bool Live = FRich->HandleAllocated();
    // Without a window there is no selection to keep, so none is put back.
    const int Start = Live ? FRich->SelStart() : 0;
    const int Length = Live ? FRich->SelLength() : 0;
    FRich->SetHideSelection(Value);
    if (Live) {
        FRich->SetSelStart(Start);
        FRich->SetSelLength(Length);
    }
}

// Either dialog's Find Next searches with that dialog's options.
void TwwRichFinder::DialogFind(TObject* Sender)
{
    // A replace dialog passes as a find dialog, so only other senders fail the cast, and they fall
    // back to the find dialog.
    auto* Dialog = dynamic_cast<TFindDialog*>(Sender);
    if (Dialog == nullptr)
        Dialog = FFind.get();
    FLastSearchText = Dialog->FindText();
    // The find dialog gets the same text, because the control's FindNext searches with the find
    // dialog.
    if (FFind != nullptr)
        FFind->SetFindText(FLastSearchText);
    // The find dialog's search goes through the control's FindNext, while the replace dialog's
    // Find Next takes one step with its own options and replaces nothing.
    if (Dialog == FFind.get() || FFind == nullptr) {
        FRich->FindNext();
        return;
    }
    FindOrReplaceStep(Dialog, false, {});
}

void TwwRichFinder::DialogReplace()
{
    FLastSearchText = FReplace->FindText();
    FRich->ReplaceFromDialog();
}

void TwwRichFinder::FindNext()
{
    if (FFind != nullptr)
        FindOrReplace(FFind.get(), false, {});
}

void TwwRichFinder::ReplaceFromDialog()
{
    if (FReplace != nullptr)
        FindOrReplace(FReplace.get(), true, FReplace->ReplaceText());
}

void TwwRichFinder::FindOrReplace(TFindDialog* Dialog, bool Replacing,
                                  const std::string& ReplaceWith)
{
    // Replace All: every step moves on through the text, and the step that passes the start
    // ends it. The find dialog carries frReplaceAll among its options too, so only a
    // replacement repeats.
    const bool All = Replacing && Dialog->Options().Contains(frReplaceAll);
    // Each pass is one step; a step that finds nothing ends the loop, and without All only one
    // pass runs.
    while (FindOrReplaceStep(Dialog, Replacing, ReplaceWith) && All) {
    }
}

bool TwwRichFinder::FindOrReplaceStep(TFindDialog* Dialog, bool Replacing,
                                      const std::string& ReplaceWith)
{
    const TwwRichSearchOptions Options = SearchOptionsOf(Dialog);
    const std::string What = Dialog->FindText();
    const int Length = static_cast<int>(What.size());
    bool Replaced = false;
    // The selection is replaced only when it is exactly the match: a search from its start lands
    // on its start, and it is as long as the text. For example, "cat" selected at 10 is replaced,
    // but "ca" selected there is not.
    if (Replacing && !What.empty()) {
        const int Start = FRich->SelStart();
        if (FRich->FindTextFrom(What, Start, Options, TextLength()) == Start &&
            FRich->SelLength() == Length) {
            // Once the search has wrapped, replacements lie before FSearchStart, so that point
            // moves by the change in length: replacing "cat" with "tiger" moves 40 to 42.
            if (FWrapped)
                FSearchStart += static_cast<int>(ReplaceWith.size()) - Length;
            FRich->SetSelText(ReplaceWith);
            FRich->SetSelLength(0);
            Replaced = true;
        }
    }
    // After a replacement the caret stands after it: a match may follow at once. Else the
    // selection is the last match, which is not found again.
    const int From = FRich->SelStart() + (Replaced || FRich->SelLength() == 0 ? 0 : 1);
    // Empty search text finds nothing, skips the wrap and goes straight to the message.
    int Found = What.empty() ? -1 : FRich->FindTextFrom(What, From, Options, TextLength());
    // After the wrap, a match at or past FSearchStart lies in text already searched, so it counts
    // as no match.
    if (FWrapped && Found >= FSearchStart)
        Found = -1;
    // The search wraps only once, and only when the caret is past 0, because a search from 0 has
    // already covered the whole text. For example, begun at 50 with nothing after it, the search
    // runs again from 0 and keeps only matches before 50.
    if (!FWrapped && Found < 0 && FRich->SelStart() > 0 && !What.empty()) {
        FWrapped = true;
        Found = FRich->FindTextFrom(What, 0, Options, TextLength());
        if (Found >= FSearchStart)
            Found = -1;
    }
    if (Found < 0) {
        MessageDlg(RichUserMessages().LocateNoMoreMatches(), mtInformation, {mbOK}, 0);
        // The next search begins where this one ended, with no wrap.
        FSearchStart = FRich->SelStart();
        FWrapped = false;
        return false;
    }
    FRich->SetSelStart(Found);
    // FindTextFrom returns only where the match starts, so the search text's length gives its end.
    FRich->SetSelLength(Length);
    return true;
}

// Does one search from the selection start, with no wrap and no dialog state; it returns false on
// empty text or when nothing matches.
bool TwwRichFinder::ReplaceText(const std::string& FindText, const std::string& ReplaceWith,
                                TwwRichSearchOptions Options)
{
    if (FindText.empty())
        return false;
    const int Found = FRich->FindTextFrom(FindText, FRich->SelStart(), Options, TextLength());
    if (Found < 0)
        return false;
    FRich->SetSelStart(Found);
    FRich->SetSelLength(static_cast<int>(FindText.size()));
    FRich->SetSelText(ReplaceWith);
    FRich->SetSelLength(0);
    return true;
}

// ---- the control's commands

int TwwCustomRichEdit::FindTextFrom(const std::string& Text, int StartPos,
                                    TwwRichSearchOptions Options, int Length)
{
    FINDTEXT Find;
    // The range runs Length characters on from StartPos; given the whole text's length, it reaches
    // at least the end of the text.
    Find.chrg.cpMin = StartPos;
    Find.chrg.cpMax = StartPos + Length;
    Find.lpstrText = Text.c_str();
    // Said here, as the window adds the direction only to others' searches.
    WPARAM Flags = FR_DOWN;
    if (Options.Contains(rsoWholeWord))
        Flags |= FR_WHOLEWORD;
    if (Options.Contains(rsoMatchCase))
        Flags |= FR_MATCHCASE;
    FOwnSearch = true;
    LRESULT Found = -1;
    // FOwnSearch is cleared whether the send returns or throws, so it is true only during this
    // search.
    try {
        Found = SendMessage(Handle(), EM_FINDTEXT, Flags, reinterpret_cast<LPARAM>(&Find));
    } catch (...) {
        FOwnSearch = false;
        throw;
    }
    FOwnSearch = false;
    return static_cast<int>(Found);
}

// Each of the control's search commands hands over to FFinder, which holds the dialogs and the
// search state.
void TwwCustomRichEdit::ShowFindDialog()
{
    FFinder->ShowFind();
}

void TwwCustomRichEdit::ShowReplaceDialog()
{
    FFinder->ShowReplace();
}

void TwwCustomRichEdit::FindNext()
{
    FFinder->FindNext();
}

void TwwCustomRichEdit::ReplaceFromDialog()
{
    FFinder->ReplaceFromDialog();
}

bool TwwCustomRichEdit::ReplaceText(const std::string& FindText, const std::string& ReplaceWith,
                                    TwwRichSearchOptions Options)
{
    return FFinder->ReplaceText(FindText, ReplaceWith, Options);
}

bool TwwCustomRichEdit::HasSearchText() const
{
    // This is true once a dialog search or replace has recorded its text; showing a dialog records
    // nothing.
    return !FFinder->LastSearchText().empty();
}

TFindDialog* TwwCustomRichEdit::FindDialog() const
{
    return FFinder->FindDialog();
}

TReplaceDialog* TwwCustomRichEdit::ReplaceDialog() const
{
    return FFinder->ReplaceDialog();
}
