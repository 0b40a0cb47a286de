// dataaware/grid/wwgridinput.h: the grid's keys and mouse: navigation, Tab and Enter, insert
// and delete, ditto, title buttons, column dragging and sizing, link cells and the cell hint's
// timer.
#pragma once

#include "platform/rtl/sets.h"

#include <string>

class TwwCustomDBGrid;

enum TwwDBGridKeyOption { dgEnterToTab, dgAllowDelete, dgAllowInsert };
using TwwDBGridKeyOptions = TSet<TwwDBGridKeyOption>;

enum TwwMultiSelectOption { msoAutoUnselect, msoShiftSelect };
using TwwMultiSelectOptions = TSet<TwwMultiSelectOption>;

enum TwwDittoDirection { wwDittoPrior, wwDittoNext, wwDittoPriorOrNext };

class TwwGridInput {
public:
    explicit TwwGridInput(TwwCustomDBGrid& Grid);
    ~TwwGridInput();

    TwwDBGridKeyOptions KeyOptions() const { return FKeyOptions; }
    void SetKeyOptions(TwwDBGridKeyOptions Value) { FKeyOptions = Value; }
    TwwMultiSelectOptions MultiSelectOptions() const { return FMultiSelectOptions; }
    void SetMultiSelectOptions(TwwMultiSelectOptions Value) { FMultiSelectOptions = Value; }
    bool TitleButtons() const { return FTitleButtons; }
    void SetTitleButtons(bool Value) { FTitleButtons = Value; }
    int DragVertOffset() const { return FDragVertOffset; }
    void SetDragVertOffset(int Value) { FDragVertOffset = Value; }
    bool Focused() const { return FFocused; }
    bool RowChangePending() const { return FRowChangePending; }
    int TitlePressCol() const { return FTitlePressCol; }
    int HoverTitleCol() const { return FHoverTitleCol; }

private:
    [[maybe_unused]] TwwCustomDBGrid& FGrid;
    TwwDBGridKeyOptions FKeyOptions{dgAllowDelete, dgAllowInsert};
    TwwMultiSelectOptions FMultiSelectOptions;
    bool FTitleButtons = false;
    int FDragVertOffset = 15;
    bool FFocused = false;
    bool FRowChangePending = false;
    int FTitlePressCol = -1;
    int FHoverTitleCol = -1;
};
