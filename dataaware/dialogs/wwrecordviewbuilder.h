// dataaware/dialogs/wwrecordviewbuilder.h: the record view's layout: which fields get a control,
// which control each gets, and where labels and controls go in the form's scroll box, in the
// vertical style (labels right-aligned in a column left of the controls) or the horizontal one
// (fields flowing in rows that wrap, each label above its control); then the form is sized to
// its content within the work area and the scroll ranges are set.
#pragma once

#include <string>
#include <vector>

class TControl;
class TField;
class TLabel;
class TwwRecordViewDialog;
class TwwRecordViewForm;

// One field to show: from a column-list line or from the dataset.
struct TwwRecordViewEntry {
    std::string FieldName;
    int DisplayWidth = 0;
    std::string Label;
    bool ReadOnly = false;
    // Nil when the dataset has no such field.
    TField* Field = nullptr;
};

class TwwRecordViewBuilder {
public:
    TwwRecordViewBuilder(TwwRecordViewDialog& Dialog, TwwRecordViewForm& Form);

    // Places labels and controls by the dialog's style and sizes the form.
    void Build();

    // The entries of Selected's lines (a width that is no number raises), else the dataset's
    // fields.
    std::vector<TwwRecordViewEntry> Entries() const;
    // The field exists and is not hidden by rvoHideReadOnly or rvoHideCalculated.
    bool Included(const TwwRecordViewEntry& Entry) const;

private:
    // What one entry was given.
    struct TPlaced {
        TControl* Control = nullptr;
        // Taken from the owner form (case of a control named for the field).
        bool Custom = false;
        bool CheckBox = false;
        // Bound and to be placed; a borrowed control without data properties is not.
        bool Placed = false;
    };

    void BuildVertical();
    void BuildHorizontal();
    int Estimate(const TwwRecordViewEntry& Entry) const;
    int MultiLineHeight() const;
    int LabelTextHeight() const;
    int TextWidthIn(bool LabelFont, const std::string& Text) const;
    std::string LabelText(const TwwRecordViewEntry& Entry) const;
    bool IsCheckBoxEntry(const TwwRecordViewEntry& Entry, std::vector<std::string>& Parts) const;
    TLabel* MakeLabel(const TwwRecordViewEntry& Entry, bool ForCheckBox);
    TPlaced MakeControl(const TwwRecordViewEntry& Entry, TLabel* Label);
    void SetUpStandardControl(const TwwRecordViewEntry& Entry, TControl* Control, TLabel* Label,
                              TPlaced& Result);
    bool Borrow(const TwwRecordViewEntry& Entry, TPlaced& Result);
    int ApplyWidthRules(int Width, bool Shorten, bool Consistent) const;
    // Width W by the rules, then the after-create events, then the rules again when they
    // changed the width.
    void SizeStandardControl(const TwwRecordViewEntry& Entry, TControl* Control, int Width);
    void SizeCustomControl(const TwwRecordViewEntry& Entry, TControl* Control, TLabel* Label,
                           int FirstPassMax);
    bool IsMultiLine(TControl* Control, const TPlaced& Placed) const;
    void AttachMenu();
    // Needed height and the form's height; true when limited by the work area.
    bool SizeHeight(int Y);
    void PlaceOKCancel();

    TwwRecordViewDialog& D;
    TwwRecordViewForm& F;
    bool FHorizontal;
    int FAvailable = 0;
};
