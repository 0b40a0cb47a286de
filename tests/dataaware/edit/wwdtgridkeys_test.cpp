// The keys a date-time picker inside a grid hands to the grid, and where a key goes before
// shortcuts and dialog keys see it, as tables.
#include "dataaware/edit/wwdtgridkeys.h"
#include "platform/ui/input.h"

#include <gtest/gtest.h>

namespace {

// The inputs of one PickerHandsKeyToGrid call and the answer expected, true when the key leaves
// the picker for the grid.
struct TGridKeyCase {
    const char* Name;
    Word Key;
    TShiftState Shift;
    bool Modified;
    bool DroppedDown;
    bool AlwaysShowEditor;
    bool Editable;
    bool InInspector;
    int SelStart;
    int SelLength;
    bool ToGrid;
};

// SelStart and SelLength are measured against this text length, so 0 and Length together mean the
// whole text is selected.
constexpr int Length = 10; // "05/03/2024"

// Escape leaves only when unmodified. Page keys leave unless the calendar is down or Alt is held.
// Up and Down stay on a part unless Ctrl is held or the whole text is selected. Insert leaves
// unless Shift is held, and Delete only with Ctrl. Home and End need the editor always shown,
// leave at the whole text or with Ctrl, and never while dropped down. End at 6 + 4 = 10 is at the
// end. A picker that is not editable hands its arrows on. In the inspector only the caret counts:
// Left at 0 or Right at 10 leaves. Letters and F2 stay.
const TGridKeyCase Cases[] = {
    {"EscapeUnmodified", VK_ESCAPE, {}, false, false, false, true, false, 0, 2, true},
    {"EscapeModified", VK_ESCAPE, {}, true, false, false, true, false, 0, 2, false},
    {"PageDown", VK_NEXT, {}, false, false, false, true, false, 3, 2, true},
    {"PageUpDroppedDown", VK_PRIOR, {}, false, true, false, true, false, 3, 2, false},
    {"PageUpAlt", VK_PRIOR, {ssAlt}, false, false, false, true, false, 3, 2, false},
    {"UpOnAPart", VK_UP, {}, false, false, false, true, false, 3, 2, false},
    {"UpCtrl", VK_UP, {ssCtrl}, false, false, false, true, false, 3, 2, true},
    {"DownAllSelected", VK_DOWN, {}, false, false, false, true, false, 0, Length, true},
    {"Insert", VK_INSERT, {}, false, false, false, true, false, 3, 2, true},
    {"ShiftInsert", VK_INSERT, {ssShift}, false, false, false, true, false, 3, 2, false},
    {"Delete", VK_DELETE, {}, false, false, false, true, false, 3, 2, false},
    {"CtrlDelete", VK_DELETE, {ssCtrl}, false, false, false, true, false, 3, 2, true},
    {"HomeWithoutEditorShown", VK_HOME, {}, false, false, false, true, false, 0, Length, false},
    {"HomeAllSelected", VK_HOME, {}, false, false, true, true, false, 0, Length, true},
    {"HomeInAPart", VK_HOME, {}, false, false, true, true, false, 3, 2, false},
    {"HomeCtrl", VK_HOME, {ssCtrl}, false, false, true, true, false, 3, 2, true},
    {"HomeDroppedDown", VK_HOME, {ssCtrl}, false, true, true, true, false, 0, Length, false},
    {"EndAtTheEnd", VK_END, {}, false, false, true, true, false, 6, 4, true},
    {"EndInAPart", VK_END, {}, false, false, true, true, false, 3, 2, false},
    {"LeftAtTheStart", VK_LEFT, {}, false, false, true, true, false, 0, 2, true},
    {"LeftInside", VK_LEFT, {}, false, false, true, true, false, 3, 2, false},
    {"RightAtTheEnd", VK_RIGHT, {}, false, false, true, true, false, 6, 4, true},
    {"RightCtrl", VK_RIGHT, {ssCtrl}, false, false, true, true, false, 3, 2, true},
    {"NotEditableHome", VK_HOME, {}, false, false, false, false, false, 3, 2, true},
    {"NotEditableRight", VK_RIGHT, {}, false, false, false, false, false, 3, 2, true},
    {"InspectorLeftAtTheStart", VK_LEFT, {}, false, false, false, true, true, 0, 0, true},
    {"InspectorLeftInside", VK_LEFT, {}, false, false, false, true, true, 3, 0, false},
    {"InspectorRightAtTheEnd", VK_RIGHT, {}, false, false, false, true, true, Length, 0, true},
    {"InspectorRightOnAPart", VK_RIGHT, {}, false, false, false, true, true, 6, 4, false},
    {"Letter", 'A', {}, false, false, true, true, false, 0, Length, false},
    {"F2", VK_F2, {}, false, false, true, true, false, 0, Length, false},
};

class WwDTGridKeys : public ::testing::TestWithParam<TGridKeyCase> {};

TEST_P(WwDTGridKeys, GoesToTheGridOrStays)
{
    const TGridKeyCase& C = GetParam();
    TwwDTGridKeyIn In;
    In.Key = C.Key;
    In.Shift = C.Shift;
    In.Modified = C.Modified;
    In.DroppedDown = C.DroppedDown;
    In.AlwaysShowEditor = C.AlwaysShowEditor;
    In.Editable = C.Editable;
    In.InInspector = C.InInspector;
    In.SelStart = C.SelStart;
    In.SelLength = C.SelLength;
    In.TextLength = Length;
    // TextLength is always the 10 characters of "05/03/2024".
    EXPECT_EQ(PickerHandsKeyToGrid(In), C.ToGrid);
}

INSTANTIATE_TEST_SUITE_P(Keys, WwDTGridKeys, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// One PickerWindowKey input and its two outputs: whether the calendar closes and where the key
// goes.
struct TWindowKeyCase {
    const char* Name;
    Word Key;
    bool RequiredField;
    bool DroppedDown;
    bool InGrid;
    bool GridTabs;
    bool MultiLine;
    bool Modified;
    bool CloseUp;
    TwwDTWindowKeyAction Action;
};

using A = TwwDTWindowKeyAction;

// Delete goes to the key handler only for a required field. Tab while dropped down closes the
// calendar and passes on, or goes to a grid that tabs. Enter and Escape while dropped down go to
// the key handler with no close flag. In a grid Enter goes to the grid, Tab only when the grid
// tabs, and Escape passes. Multi-line Enter, and Escape while unmodified, are offered to the
// parent.
const TWindowKeyCase WindowCases[] = {
    {"Letter", 'A', false, false, true, true, true, false, false, A::Pass},
    {"DeleteRequired", VK_DELETE, true, false, false, false, false, false, false, A::ToKeyHandler},
    {"DeleteFree", VK_DELETE, false, false, false, false, false, false, false, A::Pass},
    {"TabDroppedDown", VK_TAB, false, true, false, false, false, false, true, A::Pass},
    {"TabDroppedDownInATabbingGrid", VK_TAB, false, true, true, true, false, false, true,
     A::ToGrid},
    {"TabClosed", VK_TAB, false, false, false, false, false, false, false, A::Pass},
    {"EnterDroppedDown", VK_RETURN, false, true, true, false, true, false, false, A::ToKeyHandler},
    {"EscapeDroppedDown", VK_ESCAPE, false, true, false, false, true, true, false, A::ToKeyHandler},
    {"EnterInAGrid", VK_RETURN, false, false, true, false, false, false, false, A::ToGrid},
    {"TabInATabbingGrid", VK_TAB, false, false, true, true, false, false, false, A::ToGrid},
    {"TabInAGridWithoutTabs", VK_TAB, false, false, true, false, false, false, false, A::Pass},
    {"EscapeInAGrid", VK_ESCAPE, false, false, true, false, false, false, false, A::Pass},
    {"EnterMultiLine", VK_RETURN, false, false, false, false, true, true, false, A::OfferToParent},
    {"EscapeMultiLine", VK_ESCAPE, false, false, false, false, true, false, false,
     A::OfferToParent},
    {"EscapeMultiLineModified", VK_ESCAPE, false, false, false, false, true, true, false, A::Pass},
    {"EnterSingleLine", VK_RETURN, false, false, false, false, false, false, false, A::Pass},
};

class WwDTWindowKeys : public ::testing::TestWithParam<TWindowKeyCase> {};

TEST_P(WwDTWindowKeys, GoWhereThePickerSends)
{
    const TWindowKeyCase& C = GetParam();
    TwwDTWindowKeyIn In;
    In.Key = C.Key;
    In.RequiredField = C.RequiredField;
    In.DroppedDown = C.DroppedDown;
    In.InGrid = C.InGrid;
    In.GridTabs = C.GridTabs;
    In.MultiLine = C.MultiLine;
    In.Modified = C.Modified;
    const TwwDTWindowKeyOut Out = PickerWindowKey(In);
    EXPECT_EQ(Out.CloseUp, C.CloseUp);
    EXPECT_EQ(Out.Action, C.Action);
}

INSTANTIATE_TEST_SUITE_P(Keys, WwDTWindowKeys, ::testing::ValuesIn(WindowCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
