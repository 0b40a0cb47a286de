// dataaware/grid/wwgridinput.h: the grid's keys: navigation, Tab and Enter, insert and delete,
// ditto; and the input settings the mouse part reads (multi-select options, title buttons, the
// drag image's offset).
#pragma once

#include "dataaware/grid/wwgridditto.h"
#include "platform/rtl/sets.h"

#include <functional>
#include <memory>
#include <string>

class TwwCustomDBGrid;

class TObject;
class TField;

using TwwGridURLOpenEvent =
    std::function<void(TObject* Sender, std::string& URLLink, TField* Field, bool& UseDefault)>;

enum TwwDBGridKeyOption { dgEnterToTab, dgAllowDelete, dgAllowInsert };
using TwwDBGridKeyOptions = TSet<TwwDBGridKeyOption>;

enum TwwMultiSelectOption { msoAutoUnselect, msoShiftSelect };
using TwwMultiSelectOptions = TSet<TwwMultiSelectOption>;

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
    void SetFocused(bool Value) { FFocused = Value; }
    // A click or a Tab wrap is about to move to another record: the column move before it
    // leaves the embedded control and the editor alone.
    bool RowChangePending() const { return FRowChangePending; }
    void SetRowChangePending(bool Value) { FRowChangePending = Value; }
    // A column move's exit event runs: a move it starts is ignored.
    bool ColumnExiting() const { return FColumnExiting; }
    void SetColumnExiting(bool Value) { FColumnExiting = Value; }
    TwwDittoAttributes* DittoAttributes() const { return FDittoAttributes.get(); }
    void SetDittoAttributes(const TwwDittoAttributes* Value) { FDittoAttributes->Assign(Value); }

    TwwDittoEvent OnDitto;
    TwwGridURLOpenEvent OnURLOpen;

private:
    [[maybe_unused]] TwwCustomDBGrid& FGrid;
    TwwDBGridKeyOptions FKeyOptions{dgAllowDelete, dgAllowInsert};
    TwwMultiSelectOptions FMultiSelectOptions;
    bool FTitleButtons = false;
    int FDragVertOffset = 15;
    bool FFocused = false;
    bool FRowChangePending = false;
    bool FColumnExiting = false;
    std::unique_ptr<TwwDittoAttributes> FDittoAttributes = std::make_unique<TwwDittoAttributes>();
};
