// dataaware/base/wwrichfind.h: TwwRichFinder, find and replace of the library's rich edit through
// the modeless find and replace dialogs: the last search text, where the search started and
// whether it has wrapped. A search goes down from the selection, wraps to the start once, and
// ends with "No more matches found" when it passes where it started; Replace All stops there
// too, whatever the replacement holds.
#pragma once

#include "dataaware/base/wwrichcommands.h"

#include <memory>
#include <string>

class TFindDialog;
class TObject;
class TReplaceDialog;
class TwwCustomRichEdit;

class TwwRichFinder {
public:
    explicit TwwRichFinder(TwwCustomRichEdit* Rich);
    ~TwwRichFinder();
    TwwRichFinder(const TwwRichFinder&) = delete;
    TwwRichFinder& operator=(const TwwRichFinder&) = delete;

    // Both dialogs, bound to this finder; they live as long as it.
    void CreateDialogs();
    TFindDialog* FindDialog() const { return FFind.get(); }
    TReplaceDialog* ReplaceDialog() const { return FReplace.get(); }

    void ShowFind();
    void ShowReplace();
    // One step of the find dialog's search.
    void FindNext();
    // The replace dialog's Replace (one) or Replace All (every match, wrapping once).
    void ReplaceFromDialog();
    // One step of Dialog's search (Replacing: the selection replaced first when it is the
    // match), repeated to the end of the text for the replace dialog's Replace All.
    void FindOrReplace(TFindDialog* Dialog, bool Replacing, const std::string& ReplaceWith);
    // One search from the selection; the match replaced, the caret after it. False: none.
    bool ReplaceText(const std::string& FindText, const std::string& ReplaceWith,
                     TwwRichSearchOptions Options);

    const std::string& LastSearchText() const { return FLastSearchText; }
    int SearchStart() const { return FSearchStart; }
    bool Wrapped() const { return FWrapped; }

private:
    void Show(TFindDialog* Dialog);
    void DialogFind(TObject* Sender);
    void DialogReplace();
    void RestoreHideSelection();
    void SwitchHideSelection(bool Value);
    // One search step (Replacing: the selection replaced first when it is the match); returns
    // whether a match was found and selected.
    bool FindOrReplaceStep(TFindDialog* Dialog, bool Replacing, const std::string& ReplaceWith);
    int TextLength() const;

    TwwCustomRichEdit* FRich;
    std::unique_ptr<TFindDialog> FFind;
    std::unique_ptr<TReplaceDialog> FReplace;
    std::string FLastSearchText;
    int FSearchStart = 0;
    bool FWrapped = false;
    bool FSavedHideSelection = true;
};
