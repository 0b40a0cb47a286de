/*
 * Keeps a table of bound controls: each bind method points the control's click or change event at
 * Change and appends an entry holding a loader, a writer and a guard. Show and ShowControl run
 * loaders with FLoading set. Change runs the writers of every entry whose control is the sender,
 * unless FLoading is set or the entry's guard holds. Each bind replaces the control's existing
 * handler, so a control bound twice still has one handler, and all of its entries write on each
 * event.
 */
#include "chart/tools/pagebinding.h"

#include "chart/tools/editorcontrols.h"
#include "platform/stdctrls/checkbox.h"
#include "platform/stdctrls/combobox.h"
#include "platform/stdctrls/edit.h"
#include "platform/stdctrls/radiogroup.h"
#include "platform/stdctrls/trackbar.h"
#include "platform/stdctrls/updown.h"

#include <utility>

void TPageBindings::Add(TControl* Control, std::function<void()> Load, std::function<void()> Write,
                        TPageGuard Guard)
{
    FItems.push_back({Control, std::move(Load), std::move(Write), std::move(Guard)});
}

void TPageBindings::Check(TCheckBox* Box, std::function<bool()> Get, std::function<void(bool)> Set,
                          TPageGuard Guard)
{
    Box->OnClick = [this](TObject* Sender) { Change(Sender); };
    Add(
        Box, [Box, Get] { Box->SetChecked(Get()); }, [Box, Set] { Set(Box->Checked()); },
        std::move(Guard));
}

void TPageBindings::Index(TComboBox* Box, std::function<int()> Get, std::function<void(int)> Set,
                          TPageGuard Guard)
{
    Box->OnChange = [this](TObject* Sender) { Change(Sender); };
    Add(
        Box, [Box, Get] { Box->SetItemIndex(Get()); }, [Box, Set] { Set(Box->ItemIndex()); },
        std::move(Guard));
}

void TPageBindings::Index(TRadioGroup* Group, std::function<int()> Get,
                          std::function<void(int)> Set, TPageGuard Guard)
{
    Group->OnClick = [this](TObject* Sender) { Change(Sender); };
    Add(
        Group, [Group, Get] { Group->SetItemIndex(Get()); },
        [Group, Set] { Set(Group->ItemIndex()); }, std::move(Guard));
}

// The range is set on the up-down when the field is bound, before any load. The loader sets the
// up-down's position and the writer reads that position, not the edit's text.
void TPageBindings::Number(TCustomEdit* Edit, TUpDown* UpDown, TPageRange Range,
                           std::function<int()> Get, std::function<void(int)> Set, TPageGuard Guard)
{
    UpDown->SetMin(Range.Min);
    UpDown->SetMax(Range.Max);
    UpDown->SetIncrement(Range.Step);
    FitNumberField(UpDown);
    Edit->OnChange = [this](TObject* Sender) { Change(Sender); };
    // A typed number the property refused or clamped does not stay shown as if it were taken:
    // once the field is left it shows what the property holds.
    Edit->OnExit = [this, Edit](TObject*) { ShowControl(Edit); };
    Add(
        Edit, [UpDown, Get] { UpDown->SetPosition(Get()); },
        [UpDown, Set] { Set(UpDown->Position()); }, std::move(Guard));
}

void TPageBindings::Position(TTrackBar* Bar, std::function<int()> Get, std::function<void(int)> Set,
                             TPageGuard Guard)
{
    Bar->OnChange = [this](TObject* Sender) { Change(Sender); };
    Add(
        Bar, [Bar, Get] { Bar->SetPosition(Get()); }, [Bar, Set] { Set(Bar->Position()); },
        std::move(Guard));
}

void TPageBindings::Text(TCustomEdit* Edit, std::function<std::string()> Get,
                         std::function<void(const std::string&)> Set, TPageGuard Guard)
{
    Edit->OnChange = [this](TObject* Sender) { Change(Sender); };
    Add(
        Edit, [Edit, Get] { Edit->SetText(Get()); }, [Edit, Set] { Set(Edit->Text()); },
        std::move(Guard));
}

// FLoading is restored to its previous value rather than cleared, so a load nested in another
// leaves the outer one still blocking writes; a loader that throws restores it too before the
// exception propagates.
void TPageBindings::LoadEntry(const TEntry& Entry)
{
    const bool Was = FLoading;
    FLoading = true;
    try {
        Entry.Load();
    } catch (...) {
        FLoading = Was;
        throw;
    }
    FLoading = Was;
}

void TPageBindings::Show()
{
    for (const TEntry& Entry : FItems)
        LoadEntry(Entry);
}

void TPageBindings::ShowControl(TControl* Control)
{
    // Every entry of that control is loaded, in table order; a control with no entry loads
    // nothing.
    for (const TEntry& Entry : FItems)
        if (Entry.Control == Control)
            LoadEntry(Entry);
}

bool TPageBindings::Change(TObject* Sender)
{
    if (FLoading)
        return false;
    bool Wrote = false;
    for (const TEntry& Entry : FItems) {
        // An entry with an empty guard function writes whenever its control is the sender.
        if (Entry.Control != Sender || (Entry.Guard && Entry.Guard()))
            continue;
        Entry.Write();
        Wrote = true;
    }
    return Wrote;
}
