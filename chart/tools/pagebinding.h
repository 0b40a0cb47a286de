// chart/tools/pagebinding.h: an editor page's controls bound to the properties they write, as
// one table (control, property, range, guard). The page's show walks the table to load every
// control, and each control's change walks it to write its property, so a control cannot load
// one property and write another. Loading never writes: a change that arrives while the table is
// loading, or while the entry's guard is set, is ignored.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TCheckBox;
class TComboBox;
class TControl;
class TCustomEdit;
class TObject;
class TRadioGroup;
class TTrackBar;
class TUpDown;

// An up-down's range and the step of one click.
struct TPageRange {
    int Min = 0;
    int Max = 100;
    int Step = 1;
};

// Answers true while the entry must not write (the page is refreshing, or hidden).
using TPageGuard = std::function<bool()>;

class TPageBindings {
public:
    TPageBindings() = default;
    TPageBindings(const TPageBindings&) = delete;
    TPageBindings& operator=(const TPageBindings&) = delete;

    // A check box's state (its click writes).
    void Check(TCheckBox* Box, std::function<bool()> Get, std::function<void(bool)> Set,
               TPageGuard Guard = {});
    // The item index of a drop-down list or of a radio group.
    void Index(TComboBox* Box, std::function<int()> Get, std::function<void(int)> Set,
               TPageGuard Guard = {});
    void Index(TRadioGroup* Group, std::function<int()> Get, std::function<void(int)> Set,
               TPageGuard Guard = {});
    // A numeric field with its up-down: the range is applied now (the edit widened to show its
    // ends), the edit's change writes the up-down's position, and leaving the edit shows what
    // the property holds (a typed value refused or clamped is not left standing).
    void Number(TCustomEdit* Edit, TUpDown* UpDown, TPageRange Range, std::function<int()> Get,
                std::function<void(int)> Set, TPageGuard Guard = {});
    // A track bar's position (its change writes).
    void Position(TTrackBar* Bar, std::function<int()> Get, std::function<void(int)> Set,
                  TPageGuard Guard = {});
    // An edit's text.
    void Text(TCustomEdit* Edit, std::function<std::string()> Get,
              std::function<void(const std::string&)> Set, TPageGuard Guard = {});

    // Loads every control of the table, in table order, writing nothing.
    void Show();
    // Loads Control's entries only.
    void ShowControl(TControl* Control);
    // The handler of every bound control: writes Sender's property unless loading or guarded.
    // False when nothing was written.
    bool Change(TObject* Sender);

    int Count() const { return static_cast<int>(FItems.size()); }
    bool Loading() const { return FLoading; }

private:
    struct TEntry {
        TControl* Control;
        std::function<void()> Load;
        std::function<void()> Write;
        TPageGuard Guard;
    };
    void Add(TControl* Control, std::function<void()> Load, std::function<void()> Write,
             TPageGuard Guard);
    void LoadEntry(const TEntry& Entry);

    std::vector<TEntry> FItems;
    bool FLoading = false;
};

// A guard that holds while Flag is set.
inline TPageGuard WhileSet(const bool& Flag)
{
    return [&Flag] { return Flag; };
}
