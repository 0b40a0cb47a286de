// The keys a date-time picker inside a grid hands to the grid, as a table.
#include "dataaware/edit/wwdtgridkeys.h"
#include "platform/ui/input.h"

#include <gtest/gtest.h>

namespace {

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

constexpr int Length = 10; // "05/03/2024"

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
    EXPECT_EQ(PickerHandsKeyToGrid(In), C.ToGrid);
}

INSTANTIATE_TEST_SUITE_P(Keys, WwDTGridKeys, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
