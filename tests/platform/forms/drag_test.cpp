// The drag of controls inside the program: started by a press (DragMode), at once or after the
// threshold (BeginDrag), across forms onto windowed and graphic controls that accept or refuse,
// dropped, or cancelled by Escape, with the events in their order and the pointer's shapes.
#include "tests/platform/forms/formstest.h"

#include "platform/ui/headless/headlessdriver.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestSupport::ShownPointer;

namespace {

// Maps each drag state to the word used in the log. Any other value gives "?", so an unexpected
// state still shows up in a log comparison.
const char* StateName(TDragState State)
{
    switch (State) {
    case dsDragEnter:
        return "enter";
    case dsDragLeave:
        return "leave";
    case dsDragMove:
        return "move";
    }
    return "?";
}

// Two forms side by side: the source on the first; on the second a windowed box that accepts
// and a graphic shape that refuses. Every drag event is logged.
struct TDragForms {
    // Declared first so the application exists before the forms that are made with it as their
    // owner.
    TTestApplication App;
    TForm* Left = nullptr;
    TForm* Right = nullptr;
    TTestBox* Source = nullptr;  // on Left at 10,10 .. 90,40
    TTestBox* Box = nullptr;     // on Right at 10,10 .. 110,70, accepts
    TTestShape* Shape = nullptr; // on Right at 150,10 .. 210,70, refuses
    // Each handler appends a line here in the order it ran. The tests compare the whole sequence
    // against an expected list.
    std::vector<std::string> Log;

    TDragForms()
    {
        Left = new TForm(&App);
        Left->SetBounds(20, 50, 320, 200);
        Right = new TForm(&App);
        Right->SetBounds(450, 50, 320, 200);
        Source = Place<TTestBox>(Left, 10, 10, 80, 30);
        Source->SetName("Source");
        Box = Place<TTestBox>(Right, 10, 10, 100, 60);
        Box->SetName("Box");
        Shape = Place<TTestShape>(Right, 150, 10, 60, 60);
        Shape->SetName("Shape");
        // Both targets get the same two handlers. Only the Accepts flag captured by the lambda
        // differs: true for Box, false for Shape.
        for (TControl* Target : {static_cast<TControl*>(Box), static_cast<TControl*>(Shape)}) {
            const bool Accepts = Target == Box;
            // X and Y arrive relative to the target. For example, the pointer at 160,20 on Right
            // is logged as 10,10 over Shape, whose left-top is 150,10. Moving on to 15,15 logs
            // Shape's leave at 15-150, 15-10 = -135,5.
            Target->OnDragOver = [this, Accepts](TObject* Sender, TObject* From, int X, int Y,
                                                 TDragState State, bool& Accept) {
                Log.push_back("over " + NameOf(Sender) + " " + StateName(State) + " " +
                              std::to_string(X) + "," + std::to_string(Y) + " from " +
                              NameOf(From));
                Accept = Accepts;
            };
            Target->OnDragDrop = [this](TObject* Sender, TObject* From, int X, int Y) {
                Log.push_back("drop " + NameOf(Sender) + " " + std::to_string(X) + "," +
                              std::to_string(Y) + " from " + NameOf(From));
            };
        }
        // Adds " dragging" if the source still reports a drag while its end is heard. No expected
        // log contains it, so the tests also check that the drag state is already cleared before
        // OnEndDrag runs.
        Source->OnEndDrag = [this](TObject* Sender, TObject* Target, int X, int Y) {
            Log.push_back("end " + NameOf(Sender) + " on " + NameOf(Target) + " " +
                          std::to_string(X) + "," + std::to_string(Y) +
                          (Source->Dragging() ? " dragging" : ""));
        };
        Left->Show();
        Right->Show();
        // Pumped so both windows are shown before any input is injected into them.
        Pump();
    }

    // Gives the component's name, "nil" for null, and "object" for anything else, such as a drag
    // object that is not a component.
    static std::string NameOf(TObject* Object)
    {
        if (auto* Component = dynamic_cast<TComponent*>(Object))
            return Component->Name();
        return Object == nullptr ? "nil" : "object";
    }
    void Step() { Pump(); }
    // Points in the client area of the form's window.
    void MoveOver(TForm* Form, int X, int Y)
    {
        InjectMouseMove(Form->Handle(), X, Y);
        Step();
    }
    // Moves first so the pointer is already at the point when button 0 goes down there.
    void Press(TForm* Form, int X, int Y)
    {
        InjectMouseMove(Form->Handle(), X, Y);
        InjectMouseButton(Form->Handle(), 0, true, X, Y);
        Step();
    }
    // Releases where the pointer already is, with no move, so no drag-over step happens between
    // the last move and the release.
    void Release(TForm* Form, int X, int Y)
    {
        InjectMouseButton(Form->Handle(), 0, false, X, Y);
        Step();
    }
};

enum TStart { AutomaticPress, ImmediateFromMouseDown, ThresholdFromMouseDown };
enum TFinish { ReleaseOverBox, ReleaseOverShape, PressEscapeOverBox };

} // namespace

TEST(Drag, AControlDraggedToAnotherFormHearsTheDragAndTheSourceItsEnd)
{
    struct TCase {
        const char* Name;
        TStart Start;
        TFinish Finish;
        std::vector<std::string> Log;
        // The pointer shape read after the second move (over Shape), after the move over Box, and
        // after the drag has ended.
        std::vector<int> Pointers; // over the shape, over the box, at the end
    };
    const std::vector<TCase> Cases = {
        {"automatic drag dropped on the box",
         AutomaticPress,
         ReleaseOverBox,
         {"over Shape enter 10,10 from Source", "over Shape move 15,15 from Source",
          "over Shape leave -135,5 from Source", "over Box enter 5,5 from Source",
          "over Box leave 5,5 from Source", "drop Box 5,5 from Source", "end Source on Box 5,5"},
         {crNoDrop, crDrag, crArrow}},
        {"BeginDrag at once, dropped on the box",
         ImmediateFromMouseDown,
         ReleaseOverBox,
         {"over Shape enter 10,10 from Source", "over Shape move 15,15 from Source",
          "over Shape leave -135,5 from Source", "over Box enter 5,5 from Source",
          "over Box leave 5,5 from Source", "drop Box 5,5 from Source", "end Source on Box 5,5"},
         {crNoDrop, crDrag, crArrow}},
        {"after the threshold, dropped on the shape that refuses",
         ThresholdFromMouseDown,
         ReleaseOverShape,
         {"over Shape enter 10,10 from Source", "over Shape move 15,15 from Source",
          "over Shape leave -135,5 from Source", "over Box enter 5,5 from Source",
          "over Box leave 160,20 from Source", "over Shape enter 20,20 from Source",
          "over Shape leave 20,20 from Source", "end Source on nil 0,0"},
         {crNoDrop, crDrag, crArrow}},
        {"Escape over the box cancels",
         AutomaticPress,
         PressEscapeOverBox,
         {"over Shape enter 10,10 from Source", "over Shape move 15,15 from Source",
          "over Shape leave -135,5 from Source", "over Box enter 5,5 from Source",
          "over Box leave 5,5 from Source", "end Source on nil 0,0"},
         {crNoDrop, crDrag, crArrow}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDragForms F;
        // The automatic mode starts the drag from the press itself. The other two starts call
        // BeginDrag from OnMouseDown, with true for an immediate drag and false for one that waits
        // for the threshold.
        if (Case.Start == AutomaticPress)
            F.Source->SetDragMode(dmAutomatic);
        else
            F.Source->OnMouseDown = [&F, &Case](TObject*, TMouseButton, TShiftState, int, int) {
                F.Source->BeginDrag(Case.Start == ImmediateFromMouseDown);
            };
        // 20,20 on Left falls inside Source, which spans 10,10 to 90,40.
        F.Press(F.Left, 20, 20);
        // Holds right after the press even in the threshold case, before the pointer has moved at
        // all.
        EXPECT_EQ(F.Source->Dragging(), true);
        EXPECT_EQ(DragControl(), F.Source);
        if (Case.Start == ThresholdFromMouseDown) {
            // Only 3 pixels from the press, so no drag event is logged yet.
            F.MoveOver(F.Left, 23, 23); // less than the threshold: no drag yet
            EXPECT_TRUE(F.Log.empty());
        }
        std::vector<int> Pointers;
        F.MoveOver(F.Right, 160, 20);
        F.MoveOver(F.Right, 165, 25);
        // Over Shape, which refuses, so the expected shape is crNoDrop.
        Pointers.push_back(ShownPointer());
        F.MoveOver(F.Right, 15, 15);
        // Over Box, which accepts, so the expected shape is crDrag.
        Pointers.push_back(ShownPointer());
        switch (Case.Finish) {
        case ReleaseOverBox:
            // Box logs a leave at 5,5 before the drop at the same point. The source's end then
            // names Box.
            F.Release(F.Right, 15, 15);
            break;
        case ReleaseOverShape:
            // The move logs Box's leave at 170-10, 30-10 = 160,20 and Shape's enter at 20,20.
            // Because Shape refuses, the release logs no drop and the end has no target, at 0,0.
            F.MoveOver(F.Right, 170, 30);
            F.Release(F.Right, 170, 30);
            break;
        case PressEscapeOverBox:
            // Escape ends the drag without a drop. The end hears no target, as with a refused
            // release.
            InjectKeyPress(VK_ESCAPE);
            F.Step();
            break;
        }
        EXPECT_EQ(F.Log, Case.Log);
        Pointers.push_back(ShownPointer()); // the window's own again
        EXPECT_EQ(Pointers, Case.Pointers);
        EXPECT_FALSE(F.Source->Dragging());
        // Every way of finishing leaves the source out of its drag and the mouse uncaptured.
        EXPECT_EQ(GetCapture(), HWND(0));
    }
}

TEST(Drag, AReleaseBeforeTheThresholdEndsTheDragWithoutATarget)
{
    TDragForms F;
    F.Source->OnMouseDown = [&F](TObject*, TMouseButton, TShiftState, int, int) {
        // The second argument, 10, is the threshold. The move to 29,29 is 9 pixels from the press
        // on each axis, so the drag never starts and the release only ends it.
        F.Source->BeginDrag(false, 10);
    };
    F.Press(F.Left, 20, 20);
    F.MoveOver(F.Left, 29, 29);
    F.Release(F.Left, 29, 29);
    EXPECT_EQ(F.Log, std::vector<std::string>{"end Source on nil 0,0"});
    EXPECT_EQ(GetCapture(), HWND(0));
}

TEST(Drag, EndDragAndCancelDragEndTheDragFromCode)
{
    struct TCase {
        const char* Name;
        std::function<void(TDragForms&)> End;
        std::string Last;
    };
    const std::vector<TCase> Cases = {
        {"EndDrag(true) drops where the pointer is", [](TDragForms& F) { F.Source->EndDrag(true); },
         "end Source on Box 5,5"},
        {"EndDrag(false) cancels", [](TDragForms& F) { F.Source->EndDrag(false); },
         "end Source on nil 0,0"},
        {"CancelDrag cancels", [](TDragForms&) { CancelDrag(); }, "end Source on nil 0,0"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TDragForms F;
        F.Source->SetDragMode(dmAutomatic);
        F.Press(F.Left, 20, 20);
        F.MoveOver(F.Right, 15, 15);
        Case.End(F);
        // Asserted first so that back() is never called on an empty log.
        ASSERT_FALSE(F.Log.empty());
        EXPECT_EQ(F.Log.back(), Case.Last);
        EXPECT_EQ(DragControl(), nullptr);
        EXPECT_EQ(GetCapture(), HWND(0));
    }
}

TEST(Drag, ADragObjectFromOnStartDragChoosesThePointerAndHearsTheEnd)
{
    struct TOwnObject : TDragObject {
        // Overrides the pointer choice: a hand where the target accepts, and crNo where it
        // refuses.
        TCursor GetDragCursor(bool Accepted, int, int) override
        {
            return Accepted ? crHandPoint : crNo;
        }
        // Records where the drag ended and whether the target accepted, for the check after the
        // release.
        void Finished(TObject* Target, int X, int Y, bool Accepted) override
        {
            Ended = TDragForms::NameOf(Target) + " " + std::to_string(X) + "," + std::to_string(Y) +
                    (Accepted ? " accepted" : "");
        }
        std::string Ended;
    } Own;
    TDragForms F;
    F.Source->SetDragMode(dmAutomatic);
    // The source is given this object in place of a drag object of its own.
    F.Source->OnStartDrag = [&Own](TObject*, TDragObject*& DragObject) { DragObject = &Own; };
    F.Press(F.Left, 20, 20);
    F.MoveOver(F.Right, 160, 20);
    EXPECT_EQ(ShownPointer(), crNo);
    // 15,16 on Right is 5,6 inside Box, which is what Finished records.
    F.MoveOver(F.Right, 15, 16);
    EXPECT_EQ(ShownPointer(), crHandPoint);
    F.Release(F.Right, 15, 16);
    EXPECT_EQ(Own.Ended, "Box 5,6 accepted");
    // The drag object is the source the target sees.
    EXPECT_EQ(F.Log[F.Log.size() - 1], "drop Box 5,6 from object");
}

TEST(Drag, ATargetFreedDuringTheDragIsForgotten)
{
    TDragForms F;
    F.Source->SetDragMode(dmAutomatic);
    F.Press(F.Left, 20, 20);
    F.MoveOver(F.Right, 15, 15);
    // Box is freed while the drag is over it. The pointer is nulled so nothing in the test touches
    // the freed control again.
    delete F.Box;
    F.Box = nullptr;
    F.Release(F.Right, 15, 15);
    // The release over the place where Box was ends the drag with no target.
    EXPECT_EQ(F.Log.back(), "end Source on nil 0,0");
    EXPECT_EQ(GetCapture(), HWND(0));
}

TEST(Drag, AFailingDragOverEndsTheDragAndReachesTheApplication)
{
    TDragForms F;
    std::string Failure;
    F.App.OnException = [&Failure](TObject*, const Exception& E) { Failure = E.Message(); };
    // Replaces only Box's logging handler. The first move over Box then throws from inside the
    // drag.
    F.Box->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool&) {
        throw Exception("the target failed");
    };
    F.Source->SetDragMode(dmAutomatic);
    F.Press(F.Left, 20, 20);
    F.MoveOver(F.Right, 15, 15);
    // The exception reaches the application's OnException, and the drag is ended with the capture
    // released.
    EXPECT_EQ(Failure, "the target failed");
    EXPECT_FALSE(F.Source->Dragging());
    EXPECT_EQ(GetCapture(), HWND(0));
}
