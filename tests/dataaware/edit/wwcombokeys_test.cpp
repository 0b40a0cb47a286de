// The keys a drop-down edit takes before the edit: F4 and Alt+arrows toggle, Enter and Escape
// close an open one.
#include "dataaware/edit/wwcombokeys.h"

#include "platform/ui/input.h"

#include <gtest/gtest.h>

namespace WwComboKeysTest {

TEST(WwComboKeys, EachKeyAltAndDropDownState)
{
    using A = TwwComboKeyAction;
    struct TCase {
        unsigned Key;
        bool Alt, Open;
        A Action;
    };
    const TCase Cases[] = {
        {VK_F4, false, false, A::Toggle},
        {VK_F4, false, true, A::Toggle},
        {VK_F4, true, false, A::None},
        {VK_DOWN, true, false, A::Toggle},
        {VK_UP, true, true, A::Toggle},
        {VK_DOWN, false, false, A::None},
        {VK_RETURN, false, true, A::CloseAccept},
        {VK_RETURN, false, false, A::None},
        {VK_ESCAPE, false, true, A::CloseCancel},
        {VK_ESCAPE, true, true, A::None},
        {'A', false, true, A::None},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ComboKeyAction(Case.Key, Case.Alt, Case.Open), Case.Action)
            << Case.Key << Case.Alt << Case.Open;
}

} // namespace WwComboKeysTest
