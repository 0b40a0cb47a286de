// Selected lines read and edited by part, and the column objects' row flags.
#include "dataaware/grid/wwgridcolumns.h"

#include <gtest/gtest.h>

namespace {

TEST(WwSelectedLines, APartIsReplacedAndTheLineRewritten)
{
    TStringList Lines;
    Lines.Add("Name\t10\tThe name");
    SetSelectedPart(&Lines, "name", "12", -1, spWidth);
    EXPECT_EQ(Lines.Get(0), "Name\t12\tThe name\tF");
    SetSelectedPart(&Lines, "Name", "Group", -1, spGroup);
    EXPECT_EQ(Lines.Get(0), "Name\t12\tThe name\tF\tGroup");
    EXPECT_EQ(GetSelectedPart(&Lines, "NAME", spGroup), "Group");
    EXPECT_EQ(GetSelectedPart(&Lines, "Other", spReadOnly), "F");
}

} // namespace
