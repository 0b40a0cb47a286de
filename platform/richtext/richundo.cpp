// The undo and redo history of a rich-text editor.
#include "platform/richtext/richundo.h"

#include <algorithm>
#include <utility>

// Oldest steps go first, and FDone drops by one for each step removed, never below 0. With 5
// steps, FDone 3 and a limit of 2, the three pops leave FDone 0, so both kept steps can only be
// redone.
void TRichUndoHistory::SetLimit(int Value)
{
    FLimit = std::max(0, Value);
    while (static_cast<int>(FSteps.size()) > FLimit) {
        FSteps.pop_front();
        FDone = std::max(0, FDone - 1);
    }
    FJoinable = false;
}

void TRichUndoHistory::Add(TRichUndoStep Step, bool Join)
{
    // The undone tail is dropped first, so a new step always ends the history. With a limit of 0
    // this erase empties the list, because SetLimit has already trimmed it and FDone is 0.
    FSteps.erase(FSteps.begin() + FDone, FSteps.end());
    if (FLimit == 0) {
        FDone = 0;
        return;
    }
    // Joining needs the last step and this one to both be typing, with this one a pure insertion
    // where the last insertion ended. A last step at 10 with 3 characters inserted accepts only a
    // step starting at 13.
    if (Join && FJoinable && FDone > 0) {
        TRichUndoStep& Last = FSteps.back();
        if (Last.Kind == ukTyping && Step.Kind == ukTyping && Step.Removed.Empty() &&
            Step.Start == Last.Start + Last.InsertedLength) {
            Last.Inserted.Insert(Last.InsertedLength, Step.Inserted);
            Last.InsertedLength += Step.InsertedLength;
            Last.SelStartAfter = Step.SelStartAfter;
            Last.SelEndAfter = Step.SelEndAfter;
            // Formats after: those of the earlier paragraphs, then the new step's.
            const auto Keep =
                static_cast<std::size_t>(std::clamp(Step.FirstParagraph - Last.FirstParagraph, 0,
                                                    static_cast<int>(Last.FormatsAfter.size())));
            // The paragraph difference is how many earlier after-formats stay; the new step's
            // formats replace the rest. The clamp keeps none when the new step starts before
            // Last's first paragraph.
            Last.FormatsAfter.resize(Keep);
            Last.FormatsAfter.insert(Last.FormatsAfter.end(), Step.FormatsAfter.begin(),
                                     Step.FormatsAfter.end());
            return;
        }
    }
    FSteps.push_back(std::move(Step));
    // The limit was met before this push, so popping one front step is enough.
    if (static_cast<int>(FSteps.size()) > FLimit)
        FSteps.pop_front();
    FDone = static_cast<int>(FSteps.size());
    FJoinable = Join;
}

const TRichUndoStep* TRichUndoHistory::NextUndo() const
{
    return FDone > 0 ? &FSteps[static_cast<std::size_t>(FDone - 1)] : nullptr;
}

const TRichUndoStep* TRichUndoHistory::NextRedo() const
{
    return CanRedo() ? &FSteps[static_cast<std::size_t>(FDone)] : nullptr;
}

void TRichUndoHistory::Undone()
{
    if (FDone > 0)
        --FDone;
    FJoinable = false;
}

void TRichUndoHistory::Redone()
{
    if (CanRedo())
        ++FDone;
    FJoinable = false;
}

void TRichUndoHistory::Clear()
{
    FSteps.clear();
    FDone = 0;
    FJoinable = false;
}

TRichUndoKind TRichUndoHistory::UndoKind() const
{
    const TRichUndoStep* S = NextUndo();
    return S ? S->Kind : ukUnknown;
}

TRichUndoKind TRichUndoHistory::RedoKind() const
{
    const TRichUndoStep* S = NextRedo();
    return S ? S->Kind : ukUnknown;
}
