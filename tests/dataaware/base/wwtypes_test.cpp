// The shared types: a dialog's stored position, and the option identifiers by name.
#include "dataaware/base/wwtypes.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/properties.h"
#include "platform/rtl/stringlist.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace WwTypesTest {

// Checks that a new position reads zero in all four values, that values written by property name
// carry over through Assign, and that Assign from an unrelated class raises EConvertError.
TEST(WwFormPosition, StartsAtZeroAndCopiesByAssign)
{
    TwwFormPosition Position;
    EXPECT_EQ(Position.Left(), 0);
    EXPECT_EQ(Position.Top(), 0);
    EXPECT_EQ(Position.Width(), 0);
    EXPECT_EQ(Position.Height(), 0);
    // Left and Width are written through the property system by name, so the published properties
    // are what the copy below is checked against; Height stays at zero.
    SetOrdProp(&Position, "Left", -5);
    SetOrdProp(&Position, "Width", 320);
    TwwFormPosition Copy;
    Copy.Assign(&Position);
    EXPECT_EQ(Copy.Left(), -5);
    EXPECT_EQ(Copy.Width(), 320);
    EXPECT_EQ(GetOrdProp(&Copy, "Height"), 0);
    TStringList Other;
    EXPECT_THROW(Copy.Assign(&Other), EConvertError);
}

TEST(WwTypes, FilterOptionsReadByName)
{
    // Called before the lookups below, which find each enumeration by the demangled class name of
    // its typeid.
    RegisterWwTypes();
    EXPECT_EQ(GetEnumName(DemangledClassName(typeid(TwwOnFilterOption)), ofoCancelOnEscape),
              "ofoCancelOnEscape");
    EXPECT_EQ(GetEnumValue(DemangledClassName(typeid(TwwEditAlignment)), "eaRightAlignEditing"),
              eaRightAlignEditing);
}

} // namespace WwTypesTest
