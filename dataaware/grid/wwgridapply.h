// dataaware/grid/wwgridapply.h: the published grid's column layout applied: after a dataset is
// linked or the memo looks change (ApplyLayout), after Selected is loaded or set
// (ApplySelected), and the tab stops its column pass adds for calculated fields that a control
// shows.
#pragma once

class TwwCustomDBGrid;

class TwwGridApply {
public:
    explicit TwwGridApply(TwwCustomDBGrid& Grid);

    // Nothing while an application runs already, without Selected, a source or a dataset.
    void ApplyLayout();
    void ApplySelected();
    // Calculated fields shown by an embedded control, a check box, a bitmap or an image index
    // take Tab stops like the data columns.
    void TabStopsOfControlColumns();
    // Before a paint: the current cell's shown control is hidden when the grid no longer shows
    // its field (no visible field with UseTFields, no Selected line without).
    void HideControlOfHiddenField();
    bool Applying() const { return FApplying; }
    bool AppliedOnce() const { return FAppliedOnce; }

private:
    TwwCustomDBGrid& FGrid;
    bool FApplying = false;
    bool FAppliedOnce = false;
};
