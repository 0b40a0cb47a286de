// dataaware/edit/wwpopuplistbox.h: TwwPopupListbox, the combo box's drop-down list: a
// borderless-captioned top-level list that shows without taking the focus, draws its selection
// as focused, and hands its typed keys and selection changes to its combo.
#pragma once

#include "platform/stdctrls/listbox.h"

#include <functional>
#include <string>
#include <vector>

class TwwPopupListbox : public TCustomListBox {
public:
    explicit TwwPopupListbox(TComponent* AOwner);

    // The lines, and how many of them are newest history entries on top.
    void SetLines(const std::vector<std::string>& Lines, bool Sorted, int MRUCount);
    std::vector<std::string> Lines() const;
    int MRUCount() const { return FMRUCount; }

    using TListStyle = TListBoxStyle;
    using TCustomListBox::SetStyle;

    // What the combo does with a key typed in the list (its incremental search) and with a
    // selection changed in it.
    std::function<void(char& Key)> OnListKeyPress;
    std::function<void()> OnSelectionChange;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyPress(char& Key) override;

    void CNCommand(TMessage& Message);
    // A click in the list leaves the activation and the focus with the combo: a press picks
    // the entry under the mouse and holds the mouse until the release, which the combo's
    // mouse hook takes for the choice.
    void WMMouseActivate(TMessage& Message);
    void WMLButtonDown(TMessage& Message);
    void WMMouseMove(TMessage& Message);
    TW_MESSAGE_MAP();

private:
    void SelectAt(LPARAM Position);

    int FMRUCount = 0;
};
