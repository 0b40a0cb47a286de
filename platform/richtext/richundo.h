// platform/richtext/richundo.h: the undo and redo history of a rich-text editor: each step
// replaced one range of the document by another, and keeps both with the paragraph formats
// around them and the selections before and after.
#pragma once

#include "platform/richtext/richdocument.h"

#include <deque>
#include <vector>

// What a step was, for the caller's menu and for joining typed characters into one step.
enum TRichUndoKind { ukUnknown, ukTyping, ukDelete, ukDragDrop, ukCut, ukPaste, ukFormat };

struct TRichUndoStep {
    TRichUndoKind Kind = ukUnknown;
    int Start = 0;
    TRichDocument Removed;  // the range as it was
    TRichDocument Inserted; // the range as it became
    int InsertedLength = 0;
    // Formats of the paragraphs the step touched, before and after.
    int FirstParagraph = 0;
    std::vector<TRichParaFormat> FormatsBefore;
    std::vector<TRichParaFormat> FormatsAfter;
    int SelStartBefore = 0, SelEndBefore = 0;
    int SelStartAfter = 0, SelEndAfter = 0;
};

class TRichUndoHistory {
public:
    // At most Limit steps are kept (the oldest go first); 0 keeps none and stops recording.
    void SetLimit(int Value);
    int Limit() const { return FLimit; }

    // A new step; the steps undone before it are dropped. With Join, a typing step that
    // continues the last one (typed where it ended) grows that one instead.
    void Add(TRichUndoStep Step, bool Join);
    // The next step to undo or redo, or nullptr; Undone/Redone move it across.
    const TRichUndoStep* NextUndo() const;
    const TRichUndoStep* NextRedo() const;
    void Undone();
    void Redone();
    // No further typing joins the last step (the caret moved, a different command ran).
    void StopJoining() { FJoinable = false; }
    void Clear();

    bool CanUndo() const { return FDone > 0; }
    bool CanRedo() const { return FDone < static_cast<int>(FSteps.size()); }
    TRichUndoKind UndoKind() const;
    TRichUndoKind RedoKind() const;
    int Count() const { return static_cast<int>(FSteps.size()); }

private:
    std::deque<TRichUndoStep> FSteps;
    int FDone = 0; // steps [0, FDone) can be undone, the rest redone
    int FLimit = 100;
    bool FJoinable = false;
};
